#include "formats/ozi/OziFields.h"

#include "formats/TextMatch.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ParseNumber(const char* pos, const char* end, const char*& next, float& value) {
    while (pos < end && !IsDigit(*pos) && *pos != '-' && *pos != '.') ++pos;
    value = 0;
    if (pos == end) {
        next = pos;
        return false;
    }
    bool negative = false;
    if (*pos == '-') {
        negative = true;
        ++pos;
    }
    // Double accumulation: the float result then differs from the text by rounding only.
    double number = 0;
    bool digits = false;
    for (; pos < end && IsDigit(*pos); ++pos) {
        number = number * 10 + (*pos - '0');
        digits = true;
    }
    if (pos < end && *pos == '.') {
        ++pos;
        double weight = 0.1;
        for (; pos < end && IsDigit(*pos); ++pos) {
            number += (*pos - '0') * weight;
            weight *= 0.1;
            digits = true;
        }
    }
    value = static_cast<float>(negative ? -number : number);
    next = pos;
    return digits;
}

const char* NextField(const char* pos, const char* end) {
    for (; pos < end; ++pos)
        if (*pos == ',') return pos + 1 < end ? pos + 1 : end;
    return end;
}

EDatum ReadOziDatum(const char* line, const char* end) {
    if (HasPrefixNoCase(line, end, "WGS 84")) return EDatum::Wgs84;
    if (HasPrefixNoCase(line, end, "Pulkovo 1942")) return EDatum::Pulkovo1942;
    return EDatum::Unsupported;
}

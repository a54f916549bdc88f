#include "formats/mapsource/MapSourceTextFields.h"

#include <charconv>

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

void SkipSpaces(const char*& pos, const char* end) {
    while (pos < end && IsSpace(*pos)) ++pos;
}

// One "%f" conversion: blanks, an optional sign, then a number in the C locale's form.
bool ScanFloat(const char*& pos, const char* end, float& value) {
    SkipSpaces(pos, end);
    const char* p = pos;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
        if (p < end && (*p == '+' || *p == '-')) return false;
    }
    float number = 0;
    const auto [stop, error] = std::from_chars(p, end, number, std::chars_format::general);
    if (error != std::errc()) return false;
    value = negative ? -number : number;
    pos = stop;
    return true;
}

bool ScanChar(const char*& pos, const char* end, char& c) {
    if (pos >= end) return false;
    c = *pos++;
    return true;
}

}  // namespace

const char* NextTab(const char* pos, const char* end) {
    for (; pos < end; ++pos)
        if (*pos == '\t') return pos + 1 < end ? pos + 1 : end;
    return end;
}

bool ScanPosition(const char* pos, const char* end, float& latitude, float& longitude) {
    char latHemisphere = 0;
    char lonHemisphere = 0;
    float lat = 0;
    float lon = 0;
    if (!ScanChar(pos, end, latHemisphere) || !ScanFloat(pos, end, lat)) return false;
    SkipSpaces(pos, end);
    if (!ScanChar(pos, end, lonHemisphere) || !ScanFloat(pos, end, lon)) return false;
    latitude = latHemisphere == 'S' ? -lat : lat;
    longitude = lonHemisphere == 'W' ? -lon : lon;
    return true;
}

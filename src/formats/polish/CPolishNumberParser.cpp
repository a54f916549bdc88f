#include "formats/polish/CPolishNumberParser.h"

#include <charconv>
#include <cmath>

#include "io/CErrorLog.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipBlanks(const char* p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    return p;
}

}  // namespace

const char* CPolishNumberParser::ParseNumber(const char* p, const char* end, double& value, bool& hasDigit) {
    // Anything before the number is passed over, letters and '+' included.
    while (p < end && !IsDigit(*p) && *p != '-' && *p != '.') ++p;
    const char* const start = p;
    if (p < end && *p == '-') ++p;
    hasDigit = false;
    for (; p < end && IsDigit(*p); ++p) hasDigit = true;
    if (p < end && *p == '.') {
        ++p;
        const char* const fraction = p;
        for (; p < end && IsDigit(*p); ++p) hasDigit = true;
        const auto digits = static_cast<uint32_t>(p - fraction);
        if (digits > m_precision) m_precision = digits;
    }
    value = 0;
    if (hasDigit) {
        // The nearest double to the decimal text, so that writing it back with as many
        // digits gives the same text.
        const auto [last, ec] = std::from_chars(start, p, value, std::chars_format::fixed);
        if (ec == std::errc::result_out_of_range) value = (*start == '-') ? -HUGE_VAL : HUGE_VAL;
        static_cast<void>(last);
    }
    return p;
}

bool CPolishNumberParser::ParsePoint(const char* p, const char* end, point_t& point, const char*& next) {
    if (p >= end || *p != '(') return false;
    const uint32_t at = Offset(p);
    double latitude = 0;
    double longitude = 0;
    bool hasDigit = false;
    const char* q = ParseNumber(p + 1, end, latitude, hasDigit);
    if (!hasDigit) {
        if (Reports()) ErrorLog().WarningAt(at, "Latitude value is expected. The point will be ignored.");
        return false;
    }
    q = SkipBlanks(q, end);
    if (q >= end || *q != ',') {
        if (Reports()) ErrorLog().WarningAt(at, "Comma between latitude and longitude is expected. The point will be ignored.");
        return false;
    }
    q = ParseNumber(q + 1, end, longitude, hasDigit);
    if (!hasDigit) {
        if (Reports()) ErrorLog().WarningAt(at, "Longitude value is expected. The point will be ignored.");
        return false;
    }
    q = SkipBlanks(q, end);
    if (q >= end || *q != ')') {
        if (Reports()) ErrorLog().WarningAt(at, "Closing bracket for point is expected. The point will be ignored.");
        return false;
    }
    ++q;
    if (longitude < -180 || longitude > 180) {
        if (Reports()) ErrorLog().WarningAt(at, "Invalid longitude value: %.5f. The point will be ignored.", longitude);
        return false;
    }
    if (latitude < -90 || latitude > 90) {
        if (Reports()) ErrorLog().WarningAt(at, "Invalid latitude value: %.5f. The point will be ignored.", latitude);
        return false;
    }
    point.x = longitude;
    point.y = latitude;
    next = q;
    return true;
}

size_t CPolishNumberParser::ParsePointList(const char* p, const char* end, CPointList& points) {
    size_t count = 0;
    // The compilers allow blanks before a point and around the commas between points.
    p = SkipBlanks(p, end);
    while (p < end) {
        point_t point;
        const char* next = nullptr;
        if (!ParsePoint(p, end, point, next)) break;
        points.push_back(point);
        ++count;
        p = SkipBlanks(next, end);
        if (p < end && *p == ',')
            p = SkipBlanks(p + 1, end);
        else
            break;
    }
    return count;
}

bool CPolishNumberParser::Reports() {
    if (m_warned == nullptr) return true;
    *m_warned = true;
    return false;
}

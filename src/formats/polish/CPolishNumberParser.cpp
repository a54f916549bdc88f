#include "formats/polish/CPolishNumberParser.h"

#include "io/CErrorLog.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

const char* CPolishNumberParser::ParseNumber(const char* p, const char* end, float& value, bool& hasDigit) {
    // Anything before the number is passed over, letters and '+' included.
    while (p < end && !IsDigit(*p) && *p != '-' && *p != '.') ++p;
    bool negative = false;
    if (p < end && *p == '-') {
        negative = true;
        ++p;
    }
    hasDigit = false;
    double integer = 0;
    for (; p < end && IsDigit(*p); ++p) {
        integer = integer * 10 + (*p - '0');
        hasDigit = true;
    }
    double fraction = 0;
    if (p < end && *p == '.') {
        ++p;
        double scale = 0.1;
        uint32_t digits = 0;
        for (; p < end && IsDigit(*p); ++p) {
            fraction += (*p - '0') * scale;
            scale *= 0.1;
            ++digits;
            hasDigit = true;
        }
        if (digits > m_precision) m_precision = digits;
    }
    const double result = integer + fraction;
    value = static_cast<float>(negative ? -result : result);
    return p;
}

bool CPolishNumberParser::ParsePoint(const char* p, const char* end, point_t& point, const char*& next) {
    if (p >= end || *p != '(') return false;
    const uint32_t at = Offset(p);
    float latitude = 0;
    float longitude = 0;
    bool hasDigit = false;
    const char* q = ParseNumber(p + 1, end, latitude, hasDigit);
    if (!hasDigit) {
        ErrorLog().WarningAt(at, "Latitude value is expected. The point will be ignored.");
        return false;
    }
    if (q >= end || *q != ',') {
        ErrorLog().WarningAt(at, "Comma between latitude and longitude is expected. The point will be ignored.");
        return false;
    }
    q = ParseNumber(q + 1, end, longitude, hasDigit);
    if (!hasDigit) {
        ErrorLog().WarningAt(at, "Longitude value is expected. The point will be ignored.");
        return false;
    }
    if (q >= end || *q != ')') {
        ErrorLog().WarningAt(at, "Closing bracket for point is expected. The point will be ignored.");
        return false;
    }
    ++q;
    if (longitude < -180 || longitude > 180) {
        ErrorLog().WarningAt(at, "Invalid longitude value: %.5f. The point will be ignored.", longitude);
        return false;
    }
    if (latitude < -90 || latitude > 90) {
        ErrorLog().WarningAt(at, "Invalid latitude value: %.5f. The point will be ignored.", latitude);
        return false;
    }
    point.x = longitude;
    point.y = latitude;
    next = q;
    return true;
}

size_t CPolishNumberParser::ParsePointList(const char* p, const char* end, std::vector<point_t>& points) {
    size_t count = 0;
    while (p < end) {
        point_t point;
        const char* next = nullptr;
        if (!ParsePoint(p, end, point, next)) break;
        points.push_back(point);
        ++count;
        p = next;
        if (p < end && *p == ',')
            ++p;
        else
            break;
    }
    return count;
}

#include "formats/polish/CPolishNumberParser.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <cmath>

#include "io/CErrorLog.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipBlanks(const char* p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    return p;
}

// The run of digits at p, up to end, added to mantissa (which wraps past 19 digits; its
// caller then does not use it). Eight bytes at a time where the text allows.
const char* ReadDigits(const char* p, const char* end, uint64_t& mantissa) {
    constexpr uint64_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    while (end - p >= 8) {
        uint64_t word = 0;
        std::memcpy(&word, p, 8);
        if constexpr (std::endian::native != std::endian::little) break;
        // Each byte less '0': digits become 0..9, any other byte has a bit of 0x80 set
        // once 0x76 is added to its low seven bits (no carry crosses a byte).
        const uint64_t values = word ^ 0x3030303030303030ULL;
        const uint64_t others =
            (((values & 0x7f7f7f7f7f7f7f7fULL) + 0x7676767676767676ULL) | values) & 0x8080808080808080ULL;
        const unsigned count = others == 0 ? 8u : static_cast<unsigned>(std::countr_zero(others)) / 8;
        if (count == 0) return p;
        // The digits in the high bytes, with zero digits before them, read as one number.
        uint64_t v = values << (8 * (8 - count));
        v = v * 10 + (v >> 8);
        v = (((v & 0x000000ff000000ffULL) * (100 + (1000000ULL << 32))) +
             (((v >> 16) & 0x000000ff000000ffULL) * (1 + (10000ULL << 32)))) >> 32;
        mantissa = mantissa * kPowers[count] + v;
        p += count;
        if (count < 8) return p;
    }
    for (; p < end && IsDigit(*p); ++p) mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
    return p;
}

// The run of digits that begins the eight bytes at p: its length (8 when it fills them)
// and, when shorter, its value. Little-endian only: the first byte is the lowest.
struct SWordDigits {
    unsigned count;
    uint64_t value;
};

[[gnu::always_inline]] inline SWordDigits LeadingDigits(const char* p) {
    uint64_t word = 0;
    std::memcpy(&word, p, 8);
    const uint64_t values = word ^ 0x3030303030303030ULL;
    const uint64_t others = (((values & 0x7f7f7f7f7f7f7f7fULL) + 0x7676767676767676ULL) | values) & 0x8080808080808080ULL;
    if (others == 0) return {8, 0};
    const unsigned count = static_cast<unsigned>(std::countr_zero(others)) / 8;
    if (count == 0) return {0, 0};
    uint64_t v = values << (8 * (8 - count));
    v = v * 10 + (v >> 8);
    v = (((v & 0x000000ff000000ffULL) * (100 + (1000000ULL << 32))) +
         (((v >> 16) & 0x000000ff000000ffULL) * (1 + (10000ULL << 32)))) >> 32;
    return {count, v};
}

}  // namespace

bool CPolishNumberParser::QuickNumber(const char*& p, const char* end, double& value) {
    if constexpr (std::endian::native != std::endian::little) return false;
    if (end - p < 9) return false;
    const char* q = p;
    const bool negative = *q == '-';
    if (negative) ++q;
    const SWordDigits whole = LeadingDigits(q);
    if (whole.count == 0 || whole.count == 8 || q[whole.count] != '.') return false;
    const char* const fraction = q + whole.count + 1;
    if (end - fraction < 8) return false;
    const SWordDigits part = LeadingDigits(fraction);
    if (part.count == 0 || part.count == 8) return false;
    // At most fourteen digits: the same exact integer and division as ParseNumber's.
    static constexpr uint64_t kScale[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
    value = static_cast<double>(whole.value * kScale[part.count] + part.value) / kPowers[part.count];
    if (negative) value = -value;
    if (part.count > m_precision) m_precision = part.count;
    p = fraction + part.count;
    return true;
}

const char* CPolishNumberParser::ParseNumber(const char* p, const char* end, double& value, bool& hasDigit) {
    // Anything before the number is passed over, letters and '+' included.
    while (p < end && !IsDigit(*p) && *p != '-' && *p != '.') ++p;
    const char* const start = p;
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    // The digits as one integer while it stays exact, for the quick path below.
    uint64_t mantissa = 0;
    const char* const integer = p;
    p = ReadDigits(p, end, mantissa);
    uint32_t digits = static_cast<uint32_t>(p - integer);
    uint32_t fractionDigits = 0;
    if (p < end && *p == '.') {
        ++p;
        const char* const fraction = p;
        p = ReadDigits(p, end, mantissa);
        fractionDigits = static_cast<uint32_t>(p - fraction);
        digits += fractionDigits;
        if (fractionDigits > m_precision) m_precision = fractionDigits;
    }
    hasDigit = digits > 0;
    value = 0;
    // Both the integer of the digits and the power of ten are exact doubles, and one
    // division of exact values is rounded once: the nearest double, as from_chars gives.
    constexpr uint64_t kExactLimit = uint64_t{1} << 53;
    if (hasDigit && digits <= 19 && mantissa <= kExactLimit && fractionDigits <= 22) {
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        value = static_cast<double>(mantissa) / kPowers[fractionDigits];
        if (negative) value = -value;
        return p;
    }
    if (hasDigit) {
        // The nearest double to the decimal text, so that writing it back with as many
        // digits gives the same text.
        const auto [last, ec] = std::from_chars(start, p, value, std::chars_format::fixed);
        if (ec == std::errc::result_out_of_range) value = (*start == '-') ? -HUGE_VAL : HUGE_VAL;
        static_cast<void>(last);
    }
    return p;
}

bool CPolishNumberParser::ReadPoint(const char* p, const char* end, point_t& point, const char*& next) {
    if (p >= end || *p != '(') return false;
    const uint32_t at = Offset(p);
    double latitude = 0;
    double longitude = 0;
    bool hasDigit = true;
    const char* q = p + 1;
    if (!QuickNumber(q, end, latitude)) q = ParseNumber(q, end, latitude, hasDigit);
    if (!hasDigit) {
        if (Reports()) ErrorLog().WarningAt(at, "Latitude value is expected. The point will be ignored.");
        return false;
    }
    q = SkipBlanks(q, end);
    if (q >= end || *q != ',') {
        if (Reports()) ErrorLog().WarningAt(at, "Comma between latitude and longitude is expected. The point will be ignored.");
        return false;
    }
    ++q;
    if (!QuickNumber(q, end, longitude)) q = ParseNumber(q, end, longitude, hasDigit);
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

bool CPolishNumberParser::ParsePoint(const char* p, const char* end, point_t& point, const char*& next) {
    return ReadPoint(p, end, point, next);
}

size_t CPolishNumberParser::ParsePointList(const char* p, const char* end, CPointList& points) {
    size_t count = 0;
    // The compilers allow blanks before a point and around the commas between points.
    p = SkipBlanks(p, end);
    while (p < end) {
        point_t point;
        const char* next = nullptr;
        if (!ReadPoint(p, end, point, next)) break;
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

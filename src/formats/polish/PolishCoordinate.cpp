#include "formats/polish/PolishCoordinate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "io/Printf.h"

namespace {

constexpr unsigned kMaxDigits = 9;

constexpr double kPowersOfTen[kMaxDigits + 1] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// "00" to "99": two digits per division keeps the chain of divisions short.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

char* WriteUnsigned(uint64_t value, char* out) {
    char digits[20];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0) *out++ = digits[--n];
    return out;
}

// Writes whole units of the last of digits decimals.
size_t WriteUnits(bool negative, uint64_t whole, unsigned digits, char* out) {
    char* o = out;
    const auto unit = static_cast<uint64_t>(kPowersOfTen[digits]);
    const uint64_t integer = whole / unit;
    auto rest = static_cast<uint32_t>(whole % unit);
    // A value that rounds to zero is written without its sign: "-0.00000" would read
    // back as a zero that is then written "0.00000", and a second save would differ.
    if (negative && whole != 0) *o++ = '-';
    if (integer < 1000) {
        // Every coordinate: one to three digits, without a loop.
        const auto i = static_cast<unsigned>(integer);
        if (i >= 100) *o++ = static_cast<char>('0' + i / 100);
        if (i >= 10) *o++ = static_cast<char>('0' + i / 10 % 10);
        *o++ = static_cast<char>('0' + i % 10);
    } else {
        o = WriteUnsigned(integer, o);
    }
    *o++ = '.';
    unsigned i = digits;
    for (; i >= 2; i -= 2) {
        std::memcpy(o + i - 2, kDigitPairs + 2 * (rest % 100), 2);
        rest /= 100;
    }
    if (i == 1) o[0] = static_cast<char>('0' + rest % 10);
    return static_cast<size_t>(o + digits - out);
}

}  // namespace

size_t FormatPolishCoordinate(double v, unsigned digits, char* out) {
    if (digits > kMaxDigits) digits = kMaxDigits;
    const double scale = kPowersOfTen[digits];
    const bool negative = v < 0;
    const double value = negative ? -v : v;
    // The value in units of the last digit, rounded half away from zero. A value read
    // from text with at most this many digits comes back as that text: the error of
    // the product is far below half a unit for every coordinate.
    const double units = std::round(value * scale);
    char* o = out;
    if (!(units < 1e18)) {
        // Not a coordinate (edits never make one, but a double can hold it): no integer
        // conversion may overflow, so let printf spell it.
        const std::string text = StrPrintf("%.*f", static_cast<int>(digits), v);
        const size_t length = std::min(text.size(), kMaxPolishCoordinate - 1);
        std::memcpy(o, text.data(), length);
        return length;
    }
    return WriteUnits(negative, static_cast<uint64_t>(units), digits, o);
}

size_t FormatPolishGridCoordinate(int32_t k, unsigned digits, char* out) {
    if (digits > kMaxDigits) digits = kMaxDigits;
    const bool negative = k < 0;
    const uint64_t magnitude = negative ? -static_cast<int64_t>(k) : k;
    if (digits >= 7) return WriteUnits(negative, magnitude * static_cast<uint64_t>(kPowersOfTen[digits - 7]), digits, out);
    // Rounded half away from zero, as the double's product is. Only at an exact half may
    // the double lie on either side; it decides there.
    const auto divisor = static_cast<uint64_t>(kPowersOfTen[7 - digits]);
    const uint64_t rest = magnitude % divisor;
    if (2 * rest == divisor) return FormatPolishCoordinate(static_cast<double>(k) / 1e7, digits, out);
    return WriteUnits(negative, magnitude / divisor + (2 * rest > divisor ? 1 : 0), digits, out);
}

#include "formats/polish/PolishCoordinate.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "io/Printf.h"

namespace {

constexpr unsigned kMaxDigits = 9;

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

}  // namespace

size_t FormatPolishCoordinate(float v, unsigned digits, char* out) {
    if (digits > kMaxDigits) digits = kMaxDigits;
    double scale = 1;
    for (unsigned i = 0; i < digits; ++i) scale *= 10;
    char* o = out;
    double value = v;
    if (value < 0) {
        *o++ = '-';
        value = -value;
    }
    // Rounding in float steps, as the format's first writers did, loses the added half
    // unit above 128 degrees (a float's spacing there is 1.5e-5): it truncates, and the
    // point creeps by a unit with every save and load. In double every float is
    // rounded to the nearest text, and that text reads back to the same float.
    const double w = value + 0.5 / scale;
    if (!(w < 1e18)) {
        // Not a coordinate (edits never make one, but a float can hold it): no integer
        // conversion may overflow, so let printf spell it.
        const std::string text = StrPrintf("%.*f", static_cast<int>(digits), value);
        const size_t length = std::min(text.size(), kMaxPolishCoordinate - 1);
        std::memcpy(o, text.data(), length);
        return static_cast<size_t>(o - out) + length;
    }
    const uint64_t integer = static_cast<uint64_t>(w);
    o = WriteUnsigned(integer, o);
    *o++ = '.';
    uint64_t rest = static_cast<uint64_t>((w - static_cast<double>(integer)) * scale);
    for (unsigned i = digits; i > 0; --i) {
        o[i - 1] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    o += digits;
    return static_cast<size_t>(o - out);
}

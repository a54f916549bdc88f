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
    float scale = 1;
    for (unsigned i = 0; i < digits; ++i) scale *= 10;
    char* o = out;
    if (v < 0) {
        *o++ = '-';
        v = -v;
    }
    const float w = static_cast<float>(v + 0.5 / scale);
    // Not a coordinate (edits never make one, but a float can hold it): no integer
    // conversion may overflow, so let printf spell it.
    if (!(w < 1e18f)) {
        const std::string text = StrPrintf("%.*f", static_cast<int>(digits), static_cast<double>(v));
        const size_t length = std::min(text.size(), kMaxPolishCoordinate - 1);
        std::memcpy(o, text.data(), length);
        return static_cast<size_t>(o - out) + length;
    }
    const uint64_t integer = static_cast<uint64_t>(w);
    o = WriteUnsigned(integer, o);
    *o++ = '.';
    const float fraction = w - static_cast<float>(integer);
    const float scaled = fraction * scale;
    uint64_t rest = static_cast<uint64_t>(scaled);
    for (unsigned i = digits; i > 0; --i) {
        o[i - 1] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    o += digits;
    return static_cast<size_t>(o - out);
}

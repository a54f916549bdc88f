#include "formats/polish/PolishText.h"

#include <cstring>
#include <limits>

namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

const char* SkipBlanks(const char* p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\v' || *p == '\f')) ++p;
    return p;
}

}  // namespace

char CharAfterKey(const char* begin, const char* next, size_t keyLength) {
    return next - begin > static_cast<std::ptrdiff_t>(keyLength) ? begin[keyLength] : '\0';
}

const char* ValueOf(const char* p, const char* end) {
    const void* eq = std::memchr(p, '=', static_cast<size_t>(end - p));
    return eq != nullptr ? static_cast<const char*>(eq) + 1 : end;
}

int32_t ReadDecimal(const char* p, const char* end) {
    p = SkipBlanks(p, end);
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) {
        negative = *p == '-';
        ++p;
    }
    // One more than INT32_MAX so that INT32_MIN is reachable.
    constexpr int64_t kLimit = static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1;
    int64_t value = 0;
    for (; p < end && IsDigit(*p); ++p) {
        value = value * 10 + (*p - '0');
        if (value > kLimit) value = kLimit;
    }
    if (negative) return static_cast<int32_t>(-value);
    return static_cast<int32_t>(value >= kLimit ? kLimit - 1 : value);
}

STypeCode ReadTypeCode(const char* p, const char* end) {
    p = SkipBlanks(p, end);
    uint64_t value = 0;
    constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();
    const auto add = [&value](uint64_t base, uint32_t digit) {
        value = value > (kMax - digit) / base ? kMax : value * base + digit;
    };
    if (end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        for (p += 2; p < end; ++p) {
            const char c = LowerAscii(*p);
            if (IsDigit(c))
                add(16, static_cast<uint32_t>(c - '0'));
            else if (c >= 'a' && c <= 'f')
                add(16, static_cast<uint32_t>(c - 'a' + 10));
            else
                break;
        }
        return {value};
    }
    for (; p < end && IsDigit(*p); ++p) add(10, static_cast<uint32_t>(*p - '0'));
    return {value};
}

SShortText::SShortText(const char* p, size_t length) {
    if (length > kMaxLength) length = kMaxLength;
    std::memcpy(text, p, length);
    text[length] = '\0';
}

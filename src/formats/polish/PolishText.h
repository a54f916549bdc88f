#pragma once

#include <cstddef>
#include <cstdint>

// Byte-level helpers of the Polish reader. Every function works between a position and
// the end of the current line and never reads past it; nothing here copies the text.

// The byte after a key of the given length at the start of a line that ends at next
// (just past its line break), or NUL when the line is not longer than the key.
char CharAfterKey(const char* begin, const char* next, size_t keyLength);

// The text after the first '=' of the line, or end when there is none.
const char* ValueOf(const char* p, const char* end);

// A decimal integer as atoi reads it: leading blanks and one sign allowed, reading stops
// at the first non-digit. Out-of-range values saturate instead of overflowing.
int32_t ReadDecimal(const char* p, const char* end);

// A type code as the compilers read it: blanks first allowed, hexadecimal after "0x" or
// "0X", decimal otherwise. Saturates instead of wrapping, so that a code beyond 16 bits
// stays beyond them whatever its size.
struct STypeCode {
    uint64_t value = 0;
};
STypeCode ReadTypeCode(const char* p, const char* end);

// At most 31 bytes of a line as a C string, for the "%s" of a message.
struct SShortText {
    static constexpr size_t kMaxLength = 31;
    SShortText(const char* p, size_t length);
    char text[kMaxLength + 1];
};

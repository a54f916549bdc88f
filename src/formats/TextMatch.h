#pragma once

#include <cstddef>
#include <string_view>

// True when [pos, end) begins with prefix, ASCII letters compared without regard to case.
bool HasPrefixNoCase(const char* pos, const char* end, std::string_view prefix);

// Offset of pos from the first byte of the data, as warnings and regions carry it.
inline unsigned OffsetOf(const char* data, const char* pos) { return static_cast<unsigned>(pos - data); }

#pragma once

#include <string_view>

// True when [pos, end) begins with prefix, ASCII letters compared without regard to case.
bool HasPrefixNoCase(const char* pos, const char* end, std::string_view prefix);

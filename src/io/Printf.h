#pragma once

#include <cstdarg>
#include <string>

// printf formatting in the C locale, whatever locale the process runs in: messages
// and files must not change with the user's decimal separator.
std::string StrPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string StrPrintfV(const char* format, va_list args);

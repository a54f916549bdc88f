#include "formats/TextMatch.h"

#include <cstddef>

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool HasPrefixNoCase(const char* pos, const char* end, std::string_view prefix) {
    if (end - pos < static_cast<std::ptrdiff_t>(prefix.size())) return false;
    for (const char c : prefix)
        if (LowerAscii(*pos++) != LowerAscii(c)) return false;
    return true;
}

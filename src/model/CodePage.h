#pragma once

#include <string>
#include <string_view>

class CMap;

// Windows code page named by the map's CodePage= header line (1250 to 1258), 1252 otherwise.
unsigned MapCodePage(const CMap& map);

// Label bytes to UTF-8. ASCII passes unchanged; bytes the code page lacks become U+FFFD.
std::string DecodeLabel(std::string_view bytes, unsigned codePage);
// UTF-8 back to the code page; false when a character has no byte there.
bool EncodeLabel(std::string_view utf8, unsigned codePage, std::string& bytes);

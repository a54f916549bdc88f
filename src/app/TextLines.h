#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One line of a text: where it starts and its bytes without the line end.
struct STextLine {
    size_t start = 0;
    std::string_view text;
};

// Splits at CR LF, LF or CR. A text that ends with a line end has an empty last line,
// as a text box shows it; an empty text is one empty line.
std::vector<STextLine> SplitTextLines(std::string_view text);

// Bytes of a file in the map's code page as UTF-8 text, one '\n' per line end.
std::string DecodeFileText(std::string_view bytes, unsigned codePage);

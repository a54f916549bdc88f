#include "app/TextLines.h"

#include "model/CodePage.h"

std::vector<STextLine> SplitTextLines(std::string_view text) {
    std::vector<STextLine> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back({start, text.substr(start, i - start)});
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.push_back({start, text.substr(start)});
    return lines;
}

std::string DecodeFileText(std::string_view bytes, unsigned codePage) {
    std::string out;
    out.reserve(bytes.size());
    bool first = true;
    // Line by line, so that no line end is taken for part of a character.
    for (const STextLine& line : SplitTextLines(bytes)) {
        if (!first) out += '\n';
        first = false;
        out += DecodeLabel(line.text, codePage);
    }
    return out;
}

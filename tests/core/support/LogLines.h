#pragma once

#include <string>
#include <string_view>
#include <vector>

// The error log's lines, split at its CR LF joints; none for an empty log.
inline std::vector<std::string> SplitLogLines(std::string_view text) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    for (size_t start = 0;;) {
        const size_t end = text.find("\r\n", start);
        lines.emplace_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return lines;
        start = end + 2;
    }
}

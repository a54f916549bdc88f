#include "app/ErrorLogLines.h"

#include <algorithm>

std::vector<std::string> ErrorLogDisplayLines(std::string_view logText) {
    std::vector<std::string> lines;
    if (logText.empty()) return lines;
    size_t start = 0;
    for (;;) {
        const size_t end = logText.find("\r\n", start);
        std::string line(logText.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        std::replace_if(line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        lines.push_back(std::move(line));
        if (end == std::string_view::npos) return lines;
        start = end + 2;
    }
}

std::optional<uint32_t> WarningOffsetOfLine(std::string_view line) {
    constexpr std::string_view prefix = "WARNING (offset ";
    constexpr size_t kReadLength = 27;
    line = line.substr(0, kReadLength);
    if (!line.starts_with(prefix)) return std::nullopt;
    uint32_t offset = 0;
    for (const char c : line.substr(prefix.size())) {
        if (c < '0' || c > '9') break;
        offset = offset * 10 + static_cast<uint32_t>(c - '0');
    }
    return offset;
}

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The log's lines, split at its CR LF joints, one display line each: a stray CR or LF
// inside a line shows as a blank, so that line numbers of the text box and of the log agree.
std::vector<std::string> ErrorLogDisplayLines(std::string_view logText);

// The offset of a "WARNING (offset N): " line, read from its first 27 characters as the
// digits up to the first non-digit; none for any other line.
std::optional<uint32_t> WarningOffsetOfLine(std::string_view line);

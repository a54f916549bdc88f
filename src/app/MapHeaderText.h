#pragma once

#include <cstdint>
#include <string>

// The "Map header" view: the document file from its first byte up to the end of its
// header section as UTF-8 with '\n' line ends, or "Can't open the file." or "Can't read
// the file.".
std::string ReadMapHeaderText(const std::string& path, uint32_t headerEnd, unsigned codePage);

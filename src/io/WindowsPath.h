#pragma once

#include <string>
#include <string_view>

// A path written inside a file (an attachment line, a calibration file's image line),
// made on Windows as often as not: a backslash is a folder separator, a drive letter is
// dropped (what follows it is taken from the root when it starts with a separator), and
// a relative path is taken relative to the folder of the file that names it.
std::string ResolveWrittenPath(const std::string& referringFile, std::string_view written);

// The folder part of a path with its last separator (slash or backslash), or nothing.
std::string_view FolderOf(std::string_view path);

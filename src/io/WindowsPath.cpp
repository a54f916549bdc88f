#include "io/WindowsPath.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string_view FolderOf(std::string_view path) {
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? std::string_view() : path.substr(0, separator + 1);
}

std::string ResolveWrittenPath(const std::string& referringFile, std::string_view written) {
    std::string path(written);
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':') path.erase(0, 2);
    if (!path.empty() && path[0] == '/') return path;
    return std::string(FolderOf(referringFile)) + path;
}

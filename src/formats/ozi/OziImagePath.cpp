#include "formats/ozi/OziImagePath.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The folder part of a path with its last separator, or nothing.
std::string_view FolderOf(std::string_view path) {
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string_view::npos ? std::string_view() : path.substr(0, separator + 1);
}

}  // namespace

std::string ResolveImagePath(const std::string& calibrationPath, std::string_view written) {
    std::string path(written);
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':') path.erase(0, 2);
    if (!path.empty() && path[0] == '/') return path;
    return std::string(FolderOf(calibrationPath)) + path;
}

std::string ImagePathBesideCalibration(const std::string& calibrationPath, std::string_view written) {
    const size_t separator = written.find_last_of("/\\");
    const std::string_view name = separator == std::string_view::npos ? written : written.substr(separator + 1);
    return std::string(FolderOf(calibrationPath)) + std::string(name);
}

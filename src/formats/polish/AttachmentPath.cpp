#include "formats/polish/AttachmentPath.h"

#include <cstdlib>
#include <memory>

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string ResolveAttachmentPath(const std::string& referringFile, std::string_view written) {
    std::string path(written);
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == ':') path.erase(0, 2);
    if (!path.empty() && path[0] == '/') return path;
    const size_t slash = referringFile.rfind('/');
    if (slash == std::string::npos) return path;
    return referringFile.substr(0, slash + 1) + path;
}

std::string CanonicalFilePath(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;
}

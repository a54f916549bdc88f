#include "formats/polish/AttachmentPath.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "io/WindowsPath.h"

namespace {

std::string& ConfinementFolder() {
    static std::string folder;
    return folder;
}

std::string Confined(std::string path) {
    const std::string& folder = ConfinementFolder();
    if (folder.empty()) return path;
    const std::string normal = std::filesystem::path(path).lexically_normal().string();
    if (normal.size() > folder.size() && normal.compare(0, folder.size(), folder) == 0 && normal[folder.size()] == '/')
        return normal;
    return folder + "/.outside-the-sandbox";
}

}  // namespace

void ConfineAttachmentsTo(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    ConfinementFolder() = std::filesystem::path(folder).lexically_normal().string();
}

std::string ResolveAttachmentPath(const std::string& referringFile, std::string_view written) {
    return Confined(ResolveWrittenPath(referringFile, written));
}

std::string CanonicalFilePath(const std::string& path) {
    const std::unique_ptr<char, decltype(&std::free)> real(realpath(path.c_str(), nullptr), &std::free);
    return real ? std::string(real.get()) : path;
}

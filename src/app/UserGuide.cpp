#include "app/UserGuide.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr char kGuide[] = "doc/karteo/README.md";

}  // namespace

std::vector<std::string> UserGuideCandidates(const std::string& programFolder, const std::vector<std::string>& dataFolders) {
    namespace fs = std::filesystem;
    std::vector<std::string> candidates;
    const fs::path program(programFolder);
    candidates.push_back((program / ".." / "share" / kGuide).lexically_normal().string());
    for (const std::string& folder : dataFolders)
        if (!folder.empty()) candidates.push_back((fs::path(folder) / kGuide).lexically_normal().string());
    // A build folder: build/bin/karteo beside the sources' README.md.
    candidates.push_back((program / ".." / ".." / "README.md").lexically_normal().string());
    return candidates;
}

std::optional<std::string> FindUserGuide(const std::vector<std::string>& candidates) {
    for (const std::string& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate, error)) return candidate;
    }
    return std::nullopt;
}

std::string UserGuideMissingText(const std::vector<std::string>& candidates) {
    std::string text = "The user guide (README.md) was not found. It is installed as";
    for (const std::string& candidate : candidates) text += "\n" + candidate;
    return text;
}

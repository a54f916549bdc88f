#include "formats/ozi/OziImagePath.h"

#include "io/WindowsPath.h"

std::string ResolveImagePath(const std::string& calibrationPath, std::string_view written) {
    return ResolveWrittenPath(calibrationPath, written);
}

std::string ImagePathBesideCalibration(const std::string& calibrationPath, std::string_view written) {
    const size_t separator = written.find_last_of("/\\");
    const std::string_view name = separator == std::string_view::npos ? written : written.substr(separator + 1);
    return std::string(FolderOf(calibrationPath)) + std::string(name);
}

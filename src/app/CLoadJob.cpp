#include "app/CLoadJob.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

std::string FullPath(const std::string& name) {
    if (name.empty()) return name;
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(name, error);
    if (error) return name;
    return absolute.lexically_normal().string();
}

CLoadJob CLoadJob::Create(const std::vector<std::string>& names, bool open) {
    CLoadJob job;
    job.open = open;
    for (const std::string& name : names) {
        std::string path = FullPath(name);
        if (std::find(job.paths.begin(), job.paths.end(), path) == job.paths.end()) job.paths.push_back(std::move(path));
    }
    return job;
}

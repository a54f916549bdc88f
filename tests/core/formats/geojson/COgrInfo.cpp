#include "core/formats/geojson/COgrInfo.h"

#include <unistd.h>

#include <sstream>

#include "core/cli/CProcess.h"

namespace {
constexpr const char* kOgrInfo = "/usr/bin/ogrinfo";
}

bool COgrInfo::Available() { return access(kOgrInfo, X_OK) == 0; }

std::string COgrInfo::Summary(const std::string& path) {
    return RunProcess({kOgrInfo, "-ro", "-al", "-so", path}).out;
}

std::vector<SOgrFeature> COgrInfo::Features(const std::string& path, bool& ok) {
    const SProcessResult run = RunProcess({kOgrInfo, "-ro", "-al", path});
    ok = run.exitCode == 0;
    std::vector<SOgrFeature> features;
    std::istringstream lines(run.out);
    std::string line;
    while (std::getline(lines, line)) {
        if (line.rfind("OGRFeature(", 0) == 0) {
            features.emplace_back();
            continue;
        }
        if (features.empty() || line.size() < 3 || line.compare(0, 2, "  ") != 0) continue;
        const std::string body = line.substr(2);
        const size_t type = body.find(" (");
        const size_t equals = body.find(") = ");
        if (type != std::string::npos && equals != std::string::npos && type < equals)
            features.back().fields[body.substr(0, type)] = body.substr(equals + 4);
        else
            features.back().geometry = body;
    }
    return features;
}

long COgrInfo::FeatureCount(const std::string& summary) {
    const std::string key = "Feature Count: ";
    const size_t at = summary.find(key);
    return at == std::string::npos ? -1 : std::stol(summary.substr(at + key.size()));
}

#include "app/StatusTexts.h"

#include <algorithm>
#include <cmath>

#include "io/Printf.h"

std::string_view ReadyText(unsigned warningCount) {
    return warningCount != 0 ? kStatusReadyWarnings : kStatusReady;
}

std::string FormatPercent(int percent) { return StrPrintf("% 3d%%", percent); }

std::string FormatCursorPosition(float longitude, float latitude) {
    const double lon = std::clamp(static_cast<double>(longitude), -180.0, 180.0);
    const double lat = std::clamp(static_cast<double>(latitude), -90.0, 90.0);
    // Exactly 0 counts as south and west.
    return StrPrintf("%s %.5f, %s %.5f", lat > 0 ? "N" : "S", std::fabs(lat), lon > 0 ? "E" : "W", std::fabs(lon));
}

std::string FormatWindowTitle(const std::string& fileName) {
    if (fileName.empty()) return "Karteo";
    return StrPrintf("%s - Karteo", fileName.c_str());
}

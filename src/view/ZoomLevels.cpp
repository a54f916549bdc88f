#include "view/ZoomLevels.h"

#include <algorithm>
#include <array>

#include "io/Printf.h"

namespace {

constexpr std::array<float, 9> kThresholds{0, 30, 75, 200, 300, 750, 1250, 3000, 7500};

// Zoom number 8 has no upper threshold and 9 or more no entry at all: such zooms
// count as the coarsest band, above 7500 metres per pixel.
float Lower(int zoom) { return zoom < 0 ? 0.0f : kThresholds[std::min<size_t>(zoom, kThresholds.size() - 1)]; }
float Upper(int zoom) {
    const int next = zoom + 1;
    if (next <= 0) return 0.0f;
    if (next >= static_cast<int>(kThresholds.size())) return 3.4e38f;
    return kThresholds[next];
}

// First level 0..n-2 whose zoom number is zs, else -1.
int LevelOfZoomNumber(std::span<const int32_t> zooms, int zs) {
    for (size_t l = 0; l + 1 < zooms.size(); ++l)
        if (zooms[l] == zs) return static_cast<int>(l);
    return -1;
}

}  // namespace

float ZoomThreshold(int zoom) { return Lower(zoom); }

int ZoomNumberOfScale(float scale) {
    int zs = 0;
    while (zs < 8 && kThresholds[zs + 1] < scale) ++zs;
    return zs;
}

bool IsLevelVisibleAt(std::span<const int32_t> zooms, int selected, uint32_t level, float scale) {
    if (selected != kAllLevels) return static_cast<int64_t>(level) == selected;
    const size_t n = zooms.size();
    if (n == 0) return true;
    if (level >= n) return false;
    const int z = zooms[level];
    if (level + 2 >= n) return Lower(z) < scale;
    if (level == 0) return scale <= Upper(z);
    return Lower(z) < scale && scale <= Upper(z);
}

std::string FormatLevelStatusAt(std::span<const int32_t> zooms, int selected, float scale) {
    if (selected != kAllLevels) return StrPrintf(" *Level%d", selected);
    const size_t n = zooms.size();
    if (n < 2) return " No data";
    const int zs = ZoomNumberOfScale(scale);
    const int level = LevelOfZoomNumber(zooms, zs);
    if (level >= 0) return StrPrintf(" =Level%d", level);
    if (zs < zooms[0]) return "<Level0";
    if (zs > zooms[n - 2]) return StrPrintf(">Level%d", static_cast<int>(n - 2));
    return " No data";
}

int GetLevelForScaleAt(std::span<const int32_t> zooms, int selected, float scale) {
    if (selected != kAllLevels) return selected;
    const size_t n = zooms.size();
    if (n < 2) return -1;
    const int zs = ZoomNumberOfScale(scale);
    const int level = LevelOfZoomNumber(zooms, zs);
    if (level >= 0) return level;
    if (zs < zooms[0]) return 0;
    if (zs > zooms[n - 2]) return static_cast<int>(n - 2);
    return -1;
}

#include "edit/SHitParams.h"

#include "view/CMapView.h"
#include "view/ZoomLevels.h"

namespace {
constexpr float kReachPixels = 4;
}

bool SHitParams::IsLevelVisible(uint32_t level) const { return IsLevelVisibleAt(zooms, selectedLevel, level, scale); }

SHitParams SHitParams::Of(const CMapView& view) {
    SHitParams params;
    params.tolerance = kReachPixels / view.PixelsPerDegreeX();
    params.zooms = view.Map().zooms;
    params.selectedLevel = view.SelectedLevel();
    params.scale = view.Scale();
    return params;
}

#pragma once

#include <cstdint>
#include <span>

class CMapView;

// What a hit test takes from the view: its reach in degrees and the levels shown.
// Read once per hit test so that the search itself touches only the map.
struct SHitParams {
    double tolerance = 0;  // 4 pixels in degrees of latitude and of cos-scaled longitude
    std::span<const int32_t> zooms;
    int selectedLevel = -1;
    float scale = 0;

    bool IsLevelVisible(uint32_t level) const;

    // The view's current values; the map lock must be held.
    static SHitParams Of(const CMapView& view);
};

#pragma once

#include <cstdint>

// Every value of the settings store with its default, so that each reader agrees on it.
struct SNumberSetting {
    const char* name;
    uint32_t fallback;
};

struct SBoolSetting {
    const char* name;
    bool fallback;
};

inline constexpr SNumberSetting kMainWidth{"MainWidth", 800};
inline constexpr SNumberSetting kMainHeight{"MainHeight", 600};
inline constexpr SBoolSetting kMainMaximized{"MainMaximized", false};
inline constexpr SBoolSetting kShowMiniMap{"ShowMiniMap", true};
inline constexpr SBoolSetting kShowRuler{"ShowRuler", true};
inline constexpr SBoolSetting kShowGrid{"ShowGrid", true};
inline constexpr SBoolSetting kShowLabels{"ShowLabels", true};
inline constexpr SBoolSetting kTransparentPolygons{"TransparentPolygons", true};
inline constexpr SNumberSetting kSelectMode{"SelectMode", 0};
inline constexpr SNumberSetting kMiniMapX{"MiniMapX", 0};
inline constexpr SNumberSetting kMiniMapY{"MiniMapY", 0};
inline constexpr SNumberSetting kAffTransX{"AffTransX", 0};
inline constexpr SNumberSetting kAffTransY{"AffTransY", 0};
// The recent-file list: "Recent%d" with 0 to 9.
inline constexpr const char* kRecentFormat = "Recent%d";

#pragma once

#include <cstdint>
#include <span>
#include <string>

// Which map levels are shown at a scale. zooms is the map's zooms array (the ZoomN
// value of each level); selected is the one level chosen in the Levels menu, or -1.

inline constexpr int kAllLevels = -1;

// Metres-per-pixel thresholds by zoom number: zoom z covers (A[z], A[z + 1]].
float ZoomThreshold(int zoom);

// Number of leading thresholds A[1..8] below the scale (0 to 8).
int ZoomNumberOfScale(float scale);

bool IsLevelVisibleAt(std::span<const int32_t> zooms, int selected, uint32_t level, float scale);

// The status bar's level text: " *Level%d", " =Level%d", "<Level0", ">Level%d" or " No data".
std::string FormatLevelStatusAt(std::span<const int32_t> zooms, int selected, float scale);

// The level that editing tools put new points on, or -1.
int GetLevelForScaleAt(std::span<const int32_t> zooms, int selected, float scale);

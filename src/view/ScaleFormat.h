#pragma once

#include <string>

// The scale rounded so that 40 pixels cover a distance of two significant digits.
float NiceScale(float scale);

// The ground distance of about 40 pixels as text ("15 m", "1.5 km"); returns the
// pixel length of exactly that distance at the scale.
int FormatScaleDistance(float scale, std::string& text);

// The status bar's scale ratio for a screen pixel of 0.25 mm: "1 : %d".
std::string FormatScaleRatio(float scale);

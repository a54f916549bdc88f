#pragma once

#include <cstdint>
#include <string_view>

// A WGS 84 position that can exist: finite, latitude within ±90°, longitude within ±180°.
// Anything else would make the map's bounds infinite or NaN and the view draw nothing.
bool IsPossiblePosition(double lon, double lat);

// Warns that a point was dropped, quoting its coordinates as the file gave them.
void WarnImpossiblePosition(uint32_t offset, std::string_view written);
// The same for a file without byte offsets to show.
void WarnImpossiblePosition(std::string_view written);

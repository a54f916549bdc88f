#pragma once

#include <vector>

#include "model/Geometry.h"

struct CImageBuffer;

// Follows a line drawn on a raster image from the pixel (column, row), stepping 3 pixels
// at a time along the line of equal brightness, for at most 1000 steps. Returns the map
// positions reached; rect is the image's west, south, east and north edges. Only pixels
// inside the picture are ever read.
std::vector<point_t> TraceLine(const CImageBuffer& picture, const rect_t& rect, int column, int row);

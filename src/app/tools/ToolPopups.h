#pragma once

#include <cstddef>

#include "app/tools/SPopupMenu.h"

// The context menus of the tools, with the states their rules give.

// "<RGN>": a region of the map. Rename, Change type, Move points and Properties need a
// selection of exactly one item, and so does Add element.
SPopupMenu RegionPopup(std::size_t selected);
// "<IMAGE>": a raster image.
SPopupMenu ImagePopup();
// "<WPT-or-TRACK>": a region of an attached track or waypoint file. Properties needs a
// selection of exactly one item.
SPopupMenu WaypointOrTrackPopup(std::size_t selected);
// The Move points tool's menu over a point. Split here needs an inner point of a line.
SPopupMenu PointPopup(bool canAddAfter, bool canDelete, bool canSplit = false);

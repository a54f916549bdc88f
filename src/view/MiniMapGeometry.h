#pragma once

#include <optional>

#include "platform/ICanvas.h"

class CMapView;
struct rect_t;

// The mini-map's arithmetic, on the view's extents at the moment of the call.

struct SMiniMapSize {
    int width = 1;
    int height = 1;
    friend bool operator==(const SMiniMapSize&, const SMiniMapSize&) = default;
};

// The image size for the whole map: its shorter side is 100 pixels.
SMiniMapSize MiniMapSize(int extentWidth, int extentHeight);

// The part of the back buffer that shows the map when the whole map is fitted into the
// window: the map bounds' pixel size, centred. None when the map has no width or height.
std::optional<SScreenRect> MiniMapSourceRect(const CMapView& view, const rect_t& bounds);

// The frame of the visible part on the image; none while the view has no extent.
std::optional<SScreenRect> MiniMapVisibleFrame(const CMapView& view, SMiniMapSize size);

// A click at (x, y) on the image scrolls the view to centre there, in each direction the
// map is larger than the window. True when the view was scrolled.
bool CentreViewOnMiniMap(CMapView& view, SMiniMapSize size, int x, int y);

#pragma once

#include <cstdint>

// The cursors the tools show over the map view.
enum class EToolCursor : uint8_t {
    Arrow,        // the standard cursor
    Hand,         // Drag map, at rest
    Grab,         // Drag map, dragging
    NoDrag,       // Drag map, the whole map is in view
    Zoom,         // Zoom, at rest
    ZoomPressed,  // Zoom, left button down
    ZoomOut,      // Zoom, right button down
    ZoomRect,     // Zoom, dragging a rectangle
    OverPoint,    // Move points, over a point of the selected region
    DragPoint,    // Move points, dragging a point
    AffinePair1,  // Affine transformation, one per pair
    AffinePair2,
    AffinePair3,
    Draw,     // the drawing and measuring tools
};

inline constexpr int kToolCursorCount = 14;

#pragma once

#include "model/Geometry.h"

class CMapView;
struct CRgn;

// Where the view goes to show an object that a search found: its middle, at a scale that
// shows the whole object with a margin, but never closer than a street's width fills the
// window; a point object at the scale of a town's streets.
struct SViewTarget {
    point_t centre;
    float scale = 0;
};

// Under the map lock. A point object keeps the current scale when that is already closer.
SViewTarget TargetOf(const CRgn& rgn, const CMapView& view);

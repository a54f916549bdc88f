#pragma once

#include <cstddef>
#include <optional>

#include "model/Geometry.h"

class CHitTester;
struct CRgnElement;
class CMapView;

// How near, in window pixels, the pointer snaps to an existing vertex.
inline constexpr int kSnapRadius = 5;

// The vertex of the map nearest to window position (x, y) and within kSnapRadius pixels:
// a point of an element or an origin of a region that is drawn (not deleted, on a
// visible level). Point skipIndex of skipElement is a vertex not to snap to (the one
// being dragged). Its exact
// coordinates are returned, so that a line drawn to it meets the other at the same
// point, as routing needs.
// The regions are found through the hit tester's index.
std::optional<point_t> SnapToVertex(CHitTester& hits, const CMapView& view, int x, int y,
                                    const CRgnElement* skipElement = nullptr, std::size_t skipIndex = 0);

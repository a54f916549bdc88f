#pragma once

#include "edit/CHitItem.h"
#include "edit/SHitParams.h"
#include "model/Geometry.h"

class CMap;
class CMapView;
struct CRgn;

// The object under map point p: the last hit in the order polygons, polylines, points,
// points of interest, each list in its order, and within a region an element over an
// origin. A raster image counts only where no region is hit. The map lock must be held.
CHitItem HitTest(CMap& map, point_t p, const SHitParams& params);

// The hit of one region alone (element or origin set, or both -1), with the same rules.
// Used by the search above and by any index that narrows the regions down first.
struct SRegionHit {
    int32_t element = -1;
    int32_t origin = -1;
    bool IsHit() const { return element >= 0 || origin >= 0; }
};
SRegionHit HitRegion(const CRgn& rgn, point_t p, const SHitParams& params);

// The search box of a hit test: p widened by the reach in both coordinates.
rect_t HitBox(point_t p, double tolerance);
// Whether a region's bounds can be hit from the box.
inline bool BoundsMeet(const rect_t& b, const rect_t& box) {
    return b.x1 >= box.x0 && b.x0 <= box.x1 && b.y1 >= box.y0 && b.y0 <= box.y1;
}

// The map point under window position (x, y).
point_t HitPoint(const CMapView& view, int x, int y);

#include "geo/TransformMap.h"

#include "geo/CAffineTransform.h"
#include "model/CMap.h"
#include "model/MapLock.h"
#include "platform/JobFlags.h"

namespace {

void TransformRegion(CRgn& rgn, const CAffineTransform& t) {
    rect_t regionBounds = rect_t::Empty();
    for (CRgnOrigin& origin : rgn.Origins()) {
        if (origin.removed) continue;
        origin.point = t.Apply(origin.point);
        regionBounds.Extend(origin.point);
    }
    for (CRgnElement& element : rgn.Elements()) {
        if (element.removed) continue;
        rect_t bounds = rect_t::Empty();
        element.points.Update([&](point_t& p) {
            p = t.Apply(p);
            bounds.Extend(p);
        });
        element.SetBounds(bounds);
        regionBounds.Extend(bounds);
    }
    rgn.SetBounds(regionBounds);
    if ((rgn.flags & RGN_LABEL_PLACED) != 0) rgn.labelAnchor = t.Apply(rgn.labelAnchor);
}

}  // namespace

void TransformMap(CMap& map, const CAffineTransform& t) {
    const CMapLockGuard lock(MapLock());
    // First, so that a transformation cut short by a stop request is not drawn from
    // lists simplified before it.
    map.AllGeometryChanged();
    map.bounds = rect_t::Empty();
    for (const auto& image : map.images) map.bounds.Extend(image->rect);
    for (int kind = KIND_POLYGON; kind >= KIND_POI; --kind) {
        for (CRgn* rgn = map.rgns[kind].First(); rgn != nullptr; rgn = rgn->nextInKind) {
            if (IsStopRequested()) return;
            if (rgn->IsDeleted()) continue;
            // Tracks and waypoints were recorded where they are: only the map moves.
            if ((rgn->flags & RGN_ATTACHED) == 0) TransformRegion(*rgn, t);
            map.bounds.Extend(rgn->Bounds());
        }
    }
}

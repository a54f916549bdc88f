#include "edit/Snap.h"

#include "edit/CHitTester.h"
#include "model/CMap.h"
#include "model/MapLock.h"
#include "view/CMapView.h"

std::optional<point_t> SnapToVertex(CHitTester& hits, const CMapView& view, int x, int y, const CRgnElement* skipElement,
                                    std::size_t skipIndex) {
    const CMapLockGuard lock(MapLock());
    if (view.PixelsPerDegreeX() <= 0 || view.PixelsPerDegreeY() <= 0) return std::nullopt;
    const point_t centre = view.ToMap(x, y);
    // The search box in degrees, a pixel wider than the reach for the rounding to pixels.
    const double reachX = (kSnapRadius + 1) / static_cast<double>(view.PixelsPerDegreeX());
    const double reachY = (kSnapRadius + 1) / static_cast<double>(view.PixelsPerDegreeY());
    const double bx0 = centre.x - reachX;
    const double bx1 = centre.x + reachX;
    const double by0 = centre.y - reachY;
    const double by1 = centre.y + reachY;

    std::optional<point_t> best;
    long bestDistance = static_cast<long>(kSnapRadius) * kSnapRadius + 1;
    const auto consider = [&](const point_t& p) {
        const long dx = view.ToScreenX(p.x) - x;
        const long dy = view.ToScreenY(p.y) - y;
        const long d = dx * dx + dy * dy;
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    };
    rect_t box;
    box.x0 = bx0;
    box.x1 = bx1;
    box.y0 = by0;
    box.y1 = by1;
    for (const CRgn* rgn : hits.RegionsNear(box)) {
        if (rgn->IsDeleted() || (rgn->flags & RGN_ATTACHED) != 0) continue;
        const rect_t b = rgn->Bounds();
        if (b.x1 < bx0 || b.x0 > bx1 || b.y1 < by0 || b.y0 > by1) continue;
        for (const CRgnElement& element : rgn->Elements()) {
            if (element.removed || !view.IsLevelVisible(element.level)) continue;
            for (std::size_t i = 0; i < element.points.size(); ++i)
                if (&element != skipElement || i != skipIndex) consider(element.points[i]);
        }
        for (const CRgnOrigin& origin : rgn->Origins())
            if (!origin.removed && view.IsLevelVisible(origin.level)) consider(origin.point);
    }
    return best;
}

#include "edit/PointHitTest.h"

#include <cstdlib>

#include "edit/CSelection.h"
#include "model/CRgn.h"
#include "model/MapLock.h"
#include "view/CMapView.h"

namespace {
constexpr int kReachPixels = 4;  // a point is hit closer than this in x and in y
}

std::optional<SPointHit> HitTestPoint(const CSelection& selection, const CMapView& view, int x, int y) {
    if (selection.Count() != 1 || !selection[0].HasRegion()) return std::nullopt;
    const CMapLockGuard lock(MapLock());
    const int level = view.GetLevelForScale(view.Scale());
    if (level < 0) return std::nullopt;
    CRgn& rgn = *selection[0].region;
    for (std::size_t e = 0; e < rgn.Elements().size(); ++e) {
        const CRgnElement& element = rgn.Elements()[e];
        if (element.removed || element.level != static_cast<uint32_t>(level)) continue;
        for (std::size_t i = 0; i < element.points.size(); ++i) {
            const point_t& p = element.points[i];
            if (std::abs(view.ToScreenX(p.x) - x) < kReachPixels && std::abs(view.ToScreenY(p.y) - y) < kReachPixels)
                return SPointHit{&rgn, e, i};
        }
    }
    return std::nullopt;
}

#include "edit/HitTest.h"

#include <cmath>
#include <span>

#include "model/CMap.h"
#include "platform/JobFlags.h"
#include "view/CMapView.h"
#include "model/CPointList.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

bool Contains(const rect_t& b, point_t p) { return b.x0 <= p.x && p.x <= b.x1 && b.y0 <= p.y && p.y <= b.y1; }

// A square around the origin, its longitude side shrunk by the cosine of its latitude.
bool NearOrigin(point_t q, point_t p, double tol) {
    const double c = std::cos(kPi * q.y / 180);
    return c * std::fabs(q.x - p.x) <= tol && std::fabs(q.y - p.y) <= tol;
}

// A rectangle around each segment, reaching tol across it and beyond both ends. Over
// the list in its own encoding; a point within an ulp is near enough for a click.
template <class Points>
bool NearSegments(Points pts, point_t p, double tol) {
    if (pts.size() < 2) return false;
    point_t a = PointGrid::Near(pts[0]);
    const double c = std::cos(kPi * a.y / 180);
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const point_t b = PointGrid::Near(pts[i + 1]);
        const double dx = (b.x - a.x) * c;
        const double dy = b.y - a.y;
        const double len = std::sqrt(dx * dx + dy * dy);
        const double px = (p.x - a.x) * c;
        const double py = p.y - a.y;
        const double across = (dx * py - px * dy) / len;
        const double along = (px * dx + py * dy) / len;
        // A segment of no length gives NaN here and is never near.
        if (-tol < across && across < tol && -tol < along && along < len + tol) return true;
        a = b;
    }
    return false;
}

bool NearPolyline(CPointView pts, point_t p, double tol) {
    return pts.Visit([&](auto points) { return NearSegments(points, p, tol); });
}

}  // namespace

rect_t HitBox(point_t p, double tolerance) { return {p.x - tolerance, p.y - tolerance, p.x + tolerance, p.y + tolerance}; }

SRegionHit HitRegion(const CRgn& rgn, point_t p, const SHitParams& params) {
    SRegionHit hit;
    // Tracks and waypoints have no levels of their own: they show at every scale.
    const bool everyLevel = (rgn.flags & RGN_ATTACHED) != 0;
    for (size_t i = 0; i < rgn.Origins().size(); ++i) {
        const CRgnOrigin& o = rgn.Origins()[i];
        if (o.removed || !(everyLevel || params.IsLevelVisible(o.level))) continue;
        if (NearOrigin(o.point, p, params.tolerance)) hit = {-1, static_cast<int32_t>(i)};
    }
    const bool polyline = rgn.IsPolyline();
    const bool polygon = rgn.IsPolygon();
    if (!polyline && !polygon) return hit;
    const uint32_t ownLevels = rgn.OwnLevelsIfLifted();
    for (size_t i = 0; i < rgn.Elements().size(); ++i) {
        const CRgnElement& e = rgn.Elements()[i];
        if (e.removed || e.points.empty() || !Contains(e.Bounds(), p)) continue;
        if (!(everyLevel || rgn.OnAnyLevel(e, ownLevels, [&params](uint32_t l) { return params.IsLevelVisible(l); }))) continue;
        const bool near = polyline ? NearPolyline(e.points, p, params.tolerance) : PointInRing(p, e.points) >= 0;
        if (near) hit = {static_cast<int32_t>(i), -1};
    }
    return hit;
}

CHitItem HitTest(CMap& map, point_t p, const SHitParams& params) {
    CHitItem result;
    for (const auto& image : map.images)
        if (!image->removed && !image->unavailable && Contains(image->rect, p)) result.image = image.get();

    const rect_t box = HitBox(p, params.tolerance);
    for (int kind = KIND_POLYGON; kind >= KIND_POI; --kind) {
        CRgnList& list = map.rgns[kind];
        for (CRgn* rgn = list.First(); rgn != nullptr; rgn = rgn->nextInKind) {
            if (IsStopRequested()) return result;
            if (rgn->IsDeleted() || !BoundsMeet(rgn->Bounds(), box)) continue;
            const SRegionHit hit = HitRegion(*rgn, p, params);
            if (hit.IsHit()) result = CHitItem{&list, rgn, hit.element, hit.origin, nullptr};
        }
    }
    return result;
}

point_t HitPoint(const CMapView& view, int x, int y) {
    return {static_cast<double>(x) / view.PixelsPerDegreeX() + view.ScrollX() + view.OriginX(),
            static_cast<double>(view.ClientHeight() - y) / view.PixelsPerDegreeY() + view.ScrollY() + view.OriginY()};
}

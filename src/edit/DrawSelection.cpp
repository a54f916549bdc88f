#include "edit/DrawSelection.h"

#include <cmath>
#include <vector>

#include "edit/CSelection.h"
#include "model/CMap.h"
#include "model/MapLock.h"
#include "platform/ICanvas.h"
#include "view/CMapRenderer.h"
#include "view/CMapView.h"
#include "view/FixedStyles.h"

namespace {

bool Meets(const rect_t& r, const rect_t& vis) {
    return !(r.x1 < vis.x0 || r.x0 > vis.x1 || r.y1 < vis.y0 || r.y0 > vis.y1);
}

bool Inside(const point_t& p, const rect_t& vis) {
    return vis.x0 <= p.x && p.x <= vis.x1 && vis.y0 <= p.y && p.y <= vis.y1;
}

// Circles drawn around the selected points of point objects reach 8 pixels out.
constexpr int kCircleRadius = 8;
// The highlight under a selected line or outline: wide, translucent, a colour that no
// catalogue style uses, so that it shows on every map.
constexpr int kHighlightWidth = 9;
constexpr rgb_t kHighlightColour{255, 150, 0};
constexpr uint8_t kHighlightAlpha = 120;
// The ring outside a selected object's icon.
constexpr SPenStyle kRingPen{EPenStyle::Solid, 3, kHighlightColour};
constexpr int kRingGap = 2;

void DrawRegion(ICanvas& canvas, const CHitItem& item, const CMapView& view, const rect_t& vis,
                std::vector<SScreenPoint>& points) {
    const CRgn& rgn = *item.region;
    if (rgn.IsDeleted() || !Meets(rgn.Bounds(), vis)) return;
    const bool everyLevel = (rgn.flags & RGN_ATTACHED) != 0;
    const bool polygon = rgn.IsPolygon();
    const uint32_t ownLevels = rgn.OwnLevelsIfLifted();

    for (size_t i = 0; i < rgn.Elements().size(); ++i) {
        const CRgnElement& e = rgn.Elements()[i];
        if (e.removed || (item.element != -1 && item.element != static_cast<int32_t>(i))) continue;
        if (!(everyLevel || rgn.OnAnyLevel(e, ownLevels, [&view](uint32_t l) { return view.IsLevelVisible(l); })) ||
            !Meets(e.Bounds(), vis))
            continue;
        points.clear();
        for (const point_t& p : e.points) points.push_back({view.ToScreenX(p.x), view.ToScreenY(p.y)});
        canvas.DrawTranslucentLine(points, polygon, kHighlightWidth, kHighlightColour, kHighlightAlpha);
        if (polygon) {
            canvas.XorPatternPolygon(points);
            // The ring's outline dotted like a line's, closed.
            points.push_back(points.front());
        }
        canvas.SetOpaqueBackground(true, fixed_styles::kWhite);
        canvas.DrawPolyline(points, fixed_styles::kSelectionPen);
        canvas.SetOpaqueBackground(false, fixed_styles::kWhite);
    }

    if (rgn.type == nullptr || rgn.type->icon == 0) return;
    for (size_t i = 0; i < rgn.Origins().size(); ++i) {
        const CRgnOrigin& o = rgn.Origins()[i];
        if (o.removed || (item.origin != -1 && item.origin != static_cast<int32_t>(i))) continue;
        if (!(everyLevel || view.IsLevelVisible(o.level)) || !Inside(o.point, vis)) continue;
        const int sx = view.ToScreenX(o.point.x);
        const int sy = view.ToScreenY(o.point.y);
        // A ring just outside the icon's picture, around its middle.
        const SScreenRect icon = canvas.IconBox(sx, sy, everyLevel ? fixed_styles::kWaypointIcon : rgn.type->icon);
        const int cx = (icon.left + icon.right) / 2;
        const int cy = (icon.top + icon.bottom) / 2;
        const int r = static_cast<int>(std::ceil(std::hypot(icon.Width(), icon.Height()) / 2 * 0.8)) + kRingGap;
        canvas.DrawEllipse({cx - r, cy - r, cx + r + 1, cy + r + 1}, kRingPen);
        canvas.DrawEllipse({sx - kCircleRadius, sy - kCircleRadius, sx + kCircleRadius + 1, sy + kCircleRadius + 1},
                           fixed_styles::kBlackPen);
    }
}

}  // namespace

void DrawSelection(ICanvas& canvas, const CSelection& selection, const CMapView& view) {
    if (selection.IsEmpty()) return;
    const CMapLockGuard lock(MapLock());
    const rect_t vis = view.GetVisibleRect();
    std::vector<SScreenPoint> points;
    for (const CHitItem& item : selection.Items()) {
        if (item.HasRegion()) {
            DrawRegion(canvas, item, view, vis, points);
        } else if (item.image != nullptr && !item.image->removed && Meets(item.image->rect, vis)) {
            canvas.XorPatternRect(CMapRenderer::ImageBox(*item.image, view));
        }
    }
}

#include "app/tools/CMovePointsTool.h"

#include <array>
#include <memory>

#include "app/CommandIds.h"
#include "app/tools/IToolHost.h"
#include "app/tools/ToolPopups.h"
#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "edit/PointPopupRules.h"
#include "edit/SelectAt.h"
#include "edit/actions/point/CAddPointAction.h"
#include "edit/actions/point/CDeletePointAction.h"
#include "edit/actions/point/CMovePointAction.h"
#include "edit/actions/region/CSplitLineAction.h"
#include "edit/Snap.h"
#include "model/CRgn.h"
#include "platform/ICanvas.h"
#include "view/CMapView.h"
#include "view/FixedStyles.h"

namespace {

constexpr SPenStyle kBluePen{EPenStyle::Solid, 1, {0, 0, 255}};
constexpr SPenStyle kGreyPen{EPenStyle::Solid, 1, fixed_styles::kGrey};
constexpr int kMarkerHalf = 5;  // an X of 11 by 11 pixels

void DrawMarker(ICanvas& canvas, SScreenPoint p, const SPenStyle& pen) {
    const std::array<SScreenPoint, 2> down{{{p.x - kMarkerHalf, p.y - kMarkerHalf}, {p.x + kMarkerHalf + 1, p.y + kMarkerHalf + 1}}};
    const std::array<SScreenPoint, 2> up{{{p.x - kMarkerHalf, p.y + kMarkerHalf}, {p.x + kMarkerHalf + 1, p.y - kMarkerHalf - 1}}};
    canvas.DrawPolyline(down, pen);
    canvas.DrawPolyline(up, pen);
}

SScreenPoint ToScreen(const CMapView& view, point_t p) { return {view.ToScreenX(p.x), view.ToScreenY(p.y)}; }

}  // namespace

void CMovePointsTool::Activate() { m_.host.SetCursor(EToolCursor::Arrow); }

std::optional<SPointHit> CMovePointsTool::HitPoint(int x, int y) {
    std::optional<SPointHit> hit = HitTestPoint(m_.selection, m_.view, x, y);
    if (hit) m_hit = hit;
    return hit;
}

void CMovePointsTool::OnLButtonDown(int x, int y, SMouseKeys) {
    if (HitPoint(x, y)) {
        m_.host.SetCursor(EToolCursor::DragPoint);
        m_draggingPoint = true;
        m_.drag.Start(x, y);
        return;
    }
    SelectAt(m_.selection, m_.hits, m_.view, x, y, false, false);
}

void CMovePointsTool::OnMouseMove(int x, int y, SMouseKeys) {
    if (m_draggingPoint && m_.drag.IsDragging()) {
        m_.drag.MoveTo(x, y);
        m_.host.SetCursor(EToolCursor::DragPoint);
        m_.host.Repaint();
        return;
    }
    m_.host.SetCursor(HitPoint(x, y) ? EToolCursor::OverPoint : EToolCursor::Arrow);
}

void CMovePointsTool::OnLButtonUp(int x, int y, SMouseKeys keys) {
    if (!m_draggingPoint || !m_.drag.IsDragging()) return;
    m_draggingPoint = false;
    const bool moved = x != m_.drag.StartX() || y != m_.drag.StartY();
    m_.drag.End();
    m_.host.SetCursor(EToolCursor::OverPoint);
    // A click on a point must not move it to the pixel grid.
    if (!moved || !m_hit) {
        m_.host.Repaint();
        return;
    }
    // Onto a vertex within reach, exactly, unless Alt is held.
    const CRgnElement& dragged = m_hit->region->Elements()[m_hit->element];
    std::optional<point_t> target;
    if (!keys.alt) target = SnapToVertex(m_.hits, m_.view, x, y, &dragged, m_hit->index);
    m_.history.Perform(std::make_unique<CMovePointAction>(m_.map, *m_hit->region, m_hit->element, m_hit->index,
                                                          target ? *target : m_.view.ToMap(x, y)));
}

void CMovePointsTool::OnRButtonUp(int x, int y, SMouseKeys) {
    const std::optional<SPointHit> hit = HitPoint(x, y);
    if (!hit) return;
    m_menuX = x;
    m_menuY = y;
    const CRgnElement& element = hit->region->Elements()[hit->element];
    m_.host.ShowPopup(PointPopup(CanAddPointAfter(*hit->region, element, hit->index), CanDeletePoint(*hit->region, element),
                                 CSplitLineAction::CanSplit(*hit->region, hit->element, hit->index)),
                      x, y);
}

bool CMovePointsTool::OnCommand(int id) {
    switch (id) {
        case ID_ADD_POINT_AFTER:
            if (m_hit)
                m_.history.Perform(std::make_unique<CAddPointAction>(m_.map, *m_hit->region, m_hit->element, m_hit->index));
            return true;
        case ID_SPLIT_HERE:
            if (m_hit && CSplitLineAction::CanSplit(*m_hit->region, m_hit->element, m_hit->index))
                m_.history.Perform(std::make_unique<CSplitLineAction>(m_.map, *m_hit->region, m_hit->element, m_hit->index));
            return true;
        case ID_DELETE_POINT:
            if (const std::optional<SPointHit> hit = HitPoint(m_menuX, m_menuY))
                m_.history.Perform(std::make_unique<CDeletePointAction>(m_.map, *hit->region, hit->element, hit->index));
            return true;
        default: return false;
    }
}

void CMovePointsTool::Draw(ICanvas& canvas) {
    if (m_.selection.Count() != 1 || !m_.selection[0].HasRegion()) return;
    const CRgn& rgn = *m_.selection[0].region;
    const int level = m_.view.GetLevelForScale(m_.view.Scale());
    if (rgn.IsDeleted() || level < 0) return;
    for (const CRgnElement& element : rgn.Elements()) {
        if (element.removed || element.level != static_cast<uint32_t>(level)) continue;
        for (std::size_t i = 0; i < element.points.size(); ++i)
            DrawMarker(canvas, ToScreen(m_.view, element.points[i]), i == 0 ? fixed_styles::kBlackPen : kBluePen);
    }
    if (m_draggingPoint && m_.drag.IsDragging()) DrawNeighbourLines(canvas);
}

void CMovePointsTool::DrawNeighbourLines(ICanvas& canvas) const {
    if (!m_hit) return;
    const CRgnElement& element = m_hit->region->Elements()[m_hit->element];
    const std::size_t n = element.points.size();
    const std::size_t i = m_hit->index;
    if (i >= n) return;
    const bool ring = m_hit->region->IsPolygon();
    const SScreenPoint cursor{m_.drag.X(), m_.drag.Y()};
    const auto lineTo = [&](std::size_t j) {
        const std::array<SScreenPoint, 2> line{cursor, ToScreen(m_.view, element.points[j])};
        canvas.DrawPolyline(line, kGreyPen);
    };
    if (i > 0)
        lineTo(i - 1);
    else if (ring && n > 1)
        lineTo(n - 1);
    if (i + 1 < n)
        lineTo(i + 1);
    else if (ring && n > 1)
        lineTo(0);
}

#include "app/tools/CDrawTool.h"

#include <cmath>
#include <memory>

#include "app/tools/IToolHost.h"
#include "edit/CSelection.h"
#include "edit/CUndoStack.h"
#include "edit/actions/region/CAddElementAction.h"
#include "edit/actions/region/CAddRgnAction.h"
#include "geo/Geodesic.h"
#include "model/CMap.h"
#include "model/MapLock.h"
#include "view/CMapView.h"

namespace {

// The most decimals a save writes.
constexpr uint32_t kMaxDigits = 7;

double OnGrid(double value, double unitsPerDegree) { return std::round(value * unitsPerDegree) / unitsPerDegree; }

}  // namespace

void CDrawTool::AddElementTo(CRgn& rgn) {
    m_sketch.Clear();
    m_target = &rgn;
    m_.host.ShowToolText("");
}

void CDrawTool::Reset() {
    m_sketch.Clear();
    m_target = nullptr;
}

void CDrawTool::Activate() { m_.host.SetCursor(EToolCursor::Draw); }

void CDrawTool::Deactivate() {
    Reset();
    m_.host.ShowToolText("");
}

size_t CDrawTool::MinimumPoints() const {
    switch (m_kind) {
        case KIND_POLYLINE: return 2;
        case KIND_POLYGON: return 3;
        default: return 1;
    }
}

void CDrawTool::OnLButtonDown(int x, int y, SMouseKeys keys) {
    bool snapped = false;
    const point_t p = CPathSketch::PointAt(m_.hits, m_.view, x, y, keys, &snapped);
    m_sketch.Add(p, snapped);
    m_sketch.SetPointer(p);
    if (m_kind != KIND_POLYLINE && m_kind != KIND_POLYGON) {
        Finish(keys);
        return;
    }
    ShowLegText();
    m_.host.Repaint();
}

void CDrawTool::OnLButtonDblClk(int, int, SMouseKeys keys) {
    // The first click of the pair has added the point already.
    Finish(keys);
}

void CDrawTool::OnMouseMove(int x, int y, SMouseKeys keys) {
    if (m_sketch.IsEmpty()) return;
    m_sketch.SetPointer(CPathSketch::PointAt(m_.hits, m_.view, x, y, keys, nullptr));
    ShowLegText();
    m_.host.Repaint();
}

bool CDrawTool::OnKey(EToolKey key, SMouseKeys keys) {
    if (m_sketch.IsEmpty()) return false;
    if (key == EToolKey::Backspace) {
        m_sketch.TakeBack();
        if (m_sketch.IsEmpty()) m_sketch.ClearPointer();
        ShowLegText();
    } else {
        Finish(keys);
    }
    m_.host.Repaint();
    return true;
}

void CDrawTool::OnCancel() {
    const bool drawing = !m_sketch.IsEmpty() || m_target != nullptr;
    Reset();
    m_.host.ShowToolText("");
    if (drawing) m_.host.Repaint();
}

void CDrawTool::ShowLegText() {
    CPointView points = m_sketch.Points();
    if (points.empty() || !m_sketch.Pointer()) {
        m_.host.ShowToolText("");
        return;
    }
    const SGeodesicLeg leg = GeodesicLeg(points.back(), *m_sketch.Pointer());
    m_.host.ShowToolText("Segment: " + FormatLength(leg.metres) + ", " + FormatBearing(leg.bearing));
}

uint32_t CDrawTool::CurrentLevel() const {
    const int level = m_.view.SelectedLevel();
    return level < 0 ? 0u : static_cast<uint32_t>(level);
}

std::vector<point_t> CDrawTool::FinalPoints() const {
    std::vector<point_t> points;
    double unitsPerDegree = 1;
    {
        const CMapLockGuard lock(MapLock());
        for (uint32_t i = 0; i < std::min(m_.map.precision, kMaxDigits); ++i) unitsPerDegree *= 10;
    }
    for (size_t i = 0; i < m_sketch.Size(); ++i) {
        const point_t& p = m_sketch.Points()[i];
        points.push_back(m_sketch.IsSnapped(i) ? p : point_t{OnGrid(p.x, unitsPerDegree), OnGrid(p.y, unitsPerDegree)});
    }
    // A ring does not repeat its first point; neither does a line stop twice on one.
    for (size_t i = 1; i < points.size();) {
        if (points[i] == points[i - 1])
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    if (m_kind == KIND_POLYGON && points.size() > 1 && points.back() == points.front()) points.pop_back();
    return points;
}

CRgn* CDrawTool::EnclosingPolygon(uint16_t typeCode, uint32_t level, CPointView points) const {
    const CMapLockGuard lock(MapLock());
    CRgn* best = nullptr;
    float bestArea = 0;
    for (CRgn* rgn = m_.map.rgns[KIND_POLYGON].First(); rgn != nullptr; rgn = rgn->nextInKind) {
        if (rgn->IsDeleted() || (rgn->flags & RGN_ATTACHED) != 0 || rgn->EffectiveTypeCode() != typeCode) continue;
        for (const CRgnElement& e : rgn->Elements()) {
            if (e.removed || e.hole || e.level != level || e.points.size() < 3) continue;
            bool inside = true;
            for (const point_t& p : points) inside = inside && PointInRing(p, e.points) >= 0;
            const float area = std::fabs(RingArea(e.points));
            if (inside && (best == nullptr || area < bestArea)) {
                best = rgn;
                bestArea = area;
            }
        }
    }
    return best;
}

bool CDrawTool::Finish(SMouseKeys keys) {
    std::vector<point_t> points = FinalPoints();
    if (points.size() < MinimumPoints()) return false;
    const uint32_t level = CurrentLevel();

    if (m_target != nullptr) {
        CRgn& target = *m_target;
        if (m_.history.Perform(std::make_unique<CAddElementAction>(m_.map, target, level, std::move(points)))) Reset();
        m_.host.ShowToolText("");
        return true;
    }

    const std::optional<uint16_t> type = m_.objectDialogs->ChooseNewType(m_kind, m_lastType);
    if (!type) return false;
    m_lastType = *type;

    if (m_kind == KIND_POLYGON && keys.control) {
        if (CRgn* outer = EnclosingPolygon(*type, level, points)) {
            const bool done = m_.history.Perform(std::make_unique<CAddElementAction>(m_.map, *outer, level, std::move(points)));
            Reset();
            m_.host.ShowToolText("");
            return done;
        }
    }

    auto action = std::make_unique<CAddRgnAction>(m_.map, CAddRgnAction::SShape{m_kind, *type, level, std::move(points)});
    CAddRgnAction& added = *action;
    const bool done = m_.history.Perform(std::move(action));
    Reset();
    m_.host.ShowToolText("");
    if (!done) return false;
    CRgn& rgn = *added.Region();
    m_.selection.Pick(CHitItem{&m_.map.rgns[rgn.kind & 3], &rgn, -1, -1, nullptr}, false, false);
    m_.objectDialogs->StartRename();
    return true;
}

void CDrawTool::Draw(ICanvas& canvas) { m_sketch.Draw(canvas, m_.view, m_kind == KIND_POLYGON); }

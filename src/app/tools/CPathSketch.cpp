#include "app/tools/CPathSketch.h"

#include <array>

#include "app/tools/CTool.h"
#include "edit/Snap.h"
#include "view/CMapView.h"

namespace {

constexpr SPenStyle kPathPen{EPenStyle::Solid, 2, {220, 0, 0}};
constexpr SPenStyle kBandPen{EPenStyle::Dash, 1, {220, 0, 0}};
constexpr SPenStyle kVertexPen{EPenStyle::Solid, 1, {0, 0, 0}};
constexpr int kVertexHalf = 3;

SScreenPoint ToScreen(const CMapView& view, point_t p) { return {view.ToScreenX(p.x), view.ToScreenY(p.y)}; }

}  // namespace

point_t CPathSketch::PointAt(CHitTester& hits, const CMapView& view, int x, int y, SMouseKeys keys, bool* snapped) {
    if (!keys.alt) {
        if (const std::optional<point_t> vertex = SnapToVertex(hits, view, x, y)) {
            if (snapped != nullptr) *snapped = true;
            return *vertex;
        }
    }
    if (snapped != nullptr) *snapped = false;
    return view.ToMap(x, y);
}

bool CPathSketch::TakeBack() {
    if (m_points.empty()) return false;
    m_points.pop_back();
    m_snapped.pop_back();
    return true;
}

void CPathSketch::Clear() {
    m_points.clear();
    m_snapped.clear();
    m_pointer.reset();
}

void CPathSketch::Draw(ICanvas& canvas, const CMapView& view, bool ring) const {
    if (m_points.empty()) return;
    std::vector<SScreenPoint> screen;
    screen.reserve(m_points.size() + 1);
    for (const point_t& p : m_points) screen.push_back(ToScreen(view, p));
    if (screen.size() > 1) canvas.DrawPolyline(screen, kPathPen);
    if (m_pointer) {
        const SScreenPoint pointer = ToScreen(view, *m_pointer);
        const std::array<SScreenPoint, 2> band{screen.back(), pointer};
        canvas.DrawPolyline(band, kBandPen);
        if (ring && screen.size() > 1) {
            const std::array<SScreenPoint, 2> back{pointer, screen.front()};
            canvas.DrawPolyline(back, kBandPen);
        }
    }
    for (const SScreenPoint& s : screen)
        canvas.FrameRect({s.x - kVertexHalf, s.y - kVertexHalf, s.x + kVertexHalf + 1, s.y + kVertexHalf + 1},
                         kVertexPen.color);
}

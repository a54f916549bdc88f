#include "app/tools/CMeasureTool.h"

#include <cstdint>
#include <cstdlib>

#include "app/tools/IToolHost.h"
#include "edit/Snap.h"
#include "geo/Geodesic.h"
#include "view/CMapView.h"

double CMeasureTool::LengthMetres() const { return GeodesicLength(m_sketch.Points(), m_closed); }

double CMeasureTool::AreaSquareMetres() const { return m_closed ? GeodesicArea(m_sketch.Points()) : 0.0; }

void CMeasureTool::Reset() {
    m_sketch.Clear();
    m_closed = m_ended = false;
}

void CMeasureTool::Activate() { m_.host.SetCursor(EToolCursor::Draw); }

void CMeasureTool::Deactivate() {
    Reset();
    m_.host.ShowToolText("");
}

void CMeasureTool::OnLButtonDown(int x, int y, SMouseKeys keys) {
    if (m_ended) Reset();
    // Back on the first point: the path closes.
    if (m_sketch.Size() >= 3) {
        const point_t& first = m_sketch.Points().front();
        // Zoomed in, the first point may lie far enough off the screen to overflow an int square.
        const int64_t dx = int64_t{m_.view.ToScreenX(first.x)} - x;
        const int64_t dy = int64_t{m_.view.ToScreenY(first.y)} - y;
        if (dx * dx + dy * dy <= int64_t{kSnapRadius} * kSnapRadius) {
            m_closed = true;
            End();
            return;
        }
    }
    bool snapped = false;
    const point_t p = CPathSketch::PointAt(m_.hits, m_.view, x, y, keys, &snapped);
    m_sketch.Add(p, snapped);
    m_sketch.SetPointer(p);
    ShowText();
    m_.host.Repaint();
}

void CMeasureTool::OnLButtonDblClk(int, int, SMouseKeys) {
    if (!m_ended) End();
}

void CMeasureTool::OnMouseMove(int x, int y, SMouseKeys keys) {
    if (m_sketch.IsEmpty() || m_ended) return;
    m_sketch.SetPointer(CPathSketch::PointAt(m_.hits, m_.view, x, y, keys, nullptr));
    ShowText();
    m_.host.Repaint();
}

bool CMeasureTool::OnKey(EToolKey key, SMouseKeys) {
    if (m_sketch.IsEmpty()) return false;
    if (key == EToolKey::Enter) {
        if (!m_ended) End();
        return true;
    }
    if (m_ended) {
        m_closed = m_ended = false;
    }
    m_sketch.TakeBack();
    ShowText();
    m_.host.Repaint();
    return true;
}

void CMeasureTool::OnCancel() {
    Reset();
    m_.host.ShowToolText("");
    m_.host.Repaint();
}

void CMeasureTool::End() {
    m_ended = true;
    m_sketch.ClearPointer();
    ShowText();
    m_.host.Repaint();
}

void CMeasureTool::ShowText() {
    if (m_sketch.IsEmpty()) {
        m_.host.ShowToolText("");
        return;
    }
    double length = LengthMetres();
    if (!m_ended && m_sketch.Pointer()) length += GeodesicLeg(m_sketch.Points().back(), *m_sketch.Pointer()).metres;
    std::string text = "Length: " + FormatLength(length);
    if (m_closed) text += ", area: " + FormatArea(AreaSquareMetres());
    m_.host.ShowToolText(text);
}

void CMeasureTool::Draw(ICanvas& canvas) {
    if (m_closed && m_sketch.Size() >= 3) {
        std::vector<SScreenPoint> ring;
        for (const point_t& p : m_sketch.Points()) ring.push_back({m_.view.ToScreenX(p.x), m_.view.ToScreenY(p.y)});
        ring.push_back(ring.front());
        canvas.DrawPolyline(ring, SPenStyle{EPenStyle::Solid, 2, {220, 0, 0}});
        return;
    }
    m_sketch.Draw(canvas, m_.view, false);
}

#include "app/tools/CZoomTool.h"

#include <algorithm>
#include <cstdlib>

#include "app/tools/IToolHost.h"
#include "model/MapLock.h"
#include "platform/ICanvas.h"
#include "view/CMapView.h"
#include "view/FixedStyles.h"

void CZoomTool::Activate() { m_.host.SetCursor(EToolCursor::Zoom); }

bool CZoomTool::IsClick(int dx, int dy) const {
    const int threshold = m_.host.DragThreshold();
    return std::abs(dx) < threshold && std::abs(dy) < threshold;
}

void CZoomTool::OnLButtonDown(int x, int y, SMouseKeys) {
    m_.host.SetCursor(EToolCursor::ZoomPressed);
    m_.drag.Start(x, y);
}

void CZoomTool::OnMouseMove(int x, int y, SMouseKeys) {
    if (!m_.drag.IsDragging()) return;
    m_.drag.MoveTo(x, y);
    if (IsClick(x - m_.drag.StartX(), y - m_.drag.StartY())) {
        m_.host.SetCursor(EToolCursor::Zoom);
    } else {
        m_.host.SetCursor(EToolCursor::ZoomRect);
        m_.host.Repaint();
    }
}

void CZoomTool::OnLButtonUp(int x, int y, SMouseKeys) {
    m_.host.SetCursor(EToolCursor::Zoom);
    if (!m_.drag.IsDragging()) return;
    m_.drag.End();
    CMapView& v = m_.view;
    const CMapLockGuard lock(MapLock());
    if (IsClick(x - m_.drag.StartX(), y - m_.drag.StartY()))
        v.ZoomAt(v.Scale() / kStep, x, y);
    else
        ZoomToRectangle(x, y);
}

void CZoomTool::ZoomToRectangle(int x, int y) {
    CMapView& v = m_.view;
    const int dx = std::abs(x - m_.drag.StartX());
    const int dy = std::abs(y - m_.drag.StartY());
    v.CenterOn(v.ToMap((m_.drag.StartX() + x) / 2, (m_.drag.StartY() + y) / 2));
    v.Recompute();
    const float factor = std::max(static_cast<float>(dx) / static_cast<float>(v.ClientWidth()),
                                  static_cast<float>(dy) / static_cast<float>(v.ClientHeight()));
    const float before = v.Scale();
    v.ZoomAtCenter(before * factor);
    // The view moved even when the scale stays (it was at its limit): show it.
    if (v.Scale() == before) m_.host.Redraw();
}

void CZoomTool::OnRButtonDown(int x, int y, SMouseKeys) {
    m_rightX = x;
    m_rightY = y;
    m_.host.SetCursor(EToolCursor::ZoomOut);
}

void CZoomTool::OnRButtonUp(int x, int y, SMouseKeys) {
    m_.host.SetCursor(EToolCursor::Zoom);
    if (!IsClick(x - m_rightX, y - m_rightY)) return;
    CMapView& v = m_.view;
    const CMapLockGuard lock(MapLock());
    v.ZoomAt(v.Scale() * kStep, x, y);
}

void CZoomTool::OnCancel() {
    m_.drag.End();
    m_.host.Repaint();
}

void CZoomTool::Draw(ICanvas& canvas) {
    if (!m_.drag.IsDragging()) return;
    const int x0 = std::min(m_.drag.StartX(), m_.drag.X());
    const int x1 = std::max(m_.drag.StartX(), m_.drag.X());
    const int y0 = std::min(m_.drag.StartY(), m_.drag.Y());
    const int y1 = std::max(m_.drag.StartY(), m_.drag.Y());
    canvas.FrameRect({x0 + 1, y0 + 1, x1, y1}, fixed_styles::kGrey);
}

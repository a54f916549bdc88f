#include "app/tools/CDragMapTool.h"

#include <algorithm>

#include "app/tools/IToolHost.h"
#include "view/CMapView.h"

namespace {

// The shift that keeps the scroll position between 0 and extent - client - 1.
int ClampedShift(int pos, int shift, int extent, int client) {
    const int last = std::max(0, extent - client - 1);
    return std::clamp(pos + shift, 0, last) - pos;
}

}  // namespace

void CDragMapTool::Activate() { m_.host.SetCursor(EToolCursor::Hand); }

void CDragMapTool::OnLButtonDown(int x, int y, SMouseKeys) {
    const CMapView& v = m_.view;
    if (v.ExtentWidth() <= v.ClientWidth() && v.ExtentHeight() <= v.ClientHeight()) {
        m_.host.SetCursor(EToolCursor::NoDrag);
        return;
    }
    m_.host.SetCursor(EToolCursor::Grab);
    m_.drag.Start(x, y);
}

void CDragMapTool::OnMouseMove(int x, int y, SMouseKeys) {
    if (!m_.drag.IsDragging()) return;
    m_.drag.MoveTo(x, y);
    const CMapView& v = m_.view;
    m_.host.ShiftPicture(ClampedShift(v.ScrollPosX(), m_.drag.StartX() - x, v.ExtentWidth(), v.ClientWidth()),
                         ClampedShift(v.ScrollPosY(), y - m_.drag.StartY(), v.ExtentHeight(), v.ClientHeight()));
}

void CDragMapTool::OnLButtonUp(int x, int y, SMouseKeys) {
    m_.host.SetCursor(EToolCursor::Hand);
    if (!m_.drag.IsDragging()) return;
    m_.drag.End();
    CMapView& v = m_.view;
    bool changed = false;
    if (x != m_.drag.StartX()) changed = v.SetScrollPosX(m_.drag.StartX() - x + v.ScrollPosX()) || changed;
    if (y != m_.drag.StartY()) changed = v.SetScrollPosY(v.ScrollPosY() - m_.drag.StartY() + y) || changed;
    if (changed) {
        m_.host.Redraw();
    } else {
        m_.host.ShiftPicture(0, 0);
    }
}

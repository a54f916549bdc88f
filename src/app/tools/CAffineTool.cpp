#include "app/tools/CAffineTool.h"

#include <array>
#include <string>

#include "app/tools/IToolHost.h"
#include "edit/AffineCommand.h"
#include "geo/CAffineState.h"
#include "model/MapLock.h"
#include "platform/ICanvas.h"
#include "view/CMapView.h"
#include "view/Overlays.h"

namespace {

// One colour per pair, so that the markers say which pair they belong to.
constexpr std::array<rgb_t, 3> kPairColours{{{220, 0, 0}, {0, 150, 0}, {0, 0, 230}}};
constexpr int kSourceHalf = 4;  // a square of 9 by 9 pixels on the source
constexpr int kTargetHalf = 6;  // an X of 13 by 13 pixels on the target

SScreenPoint ToScreen(const CMapView& view, point_t p) { return {view.ToScreenX(p.x), view.ToScreenY(p.y)}; }

void DrawPair(ICanvas& canvas, const CMapView& view, const CAffinePair& pair, int index) {
    const rgb_t colour = kPairColours[static_cast<std::size_t>(index)];
    const SPenStyle thin{EPenStyle::Solid, 1, colour};
    const SPenStyle thick{EPenStyle::Solid, 2, colour};
    const SScreenPoint s = ToScreen(view, pair.source);
    const SScreenPoint t = ToScreen(view, pair.target);
    const std::array<SScreenPoint, 2> link{s, t};
    canvas.DrawPolyline(link, thin);
    canvas.FrameRect({s.x - kSourceHalf, s.y - kSourceHalf, s.x + kSourceHalf + 1, s.y + kSourceHalf + 1}, colour);
    const std::array<SScreenPoint, 2> down{{{t.x - kTargetHalf, t.y - kTargetHalf}, {t.x + kTargetHalf, t.y + kTargetHalf}}};
    const std::array<SScreenPoint, 2> up{{{t.x - kTargetHalf, t.y + kTargetHalf}, {t.x + kTargetHalf, t.y - kTargetHalf}}};
    canvas.DrawPolyline(down, thick);
    canvas.DrawPolyline(up, thick);
    STextStyle text;
    text.color = colour;
    DrawHaloText(canvas, t.x + kTargetHalf + 2, t.y - 2 * kTargetHalf - 2, std::to_string(index + 1), text);
}

}  // namespace

EToolCursor CAffineTool::PairCursor() const {
    constexpr std::array<EToolCursor, 3> cursors{EToolCursor::AffinePair1, EToolCursor::AffinePair2,
                                                 EToolCursor::AffinePair3};
    return cursors[static_cast<std::size_t>(m_.affine.current)];
}

void CAffineTool::Changed() {
    m_.affineDialog->Refresh();
    m_.host.Repaint();
}

void CAffineTool::Reset() {
    m_.affine.Reset();
    m_.affineDialog->Refresh();
}

void CAffineTool::Activate() {
    m_.affineDialog->Show();
    m_.host.SetCursor(PairCursor());
}

void CAffineTool::Deactivate() { m_.affineDialog->Hide(); }

void CAffineTool::OnLButtonDown(int x, int y, SMouseKeys) {
    m_.affine.Press(m_.view.ToMap(x, y));
    m_.drag.Start(x, y);
    Changed();
}

void CAffineTool::OnMouseMove(int x, int y, SMouseKeys) {
    if (!m_.affine.dragging) return;
    m_.drag.MoveTo(x, y);
    m_.affine.Move(m_.view.ToMap(x, y));
    m_.host.Repaint();
}

void CAffineTool::OnLButtonUp(int x, int y, SMouseKeys) {
    if (!m_.affine.dragging) return;
    m_.drag.End();
    m_.affine.Release(m_.view.ToMap(x, y));
    Changed();
}

void CAffineTool::OnCancel() {
    m_.affine.pairs[static_cast<std::size_t>(m_.affine.current)].set = false;
    Changed();
}

void CAffineTool::Draw(ICanvas& canvas) {
    for (std::size_t i = 0; i < m_.affine.pairs.size(); ++i)
        if (m_.affine.pairs[i].set) DrawPair(canvas, m_.view, m_.affine.pairs[i], static_cast<int>(i));
}

void CAffineTool::SelectPair(int pair) {
    if (pair < 0 || pair > 2) return;
    m_.affine.current = pair;
    m_.host.SetCursor(PairCursor());
    Changed();
}

void CAffineTool::CentreOnPair(int pair) {
    if (pair < 0 || pair > 2) return;
    const CAffinePair& p = m_.affine.pairs[static_cast<std::size_t>(pair)];
    if (!p.set) {
        m_.host.Repaint();
        return;
    }
    {
        const CMapLockGuard lock(MapLock());
        m_.view.CenterOn(p.source);
        m_.view.Recompute();
    }
    m_.host.Redraw();
}

void CAffineTool::ClearPair(int pair) {
    if (pair < 0 || pair > 2) return;
    m_.affine.pairs[static_cast<std::size_t>(pair)].set = false;
    Changed();
}

bool CAffineTool::Apply() {
    if (!ApplyAffineTransform(m_.affine, m_.history, m_.map)) return false;
    m_.view.Recompute();
    m_.host.Redraw();
    m_.affineDialog->Refresh();
    return true;
}

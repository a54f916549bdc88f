#include "app/tools/CToolBox.h"

#include "app/CSettings.h"
#include "app/tools/CAffineTool.h"
#include "app/tools/CDragMapTool.h"
#include "app/tools/CDrawTool.h"
#include "app/tools/CMeasureTool.h"
#include "app/tools/CMovePointsTool.h"
#include "app/tools/CSelectTool.h"
#include "app/tools/CZoomTool.h"
#include "app/tools/IToolHost.h"
#include "model/CRgn.h"
#include "platform/JobFlags.h"

namespace {

IObjectDialogs g_noObjectDialogs;
IAffineDialog g_noAffineDialog;

bool JobRuns() { return BusyFlag().load(); }

}  // namespace

CToolBox::CToolBox(const SParts& parts)
    : m_settings(parts.settings),
      m_context{parts.map,      parts.view, parts.selection, parts.history,     parts.hits,
                m_affine,       parts.host, CDragState{},    &g_noObjectDialogs, &g_noAffineDialog} {
    m_tools[kDragMap] = std::make_unique<CDragMapTool>(m_context);
    m_tools[kZoom] = std::make_unique<CZoomTool>(m_context);
    m_tools[kSelect] = std::make_unique<CSelectTool>(m_context);
    m_tools[kMovePoints] = std::make_unique<CMovePointsTool>(m_context);
    m_tools[kAffine] = std::make_unique<CAffineTool>(m_context);
    m_tools[kDrawPoi] = std::make_unique<CDrawTool>(m_context, KIND_POI);
    m_tools[kDrawPolyline] = std::make_unique<CDrawTool>(m_context, KIND_POLYLINE);
    m_tools[kDrawPolygon] = std::make_unique<CDrawTool>(m_context, KIND_POLYGON);
    m_tools[kMeasure] = std::make_unique<CMeasureTool>(m_context);
}

CToolBox::~CToolBox() = default;

CAffineTool& CToolBox::AffineTool() { return static_cast<CAffineTool&>(*m_tools[kAffine]); }

CDrawTool& CToolBox::DrawTool(ETool tool) { return static_cast<CDrawTool&>(*m_tools[tool]); }

CMeasureTool& CToolBox::MeasureTool() { return static_cast<CMeasureTool&>(*m_tools[kMeasure]); }

CToolBox::ETool CToolBox::DrawToolOf(uint16_t kind) {
    switch (kind) {
        case KIND_POLYLINE: return kDrawPolyline;
        case KIND_POLYGON: return kDrawPolygon;
        default: return kDrawPoi;
    }
}

bool CToolBox::AddElementTo(CRgn& rgn) {
    if (JobRuns() || rgn.IsDeleted() || (rgn.flags & RGN_ATTACHED) != 0) return false;
    const ETool tool = DrawToolOf(rgn.EffectiveKind());
    Select(tool);
    static_cast<CDrawTool&>(*m_tools[tool]).AddElementTo(rgn);
    return true;
}

bool CToolBox::Key(EToolKey key, SMouseKeys keys) {
    CTool* tool = CurrentTool();
    return tool != nullptr && !JobRuns() && tool->OnKey(key, keys);
}

void CToolBox::SetObjectDialogs(IObjectDialogs* dialogs) {
    m_context.objectDialogs = dialogs != nullptr ? dialogs : &g_noObjectDialogs;
}

void CToolBox::SetAffineDialog(IAffineDialog* dialog) {
    m_context.affineDialog = dialog != nullptr ? dialog : &g_noAffineDialog;
    if (m_current == kAffine) m_context.affineDialog->Show();
}

void CToolBox::Select(int n) {
    if (n < 0 || n >= kCount) n = kDragMap;
    if (n == m_current) {
        m_context.host.UpdateMenus();
        return;
    }
    if (CTool* old = CurrentTool()) old->Deactivate();
    m_current = n;
    m_settings.Set(kSelectMode, static_cast<uint32_t>(n));
    m_context.host.UpdateMenus();
    CurrentTool()->Activate();
    m_context.host.Redraw();
}

void CToolBox::Reset() {
    for (const auto& tool : m_tools) tool->Reset();
}

void CToolBox::LButtonDown(int x, int y, SMouseKeys keys) {
    if (CTool* tool = CurrentTool(); tool != nullptr && !JobRuns()) tool->OnLButtonDown(x, y, keys);
}

void CToolBox::LButtonUp(int x, int y, SMouseKeys keys) {
    if (CTool* tool = CurrentTool()) tool->OnLButtonUp(x, y, keys);
}

void CToolBox::LButtonDblClk(int x, int y, SMouseKeys keys) {
    if (CTool* tool = CurrentTool(); tool != nullptr && !JobRuns()) tool->OnLButtonDblClk(x, y, keys);
}

void CToolBox::RButtonDown(int x, int y, SMouseKeys keys) {
    if (CTool* tool = CurrentTool()) tool->OnRButtonDown(x, y, keys);
}

void CToolBox::RButtonUp(int x, int y, SMouseKeys keys) {
    if (CTool* tool = CurrentTool(); tool != nullptr && !JobRuns() && !m_context.drag.IsDragging())
        tool->OnRButtonUp(x, y, keys);
}

void CToolBox::MouseMove(int x, int y, SMouseKeys keys) {
    if (CTool* tool = CurrentTool(); tool != nullptr && !JobRuns()) tool->OnMouseMove(x, y, keys);
}

bool CToolBox::Command(int id) {
    CTool* tool = CurrentTool();
    return tool != nullptr && !JobRuns() && tool->OnCommand(id);
}

void CToolBox::Cancel() {
    if (CTool* tool = CurrentTool()) tool->OnCancel();
}

void CToolBox::Draw(ICanvas& canvas) {
    if (CTool* tool = CurrentTool()) tool->Draw(canvas);
}

#include "app/tools/CSelectTool.h"

#include "app/CommandIds.h"
#include "app/tools/IToolHost.h"
#include "app/tools/ToolPopups.h"
#include "edit/CSelection.h"
#include "edit/SelectAt.h"
#include "edit/VectorizeCommand.h"
#include "model/CRgn.h"

void CSelectTool::Activate() { m_.host.SetCursor(EToolCursor::Arrow); }

void CSelectTool::SelectAtPoint(int x, int y, SMouseKeys keys) {
    SelectAt(m_.selection, m_.hits, m_.view, x, y, keys.shift, keys.control);
}

void CSelectTool::OnLButtonDown(int x, int y, SMouseKeys keys) { SelectAtPoint(x, y, keys); }

void CSelectTool::OnLButtonUp(int, int, SMouseKeys) { m_.host.SetCursor(EToolCursor::Arrow); }

void CSelectTool::OnLButtonDblClk(int x, int y, SMouseKeys keys) {
    SelectAtPoint(x, y, keys);
    if (!m_.selection.IsEmpty()) m_.objectDialogs->ShowObjectProperties(m_.selection[0]);
}

void CSelectTool::OnRButtonUp(int x, int y, SMouseKeys keys) {
    m_menuX = x;
    m_menuY = y;
    SelectAtPoint(x, y, keys);
    if (m_.selection.IsEmpty()) return;
    const CHitItem& first = m_.selection[0];
    const std::size_t count = m_.selection.Count();
    if (!first.HasRegion())
        m_.host.ShowPopup(ImagePopup(), x, y);
    else if ((first.region->flags & RGN_ATTACHED) != 0)
        m_.host.ShowPopup(WaypointOrTrackPopup(count), x, y);
    else
        m_.host.ShowPopup(RegionPopup(count), x, y);
}

bool CSelectTool::OneRegionSelected() const { return m_.selection.Count() == 1 && m_.selection[0].HasRegion(); }

bool CSelectTool::OnCommand(int id) {
    switch (id) {
        case ID_RENAME:
            if (OneRegionSelected()) m_.objectDialogs->StartRenameAt(m_menuX, m_menuY);
            return true;
        case ID_CHANGE_TYPE:
            if (OneRegionSelected()) m_.objectDialogs->ShowChangeType();
            return true;
        case ID_VECTORIZE_HERE:
            VectorizeHere(m_.history, m_.map, m_.view, m_.selection, m_menuX, m_menuY);
            return true;
        default: return false;
    }
}

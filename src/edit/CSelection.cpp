#include "edit/CSelection.h"

#include <algorithm>

#include "edit/IEditView.h"

void CSelection::Pick(CHitItem hit, bool add, bool keepParts) {
    if (hit.HasRegion() && !keepParts) {
        hit.element = -1;
        hit.origin = -1;
    }
    if (hit.IsEmpty()) {
        if (add) return;
        m_items.clear();
        Changed();
        return;
    }
    const auto found = std::find(m_items.begin(), m_items.end(), hit);
    if (found == m_items.end()) {
        if (!add) m_items.clear();
        m_items.push_back(hit);
    } else {
        // Clicking a selected object keeps a multiple selection, so that it can be dragged
        // or opened; only an extending click takes it out.
        if (!add) return;
        m_items.erase(found);
    }
    Changed();
}

void CSelection::Unselect() {
    if (m_items.empty()) return;
    m_items.clear();
    Changed();
}

void CSelection::Changed() const {
    if (m_view == nullptr) return;
    m_view->Repaint();
    m_view->UpdateMenus();
}

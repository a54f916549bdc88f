#include "gui/dialogs/CObjectDialogs.h"

#include <QPushButton>

#include <algorithm>
#include <vector>

#include "app/ChangeTypeCommand.h"
#include "edit/CHitItem.h"
#include "edit/CSelection.h"
#include "gui/dialogs/CChangeTypeDialog.h"
#include "gui/dialogs/CImagePropertiesDialog.h"
#include "gui/dialogs/CLabelEditor.h"
#include "gui/dialogs/CObjectPropertiesDialog.h"
#include "model/CRgn.h"
#include "model/MapLock.h"
#include "platform/JobFlags.h"

CObjectDialogs::CObjectDialogs(CMap& map, const CMapView& view, CUndoStack& history, CSelection& selection,
                               QWidget* owner, QWidget* mapView)
    : m_map(map),
      m_history(history),
      m_selection(selection),
      m_owner(owner),
      m_labelEditor(new CLabelEditor(map, view, history, selection, mapView)) {}

CObjectDialogs::~CObjectDialogs() {
    if (m_labelEditor) m_labelEditor->Cancel();
}

void CObjectDialogs::ShowObjectProperties(const CHitItem& item) {
    if (BusyFlag()) return;
    if (!item.HasRegion()) {
        if (item.image != nullptr) CImagePropertiesDialog::Show(*item.image, m_owner);
        return;
    }
    // Tracks and waypoints of attached files are never written: nothing to edit.
    if ((item.region->flags & RGN_ATTACHED) != 0) {
        CObjectPropertiesDialog::Show(m_map, *item.region, m_owner);
        return;
    }
    // The keys of every selected map region when the item is among them.
    std::vector<CRgn*> regions;
    bool selected = false;
    for (const CHitItem& s : m_selection.Items()) selected = selected || s.region == item.region;
    if (selected) {
        for (const CHitItem& s : m_selection.Items()) {
            if (!s.HasRegion() || (s.region->flags & RGN_ATTACHED) != 0) continue;
            if (std::find(regions.begin(), regions.end(), s.region) == regions.end()) regions.push_back(s.region);
        }
    } else {
        regions.push_back(item.region);
    }
    CObjectPropertiesDialog::Show(m_map, *item.region, std::move(regions), m_history, m_owner);
}

void CObjectDialogs::ShowKeyEditor() {
    for (const CHitItem& item : m_selection.Items()) {
        if (item.HasRegion() && (item.region->flags & RGN_ATTACHED) == 0) {
            ShowObjectProperties(item);
            return;
        }
    }
}

void CObjectDialogs::StartRename() {
    if (m_selection.IsEmpty() || !m_selection[0].HasRegion()) return;
    m_labelEditor->Begin(*m_selection[0].region);
}

void CObjectDialogs::StartRenameAt(int x, int y) {
    if (m_selection.IsEmpty() || !m_selection[0].HasRegion()) return;
    m_labelEditor->Begin(*m_selection[0].region, QPoint(x, y));
}

void CObjectDialogs::ShowChangeType() {
    if (BusyFlag() || m_selection.IsEmpty() || !m_selection[0].HasRegion()) return;
    uint16_t kind = 0;
    uint16_t code = 0;
    {
        const CMapLockGuard lock(MapLock());
        kind = m_selection[0].region->kind;
        code = m_selection[0].region->typeCode;
    }
    CChangeTypeDialog dialog(
        kind, code, [this](uint16_t typeCode) { ChangeSelectedType(m_history, m_selection, typeCode); }, m_owner);
    dialog.exec();
}

std::optional<uint16_t> CObjectDialogs::ChooseNewType(uint16_t kind, std::optional<uint16_t> preselected) {
    if (BusyFlag()) return std::nullopt;
    std::optional<uint16_t> chosen;
    CChangeTypeDialog dialog(
        kind, preselected.value_or(0), [&chosen](uint16_t typeCode) { chosen = typeCode; }, m_owner);
    // A preselected type can be taken at once with Enter.
    if (preselected) dialog.OkButton().setEnabled(true);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return chosen;
}

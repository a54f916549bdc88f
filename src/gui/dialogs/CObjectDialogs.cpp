#include "gui/dialogs/CObjectDialogs.h"

#include <QPushButton>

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
    if (item.HasRegion())
        CObjectPropertiesDialog::Show(m_map, *item.region, m_owner);
    else if (item.image != nullptr)
        CImagePropertiesDialog::Show(*item.image, m_owner);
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

#pragma once

#include <QPointer>

#include "app/IObjectDialogs.h"
#include "gui/dialogs/CLabelEditor.h"

class CMap;
class CMapView;
class CSelection;
class CUndoStack;
class QWidget;

// The dialogs that the Properties command and the Select tool's menus open on the
// selection: the object properties, the in-place label editor and the type list.
class CObjectDialogs final : public IObjectDialogs {
public:
    // The owner carries the modal dialogs; the label editor lives on the map view.
    CObjectDialogs(CMap& map, const CMapView& view, CUndoStack& history, CSelection& selection, QWidget* owner,
                   QWidget* mapView);
    // An edit still open is dropped: the history it would go to may be gone once the
    // window that owns both is taken down.
    ~CObjectDialogs() override;
    CObjectDialogs(const CObjectDialogs&) = delete;
    CObjectDialogs& operator=(const CObjectDialogs&) = delete;

    // The Object properties dialog of a selected region, the Image properties of an image.
    void ShowObjectProperties(const CHitItem& item) override;
    // The in-place label editor on the first selected region.
    void StartRename() override;
    // The label editor beside the point of the view where the region's menu was opened.
    void StartRenameAt(int x, int y) override;
    // The "Change region type" dialog for the first selected region.
    void ShowChangeType() override;
    void ShowKeyEditor() override;
    // The "Change region type" list of the kind for a region just drawn.
    std::optional<uint16_t> ChooseNewType(uint16_t kind, std::optional<uint16_t> preselected) override;

    CLabelEditor& LabelEditor() const { return *m_labelEditor; }

private:
    CMap& m_map;
    CUndoStack& m_history;
    CSelection& m_selection;
    QWidget* m_owner;
    // Owned by the map view.
    QPointer<CLabelEditor> m_labelEditor;
};

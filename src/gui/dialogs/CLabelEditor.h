#pragma once

#include <QLineEdit>

#include <optional>
#include <string>

class CMap;
class CMapView;
class CSelection;
class CUndoStack;
struct CRgn;

// The in-place label editor: a hidden edit field on the map view that Rename shows beside
// the region, at least twenty characters wide, in the map's code page. Enter and the loss of the focus rename
// the first selected region, Escape cancels.
class CLabelEditor final : public QLineEdit {
    Q_OBJECT
public:
    CLabelEditor(CMap& map, const CMapView& view, CUndoStack& history, const CSelection& selection, QWidget* mapView);

    // Shows the editor with the region's label beside the view point, or without one beside
    // the label anchor (computed first when the region has none). False when there is
    // neither a point nor an anchor to put the editor at.
    bool Begin(CRgn& rgn, std::optional<QPoint> near = std::nullopt);
    bool IsActive() const { return m_active; }
    // Ends an open edit without renaming.
    void Cancel() { End(false); }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void End(bool commit);

    CMap& m_map;
    const CMapView& m_view;
    CUndoStack& m_history;
    const CSelection& m_selection;
    bool m_active = false;
    // The label as shown: an unchanged text keeps the label's bytes even where the code
    // page could not show them.
    QString m_shownText;
};

#include "gui/dialogs/CLabelEditor.h"

#include <QKeyEvent>

#include "app/LabelEditorPlacement.h"
#include "edit/RenameCommand.h"
#include "model/CMap.h"
#include "model/CodePage.h"
#include "model/LabelPlacement.h"
#include "model/MapLock.h"
#include "view/CMapView.h"

namespace {

// Room for at least this many characters, label or not.
constexpr int kMinimumCharacters = 20;

bool IsEndKey(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape; }

}  // namespace

CLabelEditor::CLabelEditor(CMap& map, const CMapView& view, CUndoStack& history, const CSelection& selection,
                           QWidget* mapView)
    : QLineEdit(mapView), m_map(map), m_view(view), m_history(history), m_selection(selection) {
    setFrame(true);
    setGeometry(0, 0, 1, 1);
    hide();
}

bool CLabelEditor::Begin(CRgn& rgn, std::optional<QPoint> near) {
    QString text;
    {
        const CMapLockGuard lock(MapLock());
        const unsigned codePage = RegionCodePage(rgn, MapCodePage(m_map));
        if (!near) {
            if ((rgn.flags & RGN_LABEL_PLACED) == 0) PlaceLabel(rgn, codePage);
            if ((rgn.flags & RGN_LABEL_PLACED) == 0) return false;
            near = QPoint(m_view.ToScreenX(rgn.labelAnchor.x), m_view.ToScreenY(rgn.labelAnchor.y));
        }
        text = QString::fromStdString(DecodeLabel(rgn.label, codePage));
    }
    // The field's own size hint is 17 "x" wide plus its frame and text margins.
    const int chrome = sizeHint().width() - 17 * fontMetrics().horizontalAdvance(QLatin1Char('x'));
    const int minimum = fontMetrics().horizontalAdvance(QString(kMinimumCharacters, u'x')) + chrome;
    const int width = LabelEditorWidth(fontMetrics().horizontalAdvance(text) + chrome, minimum, parentWidget()->width());
    const SLabelEditorRect place =
        PlaceLabelEditor(near->x(), near->y(), width, sizeHint().height(), parentWidget()->width(), parentWidget()->height());
    m_active = true;
    m_shownText = text;
    setText(text);
    setGeometry(place.left, place.top, place.width, place.height);
    show();
    raise();
    setFocus(Qt::OtherFocusReason);
    selectAll();
    return true;
}

bool CLabelEditor::event(QEvent* event) {
    // Escape and Enter end the editor; no shortcut of the window may take them first.
    if (event->type() == QEvent::ShortcutOverride && IsEndKey(static_cast<QKeyEvent*>(event)->key())) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void CLabelEditor::keyPressEvent(QKeyEvent* event) {
    if (IsEndKey(event->key())) {
        End(event->key() != Qt::Key_Escape);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CLabelEditor::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A menu over the editor (its own context menu) leaves the keyboard where it was.
    if (event->reason() != Qt::PopupFocusReason) End(true);
}

void CLabelEditor::End(bool commit) {
    if (!m_active) return;
    m_active = false;
    parentWidget()->setFocus(Qt::OtherFocusReason);
    hide();
    if (!commit || text() == m_shownText) return;
    CommitTypedLabel(m_history, m_map, m_selection, text().toStdString());
}

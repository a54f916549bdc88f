#pragma once

#include <QComboBox>

#include <functional>
#include <string>

// The toolbar's editable scale list. The items are the "&Scale" submenu's; choosing one
// runs its command. A typed scale is applied on Enter or when the box loses the focus;
// Escape puts the current scale back. While the box has the focus the window's
// accelerators are off, so that the keys edit the text.
//
// The box itself is the focus widget (it is its line edit's focus proxy), so the keys and
// the focus changes of real input arrive here and are handled here, not on the line edit.
class CScaleBox final : public QComboBox {
    Q_OBJECT
public:
    struct SHandlers {
        std::function<void(int id)> runCommand;
        // The typed text; the box shows the current scale afterwards in every case.
        std::function<void(const std::string& text)> applyText;
        // Escape: show the current scale again.
        std::function<void()> restoreText;
        // Enter, Escape and the focus leaving: the main window takes the focus back.
        std::function<void()> returnFocus;
    };

    CScaleBox(SHandlers handlers, QWidget* parent);

    // The edit field's text: the current scale as a distance.
    void ShowText(const QString& text);
    bool HasFocusFlag() const { return m_focused; }

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Ends an edit: Enter (apply) or Escape, then the focus goes back to the window.
    void Finish(bool apply);

    SHandlers m_handlers;
    bool m_focused = false;
    bool m_finishing = false;
};

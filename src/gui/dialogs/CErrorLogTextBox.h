#pragma once

#include <functional>

#include "gui/dialogs/CReadOnlyTextBox.h"

// The Error log's text box: a double click with the left button reports the line under
// the pointer instead of selecting a word.
class CErrorLogTextBox final : public CReadOnlyTextBox {
    Q_OBJECT
public:
    CErrorLogTextBox(std::function<void(int line)> onLineDoubleClicked, QWidget* parent);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    std::function<void(int)> m_onLineDoubleClicked;
};

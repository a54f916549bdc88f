#pragma once

#include <QDialog>

#include <functional>

#include "model/Geometry.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Go to": a position typed in one of the usual notations; a position it understands
// centres the view there, anything else is refused with the reason under the field.
class CGoToDialog final : public QDialog {
    Q_OBJECT
public:
    explicit CGoToDialog(std::function<void(const point_t&)> goTo, QWidget* parent);

    // Opens or raises the dialog with the field focused and its text selected.
    void Open();

    QLineEdit& Field() const { return *m_field; }
    QLabel& Message() const { return *m_message; }

private:
    void Go();

    std::function<void(const point_t&)> m_goTo;
    QLineEdit* m_field;
    QLabel* m_message;
    QPushButton* m_go;
};

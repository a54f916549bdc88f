#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include "qt/RealInput.h"

// Closes a box or dialog with Escape pressed in it once it has the keyboard, as a person
// would; one that stays open is a failure of the test, and is closed anyway so that the
// test goes on.
inline void CloseWithEscape(QWidget& modal) {
    const QPointer<QWidget> open(&modal);
    EXPECT_TRUE(RealInput::Activate(modal)) << modal.windowTitle().toStdString();
    RealInput::Key(Qt::Key_Escape);
    if (open == nullptr || !open->isVisible()) return;
    ADD_FAILURE() << "Escape left \"" << open->windowTitle().toStdString() << "\" open";
    if (auto* dialog = qobject_cast<QDialog*>(open.data())) dialog->reject();
}

#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTemporaryDir>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <functional>

#include "qt/CloseWithEscape.h"
#include "qt/RealInput.h"

// Waits, also inside the event loops of modal dialogs, for the first modal window that
// opens, hands it to check and closes it with Escape, as a person would; one that stays
// open is a failure of the test, and is closed anyway. Made before the action that should
// open it.
class CModalWatcher {
public:
    explicit CModalWatcher(std::function<void(QWidget&)> check) : m_check(std::move(check)) {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || m_seen) return;
            m_seen = true;
            m_timer.stop();
            m_check(*modal);
            CloseWithEscape(*modal);
        });
        m_timer.start();
    }

    // Lets pending events and timers run, so that a dialog that was to open has opened.
    bool Seen() {
        for (int i = 0; i < 10 && !m_seen; ++i) QTest::qWait(5);
        return m_seen;
    }

private:
    std::function<void(QWidget&)> m_check;
    QTimer m_timer;
    bool m_seen = false;
};

// Points the per-user settings at a folder of the test's own, never at the user's.
class CTestSettingsFolder {
public:
    CTestSettingsFolder() { QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path()); }
    const QTemporaryDir& Dir() const { return m_dir; }

private:
    QTemporaryDir m_dir;
};

#pragma once

// Keys and clicks the way a person's reach the program: into the active window through the
// window system's event delivery, so that shortcuts, focus proxies and the focus widget
// decide who gets them, never a chosen inner widget.

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace RealInput {

// Shows the widget's window and waits until it is the active one, as a click on it would.
inline bool Activate(QWidget& widget) {
    QWidget* window = widget.window();
    window->show();
    window->raise();
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

// The window that has the keyboard now.
inline QWindow* KeyWindow() { return QGuiApplication::focusWindow(); }

inline void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(KeyWindow(), key, modifiers);
}

// Types the text character by character into the focus widget of the active window.
inline void Type(const QString& text) {
    for (const QChar c : text) {
        const char ascii = static_cast<char>(c.toLatin1());
        QTest::sendKeyEvent(QTest::Click, KeyWindow(), QTest::asciiToKey(ascii), QString(c), Qt::NoModifier);
    }
}

// A left click at a point of the widget, delivered to its window at that place.
inline void Click(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* window = widget.window();
    QTest::mouseClick(window->windowHandle(), button, modifiers, widget.mapTo(window, at));
}

inline void DoubleClick(QWidget& widget, QPoint at) {
    QWidget* window = widget.window();
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, widget.mapTo(window, at));
}

}  // namespace RealInput

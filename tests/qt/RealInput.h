#pragma once

// Keys, clicks, drags and wheel turns the way a person's reach the program: into the
// window through the window system's event delivery, so that shortcuts, grabs, focus
// proxies, modal blocking and the focus widget decide who gets them, never a chosen
// inner widget.

#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace RealInput {

// Shows the widget's window and waits until it has the keyboard, as a click on it would
// leave it. QWindow::isActive() alone would also hold for a dialog whose parent is active.
inline bool Activate(QWidget& widget) {
    QWidget* window = widget.window();
    window->show();
    window->raise();
    window->activateWindow();
    if (!QTest::qWaitForWindowExposed(window)) return false;
    return QTest::qWaitFor([window] {
        return QApplication::activeWindow() == window && QGuiApplication::focusWindow() == window->windowHandle();
    });
}

// The window that has the keyboard now.
inline QWindow* KeyWindow() { return QGuiApplication::focusWindow(); }

// A key pressed and let go in the window that has the keyboard; the modifier keys are
// pressed around it as a hand does.
inline void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(KeyWindow(), key, modifiers);
}

// A key held down, and its release; a held key repeats its release as well, marked so.
inline void KeyPress(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyPress(KeyWindow(), key, modifiers);
}
inline void KeyRelease(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false) {
    if (!autoRepeat) {
        QTest::keyRelease(KeyWindow(), key, modifiers);
        return;
    }
    qt_handleKeyEvent(KeyWindow(), QEvent::KeyRelease, key, modifiers, QString(), true);
    QCoreApplication::processEvents();
}

// Types the text character by character into the focus widget of the active window. Each
// key is named as the X11 platform names it: a letter by its capital, other characters by
// their code (Cyrillic and CJK included).
inline void Type(const QString& text) {
    for (const QChar c : text) {
        const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        qt_handleKeyEvent(KeyWindow(), QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::processEvents();
        if (KeyWindow() == nullptr) return;
        qt_handleKeyEvent(KeyWindow(), QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::processEvents();
    }
}

namespace Detail {

// The window point under a point of the widget.
inline QPoint InWindow(const QWidget& widget, QPoint at) { return widget.mapTo(widget.window(), at); }

inline QWindow* WindowOf(const QWidget& widget) {
    QWindow* window = widget.window()->windowHandle();
    Q_ASSERT(window != nullptr);
    return window;
}

// One mouse event as the platform reports it, with the buttons QTest keeps held; unlike
// QTest's own moves, it carries the modifiers and takes (0, 0) for the corner it is.
inline void Mouse(QWindow* window, QEvent::Type type, QPoint at, Qt::MouseButton button,
                  Qt::KeyboardModifiers modifiers) {
    QTest::lastMouseTimestamp += 1;
    if (type == QEvent::MouseButtonPress) QTestPrivate::qtestMouseButtons.setFlag(button, true);
    if (type == QEvent::MouseButtonRelease) QTestPrivate::qtestMouseButtons.setFlag(button, false);
    qt_handleMouseEvent(window, at, window->mapToGlobal(at), QTestPrivate::qtestMouseButtons,
                        type == QEvent::MouseMove ? Qt::NoButton : button, type, modifiers,
                        QTest::lastMouseTimestamp);
    // A release ends a click: the next press is a click of its own, not a double click.
    if (type == QEvent::MouseButtonRelease) QTest::lastMouseTimestamp += QTest::mouseDoubleClickInterval;
    QCoreApplication::processEvents();
}

}  // namespace Detail

// A click at a point of the widget, delivered to its window at that place.
inline void Click(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWindow* window = Detail::WindowOf(widget);
    const QPoint local = Detail::InWindow(widget, at);
    Detail::Mouse(window, QEvent::MouseButtonPress, local, button, modifiers);
    Detail::Mouse(window, QEvent::MouseButtonRelease, local, button, modifiers);
}

// Two clicks within the double-click time, the second press a double click.
inline void DoubleClick(QWidget& widget, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::mouseDClick(Detail::WindowOf(widget), Qt::LeftButton, modifiers, Detail::InWindow(widget, at));
}

// A button pressed, the pointer moved and the button let go, each at a point of the
// widget; the widget that got the press keeps the mouse until the release, as the window
// system's grab makes it.
inline void Press(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                  Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Detail::Mouse(Detail::WindowOf(widget), QEvent::MouseButtonPress, Detail::InWindow(widget, at), button, modifiers);
}
inline void Move(QWidget& widget, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Detail::Mouse(Detail::WindowOf(widget), QEvent::MouseMove, Detail::InWindow(widget, at), Qt::NoButton, modifiers);
}
inline void Release(QWidget& widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    Detail::Mouse(Detail::WindowOf(widget), QEvent::MouseButtonRelease, Detail::InWindow(widget, at), button,
                  modifiers);
}

// Press, a move half way, a move to the end and release, as a hand drags. The points are
// the widget's where the drag begins, even when the drag moves the widget itself.
inline void Drag(QWidget& widget, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWindow* window = Detail::WindowOf(widget);
    const QPoint start = Detail::InWindow(widget, from);
    const QPoint end = Detail::InWindow(widget, to);
    Detail::Mouse(window, QEvent::MouseButtonPress, start, button, modifiers);
    Detail::Mouse(window, QEvent::MouseMove, (start + end) / 2, Qt::NoButton, modifiers);
    Detail::Mouse(window, QEvent::MouseMove, end, Qt::NoButton, modifiers);
    Detail::Mouse(window, QEvent::MouseButtonRelease, end, button, modifiers);
}

// A wheel turn over a point of the widget, handed as the platform hands it to the window,
// which gives it to the widget under the pointer (or the open popup). 120 is a notch.
inline void Wheel(QWidget& widget, QPoint at, QPoint angleDelta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWindow* window = Detail::WindowOf(widget);
    const QPoint local = Detail::InWindow(widget, at);
    QWheelEvent event(QPointF(local), QPointF(window->mapToGlobal(local)), QPoint(), angleDelta,
                      QTestPrivate::qtestMouseButtons, modifiers, Qt::NoScrollPhase, false);
    // As from the window system: ignored wheel turns travel on to the parents.
    QSpontaneKeyEvent::setSpontaneous(&event);
    QGuiApplication::sendEvent(window, &event);
    QCoreApplication::processEvents();
}

// One step of a touchpad's pinch over a point of the widget, handed to the window as the
// platform hands it: begin, zooms by the fingers' spread (0.25: a quarter wider), end.
inline void Pinch(QWidget& widget, QPoint at, Qt::NativeGestureType type, qreal value = 0) {
    QWindow* window = Detail::WindowOf(widget);
    const QPointF local(Detail::InWindow(widget, at));
    QNativeGestureEvent event(type, QPointingDevice::primaryPointingDevice(), 2, local, local,
                              window->mapToGlobal(local), value, {});
    QSpontaneKeyEvent::setSpontaneous(&event);
    QGuiApplication::sendEvent(window, &event);
    QCoreApplication::processEvents();
}

// A click on the entry of an open menu (a submenu's entry opens the submenu).
inline void Choose(QMenu& menu, QAction& entry) { Click(menu, menu.actionGeometry(&entry).center()); }

// The menu open now, the innermost when a submenu is open.
inline QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// Gives the widget the keyboard the way a person does without the mouse: Tab through the
// active window's focus chain until it has it. False when the chain never reaches it.
inline bool TabTo(const QWidget& widget) {
    std::vector<const QWidget*> seen;
    while (!widget.hasFocus()) {  // itself or its focus proxy
        const QWidget* focus = QApplication::focusWidget();
        for (const QWidget* w : seen)
            if (w == focus) return false;  // round the whole chain
        seen.push_back(focus);
        if (KeyWindow() == nullptr) return false;
        Key(Qt::Key_Tab);
    }
    return true;
}

}  // namespace RealInput

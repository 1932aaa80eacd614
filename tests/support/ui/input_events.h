#pragma once
// Mouse, wheel and key events sent straight to a widget, in its own
// coordinates, as the offscreen platform would deliver them, and a close
// from the window manager.
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace vx::test {

inline bool sendMouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
    QMouseEvent e(type, at, w->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    return e.isAccepted();
}
// Each returns whether the widget accepted the event.
inline bool pressAt(QWidget* w, QPointF at) { return sendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton); }
inline bool dragTo(QWidget* w, QPointF at) { return sendMouse(w, QEvent::MouseMove, at, Qt::LeftButton); }
inline bool releaseAt(QWidget* w, QPointF at) { return sendMouse(w, QEvent::MouseButtonRelease, at, Qt::NoButton); }
// Press, release, double-click, release, as the platform delivers a double-click.
inline void doubleClickAt(QWidget* w, QPointF at) {
    pressAt(w, at);
    releaseAt(w, at);
    sendMouse(w, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    releaseAt(w, at);
}

// A wheel turn of Qt's angle delta (positive: away from the user).
inline bool turnWheel(QWidget* w, int angleDeltaY) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, angleDeltaY), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
    return e.isAccepted();
}

inline bool pressKey(QWidget* w, int key) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
    return e.isAccepted();
}

// The close box, or Alt+F4, as the window manager asks: a close event to
// the shown window, which the widget then gets as Qt hands it on.
inline void closeAsTheWindowManager(QWidget* w) {
    QCloseEvent e;
    if (QWindow* window = w->windowHandle()) QApplication::sendEvent(window, &e);
}

}  // namespace vx::test

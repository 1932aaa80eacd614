#include "widgets/ui/on_screen.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace vx {
namespace {

int fitted(int start, int length, int areaStart, int areaLength) {
    const int over = start + length - (areaStart + areaLength);
    if (over > 0) start -= over;
    return start < areaStart ? areaStart : start;
}

// Windows that the window system places itself or that are not windows a
// user moves: menus, tool tips, the desktop.
bool placedByUs(const QWidget* w) {
    if (!w->isWindow()) return false;
    switch (w->windowType()) {
        case Qt::Popup:
        case Qt::ToolTip:
        case Qt::Desktop:
            return false;
        default:
            return true;
    }
}

}  // namespace

QPoint fittedTopLeft(const QRect& frame, const QRect& area) {
    if (!area.isValid()) return frame.topLeft();
    return {fitted(frame.x(), frame.width(), area.x(), area.width()),
            fitted(frame.y(), frame.height(), area.y(), area.height())};
}

void keepOnScreen(QWidget* window) {
    if (!window || !placedByUs(window)) return;
    const QRect frame = window->frameGeometry();
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QPoint shift = fittedTopLeft(frame, screen->availableGeometry()) - frame.topLeft();
    if (!shift.isNull()) window->move(window->pos() + shift);
}

OnScreenWatch::OnScreenWatch() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

OnScreenWatch::~OnScreenWatch() {
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool OnScreenWatch::eventFilter(QObject* watched, QEvent* event) {
    // A spontaneous show is the window system's (a window restored): it keeps
    // the place the user gave it.
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
        auto* w = static_cast<QWidget*>(watched);
        if (placedByUs(w)) {
            keepOnScreen(w);
            QTimer::singleShot(0, w, [window = QPointer<QWidget>(w)] {
                if (window && window->isVisible()) keepOnScreen(window);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vx

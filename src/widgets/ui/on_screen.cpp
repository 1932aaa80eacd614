#include "widgets/ui/on_screen.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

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

// Marks a window that keepModalAbove put on top.
constexpr const char* kLifted = "vxLiftedOnTop";

bool anotherStaysOnTop(const QWidget* window) {
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && placedByUs(w) && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
            return true;
    return false;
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

void keepModalAbove(QWidget* window) {
    if (!window || !placedByUs(window)) return;
    const bool lifted = window->property(kLifted).toBool();
    const bool lift = window->isModal() && anotherStaysOnTop(window);
    if (lift == lifted || (lift && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))) return;
    // The window exists but is not mapped yet: the window system takes the
    // flag with the window, and the widget need not make its window again.
    const Qt::WindowFlags flags = window->windowFlags().setFlag(Qt::WindowStaysOnTopHint, lift);
    window->overrideWindowFlags(flags);
    if (QWindow* handle = window->windowHandle()) handle->setFlags(flags);
    window->setProperty(kLifted, lift);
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
            keepModalAbove(w);
            keepOnScreen(w);
            QTimer::singleShot(0, w, [window = QPointer<QWidget>(w)] {
                if (window && window->isVisible()) keepOnScreen(window);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vx

#include "widgets/ui/on_screen.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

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

bool hasTitleBar(const QWidget* w) {
    switch (w->windowType()) {
        case Qt::Popup:
        case Qt::ToolTip:
        case Qt::SplashScreen:
        case Qt::Desktop:
            return false;
        default:
            return !w->windowFlags().testFlag(Qt::FramelessWindowHint);
    }
}

// Marks a window that keepAboveWindowsOnTop put on top.
constexpr const char* kLifted = "vxLiftedOnTop";

// Another window shown that stays on top. A modal window counts every such
// window, or it could open under one and hold the application out of sight;
// any other counts only those that stay (the pad, the keyboard), not one that
// closes itself within a second (the status window), or it would stay above
// every other program's windows after that one has gone.
bool anotherStaysOnTop(const QWidget* window) {
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible() && placedByUs(w) && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) &&
            (window->isModal() || !w->testAttribute(Qt::WA_DeleteOnClose)))
            return true;
    return false;
}

}  // namespace

QPoint fittedTopLeft(const QRect& frame, const QRect& area) {
    if (!area.isValid()) return frame.topLeft();
    return {fitted(frame.x(), frame.width(), area.x(), area.width()),
            fitted(frame.y(), frame.height(), area.y(), area.height())};
}

int expectedFrameHeight(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const int top = window->geometry().top() - frame.top();
    const int missing = hasTitleBar(window) && top < kTitleBarAllowance ? kTitleBarAllowance - top : 0;
    return frame.height() + missing;
}

int fittedHeight(int height, int frame, int least, int area) {
    const int over = frame - area;
    if (area <= 0 || over <= 0 || height <= least) return height;
    return height - over < least ? least : height - over;
}

void keepOnScreen(QWidget* window) {
    if (!window || !placedByUs(window)) return;
    QScreen* screen = QGuiApplication::screenAt(window->frameGeometry().center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    // The least a user could resize it to: a fixed window keeps its height.
    const int least = std::max(window->minimumHeight(), window->minimumSizeHint().height());
    const int height = fittedHeight(window->height(), expectedFrameHeight(window), least, area.height());
    if (height != window->height()) window->resize(window->width(), height);
    // A window manager keeps the frame's top where the window was put and
    // frames it downwards, title bar included: the frame still to come counts.
    QRect frame = window->frameGeometry();
    frame.setHeight(expectedFrameHeight(window));
    const QPoint shift = fittedTopLeft(frame, area) - frame.topLeft();
    if (!shift.isNull()) window->move(window->pos() + shift);
}

void keepAboveWindowsOnTop(QWidget* window) {
    if (!window || !placedByUs(window)) return;
    const bool lifted = window->property(kLifted).toBool();
    const bool lift = anotherStaysOnTop(window);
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
            keepAboveWindowsOnTop(w);
            keepOnScreen(w);
            QTimer::singleShot(0, w, [window = QPointer<QWidget>(w)] {
                if (window && window->isVisible()) keepOnScreen(window);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace vx

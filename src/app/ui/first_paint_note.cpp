/*
 * An application-wide event filter spots the first paint event of any widget inside the watched
 * window. It then defers the print to a zero-delay timer, so the line appears after that paint
 * pass ends.
 */
#include "app/ui/first_paint_note.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <utility>

namespace vx {

FirstPaintNote::FirstPaintNote(QWidget* window, std::string line) : window_(window), line_(std::move(line)) {
    QCoreApplication::instance()->installEventFilter(this);
}

FirstPaintNote::~FirstPaintNote() {
    if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool FirstPaintNote::eventFilter(QObject* watched, QEvent* event) {
    if (!noted_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window_) {
        noted_ = true;
        QTimer::singleShot(0, this, [this] {
            std::fprintf(stderr, "%s\n", line_.c_str());
            std::fflush(stderr);
        });
    }
    // Returning false lets every paint go on to its widget.
    return false;
}

}  // namespace vx

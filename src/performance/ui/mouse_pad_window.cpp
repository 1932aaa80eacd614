/*
 * Keeps one floating X-Y pad window: MousePad() builds it on first need, and its constructor opens
 * the pad model inside the failure boundary and places the pad widget on it. listenForShow turns
 * the windows notices for this id into a hide, a show or a centred show, each show followed by a
 * raise and an activation. Typed keys go to the note player first, and until the quit flag is set
 * the close button only hides the window.
 */
#include "performance/ui/mouse_pad_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

#include "app/ui/failure_boundary.h"
#include "base/quit_request.h"
#include "base/windows.h"
#include "params/ui/center_with_size.h"
#include "performance/mouse_pad.h"
#include "performance/ui/pad_control_widget.h"
#include "performance/ui/typed_key.h"

namespace vx {

// A QPointer turns null when its window is destroyed, so MousePad() would then build a new one.
QPointer<MousePadWindow> MousePadWindow::instance_;

MousePadWindow::MousePadWindow() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint) {
    setWindowTitle("X-Y Pad");
    setObjectName("X-Y Pad");
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, true);
    setWindowFlag(Qt::WindowCloseButtonHint, true);
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    PadControl* model = nullptr;
    // If the opening does not finish inside the boundary, model stays null and the window is left
    // with no pad widget, so padC_ stays null.
    atBoundary([&] { model = &vx::MousePad::Event_Open(); });
    if (!model) return;
    padC_ = new PadControlWidget(*model, this);
    padC_->move(15, 11);
}

MousePadWindow* MousePadWindow::MousePad() {
    if (!instance_) instance_ = new MousePadWindow();
    return instance_;
}

MousePadWindow* MousePadWindow::current() { return instance_; }

std::unique_ptr<NoticeSubscription> MousePadWindow::listenForShow() {
    return std::make_unique<NoticeSubscription>([](const Notice& n) {
        if (n.topic != Windows::kTopic || n.index != static_cast<int>(Windows::Id::MousePad)) return;
        // Hide and close both only hide, and a notice that comes before any window exists makes
        // none.
        if (n.text == Windows::kHide || n.text == Windows::kClose) {
            if (instance_) instance_->hide();
            return;
        }
        MousePadWindow* w = MousePad();
        // Any other text returns with the window made but neither shown nor raised.
        if (n.text == Windows::kShowCentred)
            Declaration_Module::CenterWithSize(w);
        else if (n.text == Windows::kShow)
            w->show();
        else
            return;
        w->raise();
        w->activateWindow();
    });
}

void MousePadWindow::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), QColor(0x29, 0x29, 0x29));
}

void MousePadWindow::keyPressEvent(QKeyEvent* event) {
    // Only keys with text are offered to the player; other keys, and keys the player does not use,
    // go on to QWidget's own handling.
    if (!typedKey(*event).empty() && playTypedKey(*event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void MousePadWindow::closeEvent(QCloseEvent* event) {
    // The close button only hides; the quit's own step saves the setting, so
    // the window never stands in the quit's way.
    if (!Additions_Module::QUITED) {
        event->ignore();
        hide();
        return;
    }
    event->accept();
}

}  // namespace vx

/*
 * Keeps at most one Mixer window with four MixerClass strips stacked 130 pixels apart, and
 * publishes them in VMixer::strips and the VMixer_ON flag while the window lives. Notices show,
 * hide or close the window. Each activation runs SetMe, which asks VMixer how many strips the
 * current layer id shows, hides the rest, sizes the window and refreshes the shown strips. Closing
 * and destruction both run forget, and because WA_DeleteOnClose is set, a close ends the window.
 */
#include "performance/ui/vmixer_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

#include "app/ui/failure_boundary.h"
#include "base/windows.h"
#include "params/declarations.h"
#include "params/program_module.h"
#include "performance/ui/mixer_strip.h"
#include "performance/ui/typed_key.h"
#include "performance/vmixer.h"

namespace vx {

QPointer<VMixerWindow> VMixerWindow::instance_;

VMixerWindow::VMixerWindow() : QWidget(nullptr, Qt::Window) {
    setWindowTitle("Mixer");
    setObjectName("Mixer");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowFullscreenButtonHint, false);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(kWidth, kHeight);
    for (int k = 0; k < VMixer::kStrips; ++k) {
        auto* strip = new MixerClass(k, this);
        // Strip k's top is 10 + 130k, giving 10, 140, 270 and 400, so the last strip ends at 520
        // inside the 528-pixel height.
        strip->setGeometry(10, 10 + 130 * k, 921, 120);
        mix_[static_cast<std::size_t>(k)] = strip;
        VMixer::strips[static_cast<std::size_t>(k)] = strip;
    }
    Declarations::VMixer_ON = true;
}

VMixerWindow::~VMixerWindow() { forget(); }

// The registry answers "no strip" before the strips go.
void VMixerWindow::forget() {
    // Only slots that still hold this window's own strips are cleared, so an entry placed there by
    // anyone else is kept.
    for (std::size_t k = 0; k < mix_.size(); ++k)
        if (VMixer::strips[k] == mix_[k]) VMixer::strips[k] = nullptr;
    Declarations::VMixer_ON = false;
}

VMixerWindow* VMixerWindow::VMixer() {
    if (!instance_) instance_ = new VMixerWindow();
    return instance_;
}

VMixerWindow* VMixerWindow::current() { return instance_; }

std::unique_ptr<NoticeSubscription> VMixerWindow::listenForShow() {
    return std::make_unique<NoticeSubscription>([](const Notice& n) {
        if (n.topic != Windows::kTopic || n.index != static_cast<int>(Windows::Id::VMixer)) return;
        // Hide keeps the window for the next showing, while close ends it because it is deleted on
        // close.
        if (n.text == Windows::kHide) {
            if (instance_) instance_->hide();
        } else if (n.text == Windows::kClose) {
            if (instance_) instance_->close();
        } else if (n.text == Windows::kShow || n.text == Windows::kShowCentred) {
            // A centred showing is handled like a plain one here, with no centring.
            VMixer()->ShowMe();
        }
    });
}

void VMixerWindow::ShowMe() {
    show();
    raise();
    activateWindow();
}

void VMixerWindow::SetMe() {
    const long long id = Program_Module::Layer_ID;
    const int shown = VMixer::stripsShown(id);
    // When no strips are shown, the layout and the strips are left exactly as they were.
    if (shown == 0) return;
    for (int k = 0; k < VMixer::kStrips; ++k) mix_[static_cast<std::size_t>(k)]->setVisible(k < shown);
    // Two strips end at 10 + 130 + 120 = 260, so the window takes 270 pixels; any other count
    // keeps the full 528.
    setFixedSize(kWidth, shown == 2 ? 270 : kHeight);
    for (int k = 0; k < shown; ++k) {
        mix_[static_cast<std::size_t>(k)]->RePaintMe();
        mix_[static_cast<std::size_t>(k)]->DisplayPar();
    }
}

bool VMixerWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        // The layout runs inside the boundary, and the focus then moves to the window so that
        // typed keys reach keyPressEvent; the event still goes on to QWidget.
        atBoundary([&] { SetMe(); });
        setFocus();
    }
    return QWidget::event(event);
}

void VMixerWindow::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.fillRect(rect(), QColor(0x2E, 0x33, 0x35));
}

void VMixerWindow::keyPressEvent(QKeyEvent* event) {
    if (!typedKey(*event).empty() && playTypedKey(*event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

void VMixerWindow::closeEvent(QCloseEvent* event) {
    forget();
    event->accept();
}

}  // namespace vx

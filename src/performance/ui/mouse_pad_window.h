#pragma once
// The floating "X-Y Pad" window: one pad control on a dark ground. Made at
// the first opening command and only hidden by its close button until the
// quit, which saves its setting (a quit step, so a hidden window saves too).
#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/ui/notice_subscription.h"

namespace vx {

class PadControlWidget;

class MousePadWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 212;
    static constexpr int kHeight = 372;

    // The window, made (and its pad opened) when there is none.
    static MousePadWindow* MousePad();
    static MousePadWindow* current();
    // Answers the "windows" notices of its id.
    static std::unique_ptr<NoticeSubscription> listenForShow();

    PadControlWidget* PadC() const { return padC_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    MousePadWindow();

    PadControlWidget* padC_ = nullptr;
    static QPointer<MousePadWindow> instance_;
};

}  // namespace vx

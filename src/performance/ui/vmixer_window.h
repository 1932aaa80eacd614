#pragma once
// The "Mixer" window: a strip per program layer or combo voice. One at a
// time, made by the first showing and ended by its close; while it exists
// its strips are the registry's, and every activation lays it out anew.
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

#include "app/ui/notice_subscription.h"

namespace vx {

class MixerClass;

class VMixerWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 941;
    static constexpr int kHeight = 528;

    // The window, made when there is none.
    static VMixerWindow* VMixer();
    static VMixerWindow* current();
    // Answers the "windows" notices of its id.
    static std::unique_ptr<NoticeSubscription> listenForShow();

    ~VMixerWindow() override;

    MixerClass* Mix(int i) const { return i >= 0 && i < 4 ? mix_[static_cast<std::size_t>(i)] : nullptr; }
    // Shows the window and brings it to the front.
    void ShowMe();
    // Lays the window out for the mode and re-reads every strip.
    void SetMe();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    VMixerWindow();
    void forget();

    std::array<MixerClass*, 4> mix_{};
    static QPointer<VMixerWindow> instance_;
};

}  // namespace vx

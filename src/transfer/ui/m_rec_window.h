#pragma once
// The bank receive window: shows the series of transfer/m_rec.h and hands
// Start, Close and the close box to it. Modal and of fixed size; controls are
// placed to the pixel and carry their names as object names.
#include <QDialog>
#include <memory>

#include "app/ui/notice_subscription.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;

namespace vx {

class MRecWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 423;
    static constexpr int kHeight = 106;

    // The open window, or null.
    static MRecWindow* current();
    // Creates the window afresh when none is open, shows it centred and in front.
    static MRecWindow* showWindow();
    // Shows the window whenever the core opens a reception; keep it for the application's life.
    static std::unique_ptr<NoticeSubscription> listenForShow();

    ~MRecWindow() override;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the window as the close box does.
    void reject() override;

private:
    MRecWindow();
    void refresh();

    QLabel* SType_ = nullptr;
    QProgressBar* PBar_ = nullptr;
    QLabel* Stat_ = nullptr;
    QSlider* HScroll1_ = nullptr;
    QLabel* SSPanel1_ = nullptr;
    bool closing_ = false;
    std::unique_ptr<NoticeSubscription> subscription_;
};

}  // namespace vx

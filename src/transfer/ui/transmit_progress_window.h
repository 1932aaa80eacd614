#pragma once
// The bank transmission progress window: shows one series of the core's
// progress window (transfer/transmit_progress.h) and hands its Start and
// Close buttons, interval slider and close box back to it. Modal; every
// series gets a window of its own, shown when the core asks.
#include <QDialog>
#include <memory>

#include "app/ui/notice_subscription.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;

namespace vx {

class TransmitProgress;

class TransmitProgressWindow : public QDialog {
    Q_OBJECT
public:
    explicit TransmitProgressWindow(std::shared_ptr<TransmitProgress> model, QWidget* parent = nullptr);
    ~TransmitProgressWindow() override;

    // Shows each series' window modally when the core asks; keep it for the application's life.
    static std::unique_ptr<NoticeSubscription> listenForShow();
    // Shows the model's window modally; returns when it has closed.
    static void showModal(std::shared_ptr<TransmitProgress> model);

    // Re-reads every control from the model.
    void refresh();

    QLabel* SType() const { return SType_; }
    QProgressBar* PBar() const { return PBar_; }
    QLabel* Stat() const { return Stat_; }
    QSlider* TM() const { return TM_; }
    QPushButton* ButTM() const { return ButTM_; }
    QPushButton* PushClose() const { return PushClose_; }
    QPushButton* StartCom() const { return StartCom_; }

protected:
    // Escape, and the close box through QDialog::closeEvent: the series ends with the window.
    void reject() override;

private:
    void onNotice(const std::string& what);

    std::shared_ptr<TransmitProgress> model_;
    QLabel* SType_ = nullptr;
    QProgressBar* PBar_ = nullptr;
    QLabel* Stat_ = nullptr;
    QSlider* TM_ = nullptr;
    QPushButton* ButTM_ = nullptr;
    QPushButton* PushClose_ = nullptr;
    QPushButton* StartCom_ = nullptr;
    bool refreshing_ = false;
    std::unique_ptr<NoticeSubscription> subscription_;
};

}  // namespace vx

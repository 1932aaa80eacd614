#pragma once
// The bank send window: shows the core's bank send (transfer/m_tran.h) and
// hands its Start and Close buttons, interval slider and close box back.
#include <QDialog>
#include <memory>

#include "app/ui/notice_subscription.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;

namespace vx {

class BankSend;

class BankSendWindow : public QDialog {
    Q_OBJECT
public:
    explicit BankSendWindow(std::shared_ptr<BankSend> model, QWidget* parent = nullptr);
    ~BankSendWindow() override;

    // Shows the window modally when the core asks; keep it for the application's life.
    static std::unique_ptr<NoticeSubscription> listenForShow();

    void refresh();

    QLabel* SendCap() const { return SendCap_; }
    QProgressBar* PBar() const { return PBar_; }
    QLabel* Stat() const { return Stat_; }
    QSlider* DelTime() const { return DelTime_; }
    QLabel* DelTimeCap() const { return DelTimeCap_; }
    QPushButton* PushButton1() const { return PushButton1_; }
    QPushButton* StartCom() const { return StartCom_; }

protected:
    // Escape, and the close box through QDialog::closeEvent: the series ends with the window.
    void reject() override;

private:
    std::shared_ptr<BankSend> model_;
    QLabel* SendCap_ = nullptr;
    QProgressBar* PBar_ = nullptr;
    QLabel* Stat_ = nullptr;
    QSlider* DelTime_ = nullptr;
    QLabel* DelTimeCap_ = nullptr;
    QPushButton* PushButton1_ = nullptr;
    QPushButton* StartCom_ = nullptr;
    bool refreshing_ = false;
    std::unique_ptr<NoticeSubscription> subscription_;
};

}  // namespace vx

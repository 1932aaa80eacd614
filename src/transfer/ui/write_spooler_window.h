#pragma once
// The write spooler window: a plain frameless box with the caller's question,
// More, Cancel and OK, and below them the log area (interval slider, log,
// DONE). Shows one spooler of the core (transfer/write_spooler.h) and hands
// its buttons, slider, background presses and Escape back to it.
#include <QDialog>
#include <memory>

#include "app/ui/notice_subscription.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSlider;

namespace vx {

class WriteSpooler;

class WriteSpoolerWindow : public QDialog {
    Q_OBJECT
public:
    explicit WriteSpoolerWindow(std::shared_ptr<WriteSpooler> model, QWidget* parent = nullptr);
    ~WriteSpoolerWindow() override;

    // Shows each spooler modally when the core asks; keep it for the application's life.
    static std::unique_ptr<NoticeSubscription> listenForShow();

    void refresh();

    QLabel* Label_A() const { return Label_A_; }
    QLabel* Label_B() const { return Label_B_; }
    QPushButton* PushMORE() const { return PushMORE_; }
    QPushButton* PushCAN() const { return PushCAN_; }
    QPushButton* PushOK() const { return PushOK_; }
    QLabel* intTM() const { return intTM_; }
    QSlider* TM() const { return TM_; }
    QPushButton* ButTM() const { return ButTM_; }
    QListWidget* LB() const { return LB_; }
    QPushButton* ButDone() const { return ButDone_; }

    // Escape, and a close from the window manager through
    // QDialog::closeEvent: as Cancel, which closes only while nothing is sent.
    void reject() override;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::shared_ptr<WriteSpooler> model_;
    QLabel* Label_A_ = nullptr;
    QLabel* Label_B_ = nullptr;
    QPushButton* PushMORE_ = nullptr;
    QPushButton* PushCAN_ = nullptr;
    QPushButton* PushOK_ = nullptr;
    QLabel* intTM_ = nullptr;
    QSlider* TM_ = nullptr;
    QPushButton* ButTM_ = nullptr;
    QListWidget* LB_ = nullptr;
    QPushButton* ButDone_ = nullptr;
    bool refreshing_ = false;
    std::unique_ptr<NoticeSubscription> subscription_;
};

}  // namespace vx

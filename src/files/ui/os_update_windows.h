#pragma once
// The two windows of the operating-system update: the chooser and the update
// window. Both are modal and show the core's state (transfer/os_update.h);
// each is made afresh for every run and destroyed when it closes.
#include <QDialog>
#include <memory>

#include "app/ui/notice_subscription.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vx {

class OsUpdateChooser : public QDialog {
    Q_OBJECT
public:
    explicit OsUpdateChooser(QWidget* parent = nullptr);
    ~OsUpdateChooser() override;

    // Shows either window modally when the core asks; keep it for the application's life.
    static std::unique_ptr<NoticeSubscription> listenForShow();
    // The open chooser, or null.
    static OsUpdateChooser* current();

    QPushButton* PushBut() const { return PushBut_; }
    QPushButton* PushButton1() const { return PushButton1_; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* PushBut_ = nullptr;
    QPushButton* PushButton1_ = nullptr;
    std::unique_ptr<NoticeSubscription> subscription_;
};

class OsUpdateWindow : public QDialog {
    Q_OBJECT
public:
    explicit OsUpdateWindow(QWidget* parent = nullptr);
    ~OsUpdateWindow() override;

    // The open update window, or null.
    static OsUpdateWindow* current();

    void refresh();
    void reject() override;

    QLabel* Stat() const { return Stat_; }
    QPushButton* PushButton1() const { return PushButton1_; }
    QPushButton* StartCom() const { return StartCom_; }
    QProgressBar* Progress() const { return Progress_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* Stat_ = nullptr;
    QPushButton* PushButton1_ = nullptr;
    QPushButton* StartCom_ = nullptr;
    QProgressBar* Progress_ = nullptr;
    std::unique_ptr<NoticeSubscription> subscription_;
};

}  // namespace vx

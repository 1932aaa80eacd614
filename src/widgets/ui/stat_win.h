#pragma once
// A small floating window with one line of status from the note player
// ("Octave 3", "Note Velocity: 105"). Each update restarts its second; when
// the second runs out it closes and is destroyed, and the next update makes a
// new one. Keys pressed while it is in front go to the note player.
#include <QWidget>
#include <memory>

#include "app/ui/notice_subscription.h"
#include "base/timer.h"

class QLabel;

namespace vx {

class StatWin : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 275;
    static constexpr int kHeight = 20;
    static constexpr int kShownMs = 1000;

    // The open window, or a new one: centred on the main screen, shown, with
    // the designed text "Label:" and Timer1 running.
    static StatWin* instance();
    // The open window, or null.
    static StatWin* current();

    // Sets the text, restarts Timer1 and shows the window in front.
    static void showStatus(const QString& text);
    // Shows the note player's status texts; keep it for the application's life.
    static std::unique_ptr<NoticeSubscription> listenForStatus();

    ~StatWin() override;

    QLabel* Stat() const { return Stat_; }
    Timer& Timer1() { return Timer1_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    // Answers what the note player answers: a key it used goes no further.
    void keyPressEvent(QKeyEvent* event) override;

private:
    StatWin();
    void Timer1_Action();

    Timer Timer1_;
    QLabel* Stat_ = nullptr;
};

}  // namespace vx

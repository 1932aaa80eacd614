#pragma once
#include <QMainWindow>

#include "app/timer.h"
#include "editor/editx.h"

namespace vx {

class IntroCon;
class MIDIIndicatorWidget;

// The main editor window.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kIntroDelayMs = 200;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;
    void showStatus(const QString& text);

    // The toolbar's MIDI lamp strip.
    MIDIIndicatorWidget* M_INDI() const { return lamps_; }
    // The splash panel, in front of every other control.
    IntroCon* IntroPanel() const { return intro_; }
    // Shows the splash once, a moment after the window first appears.
    const Timer& TimerIntr() const { return timerIntr_; }
    // The content area on the screen, where pop-ups place themselves.
    EditX::Place place() const;

protected:
    // Becoming active closes the split-key picker and fetches the instrument's
    // current sound (EditX::Event_Activate).
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Every close passes the closing confirmation; an accepted one quits.
    void closeEvent(QCloseEvent* event) override;

private:
    void TimerIntr_Action();

    MIDIIndicatorWidget* lamps_ = nullptr;
    IntroCon* intro_ = nullptr;
    Timer timerIntr_;
    bool introStarted_ = false;
};

}  // namespace vx

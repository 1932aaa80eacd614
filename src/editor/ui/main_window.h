#pragma once
#include <QMainWindow>
#include <array>

#include "base/timer.h"
#include "editor/editx.h"

namespace vx {

class IntroCon;
class MIDIIndicatorWidget;
class SeqAEWidget;
class ToolBarStrip;
class Voice_Class;
class VoicePanelWidget;

// The main editor window. Its content area holds every control, placed by
// hand in creation order (later ones lie on top); resizing moves none.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kContentWidth = 1148, kContentHeight = 710;
    static constexpr int kSmallest = 64, kLargest = 32000;
    static constexpr int kIntroDelayMs = EditX::kIntroDelayMs;
    static constexpr QRgb kFill = 0x2E3335;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;
    // The one main editor window; null while there is none.
    static MainWindow* current() { return current_; }
    void showStatus(const QString& text);

    // Registers the panels and hands the open to the core (EditX::Event_Open):
    // the panels built, program mode with the instrument told, the window
    // shown, the splash timer started.
    void Event_Open();

    // Null for a member that does not exist.
    Voice_Class* PEA(int index) const;
    Voice_Class* CEA(int index) const;
    Voice_Class* MEA(int index) const;
    // The widget of "PEA", "CEA" or "MEA" member index; null outside.
    VoicePanelWidget* panelWidget(const char* name, int index) const;
    SeqAEWidget* SQQ() const { return sqq_; }
    ToolBarStrip* ToolBarC() const { return toolBar_; }
    // The toolbar's MIDI lamp strip.
    MIDIIndicatorWidget* M_INDI() const;
    // The splash panel, in front of every other control.
    IntroCon* IntroPanel() const { return intro_; }
    const Timer& Timer1() const { return EditX::Timer1; }
    // Shows the splash once, a moment after the window first appears.
    const Timer& TimerIntr() const { return EditX::TimerIntr; }
    const Timer& TimerED() const { return EditX::TimerED; }
    TimerId TimerONLINE() const { return EditX::TimerONLINE; }
    // The content area on the screen, where pop-ups place themselves.
    EditX::Place place() const;

protected:
    // Becoming active closes the split-key picker, fetches the instrument's
    // current sound (EditX::Event_Activate) and takes the keyboard focus.
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Every close passes the closing confirmation; an accepted one quits.
    void closeEvent(QCloseEvent* event) override;
    // Home, End, Page Up and Page Down navigate; other keys play notes.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void TimerIntr_Action();
    VoicePanelWidget* makePanel(QWidget* content, const char* name, int index, QRect place);

    std::array<VoicePanelWidget*, 2> pea_{};
    std::array<VoicePanelWidget*, 4> cea_{};
    std::array<VoicePanelWidget*, 4> mea_{};
    SeqAEWidget* sqq_ = nullptr;
    ToolBarStrip* toolBar_ = nullptr;
    IntroCon* intro_ = nullptr;
    static inline MainWindow* current_ = nullptr;
};

}  // namespace vx

#pragma once
// The "Sequencer Functions" tool window: track buttons, the From and To
// sliders, the chord and function lists, the nudge arrows, "Undo" and
// "Done". While it is the active window the chosen range shows marked on
// the sequencer panel's grids. One instance at most, made on first use;
// hiding keeps it, closing destroys it. Controls are placed to the pixel and
// carry their names as object names (members as "SeqNu(2)").
#include <QWidget>
#include <array>

#include "sequencer/seq_fn.h"

class QLabel;
class QPushButton;
class QSlider;

namespace vx {

class List_BoxClass;
class UpDownArrows;

class SeqFnWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 652, kHeight = 153;

    // The instance, or null.
    static SeqFnWindow* current();
    // Shows the instance for a layer or voice base, made (and centred on the
    // main screen) when there is none.
    static void ShowMe(long long base);
    // Hides the instance, if any; it keeps all its state.
    static void HideMe();
    // Lets the sequencer panel's "Functions" buttons show and hide the
    // window; call once at start-up.
    static void installHooks();

    ~SeqFnWindow() override;

    const SeqFn& model() const { return model_; }

    QPushButton* SeqNu(int index) const { return SeqNu_.at(static_cast<std::size_t>(index)); }
    QSlider* qSv(int index) const { return qSv_.at(static_cast<std::size_t>(index)); }
    QLabel* Qsp(int index) const { return Qsp_.at(static_cast<std::size_t>(index)); }
    List_BoxClass* List1() const { return List1_; }
    List_BoxClass* List2() const { return List2_; }
    UpDownArrows* LittleArrows1() const { return LittleArrows1_; }
    QPushButton* BevelButton1() const { return BevelButton1_; }
    QPushButton* BevelButton2() const { return BevelButton2_; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    SeqFnWindow();
    void CreateControls();
    // Sliders, labels and the "Undo" button as the model has them.
    void showModel();
    void qSv_ValueChanged(int index, int value);
    void List_CellClick(int list, int row);

    SeqFn model_;
    bool closed_ = false;

    std::array<QPushButton*, SeqFn::kTracks> SeqNu_{};
    std::array<QSlider*, 2> qSv_{};
    std::array<QLabel*, 2> Qsp_{};
    List_BoxClass* List1_ = nullptr;
    List_BoxClass* List2_ = nullptr;
    UpDownArrows* LittleArrows1_ = nullptr;
    QPushButton* BevelButton1_ = nullptr;
    QPushButton* BevelButton2_ = nullptr;
};

}  // namespace vx

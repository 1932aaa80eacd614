#pragma once
// The value-entry pop-up: a borderless pop-up holding one editable combo box,
// beside a step's value label. Every pick or typed number is written at
// once; it stays open for more until it loses the focus (an outside click),
// when it hides and the pop-up mode (ComboWinON) goes back to 0. One window
// for the run, made on first use.
#include <QWidget>

#include "sequencer/combo_win.h"

class QComboBox;

namespace vx {

class ComboWin : public QWidget {
    Q_OBJECT
public:
    // The one window, made hidden on first use.
    static ComboWin* instance();
    // The window if made, or null.
    static ComboWin* current();

    ~ComboWin() override;

    // Fills the list for the step, preselects its value and shows the pop-up
    // with its top right corner at the label's point (x, y) of the editor's
    // content area.
    void ShowMe(const std::string& kind, long long index, long long x, long long y, long long base);

    QComboBox* CombB() const { return CombB_; }
    const ComboWinModel& model() const { return model_; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    ComboWin();
    void CombB_Change();

    ComboWinModel model_;
    QComboBox* CombB_ = nullptr;
};

}  // namespace vx

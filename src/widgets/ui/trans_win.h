#pragma once
// A borderless pop-up with one slider that sets another window's opacity,
// 10-100 %, at once, also while dragging, and keeps the percent per window
// slot (TransPar). It hides when another window becomes active; the one
// instance lives until the application ends.
#include <QPointer>
#include <QWidget>

class QLabel;
class QSlider;

namespace vx {

class TransWin : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 35;

    // The pop-up, made on first use.
    static TransWin* instance();
    // The pop-up if made, or null.
    static TransWin* current();

    // Retargets the pop-up to the window and its slot (0-50), shows the
    // slot's stored percent (the slider stays where it is when none is
    // stored) and brings the pop-up to the front. A slot outside 0-50 is
    // neither read nor stored; the slider still sets the window's opacity.
    void ShowMe(QWidget* window, long long index);

    QSlider* Slider1() const { return Slider1_; }
    QLabel* StaticT() const { return StaticT_; }
    QWidget* FFF() const { return FFF_; }
    long long PIndex() const { return PIndex_; }

protected:
    bool event(QEvent* event) override;

private:
    TransWin();
    void Slider1_ValueChanged(int value);
    void showPercent(int value);

    QSlider* Slider1_ = nullptr;
    QLabel* StaticT_ = nullptr;
    QPointer<QWidget> FFF_;  // null once the target is gone
    long long PIndex_ = 0;
};

}  // namespace vx

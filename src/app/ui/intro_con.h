#pragma once
// The splash panel: the splash picture with the version line over the main
// editor's content area for a moment after start-up, then the hand-over to
// the bank overview window and the editor in front. Shown once per run.
#include <QImage>
#include <QWidget>

#include "base/timer.h"

class QPainter;

namespace vx {

class IntroCon : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStartPeriodMs = 400;
    static constexpr int kClosePeriodMs = 150;
    static inline const QString kNotice = "Editor and librarian for the VUV Doviz";

    explicit IntroCon(QWidget* parent);
    ~IntroCon() override;

    // Covers width x height from the parent's top-left corner with the picture
    // centred. Without a splash picture nothing is shown and the hand-over
    // happens at once.
    void ShowIntro(int width, int height);
    // Hides the panel at once and moves it out of the way; the hand-over still
    // comes at the next tick.
    void HideMe();

    // Where the picture starts along one side: (area - picture) / 2, truncated
    // toward zero, so negative when the area is the smaller.
    static int centred(int area, int picture);
    // The two text lines, in the picture's own coordinates.
    static void drawIntro(QPainter& g);

    int Picleft() const { return picLeft_; }
    int Pictop() const { return picTop_; }
    const QImage& IntroPic() const { return introPic_; }
    QWidget* SplImg() const { return splImg_; }
    const Timer& TimerStart() const { return timerStart_; }
    const Timer& TimerClose() const { return timerClose_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Builds IntroPic from the picture pack; false when there is no picture.
    bool InitSplash();
    void TimerStart_Action();
    void TimerClose_Action();

    QImage introPic_;
    int picLeft_ = 0;
    int picTop_ = 0;
    QWidget* splImg_ = nullptr;
    Timer timerStart_;
    Timer timerClose_;
};

}  // namespace vx

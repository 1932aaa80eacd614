#pragma once
// The About box: a borderless box over the dark fill with the masked splash
// picture, the invitation, the link to the project's page, the notice and
// "OK". At most one exists; it closes itself 100 ms after it loses the focus,
// even when it is activated again meanwhile. Closing destroys it.
#include <QDialog>
#include <QImage>

#include "base/timer.h"

class QLabel;

namespace vx {

class ButtonClass;
class AboutBox;

namespace About {

// The open box, or a new one shown centred on the primary screen; either way
// brought forward and activated.
AboutBox* About();
// For callers that wait: the box as About() gives it, a new one made modal,
// run until it closes.
void ShowModal();
// The open box, or null.
AboutBox* current();

}  // namespace About

class AboutBox : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 570;
    static constexpr int kHeight = 356;
    static constexpr QRgb kFill = 0xFF33373C;  // RGB(51, 55, 60)
    static constexpr int kCloseMs = 100;

    ~AboutBox() override;

    QWidget* Canvas1() const { return canvas_; }
    QLabel* Label5() const { return notice_; }
    QLabel* StaticText1() const { return invitation_; }
    QLabel* StaticText2() const { return link_; }
    ButtonClass* Butt() const { return ok_; }
    const Timer& Timer1() const { return closer_; }
    // The splash picture as the canvas draws it; null when the pack has none.
    const QImage& Pic() const { return pic_; }

    void StaticText2_MouseDown();
    void Butt_Click();
    void Timer1_Action();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend AboutBox* openAbout(bool modal);
    AboutBox();
    void Event_Open();

    QImage pic_;
    QWidget* canvas_ = nullptr;
    QLabel* notice_ = nullptr;
    QLabel* invitation_ = nullptr;
    QLabel* link_ = nullptr;
    ButtonClass* ok_ = nullptr;
    Timer closer_;
};

}  // namespace vx

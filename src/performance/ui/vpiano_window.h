#pragma once
// The "D-Oduza" window: an on-screen keyboard with modulation and pitch
// wheels, velocity and octave labels with a pop-up slider, a status line, and
// the keys of notes arriving on the part's channel lit. One instance, made on
// first use; closing hides it until the application quits.
#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/ui/notice_subscription.h"
#include "performance/vpiano.h"

class QLabel;
class QSlider;

namespace vx {

class GrandPiano_Class;
class ParameterP;

class VPiano : public QWidget, private VPianoView {
    Q_OBJECT
public:
    static constexpr int kOpenWidth = 900;
    static constexpr int kHeight = 124;
    static constexpr int kMinWidth = 200;
    static constexpr int kMaxWidth = 1480;
    static constexpr int kTransparencySlot = 9;

    // The window, made (and opened) on the first call.
    static VPiano* instance();
    // The window if made, or null.
    static VPiano* current();
    // Opens and shows the window on the core's window notices for its id;
    // keep it for the application's life.
    static std::unique_ptr<NoticeSubscription> listenForShow();

    ~VPiano() override;

    VPianoModel& model() { return *model_; }
    GrandPiano_Class* GrandP() const { return GrandP_; }
    ParameterP* ModC11() const { return ModC11_; }
    ParameterP* WheelC11() const { return WheelC11_; }
    QLabel* MIDIbox() const { return MIDIbox_; }
    QLabel* LabVol() const { return LabVol_; }
    QLabel* LabOct() const { return LabOct_; }
    QWidget* CTrans() const { return CTrans_; }
    QSlider* Slid() const { return Slid_; }
    QLabel* Stat() const { return Stat_; }

    // Lays the controls out for the window's width.
    void ResizeMe();
    // The label clicks, as their mouse-up runs them.
    void LabVol_MouseUp();
    void LabOct_MouseUp();
    // The mouse has left the slider.
    void Slid_MouseExit();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    VPiano();
    void Event_Activate();
    void PaintKeyDN(int key) override;
    void PaintKeyUP(int key) override;
    void showSlider(const VPianoModel::SliderSetup& setup, VPianoModel::Adjust adjust);

    GrandPiano_Class* GrandP_ = nullptr;
    ParameterP* ModC11_ = nullptr;
    ParameterP* WheelC11_ = nullptr;
    QLabel* MIDIbox_ = nullptr;
    QLabel* LabVol_ = nullptr;
    QWidget* CTrans_ = nullptr;
    QLabel* LabOct_ = nullptr;
    QSlider* Slid_ = nullptr;
    QLabel* Stat_ = nullptr;
    std::unique_ptr<VPianoModel> model_;
};

}  // namespace vx

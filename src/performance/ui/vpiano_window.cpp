/*
 * Builds the one piano window: a GrandPiano_Class keyboard, modulation and pitch wheels, channel,
 * velocity and octave labels, a transparency hot spot, a pop-up slider and a status line. The
 * window owns a VPianoModel and serves as that model's view. Control handlers call the model
 * inside the failure boundary and show whatever status text it returns. Clicking the velocity or
 * octave label loads the slider from the model, slider changes go back to the model, and leaving
 * the slider hides it again. The width may vary from 200 to 1480, with ResizeMe stretching the
 * keyboard and moving the right-hand controls along.
 */
#include "performance/ui/vpiano_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <functional>

#include "app/ui/failure_boundary.h"
#include "base/quit_request.h"
#include "base/windows.h"
#include "params/part_channels.h"
#include "params/ui/center_with_size.h"
#include "performance/ui/grand_piano_class.h"
#include "performance/ui/typed_key.h"
#include "widgets/ui/fitted_text.h"
#include "widgets/ui/parameter_p.h"
#include "widgets/ui/trans_win.h"

namespace vx {
namespace {

// Null until instance() first runs, and null again once the window is destroyed.
QPointer<VPiano> openWindow;

const QColor kBackground(0x29, 0x29, 0x29);
const QColor kLabelColour(0xA6, 0xA6, 0xFF);
const QColor kStatColour(0xFF, 0x9D, 0x3C);
constexpr int kLabelPoints = 12;
constexpr int kStatPoints = 10;

// The keyboard's right end and what stands beside it.
constexpr int kKeyboardLeft = 70;
// With the keyboard at x 70, a 900-pixel window gives a keyboard 900 - 146 = 754 wide ending at
// 824, labels at 830, the hot spot at 874 and the slider at 878.
constexpr int kRightMargin = 146;
constexpr int kLabelsGap = 6;
constexpr int kHotSpotGap = 50;
constexpr int kSliderGap = 54;

// A label that takes the mouse-down so that the mouse-up comes to it.
class ClickLabel : public QLabel {
public:
    ClickLabel(QWidget* parent, std::function<void()> onUp) : QLabel(parent), onUp_(std::move(onUp)) {}

protected:
    // Accepting the press makes this label the mouse grabber, so the matching release is delivered
    // here.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        e->accept();
        // An empty callback, as MIDIbox has, is skipped.
        if (onUp_) atBoundary(onUp_);
    }

private:
    std::function<void()> onUp_;
};

// Paints nothing; a press opens the transparency pop-up.
class HotSpot : public QWidget {
public:
    HotSpot(QWidget* parent, std::function<void()> onDown) : QWidget(parent), onDown_(std::move(onDown)) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        e->accept();
        if (onDown_) atBoundary(onDown_);
    }

private:
    std::function<void()> onDown_;
};

class PopUpSlider : public QSlider {
public:
    PopUpSlider(QWidget* parent, std::function<void()> onExit)
        : QSlider(Qt::Vertical, parent), onExit_(std::move(onExit)) {}

protected:
    void leaveEvent(QEvent* e) override {
        QSlider::leaveEvent(e);
        // The exit callback runs outside the failure boundary, unlike the label and hot spot
        // callbacks.
        if (onExit_) onExit_();
    }

private:
    std::function<void()> onExit_;
};

void styleLabel(QLabel* label, const char* name, const QRect& place, int points, const QColor& colour) {
    label->setObjectName(QString::fromLatin1(name));
    // Plain text format shows the model's strings literally, never as rich text.
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    label->setFocusPolicy(Qt::NoFocus);
    QFont f = label->font();
    f.setPointSize(points);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

// The string's bytes are read as UTF-8.
QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

VPiano::VPiano() {
    setWindowTitle(QStringLiteral("D-Oduza"));
    setObjectName(QStringLiteral("VPiano"));
    // Floating, above the document windows; close and minimise only.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(kMinWidth, kHeight);
    setMaximumSize(kMaxWidth, kHeight);
    resize(kOpenWidth, kHeight);

    // The model is made before any control, since the last lines of this constructor already read
    // its octave text.
    model_ = std::make_unique<VPianoModel>(static_cast<VPianoView&>(*this));

    GrandP_ = new GrandPiano_Class(this);
    GrandP_->setObjectName(QStringLiteral("GrandP"));
    GrandP_->setGeometry(kKeyboardLeft, 11, 738, 94);
    GrandP_->setBackcolor(kBackground);
    GrandP_->setDragMe(true);
    GrandP_->setFocusPolicy(Qt::NoFocus);
    connect(GrandP_, &GrandPiano_Class::Key_ON, this, [this](qint64 key) {
        atBoundary([&] {
            // Only a status the model actually returns replaces the status line; an empty result
            // leaves it as it was.
            if (auto status = model_->Key_ON(static_cast<int>(key))) Stat_->setText(text(*status));
        });
    });
    connect(GrandP_, &GrandPiano_Class::Key_OFF, this,
            [this](qint64 key) { atBoundary([&] { model_->Key_OFF(static_cast<int>(key)); }); });

    ModC11_ = new ParameterP(this);
    ModC11_->setObjectName(QStringLiteral("ModC11"));
    ModC11_->setGeometry(39, 13, 19, 90);
    ModC11_->CntType = ParameterP::kModulationWheel;
    ModC11_->Min = 0;
    ModC11_->Max = 127;
    connect(ModC11_, &ParameterP::ValueChanged, this, [this] {
        atBoundary([&] { Stat_->setText(text(model_->ModC11_ValueChanged(static_cast<int>(ModC11_->Value)))); });
    });

    WheelC11_ = new ParameterP(this);
    WheelC11_->setObjectName(QStringLiteral("WheelC11"));
    WheelC11_->setGeometry(11, 13, 18, 90);
    WheelC11_->CntType = ParameterP::kPitchWheel;
    WheelC11_->Min = 0;
    WheelC11_->Max = 127;
    connect(WheelC11_, &ParameterP::ValueChanged, this, [this] {
        atBoundary([&] { Stat_->setText(text(model_->WheelC11_ValueChanged(static_cast<int>(WheelC11_->Value)))); });
    });
    // A released pitch wheel springs back to 64, the middle of 0 to 127, before the model hears
    // the release.
    connect(WheelC11_, &ParameterP::released, this, [this] {
        WheelC11_->SetValue(64);
        atBoundary([&] { model_->WheelC11_MouseUp(); });
    });

    // The empty function makes ClickLabel skip the release, so clicks on this label change
    // nothing.
    MIDIbox_ = new ClickLabel(this, {});  // takes clicks, does nothing with them
    styleLabel(MIDIbox_, "MIDIbox", QRect(822, 40, 51, 13), kLabelPoints, kLabelColour);
    MIDIbox_->setToolTip(QStringLiteral("MIDI Channel"));

    // The velocity and octave texts show whole in their 53 pixels, narrowed.
    LabVol_ = new ClickLabel(this, [this] { LabVol_MouseUp(); });
    styleLabel(LabVol_, "LabVol", QRect(822, 64, 53, 13), kLabelPoints, kLabelColour);
    LabVol_->setToolTip(QStringLiteral("Piano Note Velocity"));

    CTrans_ = new HotSpot(this, [this] { TransWin::instance()->ShowMe(this, kTransparencySlot); });
    CTrans_->setObjectName(QStringLiteral("CTrans"));
    CTrans_->setGeometry(856, 8, 17, 18);
    CTrans_->setToolTip(QStringLiteral("Window Transparency"));

    LabOct_ = new ClickLabel(this, [this] { LabOct_MouseUp(); });
    styleLabel(LabOct_, "LabOct", QRect(822, 85, 53, 13), kLabelPoints, kLabelColour);

    Slid_ = new PopUpSlider(this, [this] { Slid_MouseExit(); });
    Slid_->setObjectName(QStringLiteral("Slid"));
    Slid_->setGeometry(878, 29, 30, 82);
    Slid_->setSingleStep(1);
    Slid_->setPageStep(20);
    // Tracking sends valueChanged on every step of a drag, not only when the handle is let go.
    Slid_->setTracking(true);
    Slid_->hide();
    connect(Slid_, &QSlider::valueChanged, this, [this](int v) {
        atBoundary([&] {
            // The model names which setting it changed, and only that label is refreshed; any
            // other answer leaves both labels untouched.
            switch (model_->Slid_ValueChanged(v)) {
                case VPianoModel::kVelocity:
                    setFittedText(LabVol_, text(VPianoModel::velocityText()));
                    break;
                case VPianoModel::kOctave:
                    setFittedText(LabOct_, text(model_->octaveText()));
                    break;
                default:
                    break;
            }
        });
    });

    Stat_ = new QLabel(this);
    styleLabel(Stat_, "Stat", QRect(kKeyboardLeft, 108, 181, 14), kStatPoints, kStatColour);
    Stat_->setText(QStringLiteral("-"));

    // Opened: the octave shown, the flag that lets incoming notes through set.
    MIDIbox_->setText(text(VPianoModel::channelText()));
    setFittedText(LabVol_, text(VPianoModel::velocityText()));
    setFittedText(LabOct_, text(model_->octaveText()));
    Key_Piano_Module::VPiano_Win = true;
}

VPiano::~VPiano() = default;

VPiano* VPiano::instance() {
    if (!openWindow) {
        openWindow = new VPiano;
        // Only the call that makes the window shows it; later calls return it as it is, even when
        // it is hidden.
        openWindow->show();
    }
    return openWindow;
}

VPiano* VPiano::current() { return openWindow.data(); }

std::unique_ptr<NoticeSubscription> VPiano::listenForShow() {
    return std::make_unique<NoticeSubscription>([](const Notice& n) {
        if (n.topic != Windows::kTopic || n.index != static_cast<int>(Windows::Id::VPiano)) return;
        if (n.text == Windows::kShowCentred || n.text == Windows::kShow) {
            VPiano* w = instance();
            if (n.text == Windows::kShowCentred) Declaration_Module::CenterWithSize(w);
            w->show();
            w->raise();
            w->activateWindow();
        } else if (n.text == Windows::kHide || n.text == Windows::kClose) {
            // The close goes through closeEvent, which only hides the window until the quit.
            if (VPiano* w = current()) w->close();
        }
    });
}

void VPiano::ResizeMe() {
    const int keyboardWidth = width() - kRightMargin;
    GrandP_->resize(keyboardWidth, GrandP_->height());
    // r is the keyboard's right end, and every right-hand control is placed at a fixed gap from
    // it.
    const int r = GrandP_->x() + keyboardWidth;
    CTrans_->move(r + kHotSpotGap, CTrans_->y());
    for (QLabel* label : {MIDIbox_, LabOct_, LabVol_}) label->move(r + kLabelsGap, label->y());
    Slid_->move(r + kSliderGap, Slid_->y());
}

void VPiano::showSlider(const VPianoModel::SliderSetup& setup, VPianoModel::Adjust adjust) {
    // Adj is 0 while the range and value change, so the slider's own reports change nothing.
    Slid_->setRange(setup.minimum, setup.maximum);
    Slid_->setValue(setup.value);
    model_->Adj = adjust;
    // Raising keeps the slider above any sibling it overlaps.
    Slid_->show();
    Slid_->raise();
}

void VPiano::LabVol_MouseUp() { showSlider(model_->LabVol_MouseUp(), VPianoModel::kVelocity); }

void VPiano::LabOct_MouseUp() { showSlider(model_->LabOct_MouseUp(), VPianoModel::kOctave); }

// Hiding the slider and reactivating the window returns the focus to it, so typed keys play again.
void VPiano::Slid_MouseExit() {
    Slid_->hide();
    activateWindow();
    setFocus();
}

void VPiano::Event_Activate() {
    // Velocity and channel are re-read on each activation, while the octave label is not refreshed
    // here.
    setFittedText(LabVol_, text(VPianoModel::velocityText()));
    MIDIbox_->setText(text(VPianoModel::channelText()));
    setFocus();
}

void VPiano::PaintKeyDN(int key) { GrandP_->PaintKeyDN(key, true); }

void VPiano::PaintKeyUP(int key) { GrandP_->PaintKeyUP(key, true); }

bool VPiano::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) atBoundary([this] { Event_Activate(); });
    return QWidget::event(event);
}

void VPiano::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kBackground);
}

void VPiano::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The first showing keeps the opening layout; the rule applies from the first real resize on.
    if (event->oldSize().isValid()) ResizeMe();
}

void VPiano::closeEvent(QCloseEvent* event) {
    if (!Additions_Module::QUITED) {
        // Hidden, not closed: the octave, the wheels and the place stay, and keys still light.
        event->ignore();
        hide();
        return;
    }
    event->accept();
}

void VPiano::keyPressEvent(QKeyEvent* event) {
    // Unlike the other windows, this one offers even keys with no text to the player.
    if (playTypedKey(*event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

}  // namespace vx

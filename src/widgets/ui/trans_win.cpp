/*
 * One opacity pop-up, built on first use; no code here closes or deletes it. ShowMe binds it to a
 * target window and a TransPar slot and loads the slot's stored percent into the slider. ShowMe
 * then shows and activates the pop-up. Each later slider change sets the target's opacity to value
 * / 100 and writes the value back into the slot. The pop-up hides itself as soon as it stops being
 * the active window.
 */
#include "widgets/ui/trans_win.h"

#include <QEvent>
#include <QLabel>
#include <QSlider>

#include "params/edit_state.h"
#include "widgets/ui/placed_label.h"

namespace vx {
namespace {

QPointer<TransWin> theWindow;

const QRect kSliderRect(9, 6, 100, 23);
const QRect kPercentRect(121, 6, 34, 20);
constexpr int kPercentFontPixels = 12;
constexpr int kMinimumPercent = 10;  // the target never vanishes
constexpr int kMaximumPercent = 100;

}  // namespace

TransWin::TransWin() {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Laid out at 160 x 64; open, it shows the slider's row only.
    setFixedSize(kWidth, kHeight);

    Slider1_ = new QSlider(Qt::Horizontal, this);
    Slider1_->setObjectName(QStringLiteral("Slider1"));
    Slider1_->setGeometry(kSliderRect);
    Slider1_->setRange(kMinimumPercent, kMaximumPercent);
    // The slider starts at 100 %, so a target opened through a slot with nothing stored begins
    // fully opaque.
    Slider1_->setValue(kMaximumPercent);
    Slider1_->setSingleStep(1);
    Slider1_->setPageStep(20);
    Slider1_->setTickPosition(QSlider::NoTicks);
    Slider1_->setTracking(true);

    StaticT_ = placedLabel(this, "StaticT", QString(), kPercentRect, kPercentFontPixels, false, Qt::black,
                           Qt::AlignCenter);
    // The first setValue came before the connect below, so the label is filled here by hand.
    showPercent(Slider1_->value());

    // Emitted only when the value really changes: a slot reopened at the
    // slider's value leaves its window alone.
    connect(Slider1_, &QSlider::valueChanged, this, [this](int v) { Slider1_ValueChanged(v); });
}

TransWin* TransWin::instance() {
    if (!theWindow) theWindow = new TransWin;
    return theWindow;
}

TransWin* TransWin::current() { return theWindow.data(); }

void TransWin::ShowMe(QWidget* window, long long index) {
    FFF_ = window;
    PIndex_ = index;
    // A stored value of zero or less counts as nothing stored, and the slider keeps the last
    // target's value; transParAt answers null for a slot it does not hold.
    if (const int* stored = Declaration_Module::transParAt(index); stored && *stored > 0) Slider1_->setValue(*stored);
    showPercent(Slider1_->value());
    show();
    raise();
    activateWindow();
}

void TransWin::Slider1_ValueChanged(int value) {
    showPercent(value);
    // For example, a value of 35 gives an opacity of 0.35; once the target window is gone, FFF_ is
    // null and only the slot is written.
    if (FFF_) FFF_->setWindowOpacity(value / 100.0);
    // The slot is looked up again on each change, so a drag stores every step; with no slot for
    // PIndex_, nothing is stored.
    if (int* stored = Declaration_Module::transParAt(PIndex_)) *stored = value;
}

void TransWin::showPercent(int value) { StaticT_->setText(QString::number(value) + QStringLiteral(" %")); }

bool TransWin::event(QEvent* e) {
    // Hiding instead of closing keeps the single instance and its slider value for the next
    // ShowMe.
    if (e->type() == QEvent::ActivationChange && !isActiveWindow()) hide();
    return QWidget::event(e);
}

}  // namespace vx

/*
 * Builds the X-Y pad control: a HostCanvas pad centred at the top, a preset button, four slot
 * buttons and the Timed reset LED, each of which forwards its events to a PadControl call inside
 * the failure boundary. The widget registers itself as the model's view in the constructor and
 * unregisters in the destructor, and the model answers through showPreset, showSlot and
 * repaintPad. paintEvent draws the labels beside the buttons and a double frame round the pad,
 * while the pad draws the morph picture with a cross-hair at the model's Pad_X and Pad_Y.
 */
#include "performance/ui/pad_control_widget.h"

#include <QPainter>

#include "app/ui/failure_boundary.h"
#include "app/ui/skin_pictures.h"
#include "widgets/ui/host_canvas.h"
#include "widgets/ui/led_switches.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {
namespace {

constexpr int kPadSide = 170;
constexpr QColor kLabelColour(0xF4, 0xF4, 0xF4);
constexpr QColor kFrameColour(0x60, 0x60, 0x60);
constexpr QColor kLedTextColour(0xF7, 0xF7, 0xF7);
constexpr QColor kCrossHair(0xEE, 0xBB, 0x51);

// Every button is 18 pixels tall and grey (96, 96, 96) with white 11-point text, and takes no
// focus, so typed keys keep reaching the host window.
ZvkBut* button(QWidget* parent, int left, int top, int width) {
    auto* b = new ZvkBut(parent);
    b->setGeometry(left, top, width, 18);
    b->RC = b->GC = b->BC = 96;
    b->TextColor = QColor(0xFF, 0xFF, 0xFF);
    b->TextSize = 11;
    b->ButtonType = 0;
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Tops of the slot buttons, in slot order A-X, B-X, A-Y, B-Y.
constexpr std::array<int, 4> kSlotTops{234, 258, 288, 312};
constexpr std::array<const char*, 4> kSlotLabels{"A-X:", "B-X:", "A-Y:", "B-Y:"};

}  // namespace

PadControlWidget::PadControlWidget(PadControl& model, QWidget* parent) : QWidget(parent), model_(model) {
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);

    pad_ = new HostCanvas(0, this);
    // With kWidth 184 the pad's left is (184 - 170) / 2 = 7, and its top is 4.
    pad_->setGeometry((kWidth - kPadSide) / 2, 4, kPadSide, kPadSide);
    pad_->setAttribute(Qt::WA_OpaquePaintEvent);
    pad_->setFocusPolicy(Qt::NoFocus);
    pad_->Paint = [this](QPainter& g) { paintPad(g); };
    // The press position is dropped; the model hears only that a press began, and later drags
    // carry the coordinates.
    pad_->MouseDown = [this](int, int) {
        atBoundary([&] { model_.padPressed(); });
        return true;
    };
    pad_->MouseDrag = [this](int x, int y) { atBoundary([&] { model_.padDragged(x, y); }); };
    pad_->MouseUp = [this](int x, int y) {
        atBoundary([&] { model_.padReleased(); });
        // The signal is emitted after the model has handled the release, outside the boundary,
        // with the release's pad coordinates.
        emit Pad_Mouse_Up(x, y);
    };

    presets_ = button(this, 14, 201, 160);
    connect(presets_, &ZvkBut::Changed, this, [this] { atBoundary([&] { model_.presetChanged(); }); });
    presets_->MouseWheel = [this](int, int, std::int64_t dy) {
        atBoundary([&] { model_.presetWheel(dy); });
        return false;
    };
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // The index is cast straight to PadSlot, so kSlotTops, kSlotLabels and slots_ must all
        // follow the enum's slot order.
        const auto slot = static_cast<PadSlot>(i);
        slots_[i] = button(this, 34, kSlotTops[i], 140);
        connect(slots_[i], &ZvkBut::Changed, this, [this, slot] { atBoundary([&] { model_.assignChanged(slot); }); });
        slots_[i]->MouseWheel = [this, slot](int, int, std::int64_t dy) {
            atBoundary([&] { model_.assignWheel(slot, dy); });
            return false;
        };
    }

    resetB_ = new LedCheckClass(this);
    resetB_->setGeometry(34, 338, 70, 13);
    resetB_->setFocusPolicy(Qt::NoFocus);
    resetB_->setToolTip(kTimedResetTip);
    connect(resetB_, &LedCheckClass::Clicked, this,
            [this] { atBoundary([&] { model_.setTimedReset(resetB_->Value()); }); });

    // The view is set before the first preset load, so the showPreset and showSlot reports of that
    // load already reach these buttons.
    model_.setView(this);
    atBoundary([&] { model_.Set_Preset(model_.presetTag); });
}

// Clearing the view stops the model from calling into a destroyed widget; this relies on the model
// outliving the widget.
PadControlWidget::~PadControlWidget() { model_.setView(nullptr); }

void PadControlWidget::showPreset(const std::string& name) { presets_->SetCaption(QString::fromLatin1(name)); }

void PadControlWidget::showSlot(PadSlot slot, const std::string& caption) {
    slots_[static_cast<std::size_t>(slot)]->SetCaption(QString::fromLatin1(caption));
}

void PadControlWidget::repaintPad() { pad_->update(); }

void PadControlWidget::paintEvent(QPaintEvent*) {
    QPainter g(this);
    g.setPen(kLabelColour);
    // Labels are drawn at baselines relative to their buttons: with presets_ at 201, "Presets:"
    // sits at 193, just above it, and the A-X label at 234 + 12 = 246, level with its button.
    drawTextAt(g, "Presets:", 4, presets_->y() - 8);
    for (std::size_t i = 0; i < slots_.size(); ++i) drawTextAt(g, kSlotLabels[i], 4, slots_[i]->y() + 12);
    // A one-pixel outline of w x h is drawn as (w - 1) x (h - 1).
    g.setPen(kFrameColour);
    const int left = pad_->x(), top = pad_->y();
    // The pad at (7, 4) gets an outer frame from (3, 0), 178 = 170 + 2 x 4 pixels wide, and an
    // inner one 2 pixels out, 174 = 170 + 2 x 2 wide.
    g.drawRect(left - 4, top - 4, 178 - 1, 178 - 1);
    g.drawRect(left - 2, top - 2, 174 - 1, 174 - 1);
    QFont font("Helvetical");
    font.setPixelSize(11);
    g.setFont(font);
    g.setPen(kLedTextColour);
    // With the LED at (34, 338), the caption starts 26 pixels to the right, at x 60, with its
    // baseline at 348.
    drawTextAt(g, "Timed reset", resetB_->x() + 26, resetB_->y() + 10);
}

void PadControlWidget::paintPad(QPainter& g) {
    const QImage& face = _x_morphpic::morphpic();
    // With no picture loaded, the pad is filled plain black.
    if (face.isNull())
        g.fillRect(0, 0, kPadSide, kPadSide, Qt::black);
    else
        g.drawImage(0, 0, face, 0, 0, kPadSide, kPadSide);
    g.setPen(kCrossHair);
    // The coordinates are truncated toward zero, and each line crosses the whole pad.
    const int x = static_cast<int>(model_.Pad_X), y = static_cast<int>(model_.Pad_Y);
    g.drawLine(x, 0, x, kPadSide);
    g.drawLine(0, y, kPadSide, y);
}

}  // namespace vx

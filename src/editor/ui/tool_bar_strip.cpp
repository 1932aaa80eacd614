/*
 * Builds the editor's tool bar strip from skinned buttons, a MIDI indicator, an on-line lamp, a
 * hidden scroll bar and a painted arrow, and forwards their clicks into ToolBarClass. The
 * constructor places and dresses each child from the tables below. It then subscribes to
 * ToolBarClass::kTopic notices, so that follow() copies ToolBarClass::state onto the mode buttons,
 * the scroll bar and the arrow picture. The arrow is not a widget: paintEvent draws it through
 * PanelPainter, and the mouse handlers test their clicks against it. ButtM, TBar and MBar return a
 * button by index, or null when the index is out of range.
 */
#include "editor/ui/tool_bar_strip.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include "app/ui/failure_boundary.h"
#include "app/ui/skin_pictures.h"
#include "editor/tool_bar.h"
#include "editor/ui/menu_button_click.h"
#include "editor/ui/panel_painter.h"
#include "midi/midi_indicator.h"
#include "midi/ui/midi_indicator_widget.h"
#include "widgets/ui/on_line_class.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {
namespace {

struct ModeButton {
    const char* caption;
    QRect place;
    bool visible;
};
// MULTI is hidden and placed above the strip.
constexpr std::array<ModeButton, 3> kModeButtons{{
    {"PROGRAM", QRect(5, 2, 80, 18), true},
    {"COMBO", QRect(88, 2, 80, 18), true},
    {"MULTI", QRect(26, -37, 80, 18), false},
}};
// Placed above the strip, where nobody reaches them; their handlers stay.
constexpr std::array<QRect, 6> kQuickPlaces{{{-53, -26, 60, 18},
                                             {26, -26, 60, 18},
                                             {407, -26, 58, 18},
                                             {469, -26, 58, 18},
                                             {713, -26, 58, 18},
                                             {649, -26, 60, 18}}};  // in ToolBarClass::kQuickButtons' order
struct MenuButton {
    const char* caption;
    QRect place;
};
// All of them sit above the strip like the quick buttons; a button's index in this table is the
// index MBar_Click receives.
constexpr std::array<MenuButton, 7> kMenuButtons{{
    {"File", QRect(233, -26, 58, 18)},
    {"Edit", QRect(291, -26, 58, 18)},
    {"Snap", QRect(829, -26, 58, 18)},
    {"Sound Generators", QRect(527, -26, 110, 18)},
    {"View", QRect(771, -26, 58, 18)},
    {"Templates", QRect(140, -27, 60, 18)},
    {"MIDI", QRect(349, -26, 58, 18)},
}};
// Offsets of the mode buttons, in kModeButtons order; a positive Offset fixes the hover caption's
// x in paintButtonPicture.
constexpr std::array<long long, 3> kModeOffsets{12, 16, 22};
constexpr QRect kBanks(282, 2, 80, 18);
const QColor kBackground = QColor::fromRgb(0x2E3335);
const QColor kModeText = QColor::fromRgb(0xE8BC39);
const QColor kQuickText = QColor::fromRgb(0x96E1FE);
const QColor kQuickAlt = QColor::fromRgb(0xCDF0FE);
constexpr QRect kLampStrip(174, 6, 38, 10);
constexpr QRect kOnLineLamp(218, 6, 46, 10);
// The arrow's hit area, and the region repainted when it changes.
constexpr QRect kArrow(880, 2, 18, 18);
constexpr QRect kSeeMore(899, 2, 178, 17);
constexpr int kLastView = 7;
// The scroll bar runs from 0 to 7 in steps of 1; a page step of 20 is larger than that range, so a
// page click goes straight to an end.
constexpr int kPageStep = 20;

// What every button of the strip shares: text size 11, grey 96, type 0, no focus.
void dress(ButtonClass* b, const QColor& text, bool bold, const QColor& alt, long long offset) {
    b->TextColor = text;
    b->Bold = bold;
    b->altTextColor = alt;
    // Only the mode buttons get a nonzero offset.
    b->Offset = offset;
    b->TextSize = 11;
    b->RC = b->GC = b->BC = 96;
    b->ButtonType = 0;
    b->setFocusPolicy(Qt::NoFocus);
}

ButtonClass* button(QWidget* parent, const QString& name, const char* caption, const QRect& place) {
    // A child of parent, so Qt deletes it together with the strip.
    auto* b = new ButtonClass(parent);
    b->setObjectName(name);
    b->Caption(caption);
    b->setGeometry(place);
    return b;
}

}  // namespace

ToolBarStrip::ToolBarStrip(QWidget* parent) : QWidget(parent) {
    setObjectName("ToolBarC");
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, kWidth, kHeight);
    for (std::size_t i = 0; i < kModeButtons.size(); ++i) {
        auto* b = new ButtonClass(this);
        b->setObjectName(QString("ButtM%1").arg(i));
        b->Caption(kModeButtons[i].caption);
        b->setGeometry(kModeButtons[i].place);
        b->setVisible(kModeButtons[i].visible);
        b->setFocusPolicy(Qt::NoFocus);
        // i is captured by value, so each button reports its own index.
        connect(b, &ButtonClass::Click, this,
                [i] { atBoundary([i] { ToolBarClass::ButtM_Click(static_cast<int>(i)); }); });
        modes_[i] = b;
    }
    // Dressed once all three exist, each with its own Offset.
    for (std::size_t i = 0; i < modes_.size(); ++i) dress(modes_[i], kModeText, true, Qt::black, kModeOffsets[i]);
    for (std::size_t i = 0; i < ToolBarClass::kQuickButtons.size(); ++i) {
        const auto& q = ToolBarClass::kQuickButtons[i];
        // Name and slot follow q.index, while the place follows the table position i.
        auto* b = button(this, QString("TBar%1").arg(q.index), q.caption, kQuickPlaces[i]);
        dress(b, kQuickText, false, kQuickAlt, 0);
        b->FUNCT = q.FUNCT;
        // b->FUNCT is read at click time, so a later change of FUNCT changes what the button does.
        connect(b, &ButtonClass::Click, this, [b] { atBoundary([b] { ToolBarClass::TBar_Click(b->FUNCT); }); });
        quick_[static_cast<std::size_t>(q.index)] = b;
    }
    for (std::size_t i = 0; i < kMenuButtons.size(); ++i) {
        auto* b = button(this, QString("MBar%1").arg(i), kMenuButtons[i].caption, kMenuButtons[i].place);
        dress(b, kQuickText, false, kQuickAlt, 0);
        // MBar_Click needs the button itself to place its menu, and it calls atBoundary on its
        // own.
        connect(b, &ButtonClass::Click, this, [b, i] { MBar_Click(*b, static_cast<int>(i)); });
        menus_[i] = b;
    }
    banks_ = button(this, "MBarB", "BANKS", kBanks);
    dress(banks_, Qt::white, false, Qt::black, 0);
    connect(banks_, &ButtonClass::Click, this, [] { atBoundary([] { ToolBarClass::MBarB_Click(); }); });
    // The MIDI lamps follow ToolBarClass::M_INDI.
    lamps_ = new MIDIIndicatorWidget(ToolBarClass::M_INDI, this);
    lamps_->setObjectName("M_INDI");
    lamps_->setGeometry(kLampStrip);
    onLine_ = new OnLineClass(this);
    onLine_->setObjectName("STAT_OnLine");
    onLine_->setGeometry(kOnLineLamp);
    // The arrow is a panel element, set up through Constructor with the kArrow rectangle and
    // kArrowCode; the strip paints it and tests its clicks.
    arrow_.Constructor(kArrow.left(), kArrow.top(), kArrow.width(), kArrow.height(), "", 0, 0, 0, 0, 0, 0, kArrowCode,
                       true);
    const QImage& picture = SkinPictures::get(arrowPicture_);
    // Without a picture the arrow keeps none until follow() finds one.
    if (!picture.isNull()) arrow_.Set_Picture(panelPicture(picture));
    seeMore_ = new QScrollBar(Qt::Horizontal, this);
    seeMore_->setObjectName("SeeMore");
    seeMore_->setGeometry(kSeeMore);
    seeMore_->setRange(0, kLastView);
    seeMore_->setValue(0);
    seeMore_->setSingleStep(1);
    seeMore_->setPageStep(kPageStep);
    // With tracking on, every drag step reaches SeeMore_Change, not only the release.
    seeMore_->setTracking(true);
    seeMore_->setFocusPolicy(Qt::NoFocus);
    // Hidden until the state asks for it in follow().
    seeMore_->setVisible(false);
    // This also fires when follow() moves the value to the state's value.
    connect(seeMore_, &QScrollBar::valueChanged, this,
            [](int value) { atBoundary([value] { ToolBarClass::SeeMore_Change(value); }); });
    // Notices of other topics are ignored.
    subscription_ = std::make_unique<NoticeSubscription>([this](const Notice& n) {
        if (n.topic == ToolBarClass::kTopic) follow();
    });
    // Brings the widgets in line with the state before any notice arrives.
    follow();
}

void ToolBarStrip::follow() {
    const ToolBarClass::State& s = ToolBarClass::state;
    for (std::size_t i = 0; i < modes_.size(); ++i)
        if (modes_[i]->mValue() != s.ButtM[i]) modes_[i]->SetValue(s.ButtM[i]);
    seeMore_->setVisible(s.SeeMoreVisible);
    if (seeMore_->value() != s.SeeMoreValue) seeMore_->setValue(s.SeeMoreValue);
    // kArrowRight picks the right arrow; every other value picks the down arrow.
    const Skin picture = s.TBarArrPicture == ToolBarClass::kArrowRight ? Skin::ButArrBlueRt : Skin::ButArrBlueDn;
    // Only a change of picture swaps it and repaints the arrow's area.
    if (picture != arrowPicture_) {
        arrowPicture_ = picture;
        const QImage& image = SkinPictures::get(picture);
        if (!image.isNull()) arrow_.Set_Picture(panelPicture(image));
        update(kArrow);
    }
}

// A press on the arrow is taken, so that its release comes back here; any
// other press goes on to the window.
void ToolBarStrip::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !arrow_.IsMe(at.x(), at.y())) {
        event->ignore();
        return;
    }
    event->accept();
    update(kArrow);
}

// A release on the arrow toggles the view; one beside it does nothing.
void ToolBarStrip::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && arrow_.IsMe(at.x(), at.y()))
        atBoundary([] { ToolBarClass::TBarArr_Click(); });
    update(kArrow);
}

// Out-of-range indices, negative ones included, give null; the same holds for TBar and MBar.
ButtonClass* ToolBarStrip::ButtM(int index) const {
    return index >= 0 && index < static_cast<int>(modes_.size()) ? modes_[static_cast<std::size_t>(index)] : nullptr;
}

ButtonClass* ToolBarStrip::TBar(int index) const {
    return index >= 0 && index < static_cast<int>(quick_.size()) ? quick_[static_cast<std::size_t>(index)] : nullptr;
}

ButtonClass* ToolBarStrip::MBar(int index) const {
    return index >= 0 && index < static_cast<int>(menus_.size()) ? menus_[static_cast<std::size_t>(index)] : nullptr;
}

void ToolBarStrip::paintEvent(QPaintEvent* event) {
    QPainter g(this);
    // Only the exposed region is cleared; the child widgets paint themselves.
    g.fillRect(event->rect(), kBackground);
    // The PanelPainter lives only inside this event, since it needs g to be active.
    PanelPainter painter(g);
    // The arrow's value is never set: it always shows its up look.
    atBoundary([&] { arrow_.Paint(&painter, 1.0f); });
}

}  // namespace vx

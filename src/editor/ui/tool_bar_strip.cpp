#include "editor/ui/tool_bar_strip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include "app/ui/failure_boundary.h"
#include "app/ui/skin_pictures.h"
#include "editor/tool_bar.h"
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
constexpr std::array<ModeButton, 3> kModeButtons{{
    {"PROGRAM", QRect(5, 2, 80, 18), true},
    {"COMBO", QRect(88, 2, 80, 18), true},
    {"MULTI", QRect(26, -37, 80, 18), false},
}};
constexpr QRect kLampStrip(174, 6, 38, 10);
constexpr QRect kOnLineLamp(218, 6, 46, 10);
constexpr QRect kArrow(880, 2, 18, 18);
constexpr QRect kSeeMore(899, 2, 178, 17);
constexpr int kLastView = 7;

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
        connect(b, &ButtonClass::Click, this,
                [i] { atBoundary([i] { ToolBarClass::ButtM_Click(static_cast<int>(i)); }); });
        modes_[i] = b;
    }
    lamps_ = new MIDIIndicatorWidget(ToolBarClass::M_INDI, this);
    lamps_->setObjectName("M_INDI");
    lamps_->setGeometry(kLampStrip);
    onLine_ = new OnLineClass(this);
    onLine_->setObjectName("STAT_OnLine");
    onLine_->setGeometry(kOnLineLamp);
    arrow_.Constructor(kArrow.left(), kArrow.top(), kArrow.width(), kArrow.height(), "", 0, 0, 0, 0, 0, 0, kArrowCode,
                       true);
    const QImage& picture = SkinPictures::get(arrowPicture_);
    if (!picture.isNull()) arrow_.Set_Picture(panelPicture(picture));
    seeMore_ = new QScrollBar(Qt::Horizontal, this);
    seeMore_->setObjectName("SeeMore");
    seeMore_->setGeometry(kSeeMore);
    seeMore_->setRange(0, kLastView);
    seeMore_->setValue(0);
    seeMore_->setFocusPolicy(Qt::NoFocus);
    seeMore_->setVisible(false);
    connect(seeMore_, &QScrollBar::valueChanged, this,
            [](int value) { atBoundary([value] { ToolBarClass::SeeMore_Change(value); }); });
    subscription_ = std::make_unique<NoticeSubscription>([this](const Notice& n) {
        if (n.topic == ToolBarClass::kTopic) follow();
    });
    follow();
}

void ToolBarStrip::follow() {
    const ToolBarClass::State& s = ToolBarClass::state;
    for (std::size_t i = 0; i < modes_.size(); ++i)
        if (modes_[i]->mValue() != s.ButtM[i]) modes_[i]->SetValue(s.ButtM[i]);
    seeMore_->setVisible(s.SeeMoreVisible);
    if (seeMore_->value() != s.SeeMoreValue) seeMore_->setValue(s.SeeMoreValue);
    const Skin picture = s.TBarArrPicture == ToolBarClass::kArrowRight ? Skin::ButArrBlueRt : Skin::ButArrBlueDn;
    if (picture != arrowPicture_) {
        arrowPicture_ = picture;
        const QImage& image = SkinPictures::get(picture);
        if (!image.isNull()) arrow_.Set_Picture(panelPicture(image));
        update(kArrow);
    }
}

void ToolBarStrip::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && arrow_.IsMe(at.x(), at.y()))
        atBoundary([] { ToolBarClass::TBarArr_Click(); });
}

ButtonClass* ToolBarStrip::ButtM(int index) const {
    return index >= 0 && index < static_cast<int>(modes_.size()) ? modes_[static_cast<std::size_t>(index)] : nullptr;
}

void ToolBarStrip::paintEvent(QPaintEvent*) {
    QPainter g(this);
    PanelPainter painter(g);
    atBoundary([&] { arrow_.Paint(&painter, 1.0f); });
}

}  // namespace vx

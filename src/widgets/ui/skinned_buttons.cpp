/*
 * Paints three kinds of skinned push button on top of the SkinCanvas events. SkinButton keeps the
 * pressed state: a press that MenuSet does not claim sets mDown_ and repaints. The release clears
 * mDown_, calls raiseRelease and repaints, and a set mValue_ keeps the down face showing. Each
 * kind draws the two-piece face through paintFace and a centred caption through captionStyle and
 * drawCaption, the caption lower when down. ZvkBut fixes its caption colour and size, and it sets
 * its own height when it opens.
 */
#include "widgets/ui/skinned_buttons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "app/ui/skin_pictures.h"

namespace vx {
namespace {

// The right end is drawn this far left of the right edge.
constexpr int kRightEnd = 5;

const QColor kZvkCaption(0xFF, 0xFF, 0xFF);
constexpr long long kZvkTextSize = 11;
constexpr double kZvkBaselineUp = 13;

}  // namespace

void SkinButton::SetValue(bool value) {
    mValue_ = value;
    reDraw(false);
}

void SkinButton::Event_Paint(QPainter& g) {
    // While mValue_ is set, the down face shows whether the button is pressed or not.
    if (mValue_ || mDown_)
        PicDn(g);
    else
        PicUp(g);
}

bool SkinButton::Event_MouseDown(int x, int y) {
    // When MenuSet claims the press it is declined: no down face is drawn, and no release reaches
    // Event_MouseUp.
    if (MenuSet && MenuSet(x, y)) return false;
    mDown_ = true;
    reDraw(false);
    return true;
}

void SkinButton::Event_MouseUp(int, int) {
    mDown_ = false;
    // Raised before the repaint, wherever the pointer is at the release.
    raiseRelease();
    reDraw(false);
}

bool SkinButton::paintFace(QPainter& g, bool down) const {
    const QImage& left = down ? _x_TButt_Left_Dn::TButt_Left_Dn() : _x_TButt_Left::TButt_Left();
    // A missing picture ends the paint with no caption; a left piece already drawn before a
    // missing right one stays.
    if (left.isNull()) return false;
    g.drawImage(QPointF(0, 0), left);
    const QImage& right = down ? _x_TButt_Right_dn::TButt_Right_dn() : _x_TButt_Right::TButt_Right();
    if (right.isNull()) return false;
    // The right piece starts kRightEnd, 5 pixels, from the right edge: at x 75 on an 80-wide
    // button.
    g.drawImage(QPointF(width() - kRightEnd, 0), right);
    return true;
}

bool SkinButton::captionStyle(QPainter& g, const QColor& colour, long long size) const {
    g.setPen(colour);
    // False for a size too large to draw; callers then leave the caption out.
    return setCaptionFont(g, size, Bold);
}

double SkinButton::captionWidth(const QPainter& g) const {
    // Measured against the painter's device, so the width matches the drawn text.
    return QFontMetricsF(g.font(), g.device()).horizontalAdvance(mCaption_);
}

void SkinButton::drawCaption(QPainter& g, double x, double baseline) const { drawTextAt(g, mCaption_, x, baseline); }

void SkinButton::paintAlt(QPainter& g) {
    // ButtonType 0 draws the face; any other type draws only the caption over the host.
    if (ButtonType == 0 && !paintFace(g, false)) return;
    if (!captionStyle(g, altTextColor, TextSize)) return;
    // A 40-pixel caption on an 80-wide button starts at x 20, with its baseline at TextSize + 2.
    drawCaption(g, (width() - captionWidth(g)) / 2, double(TextSize) + 2);
}

ButtonClass::ButtonClass(QWidget* parent) : SkinButton(parent) {}

void ButtonClass::PicUp(QPainter& g) { paint(g, false); }
void ButtonClass::PicDn(QPainter& g) { paint(g, true); }

void ButtonClass::paint(QPainter& g, bool down) {
    if (ButtonType == 0 && !paintFace(g, down)) return;
    if (!captionStyle(g, TextColor, TextSize)) return;
    // When down, the baseline moves a pixel lower: TextSize 11 gives 13 up and 14 down.
    drawCaption(g, (width() - captionWidth(g)) / 2, double(TextSize) + (down ? 3 : 2));
}

AppButtonClass::AppButtonClass(QWidget* parent) : SkinButton(parent) { TextSize = 12; }

void AppButtonClass::PicUp(QPainter& g) { paint(g, false); }
void AppButtonClass::PicDn(QPainter& g) { paint(g, true); }

long long AppButtonClass::GetCaptionLeft(const QPainter& g) const {
    // Truncated toward zero so the caption starts on a whole pixel; a 45-pixel caption on a
    // 100-wide button starts at 27.
    return static_cast<long long>(std::trunc((width() - captionWidth(g)) / 2));
}

void AppButtonClass::paint(QPainter& g, bool down) {
    if (!paintFace(g, down)) return;
    // Hover_ becomes true only when altTextColor has a non-black colour, so the caption changes
    // colour on hover only then.
    if (!captionStyle(g, Hover_ ? altTextColor : TextColor, TextSize)) return;
    drawCaption(g, double(GetCaptionLeft(g)) + (down ? 1 : 0), double(TextSize) + (down ? 3 : 2));
}

// Alpha is masked away, so any black, opaque or not, gives false.
bool AppButtonClass::hoverColoured() const { return (altTextColor.rgb() & RGB_MASK) != 0; }

void AppButtonClass::Event_MouseEnter() {
    if (!hoverColoured()) return;
    Hover_ = true;
    reDraw(false);
}

void AppButtonClass::Event_MouseExit() {
    Hover_ = false;
    // Hover_ is always cleared, but a repaint is requested only when hovering can change the
    // caption.
    if (hoverColoured()) reDraw(false);
}

ZvkBut::ZvkBut(QWidget* parent) : SkinButton(parent) {}

void ZvkBut::PicUp(QPainter& g) { paint(g, false); }
void ZvkBut::PicDn(QPainter& g) { paint(g, true); }

void ZvkBut::paint(QPainter& g, bool down) {
    if (!paintFace(g, down)) return;
    captionStyle(g, kZvkCaption, kZvkTextSize);
    // Baseline 13, or 14 when down, whatever TextSize is.
    drawCaption(g, (width() - captionWidth(g)) / 2, kZvkBaselineUp + (down ? 1 : 0));
}

void ZvkBut::SetCaption(const QString& text) {
    Caption(text);
    reDraw(false);
}

void ZvkBut::SetNewGen(const QString& text, long long, long long) {
    Caption(text);
    SetJustific(1, 11, 0, 1);
}

void ZvkBut::SetJustific(long long, long long, long long, long long) {}

void ZvkBut::Event_Open() {
    // OpenMe goes out first; then the height is set to kHeight and the width is kept.
    emit OpenMe();
    resize(width(), kHeight);
}

}  // namespace vx

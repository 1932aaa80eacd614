/*
 * Draws the panel's windowless elements for PanelGraphics. Each PanelPainter method but control
 * runs its steps through guarded, which skips an inactive painter, keeps the painter's state,
 * turns antialiasing off and drops whatever a step throws. Inside, every panel position and size
 * is multiplied by the host's scale. Buttons are first composed at scale 1 in an off-screen
 * picture by paintButtonPicture and then stretched onto the host, and the zone strip is composed
 * the same way by MakeZones. Skin pictures come from their getters, and a null picture skips its
 * drawing. Text is only written at sizes that drawable accepts.
 */
#include "editor/ui/panel_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>
#include <span>
#include <string>

#include "app/ui/skin_pictures.h"
#include "app/ui/start_pictures.h"
#include "editor/envelope_graph.h"
#include "editor/ui/envelope_painter.h"
#include "editor/ui/skin_painters.h"
#include "editor/voice_panel.h"
#include "widgets/parameter_control/ui/zvk_con_painter.h"
#include "widgets/ui/fitted_text.h"
#include "widgets/ui/name_bytes.h"
#include "widgets/ui/painter_state.h"
#include "widgets/ui/skin_canvas.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

using Look = PanelGraphics::ButtonLook;

constexpr int kRightCap = 5;  // the right cap starts this far inside the right border
// The lower selector LED sits this many panel units below the upper one.
constexpr int kLowerLed = 20;

// A scale that is no size at all draws at size 0.
double usable(float scale) { return std::isfinite(scale) && scale > 0 ? scale : 0.0; }

// Accepts text sizes from 1 pixel up to kMaxTextPixels; NaN fails both comparisons and is rejected
// too.
bool drawable(double pixels) { return pixels >= 1 && pixels <= kMaxTextPixels; }

// Runs one element's paint with the painter's state kept, swallowing what fails.
template <class Steps>
void guarded(QPainter& g, Steps steps) {
    // An inactive painter has nothing to draw into, so the element is skipped before any state is
    // saved.
    if (!g.isActive()) return;
    try {
        // Its scope covers only the steps, so the antialiasing change below and any pen or font a
        // step sets end with this element.
        SavedPainterState saved(g);
        // Every element starts without antialiasing; a step that needs it must turn it on again.
        g.setRenderHint(QPainter::Antialiasing, false);
        steps();
    } catch (...) {
        // A failing step ends this element's paint; the host's paint goes on.
    }
}

// The LED's 20 x 11 area of a picture at panel position (x, y).
void drawLed(QPainter& g, const QImage& picture, double x, double y, double s) {
    // A missing LED picture draws nothing.
    if (picture.isNull()) return;
    // The source is cut to the picture's bounds, so a picture smaller than kLedWidth x kLedHeight
    // is drawn at its own size; a 16 x 11 picture is drawn 16s wide.
    const QRectF source = QRectF(0, 0, kLedWidth, kLedHeight) & QRectF(picture.rect());
    // Position and size are both scaled: at s 2, a 20 x 11 LED at (10, 5) covers (20, 10) to (60,
    // 32).
    g.drawImage(QRectF(x * s, y * s, source.width() * s, source.height() * s), picture, source);
}

}  // namespace

// Wraps the image as a PanelPicture, which paintButtonPicture later gets back with dynamic_cast.
std::shared_ptr<const PanelPicture> panelPicture(const QImage& image) {
    return std::make_shared<QtPanelPicture>(image);
}

bool paintButtonPicture(QPainter& into, const ButtonClass_V& b, Look look) {
    const bool down = look == Look::Down;
    // The down look uses the Dn halves; up and hover share the plain ones.
    const QImage& left = down ? _x_TButt_Left_Dn::TButt_Left_Dn() : _x_TButt_Left::TButt_Left();
    const QImage& right = down ? _x_TButt_Right_dn::TButt_Right_dn() : _x_TButt_Right::TButt_Right();
    // Without both halves nothing is drawn, and PanelPainter::button then drops the whole button.
    if (left.isNull() || right.isNull()) return false;
    // The left piece is stretched in width only; the cap keeps its size.
    into.drawImage(QRectF(0, 0, b.width, left.height()), left, QRectF(left.rect()));
    // The right cap keeps its own width and starts kRightCap left of the right edge, over the end
    // of the stretched left piece: on a 60-wide button it starts at x 55.
    into.drawImage(QRectF(b.width - kRightCap, 0, right.width(), right.height()), right, QRectF(right.rect()));
    // A button with a picture shows the picture instead of a caption, in every look.
    if (b.Pic_ON) {
        // Only pictures made by panelPicture are drawn; any other PanelPicture, or none, leaves
        // just the skin.
        const auto* picture = dynamic_cast<const QtPanelPicture*>(b.Bit_map.get());
        if (picture && !picture->image().isNull()) {
            const QImage& image = picture->image();
            // Centred in the button: a 16 x 16 image on a 60 x 18 button goes to (22, 1).
            into.drawImage(QRectF((b.width - image.width()) / 2.0, (b.Height - image.height()) / 2.0, image.width(),
                                  image.height()),
                           image, QRectF(image.rect()));
        }
        // True even when no picture could be drawn, since the skin itself was painted.
        return true;
    }
    // Only the hover look writes its caption here; up and down captions are written by
    // PanelPainter::button on the host.
    if (look != Look::Hover || !drawable(b.TextSize)) return true;
    // The hover caption is written at scale 1 into the picture, so it is
    // clipped and scaled with it; its place is estimated, not measured.
    const QString caption = QString::fromStdString(b.mCaption);
    QFont font = systemFontAtPixels(b.TextSize, into.device());
    font.setBold(b.Bold);
    into.setFont(font);
    into.setPen(skinColour(b.altTextColor));
    // x is Offset when positive. Otherwise only sizes 10 to 12 are centred, at 6 pixels per
    // caption byte: "PROGRAM" on an 80-wide button gives trunc((80 - 42) / 2) = 19. Every other
    // size starts at 0.
    double x = 0;
    if (b.Offset > 0)
        x = b.Offset;
    else if (b.TextSize >= 10 && b.TextSize <= 12)
        x = std::trunc((b.width - 6.0 * static_cast<double>(b.mCaption.size())) / 2);
    // The baseline is two pixels below the text size, measured from the picture's top.
    drawTextAt(into, caption, x, b.TextSize + 2.0);
    return true;
}

void PanelPainter::button(const ButtonClass_V& b, ButtonLook look, float scale) {
    guarded(g_, [&] {
        // A button without width or height draws nothing.
        if (b.width <= 0 || b.Height <= 0) return;
        const double s = usable(scale);
        // Composed at scale 1 and stretched afterwards, so the skin and a hover caption scale
        // together.
        QImage picture(b.width, b.Height, QImage::Format_ARGB32_Premultiplied);
        // If the image cannot be allocated, the button is skipped.
        if (picture.isNull()) return;
        picture.fill(Qt::transparent);
        {
            // The inner painter must end, by leaving this block, before picture is drawn onto g_.
            QPainter into(&picture);
            // A missing skin piece skips the whole button, its caption included.
            if (!paintButtonPicture(into, b, look)) return;
        }
        g_.drawImage(QRectF(b.LEFT * s, b.TOP * s, b.width * s, b.Height * s), picture, QRectF(picture.rect()));
        // Hover captions are already inside the picture, and a picture replaces the caption, so
        // both cases end here.
        if (look == ButtonLook::Hover || b.Pic_ON) return;
        // Up and down captions are measured and drawn in the host's painter, unclipped.
        const double pixels = b.TextSize * s;
        if (b.mCaption.empty() || !drawable(pixels)) return;
        QFont font = systemFontAtPixels(pixels, g_.device());
        font.setBold(b.Bold);
        g_.setFont(font);
        g_.setPen(skinColour(b.TextColor));
        const QString caption = QString::fromStdString(b.mCaption);
        const double w = QFontMetricsF(font, g_.device()).horizontalAdvance(caption);
        // Centred on the scaled width, one unit right of the left edge: a 60-wide button at LEFT
        // 100 with a 40-pixel caption at s 1 starts at 101 + 10 = 111.
        const double x = (b.LEFT + 1) * s + std::trunc((b.width * s - w) / 2);
        // The down look lowers the baseline one unit more: TextSize 11 at TOP 2 gives 15 up and 16
        // down, before scaling.
        const double baseline = (b.TextSize + b.TOP + (look == ButtonLook::Down ? 3.0 : 2.0)) * s;
        drawTextAt(g_, caption, x, baseline);
    });
}

void PanelPainter::label(const LabelClass_V& l, float scale) {
    guarded(g_, [&] {
        const double s = usable(scale);
        // The background fills the whole box before the text checks, so a label without a caption
        // still shows its colour.
        if (l.HasBckColor)
            g_.fillRect(QRectF(l.Left * s, l.Top * s, l.Width * s, l.Height * s), skinColour(l.BackColor));
        const double pixels = l.TextSize * s;
        if (l.Caption.empty() || !drawable(pixels)) return;
        QFont font = systemFontAtPixels(pixels, g_.device());
        font.setBold(l.Bold);
        // Whole in the label's width, narrowed where too wide (the status line's longest texts).
        const QString caption = QString::fromStdString(l.Caption);
        // The font is narrowed, where needed, so that the caption fits the scaled width in whole
        // pixels.
        g_.setFont(narrowedToFit(font, {caption}, static_cast<int>(l.Width * s)));
        g_.setPen(skinColour(l.TextColor));
        // The baseline is a quarter of the text size above the bottom: Top 10, Height 20 and
        // TextSize 12 give 27, before scaling.
        drawTextAt(g_, caption, l.Left * s, (l.Top + l.Height - l.TextSize / 4.0) * s);
    });
}

void PanelPainter::led(const LedClass_V& led, float scale) {
    guarded(g_, [&] {
        // A true mValue shows the lit picture; false shows the dark one.
        drawLed(g_, led.mValue ? _x_IledR1::IledR1() : _x_IledR0::IledR0(), led.Left, led.Top, usable(scale));
    });
}

void PanelPainter::selectorCaptions(const ParaLedClass_V& p, float scale) {
    guarded(g_, [&] {
        const double s = usable(scale);
        // The captions are fixed at 11 pixels times the scale, so below a scale of about 0.09 they
        // are skipped.
        if (!drawable(11 * s)) return;
        g_.setFont(systemFontAtPixels(11 * s, g_.device()));
        g_.setPen(QColor(0xFF, 0xFF, 0xFF));
        // The two captions stand 30 units right of the selector and 20 units apart, beside the two
        // LEDs that selectorLeds draws.
        drawTextAt(g_, QStringLiteral("Stack A/B"), (p.Left + 30) * s, (p.Top + 10) * s);
        drawTextAt(g_, QStringLiteral("Split A/B"), (p.Left + 30) * s, (p.Top + 30) * s);
    });
}

void PanelPainter::selectorLeds(const ParaLedClass_V& p, float scale) {
    guarded(g_, [&] {
        // Value 0 leaves both LEDs dark, 1 lights the upper one and 2 the lower one; any other
        // value draws neither.
        if (p.Value < 0 || p.Value > 2) return;
        const double s = usable(scale);
        const QImage& dark = _x_IledR0::IledR0();
        const QImage& lit = _x_IledR1::IledR1();
        drawLed(g_, p.Value == 1 ? lit : dark, p.Left, p.Top, s);
        drawLed(g_, p.Value == 2 ? lit : dark, p.Left, p.Top + kLowerLed, s);
    });
}

QImage MakeZones(const ZoneKeyClass_V& strip) {
    const QImage& dark = _x_uOct127drk::uOct127drk();
    const QImage& lit = _x_uOct127::uOct127();
    // Without both keyboards there is nothing to compose, and zoneStrip then draws nothing.
    if (dark.isNull() || lit.isNull()) return {};
    QImage image(ZoneKeyClass_V::kWidth, ZoneKeyClass_V::kHeight, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    image.fill(Qt::transparent);
    QPainter into(&image);
    // The dark keyboard is laid from the top-left, and the image's fixed size clips anything
    // larger.
    into.drawImage(QPointF(0, 0), dark);
    const ZoneKeyClass_V::Columns span = strip.litColumns();
    // With no lit columns, only the dark keyboard shows.
    if (span.width > 0) {
        // The lit keyboard lies at x 0 like the dark one: each lit column comes from the same column.
        const QRectF columns(span.first, 0, span.width, ZoneKeyClass_V::kHeight);
        into.drawImage(columns, lit, columns);
    }
    // The painter is ended before the image is returned, so no painter is left open on it.
    into.end();
    return image;
}

void PanelPainter::zoneStrip(const ZoneKeyClass_V& strip, float scale) {
    guarded(g_, [&] {
        // Composed afresh on every paint, so it always follows the strip's current columns.
        const QImage image = MakeZones(strip);
        if (image.isNull()) return;
        const double s = usable(scale);
        // Stretched from its fixed size to the strip's Width x Height, so the lit columns scale
        // with it.
        g_.drawImage(QRectF(strip.Left * s, strip.Top * s, strip.Width * s, strip.Height * s), image,
                     QRectF(image.rect()));
    });
}

void PanelPainter::lcd(const LCDClass_V& d, float scale) {
    // text refers into the display being drawn, so a Line lives only for this paint.
    struct Line {
        const std::string& text;
        int x, baseline, size;
        bool bold;
    };
    guarded(g_, [&] {
        const bool full = d.TypeX == LCDClass_V::kFull;
        // Only the full and compact types draw; any other TypeX draws nothing, not even the
        // picture.
        if (!full && d.TypeX != LCDClass_V::kCompact) return;
        const QImage& picture = full ? _x_LCD::LCD() : _x_LCD2::LCD2();
        if (picture.isNull()) return;
        const double s = usable(scale);
        // Width and Height are the hit area only; the picture keeps its own size.
        g_.drawImage(QRectF(d.Left * s, d.Top * s, picture.width() * s, picture.height() * s), picture,
                     QRectF(picture.rect()));
        // In drawing order: a long label runs over the category.
        const Line fullLines[] = {
            {d.NameCatX, 58, 13, 11, false}, {d.NameBankX, 8, 13, 11, true}, {d.NamePrgX, 6, 34, 16, true}};
        const Line compactLines[] = {{d.NamePrgX, 6, 13, 12, true}};
        // One pen serves every line of the display.
        g_.setPen(QColor(0xD8, 0xDD, 0xFE));
        // The full display writes category, bank and program name; the compact one writes only the
        // program name, at 12 pixels.
        for (const Line& line : full ? std::span<const Line>(fullLines) : std::span<const Line>(compactLines)) {
            const double pixels = line.size * s;
            // An empty or undrawable line is skipped without stopping the ones after it.
            if (line.text.empty() || !drawable(pixels)) continue;
            QFont font = systemFontAtPixels(pixels, g_.device());
            font.setBold(line.bold);
            g_.setFont(font);
            // Positions are offsets from the display's top-left: on the full display the program
            // name's baseline is 34 units down.
            drawTextAt(g_, NameBytes::shown(line.text), (d.Left + line.x) * s, (d.Top + line.baseline) * s);
        }
    });
}

void PanelPainter::envelope(const EnvClassV& graph, float scale) {
    guarded(g_, [&] {
        // Only Qt envelope pictures are drawn; without an SLF picture the graph shows nothing.
        const auto* pictures = dynamic_cast<const QtEnvelopePictures*>(graph.Pictures.get());
        if (!pictures || pictures->SLF().isNull()) return;
        const double s = usable(scale);
        const QImage& slf = pictures->SLF();
        // The picture is placed at the graph's position plus its Eleft and ETop offsets, and
        // stretched to EWidth x EHeight.
        g_.drawImage(
            QRectF(static_cast<double>(graph.Left + graph.Eleft) * s, static_cast<double>(graph.Top + graph.ETop) * s,
                   static_cast<double>(graph.EWidth) * s, static_cast<double>(graph.EHeight) * s),
            slf, QRectF(slf.rect()));
    });
}

// The control is drawn by ImageG, with this painter and the host's scale.
void PanelPainter::control(ZvkCon& control, float scale) { ImageG(control, g_, scale); }

void PanelPainter::background(bool horizontal, float scale) {
    guarded(g_, [&] {
        // The horizontal strip is drawn at scale 1 whatever the scale; the vertical panel uses
        // Voice_Class's fixed size and the scale.
        if (horizontal)
            Par_Module::Back_HOR(g_);
        else
            Par_Module::Back_VER(g_, Voice_Class::kVerticalWidth, Voice_Class::kVerticalHeight, scale);
    });
}

void PanelPainter::logo() {
    guarded(g_, [&] {
        const QImage& logo = Migration_Module::zezu4_logo;
        // The logo is drawn at its fixed place and its own size, with no scale applied.
        if (!logo.isNull()) g_.drawImage(QPoint(Par_Module::kLogoLeft, Par_Module::kLogoTop), logo);
    });
}

}  // namespace vx

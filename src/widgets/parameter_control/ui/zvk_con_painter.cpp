/*
 * Paints one parameter control with Qt and keeps the drawn state on it. ImageG records the scale
 * and runs ControlPainter under SavedPainterState. ControlPainter fills the control in the skin
 * colour, draws its caption, then the value box, LED or knob frame with the value text for its
 * kind, writing mValue, ValueLabel and KnobIndex as it goes. valueBox draws the bevelled value
 * box, and LabP keeps one per width.
 */
#include "widgets/parameter_control/ui/zvk_con_painter.h"

#include <QColor>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QString>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "app/ui/skin_pictures.h"
#include "app/ui/start_pictures.h"
#include "widgets/parameter_control/control_face.h"
#include "widgets/parameter_control/zvk_con.h"
#include "widgets/prefer_module.h"
#include "widgets/ui/fitted_text.h"
#include "widgets/ui/painter_state.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

// Text sizes are in unscaled pixels; each is multiplied by the scale when its font is made.
constexpr double kNameSize = 11;
constexpr double kFieldValueSize = 11;
constexpr double kKnobValueSize = 10;

class ControlPainter {
public:
    ControlPainter(ZvkCon& c, QPainter& g, double scale) : c_(c), g_(g), s_(scale) {}

    void draw_Control() {
        // Stays off for every fill, picture and text of this control.
        g_.setRenderHint(QPainter::Antialiasing, false);
        g_.fillRect(QRectF(c_.Left * s_, c_.Top * s_, c_.width * s_, c_.Height * s_),
                    skinColour(Prefer_Module::AppColorSkin));
        SetCaption();
        switch (c_.CntType) {
            case ZvkCon::kValueField:
                ValueLab(valueCaption(c_));
                break;
            case ZvkCon::kSwitch:
            case ZvkCon::kCentredSwitch:
                // The drawn value is recorded on the control.
                c_.mValue = c_.Value;
                PaintSwitch();
                break;
            case ZvkCon::kKnob:
                c_.mValue = c_.Value;
                PaintKnob();
                ValueLab(valueCaption(c_));
                break;
            default:
                break;
        }
    }

private:
    void SetCaption() {
        // Baselines: switches at Top + 12, knobs at Top + 59, and other kinds at Top + 30.
        const double y = c_.CntType == ZvkCon::kSwitch ? c_.Top + 12
                         : c_.CntType == ZvkCon::kKnob ? c_.Top + 59
                                                       : c_.Top + 30;
        if (c_.CntType == ZvkCon::kSwitch) {
            // A switch's caption starts 30 to the right of the control's left edge and is not
            // centred or narrowed.
            text(c_.Caption, kNameSize, Prefer_Module::PFR_ControlCaption_Color, (c_.Left + 30) * s_, y * s_);
            return;
        }
        centredText(c_.Caption, kNameSize, Prefer_Module::PFR_ControlCaption_Color, y, c_.CaptionRoom);
    }

    void ValueLab(const std::string& caption) {
        // Stored before any drawing, so the control holds its text whatever is shown.
        c_.ValueLabel = caption;
        if (!c_.Visible) return;
        if (c_.CntType == ZvkCon::kValueField) {
            const QImage& box = LabP(c_);
            if (!box.isNull())
                g_.drawImage(QRectF(c_.Left * s_, c_.Top * s_, box.width() * s_, box.height() * s_), box,
                             QRectF(box.rect()));
            // The box is drawn at the control's top left, and the value baseline sits 13 below the
            // top.
            centredText(caption, kFieldValueSize, Prefer_Module::PFR_LabelValue_Color, c_.Top + 13);
        } else if (c_.CntType == ZvkCon::kKnob) {
            centredText(caption, kKnobValueSize, Prefer_Module::PFR_KnobValue_Color, c_.Top + 47);
        }
    }

    void PaintSwitch() {
        const QImage& off = _x_IledR0::IledR0();
        const QImage& led = c_.Value != 0 ? _x_IledR1::IledR1() : off;
        if (led.isNull()) return;
        double x = c_.Left, y = c_.Top + 2;
        if (c_.CntType == ZvkCon::kCentredSwitch) {
            if (off.isNull()) return;  // the centring needs the off LED's width
            // Integer halving: width 41 with an LED 12 wide gives an indent of 14.
            x = c_.Left + (c_.width - off.width()) / 2;
            y = c_.Top + 3;
        }
        g_.drawImage(QRectF(x * s_, y * s_, led.width() * s_, led.height() * s_), led, QRectF(led.rect()));
    }

    void PaintKnob() {
        // The frame index is stored even when nothing is drawn.
        c_.KnobIndex = knobFrameIndex(c_.Value, c_.Min, c_.Range);
        const QImage& film = Declarations::KnobFilmImage;
        if (!c_.Visible || film.isNull()) return;
        // Width 70 gives x = Left + 7 + 5 = Left + 12; width 57 truncates 5.5 to 5.
        const double x = c_.Left + std::trunc((c_.width - kKnobFrameWidth) * 0.5 + 5);
        g_.drawImage(QRectF(x * s_, c_.Top * s_, kKnobFrameWidth * s_, kKnobFrameHeight * s_), film,
                     QRectF(kKnobFrameWidth * c_.KnobIndex, 0, kKnobFrameWidth, kKnobFrameHeight));
    }

    // Centred on the control's width, at the baseline y (unscaled); narrowed
    // to fit room (unscaled) where room is given.
    void centredText(const std::string& s, double size, Prefer_Module::Colour colour, double y, int room = 0) {
        QFont font = systemFontAtPixels(size * s_, g_.device());
        const QString shown = QString::fromStdString(s);
        // Narrowed against the room in scaled pixels, floored; for example, room 50 at scale 1.5
        // gives 75.
        if (room > 0) font = narrowedToFit(font, {shown}, static_cast<int>(std::floor(room * s_)));
        const double w = QFontMetricsF(font, g_.device()).horizontalAdvance(shown);
        // Centred in scaled pixels: width 60 at scale 1 with text 30.4 wide gives an indent of 14.
        const double cx = std::trunc((c_.width * s_ - w) / 2);
        text(s, size, colour, cx + c_.Left * s_, y * s_, font);
    }

    void text(const std::string& s, double size, Prefer_Module::Colour colour, double x, double y) {
        text(s, size, colour, x, y, systemFontAtPixels(size * s_, g_.device()));
    }

    void text(const std::string& s, double size, Prefer_Module::Colour colour, double x, double y, const QFont& font) {
        // Below a pixel nothing can show, and Qt refuses sizes of 0.
        if (s.empty() || !(size * s_ >= 1 && size * s_ <= kMaxTextPixels)) return;
        g_.setFont(font);
        g_.setPen(skinColour(colour));
        g_.drawText(QPointF(x, y), QString::fromStdString(s));
    }

    ZvkCon& c_;
    QPainter& g_;
    double s_;
};

}  // namespace

QImage valueBox(int width, int height) {
    if (width <= 0 || height <= 0) return QImage();
    const int w = width, h = height;
    QImage box(w, h, QImage::Format_RGB32);
    // A failed allocation gives a null image, which is returned as it is.
    if (box.isNull()) return box;
    QPainter p(&box);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QColor dark(0x4F, 0x46, 0x48), light(0x9B, 0x8E, 0x92), corner(0x22, 0x1E, 0x1F);
    // Black inside, with dark top and left edges and light bottom and right edges over it; lines
    // reaching w or h are clipped.
    p.fillRect(QRect(1, 1, w - 1, h - 1), Qt::black);
    p.setPen(QPen(dark, 0));
    p.drawLine(0, 0, w, 0);
    p.drawLine(0, 0, 0, h);
    p.setPen(QPen(light, 0));
    p.drawLine(0, h - 1, w, h - 1);
    p.drawLine(w - 1, 0, w - 1, h);
    // The painter is ended before the pixel writes below touch the same image.
    p.end();
    auto pixel = [&](int x, int y, const QColor& c) {
        // Checked so that a box one or two pixels wide writes no pixel outside it.
        if (box.valid(x, y)) box.setPixelColor(x, y, c);
    };
    pixel(1, 1, dark);
    pixel(w - 2, 1, dark);
    pixel(1, h - 2, dark);
    pixel(w - 2, h - 2, light);
    // The four outer corners go last, over the edge lines.
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}}) pixel(x, y, corner);
    return box;
}

const QImage& LabP(const ZvkCon& control) {
    // One box per width, all kValueBoxHeight high and never removed; map entries keep their
    // address as others are added, so the returned reference stays valid.
    static std::map<int, QImage> boxes;
    static const QImage none;
    // A null picture, which ValueLab then skips.
    if (control.ValueLabWidth <= 0) return none;
    auto it = boxes.find(control.ValueLabWidth);
    if (it == boxes.end())
        it = boxes.emplace(control.ValueLabWidth, valueBox(control.ValueLabWidth, kValueBoxHeight)).first;
    return it->second;
}

void ImageG(ZvkCon& control, QPainter& g, float scale) {
    if (!control.Visible) return;
    // The scale is recorded even when the painter cannot draw.
    control.ScaleP = scale;
    if (!g.isActive()) return;
    // A scale that is no size at all draws at size 0: nothing shows.
    const double s = std::isfinite(scale) && scale > 0 ? scale : 0.0;
    try {
        SavedPainterState saved(g);
        ControlPainter(control, g, s).draw_Control();
    } catch (...) {
        // A failing step ends this control's paint; the host's paint goes on.
    }
}

}  // namespace vx

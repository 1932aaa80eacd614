/*
 * Paints the editor's skin backgrounds from flat colours, one-pixel lines, rings and a few skin
 * pictures. MakeCircles lays the ringed ground, and f_Punch_Skin puts a captioned plate on it.
 * Back_HOR and Back_VER combine the two with the header's frame tables into the two panel
 * backgrounds, and Mixer_Back composes a mixer strip's back off-screen first. Most of these
 * functions set pens, brushes, fonts and render hints directly on the painter they are given and
 * leave them changed.
 */
#include "editor/ui/skin_painters.h"

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QRectF>
#include <cmath>

#include "app/ui/skin_pictures.h"
#include "app/ui/start_pictures.h"
#include "widgets/prefer_module.h"
#include "widgets/ui/painter_state.h"
#include "widgets/ui/skin_canvas.h"
#include "widgets/ui/system_font.h"

namespace vx::Par_Module {
namespace {

// kGround is the same dark value the tool bar strip fills its background with.
constexpr std::uint32_t kGround = 0x2E3335;
constexpr std::uint32_t kRing = 0x424C4E;
constexpr std::uint32_t kLight = 0xA2A2A2;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kMixerFrame = 0xE9E9E9;
constexpr std::uint32_t kTopLine = 0x8C8C8C;
constexpr std::uint32_t kSecondLine = 0x585858;
constexpr int kRings = 16;
constexpr int kCaptionPixels = 12;
// The heading's place inside a plate, in panel units from the plate's top-left.
constexpr int kCaptionLeft = 8, kCaptionBaseline = 15;
// The right and bottom corner pictures are placed this far in from the right and bottom edges.
constexpr int kCorner = 10;
// The horizontal strip's size at scale 1.
constexpr int kStripWidth = 4840, kStripHeight = 172;

// Qt's pen outlines one pixel beyond the box; these stay inside it.
void outlineOval(QPainter& g, std::int64_t x, std::int64_t y, std::int64_t d) {
    // Diameters below 1 draw nothing.
    if (d < 1) return;
    // A box at (840, 210) with d 200 becomes 840.5 to 1039.5, so the outline covers pixels 840 to
    // 1039.
    g.drawEllipse(QRectF(static_cast<double>(x) + 0.5, static_cast<double>(y) + 0.5, static_cast<double>(d - 1),
                         static_cast<double>(d - 1)));
}

void line(QPainter& g, std::uint32_t colour, double x1, double y1, double x2, double y2) {
    // The pen stays on the painter after the line.
    g.setPen(QPen(skinColour(colour), 1));
    g.drawLine(QLineF(x1, y1, x2, y2));
}

void caption(QPainter& g, const std::string& text, double pixels, double x, double y) {
    // Written as !(pixels >= 1) so that NaN is rejected too.
    if (text.empty() || !(pixels >= 1) || pixels > kMaxTextPixels) return;
    QFont font = systemFontAtPixels(pixels, g.device());
    font.setBold(true);
    g.setFont(font);
    g.setPen(skinColour(kWhite));
    // The heading's bytes are read as Latin-1, one character per byte.
    drawTextAt(g, QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())), x, y);
}

bool usableScale(float scale) { return std::isfinite(scale) && scale > 0; }

}  // namespace

void MakeCircles(QPainter& g, std::int64_t width, std::int64_t height, float scale) {
    // Nothing is drawn for a scale that is not finite and positive, or for an empty area.
    if (!usableScale(scale) || width <= 0 || height <= 0) return;
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setBrush(Qt::NoBrush);
    const double s = scale;
    // Above 0.8 the scale is not applied: the ground fills width x height unscaled, and each ring
    // gets a second outline.
    if (s > 0.8) {
        g.fillRect(QRectF(0, 0, static_cast<double>(width), static_cast<double>(height)), skinColour(kGround));
        g.setPen(QPen(skinColour(kRing), 1));
        for (std::int64_t i = 0; i < kRings; ++i) {
            // Ring i is 200 + 120i wide and its box grows by 60 on each side, so all rings share
            // the centre (940, 310): ring 15 is 2000 wide at (-60, -690).
            const std::int64_t d = 200 + 120 * i, x = 840 - 60 * i, y = 210 - 60 * i;
            outlineOval(g, x, y, d);
            // A second outline one pixel inside makes each ring two pixels thick.
            outlineOval(g, x + 1, y + 1, d - 2);
        }
        return;
    }
    const double w = static_cast<double>(width) * s, h = static_cast<double>(height) * s;
    g.fillRect(QRectF(0, 0, w, h), skinColour(kGround));
    g.setPen(QPen(skinColour(kRing), 1));
    // Each step is truncated, so at most scales the rings drift off centre.
    auto d = static_cast<std::int64_t>(std::trunc(200 * s));
    auto y = static_cast<std::int64_t>(std::trunc(210 * s));
    auto x = static_cast<std::int64_t>(std::trunc(840 * s));
    for (int i = 0; i < kRings; ++i) {
        outlineOval(g, x, y, d);
        d = static_cast<std::int64_t>(std::trunc(static_cast<double>(d) + 120 * s));
        y = static_cast<std::int64_t>(std::trunc(static_cast<double>(y) - 60 * s));
        x = static_cast<std::int64_t>(std::trunc(static_cast<double>(x) - 60 * s));
    }
    // The raised frame needs at least one pixel in each direction.
    if (w < 1 || h < 1) return;
    // Light top and left edges with black bottom and right ones, on the last pixel row and column,
    // give the raised look.
    line(g, kLight, 0, 0, w, 0);
    line(g, kLight, 0, 0, 0, h);
    line(g, kBlack, 0, h - 1, w, h - 1);
    line(g, kBlack, w - 1, 0, w - 1, h);
}

void f_Punch_Skin(QPainter& g, const std::string& text, std::int64_t left, std::int64_t top, std::int64_t width,
                  std::int64_t height, float scale) {
    if (!usableScale(scale) || width <= 0 || height <= 0) return;
    g.setRenderHint(QPainter::Antialiasing, false);
    const double s = scale;
    const QRectF plate(static_cast<double>(left) * s, static_cast<double>(top) * s, static_cast<double>(width) * s,
                       static_cast<double>(height) * s);
    // The plate's ground is the colour held in Prefer_Module::AppColorSkin.
    g.fillRect(plate, skinColour(Prefer_Module::AppColorSkin));
    // A pen 2s wide centred on a line s inside the plate keeps the outline within it.
    const double pen = 2 * s;
    // A plate no wider or taller than the pen gets no outline, but it still gets its heading.
    if (plate.width() > pen && plate.height() > pen) {
        g.setPen(QPen(skinColour(kWhite), pen));
        g.setBrush(Qt::NoBrush);
        // At s 1 a 562-wide plate at x 13 is outlined along x 14 to 574, and the 2-pixel pen
        // covers 13 to 575.
        g.drawRoundedRect(plate.adjusted(s, s, -s, -s), 9 * s, 9 * s);
    }
    // The heading is 12 pixels high, 8 units in, with its baseline 15 units down, all scaled.
    caption(g, text, kCaptionPixels * s, static_cast<double>(left + kCaptionLeft) * s,
            static_cast<double>(top + kCaptionBaseline) * s);
}

void Mixer_Back(QPainter& g, std::int64_t width, std::int64_t height, const std::string& text) {
    constexpr std::int64_t kLargest = 1 << 14;
    // Either side above 16384, or zero or less, draws nothing, which keeps the off-screen image
    // bounded.
    if (width <= 0 || height <= 0 || width > kLargest || height > kLargest) return;
    const int w = static_cast<int>(width), h = static_cast<int>(height);
    // Composed at its unscaled size, then drawn at the painter's origin.
    QImage back(w, h, QImage::Format_ARGB32);
    back.fill(skinColour(kGround));
    {
        QPainter p(&back);
        p.setRenderHint(QPainter::Antialiasing, false);
        // The ground leaves a two-pixel kGround border, and it is only filled when both sides
        // exceed 4.
        if (w > 4 && h > 4) p.fillRect(QRect(2, 2, w - 4, h - 4), skinColour(Prefer_Module::AppColorSkin));
        p.setPen(QPen(skinColour(kMixerFrame), 1));
        p.setBrush(Qt::NoBrush);
        // The light double frame lies over the outer two pixels of that border.
        p.drawRect(QRect(0, 0, w - 1, h - 1));
        if (w > 2 && h > 2) p.drawRect(QRect(1, 1, w - 3, h - 3));
        auto corner = [&](const QImage& picture, int x, int y) {
            if (!picture.isNull()) p.drawImage(QPoint(x, y), picture);
        };
        // Corner pictures are drawn at their own size, and a missing one is skipped.
        corner(_x_SkinCrnTL::SkinCrnTL(), 0, 0);
        corner(_x_SkinCrnBL::SkinCrnBL(), 0, h - kCorner);
        corner(_x_SkinCrnTR::SkinCrnTR(), w - kCorner, 0);
        corner(_x_SkinCrnBR::SkinCrnBR(), w - kCorner, h - kCorner);
        // The caption is unscaled, at the spot f_Punch_Skin uses at scale 1.
        caption(p, text, kCaptionPixels, kCaptionLeft, kCaptionBaseline);
    }
    g.drawImage(QPoint(0, 0), back);
}

void Back_HOR(QPainter& g) {
    // The ground and rings at scale 1 over the whole strip.
    MakeCircles(g, kStripWidth, kStripHeight, 1.0f);
    // Two grey lines along the top and two black ones along the bottom frame the strip.
    line(g, kTopLine, 0, 0, kStripWidth, 0);
    line(g, kSecondLine, 0, 1, kStripWidth, 1);
    line(g, kBlack, 0, kStripHeight - 1, kStripWidth, kStripHeight - 1);
    line(g, kBlack, 0, kStripHeight - 2, kStripWidth, kStripHeight - 2);
    // Plates are painted in table order.
    for (const auto& f : kHorizontalFrames) f_Punch_Skin(g, f.caption, f.left, f.top, f.width, f.height, 1.0f);
}

void Back_VER(QPainter& g, std::int64_t width, std::int64_t height, float scale) {
    MakeCircles(g, width, height, scale);
    // Exact comparison: only a scale of exactly 1.0 counts as full size, for the heading, the top
    // lines and the logo.
    const bool full = scale == 1.0f;
    auto frame = [&](const SkinFrame& f) {
        std::string heading = f.caption;
        // At full size " UNISON" loses its leading blank; at every other scale it keeps it.
        if (full && heading == " UNISON") heading = "UNISON";
        f_Punch_Skin(g, heading, f.left, f.top, f.width, f.height, scale);
    };
    // The first frame goes before the top lines, the middle frames after them, and the last frame
    // after the small logo.
    frame(kVerticalFrames[0]);
    if (full) {
        line(g, kTopLine, 0, 0, static_cast<double>(width), 0);
        line(g, kSecondLine, 0, 1, static_cast<double>(width), 1);
        g.setPen(skinColour(kBlack));
    }
    // Frames 1 up to the one before last; the first and last are painted separately.
    for (std::size_t i = 1; i + 1 < kVerticalFrames.size(); ++i) frame(kVerticalFrames[i]);
    const QImage& small = Migration_Module::dz_8;
    if (!small.isNull()) {
        // At full size the whole small logo is drawn; otherwise only its top-left 130 x 48 part,
        // at its unscaled place and size.
        if (full)
            g.drawImage(QPoint(kSmallLogoLeft, kSmallLogoTop), small);
        else
            g.drawImage(QRect(kSmallLogoLeft, kSmallLogoTop, kSmallLogoWidth, kSmallLogoHeight), small,
                        QRect(0, 0, kSmallLogoWidth, kSmallLogoHeight));
    }
    frame(kVerticalFrames.back());
}

}  // namespace vx::Par_Module

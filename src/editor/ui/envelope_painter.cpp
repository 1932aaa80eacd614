/*
 * Builds and paints the envelope graph's two pictures. compose makes a background sized to the
 * graph, fills it with the skin colour and lays a slice of the envelope frame over it. paint
 * copies that background and draws the graph on the copy with paintEnvelope, so each paint starts
 * from an untouched background. compose must run first: while the background is null, paint does
 * nothing.
 */
#include "editor/ui/envelope_painter.h"

#include <QPainter>
#include <QPolygon>
#include <algorithm>
#include <string>

#include "app/ui/start_pictures.h"
#include "widgets/prefer_module.h"
#include "widgets/ui/painter_state.h"
#include "widgets/ui/skin_canvas.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

const QColor kShape(0x5F, 0x44, 0x05);
const QColor kLines(0xC9, 0x91, 0x0E);
const QColor kHeldText(0xF4, 0xCF, 0xA6);
constexpr int kHeldTextSize = 9;
constexpr int kHandle = 4;

// Pictures beyond this are not made: the graph is a fixed small picture.
constexpr long long kMaxSide = 10000;

// Null for a graph with an empty side or a side over kMaxSide; compose and paint treat a null
// background as nothing to draw. The image comes back unfilled, so compose fills it.
QImage blank(const EnvClassV& graph) {
    if (graph.EWidth <= 0 || graph.EHeight <= 0 || graph.EWidth > kMaxSide || graph.EHeight > kMaxSide) return {};
    return QImage(static_cast<int>(graph.EWidth), static_cast<int>(graph.EHeight), QImage::Format_ARGB32);
}

// Far-off points (a huge stored time) are moved to where they are clipped all the same.
int pixel(std::int64_t v) { return static_cast<int>(std::clamp<std::int64_t>(v, -1000000, 1000000)); }

}  // namespace

void QtEnvelopePictures::compose(const EnvClassV& graph) {
    slfBk_ = blank(graph);
    slf_ = blank(graph);
    if (slfBk_.isNull()) return;
    slfBk_.fill(skinColour(Prefer_Module::AppColorSkin));
    const QImage& frame = Migration_Module::Env_Back;
    if (frame.isNull()) return;
    QPainter g(&slfBk_);
    // The frame's region starting at the graph's left and top is drawn at the frame's own width,
    // stretched or squeezed to the graph's height.
    g.drawImage(
        QRectF(0, 0, frame.width(), static_cast<double>(graph.EHeight)), frame,
        QRectF(static_cast<double>(graph.Eleft), static_cast<double>(graph.ETop), frame.width(), frame.height()));
}

void paintEnvelope(QPainter& g, const EnvClassV& graph) {
    g.setRenderHint(QPainter::Antialiasing, false);
    const int n = graph.points();
    QPolygon shape;
    for (int i = 0; i < n; ++i) shape << QPoint(pixel(graph.XX[i]), pixel(graph.YY[i]));
    g.setPen(Qt::NoPen);
    g.setBrush(kShape);
    g.drawPolygon(shape);

    g.setPen(QPen(kLines, 0));
    for (int j = 0; j + 1 < n; ++j) g.drawLine(shape[j], shape[j + 1]);
    g.setPen(Qt::NoPen);
    g.setBrush(kLines);
    for (int i = 0; i < n; ++i)
        if (graph.Box[static_cast<std::size_t>(i)])
            g.drawEllipse(QRect(shape[i].x() - 2, shape[i].y() - 2, kHandle, kHandle));

    if (!graph.Down || graph.DownIndex < 0 || graph.DownIndex >= n) return;
    const auto i = static_cast<std::size_t>(graph.DownIndex);
    const std::string text = std::to_string(graph.ValueX[i]) + " , " + std::to_string(graph.ValueY[i] + graph.offset);
    g.setFont(systemFontPixels(kHeldTextSize));
    g.setPen(kHeldText);
    drawTextAt(g, QString::fromStdString(text), static_cast<double>(graph.XX[i] + 5),
               static_cast<double>(std::max<std::int64_t>(graph.YY[i], 15)));
}

void QtEnvelopePictures::paint(const EnvClassV& graph) {
    if (slfBk_.isNull()) return;
    slf_ = slfBk_.copy();
    QPainter g(&slf_);
    paintEnvelope(g, graph);
}

}  // namespace vx

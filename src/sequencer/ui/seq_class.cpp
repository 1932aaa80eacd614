/*
 * Paints and drives one sequencer row grid whose steps, looks and mouse rules live in its row
 * object Row. Before each paint, slider call, press and release the widget copies its size and
 * place into Row; Row decides what each step looks like and what the mouse does. Row asks for
 * repaints through reDrawRect, which becomes a Qt update of that area. Row.Initialize runs once,
 * on the first show, after the geometry is copied. A press Row claims is tracked by its button,
 * and only that press gets drags and the release.
 */
#include "sequencer/ui/seq_class.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

#include "app/ui/skin_pictures.h"
#include "widgets/ui/skin_canvas.h"

namespace vx {
namespace {

// floor, so -0.3 goes to pixel -1 rather than 0.
QPoint pixelOf(const QPointF& at) { return {int(std::floor(at.x())), int(std::floor(at.y()))}; }
QColor colourOf(std::uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }
QRect rectOf(const seq_grid::Rect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

SeqClass::SeqClass(QWidget* parent) : QWidget(parent) {
    // The row paints every pixel it owns itself and is never erased first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Row.reDrawRect = [this](const seq_grid::Rect& area) { update(rectOf(area)); };
}

void SeqClass::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show initialises, after the geometry copy so Row sees the final size.
    if (opened_) return;
    opened_ = true;
    syncGeometry();
    Row.Initialize();
}

// Copied on every use, since the parent may move or resize the grid between calls.
void SeqClass::syncGeometry() {
    Row.Width = width();
    Row.Height = height();
    Row.Left = x();
    Row.Top = y();
}

void SeqClass::SetSlider(long long step) {
    syncGeometry();
    Row.SetSlider(step);
}

void SeqClass::SetAllSliders() {
    syncGeometry();
    Row.SetAllSliders();
}

void SeqClass::SelectSliders(long long from, long long to, bool on) {
    syncGeometry();
    Row.SelectSliders(from, to, on);
}

void SeqClass::paintEvent(QPaintEvent*) {
    QPainter g(this);
    // A paint that fails ends there; nothing may leave a Qt event handler.
    try {
        Event_Paint(g);
    } catch (...) {
    }
}

void SeqClass::Event_Paint(QPainter& g) {
    syncGeometry();
    // Clears the whole row, then paints every step cap from 0 to kSteps-1.
    g.fillRect(QRect(0, 0, Row.Width, Row.Height), colourOf(seq_grid::kBackground));
    for (int s = 0; s < seq_grid::kSteps; ++s) drawSliderCap(g, s);
}

void SeqClass::drawSliderCap(QPainter& g, int step) {
    // Row supplies the look; the order paints the box, the face image, the reset text, the bar,
    // then the caption over the bar. Empty texts are skipped and each text is centred on its
    // measured width.
    const seq_grid::StepLook look = Row.drawSliderCap(step);
    g.fillRect(rectOf(look.box), colourOf(seq_grid::kBackground));
    setCaptionFont(g, seq_grid::kTextPixels, false);
    if (const QImage& face = _x_littlbut::littlbut(); !face.isNull()) g.drawImage(QPoint(look.left, 0), face);
    const QFontMetricsF metrics(g.font(), g.device());
    auto text = [&](const std::string& t, std::uint32_t colour, int baseline) {
        if (t.empty()) return;
        const QString s = QString::fromStdString(t);
        g.setPen(colourOf(colour));
        drawTextAt(g, s, seq_grid::centredX(look.left, look.width, metrics.horizontalAdvance(s)), baseline);
    };
    text(look.resetText, look.resetColour, seq_grid::kResetBaseline);
    if (look.bar) g.fillRect(rectOf(look.barRect), colourOf(look.barColour));
    text(look.caption, look.captionColour, seq_grid::kCaptionBaseline);
}

void SeqClass::mousePressEvent(QMouseEvent* event) {
    if (held_ != Qt::NoButton) {  // a second button during a claimed press
        event->accept();
        return;
    }
    syncGeometry();
    const QPoint at = pixelOf(event->position());
    // A press Row does not claim is ignored and goes on to the parent widget.
    if (Row.Event_MouseDown(at.x(), at.y())) {
        held_ = event->button();
        event->accept();
    } else {
        event->ignore();
    }
}

void SeqClass::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    // Moves without a claimed press are dropped; a drag uses the geometry copied at the press.
    if (held_ == Qt::NoButton) return;
    const QPoint at = pixelOf(event->position());
    Row.Event_MouseDrag(at.x(), at.y());
}

void SeqClass::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (held_ == Qt::NoButton || event->button() != held_) return;
    held_ = Qt::NoButton;
    syncGeometry();
    const QPoint at = pixelOf(event->position());
    Row.Event_MouseUp(at.x(), at.y());
}

// The wheel always goes on to the parent.
void SeqClass::wheelEvent(QWheelEvent* event) { event->ignore(); }

}  // namespace vx

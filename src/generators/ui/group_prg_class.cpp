#include "generators/ui/group_prg_class.h"

#include <QMouseEvent>
#include <QPainter>
#include <string>

#include "widgets/ui/fitted_text.h"
#include "widgets/ui/name_bytes.h"

namespace vx {

GroupPrgClass::GroupPrgClass(DozarEzado::GroupPrg& model, QWidget* parent) : SkinCanvas(parent), state(model) {
    resize(kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);
    // Without it Qt sends no moves while no button is held, and msX never changes.
    setMouseTracking(true);
    state.reDraw = [this] { reDraw(false); };
    MouseWheel = [this](int, int, std::int64_t dy) { return state.mouseWheel(dy, width()); };
}

GroupPrgClass::~GroupPrgClass() { state.reDraw = nullptr; }

namespace {

// Each text ends this far before what follows it: the next text, the layer
// box or the frame.
constexpr int kGap = 3;

}  // namespace

// The texts keep to their places in the box: the bank-and-number label before
// the name, the stored name before the layer box, the layer's or voice's name
// (on the line under the layer box) before the frame; one too wide is
// narrowed, then made smaller.
void GroupPrgClass::Event_Paint(QPainter& g) {
    const int w = width();
    g.fillRect(rect(), QColor(Qt::black));
    g.setPen(QColor(0xAAAAAA));
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, w - 1, height() - 1);

    constexpr int kLabelLeft = 6, kNameLeft = 40, kLayerNameLeft = 80;
    const int boxLeft = w - DozarEzado::GroupPrg::kLayerBoxReach;
    g.setPen(QColor(0xCCCCCC));
    if (setCaptionFont(g, 12, false))
        drawTextWithin(g, {kLabelLeft, 15}, kNameLeft - kGap - kLabelLeft, NameBytes::shown(state.get_BankProg()));
    g.setPen(QColor(state.comboSource() ? 0xFEFDE2 : 0xFFFFFF));
    drawTextWithin(g, {kNameLeft, 12}, boxLeft - kGap - kNameLeft, NameBytes::shown(state.sourceName()));
    // The box before the line under it: the tops of that line's capitals
    // share the box's last row and show over it.
    PaintLR(g);
    g.setPen(QColor(0xC8E3FB));
    if (setCaptionFont(g, 11, false))
        drawTextWithin(g, {kLayerNameLeft, 26}, w - 1 - kGap - kLayerNameLeft, NameBytes::shown(state.layerName()));
}

void GroupPrgClass::PaintLR(QPainter& g) {
    const double left = width() - DozarEzado::GroupPrg::kLayerBoxReach;
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0x2C3E58));
    g.drawRoundedRect(QRectF(left, 3, 34, 16), 2.5, 2.5);
    g.setPen(QColor(0xAAAAAA));
    g.setBrush(Qt::NoBrush);
    g.drawRoundedRect(QRectF(left + 0.5, 3.5, 33, 15), 2.5, 2.5);
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setPen(QColor(0xFFFFFF));
    if (setCaptionFont(g, 11, true)) drawTextAt(g, NameBytes::shown(state.get_LayerName()), width() - 26, 15);
}

bool GroupPrgClass::Event_MouseDown(int x, int) {
    state.mouseDown(x, width());
    return false;
}

void GroupPrgClass::mouseMoveEvent(QMouseEvent* event) {
    state.mouseMove(int(event->position().x()));
    SkinCanvas::mouseMoveEvent(event);
}

void GroupPrgClass::Event_MouseEnter() {
    if (MouseEnter) MouseEnter();
}

void GroupPrgClass::Event_MouseExit() {
    if (MouseExit) MouseExit();
}

}  // namespace vx

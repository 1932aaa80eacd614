#include "generators/ui/group_prg_class.h"

#include <QMouseEvent>
#include <QPainter>
#include <string>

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

void GroupPrgClass::Event_Paint(QPainter& g) {
    const int w = width();
    g.fillRect(rect(), QColor(Qt::black));
    g.setPen(QColor(0xAAAAAA));
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, w - 1, height() - 1);

    g.setPen(QColor(0xCCCCCC));
    if (setCaptionFont(g, 12, false)) drawTextAt(g, NameBytes::shown(state.get_BankProg()), 6, 15);
    g.setPen(QColor(state.comboSource() ? 0xFEFDE2 : 0xFFFFFF));
    drawTextAt(g, NameBytes::shown(state.sourceName()), 40, 12);
    g.setPen(QColor(0xC8E3FB));
    if (setCaptionFont(g, 11, false)) drawTextAt(g, NameBytes::shown(state.layerName()), 80, 26);
    PaintLR(g);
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

#include "generators/ui/group_prg_class.h"

#include <QPainter>
#include <string>

namespace vx {
namespace {

// Until the picker's own look exists: the bank-and-number label.
QString bankLabel(const DozarEzado::GroupPrg& p) {
    static const char* const kLetters = "ABCD";
    if (p.gBank >= 0 && p.gBank < 4)
        return QString::fromLatin1("%1:%2 ").arg(QChar::fromLatin1(kLetters[p.gBank])).arg(p.gProg + 1);
    if (p.gBank == 4) return QString::fromLatin1("%1 ").arg(p.gProg + 1);
    return {};
}

}  // namespace

GroupPrgClass::GroupPrgClass(DozarEzado::GroupPrg& model, QWidget* parent) : SkinCanvas(parent), state(model) {
    resize(kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);
    state.reDraw = [this] { reDraw(false); };
}

GroupPrgClass::~GroupPrgClass() { state.reDraw = nullptr; }

void GroupPrgClass::Event_Paint(QPainter& g) {
    g.fillRect(rect(), QColor(Qt::black));
    g.setPen(QColor(0xAAAAAA));
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, width() - 1, height() - 1);
    g.setPen(QColor(0xCCCCCC));
    if (setCaptionFont(g, 12, false)) drawTextAt(g, bankLabel(state), 6, 15);
}

bool GroupPrgClass::Event_MouseDown(int, int) { return false; }

void GroupPrgClass::Event_MouseEnter() {
    if (MouseEnter) MouseEnter();
}

void GroupPrgClass::Event_MouseExit() {
    if (MouseExit) MouseExit();
}

}  // namespace vx

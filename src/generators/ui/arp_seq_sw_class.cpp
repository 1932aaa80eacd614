#include "generators/ui/arp_seq_sw_class.h"

#include <QPainter>

#include "widgets/ui/skin_canvas.h"

namespace vx {
namespace {

// Until the strip's own switches exist: one box per switch, lit when on.
void paintSwitch(QPainter& g, const QRect& box, const char* caption, bool on) {
    g.fillRect(box, on ? QColor(0x2C3E58) : QColor(0x101010));
    g.setPen(QColor(0xAAAAAA));
    g.drawRect(box.adjusted(0, 0, -1, -1));
    g.setPen(on ? QColor(0xFFFFFF) : QColor(0x808080));
    if (setCaptionFont(g, 11, on)) drawTextAt(g, QString::fromLatin1(caption), box.left() + 6, box.top() + 14);
}

}  // namespace

ArpSeqSwClass::ArpSeqSwClass(DozarEzado::SwitchStrip& model, QWidget* parent) : QWidget(parent), strip(model) {
    resize(kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);
    strip.reDraw = [this] { update(); };
}

ArpSeqSwClass::~ArpSeqSwClass() { strip.reDraw = nullptr; }

void ArpSeqSwClass::paintEvent(QPaintEvent*) {
    QPainter g(this);
    const int half = width() / 2;
    paintSwitch(g, QRect(0, 0, half - 2, height()), "Arp Off/On", strip.Arp != 0);
    paintSwitch(g, QRect(half + 2, 0, width() - half - 2, height()), "Seq Off/On", strip.Seq != 0);
}

}  // namespace vx

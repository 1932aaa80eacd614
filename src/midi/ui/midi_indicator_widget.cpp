/*
 * Draws one child canvas per lamp of the core's lamp model, each a circle painted in its lamp's
 * lit colour or the shared dark colour, as the model reports. Each lamp's left offset, tooltip and
 * lit colour come from one table indexed by lamp value. The widget listens to notices and repaints
 * only the canvas named by the index of a lamp-topic notice. The strip therefore follows the model
 * only as far as the model announces each change.
 */
#include "midi/ui/midi_indicator_widget.h"

#include <QPainter>

namespace vx {
namespace {

struct LampLook {
    int left;
    const char* tooltip;
    QRgb lit;
};

// Indexed by lamp value. Lefts of 0, 12 and 24 with 7-pixel lamps leave 5-pixel gaps, and the last
// lamp ends at 31, inside the 39-pixel design width.
constexpr LampLook kLooks[MIDIIndicator::kLampCount] = {
    {0, "MIDI In", 0xD9AD48},              // In
    {12, "MIDI IN Controller", 0xD9AD48},  // Kbd
    {24, "MIDI Out", 0xBADC45},            // Out
};
constexpr QRgb kDark = 0x46350F;

// One lamp: a filled circle on a transparent ground.
class LampCanvas : public QWidget {
public:
    LampCanvas(const MIDIIndicator& model, MIDIIndicator::Lamp lamp, QWidget* parent)
        : QWidget(parent), model_(model), lamp_(lamp) {
        setAttribute(Qt::WA_TranslucentBackground);
        setToolTip(kLooks[lamp].tooltip);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(model_.lit(lamp_) ? MIDIIndicatorWidget::litColour(lamp_) : MIDIIndicatorWidget::darkColour());
        p.drawEllipse(QRectF(0, 0, MIDIIndicatorWidget::kLampSize, MIDIIndicatorWidget::kLampSize));
    }

private:
    // Held by reference, so the model must outlive every canvas.
    const MIDIIndicator& model_;
    MIDIIndicator::Lamp lamp_;
};

}  // namespace

MIDIIndicatorWidget::MIDIIndicatorWidget(const MIDIIndicator& model, QWidget* parent)
    : QWidget(parent), model_(model), subscription_([this](const Notice& n) {
          if (n.topic != MIDIIndicator::kTopic || n.index < 0 || n.index >= MIDIIndicator::kLampCount) return;
          canvases_[static_cast<std::size_t>(n.index)]->update();
      }) {
    setAttribute(Qt::WA_TranslucentBackground);
    resize(kDesignWidth, kDesignHeight);
    for (int i = 0; i < MIDIIndicator::kLampCount; ++i) {
        auto lamp = static_cast<MIDIIndicator::Lamp>(i);
        auto* c = new LampCanvas(model_, lamp, this);
        c->setGeometry(lampLeft(lamp), kLampTop, kLampSize, kLampSize);
        canvases_[static_cast<std::size_t>(i)] = c;
    }
}

QColor MIDIIndicatorWidget::litColour(MIDIIndicator::Lamp lamp) { return QColor::fromRgb(kLooks[lamp].lit); }
QColor MIDIIndicatorWidget::darkColour() { return QColor::fromRgb(kDark); }
int MIDIIndicatorWidget::lampLeft(MIDIIndicator::Lamp lamp) { return kLooks[lamp].left; }

}  // namespace vx

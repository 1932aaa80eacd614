#pragma once
// The toolbar's strip of three MIDI activity lamps, drawn from the core's
// lamp model: synthesizer in, controller keyboard in, out.
#include <QWidget>
#include <array>

#include "app/ui/notice_subscription.h"
#include "midi/midi_indicator.h"

namespace vx {

class MIDIIndicatorWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 39;
    static constexpr int kDesignHeight = 12;
    static constexpr int kLampSize = 7;
    static constexpr int kLampTop = 2;

    explicit MIDIIndicatorWidget(const MIDIIndicator& model, QWidget* parent = nullptr);

    static QColor litColour(MIDIIndicator::Lamp lamp);
    static QColor darkColour();
    static int lampLeft(MIDIIndicator::Lamp lamp);
    QWidget* lampCanvas(MIDIIndicator::Lamp lamp) const { return canvases_[lamp]; }

private:
    const MIDIIndicator& model_;
    std::array<QWidget*, MIDIIndicator::kLampCount> canvases_{};
    NoticeSubscription subscription_;
};

}  // namespace vx

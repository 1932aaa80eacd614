#pragma once
// The arpeggiator/sequencer switch strip above a DozarEzado target column:
// paints the two switches of its strip (generators/dozar_ezado_strip.h),
// which the assembly panel owns.
#include <QWidget>

#include "generators/dozar_ezado_strip.h"

namespace vx {

class ArpSeqSwClass : public QWidget {
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 20;

    ArpSeqSwClass(DozarEzado::SwitchStrip& strip, QWidget* parent = nullptr);
    ~ArpSeqSwClass() override;

    DozarEzado::SwitchStrip& strip;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vx

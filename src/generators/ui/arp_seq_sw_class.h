#pragma once
// The arpeggiator/sequencer switch strip above a DozarEzado target column: the
// shared strip host with two LED switches, "Seq Off/On" (106) on the left and
// "Arp Off/On" (104), showing its core strip (generators/dozar_ezado_strip.h),
// which the assembly panel owns. A click changes the parameter through the
// routing like a layer panel's switch; the refresh shows it back.
#include <vector>

#include "app/ui/notice_subscription.h"
#include "generators/dozar_ezado_strip.h"
#include "performance/ui/mixer_strip.h"

namespace vx {

class ArpSeqSwClass : public MixerClass {
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 20;

    // The two switches, arpeggiator first (paint and hit-test order).
    static const std::vector<Row>& switchTable();

    ArpSeqSwClass(DozarEzado::SwitchStrip& strip, QWidget* parent = nullptr);
    ~ArpSeqSwClass() override;

    DozarEzado::SwitchStrip& strip;

protected:
    // A rounded ground in the skin colour outlined in EEEEEE; no heading.
    void paintBackground(QPainter& g) override;

private:
    // Takes the core strip's base and values and repaints the whole strip.
    void follow();

    NoticeSubscription shown_;
};

}  // namespace vx

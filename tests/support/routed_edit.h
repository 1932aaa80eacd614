#pragma once
// Program mode with empty edit buffers, the real parameter routing behind the
// controls, and the simulated instrument answering on the loopback back end.
// Module state is reset on the way in and out.
#include <memory>

#include "base/virtual_scheduler.h"
#include "midi/loopback_backend.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/parameter_routing.h"
#include "params/program_module.h"
#include "support/intake_fixture.h"
#include "support/simulated_instrument.h"
#include "widgets/parameter_control/zvk_con.h"

namespace vx::test {

class RoutedEdit {
public:
    RoutedEdit(LoopbackBackend& midi, VirtualScheduler& clock) {
        resetIntakeState();
        Declarations::InitFlags();
        Program_Module::Doviz_Mode = Program_Module::kProgramMode;
        for (int i = 0; i < 4; ++i) Declaration_Module::T4_PRGE[i].SetData(Bytes(400, 0));
        Declaration_Module::T4_CMBE.SetData(Bytes(1024, 0));
        Program_Module::installRouting();
        instrument = std::make_unique<SimulatedInstrument>(midi, clock);
        instrument->connectEditor();
        midi.clearSent();
    }
    ~RoutedEdit() {
        instrument.reset();
        parameterRoute = nullptr;
        resetIntakeState();
    }
    RoutedEdit(const RoutedEdit&) = delete;
    RoutedEdit& operator=(const RoutedEdit&) = delete;

    std::unique_ptr<SimulatedInstrument> instrument;
};

}  // namespace vx::test

// A control change's road in the core: PRG_Parameter stores it in the edit
// buffer, shows it on the views (recording fakes) and sends it as an NRPN on
// the loopback MIDI system.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/links.h"
#include "base/notifier.h"
#include "base/services.h"
#include "base/virtual_scheduler.h"
#include "midi/loopback_backend.h"
#include "params/declaration_module.h"
#include "params/parameter_routing.h"
#include "params/program_module.h"
#include "support/intake_fixture.h"
#include "support/recording_views.h"
#include "support/scripted_dialogs.h"

namespace {

using namespace vx;

constexpr int kFilterFrequency = 20;  // a layer-A control with a view and an NRPN of its own

void controlChange(benchmark::State& state) {
    VirtualScheduler clock;
    LoopbackBackend midi;
    test::ScriptedDialogs dialogs;
    Notifier notifier;
    services() = Services{&clock, &midi, &dialogs, &notifier};
    installLinks();
    test::resetIntakeState();
    midi.connectOutput(midi.addDestination("synth"));
    Program_Module::Doviz_Mode = Program_Module::kProgramMode;
    for (auto& p : Declaration_Module::T4_PRGE) p.SetData(Bytes(400, 0));
    test::CallLog log;
    auto views = std::make_unique<test::RecordingViews>(log);

    Program_Module::PRG_Parameter(0, kFilterFrequency, 1);
    if (midi.sent().size() != 4 || log.size() != 1)
        state.SkipWithError("the change did not reach the views and the wire");
    long long value = 0;
    for (auto _ : state) {
        Program_Module::PRG_Parameter(0, kFilterFrequency, value);
        value = (value + 1) & 0x7F;
        midi.clearSent();
        log.clear();
    }
    views.reset();
    test::resetIntakeState();
    services() = Services{};
}
BENCHMARK(controlChange);

}  // namespace

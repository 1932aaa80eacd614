// The main editor window offscreen: the combo view switch between the four
// stacked voices and the first alone, with the repaint that follows it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>

#include "app/links.h"
#include "base/notifier.h"
#include "base/services.h"
#include "base/virtual_scheduler.h"
#include "editor/module_conf.h"
#include "editor/ui/main_window.h"
#include "librarian/ui/bank_overview_window.h"
#include "midi/loopback_backend.h"
#include "params/declaration_module.h"
#include "params/par_module.h"
#include "params/program_module.h"
#include "params/t4_module.h"
#include "support/intake_fixture.h"
#include "support/scripted_dialogs.h"

namespace {

using namespace vx;

void comboViewSwitch(benchmark::State& state) {
    int argc = 1;
    char name[] = "main_window_bench";
    char* argv[] = {name, nullptr};
    // Qt picks its platform plugin when QApplication is constructed, so this must be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    VirtualScheduler clock;
    LoopbackBackend midi;
    test::ScriptedDialogs dialogs;
    Notifier notifier;
    // Services are installed before installLinks and the resets, and are cleared last, after the
    // window is gone.
    services() = Services{&clock, &midi, &dialogs, &notifier};
    installLinks();
    test::resetIntakeState();
    Par_Module::reset();
    T4_Module::InitializeParameters();
    // Zeroed edit buffers: four 400-byte programs and one 1024-byte combo, so the window opens on
    // whole records.
    for (auto& r : Declaration_Module::T4_PRGE) r.SetData(Bytes(400, 0));
    Declaration_Module::T4_CMBE.SetData(Bytes(1024, 0));
    {
        auto window = std::make_unique<MainWindow>();
        window->Event_Open();
        Program_Module::Doviz_Mode = Program_Module::kComboMode;
        Program_Module::Layer_ID = 512;
        bool all = true;
        for (auto _ : state) {
            // Alternates between the four stacked voices and the first alone each iteration. Each
            // timed pass is one switch and a synchronous repaint.
            Module_Conf::Switch_View(all);
            window->repaint();
            all = !all;
        }
        window.reset();
        // Runs after the main window is destroyed and while the services are still installed.
        BankOverviewWindow::destroy();
    }
    test::resetIntakeState();
    services() = Services{};
}
BENCHMARK(comboViewSwitch)->Unit(benchmark::kMicrosecond);

}  // namespace

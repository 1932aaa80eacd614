// A genetics page's parent list painting all 128 rows of a bank offscreen,
// as a scroll through a full list asks of it; one breeding with the offspring
// copy and the list refill; the editor's side of one audition.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/links.h"
#include "base/notifier.h"
#include "base/paths.h"
#include "base/services.h"
#include "base/virtual_scheduler.h"
#include "generators/ui/gen_page.h"
#include "midi/loopback_backend.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "support/intake_fixture.h"
#include "support/scripted_dialogs.h"
#include "support/virtual_parameters.h"

namespace {

using namespace vx;

// An offscreen application, virtual services for the page (nothing reaches a
// port), the skin's resources, and the state reset around it.
struct BenchServices {
    int argc = 1;
    char name[20] = "genetics_list_bench";
    char* argv[2] = {name, nullptr};
    QApplication app{(qputenv("QT_QPA_PLATFORM", "offscreen"), argc), argv};
    VirtualScheduler clock;
    LoopbackBackend midi;
    test::ScriptedDialogs dialogs;
    Notifier notifier;
    BenchServices() {
        services() = Services{&clock, &midi, &dialogs, &notifier};
        installLinks();
        test::resetIntakeState();
        test::buildVirtualParameters();
        setResourcesFolder(std::filesystem::path(VX_SOURCE_DIR) / "resources");
    }
    ~BenchServices() {
        test::restoreVirtualParameters();
        test::resetIntakeState();
        services() = Services{};
    }
};

void parentListRows(benchmark::State& state) {
    BenchServices on;
    for (long long n = 0; n < 128; ++n) {
        T4_Program* p = Declaration_Module::bankProgram(0, n);
        p->SetData(Bytes(400, 0x41));
        p->SetName("Program " + std::to_string(n + 1));
    }
    auto page = std::make_unique<SndMutCont_P>();
    page->Prg_M()->core().Populate_Bank(0);
    page->Prg_M()->resize(218, 128 * 32 + 4);
    page->show();
    QImage image(page->Prg_M()->viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state) page->Prg_M()->viewport()->render(&image);
    page.reset();
}
BENCHMARK(parentListRows)->Unit(benchmark::kMillisecond);

// A page with both parents chosen.
void onPage(benchmark::State& state, const std::function<void(SndMutCont_P&)>& run) {
    BenchServices on;
    for (auto& p : Declaration_Module::T4_PRGE) p.SetData(Bytes(400, 0));
    for (long long n = 0; n < 128; ++n) {
        Declaration_Module::bankProgram(0, n)->SetData(Bytes(400, static_cast<std::uint8_t>(n)));
        Declaration_Module::bankProgram(0, n)->SetName("Program " + std::to_string(n + 1));
    }
    {
        auto page = std::make_unique<SndMutCont_P>();
        page->Prg_M()->core().list().selectRows({0});
        page->Prg_D()->core().list().selectRows({5});
        if (!page->genetics().Breed(0)) state.SkipWithError("the first breeding failed");
        for (auto _ : state) run(*page);
    }
}

void breeding(benchmark::State& state) {
    onPage(state, [](SndMutCont_P& page) { page.genetics().Breed(3); });
}
BENCHMARK(breeding)->Unit(benchmark::kMillisecond);

void audition(benchmark::State& state) {
    long long row = 0;
    onPage(state, [&](SndMutCont_P& page) {
        page.genetics().Chosen(GenList::Kids, 4, row);
        row = (row + 1) & 0x7F;
    });
}
BENCHMARK(audition)->Unit(benchmark::kMicrosecond);

}  // namespace

// A genetics page's parent list painting all 128 rows of a bank offscreen,
// as a scroll through a full list asks of it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <filesystem>
#include <memory>

#include "base/paths.h"
#include "generators/ui/gen_page.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"

namespace {

using namespace vx;

void parentListRows(benchmark::State& state) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "genetics_list_bench";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    setResourcesFolder(std::filesystem::path(VX_SOURCE_DIR) / "resources");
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

}  // namespace

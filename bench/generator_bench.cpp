// The generators' two heaviest calls on combos: a breeding of 128 offspring
// and a morph of 101 steps, every row and all four voices taking part.
#include <benchmark/benchmark.h>

#include <memory>

#include "generators/generat_par_class.h"
#include "params/declaration_module.h"
#include "params/module_gen_support.h"

namespace {

using namespace vx;

// Gives each of the 200 indices its own ZvKVirCont, initialised with that index and the same other
// arguments. The ranges are therefore uniform.
ParameterRanges fullRanges() {
    ParameterRanges ranges;
    for (std::size_t d = 0; d < 200; ++d) {
        ranges[d] = std::make_shared<ZvKVirCont>();
        ranges[d]->InitializeMe(static_cast<std::int64_t>(d), "", 0, 255, 0);
    }
    return ranges;
}

Bytes pattern(std::size_t size, int seed) {
    Bytes b(size);
    // (k * 7 + seed) % 256: with seeds 1 and 90 the two parents differ at every byte, for example
    // 1 and 90 at k = 0 and 8 and 97 at k = 1.
    for (std::size_t k = 0; k < size; ++k) b[k] = static_cast<std::uint8_t>((k * 7 + seed) % 256);
    return b;
}

void comboBreeding(benchmark::State& state) {
    const ParameterRanges ranges = fullRanges();
    GeneratParClass gen(ranges);
    // Turns on all four layers, so that every voice takes part.
    for (int v = 0; v < 4; ++v) gen.set_LayerFilter(v, true);
    // Breeding reads its parents from the first combo bank's slots 0 and 1, which must be filled
    // before the loop.
    Declaration_Module::T4_COMB[0][0].SetData(pattern(1024, 1));
    Declaration_Module::T4_COMB[0][1].SetData(pattern(1024, 90));
    for (auto _ : state)
        if (!gen.Generate_T4_C(state.range(0), 0, 0, 0, 1)) state.SkipWithError("the breeding was refused");
}
BENCHMARK(comboBreeding)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void comboMorph(benchmark::State& state) {
    const ParameterRanges ranges = fullRanges();
    GeneratParClass gen(ranges);
    for (int v = 0; v < 4; ++v) gen.set_LayerFilter(v, true);
    // Morphing reads the generator's own MOM and DAD combos, not bank slots.
    gen.MOM_P12_C.SetData(pattern(1024, 1));
    gen.DAD_P12_C.SetData(pattern(1024, 90));
    for (auto _ : state)
        if (!gen.Morph_Function_C()) state.SkipWithError("the morph was refused");
}
BENCHMARK(comboMorph)->Unit(benchmark::kMillisecond);

}  // namespace

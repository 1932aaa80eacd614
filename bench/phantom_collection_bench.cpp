// A full combo collection (1,001 banks, about 131 MB) written to a file and
// read back: each direction is one pass over the bytes. Peak memory is
// reported as a counter.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>

#include "base/atomic_file.h"
#include "phantom/collection_file.h"

namespace {

using namespace vx;

constexpr std::size_t kComboBank = 131072;
constexpr std::size_t kBanks = 1001;

double peakMegabytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void writeAndReadFullComboCollection(benchmark::State& state) {
    const std::vector<Bytes> banks(kBanks, Bytes(kComboBank, 0x2A));
    const std::vector<std::string> names(kBanks, "A bank name");
    const auto path = std::filesystem::temp_directory_path() / ("vx_phantom_bench_" + std::to_string(::getpid()));
    for (auto _ : state) {
        const bool saved = saveFileAtomically(path, CollectionFile::write(banks, names));
        const auto file = readWholeFile(path);
        const auto back = file ? CollectionFile::read(*file, kComboBank) : std::nullopt;
        benchmark::DoNotOptimize(saved);
        benchmark::DoNotOptimize(back);
    }
    std::filesystem::remove(path);
    state.counters["peak_MB"] = peakMegabytes();
}
BENCHMARK(writeAndReadFullComboCollection)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

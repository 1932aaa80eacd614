// A program library of 100,000 programs, written by the library's own quit
// save and loaded as the editor's start does: the time of the load and the
// resident memory it adds, against the file's size. One load is measured
// for memory (a fresh process's figure); the time is the median of several.
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/paths.h"
#include "librarian/library_store.h"

namespace {

using namespace vx;
namespace fs = std::filesystem;

constexpr long long kPrograms = 100000;
constexpr int kTimedLoads = 9;

// Resident memory in kB, from /proc/self/status.
long long residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
    return -1;
}

long long programsIn(const Library_pClass& lib) {
    long long n = 0;
    for (long long c = 0; c < kLibraryCategories; ++c) n += lib.getCatSize(c);
    return n;
}

// The library's automatic file, written by the quit save.
bool writeLibrary() {
    Library_pClass lib;
    for (long long i = 0; i < kPrograms; ++i) {
        Bytes record(static_cast<std::size_t>(Library_pClass::ItemSize));
        for (std::size_t b = 0; b < record.size(); ++b) record[b] = static_cast<std::uint8_t>((i * 31 + b) & 0x7F);
        std::string name = "Program " + std::to_string(i);
        name.resize(kNameLength, ' ');
        std::copy(name.begin(), name.end(), record.begin() + static_cast<std::ptrdiff_t>(kNamePos));
        if (!lib.AddItem(record, i % 26)) return false;
    }
    return lib.PreSave_Lib();
}

double loadMilliseconds(long long* programs) {
    Library_pClass lib;
    const auto t0 = std::chrono::steady_clock::now();
    lib.Constructor();
    const auto t1 = std::chrono::steady_clock::now();
    *programs = programsIn(lib);
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

}  // namespace

int main() {
    const fs::path folder = fs::temp_directory_path() / ("vx_library_load_bench_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    setDataFolder(folder);
    if (!writeLibrary()) {
        std::fprintf(stderr, "library_load_bench: the library could not be written\n");
        return 1;
    }
    // What the writer freed goes back to the system, so the load cannot
    // reuse it unseen.
    ::malloc_trim(0);
    const double fileMb = static_cast<double>(fs::file_size(folder / Library_pClass::kAutoFile)) / (1024.0 * 1024.0);

    long long programs = 0;
    double firstMs = 0;
    double addedMb = 0;
    {
        Library_pClass lib;
        const long long before = residentKb();
        const auto t0 = std::chrono::steady_clock::now();
        lib.Constructor();
        const auto t1 = std::chrono::steady_clock::now();
        addedMb = static_cast<double>(residentKb() - before) / 1024.0;
        firstMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
        programs = programsIn(lib);
    }
    std::vector<double> times;
    for (int i = 0; i < kTimedLoads; ++i) {
        long long n = 0;
        times.push_back(loadMilliseconds(&n));
        if (n != programs) programs = -1;
    }
    std::sort(times.begin(), times.end());
    fs::remove_all(folder);
    if (programs != kPrograms) {
        std::fprintf(stderr, "library_load_bench: %lld programs loaded of %lld\n", programs, kPrograms);
        return 1;
    }
    std::printf("library load: %lld programs, file %.1f MB\n", programs, fileMb);
    std::printf("  load time: first %.1f ms, median of %d %.1f ms (target at most 150 ms)\n", firstMs, kTimedLoads,
                times[times.size() / 2]);
    std::printf("  resident memory added: %.1f MB = %.2f x the file (target at most 1.5 x)\n", addedMb,
                addedMb / fileMb);
    return 0;
}

/*
 * Reads the factory file from the resources folder once and keeps its bytes for the run. Tests may
 * clear or supply those bytes. An empty resources folder or a failed read leaves the bytes empty,
 * and the read is not tried again.
 */
#include "app/factory_bank.h"

#include "app/paths.h"
#include "files/atomic_file.h"

namespace vx::_x_zevevurazu {
namespace {
bool loaded = false;
Bytes permaText;
}  // namespace

const Bytes& zevevurazu() {
    if (loaded) return permaText;
    loaded = true;  // a read that finds nothing is not tried again
    const auto folder = resourcesFolder();
    if (folder.empty()) return permaText;
    if (auto bytes = readWholeFile(folder / kFileName)) permaText = std::move(*bytes);
    return permaText;
}

void reset() {
    loaded = false;
    permaText.clear();
}

void inject(Bytes bytes) {
    loaded = true;
    permaText = std::move(bytes);
}

}  // namespace vx::_x_zevevurazu

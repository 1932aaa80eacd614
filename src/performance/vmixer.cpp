#include "performance/vmixer.h"

#include "base/windows.h"
#include "params/declaration_module.h"
#include "params/program_module.h"

namespace vx::VMixer {
namespace {

constexpr int kComboFirst = 512;
constexpr int kVoiceStep = 256;

bool programMode(long long id) { return id == 0 || id == 200; }
bool comboMode(long long id) { return id == 512 || id == 768 || id == 1024 || id == 1280; }

int byteOf(const Bytes* data, long long at) {
    if (!data || at < 0 || at >= static_cast<long long>(data->size())) return 0;
    return (*data)[static_cast<std::size_t>(at)];
}

}  // namespace

void ShowMe() { Windows::show(Windows::Id::VMixer); }

int stripsShown(long long layerId) { return programMode(layerId) ? 2 : comboMode(layerId) ? kStrips : 0; }

std::optional<int> stripBase(int strip, long long layerId) {
    if (strip < 0 || strip >= kStrips) return std::nullopt;
    if (programMode(layerId)) return strip < 2 ? std::optional<int>(strip * 200) : std::nullopt;
    if (comboMode(layerId)) return kComboFirst + kVoiceStep * strip;
    return std::nullopt;
}

std::string heading(int strip, long long layerId) {
    if (strip < 0 || strip >= kStrips) return {};
    if (programMode(layerId)) return strip == 0 ? "Layer A" : strip == 1 ? "Layer B" : "";
    if (comboMode(layerId)) return "Voice " + std::to_string(strip + 1);
    return {};
}

std::optional<int> displayByte(int base, int offset) {
    if (base == 0 || base == 200) {
        const auto part = static_cast<std::size_t>(Program_Module::CUR_CHANNEL);
        if (part >= Declaration_Module::T4_PRGE.size()) return std::nullopt;
        return byteOf(Declaration_Module::T4_PRGE[part].Data.get(), base + offset);
    }
    if (comboMode(base)) return byteOf(Declaration_Module::T4_CMBE.Data.get(), base - kComboFirst + offset);
    return std::nullopt;
}

}  // namespace vx::VMixer

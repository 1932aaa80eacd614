/*
 * Maps the mixer's strips to edit-buffer bases for the current mode and reads the byte under a
 * strip's control. stripsShown, stripBase and heading each branch on the same test of the layer
 * id: program base first, then combo base, else nothing. displayByte takes a base that stripBase
 * returned.
 */
#include "performance/vmixer.h"

#include "base/windows.h"
#include "params/declaration_module.h"
#include "params/program_module.h"
#include "sysex/map_module.h"

namespace vx::VMixer {
namespace {

constexpr int kComboFirst = 512;
constexpr int kVoiceStep = 256;

int byteOf(const Bytes* data, long long at) {
    // An out-of-range index or a null buffer reads as 0 rather than failing.
    if (!data || at < 0 || at >= static_cast<long long>(data->size())) return 0;
    return (*data)[static_cast<std::size_t>(at)];
}

}  // namespace

void ShowMe() { Windows::show(Windows::Id::VMixer); }

int stripsShown(long long layerId) {
    return MapModule::isProgramBase(layerId) ? 2 : MapModule::isComboBase(layerId) ? kStrips : 0;
}

std::optional<int> stripBase(int strip, long long layerId) {
    if (strip < 0 || strip >= kStrips) return std::nullopt;
    if (MapModule::isProgramBase(layerId)) return strip < 2 ? std::optional<int>(strip * 200) : std::nullopt;
    // Voices sit 256 apart from 512: strip 2 takes 512 + 256 × 2 = 1024.
    if (MapModule::isComboBase(layerId)) return kComboFirst + kVoiceStep * strip;
    return std::nullopt;
}

std::string heading(int strip, long long layerId) {
    if (strip < 0 || strip >= kStrips) return {};
    if (MapModule::isProgramBase(layerId)) return strip == 0 ? "Layer A" : strip == 1 ? "Layer B" : "";
    if (MapModule::isComboBase(layerId)) return "Voice " + std::to_string(strip + 1);
    return {};
}

std::optional<int> displayByte(int base, int offset) {
    if (base == 0 || base == 200) {
        const auto part = static_cast<std::size_t>(Program_Module::CUR_CHANNEL);
        if (part >= Declaration_Module::T4_PRGE.size()) return std::nullopt;
        return byteOf(Declaration_Module::T4_PRGE[part].Data.get(), base + offset);
    }
    if (MapModule::isComboBase(base))
        return byteOf(Declaration_Module::T4_CMBE.Data.get(), base - kComboFirst + offset);
    return std::nullopt;
}

}  // namespace vx::VMixer

/*
 * Reads and writes the per-voice parts of a combo block. Each voice V starts at 256 * V, and its
 * sequence, tempo and clock-divide bytes sit at the shared layer offsets from that start.
 * Parameter bases 512-1280 map to voice starts 0-768 through startOfBase, which every base-taking
 * method uses. All access goes through T4_Record's range-checked helpers.
 */
#include "records/t4_combo.h"

#include "sysex/vuv_format.h"

namespace vx {
namespace {
using namespace LayerOffset;
constexpr std::size_t kVoiceSize = 256;

std::size_t voiceStart(int voice) { return static_cast<std::size_t>(voice) * kVoiceSize; }

// Block start of the voice with a parameter base, or -1 when base names none.
long long startOfBase(int base) {
    switch (base) {
        case T4_Combo::kVoice1:
        case T4_Combo::kVoice2:
        case T4_Combo::kVoice3:
        case T4_Combo::kVoice4:
            // Base 1024 gives start 512, voice 3's block.
            return base - T4_Combo::kVoice1;
        default:
            return -1;
    }
}
}  // namespace

Bytes T4_Combo::sequence(int voice) const { return bytesAt(voiceStart(voice) + kSequence, kSequenceLength); }
int T4_Combo::tempo(int voice) const { return byteAt(voiceStart(voice) + kTempo); }
int T4_Combo::clockDiv(int voice) const { return byteAt(voiceStart(voice) + kClockDiv); }

Bytes T4_Combo::GetVoice(int base) const {
    const auto start = startOfBase(base);
    // A base that names no voice (-1) falls back to voice 1 at start 0.
    return bytesAt(start > 0 ? static_cast<std::size_t>(start) : 0, kLayerSize);
}

void T4_Combo::SetVoice(int base, const Bytes& layer) {
    const auto start = startOfBase(base);
    // Unlike GetVoice, an unknown base is ignored instead of redirected to voice 1.
    if (start < 0) return;
    copyLayer(static_cast<std::size_t>(start), layer);
}

void T4_Combo::SetVoiceName(int base, const std::string& name) {
    if (base == kVoice1) return;  // the combo's name: SetName writes it
    const auto start = startOfBase(base);
    if (start < 0) return;
    writeName(static_cast<std::size_t>(start) + kNamePos, name);
}

std::string T4_Combo::VoiceName(int base) const {
    if (base == kVoice1) return Name();
    const auto start = startOfBase(base);
    if (start < 0) return {};
    return textAt(static_cast<std::size_t>(start) + kNamePos, kNameLength);
}

std::string T4_Combo::getVoiceName(int index) const {
    if (index < 0 || index > 3) return {};
    // Index 2 gives base 512 + 2 * 256 = 1024, voice 3.
    return VoiceName(kVoice1 + index * static_cast<int>(kVoiceSize));
}

// The bank argument is fixed at 0 for combos.
Bytes T4_Combo::Format_Program_ROM(long long number) const { return VUV_Format::Format_Combo_Set(*this, 0, number); }

}  // namespace vx

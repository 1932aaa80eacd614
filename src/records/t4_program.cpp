/*
 * Reads the two layers of a program block at bases 0 and 200 through T4_Record's bounds-checked
 * accessors, so any position past a short block raises OutOfBlockError. Each per-layer value is a
 * shared layer offset added to a layer base. For example, BPM2 reads 200 + 101 = byte 301.
 */
#include "records/t4_program.h"

#include "sysex/vuv_format.h"

namespace vx {
namespace {
using namespace LayerOffset;
constexpr std::size_t kSecondNamePos = 384;
}  // namespace

Bytes T4_Program::Sequence1() const { return bytesAt(kLayerA + kSequence, kSequenceLength); }
Bytes T4_Program::Sequence2() const { return bytesAt(kLayerB + kSequence, kSequenceLength); }
int T4_Program::BPM1() const { return byteAt(kLayerA + kTempo); }
int T4_Program::BPM2() const { return byteAt(kLayerB + kTempo); }
int T4_Program::ClockDiv1() const { return byteAt(kLayerA + kClockDiv); }
int T4_Program::ClockDiv2() const { return byteAt(kLayerB + kClockDiv); }

Bytes T4_Program::GetLayer(int base) const {
    // Checked here because a negative int would turn into a huge size_t; bytesAt range-checks any
    // other base.
    if (base < 0) throw OutOfBlockError("negative layer base");
    return bytesAt(static_cast<std::size_t>(base), kLayerSize);
}

void T4_Program::SetLayer(int base, const Bytes& layer) {
    // Base 100, for example, does nothing even though it lies inside the block.
    if (base != kLayerA && base != kLayerB) return;
    copyLayer(static_cast<std::size_t>(base), layer);
}

std::string T4_Program::getLayerName(int layer) const {
    if (layer == 0) return Name();
    // Bytes 384-399 are returned as stored, with no blank trimming.
    if (layer == 1) return textAt(kSecondNamePos, kNameLength);
    return {};
}

bool T4_Program::Arp_ON() const {
    // With no installed position, the arpeggiator is read at offset 0.
    const std::int64_t pos = recordSources.arpOnOffset ? *recordSources.arpOnOffset : 0;
    if (pos < 0) throw OutOfBlockError("negative arpeggiator position");
    return byteAt(static_cast<std::size_t>(pos)) > 0;
}

bool T4_Program::SEQ_ON() const { return byteAt(kLayerA + kSequencerOn) > 0; }
bool T4_Program::is_Unison() const { return byteAt(kLayerA + kUnison) > 0; }

Bytes T4_Program::Format_Program_ROM(long long bank, long long number) const {
    return VUV_Format::Format_Program_Set(*this, bank, number);
}

std::string T4_Program::AB_MODE() const {
    // Byte 100 of layer A decides; layer B's mode byte (300) is not read.
    switch (byteAt(kABMode)) {
        case 0:
            return "NOR";
        case 1:
            return "STK";
        case 2:
            return "SPL";
        default:
            return {};
    }
}

}  // namespace vx

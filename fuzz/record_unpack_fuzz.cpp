// Any byte string as a received program or combo dump, edit-buffer and stored
// form: the record gets its kind's block or an empty one, never anything in
// between; and packing what was unpacked gives back the payload's low 7 bits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "records/t4_combo.h"
#include "records/t4_program.h"
#include "sysex/vuv_zip.h"

namespace {

using vx::Bytes;

void require(bool ok) {
    if (!ok) std::abort();
}

template <class Record, class Kind>
void unpackBoth(const Bytes& message) {
    Record edit;
    edit.UnPackE(message);
    const bool editWhole = message.size() >= Kind::kEditPayloadPos + Kind::kPackedSize;
    require(edit.OK() == editWhole);
    require(edit.Data->size() == (editWhole ? Kind::kBlockSize : 0));

    Record stored;
    stored.UnPackR(message);
    const bool storedWhole = message.size() >= Kind::kDumpPayloadPos + Kind::kPackedSize;
    require(stored.OK() == storedWhole);
    if (storedWhole) {
        (void)stored.Name();
        (void)stored.Cat();
    }
}

// The payload as unpacking reads it: each byte's low 7 bits, and in a last,
// short group of the packing only the top bits that name a block byte.
Bytes asRead(Bytes payload, std::size_t blockSize) {
    for (auto& b : payload) b &= 0x7F;
    const std::size_t lastGroup = (blockSize / 7) * 8;
    const std::size_t inLastGroup = blockSize % 7;
    if (inLastGroup != 0 && lastGroup < payload.size())
        payload[lastGroup] &= static_cast<std::uint8_t>((1u << inLastGroup) - 1);
    return payload;
}

void roundTrip(const Bytes& data, std::size_t blockSize, std::size_t packedSize) {
    if (data.size() < packedSize) return;
    const Bytes payload(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(packedSize));
    const Bytes block = vx::VUV_Zip::UnPackData(payload);
    require(block.size() == blockSize);
    require(vx::VUV_Zip::PackData(block) == asRead(payload, blockSize));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Bytes message(data, data + size);
    unpackBoth<vx::T4_Program, vx::ProgramKind>(message);
    unpackBoth<vx::T4_Combo, vx::ComboKind>(message);
    roundTrip(message, vx::ProgramKind::kBlockSize, vx::ProgramKind::kPackedSize);
    roundTrip(message, vx::ComboKind::kBlockSize, vx::ComboKind::kPackedSize);
    roundTrip(message, 256, 293);
    return 0;
}

/*
 * Implements the block access shared by program and combo records. Every read and write goes
 * through block() and requireRange, so a missing block raises MissingObjectError and a short one
 * raises OutOfBlockError before any byte is touched. CopyFrom, SetData, SetCat, INITIALIZE and the
 * unpackers replace the shared pointer. SetName, NameCL, copyLayer and the DozarEzado copies write
 * in place, so their changes reach every record sharing the block. The DozarEzado copies first
 * load PM_FLT through set_PMfilters, then copy a whole layer via copyLayer or one group's offsets
 * from groupOffsets.
 */
#include "records/t4_record.h"

#include <algorithm>
#include <vector>

#include "sysex/vuv_zip.h"

namespace vx {
namespace {

bool isWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// Group 12 stands for the sequencer steps alone; group 17 for the sequencer controls plus the
// steps.
constexpr int kGroupSequencerSteps = 12;
constexpr int kGroupSequencer = 17;
constexpr std::size_t kFilteredFlags = 200;  // flag 200 is never loaded

// The control groups that group 17 gathers.
bool isSequencerGroup(int g) { return g == 4 || g == 12 || g == 13 || g == 14; }

// The layer offsets a group copy writes, ascending: those of the group's
// controls (an offset without a control is in group 0, below the steps), and
// for the sequencer codes the step bytes, which no control carries.
std::vector<std::size_t> groupOffsets(long long group) {
    std::vector<std::size_t> offsets;
    // Group 0 (offsets without a control) and anything above 17 yield no offsets.
    if (group < 1 || group > kGroupSequencer) return offsets;
    // Group 12 skips the control scan and writes only the steps. Without an installed group table,
    // only groups 12 and 17 yield offsets.
    if (group != kGroupSequencerSteps && recordSources.layerOffsetGroup)
        for (int k = 0; k < static_cast<int>(LayerOffset::kSequence); ++k) {
            const int g = recordSources.layerOffsetGroup(k);
            if (group == kGroupSequencer ? isSequencerGroup(g) : g == group)
                offsets.push_back(static_cast<std::size_t>(k));
        }
    // Steps 120-183 are appended last, which keeps the list ascending; copyGroup relies on this
    // for its span.
    if (group == kGroupSequencerSteps || group == kGroupSequencer)
        for (std::size_t k = LayerOffset::kSequence; k < kLayerSize; ++k) offsets.push_back(k);
    return offsets;
}

template <class Kind>
bool isLayerIndex(long long index) {
    // Programs accept indexes 0-1, combos 0-3.
    return index >= 0 && index < Kind::kLayerCount;
}

template <class Kind>
std::size_t layerStart(long long index) {
    // Program layer 1 starts at 200; combo voice 3 (index 2) starts at 512.
    return static_cast<std::size_t>(index) * Kind::kLayerStride;
}

}  // namespace

std::string trimText(const std::string& text) {
    auto first = std::find_if_not(text.begin(), text.end(), isWhite);
    auto last = std::find_if_not(text.rbegin(), text.rend(), isWhite).base();
    // For an all-blank text, first ends past last, so the result is empty.
    return first < last ? std::string(first, last) : std::string();
}

template <class Kind>
Bytes& T4_Record<Kind>::block() const {
    // Every accessor reaches the block through here, directly or via requireRange.
    if (!Data) throw MissingObjectError("record has no block");
    return *Data;
}

template <class Kind>
void T4_Record<Kind>::requireRange(std::size_t pos, std::size_t length) const {
    const auto size = block().size();
    // Written as length > size - pos so that pos + length cannot overflow; pos == size with length
    // 0 passes.
    if (pos > size || length > size - pos)
        throw OutOfBlockError("position " + std::to_string(pos + length - 1) + " lies beyond a block of " +
                              std::to_string(size) + " bytes");
}

template <class Kind>
std::uint8_t T4_Record<Kind>::byteAt(std::size_t pos) const {
    requireRange(pos, 1);
    // requireRange has already shown that Data is non-null and pos lies inside it.
    return (*Data)[pos];
}

template <class Kind>
Bytes T4_Record<Kind>::bytesAt(std::size_t pos, std::size_t length) const {
    requireRange(pos, length);
    return Bytes(Data->begin() + static_cast<std::ptrdiff_t>(pos),
                 Data->begin() + static_cast<std::ptrdiff_t>(pos + length));
}

template <class Kind>
std::string T4_Record<Kind>::textAt(std::size_t pos, std::size_t length) const {
    requireRange(pos, length);
    // Bytes become chars unchanged, blanks and control bytes included.
    return std::string(Data->begin() + static_cast<std::ptrdiff_t>(pos),
                       Data->begin() + static_cast<std::ptrdiff_t>(pos + length));
}

template <class Kind>
void T4_Record<Kind>::writeName(std::size_t pos, const std::string& name) {
    requireRange(pos, kNameLength);
    // A 3-byte name leaves bytes 3-15 blank; a 20-byte name loses its last 4 bytes.
    for (std::size_t i = 0; i < kNameLength; ++i)
        (*Data)[pos + i] = i < name.size() ? static_cast<std::uint8_t>(name[i]) : std::uint8_t{' '};
}

template <class Kind>
void T4_Record<Kind>::copyLayer(std::size_t start, const Bytes& layer) {
    // The size is checked before the range, so a wrong-sized layer returns quietly even when the
    // block is missing.
    if (layer.size() != kLayerSize) return;
    requireRange(start, kLayerSize);
    auto& b = *Data;
    auto copy = [&](std::size_t from, std::size_t to) {
        std::copy(layer.begin() + static_cast<std::ptrdiff_t>(from),
                  layer.begin() + static_cast<std::ptrdiff_t>(to + 1),
                  b.begin() + static_cast<std::ptrdiff_t>(start + from));
    };
    // Destination bytes 99-100 and 111-119 are skipped. Each end is inclusive, so copy(0, 98)
    // writes 99 bytes, and the three copies write 173 in all.
    copy(0, 98);
    copy(101, 110);
    copy(120, 183);
}

template <class Kind>
std::string T4_Record<Kind>::Name() const {
    return textAt(kNamePos, kNameLength);
}

template <class Kind>
void T4_Record<Kind>::SetName(const std::string& name) {
    writeName(kNamePos, name);
}

template <class Kind>
std::string T4_Record<Kind>::NameTrim() const {
    return trimText(Name());
}

template <class Kind>
std::string T4_Record<Kind>::NameCL() {
    requireRange(kNamePos, kNameLength);
    // Writes in place, so records sharing the block see the cleaned name too.
    for (std::size_t i = kNamePos; i < kNamePos + kNameLength; ++i)
        if ((*Data)[i] < 20) (*Data)[i] = ' ';
    return Name();
}

template <class Kind>
int T4_Record<Kind>::Cat() const {
    return byteAt(Kind::kCategoryPos);
}

template <class Kind>
void T4_Record<Kind>::SetCat(long long category) {
    if (category < 0 || category > 255) return;
    // The range is checked before copying, so a short block throws without replacing Data.
    requireRange(Kind::kCategoryPos, 1);
    auto fresh = std::make_shared<Bytes>(*Data);
    (*fresh)[Kind::kCategoryPos] = static_cast<std::uint8_t>(category);
    Data = std::move(fresh);
}

template <class Kind>
std::string T4_Record<Kind>::Category() const {
    const CategoryLabels* labels = Kind::labels();
    const auto cat = static_cast<std::size_t>(Cat());
    return labels && cat < labels->size() ? (*labels)[cat] : std::string();
}

template <class Kind>
Bytes T4_Record<Kind>::GetData() const {
    // Throws MissingObjectError for a record without a block; otherwise returns a full copy.
    return block();
}

template <class Kind>
bool T4_Record<Kind>::OK() {
    // A null block becomes an empty one. OK then returns false, and later accessors raise
    // OutOfBlockError instead of MissingObjectError.
    if (!Data) Data = std::make_shared<Bytes>();
    return Data->size() == kBlockSize;
}

template <class Kind>
void T4_Record<Kind>::CopyFrom(const T4_Record& source) {
    // source.block() throws for a source without a block, leaving this record's Data unchanged.
    Data = std::make_shared<Bytes>(source.block());
}

template <class Kind>
void T4_Record<Kind>::SetData(const Bytes& bytes) {
    Data = std::make_shared<Bytes>(bytes);
}

template <class Kind>
void T4_Record<Kind>::INITIALIZE() {
    const Bytes section = recordSources.factorySection
                              ? recordSources.factorySection(Kind::kFactoryStart, Kind::kFactoryEnd)
                              : Bytes{};
    // For programs, 127 * 400 = 50800, so the section must hold at least 51200 bytes. For combos,
    // 21 * 1024 = 21504, so it needs at least 22528.
    const std::size_t from = Kind::kFactoryIndex * kBlockSize;
    if (section.size() >= from + kBlockSize)
        Data = std::make_shared<Bytes>(section.begin() + static_cast<std::ptrdiff_t>(from),
                                       section.begin() + static_cast<std::ptrdiff_t>(from + kBlockSize));
    else
        Data = std::make_shared<Bytes>(kBlockSize, 0);  // no factory sound: a neutral one
    // One space, padded by writeName to 16 blanks; this also runs on the zero block.
    SetName(" ");
}

template <class Kind>
void T4_Record<Kind>::unpackFrom(const Bytes& message, std::size_t payloadPos) {
    Bytes payload;
    // Program Data needs 6 + 439 = 445 bytes, and the closing F7 makes the 446-byte dump. A combo
    // edit buffer is 4 + 1171 + 1 = 1176 bytes. Bytes after the payload are not read.
    if (message.size() >= payloadPos + Kind::kPackedSize)
        payload.assign(message.begin() + static_cast<std::ptrdiff_t>(payloadPos),
                       message.begin() + static_cast<std::ptrdiff_t>(payloadPos + Kind::kPackedSize));
    // A short message hands an empty payload to the unpacker.
    Data = std::make_shared<Bytes>(VUV_Zip::UnPackData(payload));
}

template <class Kind>
void T4_Record<Kind>::UnPackE(const Bytes& message) {
    unpackFrom(message, Kind::kEditPayloadPos);
}

template <class Kind>
void T4_Record<Kind>::UnPackR(const Bytes& message) {
    unpackFrom(message, Kind::kDumpPayloadPos);
}

template <class Kind>
void T4_Record<Kind>::set_PMfilters(long long column, bool on) {
    if (!on) {
        // Flag 200 is left as it was.
        std::fill(PM_FLT.begin(), PM_FLT.begin() + kFilteredFlags, false);
        return;
    }
    const FilterFlags* mask = recordSources.exclusionMask ? recordSources.exclusionMask(column) : nullptr;
    // With no installed source, or no mask for the column, the flags keep their previous values.
    if (!mask) return;
    std::copy(mask->begin(), mask->begin() + kFilteredFlags, PM_FLT.begin());
}

template <class Kind>
template <class SourceKind>
void T4_Record<Kind>::copyWhole(long long sourceIndex, long long target, const T4_Record<SourceKind>& source,
                                bool filter) {
    // Flags are loaded before the index check, so even a copy that writes nothing leaves PM_FLT
    // set for the target.
    set_PMfilters(target, filter);
    if (!isLayerIndex<SourceKind>(sourceIndex) || !isLayerIndex<Kind>(target)) return;
    const std::size_t from = layerStart<SourceKind>(sourceIndex);
    const std::size_t to = layerStart<Kind>(target);
    // Both ranges are checked before the write, so a short block changes nothing.
    source.requireRange(from, kLayerSize);
    requireRange(to, kLayerSize);
    const Bytes& src = *source.Data;
    Bytes layer(kLayerSize);
    // A flagged offset takes this record's own byte at the target, so copyLayer rewrites it
    // unchanged. Offsets 99-100 and 111-119 are kept whatever the flags. The layer is built before
    // any write, so copying between layers of one block is safe.
    for (std::size_t k = 0; k < kLayerSize; ++k) layer[k] = filter && PM_FLT[k] ? (*Data)[to + k] : src[from + k];
    copyLayer(to, layer);
}

template <class Kind>
template <class SourceKind>
void T4_Record<Kind>::copyGroup(long long sourceIndex, long long target, long long group,
                                const T4_Record<SourceKind>& source, bool filter) {
    set_PMfilters(target, filter);
    if (!isLayerIndex<SourceKind>(sourceIndex) || !isLayerIndex<Kind>(target)) return;
    const auto offsets = groupOffsets(group);
    if (offsets.empty()) return;
    const std::size_t from = layerStart<SourceKind>(sourceIndex);
    const std::size_t to = layerStart<Kind>(target);
    // Group 17 ends at step 183, so its span is 184. A group of controls below 120 needs only as
    // much block as its highest offset.
    const std::size_t span = offsets.back() + 1;  // offsets ascend
    source.requireRange(from, span);
    requireRange(to, span);
    // Reading the source whole first keeps a copy between layers of one shared
    // block independent of the order of the writes.
    const Bytes src = source.bytesAt(from, span);
    Bytes& dst = *Data;
    // Unlike copyWhole, this writes only the listed offsets, so bytes 99-100 and 111-119 do change
    // when they belong to the group.
    for (std::size_t k : offsets)
        if (!(filter && PM_FLT[k])) dst[to + k] = src[k];
}

template <class Kind>
void T4_Record<Kind>::Fun_SetLayer(long long sourceLayer, long long target, const T4_Record<ProgramKind>& source,
                                   bool filter) {
    // Each wrapper fixes the source kind; the target kind is this record's own, so programs and
    // combos can feed either.
    copyWhole(sourceLayer, target, source, filter);
}

template <class Kind>
void T4_Record<Kind>::Fun_SetVoice(long long sourceVoice, long long target, const T4_Record<ComboKind>& source,
                                   bool filter) {
    copyWhole(sourceVoice, target, source, filter);
}

template <class Kind>
void T4_Record<Kind>::Fun_SetPrgGroup(long long sourceLayer, long long target, long long group,
                                      const T4_Record<ProgramKind>& source, bool filter) {
    // A group outside 1-17 makes groupOffsets empty, so nothing is copied, but PM_FLT is still
    // loaded.
    copyGroup(sourceLayer, target, group, source, filter);
}

template <class Kind>
void T4_Record<Kind>::Fun_SetCmbGroup(long long sourceVoice, long long target, long long group,
                                      const T4_Record<ComboKind>& source, bool filter) {
    copyGroup(sourceVoice, target, group, source, filter);
}

// The member definitions exist only in this file; these instantiations match the header's extern
// declarations.
template class T4_Record<ProgramKind>;
template class T4_Record<ComboKind>;

}  // namespace vx

#pragma once
// What the program and combo records share: a reference-counted block of
// bytes that several records may hold, its 16-byte name field at 184-199, one
// category byte, whole-block copies, the initial sound from the factory banks
// and filling from a received dump. The kinds differ only in sizes and
// positions, given by the Kind parameter. What the records read from the
// editor's modules reaches them through recordSources.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "records/record_errors.h"
#include "records/record_sources.h"
#include "sysex/bytes.h"

namespace vx {

// A record's block. Records that hold the same pointer see each other's
// in-place writes.
using Block = std::shared_ptr<Bytes>;

inline constexpr std::size_t kLayerSize = 184;  // parameters of one layer or voice
inline constexpr std::size_t kNamePos = 184;    // 16-byte name field
inline constexpr std::size_t kNameLength = 16;

// Offsets inside a layer block, the same in a program layer and a combo voice.
namespace LayerOffset {
inline constexpr std::size_t kClockDiv = 92;  // the byte the sequence templates keep
inline constexpr std::size_t kUnison = 95;
inline constexpr std::size_t kABMode = 100;
inline constexpr std::size_t kTempo = 101;
inline constexpr std::size_t kSequencerOn = 106;
inline constexpr std::size_t kSequence = 120;  // 4 tracks of 16 steps
inline constexpr std::size_t kSequenceLength = 64;
}  // namespace LayerOffset

struct ProgramKind {
    static constexpr std::size_t kBlockSize = 400;
    static constexpr std::size_t kPackedSize = 439;
    static constexpr std::size_t kCategoryPos = 117;
    static constexpr std::size_t kLayerStride = 200;  // layer L starts at 200 * L
    static constexpr long long kLayerCount = 2;
    static constexpr std::size_t kEditPayloadPos = 4;   // F0 01 26 03 <data> F7
    static constexpr std::size_t kDumpPayloadPos = 6;   // F0 01 26 02 bank number <data> F7
    static constexpr std::uint8_t kDumpCommand = 0x02;  // Program Data, 446 bytes
    static constexpr std::size_t kDumpLength = 446;
    static constexpr std::uint8_t kEditCommand = 0x03;  // Program Edit Buffer Data, 444 bytes
    static constexpr std::size_t kEditLength = 444;
    static constexpr const char* kFactoryStart = "T4 PrgBnk 0>";
    static constexpr const char* kFactoryEnd = "<T4 PrgBnk 0";
    static constexpr std::size_t kFactoryIndex = 127;  // program 128 of factory bank A
    static const CategoryLabels* labels() { return recordSources.programLabels; }
};

struct ComboKind {
    static constexpr std::size_t kBlockSize = 1024;
    static constexpr std::size_t kPackedSize = 1171;
    static constexpr std::size_t kCategoryPos = 629;  // offset 117 of voice 3
    static constexpr std::size_t kLayerStride = 256;  // voice V starts at 256 * V
    static constexpr long long kLayerCount = 4;
    static constexpr std::size_t kEditPayloadPos = 4;   // F0 01 26 37 <data> F7
    static constexpr std::size_t kDumpPayloadPos = 5;   // F0 01 26 22 number <data> F7
    static constexpr std::uint8_t kDumpCommand = 0x22;  // Combo Data, 1177 bytes
    static constexpr std::size_t kDumpLength = 1177;
    static constexpr std::uint8_t kEditCommand = 0x37;  // Combo Edit Buffer Data, 1176 bytes
    static constexpr std::size_t kEditLength = 1176;
    static constexpr const char* kFactoryStart = "T4 CmbBnk 0>";
    static constexpr const char* kFactoryEnd = "<T4 CmbBnk 0";
    static constexpr std::size_t kFactoryIndex = 21;  // combo 22 of the factory bank
    static const CategoryLabels* labels() { return recordSources.comboLabels; }
};

template <class Kind>
class T4_Record {
public:
    static constexpr std::size_t kBlockSize = Kind::kBlockSize;

    T4_Record() = default;
    // A whole-record copy is a value copy: the target gets a block of its
    // own, so two slots never share bytes unless someone assigns Data itself.
    T4_Record(const T4_Record& other) { assignFrom(other); }
    T4_Record& operator=(const T4_Record& other) {
        if (this != &other) assignFrom(other);
        return *this;
    }
    T4_Record(T4_Record&&) noexcept = default;
    T4_Record& operator=(T4_Record&&) noexcept = default;
    ~T4_Record() = default;

    // Absent until a replacer gives the record a block. Other modules may
    // assign a block here directly to share it.
    Block Data;
    // The bank-and-number label under which the record was last shown.
    std::string BnPr;
    // DozarEzado filter flags, one per layer parameter (index 200 unused).
    FilterFlags PM_FLT{};

    // Name field, 16 bytes, blanks kept.
    std::string Name() const;
    // Writes the name field in place: padded with blanks, cut after 16 bytes
    // (bytes, not characters).
    void SetName(const std::string& name);
    std::string NameTrim() const;
    std::string trimName() const { return NameTrim(); }
    // Replaces bytes below 20 in the name field with blanks, in place, and
    // returns the field untrimmed.
    std::string NameCL();

    int Cat() const;
    // Gives the record a new block with the category byte set; sharers keep
    // the old one. A number outside 0-255 changes nothing.
    void SetCat(long long category);
    // The owning library's label for the category byte; empty above 31, or
    // when no labels are installed.
    std::string Category() const;

    // A copy of the whole block, whatever its size.
    Bytes GetData() const;
    // True when the block has the kind's size. A record without a block gets
    // an empty one first.
    bool OK();
    // New block with a copy of the source's block; label and flags stay.
    void CopyFrom(const T4_Record& source);
    // New block with a copy of the bytes; no size check.
    void SetData(const Bytes& bytes);

    // The initial sound: the kind's block of factory bank 0 with a blank name,
    // or a neutral block of zeros when the factory banks lack it (or none are
    // installed).
    void INITIALIZE();

    // New block from a whole received dump: edit-buffer dump or stored dump.
    // A message too short for the payload leaves an empty block.
    void UnPackE(const Bytes& message);
    void UnPackR(const Bytes& message);

    // DozarEzado copies into layer or voice `target` of this record, from a
    // program layer or a combo voice, whole or one parameter group (1-17).
    // Each first loads PM_FLT for the target column; with filter on, a flagged
    // offset keeps this record's own byte. Whole copies keep offsets 99-100 and
    // 111-119 like SetLayer/SetVoice; group copies write only their group's
    // offsets. An index outside the kinds' layers or voices copies nothing; a
    // missing or short block raises its error before any byte changes.
    void Fun_SetLayer(long long sourceLayer, long long target, const T4_Record<ProgramKind>& source, bool filter);
    void Fun_SetVoice(long long sourceVoice, long long target, const T4_Record<ComboKind>& source, bool filter);
    void Fun_SetPrgGroup(long long sourceLayer, long long target, long long group, const T4_Record<ProgramKind>& source,
                         bool filter);
    void Fun_SetCmbGroup(long long sourceVoice, long long target, long long group, const T4_Record<ComboKind>& source,
                         bool filter);
    // Filter off clears flags 0-199; on copies entries 0-199 of the column's
    // exclusion mask, and leaves the flags alone for a column outside 0-3.
    void set_PMfilters(long long column, bool on);

protected:
    // Display's road for both kinds, with the busy flag set all the way and
    // clear on every way out: label the record with the editor's current
    // selection, write the overview display, then refresh the panels the
    // editor shows when its layer base belongs to this kind: the kind's own
    // parameter panels (Self::Display_P, Panel_Mode 0) or the sequencer panel (1).
    // These two and Display live with the editor (editor/record_display.cpp).
    template <class Self>
    void showOnEditor(Self& self);
    // The shown layer or voice on the sequencer panel: its steps and
    // sequencer controls, then the compact panel's display and layer block.
    template <class Self>
    void Display_S(const Self& self);

    Bytes& block() const;
    std::uint8_t byteAt(std::size_t pos) const;
    Bytes bytesAt(std::size_t pos, std::size_t length) const;
    std::string textAt(std::size_t pos, std::size_t length) const;
    // Writes a name field in place.
    void writeName(std::size_t pos, const std::string& name);
    // Copies a layer block into the block from start, keeping the split point,
    // A-B mode, knobs and category (layer bytes 99, 100 and 111-119). Does
    // nothing unless the layer is exactly 184 bytes.
    void copyLayer(std::size_t start, const Bytes& layer);

private:
    template <class>
    friend class T4_Record;

    template <class SourceKind>
    void copyWhole(long long sourceIndex, long long target, const T4_Record<SourceKind>& source, bool filter);
    template <class SourceKind>
    void copyGroup(long long sourceIndex, long long target, long long group, const T4_Record<SourceKind>& source,
                   bool filter);
    void assignFrom(const T4_Record& other) {
        Data = other.Data ? std::make_shared<Bytes>(*other.Data) : nullptr;
        BnPr = other.BnPr;
        PM_FLT = other.PM_FLT;
    }
    void unpackFrom(const Bytes& message, std::size_t payloadPos);
    void requireRange(std::size_t pos, std::size_t length) const;
};

extern template class T4_Record<ProgramKind>;
extern template class T4_Record<ComboKind>;

// Leading and trailing white space removed.
std::string trimText(const std::string& text);

// True for a record holding a whole block: what a send, a pick or a morph may
// read. Null, empty and cut-short records are not.
template <class Record>
bool isWhole(const Record* record) {
    return record && record->Data && record->Data->size() == Record::kBlockSize;
}

}  // namespace vx

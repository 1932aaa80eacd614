/*
 * Keeps X-Y pad presets as five parallel lists that share one index: each preset is a name and
 * four slot rows, and Cur_Pad picks the one the getters, setters and Par_Pad_* lookups act on.
 * Pad_Collect packs the current preset into a 100-byte record, with the name in bytes 0-59 and
 * each slot as a two-byte big-endian pair. read unpacks a record for Pad_Add, which appends the
 * preset and selects it, or for Pad_Apply, which overwrites a preset in place. Presets past
 * PST_Factory_Size are user presets, and CollectXYPresets turns them into fixed-width text
 * entries.
 */
#include "performance/pad_preset_class.h"

#include "base/dialog_service.h"
#include "base/services.h"
#include "params/edit_state.h"

namespace vx {
namespace {

// Where the record keeps each slot: A-X, A-Y, B-X, B-Y, unlike the lists.
constexpr std::size_t kXA = 60;
constexpr std::size_t kYA = 70;
constexpr std::size_t kXB = 80;
constexpr std::size_t kYB = 90;
// A stored value above this is an empty slot (FF FF among them).
constexpr std::int64_t kHighestRow = 10000;

void writeSlot(PadPresetClass::Record& r, std::size_t at, std::int64_t v) {
    if (v < 0 || v > 0xFFFF) v = 0xFFFF;  // empty, and never a truncated pair
    // The pair is big-endian: row 300 is stored as 1, 44 (1 * 256 + 44).
    r[at] = static_cast<std::uint8_t>(v / 256);
    r[at + 1] = static_cast<std::uint8_t>(v % 256);
}

std::int64_t readSlot(const PadPresetClass::Record& r, std::size_t at) {
    const std::int64_t v = r[at] * 256 + r[at + 1];
    // Any pair above 10000 reads as -1, so the 0xFFFF written for an empty or out-of-range slot
    // comes back empty; a stored row from 10001 to 65534 also reads back as -1.
    return v > kHighestRow ? -1 : v;
}

// The number pattern "0000": at least four digits, a minus sign in front.
std::string fourDigits(std::int64_t v) {
    // The magnitude is taken in unsigned arithmetic so that negating the most negative int64
    // cannot overflow; -5 gives "-0005", and 12345 stays "12345".
    const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 4) digits.insert(0, 4 - digits.size(), '0');
    return v < 0 ? "-" + digits : digits;
}

}  // namespace

PadPresetClass::PadPresetClass() {
    AddPreset("VCO 1-2 Shaping", 2, 15, 8, 9);
    AddPreset("LPF Feedback", 19, 17, 20, -1);
    AddPreset("Oscill Mix", 15, 14, 11, 17);
    AddPreset("Amp Envelope", 37, 38, 40, 32);
    AddPreset("LFO 1 + 2", 50, 55, 52, 57);
    AddPreset("LFO 3 + 4", 60, 64, 62, 67);
    // Six presets make this 5, the index of the last factory preset; CollectXYPresets writes only
    // the entries after it.
    PST_Factory_Size = Size();
}

void PadPresetClass::AddPreset(const std::string& name, std::int64_t xa, std::int64_t xb, std::int64_t ya,
                               std::int64_t yb) {
    PST_Name.push_back(name);
    PST_XA.push_back(xa);
    PST_XB.push_back(xb);
    PST_YA.push_back(ya);
    PST_YB.push_back(yb);
}

std::int64_t PadPresetClass::Select_Preset(std::int64_t, std::int64_t) const {
    MenuItem root;
    // Size() is the highest index, so <= covers every preset; each item's value is its index, so
    // the chosen value is returned as it is, and a menu that yields no value gives -1.
    for (std::int64_t i = 0; i <= Size(); ++i)
        root.children.push_back(MenuItem::value(PST_Name[static_cast<std::size_t>(i)], i));
    return dialogs().popupMenuTree(root, 0, 0).value_or(-1);
}

std::string PadPresetClass::get_Pad_Name() const {
    return hasCurrent() ? PST_Name[static_cast<std::size_t>(Cur_Pad)] : std::string();
}

std::int64_t PadPresetClass::slot(const std::vector<std::int64_t>& list) const {
    // An empty list, or a Cur_Pad left past the end by PST_Clear, answers -1, the same as an empty
    // slot.
    return hasCurrent() ? list[static_cast<std::size_t>(Cur_Pad)] : -1;
}

void PadPresetClass::setSlot(std::vector<std::int64_t>& list, std::int64_t row) {
    // A write with no current preset is dropped; the list does not grow.
    if (hasCurrent()) list[static_cast<std::size_t>(Cur_Pad)] = row;
}

std::int64_t PadPresetClass::get_Pad_XA() const { return slot(PST_XA); }
std::int64_t PadPresetClass::get_Pad_XB() const { return slot(PST_XB); }
std::int64_t PadPresetClass::get_Pad_YA() const { return slot(PST_YA); }
std::int64_t PadPresetClass::get_Pad_YB() const { return slot(PST_YB); }
void PadPresetClass::set_Pad_XA(std::int64_t row) { setSlot(PST_XA, row); }
void PadPresetClass::set_Pad_XB(std::int64_t row) { setSlot(PST_XB, row); }
void PadPresetClass::set_Pad_YA(std::int64_t row) { setSlot(PST_YA, row); }
void PadPresetClass::set_Pad_YB(std::int64_t row) { setSlot(PST_YB, row); }

void PadPresetClass::set_CurPad(std::int64_t index) {
    // The valid range is 0 to Size() inclusive, so an empty list accepts no index.
    if (index >= 0 && index <= Size()) Cur_Pad = index;
}

std::int64_t PadPresetClass::dataIndex(const std::vector<std::int64_t>& list) const {
    // The slot row, -1 included, goes to GPC.row; a null answer becomes -1.
    const GenParRow* row = GPC.row(slot(list));
    return row ? row->index : -1;
}

std::int64_t PadPresetClass::Par_Pad_XA() const { return dataIndex(PST_XA); }
std::int64_t PadPresetClass::Par_Pad_XB() const { return dataIndex(PST_XB); }
std::int64_t PadPresetClass::Par_Pad_YA() const { return dataIndex(PST_YA); }
std::int64_t PadPresetClass::Par_Pad_YB() const { return dataIndex(PST_YB); }

PadPresetClass::Record PadPresetClass::Pad_Collect() const {
    Record r(kRecordSize, 0);
    const std::string name = get_Pad_Name();
    // A name longer than 60 bytes is cut at 60; the rest of the name area stays zero, and read
    // strips that zero padding again.
    for (std::size_t i = 0; i < name.size() && i < kNameBytes; ++i) r[i] = static_cast<std::uint8_t>(name[i]);
    // The record order is A-X, A-Y, B-X, B-Y, while the lists are XA, XB, YA, YB; read uses the
    // same offsets, so each slot lands back in its own list.
    writeSlot(r, kXA, get_Pad_XA());
    writeSlot(r, kYA, get_Pad_YA());
    writeSlot(r, kXB, get_Pad_XB());
    writeSlot(r, kYB, get_Pad_YB());
    return r;
}

bool PadPresetClass::read(const Record& block, Slots& out) {
    if (block.size() < kRecordSize) return false;
    std::size_t end = kNameBytes;
    while (end > 0 && block[end - 1] == 0) --end;
    out.name.assign(reinterpret_cast<const char*>(block.data()), end);
    out.xa = readSlot(block, kXA);
    out.ya = readSlot(block, kYA);
    out.xb = readSlot(block, kXB);
    out.yb = readSlot(block, kYB);
    return true;
}

void PadPresetClass::Pad_Add(const Record& block) {
    Slots s;
    if (!read(block, s)) return;
    AddPreset(s.name, s.xa, s.xb, s.ya, s.yb);
    // After the append, Size() is the new preset's index.
    Cur_Pad = Size();
}

void PadPresetClass::Pad_Apply(const Record& block, std::int64_t index) {
    Slots s;
    // Cur_Pad is left as it is, so applying to the current index changes what the getters return.
    if (index < 0 || index > Size() || !read(block, s)) return;
    const auto i = static_cast<std::size_t>(index);
    PST_Name[i] = s.name;
    PST_XA[i] = s.xa;
    PST_XB[i] = s.xb;
    PST_YA[i] = s.ya;
    PST_YB[i] = s.yb;
}

void PadPresetClass::PST_Clear() {
    // Cur_Pad and PST_Factory_Size are not reset, so the getters answer "" and -1 until the list
    // grows past Cur_Pad again.
    PST_Name.clear();
    PST_XA.clear();
    PST_XB.clear();
    PST_YA.clear();
    PST_YB.clear();
}

std::string PadPresetClass::CollectXYPresets() const {
    std::string out;
    // Equal sizes mean there are no user presets; an emptied list (Size -1) also yields "",
    // because the loop starts past the factory presets.
    if (Size() == PST_Factory_Size) return out;
    for (std::int64_t i = PST_Factory_Size + 1; i <= Size(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        // The name goes through AssertString with 100, then XA, XB, YA, YB follow as fourDigits
        // fields: 2, -1, 8, 9 gives "0002-000100080009". The whole entry then goes through
        // AssertString with 300.
        std::string entry = Declaration_Module::AssertString(PST_Name[k], 100) + fourDigits(PST_XA[k]) +
                            fourDigits(PST_XB[k]) + fourDigits(PST_YA[k]) + fourDigits(PST_YB[k]);
        out += Declaration_Module::AssertString(entry, 300);
    }
    return out;
}

}  // namespace vx

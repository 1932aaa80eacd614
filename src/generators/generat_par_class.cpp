/*
 * Builds the generator object's fixed parameter table and holds its byte-level state: row filter
 * bytes, group button bytes, the pad record and the 100-byte parent preset record. The constructor
 * fills the table once; row() and range() only read it afterwards. Settings go to and from disk as
 * one flat block of filter, button and pad bytes. loadSettings marks the object as loaded, and
 * saveSettings writes only after that. The preset setters check every value before writing any
 * byte.
 */
#include "generators/generat_par_class.h"

#include <algorithm>

#include "base/app_module.h"
#include "base/file_helpers.h"

namespace vx {

namespace {

// One entry of the fixed tables: display name, data index within a layer or voice, and filter
// group.
struct TableRow {
    const char* name;
    std::int64_t index;
    std::int64_t group;
};

// Rows 0-107, in the order the generators, their filter panel and the pad
// menu show them (not data-index order).
constexpr TableRow kMainRows[] = {
    {"Osc 1 Freq", 0, 0},
    {"Osc 1 Fine", 1, 0},
    {"Osc 1 Shape/PW", 2, 0},
    {"Osc 1 Glide", 3, 0},
    {"Osc 1 Keyboard", 4, 0},
    {"Osc 1 Sub", 5, 0},
    {"Osc 2 Freq", 6, 1},
    {"Osc 2 Fine", 7, 1},
    {"Osc 2 Shape/PW", 8, 1},
    {"Osc 2 Glide", 9, 1},
    {"Osc 2 Keyboard", 10, 1},
    {"Osc 2 Sub", 11, 1},
    {"Osc Sync 2->1", 12, 2},
    {"Osc Glide Mode", 13, 2},
    {"Osc Slop", 14, 2},
    {"Mix", 16, 2},
    {"Noise", 17, 2},
    {"Feedback Vol", 18, 2},
    {"Feedback Gain", 19, 2},
    {"LPF Frequency", 20, 3},
    {"LPF Resonance", 21, 3},
    {"LPF Key Amount", 22, 3},
    {"LPF Audio Mod", 23, 3},
    {"LPF 4 Pole", 24, 3},
    {"LPF Env Amount", 25, 3},
    {"LPF Velocity", 26, 3},
    {"LPF Env Delay", 27, 4},
    {"LPF Env Attack", 28, 4},
    {"LPF Env Decay", 29, 4},
    {"LPF Env Sustain", 30, 4},
    {"LPF Env Release", 31, 4},
    {"VCA Level", 32, 5},
    {"VCA Env Amount", 33, 5},
    {"VCA Velocity", 34, 5},
    {"Pan Spread", 40, 5},
    {"Volume", 41, 5},
    {"VCA Env Delay", 35, 6},
    {"VCA Env Attack", 36, 6},
    {"VCA Env Decay", 37, 6},
    {"VCA Env Sustain", 38, 6},
    {"VCA Env Release", 39, 6},
    {"Env 3 Destination", 62, 7},
    {"Env 3 Amount", 63, 7},
    {"Env 3 Velocity", 64, 7},
    {"Env 3 Delay", 65, 7},
    {"Env 3 Attack", 66, 7},
    {"Env 3 Decay", 67, 7},
    {"Env 3 Sustain", 68, 7},
    {"Env 3 Release", 69, 7},
    {"Env 3 Repeat Mode ", 70, 7},
    {"LFO 1 Frequency", 42, 8},
    {"LFO 1 Shape", 43, 8},
    {"LFO 1 Amount", 44, 8},
    {"LFO 1 Destination", 45, 8},
    {"LFO 1 Sync", 46, 8},
    {"LFO 2 Frequency", 47, 9},
    {"LFO 2 Shape", 48, 9},
    {"LFO 2 Amount", 49, 9},
    {"LFO 2 Destination", 50, 9},
    {"LFO 2 Sync", 51, 9},
    {"LFO 3 Frequency", 52, 10},
    {"LFO 3 Shape", 53, 10},
    {"LFO 3 Amount", 54, 10},
    {"LFO 3 Destination", 55, 10},
    {"LFO 3 Sync", 56, 10},
    {"LFO 4 Frequency", 57, 11},
    {"LFO 4 Shape", 58, 11},
    {"LFO 4 Amount", 59, 11},
    {"LFO 4 Destination", 60, 11},
    {"LFO 4 Sync", 61, 11},
    {"Mod Wheel Amount", 83, 12},
    {"Mod Wheel Destination", 84, 12},
    {"Pressure Amount", 85, 12},
    {"Pressure Destination", 86, 12},
    {"Breath Amount", 87, 12},
    {"Breath Destination", 88, 12},
    {"Velocity Amount", 89, 12},
    {"Velocity Destination", 90, 12},
    {"Foot Pd Amount", 91, 12},
    {"Foot Pd Destination", 92, 12},
    {"Mod 1 Source", 71, 13},
    {"Mod 1 Amount", 72, 13},
    {"Mod 1 Destin.", 73, 13},
    {"Mod 2 Source", 74, 13},
    {"Mod 2 Amount", 75, 13},
    {"Mod 2 Destin.", 76, 13},
    {"Mod 3 Source", 77, 13},
    {"Mod 3 Amount", 78, 13},
    {"Mod 3 Destin.", 79, 13},
    {"Mod 4 Source", 80, 13},
    {"Mod 4 Amount", 81, 13},
    {"Mod 4 Destin.", 82, 13},
    {"Arp Mode", 103, 14},
    {"Arp On/Off", 104, 14},
    {"Sequencer Trigger", 105, 15},
    {"Sequencer On/Off", 106, 15},
    {"Sequence 1 Dest", 107, 15},
    {"Sequence 2 Dest", 108, 15},
    {"Sequence 3 Dest", 109, 15},
    {"Sequence 4 Dest", 110, 15},
    {"BPM Tempo", 101, 20},
    {"Clock Divide", 102, 20},
    {"Unison Mode", 93, 21},
    {"Unison Assign", 94, 21},
    {"Unison On/Off", 95, 21},
    {"Split Point", 99, 22},
    {"A-B Mode", 100, 22},
    {"Pitch Bend Range", 15, 23},
};

// The rows after the sequencer steps, beyond the pad's wheel stepping.
constexpr TableRow kLateRows[] = {
    {"Play Note", 96, 23}, {"Play Note Vel", 97, 23}, {"Play Sw Mode", 98, 23}, {"Knob 1", 111, 24},
    {"Knob 2", 112, 24},   {"Knob 3", 113, 24},       {"Knob 4", 114, 24},
};

constexpr std::size_t kNameField = 60;
constexpr std::size_t kPresetIndex = 99;

}  // namespace

// The ranges table is kept by pointer, so it must outlive this object.
GeneratParClass::GeneratParClass(const ParameterRanges& ranges) : ranges_(&ranges) { Init_Generator(); }

void GeneratParClass::append(std::string name, std::int64_t index, std::int64_t group) {
    rows_.push_back({std::move(name), index, group});
}

void GeneratParClass::Init_Generator() {
    // The table is built in four runs: 108 main rows (0-107), 64 sequencer-step rows, 7 late rows
    // and 16 name-character rows, 195 rows in all.
    for (const TableRow& r : kMainRows) append(r.name, r.index, r.group);
    // Track t, step s gets data index 120 + 16(t-1) + (s-1) and group 15 + t. For example, track 2
    // step 5 is index 140 in group 17, and track 4 step 16 is index 183 at row 171.
    for (int track = 1; track <= 4; ++track)
        for (int step = 1; step <= 16; ++step)
            append("Seq " + std::to_string(track) + " Step " + std::to_string(step),
                   120 + 16 * (track - 1) + (step - 1), 15 + track);
    // Taken right after the step rows, so GenUsablePar_Count() is 171.
    genUsableParCount_ = static_cast<std::int64_t>(rows_.size()) - 1;
    for (const TableRow& r : kLateRows) append(r.name, r.index, r.group);
    // Name character n has data index 183 + n, so characters 1-16 use 184-199, the top of what
    // range() accepts.
    for (int n = 1; n <= 16; ++n) append("Name Char " + std::to_string(n), 183 + n, ZvKVirCont::kNameCharacters);
    // The count is the last row number, 194, not the number of rows.
    genParCount_ = static_cast<std::int64_t>(rows_.size()) - 1;
}

const GenParRow* GeneratParClass::row(std::int64_t r) const {
    if (r < 0 || r > genParCount_) return nullptr;
    return &rows_[static_cast<std::size_t>(r)];
}

const ZvKVirCont* GeneratParClass::range(std::int64_t dataIndex) const {
    // Index 200 of the 201-entry table is never reached, and an empty entry also answers null.
    if (dataIndex < 0 || dataIndex >= 200) return nullptr;
    return (*ranges_)[static_cast<std::size_t>(dataIndex)].get();
}

void GeneratParClass::set_ParFilter(std::int64_t rowNumber, bool on) {
    // An index outside the vector changes nothing. This also holds for the button and layer
    // setters below.
    if (rowNumber < 0 || rowNumber >= static_cast<std::int64_t>(GF_FILTER.size())) return;
    GF_FILTER[static_cast<std::size_t>(rowNumber)] = on ? 1 : 0;
}

void GeneratParClass::set_ButFilter(std::int64_t button, bool on) {
    if (button < 0 || button >= static_cast<std::int64_t>(GF_BUTSET.size())) return;
    GF_BUTSET[static_cast<std::size_t>(button)] = on ? 1 : 0;
}

void GeneratParClass::set_LayerFilter(std::int64_t layer, bool on) {
    if (layer < 0 || layer >= static_cast<std::int64_t>(LAY_F.size())) return;
    LAY_F[static_cast<std::size_t>(layer)] = on;
}

std::string GeneratParClass::settingsFile(std::int64_t kind) {
    if (kind == kGeneticsSettings) return "soundGen.prfn";
    if (kind == kMorpherSettings) return "soundMorph.prfn";
    return {};
}

std::vector<std::uint8_t> GeneratParClass::settingsBytes() const {
    std::vector<std::uint8_t> bytes;
    // The layout is 1000 filter bytes, 1000 button bytes, then the pad record: 2100 bytes while
    // GF_PADSET keeps its default size. takeSettings reads the same layout back.
    bytes.reserve(GF_FILTER.size() + GF_BUTSET.size() + GF_PADSET.size());
    bytes.insert(bytes.end(), GF_FILTER.begin(), GF_FILTER.end());
    bytes.insert(bytes.end(), GF_BUTSET.begin(), GF_BUTSET.end());
    bytes.insert(bytes.end(), GF_PADSET.begin(), GF_PADSET.end());
    return bytes;
}

bool GeneratParClass::File_Save_Instance(std::int64_t kind, std::string* why) {
    const std::string name = settingsFile(kind);
    if (name.empty()) return false;
    return App_Module::Save_PREFER(name, settingsBytes(), why);
}

// Callers must supply at least 2000 bytes. GF_PADSET takes whatever follows, so its size follows
// the file's and may be zero or more than 100.
void GeneratParClass::takeSettings(const std::vector<std::uint8_t>& bytes) {
    const auto begin = bytes.begin();
    GF_FILTER.assign(begin, begin + kFilterSize);
    GF_BUTSET.assign(begin + kFilterSize, begin + 2 * kFilterSize);
    GF_PADSET.assign(begin + 2 * kFilterSize, bytes.end());
}

bool GeneratParClass::File_Load_Instance(std::int64_t kind) {
    const std::string name = settingsFile(kind);
    if (name.empty()) return false;
    const auto bytes = App_Module::Preference_File_Load_Bin(name);
    // A file shorter than the two filter blocks leaves every field as it was.
    if (!bytes || bytes->size() < 2 * kFilterSize) return false;
    takeSettings(*bytes);
    return true;
}

bool GeneratParClass::loadSettings(std::int64_t kind) {
    // Set before the kind is checked, so even a failed load marks the object as loaded.
    Pref_Loaded = true;
    const std::string name = settingsFile(kind);
    if (name.empty()) return false;
    const std::string what = kind == kGeneticsSettings ? "the genetics settings" : "the morpher settings";
    // When the loader returns nothing, the defaults already in the vectors stay.
    const auto bytes = App_Module::Settings_File_Load_Bin(name, what, 2 * kFilterSize);
    if (bytes) takeSettings(*bytes);
    // What the run starts from, a file left in place too: only settings changed since are saved.
    App_Module::loadedAs(name, settingsBytes());
    return bytes.has_value();
}

std::optional<std::string> GeneratParClass::saveSettings(std::int64_t kind) {
    const std::string name = settingsFile(kind);
    // Nothing is written unless loadSettings ran on this object.
    if (!Pref_Loaded || name.empty()) return std::nullopt;
    std::string why;
    if (File_Save_Instance(kind, &why)) return std::nullopt;
    // The message names the full data path and the reason File_Save_Instance gave.
    return couldNotSave(App_Module::dataFilePath(name), why);
}

bool GeneratParClass::writeMomDad(std::int64_t index,
                                  std::initializer_list<std::pair<std::size_t, std::int64_t>> fields) {
    // All values are checked before any byte is written, so one bad field leaves the record
    // unchanged. For example, set_MOMDAD_mom(3, 2, 300) writes nothing, while set_MOMDAD_mom(3, 2,
    // 30) writes 3, 2 and 30 into bytes 99, 60 and 61.
    if (index <= 0 || index > 255) return false;
    for (const auto& [pos, value] : fields)
        if (value < 0 || value > 255) return false;
    GF_MOMDAD_[kPresetIndex] = static_cast<std::uint8_t>(index);
    for (const auto& [pos, value] : fields) GF_MOMDAD_[pos] = static_cast<std::uint8_t>(value);
    return true;
}

void GeneratParClass::writeMomDadName(const std::string& name) {
    const std::size_t kept = std::min(name.size(), kNameField);
    // The whole 60-byte field is zeroed first, so a shorter name leaves no old characters behind;
    // a 70-character name keeps its first 60.
    std::fill(GF_MOMDAD_.begin(), GF_MOMDAD_.begin() + kNameField, 0);
    std::copy_n(name.begin(), kept, GF_MOMDAD_.begin());
}

void GeneratParClass::set_MOMDAD(std::int64_t index, const std::string& name, std::int64_t bankA, std::int64_t programA,
                                 std::int64_t bankB, std::int64_t programB, std::int64_t function,
                                 std::int64_t percent) {
    // The name is written only when the index and all six numbers were accepted.
    if (writeMomDad(index, {{60, bankA}, {61, programA}, {70, bankB}, {71, programB}, {80, function}, {90, percent}}))
        writeMomDadName(name);
}

void GeneratParClass::set_MOMDAD_mom(std::int64_t index, std::int64_t bank, std::int64_t program) {
    writeMomDad(index, {{60, bank}, {61, program}});
}

void GeneratParClass::set_MOMDAD_dad(std::int64_t index, std::int64_t bank, std::int64_t program) {
    writeMomDad(index, {{70, bank}, {71, program}});
}

void GeneratParClass::set_MOMDAD_fun(std::int64_t index, std::int64_t function) {
    writeMomDad(index, {{80, function}});
}

void GeneratParClass::set_MOMDAD_perc(std::int64_t index, std::int64_t percent) { writeMomDad(index, {{90, percent}}); }

void GeneratParClass::set_MOMDAD_name(std::int64_t index, const std::string& name) {
    // With no fields, only the index is checked, so the name is written for indices 1-255.
    if (writeMomDad(index, {})) writeMomDadName(name);
}

std::string GeneratParClass::get_MOMDAD_name() const {
    std::size_t end = kNameField;
    while (end > 0 && GF_MOMDAD_[end - 1] == 0) --end;
    return std::string(GF_MOMDAD_.begin(), GF_MOMDAD_.begin() + static_cast<std::ptrdiff_t>(end));
}

}  // namespace vx

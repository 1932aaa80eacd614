// A pick in a target column: the picked source (a stored program layer or
// combo voice) is copied, whole or one parameter group, into that column's
// layer of the program edit buffer or voice of the combo edit buffer. One
// road for both target kinds; the combo's status texts keep their own quirks.
// Also the hover texts, which tell what a picker's pick would replace.
#include <cctype>
#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "generators/dozar_ezado_panel.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "params/t4_module.h"

namespace vx::DozarEzado {
namespace {

constexpr long long kWholeGroup = 0;
constexpr long long kSequencerGroup = 17;
constexpr long long kLastGroup = 17;
constexpr std::size_t kArpOffset = 104;
constexpr std::size_t kSeqOffset = 106;
constexpr const char* kForm = "  ( form: ";
// Voice 2's texts were written with the blanks the other way round.
constexpr const char* kFormVoice2 = " ( form:  ";

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The target of a column: a program layer (columns 0-1) or a combo voice (0-3).
template <class Record>
struct Target;

template <>
struct Target<T4_Program> {
    static constexpr int kColumns = 2;
    static constexpr std::size_t kStride = ProgramKind::kLayerStride;
    static T4_Program* edit() { return Declaration_Module::editProgram(Program_Module::CUR_CHANNEL); }
    static std::string name(int column) { return column == 0 ? "Layer A" : "Layer B"; }
    static const char* form(int) { return kForm; }
    static bool untrimmedName(int) { return false; }
};

template <>
struct Target<T4_Combo> {
    static constexpr int kColumns = 4;
    static constexpr std::size_t kStride = ComboKind::kLayerStride;
    static T4_Combo* edit() { return &Declaration_Module::T4_CMBE; }
    static std::string name(int column) { return "Voice " + std::to_string(column + 1); }
    static const char* form(int column) { return column == 1 ? kFormVoice2 : kForm; }
    // Voice 3's texts show the stored name as it stands, blanks and all.
    static bool untrimmedName(int column) { return column == 2; }
};

}  // namespace

bool AssemblyPanel::PrepT4_P(long long bank, long long slot) {
    const T4_Program* stored = Declaration_Module::bankProgram(bank, slot);
    if (!isWhole(stored)) return false;
    if (!T4_P) T4_P = std::make_unique<T4_Program>();
    *T4_P = *stored;
    return true;
}

bool AssemblyPanel::PrepT4_C(long long slot) {
    const T4_Combo* stored = Declaration_Module::bankCombo(slot);
    if (!isWhole(stored)) return false;
    if (!T4_C) T4_C = std::make_unique<T4_Combo>();
    *T4_C = *stored;
    return true;
}

// Everything is checked before the first byte changes: a refused pick leaves
// no byte, status, follower or send behind.
template <class Record>
bool AssemblyPanel::pick(int column, long long index) {
    GroupPrg* p = picker(column, index);
    if (!p || column < 0 || column >= Target<Record>::kColumns) return false;
    const long long group = p->GroupType;
    if (group < kWholeGroup || group > kLastGroup) return false;
    Record* edit = Target<Record>::edit();
    if (!isWhole(edit)) return false;
    const bool comboSource = p->comboSource();
    const long long layers = comboSource ? ComboKind::kLayerCount : ProgramKind::kLayerCount;
    if (p->gLayer < 0 || p->gLayer >= layers) return false;

    if (comboSource ? p->gBank != GroupPrg::kComboBank || !PrepT4_C(p->gProg) : !PrepT4_P(p->gBank, p->gProg))
        return false;
    // The stored source's name, not the scratch copy's.
    const bool untrimmed = Target<Record>::untrimmedName(column);
    const std::string name = comboSource
                                 ? (untrimmed ? Declaration_Module::bankCombo(p->gProg)->Name()
                                              : Declaration_Module::bankCombo(p->gProg)->NameTrim())
                                 : (untrimmed ? Declaration_Module::bankProgram(p->gBank, p->gProg)->Name()
                                              : Declaration_Module::bankProgram(p->gBank, p->gProg)->NameTrim());

    try {
        if (group == kWholeGroup)
            comboSource ? edit->Fun_SetVoice(p->gLayer, column, *T4_C, true)
                        : edit->Fun_SetLayer(p->gLayer, column, *T4_P, true);
        else
            comboSource ? edit->Fun_SetCmbGroup(p->gLayer, column, group, *T4_C, true)
                        : edit->Fun_SetPrgGroup(p->gLayer, column, group, *T4_P, true);
    } catch (const std::exception&) {
        // The copies raise before they write: nothing changed.
        return false;
    }

    const std::string target = Target<Record>::name(column);
    const std::string source = std::string(comboSource ? "Voice " : "Layer ") + p->get_LayerName();
    const std::string from = std::string(Target<Record>::form(column)) + p->get_BankProg() + name + ")";
    if (group == kWholeGroup)
        Stat("Replace " + target + " with " + source + kForm + p->get_BankProg() + name + ")");
    else if (group == kSequencerGroup)
        Stat("Replace SEQUENCER in " + target + " with parameters from " + source + from);
    else
        Stat("Replace " + lower(T4_Module::groupName(static_cast<int>(group))) + " group in " + target +
             " with parameters from " + source + from);

    follow(column, index, group);

    // The column's switches decide, whatever the copy brought.
    const SwitchStrip* s = strip(column);
    const std::size_t base = static_cast<std::size_t>(column) * Target<Record>::kStride;
    (*edit->Data)[base + kArpOffset] = static_cast<std::uint8_t>(s->Arp);
    (*edit->Data)[base + kSeqOffset] = static_cast<std::uint8_t>(s->Seq);
    return true;
}

// After a whole pick every other picker of the column shows the source; after
// a sequencer pick the sequencer's three groups do. Followers raise nothing.
void AssemblyPanel::follow(int column, long long index, long long group) {
    if (group != kWholeGroup && group != kSequencerGroup) return;
    const GroupPrg* source = picker(column, index);
    const long long bank = source->gBank, slot = source->gProg, layer = source->gLayer;
    // Columns 2-4 have no picker 15; the sequencer's scan stops at 14 there.
    const long long last = column == 0 ? 16 : 14;
    for (long long i = 1; i <= last; ++i) {
        GroupPrg* p = picker(column, i);
        if (!p || i == index) continue;
        const long long g = p->GroupType;
        if (group == kWholeGroup || g == 14 || g == 13 || g == 12) p->SelectItem(bank, slot, layer, false);
    }
    if (group == kWholeGroup && column != 0 && index != 16) picker(column, 16)->SelectItem(bank, slot, layer, false);
}

namespace {

// The hover texts' own words, column by column, kept as they were written:
// they differ from the pick's status texts in wording and separators.
struct HoverWords {
    const char* whole;      // W: whole layer or voice
    const char* group;      // G: after the group's name
    const char* sequencer;  // S
    const char* form;       // E: before the group's and sequencer's source
};
constexpr const char* kForm1 = " ( form: ";
// [column][combo layout][combo source]; the program layout has no columns 2-3.
// Column 0's sequencer says what its pick says.
constexpr HoverWords kHoverWords[4][2][2] = {
    {{{"Replace Layer A with Layer ", " group in Layer A with parameters from Layer ",
       "Replace SEQUENCER in Layer A with parameters from Layer ", kForm},
      {"Replace Layer A with Voice ", " group in Layer A with parameters from Voice ",
       "Replace SEQUENCER in Layer A with parameters from Voice ", kForm}},
     {{"Replace Voice 1 with Layer ", " group in Voice 1 with parameters from Layer ",
       "Replace SEQUENCER in Voice 1 with parameters from Layer ", kForm},
      {"Replace Voice 1 with Voice ", " group in Voice 1 with parameters from Voice ",
       "Replace SEQUENCER in Voice 1 with parameters from Voice ", kForm}}},
    {{{"Replace Layer B with Layer ", " group in Layer B with parameters from Layer ",
       "Replace SEQUENCER group in Layer B with parameters from Layer ", kForm},
      {"Replace Layer B with Voice ", " group in Layer B with parameters from Voice ",
       "Replace SEQENCER in Layer B with parameters from Voice ", kForm}},
     {{"Replace Voice 2 with Layer ", " group in Voice 2 with parameters from Layer ",
       "Replace SEQUENCER group in Voice 2 with parameters from Layer ", kForm},
      {"Replace Voice 2 with Voice ", " group in Voice 2 with parameters from Voice ",
       "Replace SEQUENCER group in Voice 2 with parameters from Voice ", kForm}}},
    {{{nullptr, nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr, nullptr}},
     {{"Replace Voice 3 with Layer ", " group in Voice 3 with parameters from Layer ",
       "Replace SEQUENCEr in Voice 3 with parameters from Layer ", kForm1},
      {"Replace Voice 3 with Voice ", " group in Voice 3 with parameters from Voice ",
       "Replace SEQUENCER group in Voice 3 with parameters from Voice ", kForm1}}},
    {{{nullptr, nullptr, nullptr, nullptr}, {nullptr, nullptr, nullptr, nullptr}},
     {{"Replace Voice 4 with Layer ", " group in Voice4 with parameters from Layer ",
       "Replace SEQUENCER in Voice4 with parameters from Layer ", kForm},
      {"Replace Voice 4 with Voice ", " group in Voice 4 with parameters from Voice ",
       "Replace SEQUENCER group in Voice 4 with parameters from Voice ", kForm1}}},
};

// The stored source's trimmed name; nothing when the picker's fields name no
// whole record.
std::optional<std::string> storedName(const GroupPrg& p) {
    if (p.comboSource()) {
        if (p.gBank != GroupPrg::kComboBank || p.gLayer < 0 || p.gLayer >= ComboKind::kLayerCount) return {};
        const T4_Combo* stored = Declaration_Module::bankCombo(p.gProg);
        if (!isWhole(stored)) return {};
        return stored->NameTrim();
    }
    if (p.gLayer < 0 || p.gLayer >= ProgramKind::kLayerCount) return {};
    const T4_Program* stored = Declaration_Module::bankProgram(p.gBank, p.gProg);
    if (!isWhole(stored)) return {};
    return stored->NameTrim();
}

}  // namespace

std::optional<std::string> hoverText(int column, bool combo, const GroupPrg& picker) {
    if (column < 0 || column >= kColumns) return {};
    const HoverWords& words = kHoverWords[column][combo ? 1 : 0][picker.comboSource() ? 1 : 0];
    if (!words.whole) return {};
    const long long group = picker.GroupType;
    if (group < kWholeGroup || group > kLastGroup) return {};
    const auto name = storedName(picker);
    if (!name) return {};
    const std::string from = picker.get_LayerName();
    const std::string source = picker.get_BankProg() + *name + ")";
    if (group == kWholeGroup) return words.whole + from + kForm + source;
    if (group == kSequencerGroup) return words.sequencer + from + words.form + source;
    return "Replace " + lower(T4_Module::groupName(static_cast<int>(group))) + words.group + from + words.form + source;
}

bool AssemblyPanel::Change_PA(long long index) { return pick<T4_Program>(0, index); }
bool AssemblyPanel::Change_PB(long long index) { return pick<T4_Program>(1, index); }
bool AssemblyPanel::Change_C1(long long index) { return pick<T4_Combo>(0, index); }
bool AssemblyPanel::Change_C2(long long index) { return pick<T4_Combo>(1, index); }
bool AssemblyPanel::Change_C3(long long index) { return pick<T4_Combo>(2, index); }
bool AssemblyPanel::Change_C4(long long index) { return pick<T4_Combo>(3, index); }

}  // namespace vx::DozarEzado

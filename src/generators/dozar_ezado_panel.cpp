#include "generators/dozar_ezado_panel.h"

#include <cstddef>

#include "librarian/librarian_windows.h"
#include "librarian/library_grid.h"
#include "librarian/module_list.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "sysex/map_module.h"
#include "transfer/edit_send.h"
#include "transfer/transmit_support.h"

namespace vx::DozarEzado {
namespace {

constexpr CaptionRef LL(int index, int top = 0) { return {LabelArray::LayerLab, index, top}; }
constexpr CaptionRef LC(int index, int top = 0) { return {LabelArray::LayerLabC, index, top}; }
constexpr CaptionRef NONE{};
constexpr std::array<CaptionRef, kColumns> kTitleRow{
    {{LabelArray::STL, 0, 0}, {LabelArray::STL, 1, 0}, {LabelArray::STL, 2, 0}, {LabelArray::STL, 3, 0}}};

// An index is not a group: index 6 is AB Mode in column 1 and LFO elsewhere,
// index 10 Assignment in column 1 and Arp elsewhere. Group 11 has no row.
const std::array<ColumnRow, kRows> kRowTable{{
    {0, "AB Mode", 1, 6, -1, {LL(7), NONE, NONE, NONE}},
    {1, "", 0, 0, 0, kTitleRow},
    {2, "Oscillators", 10, 1, 1, {LL(2), LL(17), LC(0), LC(15)}},
    {3, "VCA", 16, 2, 2, {LL(3), LL(18), LC(1), LC(16)}},
    {4, "LPF", 8, 3, 3, {LL(4), LL(19), LC(2), LC(17)}},
    {5, "Envelope 3", 6, 4, 4, {LL(5), LL(20), LC(3), LC(18)}},
    {6, "Unison", 15, 5, 5, {LL(6), LL(21), LC(4), LC(19)}},
    {7, "LFO", 7, 7, 6, {LL(8), LL(23), LC(6), LC(21)}},
    {8, "Mods", 9, 8, 7, {LL(9), LL(24), LC(7), LC(22)}},
    {9, "Controls", 5, 9, 8, {LL(10), LL(25), LC(8), LC(23, 379)}},
    {10, "Clock", 4, 11, 9, {LL(12), LL(27), LC(10), LC(25)}},
    {11, "Arp", 2, 12, 10, {LL(13, 447), LL(28), LC(11), LC(26)}},
    {12, "SEQUENCER", 17, 16, 16, {LC(31), LC(32), LC(33), LC(30)}},
    {13, "Seq Settings", 14, 13, 11, {LL(14), LL(29), LC(12), LC(27, 519)}},
    {14, "Seq. Mods", 13, 14, 12, {LL(15, 549), LL(30), LC(13), LC(28, 553)}},
    {15, "Seq. Steps", 12, 15, 13, {LL(16), LL(31), LC(14), LC(29, 587)}},
    {16, "Assignment", 3, 10, 14, {LL(11), LL(26), LC(9), LC(24, 621)}},
}};

using MapModule::isComboBase;
using MapModule::isProgramBase;

// A copy of the edit buffer goes to the library, so the category stamp never
// touches the edit buffer and later edits never reach the copy. A category
// the library lacks files under 0.
template <class Record, class Library>
bool fileCopy(const Record* edit, Library& library) {
    if (!isWhole(edit)) return false;
    Bytes copy = *edit->Data;
    return library.AddItem(copy, fileableCat(edit->Cat()));
}

}  // namespace

const std::array<ColumnRow, kRows>& rowTable() { return kRowTable; }

int pickerIndex(const ColumnRow& row, int column) { return column == 0 ? row.pickerA : row.pickerBCD; }

AssemblyPanel::AssemblyPanel() : TimerSend(kSendDelayMs, [this] { TimerSend_Action(); }) {
    for (const ColumnRow& row : kRowTable) {
        for (int c = 0; c < kColumns; ++c) {
            const int index = pickerIndex(row, c);
            if (index < 0) continue;
            auto p = std::make_unique<GroupPrg>();
            p->GroupType = row.group;
            p->Changed = [this, c, index] { GroupPrg_Changed(c, index); };
            pickers_[static_cast<std::size_t>(c)][static_cast<std::size_t>(index)] = std::move(p);
        }
    }
    for (int c = 0; c < kColumns; ++c) strips_[static_cast<std::size_t>(c)] = std::make_unique<SwitchStrip>(c);
}

// The timer goes with the panel, never firing into it; a send it had armed
// goes at once, so the instrument still gets what the editor shows.
AssemblyPanel::~AssemblyPanel() {
    if (!TimerSend.running()) return;
    TimerSend.off();
    try {
        sendChanged();
    } catch (...) {
        // A panel going away must not throw.
    }
}

GroupPrg* AssemblyPanel::picker(long long column, long long index) {
    if (column < 0 || column >= kColumns || index < 0 || index >= kPickerSlots) return nullptr;
    return pickers_[static_cast<std::size_t>(column)][static_cast<std::size_t>(index)].get();
}

SwitchStrip* AssemblyPanel::strip(long long column) {
    return column >= 0 && column < kColumns ? strips_[static_cast<std::size_t>(column)].get() : nullptr;
}

void AssemblyPanel::GroupPrg_Changed(int column, long long index) {
    bool changed = false;
    switch (column) {
        case 0:
            changed = CM_Mode ? Change_C1(index) : Change_PA(index);
            break;
        case 1:
            changed = CM_Mode ? Change_C2(index) : Change_PB(index);
            break;
        case 2:
            changed = CM_Mode && Change_C3(index);
            break;
        case 3:
            changed = CM_Mode && Change_C4(index);
            break;
        default:
            break;
    }
    if (!changed) return;
    pickShown_ = std::make_pair(column, index);
    armSend(CM_Mode);
}

// The text tells the picker's state at the moment of entry. A pick through
// the picker's menu comes between the leave that the menu opening sends and
// the enter that its closing sends; that enter keeps the pick's status.
void AssemblyPanel::GroupPrg_MouseEnter(int column, long long index) {
    if (std::exchange(pickShown_, std::nullopt) == std::make_pair(column, index)) return;
    const GroupPrg* p = picker(column, index);
    if (!p) return;
    if (const auto text = hoverText(column, CM_Mode, *p)) Stat(*text);
}

void AssemblyPanel::GroupPrg_MouseExit(int, long long) {
    pickShown_.reset();
    Stat("");
}

void AssemblyPanel::Stat(const std::string& text) {
    Stat_Caption = text;
    if (view.showStatus) view.showStatus(text);
}

// The buffer that changed is remembered at the change, not read from the
// layout when the timer fires: a switch of layout within the 200 ms must not
// lose the change.
void AssemblyPanel::armSend(bool combo) {
    (combo ? comboChanged_ : programChanged_) = true;
    TimerSend.single();
}

void AssemblyPanel::TimerSend_Action() {
    hint_.clear();
    if (view.showHint) view.showHint(hint_);
    sendChanged();
}

// Each changed edit buffer once, as it is now, through the latest-only send:
// a dump still on the wire is never followed by a stale one. An edit buffer
// without a block has nothing to send.
void AssemblyPanel::sendChanged() {
    if (std::exchange(programChanged_, false)) {
        const T4_Program* program = Declaration_Module::editProgram(Program_Module::CUR_CHANNEL);
        if (program && program->Data) ZZZZZ::Send_Edit_Program_Latest(*program);
    }
    if (std::exchange(comboChanged_, false) && Declaration_Module::T4_CMBE.Data)
        ZZZZZ::Send_Edit_Combo_Latest(Declaration_Module::T4_CMBE);
}

}  // namespace vx::DozarEzado

namespace vx::DozarEzado {
namespace {

// The edit buffer on the display: no number, the name as stored, the
// category's label (none for a category the library lacks).
template <class Record>
void showOnDisplay(const AssemblyPanel::View& view, const Record* record) {
    if (!isWhole(record) || !view.showDisplay) return;
    const int cat = record->Cat();
    view.showDisplay("", record->Name(), cat < kLibraryCategories ? record->Category() : "");
}

}  // namespace

void AssemblyPanel::Event_Open() {
    T4_P = std::make_unique<T4_Program>();
    T4_C = std::make_unique<T4_Combo>();
}

void AssemblyPanel::SetMe() {
    const int id = Program_Module::Layer_ID;
    if (isProgramBase(id))
        CM_Mode = false;
    else if (isComboBase(id))
        CM_Mode = true;
    else
        return;
    if (view.showLayout) view.showLayout(CM_Mode);
}

void AssemblyPanel::ShowMe() {
    SetMe();
    if (view.show) view.show();
}

void AssemblyPanel::ActivateMe() {
    const int id = Program_Module::Layer_ID;
    if (isComboBase(id) != CM_Mode) SetMe();
    if (isProgramBase(id))
        showOnDisplay(view, Declaration_Module::editProgram(Program_Module::CUR_CHANNEL));
    else if (isComboBase(id))
        showOnDisplay(view, &Declaration_Module::T4_CMBE);
    if (view.takeFocus) view.takeFocus();
}

void AssemblyPanel::ButFLT_Click() {
    if (ShowFilters) ShowFilters();
}

void AssemblyPanel::ButWRITE_Click() {
    if (CM_Mode)
        Transmit_Support::req_DUMP_C_toWRITE();
    else
        Transmit_Support::req_DUMP_P_toWRITE();
}

void AssemblyPanel::ButLIB_Click() {
    if (CM_Mode) {
        if (!fileCopy(&Declaration_Module::T4_CMBE, Module_List::C_LIB)) return;
        C_BANK::DISPLAY_CATS();
        C_BANK::LibGrid_RefreshMe();
    } else {
        if (!fileCopy(Declaration_Module::editProgram(Program_Module::CUR_CHANNEL), Module_List::P_LIB)) return;
        P_BANK::DISPLAY_CATS();
        P_BANK::LibGrid_RefreshMe();
    }
}

const Generator_Module::ExclusionMask* AssemblyPanel::GetFilter(long long column) {
    return Generator_Module::exclusionMask(column);
}

}  // namespace vx::DozarEzado

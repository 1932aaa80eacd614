/*
 * Builds the menu of one of the toolbar's seven menu buttons from the current edit state, pops it
 * up and runs the chosen row's tag. A tag found in the command table goes to the dispatcher hook
 * as a command code. Any other tag runs a local action: loading or saving single records, copying
 * and pasting a layer or voice through the shared DM::COPY_Layer buffer, importing, or switching
 * views. A paste writes into the edit buffer and sends it on at once.
 */
#include "editor/tool_bar_menus.h"

#include <map>

#include "base/menu_callees.h"
#include "base/services.h"
#include "editor/import_v.h"
#include "files/files_module.h"
#include "librarian/module_list.h"
#include "midi/midi_module.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "transfer/edit_send.h"

namespace vx::ToolBarClass {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;

constexpr int kShowLayer = 900;  // param: layer 0-1
constexpr int kShowVoice = 901;  // param: voice 0-3

// Program layer bases are 0-200 and combo voice bases 512-1280; any other Layer_ID is on neither
// side, so the File, Edit and MIDI menus leave out their side rows.
bool programSide() { return PM::Layer_ID >= 0 && PM::Layer_ID <= 200; }
bool comboSide() { return !programSide() && PM::Layer_ID >= 512 && PM::Layer_ID <= 1280; }

// Does nothing when no dispatcher hook is set; the third argument is always 0.
void access(int code, int param = 0) {
    if (MIDI_Module::hooks.Access) MIDI_Module::hooks.Access(code, param, 0);
}

// Built once, on the first call. Several tags share a code: CP and CC give 1100, RCP and RCC give
// 402, SNP and SNC give 601, so the program and combo rows reach the same command.
const std::map<std::string, int>& commandTags() {
    static const std::map<std::string, int> tags{
        {"ML", 501},   {"PB", 508},   {"CP", 1100},   {"PP", 1200},     {"RP", 1400},     {"IP", 1300},
        {"CC", 1100},  {"PC", 1200},  {"RC", 1400},   {"IC", 1300},     {"AS", 800},      {"VS", 506},
        {"SGEN", 503}, {"MORP", 505}, {"PATMK", 881}, {"TMP SEQ", 883}, {"TMP FLT", 882}, {"TMP ENV", 884},
        {"MI", 502},   {"RCP", 402},  {"SNP", 601},   {"RCC", 402},     {"SNC", 601},     {"GL", 507},
    };
    return tags;
}

// The editor's own copy goes to a single-record file at once, under its
// stored name; nothing is asked of the instrument.
template <class Record>
void saveSingle(const Record* edit, int code) {
    // Nothing is saved for an edit buffer that is not whole or whose dump comes out empty; the
    // file takes the record's own name.
    if (!isWhole(edit)) return;
    const Bytes message = Sysex::recordEditDump(*edit);
    if (message.empty()) return;
    Files_Module::F_SAVE(code, edit->Name(), 0, message);
}

void copyShown(bool program) {
    // An empty layer leaves the earlier copy in place, so "Paste" stays offered.
    Bytes layer = ImportV::layerShown(program);
    if (!layer.empty()) DM::COPY_Layer = std::move(layer);
}

void pasteLayer() {
    T4_Program* edit = DM::editProgram(PM::CUR_CHANNEL);
    if (!isWhole(edit)) return;
    // The clipboard lands at the current layer base, and the whole program is sent at once.
    edit->SetLayer(PM::Layer_ID, DM::COPY_Layer);
    ZZZZZ::Send_Edit_Program(*edit, true);
}

void pasteVoice() {
    // Always the combo edit buffer; CUR_CHANNEL plays no part here, unlike pasteLayer.
    T4_Combo& edit = DM::T4_CMBE;
    if (!isWhole(&edit)) return;
    edit.SetVoice(PM::Layer_ID, DM::COPY_Layer);
    ZZZZZ::Send_Edit_Combo(edit, true);
}

void fileMenu(std::vector<MenuRow>& rows) {
    if (programSide()) rows.insert(rows.end(), {{"Load Single Program", "LP"}, {"Save Single Program", "SP"}});
    if (comboSide()) rows.insert(rows.end(), {{"Load Single Combo", "LC"}, {"Save Single Combo", "SC"}});
    rows.insert(
        rows.end(),
        {{"-", ""}, {"Doviz Bank Manager/Librarian", "ML"}, {"Phantom Banks", "PB"}, {"-", ""}, {"Preferences", "PF"}});
}

void editMenu(std::vector<MenuRow>& rows) {
    // A blank row stands in for a paste row that cannot be used, so the other rows keep their
    // positions; choosing it does nothing.
    const bool copied = !DM::COPY_Layer.empty();
    const MenuRow blank{};
    if (programSide()) {
        // "Paste Program" is offered only while the program library holds copied records, with
        // their range in the caption.
        const bool library = Module_List::P_LIB.COPY_COUNT != 0;
        rows.insert(rows.end(),
                    {{"Copy Layer", "CL"},
                     copied ? MenuRow{"Paste Layer", "PL"} : blank,
                     {"Import Layer", "IML"},
                     {"-", ""},
                     {"Copy Program: ", "CP"},
                     library ? MenuRow{"Paste Program: " + Module_List::P_LIB.Copy_RangeString(false), "PP"} : blank,
                     {"Rename Program", "RP"},
                     {"-", ""},
                     {"Initialize Program", "IP"}});
    } else if (comboSide()) {
        const bool library = Module_List::C_LIB.COPY_COUNT != 0;
        rows.insert(rows.end(),
                    {{"Copy  Combo ", "CC"},
                     {"Copy Voice", "CV"},
                     copied ? MenuRow{"Paste Voice", "PV"} : blank,
                     {"Import Voice", "IMV"},
                     {"-", ""},
                     library ? MenuRow{"Paste  Combo: " + Module_List::C_LIB.Copy_RangeString(false), "PC"} : blank,
                     {"Rename Combo", "RC"},
                     {"-", ""},
                     {"Initialize  Combo", "IC"}});
    }
}

void viewMenu(std::vector<MenuRow>& rows) {
    // Panel_Mode 0 offers the sequencer and the layer view toggle, and 1 offers the way back to
    // the voices. Any other mode offers neither, but the Page Up row is always added.
    if (Declarations::Panel_Mode == 0)
        rows.insert(rows.end(), {{"Sequencer   -> Home Key", "SQ"}, {"Toggle Layer View   -> End Key", "HV"}});
    if (Declarations::Panel_Mode == 1) rows.push_back({"Voice  -> Home Key", "VC"});
    const bool layers = PM::Layer_ID == T4_Program::kLayerA || PM::Layer_ID == T4_Program::kLayerB;
    rows.push_back({layers ? "Toggle Layers  -> Page Up-Dn Key" : "Toggle Voices  -> Page Up-Dn Key", "LY"});
}

void midiMenu(std::vector<MenuRow>& rows) {
    rows.insert(rows.end(), {{"MIDI Setup", "MI"}, {"-", ""}});
    if (programSide()) rows.insert(rows.end(), {{"Receive Current Program", "RCP"}, {"Send Current Program", "SNP"}});
    if (comboSide()) rows.insert(rows.end(), {{"Receive Current Combo", "RCC"}, {"SendCurrent Combo", "SNC"}});
    rows.insert(rows.end(), {{"-", ""}, {"Global Settings", "GL"}});
}

}  // namespace

// Buttons 2, 3 and 5 have fixed menus, while 0, 1, 4 and 6 depend on the edit state. Any other
// index gives an empty menu.
std::vector<MenuRow> MBarMenu(int button) {
    std::vector<MenuRow> rows;
    switch (button) {
        case 0:
            fileMenu(rows);
            break;
        case 1:
            editMenu(rows);
            break;
        case 2:
            rows = {{"Add Snapshot", "AS"}, {"View Snapshots", "VS"}};
            break;
        case 3:
            rows = {{"Sound Genetics", "SGEN"}, {"Morpher", "MORP"}, {"Patch Maker", "PATMK"}};
            break;
        case 4:
            viewMenu(rows);
            break;
        case 5:
            rows = {{"Sequencer Templates", "TMP SEQ"},
                    {"Filter Templates", "TMP FLT"},
                    {"Envelopes Templates", "TMP ENV"}};
            break;
        case 6:
            midiMenu(rows);
            break;
        default:
            break;
    }
    return rows;
}

void MBarAction(const std::string& tag) {
    // The command table is searched first, so a tag found there never reaches the local actions.
    if (auto it = commandTags().find(tag); it != commandTags().end()) {
        access(it->second);
        return;
    }
    using namespace Files_Module;
    // Rebuilt on each call. A separator's or blank row's empty tag matches no entry and does
    // nothing.
    const std::map<std::string, std::function<void()>> actions{
        {"LP", [] { F_LOAD(kProgram, "", 0, 0); }},
        {"LC", [] { F_LOAD(kCombo, "", 0, 0); }},
        {"SP", [] { saveSingle(DM::editProgram(PM::CUR_CHANNEL), kProgram); }},
        {"SC", [] { saveSingle(&DM::T4_CMBE, kCombo); }},
        {"CL", [] { copyShown(true); }},
        {"CV", [] { copyShown(false); }},
        {"PL", pasteLayer},
        {"PV", pasteVoice},
        {"IML", [] { ImportV::ShowME(PM::Layer_ID, ImportV::layerShown(true)); }},
        {"IMV", [] { ImportV::ShowME(PM::Layer_ID, ImportV::layerShown(false)); }},
        {"PF",
         [] {
             if (App::menuCallees.PrefWin) App::menuCallees.PrefWin();
         }},
        {"SQ",
         [] {
             if (App::menuCallees.SwitchPanels) App::menuCallees.SwitchPanels();
         }},
        {"VC",
         [] {
             if (App::menuCallees.SwitchPanels) App::menuCallees.SwitchPanels();
         }},
        {"HV", [] { hooks.TBarArr_Click ? hooks.TBarArr_Click() : TBarArr_Click(); }},
        {"LY", [] { Event_KeyDown(std::string(1, kPageUpKey)); }},
    };
    if (auto it = actions.find(tag); it != actions.end()) it->second();
}

void MBar_Click(int button, int x, int y) {
    const std::vector<MenuRow> rows = MBarMenu(button);
    std::vector<std::string> captions;
    captions.reserve(rows.size());
    for (const auto& r : rows) captions.push_back(r.caption);
    const int chosen = dialogs().popupMenu(captions, x, y);
    // A dismissed menu returns an index outside the rows, which is ignored.
    if (chosen < 0 || chosen >= static_cast<int>(rows.size())) return;
    MBarAction(rows[static_cast<std::size_t>(chosen)].tag);
}

}  // namespace vx::ToolBarClass

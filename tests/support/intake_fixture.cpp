/*
 * Puts the program's shared module state back to a known start for each intake test.
 * resetIntakeState() resets transport, edit state, transfer, librarian, file, window, menu and
 * parameter modules, and also clears hooks and flags that their reset() calls do not cover.
 * IntakeFixture::SetUp() builds on ServicesFixture. It resets everything and sets empty edit
 * buffers and category labels. It then replaces the program and combo transmit targets with
 * recorders that append a line to purposes, and creates the recording views and a simulated
 * instrument connected to the editor before installing the MIDI intake. TearDown() undoes this in
 * reverse order.
 */
#include "support/intake_fixture.h"

#include "app/app_menu_handlers.h"
#include "base/kept_files.h"
#include "base/menu_handlers.h"
#include "base/pref_module.h"
#include "base/quit_request.h"
#include "base/window_stand_ins.h"
#include "editor/editx.h"
#include "editor/import_v.h"
#include "editor/module_conf.h"
#include "editor/tool_bar.h"
#include "editor/tool_bar_menus.h"
#include "files/bank_collection.h"
#include "files/cub_cake.h"
#include "files/file_h.h"
#include "files/files_module.h"
#include "files/os_update.h"
#include "files/vuv_filel_module.h"
#include "files/write_dialogs.h"
#include "generators/add_to_win.h"
#include "generators/generator_module.h"
#include "librarian/drag_coordinators.h"
#include "librarian/drag_registry.h"
#include "librarian/librarian_windows.h"
#include "librarian/module_list.h"
#include "librarian/new_library_module.h"
#include "librarian/ren_ev.h"
#include "librarian/renwin.h"
#include "librarian/timer_sel_cur.h"
#include "midi/dump_intake.h"
#include "midi/midi_intake.h"
#include "midi/on_line_module.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/module_gen_support.h"
#include "params/par_module.h"
#include "params/parameter_module.h"
#include "params/pglobals_module.h"
#include "params/program_module.h"
#include "params/seq_module.h"
#include "performance/key_play_module.h"
#include "performance/mouse_pad.h"
#include "phantom/phantom_collection.h"
#include "sequencer/seq_ae_panel.h"
#include "sequencer/seq_edit.h"
#include "snapshots/q_snap_shots.h"
#include "support/transport_state.h"
#include "sysex/map_module.h"
#include "transfer/m_rec.h"
#include "transfer/m_tran.h"
#include "transfer/transmit_progress.h"
#include "transfer/transmit_support.h"
#include "transfer/write_spooler.h"
#include "widgets/menu_bar.h"
#include "widgets/parameter_control/zvk_con.h"
#include "widgets/prefer_module.h"
#include "widgets/split_pick.h"

namespace vx::test {

// Also called from TearDown, so state left by one test does not reach the next.
void IntakeFixture::resetAll() { resetIntakeState(); }

void resetIntakeState() {
    resetTransportState();
    resetEditState();
    Program_Module::resetDumpIntake();
    Transmit_Support::reset();
    M_REC::reset();
    M_TRAN::reset();
    ADOSUP::reset();
    M_UP::reset();
    M_pTRAN::reset();
    M_cTRAN::reset();
    WriteSpool::reset();
    Module_List::reset();
    MapModule::reset();
    renwin::reset();
    renEV::reset();
    AddToWin::reset();
    resetLibrarianWindows();
    QSnapShots::reset();
    write_p::reset();
    write_c::reset();
    Seq_Module::reset();
    Generator_Module::reset();
    SeqAE::reset();
    // The hooks are cleared apart from the reset() call before them.
    SeqAE::hooks = {};
    VUV_FileL_Module::reset();
    CubCake::reset();
    Files_Module::reset();
    EditX::reset();
    Par_Module::reset();
    ImportV::reset();
    ToolBarClass::reset();
    Module_Conf::reset();
    PGlobals_Module::reset();
    Key_Play_Module::reset();
    on_line_module::reset();
    Pref_Module::reset();
    New_LIBW_Module::reset();
    NewLibrary_Module::reset();
    TimerSelCur::reset();
    Module_GenSupport::resetOffspring();
    DragRegistry::reset();
    FileH::reset();
    // Both phantom window flags are cleared here apart from FileH::reset().
    FileH::PHAN_WIN_P = FileH::PHAN_WIN_C = false;
    Prefer_Module::reset();
    App::reset();
    App::resetMenuCallees();
    MenuHandlers::reset();
    // Bars live for the run; their captions start from the table in each test.
    for (MenuBar::Bar* bar : MenuBar::registry()) bar->resetCaptions();
    StandIns::reset();
    Parameter_Module::MousePad_ON = false;  // the rest of the module is start-up's tables
    MousePad::reset();
    resetBankCollections();
    KeptFiles::reset();
    // No parameter route is left set between tests.
    parameterRoute = nullptr;
    // The split picker's hooks are cleared alongside the other module state.
    SplitPick::hooks = {};
    AddToWin::reset();
}

// Each target becomes a recorder that appends "kind what" to purposes. Numbers and bools are
// printed with to_string, so addToPhantom("Pad", 3, true) on programs records "P phantom Pad 3 1".
// The recorders capture this, so they refer to this fixture.
template <class Record>
void IntakeFixture::recordTargets(Transmit_Support::Targets<Record>& t, const std::string& kind) {
    auto line = [this, kind](const std::string& what) { purposes.push_back(kind + " " + what); };
    auto n = [](long long v) { return std::to_string(v); };
    t.addToPhantom = [=](const std::string& name, int cat, bool ask) {
        line("phantom " + name + " " + n(cat) + " " + n(ask));
    };
    t.showWriteDialog = [=] { line("write dialog"); };
    t.addToLibraryGrid = [=](const Bytes& b, int cat) { line("library grid " + n(b.size()) + " " + n(cat)); };
    t.copyToLibrary = [=](const Record& r, bool f) { line("copy " + r.trimName() + " " + n(f)); };
    t.addSnapshot = [=](const Record& r) { line("snapshot " + r.trimName()); };
    t.save = [=](int code, const std::string& name, int bank, const Bytes& content) {
        line("save " + n(code) + " " + name + " " + n(bank) + " " + n(content.size()));
    };
}

void IntakeFixture::SetUp() {
    ServicesFixture::SetUp();
    resetAll();
    Program_Module::Doviz_Mode = Program_Module::kProgramMode;
    // Every program edit buffer gets 400 zero bytes and the combo buffer 1024, whatever an earlier
    // test left there.
    for (auto& p : Declaration_Module::T4_PRGE) p.SetData(Bytes(400, 0));
    Declaration_Module::T4_CMBE.SetData(Bytes(1024, 0));
    // The 24 category labels become "Cat0" to "Cat23".
    for (int c = 0; c < 24; ++c) Module_List::P_LIB.Cat_Label[c] = "Cat" + std::to_string(c);

    // "P" and "C" tell program lines from combo lines in purposes.
    recordTargets(Transmit_Support::programTargets, "P");
    recordTargets(Transmit_Support::comboTargets, "C");

    views = std::make_unique<RecordingViews>();
    // The instrument is built on the fixture's midi and clock and connected before the intake is
    // installed.
    instrument = std::make_unique<SimulatedInstrument>(midi, clock);
    instrument->connectEditor();
    MIDI_Module::installIntake();
}

void IntakeFixture::TearDown() {
    // The instrument and views go first, before resetAll() and the base TearDown, the reverse of
    // SetUp.
    instrument.reset();
    views.reset();
    resetAll();
    ServicesFixture::TearDown();
}

}  // namespace vx::test

// The sound-generator windows on the offscreen platform, opened by the
// editor's commands with the simulated instrument on virtual time: the page
// switches, each page's settings file read once and written whenever the
// page is put away (also when the window hides and at the quit), hiding
// instead of closing, and keys.
#include "generators/ui/snd_gen_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "app/app_open.h"
#include "app/ui/skin_pictures.h"
#include "base/commands.h"
#include "base/file_helpers.h"
#include "base/kept_files.h"
#include "base/paths.h"
#include "base/quit_request.h"
#include "editor/access_module.h"
#include "editor/module_conf.h"
#include "generators/generat_par_class.h"
#include "generators/generator_module.h"
#include "generators/ui/add_to_win_dialog.h"
#include "generators/ui/gen_filters_cont.h"
#include "generators/ui/gen_page.h"
#include "librarian/module_list.h"
#include "params/module_gen_support.h"
#include "performance/key_play_module.h"
#include "performance/pad_control.h"
#include "performance/ui/pad_control_widget.h"
#include "support/editor_fixture.h"
#include "support/file_size_limit.h"
#include "support/temp_folder.h"
#include "support/ui/qt_application.h"
#include "support/virtual_parameters.h"
#include "support/wire_messages.h"
#include "widgets/ui/led_switches.h"
#include "widgets/ui/lscroll_class.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace fs = std::filesystem;
using Kind = SndGenWindow::Kind;

constexpr const char* kGenFile = "soundGen.prfn";
constexpr const char* kMorphFile = "soundMorph.prfn";

class SndGenWindowTest : public test::EditorTest {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        EditorTest::SetUp();
        test::buildVirtualParameters();
        data_ = dataFolder();
        setDataFolder(folder.path());
        for (long long n = 0; n < 128; ++n) DM::bankProgram(0, n)->SetData(Bytes(400, n % 2 ? 127 : 0));
        listening = SndGenWindow::listenForShow();
    }
    void TearDown() override {
        listening.reset();
        SndGenWindow::destroyAll();
        setDataFolder(data_);
        test::restoreVirtualParameters();
        EditorTest::TearDown();
    }
    static void command(std::int64_t code, long long mode = Program_Module::kProgramMode) {
        Program_Module::Doviz_Mode = mode;
        Access_Module::Access(code, 0, 0);
    }
    static GeneratParClass& engine(GenPageBase* page) { return *page->filters()->model().GEN_OBJ; }
    fs::path file(const char* name) const { return folder.path() / name; }
    Bytes read(const char* name) const {
        std::ifstream in(file(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void write(const char* name, const Bytes& bytes) const {
        std::ofstream out(file(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static void expectParked(GenPageBase* page) {
        EXPECT_FALSE(page->isVisible());
        EXPECT_EQ(page->x(), -200);
        EXPECT_EQ(page->size(), QSize(100, 100));
    }
    static void expectFilling(SndGenWindow* w, GenPageBase* page) {
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(page->geometry(), QRect(QPoint(0, 0), w->size()));
    }

    test::TempFolder folder;
    fs::path data_;
    std::unique_ptr<NoticeSubscription> listening;
};

TEST_F(SndGenWindowTest, TheFirstGeneticsCommandMakesTheWindowAndReadsTheGeneticsFileOnce) {
    struct Case {
        const char* what;
        std::size_t bytes;  // 0: no file
        bool read;
    };
    for (const Case& c :
         std::vector<Case>{{"no file", 0, false}, {"1,999 bytes", 1999, false}, {"whole", 2100, true}}) {
        SCOPED_TRACE(c.what);
        SndGenWindow::destroyAll();
        DM::Win_GENE_P = false;
        fs::remove(file(kGenFile));
        if (c.bytes) {
            Bytes bytes(c.bytes, 0);
            bytes[3] = 1;     // row 3 excluded
            bytes[1002] = 1;  // group button 2 on
            write(kGenFile, bytes);
        }
        QElapsedTimer clock;
        clock.start();
        command(Cmd::ShowGenetics);
        if (!c.bytes)
            std::printf("command to window shown: %.1f ms\n", static_cast<double>(clock.nsecsElapsed()) / 1e6);
        SndGenWindow* w = SndGenWindow::existing(Kind::Program);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(SndGenWindow::existing(Kind::Combo), nullptr);
        EXPECT_TRUE(DM::Win_GENE_P);
        EXPECT_FALSE(DM::Win_GENE_C);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->size(), QSize(1100, 640));
        EXPECT_EQ(w->windowTitle(), "Program Genetics");
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        expectFilling(w, w->SndMut());
        expectParked(w->MorpherC());
        EXPECT_FALSE(w->MorpherC()->Loaded());
        EXPECT_FALSE(engine(w->MorpherC()).Pref_Loaded);
        EXPECT_FALSE(fs::exists(file(kMorphFile))) << "the morpher page was never read, so never written";
        EXPECT_TRUE(engine(w->SndMut()).Pref_Loaded);
        EXPECT_EQ(engine(w->SndMut()).GF_FILTER[3], c.read ? 1 : 0);
        EXPECT_EQ(w->SndMut()->filters()->model().buttonLit(2), c.read);
        // Shown again: the file is not read a second time.
        engine(w->SndMut()).GF_FILTER[3] = 7;
        command(Cmd::ShowGenetics);
        EXPECT_EQ(engine(w->SndMut()).GF_FILTER[3], 7);
    }
}

// Genetics, morpher and back: each switch writes the page going away; the
// morpher's first showing plays its default morph on the instrument.
TEST_F(SndGenWindowTest, PageSwitchesWriteThePageGoingAwayAndTheMorpherPlaysItsFirstMorph) {
    command(Cmd::ShowGenetics);
    SndGenWindow* w = SndGenWindow::existing(Kind::Program);
    ASSERT_NE(w, nullptr);
    engine(w->SndMut()).set_ParFilter(5, true);
    const Bytes pad = w->SndMut()->pad()->model().SavePad();

    command(Cmd::ShowMorpher);
    EXPECT_EQ(w->windowTitle(), "Program Morpher");
    expectFilling(w, w->MorpherC());
    expectParked(w->SndMut());
    const Bytes gen = read(kGenFile);
    ASSERT_EQ(gen.size(), 2100u);
    EXPECT_EQ(gen[5], 1);
    EXPECT_EQ(Bytes(gen.begin() + 2000, gen.end()), pad);
    EXPECT_FALSE(fs::exists(file(kMorphFile)));
    auto* morpher = static_cast<MorpherCont_P*>(w->MorpherC());
    EXPECT_TRUE(morpher->Loaded());
    EXPECT_EQ(morpher->SCR()->Value, 41);
    clock.advance(1000);
    EXPECT_EQ(instrument->programEdit, test::keptByInstrument(*Module_GenSupport::Morphers_P[41].Data));
    ASSERT_EQ(test::sentMessages(midi).size(), 1u);

    command(Cmd::ShowGenetics);
    EXPECT_TRUE(fs::exists(file(kMorphFile)));
    expectFilling(w, w->SndMut());
    expectParked(w->MorpherC());
    // The same page twice: the other page's file is written again, with what changed since.
    engine(w->MorpherC()).set_ParFilter(7, true);
    command(Cmd::ShowGenetics);
    EXPECT_EQ(read(kMorphFile).at(7), 1);
    // The morpher is constructed once: its slider stays where it was left.
    morpher->SCR()->SetPosition(70, true);
    command(Cmd::ShowMorpher);
    EXPECT_EQ(morpher->SCR()->Value, 70);
}

TEST_F(SndGenWindowTest, TheShownPagesSettingsAreWrittenWhenTheWindowHidesAndAtTheQuit) {
    struct Case {
        const char* what;
        std::function<void(SndGenWindow*)> putAway;
    };
    const std::vector<Case> cases{
        {"close control", [](SndGenWindow* w) { w->close(); }},
        {"mode switch", [](SndGenWindow*) { Module_Conf::Switch_Mode(Program_Module::kComboMode, false); }},
        {"quit", [](SndGenWindow*) { Generator_Module::saveWindowSettings(); }},
    };
    bool on = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Program_Module::Doviz_Mode = Program_Module::kProgramMode;
        command(Cmd::ShowGenetics);
        SndGenWindow* w = SndGenWindow::existing(Kind::Program);
        on = !on;
        engine(w->SndMut()).set_ParFilter(9, on);
        c.putAway(w);
        EXPECT_EQ(read(kGenFile).at(9), on ? 1 : 0);
        EXPECT_FALSE(fs::exists(file(kMorphFile))) << "a page never shown never writes";
    }
    // Hiding the program window wrote its change, so the combo window's
    // genetics page, first shown now, restores it.
    engine(SndGenWindow::existing(Kind::Program)->SndMut()).set_ParFilter(11, true);
    command(Cmd::ShowGenetics, Program_Module::kComboMode);
    EXPECT_EQ(engine(SndGenWindow::existing(Kind::Combo)->SndMut()).GF_FILTER.at(11), 1);

    // The quit runs it as one of its steps, once.
    bool found = false;
    for (const auto& step : App::quitSteps()) found = found || step.name == "generator settings";
    EXPECT_TRUE(found);
}

// A full disk when a page is put away: the musician is told once, in the one
// wording, and the earlier file stays whole; once there is room the next
// putting away writes the change.
TEST_F(SndGenWindowTest, AFailedWriteWhenAPageIsPutAwayIsToldOnceAndTheOldFileStays) {
    struct Case {
        const char* what;
        std::function<void(SndGenWindow*)> putAway;
    };
    const std::vector<Case> cases{
        {"page switch", [](SndGenWindow*) { command(Cmd::ShowMorpher); }},
        {"close control", [](SndGenWindow* w) { w->close(); }},
        {"mode switch", [](SndGenWindow*) { Module_Conf::Switch_Mode(Program_Module::kComboMode, false); }},
    };
    Bytes earlier(2100, 0);
    earlier[4] = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SndGenWindow::destroyAll();
        write(kGenFile, earlier);
        command(Cmd::ShowGenetics);
        SndGenWindow* w = SndGenWindow::existing(Kind::Program);
        ASSERT_NE(w, nullptr);
        engine(w->SndMut()).set_ParFilter(9, true);
        dialogs.clear();
        {
            test::FileSizeLimit full(100);
            c.putAway(w);
        }
        EXPECT_EQ(dialogs.messages(),
                  (std::vector<std::string>{"Could not save " + file(kGenFile).string() + ": File too large."}));
        EXPECT_EQ(read(kGenFile), earlier);

        dialogs.clear();
        command(Cmd::ShowGenetics);
        w->hideWindow();
        EXPECT_TRUE(dialogs.messages().empty());
        EXPECT_EQ(read(kGenFile).at(9), 1);
        EXPECT_EQ(read(kGenFile).at(4), 1);
    }
}

// At the quit the generator settings are one of the quit's steps: a failed
// write is named with the file and the reason in the quit's question, and
// Cancel keeps the changes for the next quit.
TEST_F(SndGenWindowTest, AtTheQuitFailedWritesAreNamedAndCancelKeepsTheChanges) {
    for (const auto& step : App::quitSteps())
        if (step.name == "generator settings") Additions_Module::QuitSteps.push_back(step);
    ASSERT_EQ(Additions_Module::QuitSteps.size(), 1u);
    const Bytes earlier(2100, 0);
    write(kGenFile, earlier);
    write(kMorphFile, earlier);
    command(Cmd::ShowGenetics);
    command(Cmd::ShowMorpher, Program_Module::kComboMode);
    engine(SndGenWindow::existing(Kind::Program)->SndMut()).set_ParFilter(9, true);
    engine(SndGenWindow::existing(Kind::Combo)->MorpherC()).set_ParFilter(12, true);
    dialogs.clear();
    dialogs.answer(0);  // Yes, exit
    dialogs.answer(1);  // Cancel
    {
        test::FileSizeLimit full(100);
        App::requestQuit();
    }
    ASSERT_EQ(dialogs.asked().size(), 2u) << "told in the quit's question alone";
    EXPECT_EQ(dialogs.asked()[1].text, "Not everything could be saved:\ngenerator settings: Could not save " +
                                           file(kGenFile).string() + ": File too large. Could not save " +
                                           file(kMorphFile).string() + ": File too large.\n\nQuit anyway?");
    EXPECT_EQ(dialogs.asked()[1].options, (std::vector<std::string>{"Quit", "Cancel"}));
    EXPECT_FALSE(Additions_Module::QUITED);
    EXPECT_EQ(read(kGenFile), earlier);
    EXPECT_EQ(read(kMorphFile), earlier);

    dialogs.clear();
    dialogs.answer(0);
    App::requestQuit();
    EXPECT_EQ(dialogs.asked().size(), 1u) << "only the closing question";
    EXPECT_EQ(read(kGenFile).at(9), 1);
    EXPECT_EQ(read(kMorphFile).at(12), 1);
    Additions_Module::QUITED = false;
}

// A settings file that does not load (too short to hold the filters, or not
// a file at all) is moved aside and told; the page starts from the defaults,
// a full disk leaves the kept file alone, and the next save writes a new file
// beside it.
TEST_F(SndGenWindowTest, ASettingsFileThatDoesNotLoadIsKeptAsideAndANewOneWrittenBesideIt) {
    struct Case {
        const char* what;
        bool morpher;
        std::size_t bytes;  // 0: a folder in its place
    };
    const Case cases[] = {{"genetics, 1 byte", false, 1},       {"genetics, 1,999 bytes", false, 1999},
                          {"genetics, a folder", false, 0},     {"morpher, 1 byte", true, 1},
                          {"morpher, 1,999 bytes", true, 1999}, {"morpher, a folder", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SndGenWindow::destroyAll();
        for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove_all(entry.path());
        const char* name = c.morpher ? kMorphFile : kGenFile;
        const fs::path kept = file(name).string() + ".unreadable";
        Bytes bad(c.bytes, 0);
        if (c.bytes) {
            bad[0] = 1;
            write(name, bad);
        } else {
            fs::create_directory(file(name));
        }
        dialogs.clear();
        command(c.morpher ? Cmd::ShowMorpher : Cmd::ShowGenetics);
        SndGenWindow* w = SndGenWindow::existing(Kind::Program);
        ASSERT_NE(w, nullptr);
        GenPageBase* page = c.morpher ? w->MorpherC() : w->SndMut();
        const Seen seen = c.bytes ? Seen{} : Seen{Seen::Unreadable, "Is a directory"};
        EXPECT_EQ(dialogs.messages(),
                  (std::vector<std::string>{settingsSetAside(
                      c.morpher ? "the morpher settings" : "the genetics settings", file(name).string(), kept, seen)}));
        EXPECT_TRUE(engine(page).Pref_Loaded);
        EXPECT_EQ(engine(page).GF_FILTER, std::vector<std::uint8_t>(1000, 0)) << "the defaults";
        EXPECT_FALSE(fs::exists(file(name)));

        engine(page).set_ParFilter(9, true);
        dialogs.clear();
        {
            test::FileSizeLimit full(100);
            w->hideWindow();
        }
        EXPECT_EQ(dialogs.messages(),
                  (std::vector<std::string>{"Could not save " + file(name).string() + ": File too large."}));
        EXPECT_FALSE(fs::exists(file(name)));

        command(c.morpher ? Cmd::ShowMorpher : Cmd::ShowGenetics);
        w->hideWindow();
        EXPECT_EQ(read(name).size(), 2100u);
        EXPECT_EQ(read(name).at(9), 1);
        if (c.bytes) {
            std::ifstream in(kept, std::ios::binary);
            EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), bad) << "the kept file untouched";
        } else {
            EXPECT_TRUE(fs::is_directory(kept));
        }
    }
}

// A settings file kept elsewhere and linked in, too short to load: the page
// starts from the defaults and its pad, put away and quit without a change
// writes nothing and asks nothing; a change is saved beside the link and
// named at the quit; the linked file keeps its bytes either way.
TEST_F(SndGenWindowTest, ALinkedSettingsFileThatDoesNotLoadIsNeverWrittenAndAChangeIsSavedBesideIt) {
    for (const auto& step : App::quitSteps())
        if (step.name == "generator settings") Additions_Module::QuitSteps.push_back(step);
    fs::create_directories(folder / "elsewhere");
    const fs::path target = folder / "elsewhere" / kGenFile;
    const Bytes bad(10, 1);
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed" : "unchanged");
        SndGenWindow::destroyAll();
        KeptFiles::reset();
        Additions_Module::QUITED = false;
        fs::remove(file(kGenFile));
        fs::remove(file((std::string(kGenFile) + kRunCopySuffix).c_str()));
        {
            std::ofstream out(target, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bad.data()), static_cast<std::streamsize>(bad.size()));
        }
        fs::create_symlink(target, file(kGenFile));
        command(Cmd::ShowGenetics);
        SndGenWindow* w = SndGenWindow::existing(Kind::Program);
        ASSERT_NE(w, nullptr);
        if (changed) engine(w->SndMut()).set_ParFilter(9, true);
        command(Cmd::ShowMorpher);  // the genetics page put away
        command(Cmd::ShowGenetics);

        dialogs.clear();
        dialogs.answer(0);  // Yes, exit
        App::requestQuit();
        const fs::path beside = file((std::string(kGenFile) + kRunCopySuffix).c_str());
        EXPECT_EQ(dialogs.messages(), changed ? std::vector<std::string>{savedBeside("the genetics settings",
                                                                                     file(kGenFile).string(), beside)}
                                              : std::vector<std::string>{});
        EXPECT_EQ(dialogs.asked().size(), changed ? 2u : 1u) << "the closing question, and no other";
        EXPECT_EQ(fs::exists(beside), changed);
        if (changed) EXPECT_EQ(read(beside.filename().c_str()).at(9), 1) << "the run's change, beside the link";
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file(kGenFile))));
        std::ifstream in(target, std::ios::binary);
        EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), bad) << "the linked file untouched";
    }
    Additions_Module::QUITED = false;
}

TEST_F(SndGenWindowTest, EachModeOpensItsOwnWindowAndHidesTheOtherOnlyIfItExists) {
    command(Cmd::ShowGenetics, Program_Module::kComboMode);
    SndGenWindow* combo = SndGenWindow::existing(Kind::Combo);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(SndGenWindow::existing(Kind::Program), nullptr);
    EXPECT_EQ(combo->windowTitle(), "Combo Genetics");
    EXPECT_TRUE(DM::Win_GENE_C);
    EXPECT_FALSE(DM::Win_GENE_P);
    // The combo pages hold their filter panel, set for combos, and their pad.
    EXPECT_TRUE(combo->SndMut()->filters()->INCLAY(3)->isVisibleTo(combo->SndMut()->filters()));
    EXPECT_NE(combo->SndMut()->pad(), nullptr);

    command(Cmd::ShowMorpher, Program_Module::kProgramMode);
    SndGenWindow* program = SndGenWindow::existing(Kind::Program);
    ASSERT_NE(program, nullptr);
    EXPECT_FALSE(combo->isVisible());
    EXPECT_TRUE(program->isVisible());
    auto* morpher = static_cast<MorpherCont_P*>(program->MorpherC());
    morpher->Prg_M()->selectRows({12});
    const std::int64_t at = morpher->SCR()->Value;

    // A mode switch hides both and makes none.
    command(Cmd::ShowGenetics, Program_Module::kComboMode);
    EXPECT_TRUE(combo->isVisible());
    Module_Conf::Switch_Mode(Program_Module::kProgramMode, false);
    EXPECT_FALSE(combo->isVisible());
    EXPECT_FALSE(program->isVisible());

    // Closed, then asked again: everything as it was.
    command(Cmd::ShowMorpher);
    program->close();
    EXPECT_FALSE(program->isVisible());
    EXPECT_EQ(SndGenWindow::existing(Kind::Program), program);
    command(Cmd::ShowMorpher);
    EXPECT_TRUE(program->isVisible());
    EXPECT_EQ(morpher->Prg_M()->core().list().listIndex(), 12);
    EXPECT_EQ(morpher->SCR()->Value, at);

    // Once the quit is confirmed the close is let through.
    Additions_Module::QUITED = true;
    QCloseEvent close;
    QApplication::sendEvent(program, &close);
    EXPECT_TRUE(close.isAccepted());
    Additions_Module::QUITED = false;
}

TEST_F(SndGenWindowTest, AResizeRefitsOnlyTheShownPageAndNoteKeysPlayAnywhere) {
    command(Cmd::ShowMorpher);
    SndGenWindow* w = SndGenWindow::existing(Kind::Program);
    ASSERT_NE(w, nullptr);
    w->resize(900, 500);
    expectFilling(w, w->MorpherC());
    expectParked(w->SndMut());
    command(Cmd::ShowGenetics);
    expectFilling(w, w->SndMut());
    EXPECT_EQ(w->SndMut()->size(), QSize(900, 500));

    std::vector<std::string> played;
    Key_Play_Module::hooks.PlayNoteON = [&](const std::string& key, bool) {
        played.push_back(key);
        return key == "a";
    };
    for (QWidget* target : {static_cast<QWidget*>(w), static_cast<QWidget*>(w->SndMut())}) {
        QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
        QApplication::sendEvent(target, &a);
        EXPECT_TRUE(a.isAccepted());
    }
    QKeyEvent q(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q");
    QApplication::sendEvent(w, &q);
    EXPECT_FALSE(q.isAccepted());
    EXPECT_EQ(played, (std::vector<std::string>{"a", "a", "q"}));
}

// One click on a group switch of the morpher's filter panel re-morphs once
// and sends one dump.
TEST_F(SndGenWindowTest, AFilterClickOnTheMorpherReplaysItsStepOnce) {
    command(Cmd::ShowMorpher);
    auto* morpher = static_cast<MorpherCont_P*>(SndGenWindow::existing(Kind::Program)->MorpherC());
    clock.advance(1000);
    const std::size_t before = test::sentMessages(midi).size();
    QTest::mouseClick(morpher->GFT()->EXCLF(1), Qt::LeftButton, {}, QPoint(5, 5));
    clock.advance(1000);
    EXPECT_EQ(test::sentMessages(midi).size(), before + 1);
    EXPECT_EQ(morpher->SCR()->Value, 41);
    EXPECT_EQ(instrument->programEdit, test::keptByInstrument(*Module_GenSupport::Morphers_P[41].Data));
}

TEST_F(SndGenWindowTest, TheLibrarysDragListKeepsInTheTopStoreWithoutAWindow) {
    auto kept = test::withBlock<T4_Program>(Bytes(400, 3));
    Module_List::P_LIB.drag_Add_Programs({kept, kept}, true);
    Module_List::P_LIB.drag_ToTopOffsptring();
    EXPECT_EQ(DM::TOP_P_KidsCount, 2);
    EXPECT_EQ(SndGenWindow::existing(Kind::Program), nullptr);
    EXPECT_FALSE(DM::Win_GENE_P);
    command(Cmd::ShowGenetics);
    auto* genetics = static_cast<SndMutCont_P*>(SndGenWindow::existing(Kind::Program)->SndMut());
    EXPECT_EQ(genetics->Top_List()->core().PROG, (std::vector<long long>{0, 1}));
}

// "Add to Lib" on the genetics page opens the dialog above the window as its
// transient child, active with the name selected: a name typed at once lands
// in the field and plays nothing, Return files it, Escape files nothing.
TEST_F(SndGenWindowTest, AddToLibTakesTheKeyboardSoATypedNameIsFiledAndNothingIsPlayed) {
    AddToWinDialog::install();
    T4_Program& edited = DM::T4_PRGE[static_cast<std::size_t>(Program_Module::CUR_CHANNEL)];
    edited.SetData(Bytes(400, 0));
    edited.SetName("Warm Pad");
    (*edited.Data)[117] = 4;
    command(Cmd::ShowGenetics);
    SndGenWindow* w = SndGenWindow::existing(Kind::Program);
    ASSERT_NE(w, nullptr);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << "the offscreen platform activates a shown window";
    auto typed = [] { return static_cast<QWidget*>(nullptr); };  // where the keyboard goes
    auto sentSince = [&](std::size_t from) {
        clock.advance(1000);
        return test::sentPackets(midi, 0, from);
    };
    // The road is live: a note key typed on the generator window plays.
    std::size_t from = midi.log().size();
    QTest::keyClick(typed(), Qt::Key_Z);
    ASSERT_FALSE(sentSince(from).empty());

    struct Case {
        const char* what;
        const char* name;
        Qt::Key key;
        int filed;
    };
    // Escape presses no button: the name stays typed until Cancel.
    for (const Case& c :
         {Case{"Return", "zx Dark, Bass.", Qt::Key_Return, 1}, Case{"Escape", "Sub hm", Qt::Key_Escape, 0}}) {
        SCOPED_TRACE(c.what);
        const long long before = Module_List::P_LIB.getCatSize(4);
        from = midi.log().size();
        QTest::mouseClick(w->SndMut()->filters()->BUT_ADD(), Qt::LeftButton, {}, QPoint(10, 10));
        AddToWinDialog* d = AddToWinDialog::existing(AddToWinDialog::Kind::Program);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->parentWidget(), w);
        ASSERT_NE(d->windowHandle(), nullptr);
        EXPECT_EQ(d->windowHandle()->transientParent(), w->windowHandle()) << "kept above the generator window";
        // Active for the window system first, then for the widgets.
        ASSERT_TRUE(QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }));
        EXPECT_EQ(QApplication::focusWidget(), d->EText());
        EXPECT_EQ(d->EText()->selectedText(), "Warm Pad");
        QTest::keyClicks(typed(), c.name);
        EXPECT_EQ(d->EText()->text(), c.name);
        QTest::keyClick(typed(), c.key);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (c.key == Qt::Key_Escape) {
            ASSERT_EQ(AddToWinDialog::existing(AddToWinDialog::Kind::Program), d);
            EXPECT_EQ(d->EText()->text(), c.name);
            d->PushButton1()->click();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(AddToWinDialog::existing(AddToWinDialog::Kind::Program), nullptr);
        EXPECT_EQ(sentSince(from), std::vector<std::string>{}) << "the instrument receives nothing";
        ASSERT_EQ(Module_List::P_LIB.getCatSize(4), before + c.filed);
        if (c.filed)
            EXPECT_EQ(Module_List::P_LIB.get_Name(4, before),
                      std::string(c.name) + std::string(16 - std::strlen(c.name), ' '));
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
}

// VX_SHOT=<prefix> saves <prefix>-genetics.png and <prefix>-morpher.png.
TEST_F(SndGenWindowTest, Picture) {
    const auto resources = resourcesFolder();
    setResourcesFolder(fs::path(VX_SOURCE_DIR) / "resources");
    SkinPictures::resetAll();
    for (bool morpher : {false, true}) {
        command(morpher ? Cmd::ShowMorpher : Cmd::ShowGenetics);
        const QImage shot = SndGenWindow::existing(Kind::Program)->grab().toImage();
        EXPECT_EQ(shot.size(), QSize(1100, 640));
        if (const char* prefix = std::getenv("VX_SHOT"))
            shot.save(QString(prefix) + (morpher ? "-morpher.png" : "-genetics.png"));
    }
    SkinPictures::resetAll();
    setResourcesFolder(resources);
}

}  // namespace
}  // namespace vx

// The editor started in process on test services and the offscreen platform:
// the close path through the closing confirmation, and what the end of the
// event loop leaves on disk.
#include "app/ui/application.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/app_menu_handlers.h"
#include "app/ui/qt_dialogs.h"
#include "base/app_module.h"
#include "base/file_helpers.h"
#include "base/menu_handlers.h"
#include "base/quit_request.h"
#include "editor/ui/about.h"
#include "editor/ui/main_window.h"
#include "files/file_types.h"
#include "files/files_module.h"
#include "files/ui/patch_view_window.h"
#include "files/vuv_filel_module.h"
#include "librarian/ui/bank_overview_window.h"
#include "librarian/ui/librarian_window.h"
#include "midi/midi_osx_module.h"
#include "midi/ui/midi_io_window.h"
#include "params/declaration_module.h"
#include "params/program_module.h"
#include "sequencer/ui/seq_ae_widget.h"
#include "support/start_up_fixture.h"
#include "support/ui/qt_application.h"
#include "sysex/zzzzz.h"
#include "transfer/transmit_support.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

class Session : public test::StartUpFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        StartUpFixture::SetUp();
        // Seeds the MIDI settings file with known text before any session exists, so a test can
        // tell whether a close rewrote it by comparing the file with kStoredSettings.
        put(App_Module::kMidiSettingsFile, kStoredSettings);
    }
    void TearDown() override {
        // The session is destroyed before the fixture's own teardown, so anything its destruction
        // writes or closes happens while the fixture's folder and services still exist.
        session.reset();
        StartUpFixture::TearDown();
    }
    // Each test calls start() itself, so it can set up services first, as the missing-MIDI test
    // does by refusing the client before the session is built.
    void start() {
        session = std::make_unique<EditorSession>();
        // The hook is installed after the session is built. Each quit request that gets through
        // bumps the counter instead of ending the process, so tests read quits to count the closes
        // that passed.
        App::hooks.Quit = [this] { ++quits; };
    }

    // Compared verbatim with the file after a close: equal contents mean the settings were not
    // saved.
    static inline const std::string kStoredSettings = "0\n\n0\n\n0\n\nin\n\nkbd\n\nout\n\noff\n\non\n\n90\n\n2\n\n";
    std::unique_ptr<EditorSession> session;
    int quits = 0;
};

TEST_F(Session, TheOpenEventRunsBeforeTheMainWindowWhichStartsShown) {
    start();
    EXPECT_TRUE(session->openFailures().empty());
    EXPECT_TRUE(session->window().isVisible());
    EXPECT_TRUE(MIDI_OSX_Module::clientCreated);
    // The bank overview window exists from the start, hidden.
    ASSERT_NE(BankOverviewWindow::current(), nullptr);
    EXPECT_FALSE(BankOverviewWindow::current()->isVisible());
    EXPECT_EQ(BankOverviewWindow::current()->windowTitle(), "Vexaloom");
    EXPECT_EQ(BankOverviewWindow::current()->centralWidget()->size(), QSize(1119, 502));  // the bar sits above
}

// Start-up builds what the first window shows: the hidden sequencer panel
// builds its controls when first shown.
TEST_F(Session, TheHiddenSequencerPanelWaitsForItsFirstShowingToBuildItsControls) {
    start();
    SeqAEWidget* sqq = session->window().SQQ();
    ASSERT_NE(sqq, nullptr);
    EXPECT_FALSE(sqq->isVisible());
    // Checked before show(), so the test fails if start-up builds the controls eagerly rather than
    // on first showing.
    EXPECT_FALSE(sqq->controlsBuilt());
    sqq->show();
    EXPECT_TRUE(sqq->controlsBuilt());
}

TEST_F(Session, ClosingTheMainWindowAndConfirmingAsksOnceAndSavesOnce) {
    start();
    // The answer is queued before close() because the confirmation is asked inside close() itself.
    // Index 0 confirms, and 1 is No, as the later tests use it.
    dialogs.answer(0);
    EXPECT_TRUE(session->window().close());
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(Additions_Module::QUITED);
    // The settings file must now differ from the seeded text, which proves the confirmed close
    // wrote it.
    EXPECT_NE(contents(App_Module::kMidiSettingsFile), kStoredSettings);
    EXPECT_TRUE(fs::exists(file(VUV_FileL_Module::kAllDataFile)));
    // The application's own close that follows passes without asking or saving.
    fs::remove(file(VUV_FileL_Module::kAllDataFile));
    App::requestQuit();
    // The quit hook runs again, but the dialog count stays at one, so only the first close asked.
    EXPECT_EQ(quits, 2);
    EXPECT_EQ(dialogs.asked().size(), 1u);
    EXPECT_FALSE(fs::exists(file(VUV_FileL_Module::kAllDataFile)));
}

TEST_F(Session, NoKeepsTheEditorAndTheEndOfTheLoopSavesNothing) {
    start();
    dialogs.answer(1);
    EXPECT_FALSE(session->window().close());
    EXPECT_TRUE(session->window().isVisible());
    EXPECT_EQ(quits, 0);
    // Checked after the session is destroyed: the settings file still holds the seeded text and no
    // all-data file exists, so teardown after a No saves nothing.
    session.reset();  // the event loop ended some other way
    EXPECT_EQ(contents(App_Module::kMidiSettingsFile), kStoredSettings);
    EXPECT_FALSE(fs::exists(file(VUV_FileL_Module::kAllDataFile)));
    EXPECT_EQ(dialogs.asked().size(), 1u);
}

TEST_F(Session, ClosingTheEditorLeavesTheFolderAloneOnNoAndWritesEachFileOnceOnYes) {
    // Maps each regular file under the fixture folder, by its path relative to that folder, to its
    // bytes. contents() is called with that relative name, the same form used for the settings
    // file.
    auto listing = [this] {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::recursive_directory_iterator(folder.path()))
            if (e.is_regular_file()) {
                const std::string name = fs::relative(e.path(), folder.path()).string();
                out[name] = contents(name);
            }
        return out;
    };
    start();
    const auto before = listing();
    dialogs.answer(1);
    EXPECT_FALSE(session->window().close());
    EXPECT_TRUE(session->window().isVisible());
    // After No the whole folder matches the snapshot taken right after start-up, file by file and
    // byte by byte.
    EXPECT_EQ(listing(), before);
    EXPECT_EQ(dialogs.asked().size(), 1u);

    dialogs.answer(0);
    EXPECT_TRUE(session->window().close());
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(dialogs.asked().size(), 2u);
    std::vector<std::string> written;
    for (const auto& [name, bytes] : listing()) {
        auto old = before.find(name);
        // A file counts as written only if it is new or its bytes changed. A file rewritten with
        // identical bytes is not counted, so the eight are changed or created files.
        if (old == before.end() || old->second != bytes) written.push_back(name);
    }
    // The banks, both libraries, both collections, the MIDI settings, the
    // preferences and the export paths.
    EXPECT_EQ(written.size(), 8u) << ::testing::PrintToString(written);
    // Later close checks pass without asking and write nothing again.
    for (const auto& name : written) fs::remove(file(name));
    const auto emptied = listing();
    App::requestQuit();
    EXPECT_EQ(listing(), emptied);
    EXPECT_EQ(dialogs.asked().size(), 2u);
}

TEST_F(Session, TheApplicationBarHoldsEditVoiceWhichBringsTheEditorBack) {
    start();
    QMenuBar& bar = session->menuBarApp();
    // The application bar carries exactly one top-level action.
    ASSERT_EQ(bar.actions().size(), 1);
    EXPECT_EQ(bar.actions()[0]->text(), "Edit");
    // Looked up by object name among the bar's descendants, since Voice sits inside Edit rather
    // than on the bar.
    auto* voice = bar.findChild<QAction*>("VoiceMenu");
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->text(), "Voice");
    EXPECT_TRUE(voice->shortcut().isEmpty());
    // Hidden first, so the trigger's effect shows as the window becoming visible again.
    session->window().hide();
    voice->trigger();
    EXPECT_TRUE(session->window().isVisible());
}

// No window manager activates anything: the message of a missing MIDI system
// still belongs to the main window and opens above it, taking the input.
TEST_F(Session, WithNoMidiSystemTheStartUpMessageOpensOverTheMainWindowItBelongsTo) {
    // With client creation refused, start-up reports the missing MIDI system through a message
    // box.
    midi.setRefuseClient(true);
    start();
    QtDialogs real;
    // Real Qt dialogs make the message an actual modal widget. The fixture's dialogs are put back
    // before the expectations run.
    services().dialogs = &real;
    // The active window is cleared so that seen.active can only come from the box raising itself.
    QApplication::setActiveWindow(nullptr);
    struct Seen {
        QString text;
        QWidget* owner = nullptr;
        bool active = false;
    };
    Seen seen;
    // The timers die with the test, whatever it met.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        // After five seconds, whatever modal dialog is still open is closed with -1, so a box the
        // polling never caught cannot hang the test.
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->done(-1);
    });
    guard.start(5000);
    // Polls every 10 ms, up to 300 retries, for a message box that is also the active window. On a
    // match, or on the last try, it records the box's text, parent and activity, then closes it
    // with done(0).
    std::function<void(int)> look = [&](int tries) {
        // Using guard as the context object drops pending shots when guard goes out of scope, so
        // lambdas holding locals by reference never run after the test body.
        QTimer::singleShot(10, &guard, [&, tries] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Active only once raised: give its posted raise a turn too.
            if ((!box || QApplication::activeWindow() != box) && tries > 0) return look(tries - 1);
            // If the tries run out with no box, nothing is recorded. seen keeps an empty text and
            // a null owner, and the expectations below fail.
            if (!box) return;
            seen = {box->text(), box->parentWidget(), QApplication::activeWindow() == box};
            box->done(0);
        });
    };
    look(300);
    // The polling timers need a running event loop. The message box's modal loop, entered while
    // the clock runs, provides it.
    clock.advance(0);
    services().dialogs = &dialogs;
    EXPECT_EQ(seen.text.toStdString(), MIDI_OSX_Module::kNoClientMessage);
    EXPECT_EQ(seen.owner, &session->window());
    EXPECT_TRUE(seen.active);
}

TEST_F(Session, EveryApplicationCommandIsRegisteredBeforeTheOpenEvent) {
    start();
    // Every name App lists must already have an application handler right after start(). Streaming
    // the name identifies which one is missing.
    for (const auto& name : App::menuHandlerNames()) EXPECT_TRUE(MenuHandlers::HasApplicationHandler(name)) << name;
    // The bank overview comes up by its name, which no bar carries.
    EXPECT_TRUE(MenuHandlers::Dispatch("FileProgramBanks", nullptr));
    EXPECT_TRUE(BankOverviewWindow::current()->isVisible());
}

TEST_F(Session, TheEditorInFrontAnswersAboutQuitAndHelpItself) {
    start();
    const MainWindow* editor = &session->window();
    for (const char* item : {"AppleAbout", "FileQuit", "HelpHelpOnLine"})
        EXPECT_TRUE(MenuHandlers::HasWindowHandler(editor, item)) << item;
    // The application's About answers false; the editor's answers true. Both show the one box.
    EXPECT_FALSE(MenuHandlers::Dispatch("AppleAbout", nullptr));
    AboutBox* box = About::current();
    ASSERT_NE(box, nullptr);
    // The editor's handler returns true and reuses the same box rather than opening a second.
    EXPECT_TRUE(MenuHandlers::Dispatch("AppleAbout", editor));
    EXPECT_EQ(About::current(), box);
    // Destroying the session removes the editor's window handlers and clears the current About
    // box.
    session.reset();
    EXPECT_FALSE(MenuHandlers::HasWindowHandler(editor, "AppleAbout"));
    EXPECT_EQ(About::current(), nullptr);
    // Without the session the item shows nothing.
    MenuHandlers::Dispatch("AppleAbout", nullptr);
    EXPECT_EQ(About::current(), nullptr);
}

TEST_F(Session, SaveSingleWithNoInstrumentSavesTheEditorsOwnEditBufferAfterTheReplyTimer) {
    start();
    struct Case {
        int mode;
        int code;
        const char* file;
        std::function<Bytes()> dump;
        std::function<std::string()> name;
    };
    // Each case pairs a mode with a file kind, a base file name, the expected dump built from the
    // current edit buffer, and the name the save dialog should suggest.
    const std::vector<Case> cases{
        {Program_Module::kProgramMode, Files_Module::kProgram, "lead",
         [] { return ZZZZZ::Format_Doviz_Program_Edit(Declaration_Module::T4_PRGE[Program_Module::CUR_CHANNEL]); },
         [] { return Declaration_Module::T4_PRGE[Program_Module::CUR_CHANNEL].Name(); }},
        {Program_Module::kComboMode, Files_Module::kCombo, "split",
         [] { return ZZZZZ::Format_Doviz_Combo_Edit(Declaration_Module::T4_CMBE); },
         [] { return Declaration_Module::T4_CMBE.Name(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Program_Module::Doviz_Mode = c.mode;
        dialogs.clear();
        // The expected bytes are taken from the edit buffer before dispatch; the saved file must
        // match them byte for byte.
        const Bytes dump = c.dump();
        ASSERT_FALSE(dump.empty());
        // The queued answer picks a path in the fixture folder with no extension, so the extension
        // check below sees the one the save adds.
        dialogs.answerFile((folder / c.file).string());
        EXPECT_TRUE(MenuHandlers::Dispatch("File_SaveSingle", &session->window()));
        // One millisecond short of the reply timeout no dialog has appeared. The final millisecond
        // raises "Check connection." and then the save dialog, in that order.
        clock.advance(EditX::kReplyTimeOutMs - 1);
        EXPECT_TRUE(dialogs.asked().empty());  // the instrument may still answer
        clock.advance(1);
        ASSERT_EQ(dialogs.asked().size(), 2u);
        EXPECT_EQ(dialogs.asked()[0].text, "Check connection.");
        EXPECT_EQ(dialogs.asked()[1].kind, "save");
        EXPECT_EQ(dialogs.asked()[1].text, "Save " + Files_Module::typeOf(c.code)->Name + " As");
        EXPECT_EQ(dialogs.asked()[1].suggested, Additions_Module::checkFileName(c.name()));
        // The chosen name takes the kind's own extension.
        const fs::path written = VUV_FileL_Module::FILEMANFileName;
        EXPECT_EQ(written.parent_path(), folder.path());
        EXPECT_EQ(written.extension().string(), Files_Module::defaultExtension(c.code));
        EXPECT_TRUE(readWholeFile(written) == std::optional<Bytes>(dump));
    }
}

TEST_F(Session, TheMidiSetupItemReachesTheSetupWindowThroughTheRegistry) {
    start();
    auto* setup = session->window().menuBar()->findChild<QAction*>("MIDI_Setup");
    ASSERT_NE(setup, nullptr);
    // The setup item carries Ctrl+M.
    EXPECT_EQ(setup->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    setup->trigger();
    ASSERT_NE(MidiIoWindow::current(), nullptr);
    EXPECT_TRUE(MidiIoWindow::current()->isVisible());
}

TEST_F(Session, ThePatchViewItemOfTheFileMenuOpensThePatchView) {
    start();
    auto* item = session->window().menuBar()->findChild<QAction*>("FilePatchView");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Patch View");
    item->trigger();
    ASSERT_NE(PatchView::current(), nullptr);
    EXPECT_TRUE(PatchView::current()->isVisible());
    // A picture of the patch view is saved only when the variable is set and non-empty; otherwise
    // the step is skipped.
    if (const char* out = std::getenv("VX_PATCH_VIEW_PICTURE"); out && *out)
        EXPECT_TRUE(PatchView::current()->grab().save(out));
}

TEST_F(Session, QuitAskedOnceAndAnsweredYesQuitsAndSavesOnce) {
    start();
    dialogs.answer(0);
    // Dispatch returns true for FileQuit whether the answer is Yes or No, as the No test below
    // also shows.
    EXPECT_TRUE(MenuHandlers::Dispatch("FileQuit", &session->window()));
    EXPECT_EQ(quits, 1);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].text, "Are you sure you want to exit?");
    EXPECT_TRUE(fs::exists(file(VUV_FileL_Module::kAllDataFile)));
    // The file is removed so that the following application close would recreate it if it saved a
    // second time.
    fs::remove(file(VUV_FileL_Module::kAllDataFile));
    App::requestQuit();  // the application's own close afterwards
    EXPECT_FALSE(fs::exists(file(VUV_FileL_Module::kAllDataFile)));
}

TEST_F(Session, TheVoiceItemBringsBackTheEditorByTheRegistry) {
    start();
    session->window().hide();
    EXPECT_TRUE(MenuHandlers::Dispatch("VoiceMenu", nullptr));
    EXPECT_TRUE(session->window().isVisible());
}

TEST_F(Session, TheQuitItemAnsweredNoWritesNothingAndRunsOn) {
    start();
    // Two rounds show that a No leaves the editor ready to ask again: after clear(), each round
    // must ask exactly once.
    for (int round : {1, 2}) {
        SCOPED_TRACE(round);
        dialogs.clear();
        dialogs.answer(1);  // No
        EXPECT_TRUE(MenuHandlers::Dispatch("FileQuit", &session->window()));
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked().front().text, "Are you sure you want to exit?");
        EXPECT_EQ(quits, 0);
        EXPECT_FALSE(Additions_Module::QUITED);
        EXPECT_FALSE(fs::exists(file(VUV_FileL_Module::kAllDataFile)));
    }
}

TEST_F(Session, CtrlLOnTheEditorOpensTheProgramLibrarianWindow) {
    start();
    MainWindow& editor = session->window();
    editor.activateWindow();
    // Key clicks go to the active window, so activation is awaited before sending Ctrl+L.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor)) << "the offscreen platform activates a shown window";
    QTest::keyClick(&editor, Qt::Key_L, Qt::ControlModifier);
    ProgramLibrarianWindow* librarian = P_BANK::existing();
    ASSERT_NE(librarian, nullptr) << "the real window, not a stand-in";
    EXPECT_TRUE(librarian->isVisible());
    EXPECT_EQ(librarian->windowTitle().toStdString(), "Program Bank Manager");
    // For a look by eye: the librarian as the shortcut opened it.
    if (const char* out = std::getenv("VX_SESSION_LIBRARIAN_PICTURE"); out && *out)
        EXPECT_TRUE(librarian->grab().save(out));
    // The librarian is deleted here, before TearDown resets the session.
    delete librarian;
}

}  // namespace
}  // namespace vx

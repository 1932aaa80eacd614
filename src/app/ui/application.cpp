/*
 * Runs the editor under Qt. runApplication picks a platform, sets the resources folder, installs
 * the services and the links, then builds an EditorSession and runs the event loop. EditorSession
 * installs the menu callees and the picture hook, runs the open steps, keeps each window's show
 * listener and builds the main window; its destructor deletes the windows still open and clears
 * the callees and hooks. GuardedApplication passes every event through atBoundary. Problems found
 * at start go to standard error and the main window's status line.
 */
#include "app/ui/application.h"

#include <QApplication>
#include <QMenuBar>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/app_menu_handlers.h"
#include "app/app_open.h"
#include "app/links.h"
#include "app/ui/failure_boundary.h"
#include "app/ui/first_paint_note.h"
#include "app/ui/menu_bar_app.h"
#include "app/ui/notice_subscription.h"
#include "app/ui/pref_win.h"
#include "app/ui/qt_dialogs.h"
#include "app/ui/qt_scheduler.h"
#include "app/ui/start_pictures.h"
#include "app/ui/system_end.h"
#include "base/factory_bank.h"
#include "base/notifier.h"
#include "base/paths.h"
#include "base/quit_request.h"
#include "base/services.h"
#include "base/version.h"
#include "editor/ui/about.h"
#include "editor/ui/import_dialog.h"
#include "editor/ui/main_window.h"
#include "files/ui/bank_collection_window.h"
#include "files/ui/os_update_windows.h"
#include "files/ui/patch_view_window.h"
#include "files/ui/write_dialog.h"
#include "generators/ui/add_to_win_dialog.h"
#include "generators/ui/dozar_ezado_window.h"
#include "generators/ui/snd_gen_window.h"
#include "librarian/ui/bank_overview_window.h"
#include "librarian/ui/librarian_window.h"
#include "librarian/ui/rename_dialog.h"
#include "midi/midi_io.h"
#include "midi/midi_osx_module.h"
#include "midi/rtmidi/rtmidi_backend.h"
#include "midi/ui/midi_io_window.h"
#include "params/ui/glb_window.h"
#include "performance/ui/key_tracker.h"
#include "performance/ui/mouse_pad_window.h"
#include "performance/ui/vmixer_window.h"
#include "performance/ui/vpiano_window.h"
#include "phantom/ui/phantom_window.h"
#include "sequencer/ui/seq_fn_window.h"
#include "snapshots/q_snap_shots.h"
#include "snapshots/ui/snapshot_window.h"
#include "transfer/ui/bank_send_window.h"
#include "transfer/ui/m_rec_window.h"
#include "transfer/ui/transmit_progress_window.h"
#include "transfer/ui/write_spooler_window.h"
#include "widgets/ui/on_screen.h"
#include "widgets/ui/split_w.h"
#include "widgets/ui/stat_win.h"
#include "widgets/ui/trans_win.h"

namespace vx {
namespace {

// Failures never take the editor down: they are reported and the loop runs on.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    // Every event passes through notify, so this one wrap covers all handlers; handled stays false
    // when the handler failed.
    bool notify(QObject* receiver, QEvent* event) override {
        bool handled = false;
        atBoundary([&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};

bool hasDisplay() {
    // A variable that is unset and one set to the empty string both count as absent.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    // QT_QPA_PLATFORM counts too, so a platform chosen explicitly is never replaced by the
    // offscreen fallback.
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

// What start-up found missing of the shipped resources. The editor copes
// without them (records start from a neutral block, painters skip null
// pictures) but says so.
std::string missingResources() {
    std::string missing;
    // Joins the names with commas, for example "the factory banks, the picture pack".
    auto add = [&](const char* what) { missing += (missing.empty() ? "" : ", ") + std::string(what); };
    // This call reads the factory file itself if nothing has read it yet.
    if (_x_zevevurazu::zevevurazu().empty()) add("the factory banks");
    if (Declarations::KnobFilmImage.isNull()) add("the picture pack");
    // If any one of the three skin pictures is missing, one entry covers them all.
    if (Migration_Module::zezu4_logo.isNull() || Migration_Module::dz_8.isNull() || Migration_Module::Env_Back.isNull())
        add("skin pictures");
    if (missing.empty()) return {};
    return "Resources missing or damaged in " + resourcesFolder().string() + " (" + missing +
           "): the editor runs without them.";
}

}  // namespace

EditorSession::EditorSession() : onScreen_(std::make_unique<OnScreenWatch>()) {
    // The application's menu commands answer from before the open event on.
    App::_ApplicationAddMenuHandlers();
    App::menuCallees.PrefWin = [] { PrefWin::ShowMe(); };
    // This only shows a window that already exists; until window_ is built at the end of the
    // constructor, the command does nothing.
    App::menuCallees.EditX = [this] {
        if (!window_) return;
        window_->show();
        window_->raise();
        window_->activateWindow();
    };
    App::menuCallees.TMAIN = [] { BankOverviewWindow::TMAIN()->ShowMe(); };
    App::menuCallees.About = [] { About::About(); };
    App::menuCallees.PatchView = [] { PatchView::ShowMe(); };
    bar_ = buildMenuBarApp();
    // Must be set before Event_Open, whose start-up pictures step calls it.
    App::hooks.InitPic = [] { App::InitPic(); };
    // Failures are only logged; the session goes on building its windows on whatever the
    // successful steps made.
    openFailures_ = App::Event_Open();
    for (const auto& f : openFailures_) std::fprintf(stderr, "vexaloom: start-up step %s\n", f.c_str());
    // Only now may windows use the edit buffers, tables and controls.
    keys_ = std::make_unique<KeyTracker>();
    // Each listener is kept in a session member, so it lives exactly as long as the session does.
    showMidiSetup_ = MidiIoWindow::listenForShow();
    showReceive_ = MRecWindow::listenForShow();
    showPlayerStatus_ = StatWin::listenForStatus();
    // Only the snapshot beep topic makes a sound; other notices are ignored here.
    beep_ = std::make_unique<NoticeSubscription>([](const Notice& n) {
        if (n.topic == QSnapShots::kBeepTopic) QApplication::beep();
    });
    SplitW::installHook();
    SeqFnWindow::installHooks();
    RenameDialog::install();
    AddToWinDialog::install();
    showTransmitProgress_ = TransmitProgressWindow::listenForShow();
    showWriteSpooler_ = WriteSpoolerWindow::listenForShow();
    showBankSend_ = BankSendWindow::listenForShow();
    showBankLoader_ = BankLoaderWindow::listenForShow();
    showSnapshots_ = SnapshotWindow::listenForShow();
    showSysexSaver_ = SysexSaverWindow::listenForShow();
    showOsUpdate_ = OsUpdateChooser::listenForShow();
    showWriteDialogs_ = WriteDialogs::listenForShow();
    showLibrarians_ = LibrarianWindows::listenForShow();
    showPhantom_ = PhantomWindow::listenForShow();
    showVPiano_ = VPiano::listenForShow();
    showImport_ = ImportDialog::listenForShow();
    showMousePad_ = MousePadWindow::listenForShow();
    showMixer_ = VMixerWindow::listenForShow();
    showGlobals_ = GlbWindow::listenForShow();
    showPatchMaker_ = DozarEzadoWindow::listenForShow();
    showGenerators_ = SndGenWindow::listenForShow();
    // Built last; TMAIN is reached once before the main window's own open event runs.
    window_ = std::make_unique<MainWindow>();
    BankOverviewWindow::TMAIN();
    window_->Event_Open();
}

EditorSession::~EditorSession() {
    // The callees are cleared right after the preferences window goes, so no menu command reaches
    // the windows deleted below.
    delete PrefWin::current();
    App::menuCallees.PrefWin = nullptr;
    App::menuCallees.EditX = nullptr;
    App::menuCallees.TMAIN = nullptr;
    App::menuCallees.About = nullptr;
    App::menuCallees.PatchView = nullptr;
    delete PatchView::current();
    delete About::current();
    delete MidiIoWindow::current();
    delete MRecWindow::current();
    delete StatWin::current();
    delete TransWin::current();
    delete SplitW::current();
    delete SeqFnWindow::current();
    delete SnapshotWindow::existing(SnapshotWindow::Kind::Program);
    delete SnapshotWindow::existing(SnapshotWindow::Kind::Combo);
    delete WriteProgramDialog::current();
    delete WriteComboDialog::current();
    PhantomWindow::destroyAll();
    delete VPiano::current();
    delete MousePadWindow::current();
    delete VMixerWindow::current();
    delete DozarEzadoWindow::current();
    delete GlbWindow::current();
    SndGenWindow::destroyAll();
    delete AddToWinDialog::existing(AddToWinDialog::Kind::Program);
    delete AddToWinDialog::existing(AddToWinDialog::Kind::Combo);
    delete ImportDialog::current();
    // SplitPick's hooks are cleared once the windows that could call them are gone.
    SplitPick::hooks = {};
    showPlayerStatus_.reset();
    window_.reset();
    BankOverviewWindow::destroy();
    MIDI_IO::reset();
    showMidiSetup_.reset();
    // Made before any window in the constructor, the key tracker is released after them all.
    keys_.reset();
}

int runApplication(int argc, char** argv, const char* resourcesDir) {
    // With no display variable set, the editor still starts on the offscreen platform.
    if (!hasDisplay()) {
        std::fprintf(stderr, "vexaloom: no display found; starting on the offscreen platform.\n");
        // Set before QApplication is built, since Qt chooses its platform at that point.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    // argc is passed by reference because QApplication may remove the arguments it handles.
    GuardedApplication app(argc, argv);
    app.setApplicationName("Vexaloom");
    app.setApplicationVersion(App::kShortVersion);

    // The environment variable, the executable's folder and resourcesDir all go to
    // findResourcesFolder, which chooses among them.
    setResourcesFolder(findResourcesFolder(std::getenv("VEXALOOM_RESOURCES"),
                                           QCoreApplication::applicationDirPath().toStdString(), resourcesDir));

    // From here on a shutdown, a logout or a signal saves the run as the quit does.
    SystemEndWatch systemEnd(endUnasked);
    QtScheduler scheduler;
    RtMidiBackend midi(scheduler);
    QtDialogs dialogs;
    Notifier notifier;
    // services() now points at these locals, so it is cleared before they go out of scope.
    services() = Services{&scheduler, &midi, &dialogs, &notifier};

    // Problems are collected here and shown together once the main window exists.
    QStringList problems;
    std::string why;
    // The MIDI settings live in the data folder: it must exist before the ports open.
    if (!prepareDataFolder(why)) problems << QString::fromStdString(why);

    // The lower floors reach the higher ones (and the records their labels,
    // factory banks and masks) through these links.
    installLinks();
    App::hooks.Quit = [] { QCoreApplication::quit(); };
    int rc = 0;
    {
        // The session lives in this block, so its windows are destroyed before the hooks and
        // services are cleared below.
        EditorSession session;
        if (auto missing = missingResources(); !missing.empty()) problems << QString::fromStdString(missing);
        if (!MIDI_OSX_Module::clientCreated) {
            // With an error text the message ends "(that text): ..."; with none, the parentheses
            // are dropped.
            std::string reason = midi.lastError().empty() ? "" : " (" + midi.lastError() + ")";
            problems << QString::fromStdString("No MIDI system found" + reason +
                                               ": the editor works offline, with empty port lists.");
        }
        // The backend's fallback note goes only to standard error, never to the status line.
        if (!midi.fallback().empty()) std::fprintf(stderr, "vexaloom: %s\n", midi.fallback().c_str());
        for (auto& p : problems) std::fprintf(stderr, "vexaloom: %s\n", p.toLocal8Bit().constData());
        // On the status line the problems are separated by two spaces.
        if (!problems.isEmpty()) session.window().showStatus(problems.join("  "));

        // Used by the start-and-quit tests: the quit as if confirmed, without the question.
        std::unique_ptr<FirstPaintNote> paintNote;
        // A non-empty VEXALOOM_QUIT_AFTER_MS ends the run that many milliseconds after the loop
        // starts, through the same endUnasked that SystemEndWatch uses.
        if (const char* quit = std::getenv("VEXALOOM_QUIT_AFTER_MS"); quit && *quit) {
            paintNote = std::make_unique<FirstPaintNote>(&session.window(), "vexaloom: main window painted");
            QTimer::singleShot(0, &app, [] { std::fprintf(stderr, "vexaloom: main window shown\n"); });
            // atoi turns a non-number into 0, so the end then fires at the loop's first turn.
            QTimer::singleShot(std::atoi(quit), &app, endUnasked);
        }
        // An end asked for while the start still ran has quit already.
        rc = Additions_Module::ENDING ? 0 : app.exec();
    }
    // Cleared after the session so that nothing reaches the quit hook or the services whose
    // scheduler, backend and dialogs are about to be destroyed.
    App::hooks = App::Hooks{};
    services() = Services{};
    return rc;
}

}  // namespace vx

#include "app/ui/application.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "app/factory_bank.h"
#include "app/notifier.h"
#include "app/paths.h"
#include "app/quit_request.h"
#include "app/record_sources.h"
#include "app/services.h"
#include "app/ui/qt_dialogs.h"
#include "app/ui/qt_scheduler.h"
#include "app/ui/start_pictures.h"
#include "editor/ui/main_window.h"
#include "midi/midi_io.h"
#include "midi/midi_module.h"
#include "midi/midi_osx_module.h"
#include "midi/rtmidi/rtmidi_backend.h"
#include "midi/ui/midi_io_window.h"
#include "params/declarations.h"
#include "params/edit_state.h"
#include "params/parameter_routing.h"
#include "params/parameter_module.h"
#include "performance/ui/key_tracker.h"
#include "params/t4_module.h"
#include "sysex/map_module.h"
#include "widgets/ui/stat_win.h"
#include "widgets/ui/trans_win.h"

namespace vx {
namespace {

// Failures never take the editor down: they are reported and the loop runs on.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "vexaloom: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "vexaloom: unexpected failure\n");
        }
        return false;
    }
};

bool hasDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

// What start-up found missing of the shipped resources. The editor copes
// without them (records start from a neutral block, painters skip null
// pictures) but says so.
std::string missingResources() {
    std::string missing;
    auto add = [&](const char* what) { missing += (missing.empty() ? "" : ", ") + std::string(what); };
    if (_x_zevevurazu::zevevurazu().empty()) add("the factory banks");
    if (Declarations::KnobFilmImage.isNull()) add("the picture pack");
    if (Migration_Module::zezu4_logo.isNull() || Migration_Module::dz_8.isNull() || Migration_Module::Env_Back.isNull())
        add("skin pictures");
    if (missing.empty()) return {};
    return "Resources missing or damaged in " + resourcesFolder().string() + " (" + missing +
           "): the editor runs without them.";
}

}  // namespace

int runApplication(int argc, char** argv, const char* resourcesDir) {
    if (!hasDisplay()) {
        std::fprintf(stderr, "vexaloom: no display found; starting on the offscreen platform.\n");
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    GuardedApplication app(argc, argv);
    app.setApplicationName("Vexaloom");

    setResourcesFolder(findResourcesFolder(std::getenv("VEXALOOM_RESOURCES"),
                                           QCoreApplication::applicationDirPath().toStdString(), resourcesDir));

    QtScheduler scheduler;
    RtMidiBackend midi(scheduler);
    QtDialogs dialogs;
    Notifier notifier;
    services() = Services{&scheduler, &midi, &dialogs, &notifier};

    QStringList problems;
    std::string why;
    // The MIDI settings live in the data folder: it must exist before the ports open.
    if (!prepareDataFolder(why)) problems << QString::fromStdString(why);

    Declarations::InitFlags();
    installRecordSources();
    MIDI_Module::Receive_TYPE = -1;
    Declarations::LoadLabels();
    createEditState();
    // Parameter controls report their changes to the routing.
    Program_Module::installRouting();
    Parameter_Module::ContructPar();
    MapModule::MphPam();
    MIDI_OSX_Module::Initialize_MIDI_OSX();
    App::hooks.Quit = [] { QCoreApplication::quit(); };
    // The parameter controls exist before any window reads them.
    T4_Module::InitializeParameters();
    App::InitPic();
    if (auto why = missingResources(); !why.empty()) problems << QString::fromStdString(why);

    KeyTracker keys;
    auto showMidiSetup = MidiIoWindow::listenForShow();
    auto showPlayerStatus = StatWin::listenForStatus();
    MainWindow window;
    if (!MIDI_OSX_Module::clientCreated) {
        std::string reason = midi.lastError().empty() ? "" : " (" + midi.lastError() + ")";
        problems << QString::fromStdString("No MIDI system found" + reason +
                                           ": the editor works offline, with empty port lists.");
    }
    for (auto& p : problems) std::fprintf(stderr, "vexaloom: %s\n", p.toLocal8Bit().constData());
    if (!problems.isEmpty()) window.showStatus(problems.join("  "));
    window.show();

    // Used by the start-and-quit test.
    if (const char* quit = std::getenv("VEXALOOM_QUIT_AFTER_MS"); quit && *quit)
        QTimer::singleShot(std::atoi(quit), &app, &QCoreApplication::quit);

    int rc = app.exec();
    delete MidiIoWindow::current();
    delete StatWin::current();
    delete TransWin::current();
    showPlayerStatus.reset();
    MIDI_IO::reset();
    showMidiSetup.reset();
    MIDI_OSX_Module::KillMIDI_OSX();
    services() = Services{};
    return rc;
}

}  // namespace vx

// Questions and messages of the real dialog service, with the editor started
// in process on the offscreen platform and its output joined: a box opens
// over the window in use and above the windows that stay on top, and showing
// one raises no other window and sends nothing. Each box runs its real modal
// loop, looked at and answered from a timer; one still open after a few
// seconds is closed, so a fault fails the test instead of hanging it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>

#include "app/ui/application.h"
#include "app/ui/qt_dialogs.h"
#include "base/app_module.h"
#include "base/quit_request.h"
#include "editor/ui/main_window.h"
#include "librarian/ui/librarian_window.h"
#include "performance/ui/mouse_pad_window.h"
#include "support/start_up_fixture.h"
#include "support/ui/qt_application.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {
namespace {

// What a modal box showed and where it stood, seen while it was up.
struct BoxPlace {
    bool up = false;
    QString text;
    QWidget* owner = nullptr;
    bool staysOnTop = false;        // as the widget holds it
    bool windowStaysOnTop = false;  // as its window tells the window system
    const QWindow* transientFor = nullptr;
};

class DialogsOverWindows : public test::StartUpFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        StartUpFixture::SetUp();
        // The stored ports name the loopback's endpoints, so the output joins.
        put(App_Module::kMidiSettingsFile, "0\n\n0\n\n0\n\nin\n\nkbd\n\nout\n\noff\n\non\n\n90\n\n2\n\n");
        midi.addSource("in");
        midi.addDestination("out");
        session = std::make_unique<EditorSession>();
        App::hooks.Quit = [] {};
        settle();
        services().dialogs = &real;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            ADD_FAILURE() << "a modal box was still open";
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->done(-1);
        });
        guard.start(5000);
    }
    void TearDown() override {
        services().dialogs = &dialogs;
        guard.stop();
        // The session leaves the librarian, made on demand, to whoever opened it.
        delete P_BANK::existing();
        session.reset();
        settle();
        StartUpFixture::TearDown();
    }
    // Lets the window system's events arrive, then the timers they started run.
    void settle() {
        QCoreApplication::processEvents();
        clock.advance(2000);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Makes a window the active one, as a click on it would.
    static void activate(QWidget* window) {
        window->activateWindow();
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::activeWindow(), window);
    }
    // Once a modal box of type Box is up, runs act on it; act closes it.
    template <class Box>
    void whenUp(std::function<void(Box&)> act, int tries = 300) {
        QTimer::singleShot(10, &guard, [this, act, tries] {
            auto* box = qobject_cast<Box*>(QApplication::activeModalWidget());
            if (!box) {
                if (tries > 0) whenUp<Box>(act, tries - 1);
                return;
            }
            act(*box);
        });
    }
    // Looks at the message box once it is up, then closes it.
    void lookAtTheBox(BoxPlace& seen) {
        whenUp<QMessageBox>([&seen](QMessageBox& box) {
            const QWindow* window = box.windowHandle();
            seen = {true,
                    box.text(),
                    box.parentWidget(),
                    box.windowFlags().testFlag(Qt::WindowStaysOnTopHint),
                    window && window->flags().testFlag(Qt::WindowStaysOnTopHint),
                    window ? window->transientParent() : nullptr};
            box.done(-1);
        });
    }
    QWidget* showPad() {
        auto* item = session->window().menuBar()->findChild<QAction*>("Options_XYPad");
        EXPECT_NE(item, nullptr);
        if (item) item->trigger();
        settle();
        EXPECT_NE(MousePadWindow::current(), nullptr);
        EXPECT_TRUE(MousePadWindow::current() && MousePadWindow::current()->isVisible());
        return MousePadWindow::current();
    }

    QtDialogs real;
    QTimer guard;
    std::unique_ptr<EditorSession> session;
};

TEST_F(DialogsOverWindows, WithTheXYPadShownTheQuitQuestionAndAMessageOpenAboveItOverTheWindowInUse) {
    QWidget* pad = showPad();
    ASSERT_NE(pad, nullptr);
    ASSERT_TRUE(pad->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    MainWindow* editor = &session->window();
    struct Case {
        const char* what;
        QWidget* inUse;
        std::function<void()> open;
        const char* text;
    };
    const Case cases[] = {
        {"the quit question asked from the editor", editor,
         [] { EXPECT_TRUE(Additions_Module::QuitApp()) << "answered without Yes: not quitting"; },
         Additions_Module::kQuitQuestion},
        {"a message while the editor is in use", editor, [] { vx::dialogs().message("Nothing arrived."); },
         "Nothing arrived."},
        {"a message while the pad is in use", pad, [] { vx::dialogs().message("Nothing arrived."); },
         "Nothing arrived."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        activate(c.inUse);
        BoxPlace seen;
        lookAtTheBox(seen);
        c.open();
        ASSERT_TRUE(seen.up);
        EXPECT_EQ(seen.text, c.text);
        EXPECT_EQ(seen.owner, c.inUse);
        EXPECT_EQ(seen.transientFor, c.inUse->windowHandle());
        EXPECT_TRUE(seen.staysOnTop);
        EXPECT_TRUE(seen.windowStaysOnTop);
    }
}

// With no window staying on top, a box is an ordinary one of its owner.
TEST_F(DialogsOverWindows, WithNoWindowStayingOnTopABoxIsAnOrdinaryDialogOfTheWindowInUse) {
    activate(&session->window());
    BoxPlace seen;
    lookAtTheBox(seen);
    vx::dialogs().message("Nothing arrived.");
    ASSERT_TRUE(seen.up);
    EXPECT_EQ(seen.owner, &session->window());
    EXPECT_FALSE(seen.staysOnTop);
    EXPECT_FALSE(seen.windowStaysOnTop);
}

// The file dialog closes before the message opens: at that moment no window
// is active, and the box still belongs to the librarian that asked.
TEST_F(DialogsOverWindows, AMessageFromTheLibrarianLeavesItTheActiveWindowAndSendsNothing) {
    const std::string cut = file("cut.syx").string();
    put("cut.syx", std::string("\xF0\x01\x26\x02\x00\x01", 6));
    ProgramLibrarianWindow* librarian = P_BANK::window();
    settle();
    activate(librarian);
    midi.clearSent();
    whenUp<QFileDialog>([&](QFileDialog& chooser) {
        chooser.selectFile(QString::fromStdString(cut));
        static_cast<QDialog&>(chooser).accept();
    });
    BoxPlace seen;
    lookAtTheBox(seen);
    emit librarian->button("but_Lib_IMPORT")->Changed();
    settle();
    ASSERT_TRUE(seen.up);
    EXPECT_EQ(seen.text, "No Zezu4 programs found in cut.syx.");
    EXPECT_EQ(seen.owner, librarian);
    EXPECT_EQ(QApplication::activeWindow(), librarian);
    EXPECT_EQ(midi.sent(), std::vector<Bytes>{});
}

}  // namespace
}  // namespace vx

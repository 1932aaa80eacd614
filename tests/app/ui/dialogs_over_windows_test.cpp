// Questions, messages and file dialogs of the real dialog service, with the
// editor started in process on the offscreen platform and its output joined:
// a box opens over the window in use and above the windows that stay on top,
// showing one raises no other window and sends nothing, and a window that
// closes itself while a box is open does not take the box with it. Each box
// runs its real modal loop, looked at and answered from a timer once it is
// up, however long it takes to open; one left open a minute is closed, so a
// fault fails the test instead of hanging it. Every dialog window of the
// editor, left with Escape or its close box, ends whole or stays up whole.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>

#include "app/ui/application.h"
#include "app/ui/qt_dialogs.h"
#include "base/app_module.h"
#include "base/menu_handlers.h"
#include "base/quit_request.h"
#include "editor/access_module.h"
#include "editor/import_v.h"
#include "editor/ui/about.h"
#include "editor/ui/import_dialog.h"
#include "editor/ui/main_window.h"
#include "files/bank_collection.h"
#include "files/os_update.h"
#include "files/ui/bank_collection_window.h"
#include "files/ui/os_update_windows.h"
#include "files/ui/write_dialog.h"
#include "generators/add_to_win.h"
#include "generators/ui/add_to_win_dialog.h"
#include "librarian/librarian_file_items.h"
#include "librarian/module_list.h"
#include "librarian/ren_ev.h"
#include "librarian/renwin.h"
#include "librarian/ui/bank_overview_window.h"
#include "librarian/ui/librarian_window.h"
#include "librarian/ui/rename_dialog.h"
#include "midi/midi_module.h"
#include "params/declaration_module.h"
#include "params/program_module.h"
#include "params/ui/glb_window.h"
#include "performance/ui/mouse_pad_window.h"
#include "support/record_blocks.h"
#include "support/start_up_fixture.h"
#include "support/ui/input_events.h"
#include "support/ui/qt_application.h"
#include "support/wire_messages.h"
#include "transfer/bank_objects.h"
#include "transfer/m_rec.h"
#include "transfer/m_tran.h"
#include "transfer/transmit_progress.h"
#include "transfer/ui/bank_send_window.h"
#include "transfer/ui/m_rec_window.h"
#include "transfer/ui/transmit_progress_window.h"
#include "transfer/ui/write_spooler_window.h"
#include "transfer/write_spooler.h"
#include "widgets/ui/mes_q.h"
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
        // Timed on each box, not on the test: a slow machine makes a test long,
        // never a box that is answered as soon as it is up.
        QObject::connect(&guard, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal != guarded) {
                guarded = modal;
                openFor.start();
                return;
            }
            if (!modal || openFor.elapsed() < kLeftOpenMs) return;
            ADD_FAILURE() << "a modal box was still open";
            openFor.start();
            if (auto* box = qobject_cast<QDialog*>(modal))
                box->done(-1);
            else
                modal->close();
        });
        guard.start(100);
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
    // A wait for a window, over when it is dropped: one that is never met does
    // not act on a later case's window.
    using Waiting = std::unique_ptr<QObject>;
    // Once a modal box of type Box is up, however long it takes to open, runs
    // act on it; act closes it.
    template <class Box>
    [[nodiscard]] Waiting whenUp(std::function<void(Box&)> act) {
        Waiting waiting = std::make_unique<QObject>();
        pollUntilUp<Box>(waiting.get(), std::move(act));
        return waiting;
    }
    template <class Box>
    static void pollUntilUp(QObject* waiting, std::function<void(Box&)> act) {
        QTimer::singleShot(10, waiting, [waiting, act] {
            if (auto* box = qobject_cast<Box*>(QApplication::activeModalWidget())) return act(*box);
            pollUntilUp<Box>(waiting, act);
        });
    }
    // Looks at the message box once it is up, then closes it.
    [[nodiscard]] Waiting lookAtTheBox(BoxPlace& seen) {
        return whenUp<QMessageBox>([&seen](QMessageBox& box) {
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
    static QWidgetList shownWindows() {
        QWidgetList shown;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) shown << w;
        return shown;
    }
    // Opens a window that stays on top by its item in the editor's bar.
    QWidget* showOnTop(const char* itemName) {
        const QWidgetList before = shownWindows();
        auto* item = session->window().menuBar()->findChild<QAction*>(itemName);
        EXPECT_NE(item, nullptr);
        if (item) item->trigger();
        settle();
        for (QWidget* w : shownWindows())
            if (!before.contains(w) && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return w;
        ADD_FAILURE() << itemName << " showed no window that stays on top";
        return nullptr;
    }
    QWidget* showPad() {
        QWidget* pad = showOnTop("Options_XYPad");
        EXPECT_EQ(pad, MousePadWindow::current());
        return pad;
    }
    // Once the first shown top-level window of type W is up, however long it
    // takes to open, runs act on it.
    template <class W>
    [[nodiscard]] Waiting whenShown(std::function<void(W&)> act) {
        Waiting waiting = std::make_unique<QObject>();
        pollUntilShown<W>(waiting.get(), std::move(act));
        return waiting;
    }
    template <class W>
    static void pollUntilShown(QObject* waiting, std::function<void(W&)> act) {
        QTimer::singleShot(10, waiting, [waiting, act] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* window = qobject_cast<W*>(w); window && window->isVisible()) return act(*window);
            pollUntilShown<W>(waiting, act);
        });
    }
    // Runs the event loop until done, as long as a box may stay open at most.
    static void runUntil(const std::function<bool()>& done) {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (done()) loop.quit();
        });
        poll.start(10);
        QTimer::singleShot(kLeftOpenMs, &loop, &QEventLoop::quit);
        if (!done()) loop.exec();
    }
    // Opens a window as the editor does (a modal one runs its own loop until
    // it closes) and, once `shown` finds it up, uses it from within that
    // loop; returns once the use is over. The use gets null when no window
    // came up in time.
    void openAndUse(const std::function<void()>& open, const std::function<QWidget*()>& shown,
                    const std::function<void(QWidget*)>& use) {
        bool used = false;
        QTimer::singleShot(0, &guard, [&] {
            runUntil([&] { return shown() != nullptr; });
            use(shown());
            used = true;
        });
        open();
        runUntil([&] { return used; });
    }
    // Runs the virtual clock until window has closed, as its work ends.
    void runClockUntilClosed(const QPointer<QWidget>& window) {
        for (int i = 0; i < 300 && window && window->isVisible(); ++i) {
            clock.advance(1000);
            QCoreApplication::processEvents();
        }
    }

    // Long enough for a whole bank sent under the sanitizers on a loaded
    // machine while a box is up; only a box nobody answers stays longer.
    static constexpr qint64 kLeftOpenMs = 60000;

    QtDialogs real;
    QTimer guard;
    QPointer<QWidget> guarded;
    QElapsedTimer openFor;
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
        const Waiting looking = lookAtTheBox(seen);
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
    const Waiting looking = lookAtTheBox(seen);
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
    const Waiting choosing = whenUp<QFileDialog>([&](QFileDialog& chooser) {
        chooser.selectFile(QString::fromStdString(cut));
        static_cast<QDialog&>(chooser).accept();
    });
    BoxPlace seen;
    const Waiting looking = lookAtTheBox(seen);
    emit librarian->button("but_Lib_IMPORT")->Changed();
    settle();
    ASSERT_TRUE(seen.up);
    EXPECT_EQ(seen.text, "No Zezu4 programs found in cut.syx.");
    EXPECT_EQ(seen.owner, librarian);
    EXPECT_EQ(QApplication::activeWindow(), librarian);
    EXPECT_EQ(midi.sent(), std::vector<Bytes>{});
}

// The library's Save As with "mybank" typed beside an earlier "mybank.t4l":
// the file dialog asks nothing of a name nothing holds, and the editor asks
// before the name it completes replaces the earlier file. Cancel keeps it;
// Replace writes the library there.
TEST_F(DialogsOverWindows, TheLibrarysSaveAsAsksBeforeTheNameItCompletesReplacesAnEarlierFile) {
    put("mybank.t4l", "an earlier bank");
    Bytes record = test::counting(static_cast<std::size_t>(Library_pClass::ItemSize), 1);
    Module_List::P_LIB.AddItem(record, 3);
    ProgramLibrarianWindow* librarian = P_BANK::window();
    settle();
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "Replace" : "Cancel");
        activate(librarian);
        const Waiting typing = whenUp<QFileDialog>([&](QFileDialog& chooser) {
            chooser.setDirectory(QString::fromStdString(folder.path().string()));
            auto* name = chooser.findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText("mybank");
            static_cast<QDialog&>(chooser).accept();
        });
        QString question;
        QString onReturn;
        const Waiting answering = whenUp<QMessageBox>([&](QMessageBox& box) {
            question = box.text();
            if (box.defaultButton()) onReturn = box.defaultButton()->text();
            for (QAbstractButton* b : box.buttons())
                if (b->text() == (replace ? "Replace" : "Cancel")) return b->click();
            ADD_FAILURE() << "no such answer";
            box.done(-1);
        });
        emit librarian->button("but_Lib_SAVE")->Changed();
        settle();
        EXPECT_EQ(question, "mybank.t4l already exists. Do you want to replace it?");
        EXPECT_EQ(onReturn, "Cancel");
        const Bytes collected = Module_List::P_LIB.file_Collect();
        const std::string library(collected.begin(), collected.end());
        EXPECT_EQ(contents("mybank.t4l"), replace ? library : "an earlier bank");
        EXPECT_FALSE(std::filesystem::exists(file("mybank")));
    }
}

// A window the menus open while the pad or the keyboard stays on top opens
// above it: it stays on top as well, as the window system is told.
TEST_F(DialogsOverWindows, AWindowOpenedFromTheMenusWhileThePadOrTheKeyboardStaysOnTopOpensAboveIt) {
    const char* const onTopItems[] = {"Options_XYPad", "Options_VPiano"};
    const char* const windowItems[] = {"AppleAbout", "MIDI_Setup", "File_Preferences", "MIDI_Global"};
    for (const char* onTopItem : onTopItems) {
        SCOPED_TRACE(onTopItem);
        QPointer<QWidget> onTop = showOnTop(onTopItem);
        ASSERT_NE(onTop, nullptr);
        for (const char* windowItem : windowItems) {
            SCOPED_TRACE(windowItem);
            activate(&session->window());
            const QWidgetList before = shownWindows();
            session->window().menuBar()->findChild<QAction*>(windowItem)->trigger();
            // Not settled on the clock: the About box closes once it is left.
            QCoreApplication::processEvents();
            QList<QPointer<QWidget>> opened;
            for (QWidget* w : shownWindows())
                if (!before.contains(w)) opened << w;
            ASSERT_FALSE(opened.isEmpty());
            for (const QPointer<QWidget>& w : opened) {
                SCOPED_TRACE(w->metaObject()->className());
                EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
                ASSERT_NE(w->windowHandle(), nullptr);
                EXPECT_TRUE(w->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
            }
            for (const QPointer<QWidget>& w : opened)
                if (w) w->close();
            settle();
        }
        if (onTop) onTop->close();
        settle();
    }
}

// A window deleted as it closes, with what opens it as the editor does (the
// modal ones run their own loop until they close), starts its work and ends
// it: each closes itself when its work ends.
struct SelfClosingWindow {
    const char* what;
    std::function<void()> open;
    std::function<QWidget*()> window;
    std::function<void(QWidget&)> start;
    std::function<void(const QPointer<QWidget>&)> end;
};

// A box of the dialog service, asked, and answered by a click; a file is
// chosen as the box opens.
struct AskedBox {
    const char* what;
    std::function<int()> ask;
    std::function<void(QDialog&)> choose;
    std::function<void(QDialog&)> answer;
    int answered;
};

template <class W>
QWidget* shownWindowOf() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<W*>(w) && w->isVisible()) return w;
    return nullptr;
}

void clickStart(QWidget& window) {
    auto* start = window.findChild<QPushButton*>("StartCom");
    ASSERT_NE(start, nullptr);
    start->click();
}

// Every window deleted as it closes that closes itself when its work ends,
// for every kind of box, opened from it while it is in use: the window
// closes and goes while the box is open, the box stays and answers, and the
// input goes back to the editor's window, which is still there.
TEST_F(DialogsOverWindows, AWindowThatClosesItselfWhileABoxIsOpenLeavesTheBoxAnswerableAndTheInputWithALiveWindow) {
    put("patch.syx", std::string("\xF0\x01\x26\x02\xF7", 5));
    const std::string chosen = file("patch.syx").string();
    auto bankObject = std::make_shared<BankpClass>(1);
    for (auto& r : bankObject->PRG) r = test::withBlock<T4_Program>(test::counting(400, 5));
    Module_List::P5P_Bank[1] = bankObject;
    const auto runClock = [this](const QPointer<QWidget>& w) { runClockUntilClosed(w); };

    const SelfClosingWindow windows[] = {
        {"the receive window, as its reception ends", [] { Access_Module::Access(403, 0, 0); },
         [] { return static_cast<QWidget*>(MRecWindow::current()); }, clickStart,
         [](const QPointer<QWidget>&) { M_REC::Close(); }},
        {"the transmit progress window", [&] { bankObject->Send_Bank(1, false); },
         shownWindowOf<TransmitProgressWindow>, clickStart, runClock},
        {"the bank send window", [] { M_TRAN::ShowMe_P(1, false); }, shownWindowOf<BankSendWindow>, clickStart,
         runClock},
        {"the write spooler",
         [] {
             SpoolJob job{SpoolKind::Program, "Write/Replace Programs:", "B: 001 - B: 003 in the Bank?", {}};
             for (int k = 0; k < 3; ++k)
                 Win_PrgSend::Make_Write_Program(job, test::withBlock<T4_Program>(test::counting(400, 1)), 1, k);
             WriteSpool::run(std::move(job), [](bool) {});
         },
         shownWindowOf<WriteSpoolerWindow>,
         [](QWidget& w) {
             auto* ok = w.findChild<QPushButton*>("PushOK");
             ASSERT_NE(ok, nullptr);
             ok->click();
         },
         runClock},
        {"the OS update window",
         [] {
             MIDI_Module::SYSEXSTR = Bytes{0xF0, 0x01, 0x26, 0x7F, 0x01, 0x02, 0xF7};
             M_UP::Event_Open();
         },
         shownWindowOf<OsUpdateWindow>, clickStart, runClock},
        {"the About box, as it closes once left", [] { About::About(); },
         [] { return static_cast<QWidget*>(About::current()); }, [](QWidget&) {}, runClock},
    };
    const AskedBox boxes[] = {
        {"a message", [] { return (vx::dialogs().message("Nothing arrived."), 0); }, [](QDialog&) {},
         [](QDialog& box) { static_cast<QMessageBox&>(box).button(QMessageBox::Ok)->click(); }, 0},
        {"a question",
         [] {
             return vx::dialogs().ask("Try again?", {"Yes", "No"}, AskStyle::Question);
         },
         [](QDialog&) {}, [](QDialog& box) { static_cast<QMessageBox&>(box).buttons().at(1)->click(); }, 1},
        {"the editor's own question", [] { return vx::dialogs().ask("Save the bank?", {}, AskStyle::ThreeAnswers); },
         [](QDialog&) {}, [](QDialog& box) { static_cast<MesQ&>(box).cmdOK(2)->click(); }, 2},
        {"a file dialog",
         [&] {
             const auto f = vx::dialogs().openFile("Open", {"SysEx (*.syx)"});
             return f && *f == chosen ? 0 : -1;
         },
         [&](QDialog& box) { static_cast<QFileDialog&>(box).selectFile(QString::fromStdString(chosen)); },
         [](QDialog& box) { box.accept(); }, 0},
    };
    for (const SelfClosingWindow& c : windows) {
        for (const AskedBox& b : boxes) {
            SCOPED_TRACE(std::string(c.what) + ", " + b.what);
            activate(&session->window());
            QPointer<QWidget> window;
            bool asked = false;
            bool closedWhileTheBoxWasUp = false;
            bool theBoxStayed = false;
            int answer = -2;
            openAndUse(c.open, c.window, [&](QWidget* shown) {
                window = shown;
                ASSERT_NE(window, nullptr);
                activate(window);
                c.start(*window);
                const Waiting answering = whenUp<QDialog>([&](QDialog& box) {
                    const QPointer<QDialog> shown = &box;
                    b.choose(box);
                    c.end(window);
                    QCoreApplication::processEvents();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    closedWhileTheBoxWasUp = !window || !window->isVisible();
                    theBoxStayed = shown && shown->isVisible();
                    if (shown) b.answer(*shown);
                });
                answer = b.ask();
                asked = true;
            });
            settle();
            ASSERT_TRUE(asked);
            EXPECT_TRUE(closedWhileTheBoxWasUp);
            EXPECT_TRUE(theBoxStayed);
            EXPECT_EQ(answer, b.answered);
            EXPECT_TRUE(window.isNull()) << "deleted as it closed";
            EXPECT_EQ(QApplication::activeWindow(), &session->window());
        }
    }
}

// A dialog window of the editor, opened as the musician opens it, and what
// Escape and its close box do: where the window's own keys say (a dialog
// where Escape presses no button, a question that waits for its answer),
// Escape leaves it up with its work; everywhere else Escape does what the
// close box does.
struct DialogWindow {
    const char* what;
    std::function<void()> open;  // a modal one returns once it has closed
    std::function<QWidget*()> shown;
    std::function<bool()> working;  // its work is open: a series, a form, a question
    bool escapeCloses;
    bool closeBoxCloses = true;
    std::function<void(QWidget&)> answer = {};  // ends a window no close ends
};

// Escape as typed: at the window's focused control, then at the window.
void typeEscape(QWidget* window) {
    const QPointer<QWidget> w = window;
    if (QWidget* focus = window->focusWidget()) QTest::keyClick(focus, Qt::Key_Escape);
    if (w && w->isVisible()) QTest::keyClick(w, Qt::Key_Escape);
}

// What leaving a window showed, seen at once.
struct LeftSeen {
    bool up = false;
    bool closed = false;
    bool working = false;
    QPointer<QWidget> window;
};

// Every dialog window, each opened, left with Escape, opened again and left
// by its close box, then opened and left with Escape once more: each time it
// comes up, and a window that closes is deleted with its work ended, never
// hidden with its work still open.
TEST_F(DialogsOverWindows, EscapeAndTheCloseBoxInEveryDialogWindowEndItOrLeaveItUpWhole) {
    services().dialogs = &dialogs;
    put("four.syx", [] {
        std::string bytes;
        for (std::uint8_t i = 0; i < 4; ++i) {
            const Bytes m = test::dumpMessage(0x02, {0, i}, test::counting(400, i));
            bytes.append(m.begin(), m.end());
        }
        return bytes;
    }());
    const std::string loaded = file("four.syx").string();
    const T4_Program program = test::withBlock<T4_Program>(test::counting(400, 7));
    const auto overviewItem = [](const char* name) {
        return [name] {
            BankOverviewWindow* overview = BankOverviewWindow::current();
            ASSERT_NE(overview, nullptr);
            auto* item = overview->menuBar()->findChild<QAction*>(name);
            ASSERT_NE(item, nullptr) << name;
            item->trigger();
        };
    };
    ProgramLibrarianWindow* librarian = P_BANK::window();
    settle();
    const auto librarianItem = [librarian](const char* name) {
        return [librarian, name] {
            auto* item = librarian->menuBar()->findChild<QAction*>(name);
            ASSERT_NE(item, nullptr) << name;
            item->trigger();
        };
    };
    const auto bankSendOpen = [] { return M_TRAN::window && M_TRAN::window->Open; };
    const DialogWindow windows[] = {
        {"the bank send window, from Transmit Bank > Program Bank A", overviewItem("TransmitBankProgramBankA"),
         shownWindowOf<BankSendWindow>, bankSendOpen, true},
        {"the bank send window, from Transmit All Data", overviewItem("mueTransmitALL"), shownWindowOf<BankSendWindow>,
         bankSendOpen, true},
        {"the transmit progress window, from the librarian's Transmit Bank", librarianItem("MIDI_TransmitUserBank"),
         shownWindowOf<TransmitProgressWindow>, [] { return M_pTRAN::window && M_pTRAN::window->Open; }, true},
        {"the write spooler, asking",
         [] {
             SpoolJob job{SpoolKind::Program, "Write/Replace Programs:", "B: 001 - B: 003 in the Bank?", {}};
             for (int k = 0; k < 3; ++k)
                 Win_PrgSend::Make_Write_Program(job, test::withBlock<T4_Program>(test::counting(400, 1)), 1, k);
             WriteSpool::run(std::move(job), [](bool) {});
         },
         shownWindowOf<WriteSpoolerWindow>, [] { return WriteSpool::window && WriteSpool::window->Open; }, true},
        {"the receive window", [] { Access_Module::Access(403, 0, 0); },
         [] { return static_cast<QWidget*>(MRecWindow::current()); }, M_REC::isOpen, true},
        {"the OS update chooser", [] { VUV_FileL_Module::OSUPDATER(); }, shownWindowOf<OsUpdateChooser>,
         [] { return ADOSUP::Open; }, true},
        {"the OS update window, before Start",
         [] {
             MIDI_Module::SYSEXSTR = Bytes{0xF0, 0x01, 0x26, 0x7F, 0x01, 0x02, 0xF7};
             M_UP::Event_Open();
         },
         shownWindowOf<OsUpdateWindow>, [] { return M_UP::Open; }, true},
        {"the import dialog", [] { ImportV::ShowME(Program_Module::Layer_ID, ImportV::layerShown(true)); },
         [] { return static_cast<QWidget*>(ImportDialog::current()); }, [] { return ImportV::current() != nullptr; },
         false},
        {"the write program dialog", [] { WriteProgramDialog::ShowMe(); },
         [] { return static_cast<QWidget*>(WriteProgramDialog::current()); },
         [] { return WriteProgramDialog::current() != nullptr; }, false},
        {"the write combo dialog", [] { WriteComboDialog::ShowMe(); },
         [] { return static_cast<QWidget*>(WriteComboDialog::current()); },
         [] { return WriteComboDialog::current() != nullptr; }, false},
        {"the rename dialog", [] { renwin::Set_Rename(Declaration_Module::T4_PROG[0][5], 0, 5, "BN"); },
         shownWindowOf<RenameDialog>, [] { return !renwin::KIND.empty(); }, false},
        {"the edit buffer's rename dialog", [] { renEV::Set_Rename("PR", "Bass"); }, shownWindowOf<EditRenameDialog>,
         [] { return !renEV::typex.empty(); }, false},
        {"the add-to-library dialog", [&] { AddToWin::P.AddToLib(program); }, shownWindowOf<AddToWinDialog>,
         [] { return AddToWin::P.ATL.Data != nullptr; }, false},
        {"the bank loader",
         [&] {
             dialogs.answerFile(loaded);
             LibrarianFileItems::_File_LoadSysexFile_Action(CollectionKind::Program);
         },
         shownWindowOf<BankLoaderWindow>,
         [] {
             auto loader = existingLoader(CollectionKind::Program);
             return loader && loader->Open;
         },
         true},
        {"the SysEx saver", [] { LibrarianFileItems::_File_SaveAllBanksasSysexFile_Action(CollectionKind::Combo); },
         shownWindowOf<SysexSaverWindow>,
         [] {
             auto saver = existingSaver(CollectionKind::Combo);
             return saver && saver->Open;
         },
         true},
        {"the About box", [] { About::About(); }, [] { return static_cast<QWidget*>(About::current()); },
         [] { return About::current() != nullptr; }, true},
        {"Global Settings", overviewItem("mueMainSet"), [] { return static_cast<QWidget*>(GlbWindow::current()); },
         [] { return Declaration_Module::Win_Main != 0; }, true},
        {"the three-answer question", [this] { EXPECT_EQ(real.ask("Save the bank?", {}, AskStyle::ThreeAnswers), 2); },
         shownWindowOf<MesQ>, [] { return shownWindowOf<MesQ>() != nullptr; }, false, false,
         [](QWidget& box) { static_cast<MesQ&>(box).cmdOK(2)->click(); }},
    };
    for (const DialogWindow& w : windows) {
        for (const bool escape : {true, false, true}) {
            SCOPED_TRACE(std::string(w.what) + (escape ? ", Escape" : ", the close box"));
            activate(&session->window());
            LeftSeen seen;
            openAndUse(w.open, w.shown, [&](QWidget* shown) {
                seen.window = shown;
                if (!seen.window) return;
                seen.up = true;
                if (escape)
                    typeEscape(seen.window);
                else
                    test::closeAsTheWindowManager(seen.window);
                QCoreApplication::processEvents();
                seen.closed = !seen.window || !seen.window->isVisible();
                seen.working = w.working();
                // One left up goes by its close box, or by an answer where no close ends it.
                if (seen.window && seen.window->isVisible()) test::closeAsTheWindowManager(seen.window);
                if (seen.window && seen.window->isVisible() && w.answer) w.answer(*seen.window);
            });
            settle();
            ASSERT_TRUE(seen.up) << "opened again";
            const bool closes = escape ? w.escapeCloses : w.closeBoxCloses;
            EXPECT_EQ(seen.closed, closes);
            EXPECT_EQ(seen.working, !closes) << "its work ends with the window, and only then";
            EXPECT_TRUE(seen.window.isNull()) << "deleted as it closed";
            EXPECT_FALSE(w.working());
        }
    }
    services().dialogs = &real;
}

// The bank send window and the transmit progress window, each left in the
// middle of its series, with Escape or the close box: nothing is sent after,
// what was sent stays, and the window opens again.
TEST_F(DialogsOverWindows, ABankSeriesLeftWithEscapeOrTheCloseBoxSendsNothingMore) {
    const auto dumps = [this] {
        std::size_t n = 0;
        for (const auto& m : test::sentMessages(midi))
            if (m.bytes.size() >= 446) ++n;  // a program's data, whatever its command
        return n;
    };
    struct Series {
        const char* what;
        std::function<void()> open;
        std::function<QWidget*()> shown;
    };
    const Series series[] = {
        {"the bank send window", [] { MenuHandlers::Dispatch("TransmitBankProgramBankA", nullptr); },
         shownWindowOf<BankSendWindow>},
        {"the transmit progress window", [] { New_LIBW_Module::Prog_Lib_Transmit_Bank(0); },
         shownWindowOf<TransmitProgressWindow>},
    };
    for (const Series& s : series) {
        for (const bool escape : {true, false}) {
            SCOPED_TRACE(std::string(s.what) + (escape ? ", Escape" : ", the close box"));
            std::size_t sentBefore = 0;
            std::size_t sentAfter = 0;
            midi.clearLog();
            openAndUse(s.open, s.shown, [&](QWidget* shown) {
                const QPointer<QWidget> window = shown;
                ASSERT_NE(window, nullptr);
                clickStart(*window);
                clock.advance(1500);
                sentBefore = dumps();
                if (escape)
                    typeEscape(window);
                else
                    test::closeAsTheWindowManager(window);
                QCoreApplication::processEvents();
                clock.advance(5000);
                sentAfter = dumps();
                EXPECT_TRUE(!window || !window->isVisible());
            });
            settle();
            EXPECT_GT(sentBefore, 0u) << "the series had begun";
            EXPECT_LT(sentBefore, 128u) << "and had not ended";
            EXPECT_EQ(sentAfter, sentBefore);
            EXPECT_EQ(dumps(), sentBefore);
        }
    }
    // Opened again, from either item: each comes up fresh, to be closed.
    for (const char* item : {"TransmitBankProgramBankA", "mueTransmitALL"}) {
        SCOPED_TRACE(item);
        bool up = false;
        const Waiting closing = whenShown<BankSendWindow>([&](BankSendWindow& w) {
            up = w.StartCom()->isEnabled();
            w.PushButton1()->click();
        });
        MenuHandlers::Dispatch(item, nullptr);
        runUntil([&] { return up; });
        settle();
        EXPECT_TRUE(up);
        EXPECT_FALSE(M_TRAN::window);
    }
}

}  // namespace
}  // namespace vx

// Windows open whole on the screen: the fit of a frame into an available
// area, and the editor started in process on a screen of a given size, where
// every window its menus open lies inside the available area. The screen
// tests run under their own CTest entries, which start the offscreen platform
// with a screen of 1280 x 800 or 1920 x 1200 and name it in VX_SCREEN.
#include "widgets/ui/on_screen.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <string>

#include "app/ui/application.h"
#include "base/quit_request.h"
#include "base/windows.h"
#include "editor/ui/main_window.h"
#include "generators/ui/dozar_ezado_cont.h"
#include "generators/ui/dozar_ezado_window.h"
#include "librarian/ui/librarian_window.h"
#include "midi/ui/midi_io_window.h"
#include "sequencer/ui/seq_ae_widget.h"
#include "sequencer/ui/seq_edit_window.h"
#include "support/start_up_fixture.h"
#include "support/ui/qt_application.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {
namespace {

TEST(FittedTopLeft, MovesAFrameByTheLeastAmountThatPutsItInside) {
    const QRect area(0, 30, 1280, 770);  // below a 30-pixel panel
    struct Case {
        const char* what;
        QRect frame;
        QPoint topLeft;
    };
    const Case cases[] = {
        {"inside: stays", {100, 100, 600, 400}, {100, 100}},
        {"touching every edge: stays", {0, 30, 1280, 770}, {0, 30}},
        {"19 px below the bottom", {300, 419, 600, 400}, {300, 400}},
        {"past the right edge", {1000, 100, 400, 300}, {880, 100}},
        {"above the top, left of the left", {-50, 0, 400, 300}, {0, 30}},
        {"past the bottom right corner", {1200, 700, 200, 200}, {1080, 600}},
        {"wider and taller than the area: its top-left corner in it", {-10, 500, 1500, 900}, {0, 30}},
    };
    for (const Case& c : cases) EXPECT_EQ(fittedTopLeft(c.frame, area), c.topLeft) << c.what;
}

TEST(FittedHeight, ShortensAWindowByWhatItsFrameExceedsTheAreaNeverBelowItsLeast) {
    const int area = 800;
    struct Case {
        const char* what;
        int height, frame, least, fitted;
    };
    const Case cases[] = {
        {"fits: stays", 700, 734, 219, 700},
        {"frame exactly as tall as the area: stays", 766, 800, 219, 766},
        {"a bank manager under a 25 px frame: the 4 px it overhangs", 779, 804, 219, 775},
        {"never below its least", 800, 830, 780, 780},
        {"a fixed window keeps its height", 900, 930, 900, 900},
        {"already below its least: never lengthened", 800, 830, 900, 800},
    };
    for (const Case& c : cases) EXPECT_EQ(fittedHeight(c.height, c.frame, c.least, area), c.fitted) << c.what;
}

// A window the editor places by its own coordinates is moved inside the area
// as it is shown, counting the title bar a window manager still adds below
// the frame's top: flush with the bottom before it is framed, it would end
// that bar's height below the screen.
TEST(KeepOnScreen, AWindowPutByItsOwnCoordinatesEndsInsideWithTheTitleBarStillToCome) {
    test::ensureQtApplication();
    OnScreenWatch watch;
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        QPoint at;  // where the frame's bottom right lands before the fit, from the area's
    };
    const Case cases[] = {
        {"flush with the bottom", {-100, 0}},
        {"flush with the bottom right corner", {0, 0}},
        {"past the bottom", {-100, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        window.setFixedSize(240, 160);
        (void)window.winId();  // made, so its frame is known
        const QSize frame = window.frameGeometry().size();
        window.move(area.right() + 1 + c.at.x() - frame.width(), area.bottom() + 1 + c.at.y() - frame.height());
        window.show();
        QCoreApplication::processEvents();
        const QRect framed = window.frameGeometry();
        EXPECT_TRUE(area.contains(framed));
        EXPECT_LE(framed.top() + expectedFrameHeight(&window), area.bottom() + 1) << "the title bar to come included";
        EXPECT_EQ(window.height(), 160);
    }
}

// A window shown while another window stays on top stays on top too, modal
// or not, and is an ordinary window again when shown with none on top; a
// window on top by its own flag keeps it.
TEST(OpenedAbove, AWindowShownWhileAnotherStaysOnTopStaysOnTopToo) {
    test::ensureQtApplication();
    OnScreenWatch watch;
    QWidget pad(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    QWidget keyboard(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    // As the status window: on top for a second, then closed and gone.
    QWidget status(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint);
    status.setAttribute(Qt::WA_DeleteOnClose);
    QDialog box;
    box.setWindowModality(Qt::ApplicationModal);
    QWidget plain;
    struct Step {
        const char* what;
        QWidget* above;  // the window on top, shown meanwhile
        QWidget* shown;
        bool onTop;
    };
    const Step steps[] = {
        {"modal, nothing on top", nullptr, &box, false},
        {"modal, the pad on top", &pad, &box, true},
        {"the same box again, the pad gone", nullptr, &box, false},
        {"not modal, the pad on top", &pad, &plain, true},
        {"the same window again, the pad gone", nullptr, &plain, false},
        {"modal, the status window on top", &status, &box, true},
        {"not modal, the status window on top", &status, &plain, false},
        {"on top by its own flag, the pad on top", &pad, &keyboard, true},
        {"on top by its own flag, the pad gone", nullptr, &keyboard, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        pad.setVisible(s.above == &pad);
        status.setVisible(s.above == &status);
        s.shown->show();
        EXPECT_EQ(s.shown->windowFlags().testFlag(Qt::WindowStaysOnTopHint), s.onTop);
        ASSERT_NE(s.shown->windowHandle(), nullptr);
        EXPECT_EQ(s.shown->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), s.onTop);
        s.shown->hide();
    }
}

// The screen size this run was started with, or none outside the screen
// entries (the default offscreen screen is smaller than the editor).
QSize screenOfThisRun() {
    const char* size = std::getenv("VX_SCREEN");
    if (!size || !*size) return {};
    const QStringList wh = QString::fromLatin1(size).split('x');
    return wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize();
}

class WindowsOnScreen : public test::StartUpFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        expected_ = screenOfThisRun();
        if (!expected_.isValid()) GTEST_SKIP() << "runs under the screen-size entries (VX_SCREEN)";
        StartUpFixture::SetUp();
        ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), expected_) << "the offscreen platform's configured screen";
        area_ = QGuiApplication::primaryScreen()->availableGeometry();
        session = std::make_unique<EditorSession>();
        App::hooks.Quit = [] {};
        settle();
    }
    void TearDown() override {
        if (!expected_.isValid()) return;
        // The session leaves the bank managers, made on demand, to whoever opened them.
        delete P_BANK::existing();
        delete C_BANK::existing();
        session.reset();
        settle();
        StartUpFixture::TearDown();
    }
    static void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Every shown window of the application, by title or class, that does
    // not lie whole inside the available area, frame included, or whose
    // frame, with the title bar a window manager adds, would end below it:
    // a window manager keeps the top of the frame of a window the editor
    // placed where the editor put it and frames the window downwards from
    // there (the offscreen platform's frame is 2 px, a title bar some 20).
    std::vector<std::string> windowsOffTheArea() const {
        std::vector<std::string> off;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
            const QRect frame = w->frameGeometry();
            const int framed = expectedFrameHeight(w);
            if (!area_.contains(frame) || frame.top() + framed > area_.y() + area_.height()) {
                const QString name = w->windowTitle().isEmpty() ? w->metaObject()->className() : w->windowTitle();
                off.push_back(name.toStdString() + " at " + std::to_string(frame.x()) + "," +
                              std::to_string(frame.y()) + " " + std::to_string(frame.width()) + "x" +
                              std::to_string(frame.height()) + ", framed " + std::to_string(framed) + " high");
            }
        }
        return off;
    }
    // The controls of a window's content that its content does not show
    // whole; those kept above the content's top on purpose are left out.
    static std::vector<std::string> controlsCut(const QMainWindow& window) {
        std::vector<std::string> cut;
        const QWidget* content = window.centralWidget();
        for (const QWidget* c : content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (c->isHidden() || c->y() < 0) continue;
            if (!content->rect().contains(c->geometry()))
                cut.push_back(c->objectName().toStdString() + " bottom " + std::to_string(c->geometry().bottom()));
        }
        return cut;
    }
    // Triggers an item of the editor's bar as a click on it does, and lets
    // what it opens show and be activated.
    void choose(const char* name) {
        SCOPED_TRACE(name);
        auto* item = session->window().menuBar()->findChild<QAction*>(name);
        ASSERT_NE(item, nullptr);
        item->trigger();
        clock.advance(2000);
        settle();
    }
    // Triggers the items of the editor's bar that open a window, each once.
    void openEveryWindow() {
        for (const char* name : kWindowItems) {
            choose(name);
            if (HasFatalFailure()) return;
        }
    }
    static constexpr const char* kWindowItems[] = {
        "File_showBanks", "File_showLib",  "File_showPhantom", "FilePatchView",   "File_Preferences", "Layer_Import",
        "Options_Mixer",  "MIDI_Setup",    "MIDI_Global",      "MIDI_ReceiveCur", "SG_Genetic",       "SG_Morpher",
        "SG_DozarEzado",  "Options_XYPad", "Options_VPiano",   "Snap_View",       "AppleAbout",
    };

    QSize expected_;
    QRect area_;
    std::unique_ptr<EditorSession> session;
};

TEST_F(WindowsOnScreen, EveryWindowTheMenusOpenLiesInsideTheAvailableArea) {
    openEveryWindow();
    // The step editor opens from the sequencer panel's track buttons.
    session->window().SQQ()->panel().ButE_Click(0);
    settle();
    // The combo bank manager opens in combo mode: open it as the core does.
    Windows::show(Windows::Id::C_BANK);
    settle();
    ASSERT_NE(SeqEdit::current(), nullptr);
    ASSERT_NE(MidiIoWindow::current(), nullptr);
    EXPECT_TRUE(MidiIoWindow::current()->isVisible());
    EXPECT_TRUE(SeqEdit::current()->isVisible());
    EXPECT_EQ(windowsOffTheArea(), std::vector<std::string>{});
    // The bank managers, taller than a small screen, gave their lists' height.
    for (QMainWindow* manager :
         {static_cast<QMainWindow*>(P_BANK::existing()), static_cast<QMainWindow*>(C_BANK::existing())}) {
        ASSERT_NE(manager, nullptr);
        SCOPED_TRACE(manager->windowTitle().toStdString());
        EXPECT_TRUE(manager->isVisible());
        EXPECT_EQ(controlsCut(*manager), std::vector<std::string>{});
    }
    // VX_ON_SCREEN_PICTURES=<prefix>: <prefix>screen.png shows the screen with
    // every window where it lies (frames outlined), <prefix><title>.png each.
    if (const char* prefix = std::getenv("VX_ON_SCREEN_PICTURES"); prefix && *prefix) {
        QImage screen(QGuiApplication::primaryScreen()->size(), QImage::Format_RGB32);
        screen.fill(QColor(0x20, 0x30, 0x40));
        QPainter g(&screen);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip) continue;
            const QPixmap shot = w->grab();
            g.drawPixmap(w->geometry().topLeft(), shot);
            g.setPen(Qt::yellow);
            g.drawRect(w->frameGeometry().adjusted(0, 0, -1, -1));
            if (!w->windowTitle().isEmpty())
                shot.save(QString::fromLatin1(prefix) + QString(w->windowTitle()).replace(' ', '_') + ".png");
        }
        g.end();
        EXPECT_TRUE(screen.save(QString::fromLatin1(prefix) + "screen.png"));
    }
}

// Patch Maker opened from its menu item as a musician opens it: it opens, its
// own show code (the activation that fits it to two layer columns) has run,
// it keeps its whole height, and its frame, with the title bar a window
// manager adds, lies inside the available area.
TEST_F(WindowsOnScreen, PatchMakerOpensFromItsMenuItemWholeInsideTheArea) {
    choose("SG_DozarEzado");
    DozarEzadoWindow* maker = DozarEzadoWindow::current();
    ASSERT_NE(maker, nullptr);
    EXPECT_TRUE(maker->isVisible());
    EXPECT_EQ(maker->width(), maker->PMC()->STL(2)->x()) << "fitted to two layer columns";
    EXPECT_EQ(maker->height(), DozarEzadoWindow::kHeight);
    EXPECT_EQ(windowsOffTheArea(), std::vector<std::string>{});
}

// The draw-mode menu opens under its button: at the window's content top plus
// the button's top plus its height, on the screen.
TEST_F(WindowsOnScreen, TheDrawModeMenuOpensUnderItsButton) {
    MainWindow& editor = session->window();
    editor.move(area_.topLeft() + QPoint(40, 60));
    settle();
    SeqAEWidget* sqq = editor.SQQ();
    sqq->show();
    dialogs.answerMenu(0);
    QTest::mouseClick(sqq->ButG(), Qt::LeftButton);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    const QPoint under = sqq->ButG()->mapToGlobal(QPoint(0, sqq->ButG()->height()));
    EXPECT_EQ(dialogs.asked()[0].text, std::to_string(under.x()) + "," + std::to_string(under.y()));
}

}  // namespace
}  // namespace vx

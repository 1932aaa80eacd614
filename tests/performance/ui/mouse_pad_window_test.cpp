// The "X-Y Pad" window as a musician meets it: opened by its command,
// centred once, only hidden by its close button, its pad dragged, its keys
// played, and its picture.
#include "performance/ui/mouse_pad_window.h"

#include <QGuiApplication>
#include <QScreen>
#include <fstream>
#include <iterator>

#include "app/app_open.h"

#include "base/commands.h"
#include "base/file_helpers.h"
#include "base/paths.h"
#include "base/quit_request.h"
#include "editor/access_module.h"
#include "params/parameter_module.h"
#include "performance/key_play_module.h"
#include "performance/mouse_pad.h"
#include "performance/ui/pad_control_widget.h"
#include "support/file_size_limit.h"
#include "support/intake_fixture.h"
#include "support/temp_folder.h"
#include "support/ui/input_events.h"
#include "support/ui/qt_application.h"
#include "support/ui/solid_skin.h"
#include "widgets/ui/host_canvas.h"
#include "widgets/ui/led_switches.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {
namespace {

class PadWindow : public test::ResetStateFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        // Parameters are built after the base fixture's reset. The data folder then points at a
        // temporary folder, so the pad setting is read from and written there.
        ResetStateFixture::SetUp();
        Parameter_Module::ContructPar();
        saved = dataFolder();
        setDataFolder(folder.path());
        // Listening for the show notice is what lets the command below make the window.
        listening = MousePadWindow::listenForShow();
    }
    void TearDown() override {
        // The window is deleted before the subscription is dropped and the data folder restored,
        // so nothing it does at teardown reaches the real folder.
        delete MousePadWindow::current();
        listening.reset();
        setDataFolder(saved);
        ResetStateFixture::TearDown();
    }
    static MousePadWindow* open() {
        // Opens the window through the editor's command, the same path its menu item takes.
        Access_Module::Access(Cmd::ShowXYPad, 0, 0);
        return MousePadWindow::current();
    }

    test::TempFolder folder;
    std::filesystem::path saved;
    std::unique_ptr<NoticeSubscription> listening;
};

TEST_F(PadWindow, TheCommandOpensOneCentredWindowThatItsCloseButtonOnlyHides) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    MousePadWindow* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(Parameter_Module::MousePad_ON);
    EXPECT_EQ(w->windowTitle(), "X-Y Pad");
    EXPECT_EQ(w->size(), QSize(212, 372));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_TRUE(w->windowFlags() & Qt::Tool);
    // A 2-pixel tolerance allows for rounding when centring on the available area.
    EXPECT_LE(std::abs(w->geometry().center().x() - area.center().x()), 2) << "centred";
    EXPECT_EQ(w->PadC()->geometry(), QRect(15, 11, 184, 361));
    EXPECT_EQ(w->PadC()->P_A_D()->geometry(), QRect(7, 4, 170, 170));
    EXPECT_EQ(w->PadC()->Presets()->Caption(), "VCO 1-2 Shaping");
    EXPECT_EQ(w->PadC()->assignButton(PadSlot::YB)->Caption(), "Osc 2 Glide");
    EXPECT_EQ(w->PadC()->ResetB()->toolTip(), PadControlWidget::kTimedResetTip);

    // The window is moved away from the centre so that reopening can show it is not centred again.
    w->move(area.left() + 3, area.top() + 4);
    EXPECT_FALSE(w->close()) << "a close while the editor runs only hides";
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(open(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->pos(), QPoint(area.left() + 3, area.top() + 4)) << "kept where it was left";

    // Once the quit is confirmed, close is accepted instead of only hiding the window.
    Additions_Module::QUITED = true;
    EXPECT_TRUE(w->close()) << "a confirmed quit closes it";
}

TEST_F(PadWindow, TypedKeysGoToTheNotePlayer) {
    std::vector<std::string> keys;
    // The hook stands in for the note player. Only "z" counts as played, and the window must
    // accept exactly the keys the hook played.
    Key_Play_Module::hooks.PlayNoteON = [&](const std::string& key, bool) {
        keys.push_back(key);
        return key == "z";
    };
    MousePadWindow* w = open();
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z");
    QApplication::sendEvent(w, &z);
    EXPECT_TRUE(z.isAccepted());
    QKeyEvent q(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q");
    QApplication::sendEvent(w, &q);
    EXPECT_FALSE(q.isAccepted());
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "q"}));
    // No child can take the focus, so typed keys always reach the window's own handler.
    for (QWidget* child : w->findChildren<QWidget*>()) EXPECT_EQ(child->focusPolicy(), Qt::NoFocus);
}

TEST_F(PadWindow, ADragMovesTheCrossHairAndThePictureShowsTheFrames) {
    test::SolidSkin skin;
    MousePadWindow* w = open();
    HostCanvas* pad = w->PadC()->P_A_D();
    // The drag goes through real mouse events on the pad canvas, and Pad_X and Pad_Y match the
    // release point in the canvas's pixels.
    test::pressAt(pad, {10, 10});
    test::dragTo(pad, {50, 60});
    test::releaseAt(pad, {50, 60});
    EXPECT_EQ(MousePad::pad()->Pad_X, 50);
    EXPECT_EQ(MousePad::pad()->Pad_Y, 60);

    const QImage shot = w->grab().toImage();
    // The picture is saved only so it can be looked at; nothing reads the file back.
    shot.save("/tmp/vx_mouse_pad_window.png");
    EXPECT_EQ(QColor(shot.pixel(18, 11)), QColor(0x60, 0x60, 0x60)) << "outer outline";
    EXPECT_EQ(QColor(shot.pixel(20, 13)), QColor(0x60, 0x60, 0x60)) << "inner outline";
    EXPECT_EQ(QColor(shot.pixel(2, 2)), QColor(0x29, 0x29, 0x29)) << "the window's paint";
    const QPoint padAt = w->PadC()->pos() + pad->pos();
    // Each point is on one cross-hair line and away from the other: x 50 on the vertical line at y
    // 120, below the horizontal line at y 60.
    EXPECT_EQ(QColor(shot.pixel(padAt + QPoint(50, 120))), QColor(0xEE, 0xBB, 0x51)) << "cross-hair at Pad_X";
    EXPECT_EQ(QColor(shot.pixel(padAt + QPoint(120, 60))), QColor(0xEE, 0xBB, 0x51)) << "cross-hair at Pad_Y";
    // SolidSkin paints each skin picture in a colour of its own, so the pad's face away from both
    // lines must show the morphpic colour.
    EXPECT_EQ(shot.pixel(padAt + QPoint(120, 120)), test::SolidSkin::colour(Skin::morphpic)) << "the pad's face";
}

// A setting file too short to be one is moved aside and told as the window
// opens; at the quit, with the disk full, the editor's own pad step is named
// and asked about, nothing replaces the kept file, and the next quit writes a
// new file beside it.
TEST_F(PadWindow, AShortSettingIsKeptAsideAndAFullDiskAtTheQuitIsNamed) {
    const auto path = folder / MousePad::kFile;
    const auto kept = folder / (std::string(MousePad::kFile) + ".unreadable");
    // 60 bytes is too short to be a pad setting record.
    std::ofstream(path, std::ios::binary) << std::string(60, 'x');
    // Only the pad's own quit step is queued, so the quit below runs that step alone.
    for (const auto& step : App::quitSteps())
        if (step.name == "X-Y pad setting") Additions_Module::QuitSteps.push_back(step);
    ASSERT_EQ(Additions_Module::QuitSteps.size(), 1u);

    open();
    EXPECT_EQ(dialogs.messages(),
              (std::vector<std::string>{settingsSetAside("the X-Y pad setting", path.string(), kept)}));
    // After the short file is set aside, the defaults are loaded: five presets.
    EXPECT_EQ(MousePad::pad()->PadPC->Size(), 5) << "the defaults";
    EXPECT_FALSE(std::filesystem::exists(path));

    dialogs.clear();
    // Answers are queued in the order the questions come: yes to exiting, then cancel when asked
    // to quit despite the failed save.
    dialogs.answer(0);  // Yes, exit
    dialogs.answer(1);  // Cancel
    {
        // For this block, writes past 1 byte fail with "File too large", so the quit cannot write
        // the setting.
        test::FileSizeLimit full(1);
        App::requestQuit();
    }
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[1].text, "Not everything could be saved:\nX-Y pad setting: Could not save " +
                                           path.string() + ": File too large.\n\nQuit anyway?");
    // The failed write leaves no half-written file, and the file set aside keeps its 60 bytes.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(std::filesystem::file_size(kept), 60u);

    // With the limit gone and the answer yes, the second quit completes and writes one full record
    // beside the file set aside.
    dialogs.answer(0);
    App::requestQuit();
    EXPECT_TRUE(Additions_Module::QUITED);
    EXPECT_EQ(std::filesystem::file_size(path), PadPresetClass::kRecordSize);
    EXPECT_EQ(std::filesystem::file_size(kept), 60u);
}

}  // namespace
}  // namespace vx

// The note player's status window: one window while updates keep coming,
// gone a second after the last, and keys passed on to the player.
#include "widgets/ui/stat_win.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>

#include "performance/key_play_module.h"
#include "support/services_fixture.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

// Every test resets the note player and subscribes the status window to status notices. The
// subscription is held until TearDown, which deletes any window before releasing it.
class StatusWindow : public test::ServicesFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        ServicesFixture::SetUp();
        // The reset comes before subscribing, so no hooks or state carry over from an earlier
        // test.
        Key_Play_Module::reset();
        listening = StatWin::listenForStatus();
    }
    void TearDown() override {
        delete StatWin::current();
        listening.reset();
        Key_Play_Module::reset();
        ServicesFixture::TearDown();
    }
    static void runDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<NoticeSubscription> listening;
};

TEST_F(StatusWindow, IsASmallDarkFloatingWindowWithOneCentredLine) {
    StatWin* w = StatWin::instance();
    EXPECT_TRUE(w->isVisible()) << "shown when made";
    EXPECT_EQ(w->size(), QSize(275, 20));
    // Equal minimum and maximum sizes keep the window at exactly 275 by 20.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->windowType(), Qt::Tool);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(w->Timer1().running());
    EXPECT_EQ(w->Timer1().period(), 1000);

    QLabel* stat = w->Stat();
    EXPECT_EQ(stat->text(), "Label:");
    EXPECT_EQ(stat->geometry(), QRect(15, 1, 240, 20));
    EXPECT_TRUE(stat->font().bold());
    EXPECT_EQ(stat->font().pixelSize(), 12);
    EXPECT_EQ(stat->textFormat(), Qt::PlainText);
    EXPECT_TRUE(stat->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(stat->palette().color(QPalette::WindowText), QColor(0xD7, 0xD7, 0xD7));

    // The grab renders the window, so pixels at both ends show the dark background fill.
    const QImage image = w->grab().toImage();
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0x29, 0x29, 0x29));
    EXPECT_EQ(image.pixelColor(272, 17), QColor(0x29, 0x29, 0x29));
}

TEST_F(StatusWindow, StaysUpASecondAfterTheLastUpdateThenGoes) {
    Key_Play_Module::ShowStatus("Octave 3");
    QPointer<StatWin> first = StatWin::current();
    ASSERT_TRUE(first);
    // 600 + 600 = 1200 ms passes after the first update, more than the 1000 ms period. The window
    // survives only because each update restarts the timer.
    clock.advance(600);
    Key_Play_Module::ShowStatus("Octave 4");
    clock.advance(600);
    Key_Play_Module::ShowStatus("Note Velocity: 105");
    EXPECT_EQ(StatWin::current(), first.data()) << "one window for every update";
    EXPECT_EQ(first->Stat()->text(), "Note Velocity: 105");
    EXPECT_TRUE(first->isVisible());

    // 999 ms after the last update the window is still up. At 1000 ms the timer fires and the
    // window is queued for deletion.
    clock.advance(999);
    runDeferredDeletes();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());

    clock.advance(1);
    runDeferredDeletes();
    EXPECT_TRUE(first.isNull()) << "closed and destroyed";
    EXPECT_EQ(StatWin::current(), nullptr);

    // An update after the close makes a new window, shown with its timer running.
    Key_Play_Module::ShowStatus("Octave 5");
    StatWin* next = StatWin::current();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Stat()->text(), "Octave 5");
    EXPECT_TRUE(next->isVisible());
    EXPECT_TRUE(next->Timer1().running());
}

TEST_F(StatusWindow, KeysAnswerWhatTheNotePlayerAnswers) {
    StatWin* w = StatWin::instance();
    // The lambda reports whether the window accepted the key after sending it synchronously.
    auto keyDown = [w](int key, const QString& text) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &e);
        return e.isAccepted();
    };
    // No player: nothing is used.
    Key_Play_Module::hooks = {};
    EXPECT_FALSE(keyDown(Qt::Key_Z, "z"));

    std::vector<std::string> heard;
    // The window passes the key's text to PlayNoteON and accepts the key exactly when the hook
    // returns true. F1 arrives with empty text, which the hook still hears.
    Key_Play_Module::hooks.PlayNoteON = [&heard](const std::string& key, bool) {
        heard.push_back(key);
        return key == "z" || key == "o";
    };
    EXPECT_TRUE(keyDown(Qt::Key_Z, "z"));
    EXPECT_TRUE(keyDown(Qt::Key_O, "o"));
    EXPECT_FALSE(keyDown(Qt::Key_Q, "q"));
    EXPECT_FALSE(keyDown(Qt::Key_F1, ""));
    EXPECT_EQ(heard, (std::vector<std::string>{"z", "o", "q", ""}));
}

TEST_F(StatusWindow, TakesTheKeyboardFocusWhenActivated) {
    StatWin* w = StatWin::instance();
    // Activating the window puts focus on the window itself.
    QApplication::setActiveWindow(w);
    EXPECT_EQ(QApplication::focusWidget(), w);
}

}  // namespace
}  // namespace vx

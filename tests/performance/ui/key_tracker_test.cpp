// Held keys as the release scan sees them, from the application's key events.
#include "performance/ui/key_tracker.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "performance/key_play_module.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

class HeldKeys : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
};

void send(QWidget& target, QEvent::Type type, int key, bool autoRepeat = false) {
    // autoRepeat marks the event as one the keyboard sends while a key is held.
    QKeyEvent e(type, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(&target, &e);
}

TEST_F(HeldKeys, FollowsPressesAndReleasesByTheNotePlayersKeyCodes) {
    QWidget target;
    vx::KeyTracker keys;
    // Building a KeyTracker installs it as the note player's keyState; the last test shows it
    // removing itself when destroyed.
    EXPECT_EQ(Key_Play_Module::keyState, &keys);

    send(target, QEvent::KeyPress, Qt::Key_Z);
    send(target, QEvent::KeyPress, Qt::Key_M);
    // 6 and 46 are the codes of Z and M in the table of the next test.
    EXPECT_TRUE(keys.isDown(6));
    EXPECT_TRUE(keys.isDown(46));
    // An auto-repeat release is not a release.
    send(target, QEvent::KeyRelease, Qt::Key_Z, true);
    EXPECT_TRUE(keys.isDown(6));
    send(target, QEvent::KeyRelease, Qt::Key_Z);
    EXPECT_FALSE(keys.isDown(6));
    EXPECT_TRUE(keys.isDown(46));

    // Releases made while another application has the keyboard never arrive.
    QEvent away(QEvent::ApplicationDeactivate);
    // Deactivation is sent to the application object itself. The tracker clears every held key
    // then, because the releases will not arrive.
    QApplication::sendEvent(qApp, &away);
    EXPECT_FALSE(keys.isDown(46));
}

TEST_F(HeldKeys, MapsThePlayersSixteenKeysToTheirCodes) {
    const std::pair<int, int> table[] = {
        {Qt::Key_Z, 6},  {Qt::Key_S, 1},  {Qt::Key_X, 7},  {Qt::Key_D, 2},  {Qt::Key_C, 8},  {Qt::Key_V, 9},
        {Qt::Key_G, 5},  {Qt::Key_B, 11}, {Qt::Key_H, 4},  {Qt::Key_N, 45}, {Qt::Key_J, 38}, {Qt::Key_M, 46},
        {Qt::Key_O, 31}, {Qt::Key_P, 35}, {Qt::Key_U, 32}, {Qt::Key_I, 34},
    };
    // Each of the sixteen player keys must map to its code.
    for (auto [key, code] : table) EXPECT_EQ(vx::KeyTracker::keyCodeOf(key), code) << key;
    // A key outside the table gets -1.
    EXPECT_EQ(vx::KeyTracker::keyCodeOf(Qt::Key_MediaPlay), -1);
}

TEST_F(HeldKeys, UninstallsItselfWhenGone) {
    { vx::KeyTracker keys; }
    EXPECT_EQ(Key_Play_Module::keyState, nullptr);
}

}  // namespace
}  // namespace vx

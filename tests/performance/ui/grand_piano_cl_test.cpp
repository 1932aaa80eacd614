// The key picker keyboard with real mouse events: a pair of key events per
// press, the note name under the hovering pointer, and the highlight shown
// only while the button is held.
#include "performance/ui/grand_piano_cl.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "performance/key_piano_module.h"
#include "support/ui/qt_application.h"
#include "support/ui/shipped_pictures.h"

namespace vx {
namespace {

// The look of an unlit white key in the keyboard's off-screen buffer. kLit is how a key looks
// while the button is held on it.
const QColor kWhite(242, 242, 238);
const QColor kLit(122, 176, 240);

class KeyPickerKeyboard : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        // Key_Piano_Module is reset before the keyboard is built, so no names or state carry over
        // from the previous test.
        Key_Piano_Module::reset();
        // Only the lowest key and the highest key are given names. The hover test then expects
        // ShowKey only where one of these names is found.
        Key_Piano_Module::KeyListCol[0] = "C-2";
        Key_Piano_Module::KeyListCol[127] = "G8";
        keyboard = std::make_unique<GrandPiano_Cl>();
        QObject::connect(keyboard.get(), &GrandPiano_Cl::KeyON,
                         [this](qint64 k) { events.push_back("on " + std::to_string(k)); });
        QObject::connect(keyboard.get(), &GrandPiano_Cl::KeyOFF, [this](qint64 k) {
            events.push_back("off " + std::to_string(k));
            // Stores whether the key is still marked in KON at the moment KeyOFF is raised. This
            // shows that the off event comes before the mark is cleared.
            markedDuringOff.push_back(keyboard->keys().KON[static_cast<std::size_t>(k)]);
        });
        QObject::connect(keyboard.get(), &GrandPiano_Cl::ShowKey,
                         [this](const QString& name) { events.push_back("show " + name.toStdString()); });
    }
    void TearDown() override {
        keyboard.reset();
        Key_Piano_Module::reset();
    }
    void hover(QPoint at) {
        // A move with no button held, which is what mouse tracking delivers while the pointer only
        // hovers.
        QMouseEvent e(QEvent::MouseMove, at, keyboard->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(keyboard.get(), &e);
    }
    // Reads the keyboard's own image buffer rather than a screen grab, so the keyboard never has
    // to be shown.
    QColor at(int x, int y) const { return keyboard->BUFF().pixelColor(x, y); }

    std::unique_ptr<GrandPiano_Cl> keyboard;
    std::vector<std::string> events;
    std::vector<bool> markedDuringOff;
    test::ShippedPictures pictures;
};

TEST_F(KeyPickerKeyboard, EachPressGivesOnePairOfKeyEventsAndAContextualClickCountsToo) {
    QTest::mouseClick(keyboard.get(), Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseClick(keyboard.get(), Qt::LeftButton, {}, QPoint(40, 40));
    QTest::mouseClick(keyboard.get(), Qt::RightButton, {}, QPoint(8, 10));
    QTest::mouseClick(keyboard.get(), Qt::LeftButton, {}, QPoint(676, 40));  // key 129: not a key
    // The two left clicks at x 40 give one on/off pair each for key 7. The right click at 8,10
    // gives a pair for key 1. The click at x 676 gives nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"on 7", "off 7", "on 7", "off 7", "on 1", "off 1"}));
    EXPECT_EQ(markedDuringOff, (std::vector<bool>{true, true, true})) << "raised before the mark is cleared";
    // Value ends at the last key that was really pressed: 1 from the right click, because the
    // click on key 129 changed nothing.
    EXPECT_EQ(keyboard->keys().Value, 1);
}

TEST_F(KeyPickerKeyboard, HoveringNamesTheKeyUnderThePointerAndLocatesIt) {
    EXPECT_TRUE(keyboard->hasMouseTracking());
    hover({0, 40});
    hover({675, 40});
    hover({676, 40});
    hover({-3, 40});
    // Only x 0 and x 675 fall on the two named keys. x 676 finds key 129, which has no name, and x
    // -3 lies left of the keyboard.
    EXPECT_EQ(events, (std::vector<std::string>{"show C-2", "show G8"}));
    EXPECT_EQ(keyboard->keys().CurX, 675) << "key 129 is located though not named";
    keyboard->SetValue(0);  // the value held: nothing located
    EXPECT_EQ(keyboard->keys().CurX, 675);
    // A negative value comes back as 0, and because 0 is the value already held, the cursor still
    // does not move.
    keyboard->SetValue(-5);
    EXPECT_EQ(keyboard->keys().Value, 0);
    EXPECT_EQ(keyboard->keys().CurX, 675);
}

TEST_F(KeyPickerKeyboard, TheHighlightShowsOnlyWhileTheButtonIsHeld) {
    EXPECT_EQ(keyboard->size(), QSize(676, 48));
    EXPECT_EQ(at(63 * 5 + 4, 40), kWhite);
    // x = 63 * 5 + 4 = 319, which lies on key 60 as the comment says.
    QTest::mousePress(keyboard.get(), Qt::LeftButton, {}, QPoint(63 * 5 + 4, 40));  // key 60
    EXPECT_EQ(at(63 * 5 + 4, 40), kLit);
    // 9 pixels further right, at x 328, the neighbouring key must stay unlit while key 60 is held.
    EXPECT_EQ(at(63 * 5 + 13, 40), kWhite) << "D beside it";
    QTest::mouseRelease(keyboard.get(), Qt::LeftButton, {}, QPoint(63 * 5 + 4, 40));
    EXPECT_EQ(at(63 * 5 + 4, 40), kWhite);
}

}  // namespace
}  // namespace vx

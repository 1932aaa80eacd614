// The split-key picker: keys set the parameter it was opened for through the
// routing, a second click on the key released last or activating the main
// editor window closes it, and a closed picker makes way for a fresh one.
#include "widgets/ui/split_w.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <vector>

#include "editor/editx.h"
#include "editor/ui/main_window.h"
#include "params/declaration_module.h"
#include "params/program_module.h"
#include "performance/ui/grand_piano_cl.h"
#include "support/routed_edit.h"
#include "support/services_fixture.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;

// A point inside the key: black keys in their rows, white keys below them.
QPoint keyAt(int key) {
    // Worked example: key 61 has p = 1, a black key, so x = 63 * 5 + 6 + 3 = 324 and y = 10. Key
    // 127 has p = 7, a white key, so x = 63 * 10 + 36 + 4 = 670 and y = 40. Each octave is 63
    // pixels wide.
    static constexpr int kEdge[] = {0, 6, 9, 15, 18, 27, 33, 36, 42, 45, 51, 54};
    const int p = key % 12;
    const bool black = p == 1 || p == 3 || p == 6 || p == 8 || p == 10;
    return {63 * (key / 12) + kEdge[p] + (black ? 3 : 4), black ? 10 : 40};
}

// Each test gets fresh services and a RoutedEdit built on the fixture's midi and clock, so the
// picker's edits land in the edit buffers and the sent messages can be counted.
class SplitPicker : public test::ServicesFixture {
protected:
    // A QApplication has to exist before any widget is made, so it is ensured once for the whole
    // suite.
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        ServicesFixture::SetUp();
        routed = std::make_unique<test::RoutedEdit>(midi, clock);
    }
    // Any picker still open is deleted, and queued deletions are run, before the routed edit and
    // the services are released, so nothing queued outlives them.
    void TearDown() override {
        delete SplitW::current();
        flushDeletes();
        routed.reset();
        ServicesFixture::TearDown();
    }
    // No event loop runs in these tests, so deleteLater requests only take effect when this
    // flushes them. Checks on a QPointer becoming null depend on it.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static void click(SplitW* picker, int key) {
        QTest::mouseClick(picker->GrandPiano_Cl1(), Qt::LeftButton, {}, keyAt(key));
    }
    // The parameter's byte in the edit buffer the current mode edits.
    static int stored(std::int64_t n) {
        // In combo mode the byte sits at n - 512 in the combo buffer, so parameter 1120 reads
        // index 608. Otherwise n indexes the first program buffer directly.
        if (Program_Module::Doviz_Mode == Program_Module::kComboMode)
            return (*DM::T4_CMBE.Data)[static_cast<std::size_t>(n - 512)];
        return (*DM::T4_PRGE[0].Data)[static_cast<std::size_t>(n)];
    }
    // Each sent parameter accounts for four entries in midi.sent(), so the quotient counts
    // parameters sent.
    std::size_t nrpnsSent() const { return midi.sent().size() / 4; }

    std::unique_ptr<test::RoutedEdit> routed;
};

TEST_F(SplitPicker, IsABorderlessKeyboardWindowThatSetsWinSplitFromItsCreation) {
    SplitW* picker = SplitW::instance();
    EXPECT_EQ(SplitW::instance(), picker);
    EXPECT_FALSE(picker->isVisible()) << "only ShowMe shows it";
    EXPECT_EQ(DM::Win_split, 1);
    EXPECT_EQ(picker->size(), QSize(676, 48));
    EXPECT_EQ(picker->windowType(), Qt::Tool);
    EXPECT_TRUE(picker->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(picker->windowTitle(), "Split Point");
    EXPECT_EQ(picker->GrandPiano_Cl1()->geometry(), QRect(0, 0, 676, 48));
    EXPECT_EQ(picker->mValue(), 0);

    // The arguments are the parameter to edit, then the x and y position.
    picker->ShowMe(96, 40, 500);
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->ParAdj(), 96);

    // The QPointer watches the deferred deletion that closeIfOpen queues.
    QPointer<SplitW> old = picker;
    SplitW::closeIfOpen();
    EXPECT_EQ(DM::Win_split, 0);
    EXPECT_EQ(SplitW::current(), nullptr);
    flushDeletes();
    EXPECT_TRUE(old.isNull()) << "closing destroys it";
    SplitW::closeIfOpen();  // none open: nothing happens
    EXPECT_EQ(DM::Win_split, 0);
}

TEST_F(SplitPicker, EachKeySendsAtOnceAndASecondClickOnTheKeyReleasedLastCloses) {
    struct Row {
        const char* what;
        int mode;
        std::int64_t parameter;
        std::vector<int> keys, stored;
        bool closes;  // after the last key, and not before
    };
    // Worked example: for parameter 99, keys 127 and 121 both store 120 because the split point is
    // capped. Key 0 closes on the first click because the key released last starts at 0. In the
    // same-key row, the closing click on 52 still stores 52 and sends a fourth parameter.
    const Row rows[] = {
        {"split point at most 120", Program_Module::kProgramMode, 99, {127, 121, 120, 60}, {120, 120, 120, 60}, false},
        {"layer B note", Program_Module::kProgramMode, 296, {127}, {127}, false},
        {"combo voice 3 note", Program_Module::kComboMode, 1120, {127, 0}, {127, 0}, false},
        {"the same key twice", Program_Module::kProgramMode, 96, {40, 52, 52}, {40, 52, 52}, true},
        {"a first click on key 0", Program_Module::kProgramMode, 96, {0}, {0}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The mode is set before ShowMe so that stored() reads the buffer the picker edits.
        Program_Module::Doviz_Mode = r.mode;
        midi.clearSent();
        SplitW* picker = SplitW::instance();
        picker->ShowMe(r.parameter, 10, 10);
        for (std::size_t i = 0; i < r.keys.size(); ++i) {
            // ASSERT stops the row, so a picker that closed early is never clicked again.
            ASSERT_EQ(SplitW::current(), picker) << "closed before key " << i;
            click(picker, r.keys[i]);
            EXPECT_EQ(stored(r.parameter), r.stored[i]) << "key " << r.keys[i];
            // Every click sends exactly one more parameter, including the click that closes the
            // picker.
            EXPECT_EQ(nrpnsSent(), i + 1);
        }
        EXPECT_EQ(SplitW::current() == nullptr, r.closes);
        EXPECT_EQ(DM::Win_split, r.closes ? 0 : 1);
        // Deleting nullptr does nothing when the picker has already closed. Otherwise destroying
        // the open picker must also bring Win_split back to 0.
        delete SplitW::current();
        flushDeletes();
        EXPECT_EQ(DM::Win_split, 0);
    }
}

TEST_F(SplitPicker, ShowMeOnAShownPickerMovesAndRetargetsItButKeepsTheKeyReleasedLast) {
    SplitW* picker = SplitW::instance();
    picker->ShowMe(96, 10, 10);
    click(picker, 40);
    // The picker is retargeted while still shown. The key released last, 40, survives, so the next
    // click on 40 both stores into parameter 99 and closes the picker.
    picker->ShowMe(99, 200, 300);
    EXPECT_EQ(picker->pos(), QPoint(200, 300));
    EXPECT_EQ(picker->ParAdj(), 99);
    EXPECT_EQ(picker->mValue(), 40);
    click(picker, 40);
    EXPECT_EQ(stored(99), 40);
    EXPECT_EQ(SplitW::current(), nullptr);

    // Far off every screen it is still shown; a new picker starts from key 0.
    picker = SplitW::instance();
    // 2^40 lies far beyond every screen, yet the picker is still visible. Because the last picker
    // closed, instance() made a new one whose key starts at 0.
    picker->ShowMe(99, 1LL << 40, -(1LL << 40));
    EXPECT_TRUE(picker->isVisible());
    EXPECT_EQ(picker->mValue(), 0);
}

TEST_F(SplitPicker, TheKeyboardReportsOnlyKeysZeroToOneHundredTwentySeven) {
    // The widget is 800 pixels wide, wider than the 676 pixels the keys cover.
    GrandPiano_Cl keyboard;
    keyboard.resize(800, 60);
    QSignalSpy on(&keyboard, &GrandPiano_Cl::KeyON);
    QSignalSpy off(&keyboard, &GrandPiano_Cl::KeyOFF);
    // Points at x = 676 and x = 700, right of key 127, and x = -1, left of key 0, each get a full
    // press and release, and none of them report a key.
    for (QPoint at : {QPoint(676, 40), QPoint(700, 40), QPoint(-1, 40)}) {
        QTest::mousePress(&keyboard, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&keyboard, Qt::LeftButton, {}, at);
    }
    EXPECT_EQ(on.count(), 0);
    EXPECT_EQ(off.count(), 0);
    // Here x = 675 is the last pixel still on key 127.
    QTest::mouseClick(&keyboard, Qt::LeftButton, {}, QPoint(675, 40));
    ASSERT_EQ(on.count(), 1);
    EXPECT_EQ(on.at(0).at(0).toLongLong(), 127);
    ASSERT_EQ(off.count(), 1);
    EXPECT_EQ(off.at(0).at(0).toLongLong(), 127);
}

TEST_F(SplitPicker, ActivatingTheMainEditorWindowClosesItAndTheNextRequestMakesAFreshOne) {
    MainWindow window;
    window.show();
    // Each later step waits for real activation, so the test stops here if the platform never
    // activates the window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window)) << "the offscreen platform activates a shown window";
    const QRect g = window.geometry();
    // EditX::Bounds reports the main window's left, top and width.
    const EditX::Place place = EditX::Bounds();
    EXPECT_EQ(place.Left, g.left());
    EXPECT_EQ(place.Top, g.top());
    EXPECT_EQ(place.Width, g.width());

    QPointer<SplitW> picker = SplitW::instance();
    picker->ShowMe(96, 10, 10);
    click(picker, 40);
    // The picker has to be the active window first, so that reactivating the main window is the
    // change that closes it. Win_split stays 1 while focus only moves to the picker.
    picker->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
    EXPECT_EQ(DM::Win_split, 1);

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(DM::Win_split, 0);
    EXPECT_EQ(SplitW::current(), nullptr);
    flushDeletes();
    EXPECT_TRUE(picker.isNull());

    // The fresh picker starts from key 0, not the 40 clicked on the closed one.
    SplitW* fresh = SplitW::instance();
    fresh->ShowMe(96, 10, 10);
    EXPECT_EQ(fresh->mValue(), 0);
    EXPECT_EQ(DM::Win_split, 1);
}

}  // namespace
}  // namespace vx

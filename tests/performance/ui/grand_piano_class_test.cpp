// The on-screen piano with real mouse events: which keys a press, a drag and
// the release raise, and what it draws from the shipped key pictures.
#include "performance/ui/grand_piano_class.h"

#include <gtest/gtest.h>

#include <QPaintEvent>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "support/ui/qt_application.h"
#include "support/ui/shipped_pictures.h"

namespace vx {
namespace {

// Colours painted from the shipped key pictures: a white key up, a white key down, and a black key
// up.
const QColor kWhiteUp(242, 242, 238);
const QColor kWhiteDown(190, 208, 232);
const QColor kBlackUp(26, 26, 28);

// A point on the key: black keys in their rows, white keys below them.
QPoint keyAt(int key) {
    // The left edge of each of the 12 keys of an octave, in pixels from the octave's start. An
    // octave is 126 pixels wide.
    static constexpr int kEdge[] = {0, 11, 18, 32, 36, 54, 65, 72, 84, 90, 104, 108};
    const int p = key % 12;
    const bool black = p == 1 || p == 3 || p == 6 || p == 8 || p == 10;
    // A black key is hit 5 px inside its edge in its row at y 30, and a white key 8 px inside at y
    // 80, below the black rows. Example: key 61 has p 1, so the point is 126 * 5 + 11 + 5 = 646,
    // 30.
    return {126 * (key / 12) + kEdge[p] + (black ? 5 : 8), black ? 30 : 80};
}

// Collects the areas Qt is asked to repaint.
class PaintSpy : public QObject {
public:
    explicit PaintSpy(QWidget* w) { w->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        // Collects every paint region Qt asks for. Returning false lets the paint go through to
        // the piano.
        if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
        return false;
    }
    QRegion region;
};

class OnScreenPiano : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override { makePiano(738); }
    void TearDown() override { piano.reset(); }
    // A new piano of the width, its events recorded with the key's state while they are raised.
    void makePiano(int width) {
        piano = std::make_unique<GrandPiano_Class>();
        piano->resize(width, 96);
        piano->show();  // a shown control takes each resize at once
        events.clear();
        // Each new piano gets its own connections; the old piano and its connections go when
        // unique_ptr replaces it.
        QObject::connect(piano.get(), &GrandPiano_Class::Key_ON, [this](qint64 k) {
            events.push_back("on " + std::to_string(k));
            // Takes KON and LastN at the moment Key_ON is raised, before the piano changes either
            // one.
            during.push_back({piano->keys().KON[static_cast<std::size_t>(k)], piano->keys().LastN});
        });
        QObject::connect(piano.get(), &GrandPiano_Class::Key_OFF,
                         [this](qint64 k) { events.push_back("off " + std::to_string(k)); });
    }
    void drag(QPoint to) {
        // A move with the left button reported as held, which the piano treats as a drag. No press
        // event is sent before it.
        QMouseEvent e(QEvent::MouseMove, to, piano->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(piano.get(), &e);
    }
    QColor at(int x, int y) const { return piano->BUFF().pixelColor(x, y); }

    struct KeyState {
        bool down;
        std::int64_t lastN;
        bool operator==(const KeyState&) const = default;
    };
    std::unique_ptr<GrandPiano_Class> piano;
    std::vector<std::string> events;
    std::vector<KeyState> during;  // per Key_ON
    test::ShippedPictures pictures;
};

TEST_F(OnScreenPiano, PressDragAndReleaseRaiseTheKeysInOrder) {
    enum Kind { Press, Context, Move, Release, Light };
    struct Act {
        Kind kind;
        QPoint at;
        // Light calls PaintKeyDN directly, the way the host lights a key without the mouse.
        int key = -1;  // Light: the key the host shows down
    };
    // c0b lies on key 0, 2 px right of c0, so the move back to key 0 goes to a new point.
    const QPoint c0 = keyAt(0), d0 = keyAt(2), c0b = keyAt(0) + QPoint(2, 0);
    struct Row {
        const char* what;
        bool dragMe, pressEntersLastN;
        std::vector<Act> acts;
        std::vector<std::string> events;
    };
    // Each row is a set of actions and the exact key events they must raise. dragMe chooses
    // whether moving while held plays the keys passed over. pressEntersLastN chooses whether
    // pressing the host-lit key sounds it again.
    const std::vector<Row> rows = {
        {"drags off", false, false, {{Press, c0}, {Move, d0}, {Release, d0}}, {"on 0", "off 0"}},
        {"glissando",
         true,
         false,
         {{Press, c0}, {Move, d0}, {Move, c0b}, {Release, c0b}},
         {"on 0", "on 2", "on 0", "off 0", "off 2"}},
        {"purely vertical drag",
         true,
         false,
         {{Press, {15, 30}}, {Move, {15, 80}}, {Release, {15, 80}}},
         {"on 1", "off 1"}},
        {"beyond the right edge and back",
         true,
         false,
         {{Press, c0}, {Move, {800, 80}}, {Move, {-5, 80}}, {Move, {20, 120}}, {Move, d0}, {Release, {900, 80}}},
         {"on 0", "on 2", "off 0", "off 2"}},
        {"contextual click", true, false, {{Context, c0}, {Move, d0}, {Release, d0}}, {}},
        {"below the rows", true, false, {{Press, {5, 96}}, {Move, d0}, {Release, {5, 96}}}, {}},
        {"the LastN key, switch off",
         false,
         false,
         {{Light, {}, 5}, {Press, keyAt(5)}, {Release, keyAt(5)}},
         {"off 5"}},
        {"the LastN key, switch on",
         false,
         true,
         {{Light, {}, 5}, {Press, keyAt(5)}, {Release, keyAt(5)}},
         {"on 5", "off 5"}},
        {"the LastN key in a drag, switch on",
         true,
         true,
         {{Light, {}, 5}, {Press, keyAt(5)}, {Move, keyAt(5) + QPoint(2, 0)}, {Release, keyAt(5)}},
         {"on 5", "off 5"}},
        {"two host-lit keys",
         false,
         false,
         {{Light, {}, 60}, {Light, {}, 40}, {Press, c0}, {Release, c0}},
         {"on 0", "off 0", "off 40", "off 60"}},
    };
    // Each row starts on a new piano, so no event, mark or LastN carries over from the row before.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        makePiano(738);
        piano->setDragMe(r.dragMe);
        // PressEntersLastN is set on the model, not through a widget call.
        piano->keys().PressEntersLastN = r.pressEntersLastN;
        for (const Act& a : r.acts) {
            switch (a.kind) {
                case Press:
                    QTest::mousePress(piano.get(), Qt::LeftButton, {}, a.at);
                    break;
                case Context:
                    QTest::mousePress(piano.get(), Qt::RightButton, {}, a.at);
                    break;
                case Move:
                    drag(a.at);
                    break;
                case Release:
                    QTest::mouseRelease(piano.get(), Qt::LeftButton, {}, a.at);
                    break;
                case Light:
                    piano->PaintKeyDN(a.key, true);
                    break;
            }
        }
        EXPECT_EQ(events, r.events);
        // Whatever the path, after every row each key is unmarked and LastN is back at -1,
        // including keys lit by the host.
        for (int key = 0; key < 128; ++key) EXPECT_FALSE(piano->keys().KON[static_cast<std::size_t>(key)]) << key;
        EXPECT_EQ(piano->keys().LastN, -1);
    }
}

TEST_F(OnScreenPiano, AKeyIsRaisedBeforeItIsShownDown) {
    piano->setDragMe(true);
    QTest::mousePress(piano.get(), Qt::LeftButton, {}, keyAt(0));
    drag(keyAt(2));
    drag(keyAt(0) + QPoint(1, 0));
    // First press: key 0 is raised while still unmarked and LastN is -1. Drag to key 2: raised
    // while LastN is still 0. Back to key 0: raised while key 0 is still marked from the first
    // press and LastN is 2.
    EXPECT_EQ(during, (std::vector<KeyState>{{false, -1}, {false, 0}, {true, 2}}));
    // Key 0 is drawn down after the glissando returns to it.
    EXPECT_EQ(at(keyAt(0).x(), 80), kWhiteDown);
    QTest::mouseRelease(piano.get(), Qt::LeftButton, {}, keyAt(0));
    // After the release xqx goes back to -1 along with everything else.
    EXPECT_EQ(piano->keys().xqx, -1);
    EXPECT_EQ(at(keyAt(0).x(), 80), kWhiteUp);
}

TEST_F(OnScreenPiano, KeysOutsideZeroTo127AreNeitherDrawnNorCounted) {
    piano->PaintKeyDN(60, true);
    const QImage before = piano->BUFF();
    // 128, -6 and 130 all lie outside 0 to 127; each one is both lit and released.
    for (qint64 key : {128, -6, 130}) {
        piano->PaintKeyDN(key, true);
        piano->PaintKeyUP(key, true);
    }
    // The buffer is unchanged pixel for pixel, and key 60's mark and LastN survive the
    // out-of-range calls.
    EXPECT_EQ(piano->BUFF(), before);
    EXPECT_EQ(piano->keys().LastN, 60);
    EXPECT_TRUE(piano->keys().KON[60]);
}

TEST_F(OnScreenPiano, DrawsTheKeysThatStartInsideItsWidthAndFollowsItsSize) {
    // At 738 the last key drawn is 70, the black key cut at the edge.
    EXPECT_EQ(at(735, 30), kBlackUp);
    EXPECT_EQ(at(727, 80), kWhiteUp);  // key 69 under it
    piano->resize(754, 96);
    EXPECT_EQ(piano->BUFF().width(), 754);
    // Key 71 starts at 630 + 108 = 738, so it only fits once the piano is 754 wide.
    EXPECT_EQ(at(750, 80), kWhiteUp) << "key 71 now fits";
    // Wider than at open: the keys there are shown, as they can be pressed.
    piano->PaintKeyDN(127, false);
    piano->resize(1334, 96);
    EXPECT_EQ(at(1333, 80), kWhiteDown);
    // Row 95 is below the key pictures and shows the back colour. Changing that colour repaints
    // only the back and leaves the key as it was.
    EXPECT_EQ(at(1333, 95), piano->Backcolor()) << "below the key pictures";
    piano->setBackcolor(QColor(0x29, 0x29, 0x29));
    EXPECT_EQ(at(1333, 95), QColor(0x29, 0x29, 0x29));
    EXPECT_EQ(at(1333, 80), kWhiteDown);
}

TEST_F(OnScreenPiano, LightingAKeyRepaintsOnlyItsRectangle) {
    piano->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(piano.get()));
    QApplication::processEvents();
    PaintSpy spy(piano.get());
    piano->PaintKeyDN(61, true);  // C sharp of octave 5
    QApplication::processEvents();
    // Key 61 is black with edge 11, so the repaint is the 11-pixel-wide, 63-pixel-tall rectangle
    // at 630 + 11, and no other area.
    EXPECT_EQ(spy.region, QRegion(630 + 11, 0, 11, 63));
    // The look of a black key drawn down.
    EXPECT_EQ(at(630 + 15, 30), QColor(54, 78, 112));
    EXPECT_EQ(at(630 + 5, 30), kWhiteUp) << "the white key beside it keeps its look";
    EXPECT_EQ(piano->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(OnScreenPiano, TimeToRebuildAtTheWidestAndToLightOneKey) {
    using Clock = std::chrono::steady_clock;
    // Times a full rebuild at the widest size and lighting one key. The times are only printed;
    // the single check is that the key was lit.
    const auto t0 = Clock::now();
    piano->resize(1334, 96);
    const auto t1 = Clock::now();
    piano->PaintKeyDN(64, true);
    const auto t2 = Clock::now();
    std::printf("piano at 1334 px: rebuild %.3f ms, light one key %.3f ms\n",
                std::chrono::duration<double, std::milli>(t1 - t0).count(),
                std::chrono::duration<double, std::milli>(t2 - t1).count());
    EXPECT_TRUE(piano->keys().KON[64]);
}

}  // namespace
}  // namespace vx

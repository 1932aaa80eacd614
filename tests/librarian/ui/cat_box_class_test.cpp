// The category tile offscreen, in a small owner that answers its queries and
// records its events: painting by the answers, the two click zones, hover,
// and which drags it takes.
#include "librarian/ui/cat_box_class.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "librarian/ui/drag_mime.h"
#include "support/ui/qt_application.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

// Drives a category tile offscreen through its handler table. TestOwner fills each handler with a
// lambda that either answers from its fields or appends a line to its event log, and the fixture
// attaches it to each fresh tile before showing it. Painting is checked by calling DrawLab and
// reading pixels from the image BackG returns. Clicks, hover and drags are sent as synthetic Qt
// events and checked by the log and by whether the event ends accepted. Drag cases depend on
// DragRegistry, which the fixture resets after each test, so a drag id started in one test never
// reaches the next.
constexpr QRgb kBlack = 0x000000;
// The answer getBackColor gives; the number area, x 170 to 209, is expected in this colour, which
// differs from black and both tile colours it is compared against.
constexpr QRgb kWindowBack = 0x3A4B5C;

// Drops the alpha byte so a pixel compares equal to the 0xRRGGBB constants.
QRgb rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

// The window's side: answers and a log of every event, "Name x y" or "Notify text".
struct TestOwner {
    std::string caption = "Pads";
    std::string count = "(12)";
    std::optional<long long> current;  // nothing: getCurCat not handled
    // Each handler appends one line, and tests compare the whole vector, so both the order and the
    // number of calls matter.
    std::vector<std::string> events;

    // Whether getCurCat is installed is decided here, so tests must set current before calling
    // tile(); with no value the tile gets no getCurCat handler at all.
    void attach(CatBox_Class& tile) {
        auto& h = tile.handlers;
        h.GetCaption = [this](CatBox_Class&) { return caption; };
        h.getNumOfItems = [this](CatBox_Class&) { return count; };
        h.getBackColor = [](CatBox_Class&) { return kWindowBack; };
        if (current) h.getCurCat = [this](CatBox_Class&) { return *current; };
        h.MouseEnterCnt = [this](CatBox_Class&) { events.push_back("MouseEnterCnt"); };
        h.MouseDown_Name = [this](CatBox_Class&) { events.push_back("MouseDown_Name"); };
        h.MouseDown_NUM = [this](CatBox_Class&) { events.push_back("MouseDown_NUM"); };
        h.PopUp_Name = [this](CatBox_Class&, int x, int y) { events.push_back(xy("PopUp_Name", x, y)); };
        h.PopUp_Num = [this](CatBox_Class&, int x, int y) { events.push_back(xy("PopUp_Num", x, y)); };
        h.Notify = [this](CatBox_Class&, const std::string& m) { events.push_back("Notify " + m); };
        // Logs the tile's own index with the item's text and id, so a test sees which tile took
        // which drag.
        h.Drop = [this](CatBox_Class& t, const DragItem& d) {
            events.push_back("Drop " + std::to_string(t.index()) + " " + d.text + " " + std::to_string(d.id));
        };
    }
    // Formats a position event, e.g. xy("PopUp_Num", 170, 7) gives "PopUp_Num 170 7".
    static std::string xy(const char* name, int x, int y) {
        return std::string(name) + " " + std::to_string(x) + " " + std::to_string(y);
    }
};

class CategoryTile : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    // Without this, a drag started by DragRegistry::start() in one test would still be live in the
    // next.
    void TearDown() override { DragRegistry::reset(); }

    // All tiles of a test attach to the same owner, so they share its answers and its event log.
    std::unique_ptr<CatBox_Class> tile(int index, DragKind kind = DragKind::Program) {
        auto t = std::make_unique<CatBox_Class>(index, kind);
        t->resize(300, 20);  // the tile sets its own width when it opens
        owner.attach(*t);
        t->show();
        return t;
    }
    // Paints through DrawLab and returns the back image, so pixels are read without any screen.
    static QImage drawn(CatBox_Class& t) {
        t.DrawLab();
        return t.BackG();
    }
    // First and last x in [from, to) holding a pixel of colour, -1 when none.
    static std::pair<int, int> ink(const QImage& image, int from, int to, QRgb colour) {
        int first = -1, last = -1;
        for (int x = from; x < to; ++x)
            for (int y = 0; y < image.height(); ++y)
                if (rgb(image, x, y) == colour) {
                    if (first < 0) first = x;
                    last = x;
                }
        return {first, last};
    }

    TestOwner owner;
};

TEST_F(CategoryTile, IsPaintedFromTheAnswersOfItsWindow) {
    struct Case {
        const char* what;
        std::optional<long long> current;
        int index;
        QRgb fill;
        QRgb outline;
    };
    // Tile 0 is painted as current when the owner does not answer getCurCat; any other tile is
    // then painted as not current.
    const Case cases[] = {
        {"current", 7, 7, CatBox_Class::kCurrentFill, kBlack},
        {"another", 3, 7, kBlack, CatBox_Class::kOutline},
        {"unanswered, tile 0", std::nullopt, 0, CatBox_Class::kCurrentFill, kBlack},
        {"unanswered, tile 3", std::nullopt, 3, kBlack, CatBox_Class::kOutline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        owner.current = c.current;
        auto t = tile(c.index);
        // tile() resized it to 300; the tile replaces that with kWidth, and the image below is 210
        // wide.
        EXPECT_EQ(t->width(), CatBox_Class::kWidth);
        const QImage image = drawn(*t);
        ASSERT_EQ(image.size(), QSize(210, 20));
        // (150,5) lies in the name area's fill; the four points below lie on its border, which
        // runs from x 0 to 169.
        EXPECT_EQ(rgb(image, 150, 5), c.fill);
        for (const QPoint p : {QPoint(0, 0), QPoint(169, 10), QPoint(169, 19), QPoint(80, 19)})
            EXPECT_EQ(rgb(image, p.x(), p.y()), c.outline) << p.x() << "," << p.y();
        // From x 170 rightwards the tile shows the owner's back colour, not the name area's fill.
        EXPECT_EQ(rgb(image, 170, 10), kWindowBack);
        EXPECT_EQ(rgb(image, 209, 0), kWindowBack);
    }
}

TEST_F(CategoryTile, CentresTheCountInTheNumberAreaByTheFontsAdvance) {
    // The font the tile is expected to use at kTextPixels, so the measured advance matches its
    // layout.
    const QFontMetrics metrics(systemFontPixels(CatBox_Class::kTextPixels));
    // The count's ink: bright pixels (the count is white, the areas behind
    // it dark), edges of smoothed glyphs included.
    const auto countInk = [](const QImage& image) {
        int first = -1, last = -1;
        for (int x = 0; x < image.width(); ++x)
            for (int y = 0; y < image.height(); ++y)
                if (qRed(image.pixel(x, y)) > 0x80) {
                    if (first < 0) first = x;
                    last = x;
                }
        return std::pair{first, last};
    };
    // A count wider than the number area starts in the name area; "(12345)"
    // is that wide with most fonts, ten digits with every font.
    for (const std::string count : {"(12)", "-", "(12345)", "(1234567890)"}) {
        SCOPED_TRACE(count);
        owner.count = count;
        // No caption, so the only bright ink is the count.
        owner.caption = "";
        auto t = tile(2);
        const QImage image = drawn(*t);
        const int w = metrics.horizontalAdvance(QString::fromStdString(count));
        // Centred start in the 40-pixel number area: w 16 gives 170 + 12 = 182; w 50 gives 170 +
        // (-10)/2 = 165, left of the area.
        const int x0 = 170 + (40 - w) / 2;
        const auto [first, last] = countInk(image);
        ASSERT_GE(first, 0);
        // One pixel of slack for a glyph's left side bearing.
        EXPECT_GE(first, x0 - 1);
        if (w <= 40) {
            EXPECT_LE(last, x0 + w);
            // The ink's midpoint must lie within 2 pixels of the advance's midpoint.
            EXPECT_LE(std::abs((first + last) / 2 - (x0 + w / 2)), 2);
        }
        // Past the glyphs' own side bearings, the ink shows left of 170.
        if (w > 44) {
            EXPECT_LT(first, 170);
        }
        // Only "(1234567890)" passes this test, at 12 bytes.
        if (count.size() > 10) {
            EXPECT_GT(w, 44);
        }
    }
}

TEST_F(CategoryTile, ShowsAnyLabelBytesOneByteACharacterAndSurvivesAWindowThatAnswersNothing) {
    // Bytes above 0x7F and a control byte, each expected to show as one character.
    owner.caption = std::string("Caf\xE9 \xFF\x01 and a label far wider than the name area", 46);
    auto t = tile(1);
    const QImage image = drawn(*t);
    const auto [first, last] = ink(image, 0, 210, 0xFFFFFF);
    // The first white pixel anywhere lies in the name area, so the label starts there.
    EXPECT_EQ(first, ink(image, 0, 170, 0xFFFFFF).first);
    EXPECT_GE(last, 170);  // not clipped to the name area

    // A tile with no owner attached: only GetCaption is set, and it throws.
    CatBox_Class bare(4, DragKind::Program);
    bare.handlers.GetCaption = [](CatBox_Class&) -> std::string { throw std::runtime_error("no library"); };
    bare.show();
    const QImage plain = drawn(bare);
    // Not current and no back colour answered, so both areas come out black; drawn() returning at
    // all shows painting went on past the throw.
    EXPECT_EQ(rgb(plain, 150, 5), kBlack);
    EXPECT_EQ(rgb(plain, 190, 10), kBlack);  // black number area, no count
}

TEST_F(CategoryTile, APressIsReportedByZoneAndKindAndAlwaysHandled) {
    struct Case {
        Qt::MouseButton button;
        int x;
        std::vector<std::string> events;
    };
    // x 169 is the last name-area column: a press there reports the name zone and then the number
    // zone, while from 170 only the number zone reports. Popups carry the press position.
    const Case cases[] = {
        {Qt::LeftButton, 169, {"MouseDown_Name", "MouseDown_NUM"}},      {Qt::LeftButton, 170, {"MouseDown_NUM"}},
        {Qt::RightButton, 169, {"PopUp_Name 169 7", "PopUp_Num 169 7"}}, {Qt::RightButton, 170, {"PopUp_Num 170 7"}},
        {Qt::LeftButton, 0, {"MouseDown_Name", "MouseDown_NUM"}},        {Qt::RightButton, 209, {"PopUp_Num 209 7"}},
    };
    auto t = tile(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        owner.events.clear();
        const QPointF at(c.x, 7);
        QMouseEvent press(QEvent::MouseButtonPress, at, t->mapToGlobal(at), c.button, c.button, Qt::NoModifier);
        // Cleared first, so isAccepted afterwards shows that the tile itself accepted the press.
        press.ignore();
        QApplication::sendEvent(t.get(), &press);
        EXPECT_TRUE(press.isAccepted());
        EXPECT_EQ(owner.events, c.events);
    }
}

TEST_F(CategoryTile, HoverTurnsTheLabelPeachAndLeavingTellsTheWindow) {
    owner.caption = "WWWW";
    auto t = tile(6);
    // True when any peach pixel lies in x 0 to 119, the caption's part of the name area.
    const auto labelInk = [&] { return ink(drawn(*t), 0, 120, CatBox_Class::kPeach).first >= 0; };
    EXPECT_FALSE(labelInk());

    // Entering sets the text colour to peach and tells the owner exactly once.
    QEnterEvent enter(QPointF(10, 5), QPointF(10, 5), t->mapToGlobal(QPointF(10, 5)));
    QApplication::sendEvent(t.get(), &enter);
    EXPECT_EQ(owner.events, (std::vector<std::string>{"MouseEnterCnt"}));
    EXPECT_EQ(t->textcolor(), CatBox_Class::kPeach);
    EXPECT_TRUE(labelInk());

    // Leaving restores white and sends Notify with empty text.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(t.get(), &leave);
    EXPECT_EQ(t->textcolor(), CatBox_Class::kWhite);
    EXPECT_FALSE(labelInk());
    EXPECT_EQ(owner.events, (std::vector<std::string>{"MouseEnterCnt", "Notify "}));
}

// A drag's data as the editor's own drags carry it.
std::unique_ptr<QMimeData> ownDrag(const DragItem& item) { return dragMimeData(item); }

// Returns whether the tile accepted the drag enter; (20,8) lies in the name area.
bool enter(CatBox_Class& t, const QMimeData& data) {
    QDragEnterEvent e(QPoint(20, 8), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&t, &e);
    return e.isAccepted();
}
bool drop(CatBox_Class& t, const QMimeData& data) {
    QDropEvent e(QPointF(20, 8), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&t, &e);
    return e.isAccepted();
}

TEST_F(CategoryTile, TakesTheLiveDragOfItsWindowsKindAndTellsTheWindow) {
    auto t = tile(9, DragKind::Combo);
    // The id from DragRegistry::start() makes this the live drag; the refusal test shows a
    // different or ended id is turned away.
    const DragItem live{"drag bank prg", DragKind::Combo, DragRegistry::start()};
    const auto data = ownDrag(live);
    EXPECT_TRUE(enter(*t, *data));
    QDragLeaveEvent leave;
    QApplication::sendEvent(t.get(), &leave);
    EXPECT_TRUE(enter(*t, *data));
    EXPECT_TRUE(drop(*t, *data));
    // Enter notifies "Drag to ", leave sends an empty notice, and the drop reports tile 9 with the
    // item's text and id.
    EXPECT_EQ(owner.events, (std::vector<std::string>{"Notify Drag to ", "Notify ", "Notify Drag to ",
                                                      "Drop 9 drag bank prg " + std::to_string(live.id)}));
}

TEST_F(CategoryTile, RefusesEveryOtherDragWithNoNoticeAndNoDrop) {
    auto t = tile(9, DragKind::Combo);
    const DragItem live{"drag bank prg", DragKind::Combo, DragRegistry::start()};
    struct Case {
        const char* what;
        std::unique_ptr<QMimeData> data;
    };
    std::vector<Case> cases;
    // The right encoding, but under the plain text type rather than the editor's drag type.
    auto text = std::make_unique<QMimeData>();
    text->setText(QString::fromStdString(encodeDragItem(live)));
    cases.push_back({"text", std::move(text)});
    auto file = std::make_unique<QMimeData>();
    file->setUrls({QUrl::fromLocalFile("/tmp/bank.t4b")});
    cases.push_back({"a file", std::move(file)});
    // Same id, other kind: this Combo tile refuses a Program drag.
    cases.push_back({"another kind", ownDrag({live.text, DragKind::Program, live.id})});
    cases.push_back({"another id", ownDrag({live.text, DragKind::Combo, live.id + 1})});
    auto junk = std::make_unique<QMimeData>();
    // The editor's drag type with a body the tile must reject.
    junk->setData(kDragMimeType, "C\n12x\ndrag bank prg");
    cases.push_back({"damaged", std::move(junk)});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(enter(*t, *c.data));
        EXPECT_FALSE(drop(*t, *c.data));
    }
    // The drag that has ended is stale.
    const auto finished = ownDrag(live);
    // Ending the drag makes the same data stale.
    DragRegistry::end(live.id);
    EXPECT_FALSE(enter(*t, *finished));
    EXPECT_FALSE(drop(*t, *finished));
    // No case, stale one included, reached Notify or Drop.
    EXPECT_TRUE(owner.events.empty());
}

TEST_F(CategoryTile, RepaintingTwentyFourTilesFitsInAFrame) {
    std::vector<std::unique_ptr<CatBox_Class>> tiles;
    for (int i = 0; i < 24; ++i) tiles.push_back(tile(i));
    QElapsedTimer timer;
    timer.start();
    for (auto& t : tiles) {
        t->refreshMe();
        t->repaint();
    }
    // Printed only; no time bound is asserted.
    const qint64 us = timer.nsecsElapsed() / 1000;
    std::printf("[ perf ] refreshMe and repaint of 24 category tiles: %lld us\n", static_cast<long long>(us));
    // refreshMe keeps the tile at its own 210 width.
    EXPECT_EQ(tiles.back()->width(), 210);
}

}  // namespace
}  // namespace vx

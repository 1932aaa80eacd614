// The skinned push buttons on the offscreen platform, with a skin of solid
// colours: their faces, where their captions go, the press and release, the
// hover colour and the open-time height.
#include "widgets/ui/skinned_buttons.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "support/ui/skin_test_host.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

using namespace test;

// One row per button class, for what the three share.
struct Kind {
    // Used only in SCOPED_TRACE messages.
    const char* name;
    // Makes a button of this class on the given parent.
    std::function<SkinButton*(QWidget*)> make;
    const char* releaseSignal;  // SIGNAL() of its event on release
};

// ButtonClass and AppButtonClass raise Click on release, ZvkBut raises Changed.
const Kind kKinds[] = {
    {"ButtonClass", [](QWidget* p) -> SkinButton* { return new ButtonClass(p); }, SIGNAL(Click())},
    {"AppButtonClass", [](QWidget* p) -> SkinButton* { return new AppButtonClass(p); }, SIGNAL(Click())},
    {"ZvkBut", [](QWidget* p) -> SkinButton* { return new ZvkBut(p); }, SIGNAL(Changed())},
};

class SkinnedButtons : public SkinTestHost {
protected:
    // Parented on host; each test deletes the button itself before placing the next kind.
    SkinButton* place(const Kind& kind, const QRect& at) {
        SkinButton* b = kind.make(&host);
        b->setGeometry(at);
        return b;
    }
};

// A caption whose centre on the width falls well between pixels with this
// font, so that real and whole-pixel placing differ.
QString offCentreCaption(const QFont& font, int width) {
    // Takes the first candidate whose centred left lies at least 0.1 from a whole pixel, so real
    // and truncated placing differ by more than kTextStep. It returns empty when none fits, which
    // the caller asserts against.
    for (const char* text : {"Add to Lib", "Reset All", "BANK A", "Write", "Clear", "By Category", "Arps"}) {
        const double x = (width - QFontMetricsF(font).horizontalAdvance(text)) / 2;
        if (x - std::floor(x) > 0.1 && x - std::floor(x) < 0.9) return text;
    }
    return {};
}

// Qt lays text out in 1/64 pixels.
constexpr double kTextStep = 1.0 / 64;

TEST_F(SkinnedButtons, FaceIsTheLeftPictureWithTheRightEndFiveFromTheEdge) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        SkinButton* b = place(kind, {10, 10, 70, 18});
        showHost();
        // At 70 wide the right piece covers x 65 to 69, and the left piece shows up to 64.
        EXPECT_EQ(pixel(b, 0, 0), skin(Skin::TButt_Left));
        EXPECT_EQ(pixel(b, 64, 9), skin(Skin::TButt_Left));
        EXPECT_EQ(pixel(b, 65, 9), skin(Skin::TButt_Right));
        EXPECT_EQ(pixel(b, 69, 17), skin(Skin::TButt_Right));
        EXPECT_EQ(pixel(b, 70, 9), kHostColour.rgb()) << "clipped at the button's edge";
        delete b;
    }
}

TEST_F(SkinnedButtons, TheFaceIsDownWhileLatchedOrPressed) {
    struct Case {
        bool latched, pressed, down;
    };
    // The face is down when latched (mValue), when pressed (mDown), or both.
    const Case cases[] = {{false, false, false}, {false, true, true}, {true, false, true}, {true, true, true}};
    for (const Kind& kind : kKinds) {
        SkinButton* b = place(kind, {10, 10, 78, 18});
        showHost();
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << kind.name << " latched " << c.latched << " pressed " << c.pressed);
            b->mValue(c.latched);
            b->mDown(c.pressed);
            EXPECT_EQ(pixel(b, 2, 2), skin(c.down ? Skin::TButt_Left_Dn : Skin::TButt_Left));
            EXPECT_EQ(pixel(b, 75, 2), skin(c.down ? Skin::TButt_Right_dn : Skin::TButt_Right));
        }
        delete b;
    }
}

TEST_F(SkinnedButtons, AButtonTypeDrawsTheCaptionAloneOnButtonClassOnly) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        SkinButton* b = place(kind, {10, 10, 78, 18});
        b->ButtonType = 1;
        b->TextSize = 11;
        b->Caption("OK");
        showHost();
        // Only ButtonClass with ButtonType 1 drops the face pictures in both states; the others
        // still draw the left and right pieces.
        const bool faceless = std::string(kind.name) == "ButtonClass";
        for (bool down : {false, true}) {
            b->mValue(down);
            const QRgb expected = faceless ? kHostColour.rgb() : skin(down ? Skin::TButt_Left_Dn : Skin::TButt_Left);
            EXPECT_EQ(pixel(b, 2, 2), expected) << "down " << down;
            // record collects the paint operations of one Event_Paint call.
            const auto ops = record(b->size(), [&](QPainter& g) { b->Event_Paint(g); });
            EXPECT_EQ(only(ops, PaintOp::Picture).size(), faceless ? 0u : 2u);
            ASSERT_EQ(only(ops, PaintOp::Text).size(), 1u);
        }
        delete b;
    }
}

TEST_F(SkinnedButtons, CaptionsArePlacedAndStyledByClassAndFace) {
    enum Painter { Up, Down, Alt };
    enum Left { Real, Whole, WholePlusOne };
    struct Row {
        const char* name;
        std::function<SkinButton*(QWidget*)> make;
        Painter painter;
        QColor colour;
        int size;
        double baseline;
        Left left;
    };
    const QColor text(0xE8, 0xBC, 0x39), alt(0x96, 0xE1, 0xFE), white(0xFF, 0xFF, 0xFF);
    auto button = [](QWidget* p) -> SkinButton* { return new ButtonClass(p); };
    auto app = [](QWidget* p) -> SkinButton* { return new AppButtonClass(p); };
    auto zvk = [](QWidget* p) -> SkinButton* { return new ZvkBut(p); };
    // ButtonClass and ZvkBut centre the caption at a real x; AppButtonClass truncates it, and adds
    // one pixel when down. The down faces lower the baseline by one pixel, and ZvkBut's alt face
    // uses size 10 on baseline 12.
    const Row rows[] = {
        {"ButtonClass up", button, Up, text, 11, 13, Real},
        {"ButtonClass down", button, Down, text, 11, 14, Real},
        {"ButtonClass alt", button, Alt, alt, 11, 13, Real},
        {"AppButtonClass up", app, Up, text, 12, 14, Whole},
        {"AppButtonClass down", app, Down, text, 12, 15, WholePlusOne},
        {"ZvkBut up", zvk, Up, white, 11, 13, Real},
        {"ZvkBut down", zvk, Down, white, 11, 14, Real},
        {"ZvkBut alt", zvk, Alt, alt, 10, 12, Real},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<SkinButton> b(row.make(nullptr));
        b->resize(78, 18);
        b->TextColor = text;
        b->altTextColor = alt;
        b->Bold = true;
        // The class's own size for AppButtonClass; ZvkBut reads it only in PicAlt.
        if (!dynamic_cast<AppButtonClass*>(b.get())) b->TextSize = row.painter == Alt ? row.size : 11;
        if (auto* z = dynamic_cast<ZvkBut*>(b.get()); z && row.painter != Alt) z->TextSize = 20;
        // The caption is chosen for the font the row expects, so its centre falls between pixels.
        const QString caption = offCentreCaption(systemFontPixels(row.size, true), 78);
        ASSERT_FALSE(caption.isEmpty());
        b->Caption(caption);

        const auto ops = record(b->size(), [&](QPainter& g) {
            if (row.painter == Up) b->PicUp(g);
            if (row.painter == Down) b->PicDn(g);
            if (row.painter == Alt) {
                if (auto* c = dynamic_cast<ButtonClass*>(b.get())) c->PicAlt(g);
                if (auto* z = dynamic_cast<ZvkBut*>(b.get())) z->PicAlt(g);
            }
        });
        const auto texts = only(ops, PaintOp::Text);
        ASSERT_EQ(texts.size(), 1u);
        const PaintOp& t = texts[0];
        EXPECT_EQ(t.text, caption);
        EXPECT_EQ(t.colour, row.colour);
        EXPECT_EQ(t.font.pixelSize(), row.size);
        EXPECT_TRUE(t.font.bold());
        EXPECT_EQ(t.font.family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
        const double centred = (78 - QFontMetricsF(t.font).horizontalAdvance(caption)) / 2;
        // For example, a centred left of 20.6 gives 20 for Whole and 21 for WholePlusOne.
        const double expected = row.left == Real ? centred : std::trunc(centred) + (row.left == WholePlusOne ? 1 : 0);
        EXPECT_NEAR(t.baseline.x(), expected, kTextStep);
        EXPECT_DOUBLE_EQ(t.baseline.y(), row.baseline);
        // The face under the caption: up pictures for PicUp and PicAlt.
        const auto pictures = only(ops, PaintOp::Picture);
        ASSERT_EQ(pictures.size(), 2u);
        const QRgb left = skin(row.painter == Down ? Skin::TButt_Left_Dn : Skin::TButt_Left);
        EXPECT_EQ(pictures[0].picture.pixel(0, 0), left);
        // The left picture is drawn at its own 160 by 20 size and clipped by the button; the right
        // one sits at 73, five pixels from the 78 edge.
        EXPECT_EQ(pictures[0].target, QRectF(0, 0, 160, 20));
        EXPECT_EQ(pictures[1].target, QRectF(73, 0, 5, 20));
    }
}

TEST_F(SkinnedButtons, AltFaceOfAButtonTypeIsTheCaptionAlone) {
    ButtonClass button;
    ZvkBut zvk;
    // ButtonType 2 makes PicAlt draw the caption alone on both classes.
    for (SkinButton* b : std::initializer_list<SkinButton*>{&button, &zvk}) {
        b->resize(78, 18);
        b->ButtonType = 2;
        b->TextSize = 11;
        b->Caption("Clear");
    }
    const auto buttonOps = record({78, 18}, [&](QPainter& g) { button.PicAlt(g); });
    const auto zvkOps = record({78, 18}, [&](QPainter& g) { zvk.PicAlt(g); });
    for (const auto& ops : {buttonOps, zvkOps}) {
        EXPECT_TRUE(only(ops, PaintOp::Picture).empty());
        EXPECT_EQ(only(ops, PaintOp::Text).size(), 1u);
    }
}

TEST_F(SkinnedButtons, AWideCaptionStartsLeftOfTheButtonAndAnEmptyOneDrawsTheFaceAlone) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        std::unique_ptr<SkinButton> b(kind.make(nullptr));
        b->resize(40, 18);
        b->TextSize = 11;
        b->Caption("A caption far wider than the button");
        auto ops = record(b->size(), [&](QPainter& g) { b->PicUp(g); });
        ASSERT_EQ(only(ops, PaintOp::Text).size(), 1u);
        // The centred left goes negative for a caption wider than the button and is not clamped.
        EXPECT_LT(only(ops, PaintOp::Text)[0].baseline.x(), -20);

        b->Caption("");
        ops = record(b->size(), [&](QPainter& g) { b->PicUp(g); });
        // An empty caption draws no text, only the two pictures.
        EXPECT_TRUE(only(ops, PaintOp::Text).empty());
        EXPECT_EQ(only(ops, PaintOp::Picture).size(), 2u);
    }
}

TEST_F(SkinnedButtons, SizesOutsideTheUsualDrawAsTheRulesSay) {
    // Each size draws three faces of two pictures each, six in all. The caption is drawn at every
    // size up to 10000, including 0 and negatives.
    for (long long size : {0LL, -3LL, 1LL, 10000LL, 10001LL, 1LL << 40}) {
        ButtonClass b;
        b.resize(0, 0);
        b.TextSize = size;
        b.Caption("Odd");
        const auto ops = record({10, 10}, [&](QPainter& g) {
            b.PicUp(g);
            b.PicDn(g);
            b.PicAlt(g);
        });
        EXPECT_EQ(only(ops, PaintOp::Picture).size(), 6u) << size;
        // Text sizes beyond any control are left out.
        EXPECT_EQ(only(ops, PaintOp::Text).size(), size <= 10000 ? 3u : 0u) << size;
    }
}

TEST_F(SkinnedButtons, AMissingPictureEndsThePaintThereAndTheClickStillWorks) {
    struct Case {
        Skin missing;
        bool down;
        std::size_t pictures;
    };
    // A missing right piece stops the paint after the left piece; a missing left piece stops it
    // before anything. The caption never comes in either case.
    const Case cases[] = {{Skin::TButt_Right, false, 1},
                          {Skin::TButt_Left, false, 0},
                          {Skin::TButt_Right_dn, true, 1},
                          {Skin::TButt_Left_Dn, true, 0}};
    for (const Kind& kind : kKinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << kind.name << " missing " << SkinPictures::row(c.missing).name);
            // The fresh skin brings back the full set; reset then removes the one picture.
            SolidSkin fresh;  // the fixture's skin again, one picture short
            SkinPictures::reset(c.missing);
            SkinButton* b = place(kind, {10, 10, 78, 18});
            b->TextSize = 11;
            b->Caption("Write");
            b->mValue(c.down);
            const auto ops = record(b->size(), [&](QPainter& g) { b->Event_Paint(g); });
            EXPECT_EQ(only(ops, PaintOp::Picture).size(), c.pictures);
            EXPECT_TRUE(only(ops, PaintOp::Text).empty());

            showHost();
            QSignalSpy released(b, kind.releaseSignal);
            QTest::mousePress(b, Qt::LeftButton, {}, {5, 5});
            EXPECT_TRUE(b->mDown());
            // Painting with the picture missing must not prevent the release from raising the
            // event.
            b->repaint();
            QTest::mouseRelease(b, Qt::LeftButton, {}, {5, 5});
            EXPECT_EQ(released.count(), 1);
            delete b;
        }
    }
}

TEST_F(SkinnedButtons, AReleaseAnywhereRaisesTheEventOnceAndLetsTheFaceUp) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        SkinButton* b = place(kind, {10, 10, 78, 18});
        showHost();
        test::RepaintCounter paints(b);
        QSignalSpy released(b, kind.releaseSignal);

        QTest::mousePress(b, Qt::LeftButton, {}, {30, 9});
        EXPECT_TRUE(b->mDown());
        // The press repaints once and shows the down face.
        EXPECT_EQ(paints.paints(), 1);
        EXPECT_EQ(pixel(b, 2, 2), skin(Skin::TButt_Left_Dn));
        QTest::mouseMove(b, {250, 70});
        EXPECT_EQ(pixel(b, 2, 2), skin(Skin::TButt_Left_Dn)) << "down while held, wherever the pointer goes";
        EXPECT_EQ(released.count(), 0);
        // Reading paints() sets the count back to zero, so what follows counts only the release's
        // repaint.
        paints.paints();  // the pictures taken
        QTest::mouseRelease(b, Qt::LeftButton, {}, {250, 70});

        EXPECT_EQ(released.count(), 1);
        EXPECT_FALSE(b->mDown());
        EXPECT_FALSE(b->mValue());
        EXPECT_EQ(paints.paints(), 1);
        EXPECT_EQ(pixel(b, 2, 2), skin(Skin::TButt_Left));
        delete b;
    }
}

TEST_F(SkinnedButtons, ALatchedButtonRaisesItsEventAndStaysDown) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        SkinButton* b = place(kind, {10, 10, 78, 18});
        showHost();
        QSignalSpy released(b, kind.releaseSignal);
        // A latched button stays down after the click and still raises its event.
        b->SetValue(true);
        QTest::mouseClick(b, Qt::LeftButton, {}, {5, 5});
        EXPECT_EQ(released.count(), 1);
        EXPECT_TRUE(b->mValue());
        EXPECT_EQ(pixel(b, 2, 2), skin(Skin::TButt_Left_Dn));
        delete b;
    }
}

TEST_F(SkinnedButtons, AMenuSetAnswerOfTrueRefusesThePress) {
    for (const Kind& kind : kKinds) {
        // -1 installs no MenuSet at all.
        for (int answer : {-1, 0, 1}) {  // no handler, false, true
            SCOPED_TRACE(testing::Message() << kind.name << " answer " << answer);
            SkinButton* b = place(kind, {10, 10, 78, 18});
            std::vector<QPoint> asked;
            if (answer >= 0)
                b->MenuSet = [&](int x, int y) {
                    asked.emplace_back(x, y);
                    return answer == 1;
                };
            showHost();
            test::RepaintCounter paints(b);
            QSignalSpy released(b, kind.releaseSignal);
            QTest::mousePress(b, Qt::LeftButton, {}, {12, 7});
            const bool refused = answer == 1;
            EXPECT_EQ(b->mDown(), !refused);
            EXPECT_EQ(paints.paints(), refused ? 0 : 1);
            QTest::mouseRelease(b, Qt::LeftButton, {}, {12, 7});
            EXPECT_EQ(released.count(), refused ? 0 : 1);
            EXPECT_FALSE(b->mDown());
            // All three answers end with the face up.
            EXPECT_EQ(pixel(b, 2, 2), skin(Skin::TButt_Left));
            if (answer >= 0) {
                EXPECT_EQ(asked, std::vector<QPoint>{QPoint(12, 7)});
            }
            delete b;
        }
    }
}

TEST_F(SkinnedButtons, SettersRepaintAsEachSays) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        SkinButton* b = place(kind, {10, 10, 78, 18});
        showHost();
        test::RepaintCounter paints(b);
        b->SetValue(false);
        // SetValue repaints even when the value is unchanged.
        EXPECT_EQ(paints.paints(), 1) << "SetValue with the value it has";
        b->SetValue(true);
        EXPECT_EQ(paints.paints(), 1);
        b->Caption("FILTERS");
        b->mValue(false);
        b->TextColor = Qt::red;
        EXPECT_EQ(paints.paints(), 0) << "direct writes";
        if (auto* z = dynamic_cast<ZvkBut*>(b)) {
            // SetNewGen sets the caption without a repaint, and SetJustific does not repaint
            // either; SetCaption does.
            z->SetNewGen("BANK A", -1, 0);
            z->SetJustific(7, 7, 7, 7);
            EXPECT_EQ(paints.paints(), 0);
            EXPECT_EQ(z->Caption(), "BANK A");
            z->SetCaption("BANK B");
            EXPECT_EQ(paints.paints(), 1);
            EXPECT_EQ(z->Caption(), "BANK B");
        }
        delete b;
    }
}

// Pixels of the caption's colour inside the button.
int captionPixels(const QImage& shot, const QRect& button, const std::function<bool(QColor)>& is) {
    // Counts matching pixels within the button's rectangle in host coordinates, bounds inclusive.
    int n = 0;
    for (int y = button.top(); y <= button.bottom(); ++y)
        for (int x = button.left(); x <= button.right(); ++x) n += is(shot.pixelColor(x, y)) ? 1 : 0;
    return n;
}

TEST_F(SkinnedButtons, AppButtonClassTurnsItsCaptionToTheHoverColourOnlyWhenThatIsNotBlack) {
    auto red = [](QColor c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; };
    auto white = [](QColor c) { return c.red() > 230 && c.green() > 230 && c.blue() > 230; };
    auto* b = new AppButtonClass(&host);
    b->setGeometry(10, 10, 100, 20);
    b->Caption("HOVER");
    b->Bold = true;
    b->TextColor = QColor(0xFF, 0xFF, 0xFF);
    b->altTextColor = QColor(0xFF, 0, 0);
    showHost();
    test::RepaintCounter paints(b);
    auto shot = [&] { return host.grab().toImage(); };
    EXPECT_EQ(captionPixels(shot(), b->geometry(), red), 0);
    EXPECT_GT(captionPixels(shot(), b->geometry(), white), 0);
    paints.paints();  // the pictures taken

    // The local point (5, 5) lies inside the button.
    QEnterEvent enter(QPointF(5, 5), QPointF(15, 15), QPointF(15, 15));
    QCoreApplication::sendEvent(b, &enter);
    EXPECT_TRUE(b->Hover());
    EXPECT_EQ(paints.paints(), 1);
    EXPECT_GT(captionPixels(shot(), b->geometry(), red), 0);
    EXPECT_EQ(captionPixels(shot(), b->geometry(), white), 0);
    paints.paints();

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(b, &leave);
    EXPECT_FALSE(b->Hover());
    EXPECT_EQ(paints.paints(), 1);
    EXPECT_EQ(captionPixels(shot(), b->geometry(), red), 0);
    EXPECT_GT(captionPixels(shot(), b->geometry(), white), 0);
    paints.paints();

    // With a black hover colour, entering does not set Hover, and neither entering nor leaving
    // repaints.
    b->altTextColor = Qt::black;
    QCoreApplication::sendEvent(b, &enter);
    EXPECT_FALSE(b->Hover());
    QCoreApplication::sendEvent(b, &leave);
    EXPECT_EQ(paints.paints(), 0) << "a black hover colour switches hover off";
}

// Whether placed 16 or 18 high, the button ends at kHeight: OpenMe comes before any paint, and the
// height that follows overrides the handler's resize.
TEST_F(SkinnedButtons, ZvkButOpensOnceThenTakesItsHeightBeforeItsFirstPaint) {
    for (int placed : {16, 18}) {
        SCOPED_TRACE(placed);
        auto* b = new ZvkBut(&host);
        b->setGeometry(10, 10, 80, placed);
        std::vector<std::string> seen;
        QObject::connect(b, &ZvkBut::OpenMe, [&] {
            seen.push_back("open");
            b->SetNewGen("BANK A", -1, 0);
            b->resize(80, 33);  // a handler's height does not stand either
        });
        test::EventCounter paints(b, QEvent::Paint, [&] { seen.push_back("paint"); });
        showHost();
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), "open");
        EXPECT_EQ(b->geometry(), QRect(10, 10, 80, ZvkBut::kHeight));
        EXPECT_EQ(b->Caption(), "BANK A");

        b->hide();
        b->show();
        // Hiding and showing again does not open it a second time.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), "open"), 1);
        delete b;
        host.hide();
    }
}

TEST_F(SkinnedButtons, ButtonClassAndAppButtonClassPassTheirOpenToTheHost) {
    ButtonClass* b = new ButtonClass(&host);
    AppButtonClass* a = new AppButtonClass(&host);
    for (SkinButton* x : std::initializer_list<SkinButton*>{b, a}) x->setGeometry(0, 0, 60, 18);
    // Open comes once over two showings of the host.
    QSignalSpy openB(b, &SkinCanvas::Open);
    QSignalSpy openA(a, &SkinCanvas::Open);
    QObject::connect(b, &SkinCanvas::Open, [b] { b->Caption("PROGRAM"); });
    showHost();
    host.hide();
    showHost();
    EXPECT_EQ(openB.count(), 1);
    EXPECT_EQ(openA.count(), 1);
    EXPECT_EQ(b->Caption(), "PROGRAM");
    EXPECT_EQ(b->height(), 18) << "only ZvkBut sets its own height";
    // Opening gives AppButtonClass a TextSize of 12.
    EXPECT_EQ(a->TextSize, 12);
}

TEST_F(SkinnedButtons, TheWheelGoesToTheHostsHandlerWithDownPositive) {
    auto* b = new ZvkBut(&host);
    b->setGeometry(10, 10, 80, 20);
    test::EventCounter parentWheels(&host, QEvent::Wheel);
    showHost();
    // A wheel event at (4, 6) with a vertical angle only.
    auto turn = [&](int angleY) {
        QWheelEvent wheel(QPointF(4, 6), b->mapToGlobal(QPointF(4, 6)), QPoint(), QPoint(0, angleY), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        // As from the window system: only those go on to the parent.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(b, &wheel);
    };
    turn(-120);
    EXPECT_EQ(parentWheels.count(), 1) << "no handler: the parent has it";

    std::vector<std::array<std::int64_t, 3>> got;
    // The handler gets the position and a delta that is positive for -120 (towards the user) and
    // negative for 120, so tag goes +1, -1, -1 and ends at -1.
    b->MouseWheel = [&](int x, int y, std::int64_t dy) {
        got.push_back({x, y, dy});
        b->tag += dy > 0 ? 1 : -1;
        return true;
    };
    turn(-120);  // towards the user: scrolling down
    turn(120);
    turn(120);
    // Returning true keeps the turns from reaching the parent.
    EXPECT_EQ(parentWheels.count(), 1) << "taken by the handler";
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0][0], 4);
    EXPECT_EQ(got[0][1], 6);
    EXPECT_GT(got[0][2], 0);
    EXPECT_LT(got[1][2], 0);
    EXPECT_EQ(b->tag, -1);
}

}  // namespace
}  // namespace vx

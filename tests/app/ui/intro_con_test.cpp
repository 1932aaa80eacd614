// The splash panel over the main editor, on the offscreen platform and virtual
// time: when it shows, what it covers and draws, the hand-over to the bank
// overview window, and what resizing and clicks do meanwhile.
#include "app/ui/intro_con.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBuffer>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <memory>

#include "app/picture_pack.h"
#include "editor/ui/main_window.h"
#include "librarian/ui/bank_overview_window.h"
#include "midi/ui/midi_indicator_widget.h"
#include "params/declaration_module.h"
#include "params/t4_module.h"
#include "support/intake_fixture.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

constexpr QRgb kSplashColour = 0xFF2050C0;
constexpr QSize kSplashSize(480, 300);
constexpr QRect kSeeThrough(0, 0, 20, 20);  // where the test mask is white

void place(Bytes& pack, PicturePack::Piece piece, const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    const auto span = PicturePack::span(piece);
    ASSERT_LE(static_cast<std::size_t>(png.size()), span.length);
    std::copy(png.begin(), png.end(), pack.begin() + static_cast<std::ptrdiff_t>(span.offset));
}

// A pack whose splash is one solid colour, with a mask that lets the editor
// show through in one corner.
Bytes testPack() {
    Bytes pack(PicturePack::kMinimumSize, 0);
    QImage picture(kSplashSize, QImage::Format_RGB32);
    picture.fill(kSplashColour);
    QImage mask(kSplashSize, QImage::Format_RGB32);
    mask.fill(Qt::black);
    for (int y = kSeeThrough.top(); y <= kSeeThrough.bottom(); ++y)
        for (int x = kSeeThrough.left(); x <= kSeeThrough.right(); ++x) mask.setPixel(x, y, qRgb(255, 255, 255));
    place(pack, PicturePack::Piece::Splash, picture);
    place(pack, PicturePack::Piece::SplashMask, mask);
    return pack;
}

class Splash : public test::IntakeFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        IntakeFixture::SetUp();
        // The open displays the edit buffers, as after start-up.
        T4_Module::InitializeParameters();
        for (auto& r : Declaration_Module::T4_PRGE) r.SetData(Bytes(400, 0));
        Declaration_Module::T4_CMBE.SetData(Bytes(1024, 0));
        _x_tnapslpak::inject(testPack());
        window = std::make_unique<MainWindow>();
    }
    void TearDown() override {
        window.reset();
        BankOverviewWindow::destroy();
        _x_tnapslpak::reset();
        IntakeFixture::TearDown();
    }
    IntroCon& intro() { return *window->IntroPanel(); }
    QWidget* overview() { return BankOverviewWindow::current(); }
    bool overviewShown() { return overview() && overview()->isVisible(); }
    // A point of the editor's content area, in the central widget's coordinates.
    QPoint inContent(int x, int y) const { return {x, y}; }

    std::unique_ptr<MainWindow> window;
};

TEST_F(Splash, CentresThePictureTruncatingTowardZero) {
    struct Case {
        int area, picture, start;
    };
    for (const Case& c :
         {Case{485, 480, 2}, Case{477, 480, -1}, Case{480, 480, 0}, Case{0, 300, -150}, Case{1, 300, -149}}) {
        EXPECT_EQ(IntroCon::centred(c.area, c.picture), c.start) << c.area << " over " << c.picture;
    }
}

TEST_F(Splash, ShowsAfterTwoHundredMsHandsOverAtTheTickAndHides) {
    window->Event_Open();
    EXPECT_FALSE(intro().isVisible());
    EXPECT_EQ(intro().geometry(), QRect(-59, -58, 33, 52));
    clock.advance(199);
    EXPECT_FALSE(intro().isVisible());
    clock.advance(1);

    // Showing: over the whole content area, the picture centred.
    ASSERT_TRUE(intro().isVisible());
    const QSize area = window->centralWidget()->size();
    EXPECT_EQ(intro().geometry(), QRect(QPoint(0, 0), area));
    EXPECT_EQ(intro().Picleft(), (area.width() - 480) / 2);
    EXPECT_EQ(intro().Pictop(), static_cast<int>((area.height() - 300) / 2.0));
    EXPECT_EQ(intro().SplImg()->geometry(), QRect(intro().Picleft(), intro().Pictop(), 480, 300));
    EXPECT_TRUE(intro().TimerStart().isRepeating());
    EXPECT_EQ(intro().TimerStart().period(), 400);
    EXPECT_FALSE(overviewShown());

    // The picture over the editor, but where its mask is white.
    const QImage shot = window->grab().toImage();
    const QPoint origin = window->centralWidget()->pos() + QPoint(intro().Picleft(), intro().Pictop());
    EXPECT_EQ(shot.pixel(origin + QPoint(240, 150)), kSplashColour);
    EXPECT_NE(shot.pixel(origin + QPoint(5, 5)), kSplashColour);
    EXPECT_EQ(window->centralWidget()->childAt(inContent(180, 10)), &intro());
    EXPECT_EQ(
        window->centralWidget()->childAt(inContent(origin.x() + 10, origin.y() + 10) - window->centralWidget()->pos()),
        intro().SplImg());

    // Hand-over at the tick: the overview shows, the editor comes in front.
    clock.advance(399);
    EXPECT_FALSE(overviewShown());
    clock.advance(1);
    EXPECT_TRUE(overviewShown());
    EXPECT_FALSE(overview()->isFullScreen());
    QApplication::processEvents();  // activation reaches the application as a window-system event
    EXPECT_EQ(QApplication::activeWindow(), window.get());
    EXPECT_FALSE(intro().TimerStart().running());
    EXPECT_TRUE(intro().TimerClose().running());
    EXPECT_TRUE(intro().isVisible());

    // Hidden 150 ms later, keeping its bounds; the editor's controls get the clicks again.
    clock.advance(149);
    EXPECT_TRUE(intro().isVisible());
    clock.advance(1);
    EXPECT_FALSE(intro().isVisible());
    EXPECT_EQ(intro().geometry(), QRect(QPoint(0, 0), area));
    QWidget* lamp = window->centralWidget()->childAt(inContent(180, 10));
    QWidget* lamps = window->M_INDI();
    EXPECT_TRUE(lamp == lamps || lamps->isAncestorOf(lamp));
    clock.advance(5000);
    EXPECT_FALSE(intro().isVisible());  // once per run
}

TEST_F(Splash, DrawsTheVersionLineAndTheNoticeInWhite) {
    QImage canvas(kSplashSize, QImage::Format_RGB32);
    canvas.fill(kSplashColour);
    {
        QPainter g(&canvas);
        IntroCon::drawIntro(g);
    }
    // Ink: anti-aliased white over the blue, so at least the red channel rises.
    auto inkIn = [&](const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += qRed(canvas.pixel(x, y)) > 0x20;
        return n;
    };
    auto whiteIn = [&](const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += canvas.pixel(x, y) == qRgb(255, 255, 255);
        return n;
    };
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(12);
    const QFontMetrics m(font);
    const QRect version(260, 96 - m.ascent(), m.horizontalAdvance("Version. 5.0.0"), m.height());
    const QRect notice(20, 240 - m.ascent(), m.horizontalAdvance(IntroCon::kNotice), m.height());
    EXPECT_GT(inkIn(version), 50);
    EXPECT_GT(inkIn(notice), 100);
    EXPECT_GT(whiteIn(version), 0);
    EXPECT_EQ(inkIn(canvas.rect()), inkIn(version) + inkIn(notice));
}

TEST_F(Splash, ResizingTheEditorHidesItAtOnceAndTheHandOverStillComes) {
    window->Event_Open();
    clock.advance(200);
    ASSERT_TRUE(intro().isVisible());
    window->resize(900, 600);
    EXPECT_FALSE(intro().isVisible());
    EXPECT_EQ(intro().geometry(), QRect(-100, -1000, 10, 10));
    EXPECT_TRUE(intro().TimerStart().running());
    clock.advance(400);
    EXPECT_TRUE(overviewShown());
    QApplication::processEvents();  // activation reaches the application as a window-system event
    EXPECT_EQ(QApplication::activeWindow(), window.get());
    clock.advance(150);
    EXPECT_FALSE(intro().isVisible());
}

TEST_F(Splash, ClicksOnItReachNothingBeneath) {
    window->Event_Open();
    clock.advance(200);
    ASSERT_TRUE(intro().isVisible());
    for (QPoint p : {inContent(180, 10), inContent(1, 1), inContent(600, 400)}) {
        QWidget* hit = window->centralWidget()->childAt(p);
        ASSERT_TRUE(hit == &intro() || hit == intro().SplImg()) << p.x() << "," << p.y();
        QMouseEvent press(QEvent::MouseButtonPress, hit->mapFrom(window->centralWidget(), QPointF(p)),
                          hit->mapToGlobal(hit->mapFrom(window->centralWidget(), QPointF(p))), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(hit, &press);
        EXPECT_TRUE(press.isAccepted());
    }
    EXPECT_TRUE(intro().isVisible());
    EXPECT_FALSE(overviewShown());
}

TEST_F(Splash, WithoutASplashPictureTheHandOverHappensAtOnce) {
    _x_tnapslpak::inject({});
    window->Event_Open();
    clock.advance(200);
    EXPECT_FALSE(intro().isVisible());
    EXPECT_TRUE(overviewShown());
    QApplication::processEvents();  // activation reaches the application as a window-system event
    EXPECT_EQ(QApplication::activeWindow(), window.get());
    clock.advance(1000);
    EXPECT_FALSE(intro().isVisible());
}

}  // namespace
}  // namespace vx

// The About box offscreen: its layout and masked picture, one box at a time,
// closing on OK and 100 ms after a focus loss on virtual time, modal use, an
// empty picture pack, and the link through the dialog service.
#include "editor/ui/about.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "app/picture_pack.h"
#include "app/ui/start_pictures.h"
#include "base/paths.h"
#include "base/version.h"
#include "params/edit_state.h"
#include "support/services_fixture.h"
#include "support/ui/qt_application.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {
namespace {

// The watchdog's delay in the modal test. If the box is still open after this many milliseconds, a
// failure is recorded and the box is deleted, so About::ShowModal returns instead of blocking the
// run.
constexpr int kGiveUpMs = 5000;
// This is the colour expected wherever neither the canvas picture nor a label paints. It is
// compared through at(), so alpha never matters: 51, 55, 60 is 0x33373C, and a grabbed 0x0033373C
// still matches.
const QColor kFill(51, 55, 60);

// Flushes pending deleteLater requests, so a closed box is really destroyed before a QPointer to
// it is checked.
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class AboutBoxTest : public test::ServicesFixture {
protected:
    // Runs before any fixture object is built, so the QApplication exists when the `other` member
    // widget is constructed.
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    // Points resource lookups at the source tree's resources and saves the previous folder for
    // TearDown. _x_tnapslpak is reset here and again in TearDown because one test injects into it.
    void SetUp() override {
        ServicesFixture::SetUp();
        saved_ = resourcesFolder();
        setResourcesFolder(std::filesystem::path(VX_SOURCE_DIR) / "resources");
        _x_tnapslpak::reset();
        other.setWindowTitle("other");
        other.resize(100, 100);
    }
    // Deletes any box a test left open, then flushes deferred deletes, before the folder is
    // restored. Deleting a null current() does nothing, so tests that already closed their box
    // need no special case.
    void TearDown() override {
        delete About::current();
        settle();
        _x_tnapslpak::reset();
        setResourcesFolder(saved_);
        ServicesFixture::TearDown();
    }
    // Forces full alpha so an opaque QColor's rgb() compares equal whatever alpha the grab or
    // image carries.
    static QRgb at(const QImage& image, int x, int y) { return image.pixel(x, y) | 0xFF000000u; }

    // Makes `window` the active one, as a click on it would.
    static void activate(QWidget* window) {
        window->show();
        // The window is shown first, since a hidden window cannot become the active one.
        QApplication::setActiveWindow(window);
    }

    QWidget other;  // another window of the application

private:
    std::filesystem::path saved_;
};

TEST_F(AboutBoxTest, LaysOutItsControlsCentredOnTheScreen) {
    AboutBox* box = About::About();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->size(), QSize(570, 356));
    EXPECT_TRUE(box->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(box->windowTitle().isEmpty());
    const QRect area = QGuiApplication::screens().front()->availableGeometry();
    // The box must sit exactly where CenterPlacement puts a 570 by 356 window inside the first
    // screen's available area.
    const auto centred = Declaration_Module::CenterPlacement(area.width(), area.height(), 570, 356);
    EXPECT_EQ(box->pos(), QPoint(centred.left, centred.top));

    // The canvas offset (6,4) and size 563 by 278 are the numbers the picture test uses to map
    // mask coordinates onto the grab.
    EXPECT_EQ(box->Canvas1()->geometry(), QRect(6, 4, 563, 278));
    struct Text {
        QLabel* label;
        QRect place;
        int pixels;
        bool bold, underline;
        QColor colour;
    };
    // One row per label gives its geometry, pixel size, weight, underline and text colour. Label5
    // starts at x -7, partly left of the box's edge.
    const Text texts[] = {
        {box->Label5(), QRect(-7, 334, 296, 17), 9, true, false, Qt::white},
        {box->StaticText1(), QRect(297, 282, 257, 21), 12, false, false, Qt::white},
        {box->StaticText2(), QRect(276, 299, 299, 21), 14, true, true, QColor(117, 188, 247)},
    };
    for (const Text& t : texts) {
        // Names the label in any failure from this iteration.
        SCOPED_TRACE(t.label->objectName().toStdString());
        EXPECT_EQ(t.label->geometry(), t.place);
        EXPECT_EQ(t.label->font().pixelSize(), t.pixels);
        EXPECT_EQ(t.label->font().bold(), t.bold);
        EXPECT_EQ(t.label->font().underline(), t.underline);
        EXPECT_EQ(t.label->palette().color(QPalette::WindowText), t.colour);
        EXPECT_TRUE(t.label->alignment() & Qt::AlignHCenter);
    }
    EXPECT_TRUE(box->Label5()->wordWrap());
    EXPECT_TRUE(box->Label5()->text().startsWith("Vexaloom " + QString(App::kShortVersion)));
    EXPECT_EQ(box->StaticText1()->text(), "For software help and updates visit:");
    EXPECT_EQ(box->StaticText2()->text(), App::kSupportPage);

    // The skinned OK button's settings are checked field by field as the box sets them.
    ButtonClass* ok = box->Butt();
    EXPECT_EQ(ok->geometry(), QRect(408, 332, 60, 18));
    EXPECT_EQ(ok->Caption(), "OK");
    EXPECT_TRUE(ok->Bold);
    EXPECT_EQ(ok->TextSize, 11);
    EXPECT_EQ(ok->TextColor, QColor(Qt::white));
    EXPECT_EQ(ok->RC, 96);
    EXPECT_EQ(ok->GC, 96);
    EXPECT_EQ(ok->BC, 96);
    EXPECT_EQ(ok->ButtonType, 0);
    // Timer1 has a 100 ms period but stays idle until the box loses focus, which the focus test
    // relies on.
    EXPECT_EQ(box->Timer1().period(), 100);
    EXPECT_FALSE(box->Timer1().running());
}

TEST_F(AboutBoxTest, ShowsTheSplashThroughItsMaskOverTheDarkFill) {
    AboutBox* box = About::About();
    // grab() renders the whole box, labels included, into a pixmap without a real screen.
    const QImage shot = box->grab().toImage();
    // Outside the canvas and every label.
    EXPECT_EQ(at(shot, 2, 2), kFill.rgb());
    // This point lies left of and below the canvas, between the labels. 569,355 is the
    // bottom-right pixel.
    EXPECT_EQ(at(shot, 20, 300), kFill.rgb());
    EXPECT_EQ(at(shot, 569, 355), kFill.rgb());

    // The splash is converted to RGB32 so its pixels compare with the grab's after at().
    const QImage splash = appMode_Module::get_dovspl().convertToFormat(QImage::Format_RGB32);
    const QImage mask = appMode_Module::get_dovsplmask();
    ASSERT_FALSE(splash.isNull());
    // Equal sizes let one coordinate index both the mask and the splash.
    ASSERT_EQ(mask.size(), splash.size());
    // The first opaque and the first clear pixel of the canvas's area, and its corner.
    QPoint black(-1, -1), white(-1, -1);
    // Scans only the part of the mask under the canvas, row by row, keeping the first pixel of
    // grey exactly 0 and of grey exactly 255. Mid greys are ignored.
    for (int y = 0; y < std::min(278, mask.height()); ++y)
        for (int x = 0; x < std::min(563, mask.width()); ++x) {
            const int grey = qGray(mask.pixel(x, y));
            if (grey == 0 && black.x() < 0) black = {x, y};
            if (grey == 255 && white.x() < 0) white = {x, y};
        }
    ASSERT_GE(black.x(), 0) << "the mask has no black pixel";
    ASSERT_GE(white.x(), 0) << "the mask has no white pixel";
    // A black mask pixel lets the splash through. A mask pixel at (10,2) would be checked at
    // (16,6) of the grab against splash pixel (10,2).
    EXPECT_EQ(at(shot, 6 + black.x(), 4 + black.y()), at(splash, black.x(), black.y()));
    EXPECT_EQ(at(shot, 6 + white.x(), 4 + white.y()), kFill.rgb());
    // The corner is checked only when its grey is exactly 0 or 255. A mid grey has no expectation.
    const int corner = qGray(mask.pixel(0, 0));
    if (corner == 0) {
        EXPECT_EQ(at(shot, 6, 4), at(splash, 0, 0));
    } else if (corner == 255) {
        EXPECT_EQ(at(shot, 6, 4), kFill.rgb());
    }

    // The picture is cut at the canvas: the fill shows right of it and under it.
    EXPECT_GT(splash.height(), 278);
    // The canvas renders at its own size, so a taller splash is cut at 278 rows.
    EXPECT_EQ(box->Canvas1()->grab().toImage().size(), QSize(563, 278));
    // Only a splash narrower than 563 leaves the canvas's last column (x 568 on the box) bare.
    if (splash.width() < 563) {
        EXPECT_EQ(at(shot, 6 + 562, 4 + 100), kFill.rgb());
    }
}

TEST_F(AboutBoxTest, OneBoxAtATimeAndANewOneAfterItClosed) {
    // A QPointer turns null when the box is destroyed, instead of dangling.
    QPointer<AboutBox> first = About::About();
    AboutBox* again = About::About();
    EXPECT_EQ(again, first.data());
    int boxes = 0;
    // Counting top-level AboutBox widgets proves the second call made no hidden extra box.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<AboutBox*>(w)) ++boxes;
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(About::current(), first.data());

    // (30,9) is the middle of the 60 by 18 button.
    QTest::mouseClick(first->Butt(), Qt::LeftButton, {}, QPoint(30, 9));
    // Closing hides the box and clears current() at once, but destruction is deferred, so isNull
    // is checked only after settle().
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(About::current(), nullptr);
    settle();
    EXPECT_TRUE(first.isNull());
    QPointer<AboutBox> second = About::About();
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());
}

TEST_F(AboutBoxTest, LosingTheFocusClosesIt100MsLaterEvenIfActivatedAgain) {
    struct Case {
        const char* name;
        bool reactivate;
    };
    // Both cases run the same steps and differ only in whether the box is activated again at 50
    // ms.
    for (const Case c : {Case{"left alone", false}, Case{"activated again", true}}) {
        SCOPED_TRACE(c.name);
        QPointer<AboutBox> box = About::About();
        activate(box);
        // Activation alone must not start the close timer.
        ASSERT_TRUE(box->isActiveWindow());
        EXPECT_FALSE(box->Timer1().running());
        activate(&other);
        ASSERT_FALSE(box->isActiveWindow());
        // Virtual time from the fixture's clock. Focus was lost at 0, so the box is still visible
        // at 99 and hidden at 100. A reactivation at 50 does not cancel or restart the countdown.
        clock.advance(50);
        if (c.reactivate) activate(box);
        clock.advance(49);
        EXPECT_TRUE(box->isVisible());
        clock.advance(1);
        EXPECT_FALSE(box->isVisible());
        settle();
        EXPECT_TRUE(box.isNull());
        // `other` is hidden so the next iteration starts with it inactive.
        other.hide();
    }
}

TEST_F(AboutBoxTest, AModalCallReturnsOnceTheBoxHasClosed) {
    struct Case {
        const char* name;
        std::function<void(AboutBox&)> close;
    };
    // These are the two ways to close the box while the modal call is blocking.
    const Case cases[] = {
        {"OK", [](AboutBox& box) { box.Butt_Click(); }},
        {"focus lost",
         [this](AboutBox&) {
             activate(&other);
             clock.advance(100);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool wasModal = false;
        bool closedWithin = false;
        QObject scope;
        // ShowModal blocks, so the checks run from a zero-delay timer inside its event loop and
        // find the box through current(). With `scope` as context, both timers are dropped when
        // the iteration ends.
        QTimer::singleShot(0, &scope, [&] {
            AboutBox* box = About::current();
            if (!box) {
                ADD_FAILURE() << "no About box open";
                return;
            }
            // Either QDialog's own modal flag or application modality counts.
            wasModal = box->isModal() || box->windowModality() == Qt::ApplicationModal;
            activate(box);
            c.close(*box);
            // closedWithin is only set if this lambda ran while ShowModal was still blocking.
            closedWithin = true;
        });
        // Deleting the box ends the modal call, so a box that never closes makes the test fail
        // rather than hang.
        QTimer::singleShot(kGiveUpMs, &scope, [] {
            ADD_FAILURE() << "the About box was still open";
            delete About::current();
        });
        // A librarian's Help > About as it will be.
        const auto librarianAbout = [] {
            About::ShowModal();
            return true;
        };
        EXPECT_TRUE(librarianAbout());
        EXPECT_TRUE(closedWithin);
        EXPECT_TRUE(wasModal);
        EXPECT_EQ(About::current(), nullptr);
        other.hide();
        settle();
    }
}

TEST_F(AboutBoxTest, WithAnEmptyPicturePackItOpensWithoutThePictureAndStillCloses) {
    _x_tnapslpak::inject({});
    AboutBox* box = nullptr;
    // Opening must not throw when _x_tnapslpak was injected with an empty set.
    ASSERT_NO_THROW(box = About::About());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Pic().isNull());
    const QImage shot = box->grab().toImage();
    // The canvas corner and a point inside the canvas both show the fill when there is no picture.
    EXPECT_EQ(at(shot, 6, 4), kFill.rgb());
    EXPECT_EQ(at(shot, 300, 150), kFill.rgb());
    QTest::mouseClick(box->Butt(), Qt::LeftButton, {}, QPoint(30, 9));
    EXPECT_EQ(About::current(), nullptr);
}

// A dialog service whose browser cannot be started.
class NoBrowser : public test::ScriptedDialogs {
public:
    // Records the request through the base class first, so asked() still counts an attempt that
    // then throws.
    void openUrl(const std::string& url) override {
        ScriptedDialogs::openUrl(url);
        throw std::runtime_error("no browser");
    }
};

TEST_F(AboutBoxTest, APressOnTheLinkOpensTheProjectsPageAndAFailedOpenLeavesTheBoxUsable) {
    AboutBox* box = About::About();
    // A press and a release at (150,10), inside the 299 by 21 link label.
    QTest::mousePress(box->StaticText2(), Qt::LeftButton, {}, QPoint(150, 10));
    QTest::mouseRelease(box->StaticText2(), Qt::LeftButton, {}, QPoint(150, 10));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, "url");
    EXPECT_EQ(dialogs.asked()[0].text, App::kSupportPage);
    EXPECT_EQ(std::string(App::kSupportPage).rfind("https://", 0), 0u);

    NoBrowser failing;
    // A press alone reaches the service here. The fixture's own dialogs are restored right after,
    // before any assertion can stop the test while pointing at a local object.
    services().dialogs = &failing;
    QTest::mousePress(box->StaticText2(), Qt::LeftButton, {}, QPoint(150, 10));
    services().dialogs = &dialogs;
    EXPECT_EQ(failing.asked().size(), 1u);
    // The box survives the thrown error and its OK button still closes it.
    EXPECT_EQ(About::current(), box);
    QTest::mouseClick(box->Butt(), Qt::LeftButton, {}, QPoint(30, 9));
    EXPECT_EQ(About::current(), nullptr);
}

}  // namespace
}  // namespace vx

// The panel's widget as its windows place it: a plain, unfocusable child,
// sized by the core panel at the editor's scale and the sequencer's.
#include "editor/ui/voice_panel_widget.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/skin_pictures.h"
#include "app/ui/start_pictures.h"
#include "editor/ui/panel_painter.h"
#include "params/t4_module.h"
#include "support/intake_fixture.h"
#include "support/ui/paint_probe.h"
#include "support/ui/qt_application.h"
#include "support/ui/recording_paint_device.h"
#include "support/ui/shipped_pictures.h"
#include "widgets/prefer_module.h"

namespace vx {
namespace {

// Each test ensures the Qt application, clears the intake state and initialises the parameters.
// TearDown also resets the start pictures that some tests inject.
class VoicePanelWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        test::resetIntakeState();
        T4_Module::InitializeParameters();
    }
    void TearDown() override {
        App::resetStartPictures();
        test::resetIntakeState();
    }

    // The panel's whole paint into a picture of its size over a sentinel colour.
    static QImage painted(VoicePanelWidget& w, QRgb sentinel = 0x123456) {
        // An empty widget size falls back to 1x1, because a painter cannot begin on a null image.
        QImage image(w.size().isEmpty() ? QSize(1, 1) : w.size(), QImage::Format_ARGB32);
        image.fill(QColor::fromRgb(sentinel));
        QPainter g(&image);
        // Painting goes straight through draw_Voice rather than through a paint event. It
        // therefore works even when the window has never been shown.
        PanelPainter painter(g);
        w.panel().draw_Voice(&painter);
        return image;
    }
    // Milliseconds per paint of the panels, over a number of rounds.
    static double paintTime(std::vector<VoicePanelWidget*> panels) {
        constexpr int kRounds = 20;
        // The 4840x670 image is wide enough for a horizontal strip and tall enough for the
        // vertical panel.
        QImage image(4840, 670, QImage::Format_ARGB32_Premultiplied);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < kRounds; ++i)
            for (auto* w : panels) {
                QPainter g(&image);
                PanelPainter painter(g);
                w->panel().draw_Voice(&painter);
            }
        // Nanoseconds divided by 1e6 give milliseconds, then divided by the rounds give the time
        // per round. With four strips, one round is the sum of four paints.
        return static_cast<double>(timer.nsecsElapsed()) / 1e6 / kRounds;
    }
};

TEST_F(VoicePanelWidgetTest, TheWidgetTakesTheSizesOfBothArrangementsAtItsScale) {
    struct Case {
        float scale;
        QRect built, horizontal, vertical;
    };
    // At 0.4 each side is scaled and truncated. 1148 and 670 give 459x268, which the call passes
    // on; that in turn gives the built 183x107 (183.6 and 107.2). The horizontal 4840x172 gives
    // 1936x68, since 68.8 truncates.
    const Case cases[] = {
        {1.0f, {0, 23, 1148, 670}, {0, 23, 4840, 172}, {0, 23, 1148, 670}},
        {0.4f, {653, 165, 183, 107}, {653, 165, 1936, 68}, {653, 165, 459, 268}},
    };
    for (const auto& c : cases) {
        QWidget window;
        auto* widget = new VoicePanelWidget(&window);
        // The panel sets only the size, so the top-left the widget was moved to appears in all
        // three expected rectangles.
        widget->move(c.built.topLeft());
        ASSERT_TRUE(widget->panel().ConstructorX(0, c.scale, 0, 0, 0, c.scale == 1.0f ? 1148 : 459,
                                                 c.scale == 1.0f ? 670 : 268));
        EXPECT_EQ(widget->geometry(), c.built);
        EXPECT_EQ(widget->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(widget->autoFillBackground());
        EXPECT_EQ(widget->parentWidget(), &window);
        ASSERT_TRUE(widget->panel().SetMe(0, 0, true));
        EXPECT_EQ(widget->geometry(), c.horizontal);
        ASSERT_TRUE(widget->panel().SetMe(0, 200, false));
        EXPECT_EQ(widget->geometry(), c.vertical);

        // Hiding also moves the widget out to x -10000.
        widget->panel().HideMe();
        EXPECT_TRUE(widget->isHidden());
        EXPECT_EQ(widget->x(), -10000);
    }
}

TEST_F(VoicePanelWidgetTest, TheArrowButtonGetsTheSkinsArrowPicture) {
    // An 18x18 blue picture is injected under the arrow's name. Button 6 must carry it as its
    // picture, compared by the first pixel.
    QImage arrow(18, 18, QImage::Format_ARGB32);
    arrow.fill(Qt::blue);
    _x_ButArrBlueDn::inject(arrow);
    QWidget window;
    VoicePanelWidget widget(&window);
    ASSERT_TRUE(widget.panel().ConstructorX(0, 1.0f, 0, 0, 0, 1148, 670));
    ASSERT_TRUE(widget.panel().TBarL[6]->Pic_ON);
    const auto* picture = dynamic_cast<const QtPanelPicture*>(widget.panel().TBarL[6]->Bit_map.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->image().pixel(0, 0), arrow.pixel(0, 0));
    // A picture name the widget does not know returns null.
    EXPECT_EQ(widget.picture("no such picture.png"), nullptr);
    // Resets the injected arrow so later tests get the default picture.
    _x_ButArrBlueDn::reset();
}

TEST_F(VoicePanelWidgetTest, AHiddenPanelPaintsNothingThoughItsWindowWasNeverShown) {
    Prefer_Module::IntColors();
    QWidget window;  // never shown: render-style painting still reaches the panel
    VoicePanelWidget widget(&window);
    ASSERT_TRUE(widget.panel().ConstructorX(0, 1.0f, 0, 0, 0, 1148, 670));
    // Painted while shown, the panel covers every pixel of the 1148x670 picture.
    const QImage shown = painted(widget);
    EXPECT_EQ(test::inkBox(shown, 0x123456), QRect(0, 0, 1148, 670));

    widget.panel().HideMe();
    // The resize keeps the picture full size after hiding. An empty ink box then means nothing was
    // drawn, not that the image was tiny.
    widget.resize(1148, 670);
    EXPECT_EQ(test::inkBox(painted(widget), 0x123456), QRect());
}

TEST_F(VoicePanelWidgetTest, InAStackOnlyTheTopStripDrawsTheLogo) {
    QImage logo(260, 36, QImage::Format_ARGB32);
    logo.fill(Qt::green);
    Migration_Module::zezu4_logo = logo;
    struct Case {
        int id, row;
        bool logo;
    };
    // Only the cases on row 0, ids 0 and 512, expect the logo. Rows 1 to 3 do not, whatever their
    // id.
    for (const Case& c : {Case{0, 0, true}, Case{200, 1, false}, Case{512, 0, true}, Case{768, 1, false},
                          Case{1024, 2, false}, Case{1280, 3, false}}) {
        SCOPED_TRACE(c.id);
        QWidget window;
        VoicePanelWidget widget(&window);
        ASSERT_TRUE(widget.panel().ConstructorX(c.row, 1.0f, c.id, 0, 0, 1148, 670));
        widget.panel().Change_VH(true);
        // Sized like a horizontal strip, the device records each painting operation instead of
        // pixels.
        test::RecordingPaintDevice device(4840, 172);
        {
            QPainter g(&device);
            PanelPainter painter(g);
            widget.panel().draw_Voice(&painter);
        }
        int logos = 0;
        for (const auto& op : device.engine().of(test::PaintOp::Picture))
            logos += op.target == QRectF(617, 20, 260, 36) && op.picture.pixel(0, 0) == logo.pixel(0, 0);
        EXPECT_EQ(logos, c.logo ? 1 : 0);
    }
}

// Prints the time of whole paints with the shipped skin; not a pass/fail test.
TEST_F(VoicePanelWidgetTest, PaintTimesOfTheVerticalPanelAndAStackedCombo) {
    test::ShippedPictures shipped;
    App::InitPic();
    Prefer_Module::IntColors();
    QWidget window;
    VoicePanelWidget vertical(&window);
    ASSERT_TRUE(vertical.panel().ConstructorX(0, 1.0f, 0, 0, 0, 1148, 670));
    std::vector<std::unique_ptr<VoicePanelWidget>> strips;
    std::vector<VoicePanelWidget*> stacked;
    for (int v = 0; v < 4; ++v) {
        strips.push_back(std::make_unique<VoicePanelWidget>(&window));
        // The four combo strips use ids 512, 768, 1024 and 1280 on rows 0 to 3.
        ASSERT_TRUE(strips.back()->panel().ConstructorX(v, 1.0f, 512 + 256 * v, 0, 0, 1148, 670));
        strips.back()->panel().Change_VH(true);
        stacked.push_back(strips.back().get());
    }
    const double one = paintTime({&vertical});
    const double four = paintTime(stacked);
    std::printf("[ paint    ] vertical panel at 1.0: %.2f ms; four stacked combo strips: %.2f ms\n", one, four);
    // RecordProperty adds each time to the test's XML output as well as the printed line.
    RecordProperty("vertical_ms", std::to_string(one));
    RecordProperty("stacked_combo_ms", std::to_string(four));
    SUCCEED();
}

}  // namespace
}  // namespace vx

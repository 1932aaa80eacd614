// The panel's widget as its windows place it: a plain, unfocusable child,
// sized by the core panel at the editor's scale and the sequencer's.
#include "editor/ui/voice_panel_widget.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "app/ui/skin_pictures.h"
#include "editor/ui/panel_painter.h"

#include "params/t4_module.h"
#include "support/intake_fixture.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

class VoicePanelWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        test::resetIntakeState();
        T4_Module::InitializeParameters();
    }
    void TearDown() override { test::resetIntakeState(); }
};

TEST_F(VoicePanelWidgetTest, TheWidgetTakesTheSizesOfBothArrangementsAtItsScale) {
    struct Case {
        float scale;
        QRect built, horizontal, vertical;
    };
    const Case cases[] = {
        {1.0f, {0, 23, 1148, 670}, {0, 23, 4840, 172}, {0, 23, 1148, 670}},
        {0.4f, {653, 165, 183, 107}, {653, 165, 1936, 68}, {653, 165, 459, 268}},
    };
    for (const auto& c : cases) {
        QWidget window;
        auto* widget = new VoicePanelWidget(&window);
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

        widget->panel().HideMe();
        EXPECT_TRUE(widget->isHidden());
        EXPECT_EQ(widget->x(), -10000);
    }
}

TEST_F(VoicePanelWidgetTest, TheArrowButtonGetsTheSkinsArrowPicture) {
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
    EXPECT_EQ(widget.picture("no such picture.png"), nullptr);
    _x_ButArrBlueDn::reset();
}

}  // namespace
}  // namespace vx

// The toolbar strip offscreen: every control's place, caption and look, a
// picture with the shipped skin, the arrow's press and release by pixel, and
// where each button's click goes.
#include "editor/ui/tool_bar_strip.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <memory>
#include <string>
#include <vector>

#include "app/app_menu_handlers.h"
#include "editor/editx.h"
#include "editor/tool_bar.h"
#include "midi/midi_module.h"
#include "midi/ui/midi_indicator_widget.h"
#include "params/declarations.h"
#include "params/program_module.h"
#include "support/intake_fixture.h"
#include "support/recording_panel_canvas.h"
#include "support/ui/input_events.h"
#include "support/ui/qt_application.h"
#include "support/ui/shipped_pictures.h"
#include "widgets/ui/on_line_class.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {
namespace {

namespace PM = Program_Module;
namespace TB = ToolBarClass;

// Fixture that builds one ToolBarStrip inside a 1148x60 host and records each MIDI access as
// "code(param)". The click test then compares the dispatched codes as plain strings.
class ToolBarStripTest : public test::IntakeFixture {
protected:
    // The Qt application has to exist before any widget is made. Making it once per suite lets
    // every test here create widgets.
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        IntakeFixture::SetUp();
        // Registers the fixture's own program and combo panels as the first panel of each mode.
        // The arrow test sets their H_O_R flags to stand for a stacked or single arrangement.
        EditX::panels.PEA[0] = &program;
        EditX::panels.CEA[0] = &combo;
        // The hook replaces the dispatcher and drops its third argument. Two calls that differ
        // only in that argument record the same string.
        MIDI_Module::hooks.Access = [this](long long code, long long param, long long) {
            calls.push_back(std::to_string(code) + "(" + std::to_string(param) + ")");
        };
        // The host owns the strip through Qt's parent chain. Resetting the host in TearDown
        // deletes the strip as well, so the raw pointer is not deleted separately.
        host = std::make_unique<QWidget>();
        host->resize(1148, 60);
        strip = new ToolBarStrip(host.get());
        host->show();
    }
    void TearDown() override {
        host.reset();
        // EditX::panels is global and still points at this fixture's panel members. It is cleared
        // before the fixture is destroyed, so a later test cannot reach the destroyed panels
        // through it.
        EditX::panels = EditX::Panels{};
        IntakeFixture::TearDown();
    }

    // Members are initialised in declaration order. Each canvas therefore exists before the
    // Voice_Class built from it.
    test::RecordingCanvas programCanvas, comboCanvas;
    Voice_Class program{programCanvas};
    Voice_Class combo{comboCanvas};
    std::unique_ptr<QWidget> host;
    ToolBarStrip* strip = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ToolBarStripTest, EveryControlHasItsPlaceCaptionAndLookAndOnlyTheVisibleOnesLieInTheBand) {
    // One expected control: object name, geometry, caption, text colours, bold flag and Offset. A
    // negative top marks a control placed above the visible band.
    struct Row {
        const char* what;
        ButtonClass* button;
        QRect place;
        const char* caption;
        QRgb text;
        bool bold;
        QRgb alt;
        long long offset;
    };
    // Colours are written without alpha because every check masks rgb() with 0xFFFFFF.
    const QRgb mode = 0xE8BC39, quick = 0x96E1FE, quickAlt = 0xCDF0FE, black = 0x000000;
    const std::vector<Row> rows{
        {"ButtM0", strip->ButtM(0), {5, 2, 80, 18}, "PROGRAM", mode, true, black, 12},
        {"ButtM1", strip->ButtM(1), {88, 2, 80, 18}, "COMBO", mode, true, black, 16},
        {"ButtM2", strip->ButtM(2), {26, -37, 80, 18}, "MULTI", mode, true, black, 22},
        {"MBarB", strip->MBarB(), {282, 2, 80, 18}, "BANKS", 0xFFFFFF, false, black, 0},
        {"TBar0", strip->TBar(0), {-53, -26, 60, 18}, "Receive", quick, false, quickAlt, 0},
        {"TBar1", strip->TBar(1), {26, -26, 60, 18}, "Send", quick, false, quickAlt, 0},
        {"TBar3", strip->TBar(3), {407, -26, 58, 18}, "Write", quick, false, quickAlt, 0},
        {"TBar4", strip->TBar(4), {469, -26, 58, 18}, "Mixer", quick, false, quickAlt, 0},
        {"TBar7", strip->TBar(7), {713, -26, 58, 18}, "Piano", quick, false, quickAlt, 0},
        {"TBar8", strip->TBar(8), {649, -26, 60, 18}, "X-Y Pad", quick, false, quickAlt, 0},
        {"MBar0", strip->MBar(0), {233, -26, 58, 18}, "File", quick, false, quickAlt, 0},
        {"MBar1", strip->MBar(1), {291, -26, 58, 18}, "Edit", quick, false, quickAlt, 0},
        {"MBar2", strip->MBar(2), {829, -26, 58, 18}, "Snap", quick, false, quickAlt, 0},
        {"MBar3", strip->MBar(3), {527, -26, 110, 18}, "Sound Generators", quick, false, quickAlt, 0},
        {"MBar4", strip->MBar(4), {771, -26, 58, 18}, "View", quick, false, quickAlt, 0},
        {"MBar5", strip->MBar(5), {140, -27, 60, 18}, "Templates", quick, false, quickAlt, 0},
        {"MBar6", strip->MBar(6), {349, -26, 58, 18}, "MIDI", quick, false, quickAlt, 0},
    };
    // The band is the strip's own rectangle from 0,0, using its kWidth and kHeight constants.
    const QRect band(0, 0, ToolBarStrip::kWidth, ToolBarStrip::kHeight);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NE(r.button, nullptr);
        EXPECT_EQ(r.button->objectName(), r.what);
        EXPECT_EQ(r.button->geometry(), r.place);
        EXPECT_EQ(r.button->Caption(), r.caption);
        EXPECT_EQ(r.button->TextColor.rgb() & 0xFFFFFF, r.text);
        EXPECT_EQ(r.button->Bold, r.bold);
        EXPECT_EQ(r.button->altTextColor.rgb() & 0xFFFFFF, r.alt);
        EXPECT_EQ(r.button->Offset, r.offset);
        // The remaining attributes are shared by every listed control: text size 11, RC, GC and BC
        // of 96, ButtonType 0, and no keyboard focus.
        EXPECT_EQ(r.button->TextSize, 11);
        EXPECT_EQ(r.button->RC, 96);
        EXPECT_EQ(r.button->GC, 96);
        EXPECT_EQ(r.button->BC, 96);
        EXPECT_EQ(r.button->ButtonType, 0);
        EXPECT_EQ(r.button->focusPolicy(), Qt::NoFocus);
        // In the band and shown, or wholly above it.
        if (r.place.top() >= 0)
            EXPECT_TRUE(band.contains(r.place));
        else
            EXPECT_LT(r.place.bottom(), 0);
    }
    // TBar exists only at 0, 1, 3, 4, 7 and 8, and MBar only at 0 to 6. Lookups at the gaps, past
    // the end or at -1 return null rather than failing.
    for (int missing : {-1, 2, 5, 6, 9}) EXPECT_EQ(strip->TBar(missing), nullptr) << missing;
    EXPECT_EQ(strip->MBar(7), nullptr);
    // The FUNCT of the first and last quick buttons is read straight from the button. It is
    // checked apart from what a click later sends.
    EXPECT_EQ(strip->TBar(0)->FUNCT, 400);
    EXPECT_EQ(strip->TBar(8)->FUNCT, 1507);
    // The MIDI indicator, the online status and the scroll bar must each lie wholly inside the
    // band.
    for (QWidget* w : {static_cast<QWidget*>(strip->M_INDI()), static_cast<QWidget*>(strip->STAT_OnLine()),
                       static_cast<QWidget*>(strip->SeeMore())})
        EXPECT_TRUE(band.contains(w->geometry())) << w->objectName().toStdString();
    // The scroll bar runs from 0 to 7 in single steps, with a page step of 20, and reports its
    // value while being dragged.
    QScrollBar* bar = strip->SeeMore();
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 7);
    EXPECT_EQ(bar->singleStep(), 1);
    EXPECT_EQ(bar->pageStep(), 20);
    EXPECT_TRUE(bar->hasTracking());
    // A freshly built strip leaves the shared arrow picture at the down arrow, which is the
    // single-panel state the arrow test starts from.
    EXPECT_EQ(TB::state.TBarArrPicture, TB::kArrowDown);
}

TEST_F(ToolBarStripTest, PictureShowsTheBackgroundInTheGapsALatchedModeButtonAndDarkLamps) {
    // The shipped skin pictures stay in place for the life of this object. The strip built after
    // it, not the fixture's earlier one, is the one that gets grabbed.
    test::ShippedPictures pictures;
    ToolBarStrip* shown = new ToolBarStrip(host.get());
    // Latches PROGRAM so its face can be compared with COMBO's released face beside it.
    shown->ButtM(0)->SetValue(true);
    const QImage image = shown->grab().toImage();
    // Reads one pixel of the grabbed image without its alpha.
    const auto at = [&image](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    // Row 12 at x 2, 272, 500 and 1100 falls between controls. Each of these points must show the
    // background colour 0x2E3335.
    for (QPoint gap : {QPoint(2, 12), QPoint(272, 12), QPoint(500, 12), QPoint(1100, 12)})
        EXPECT_EQ(at(gap.x(), gap.y()), 0x2E3335u) << gap.x();
    bool differs = false;
    // Compares the 80x18 faces of ButtM0 at x 5 and ButtM1 at x 88 pixel by pixel. A single
    // differing pixel is enough to pass.
    for (int y = 2; y < 20; ++y)
        for (int x = 0; x < 80; ++x) differs |= at(5 + x, y) != at(88 + x, y);
    EXPECT_TRUE(differs) << "the latched face differs from the released one";
    const QRgb dark = MIDIIndicatorWidget::darkColour().rgb() & 0xFFFFFF;
    const QRect lamps = shown->M_INDI()->geometry();
    // The three lamps start 0, 12 and 24 pixels into the indicator. Each is sampled at its centre
    // column and at the indicator's middle row, and must show the unlit dark colour.
    for (int left : {0, 12, 24})
        EXPECT_EQ(at(lamps.left() + left + MIDIIndicatorWidget::kLampSize / 2, lamps.top() + lamps.height() / 2), dark)
            << left;
}

TEST_F(ToolBarStripTest, TheArrowTogglesOnlyForAPressAndReleaseInsideItsInnerPixels) {
    struct Row {
        const char* what;
        QPoint press, release;
        int panelMode;
        int mode;
        // stacked means the first panel of the mode under test is in the horizontal arrangement.
        bool stacked;  // the program or combo mode's first panel
        bool taken;    // the press, so that the release comes back to the strip
        const char* picture;
        bool scrollBar;
    };
    const char* dn = TB::kArrowDown;
    const char* rt = TB::kArrowRight;
    const int P = PM::kProgramMode, C = PM::kComboMode;
    // Inner pixels run from x 881 to 897 and y 3 to 19; 880, 898, 2 and 20 are refused. Example: a
    // press and release at 889,11 in program mode turns the arrow from down to right and shows the
    // bar. The same click with a stacked combo panel turns it back to down and hides the bar. A
    // release at 899 takes the press but changes nothing, and so does panel mode 1.
    const std::vector<Row> rows{
        {"middle", {889, 11}, {889, 11}, 0, P, false, true, rt, true},
        {"middle, stacked", {889, 11}, {889, 11}, 0, C, true, true, dn, false},
        {"left column 880", {880, 11}, {880, 11}, 0, P, false, false, dn, false},
        {"881", {881, 11}, {881, 11}, 0, P, false, true, rt, true},
        {"897", {897, 11}, {897, 11}, 0, P, false, true, rt, true},
        {"898", {898, 11}, {898, 11}, 0, P, false, false, dn, false},
        {"top row 2", {889, 2}, {889, 2}, 0, P, false, false, dn, false},
        {"3", {889, 3}, {889, 3}, 0, P, false, true, rt, true},
        {"19", {889, 19}, {889, 19}, 0, P, false, true, rt, true},
        {"20", {889, 20}, {889, 20}, 0, P, false, false, dn, false},
        {"released beside it", {889, 11}, {899, 11}, 0, P, false, true, dn, false},
        {"the background", {500, 11}, {500, 11}, 0, P, false, false, dn, false},
        {"the sequencer shown", {889, 11}, {889, 11}, 1, P, false, true, dn, false},
        {"multi mode: no panel read, counts as single", {889, 11}, {889, 11}, 0, PM::kMultiMode, false, true, rt, true},
        {"an unknown mode counts as single", {889, 11}, {889, 11}, 0, 7, false, true, rt, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row starts from the reset toolbar state, so a toggle made by the previous row
        // cannot carry over.
        TB::reset();
        PM::Doviz_Mode = r.mode;
        Declarations::Panel_Mode = r.panelMode;
        // Only the first panel of the mode under test may be stacked. The other mode's panel is
        // set false, so no flag is left over from an earlier row.
        program.H_O_R = r.mode == P && r.stacked;
        combo.H_O_R = r.mode == C && r.stacked;
        // The arrow picture and the scroll bar are set to agree with the stacked flag before the
        // press. That gives a right arrow with a shown bar, or a down arrow without one.
        TB::state.TBarArrPicture = r.stacked ? rt : dn;
        TB::SeeMore_Visible(r.stacked);
        // pressAt reports whether the strip accepted the press. A release is sent only after an
        // accepted press, since only then does the release come back to the strip.
        EXPECT_EQ(test::pressAt(strip, r.press), r.taken);
        if (r.taken) test::releaseAt(strip, r.release);
        EXPECT_EQ(TB::state.TBarArrPicture, r.picture);
        // isVisibleTo(strip) reads the bar's own shown state relative to the strip, whatever the
        // host window's state on screen.
        EXPECT_EQ(strip->SeeMore()->isVisibleTo(strip), r.scrollBar);
    }
}

TEST_F(ToolBarStripTest, QuickButtonsSendTheirCodesMenuButtonsOpenTheirMenusAndBanksShowsTheOverview) {
    // Presses and releases at 5,5 in the button's own coordinates, which lies inside every button
    // listed above.
    const auto click = [](QWidget* w) {
        test::pressAt(w, {5, 5});
        test::releaseAt(w, {5, 5});
    };
    // The clicks go in the order Receive, Send, Write, Mixer, Piano, X-Y Pad. Each one reaches the
    // Access hook with its code and a param of 0.
    for (int i : {0, 1, 3, 4, 7, 8}) click(strip->TBar(i));
    EXPECT_EQ(calls, (std::vector<std::string>{"402(0)", "600(0)", "700(0)", "950(0)", "504(0)", "1507(0)"}));

    dialogs.answerMenu(-1);
    click(strip->MBar(2));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].kind, "menu");

    int shown = 0;
    // BANKS calls the TMAIN callee, counted here once per click.
    App::menuCallees.TMAIN = [&shown] { ++shown; };
    click(strip->MBarB());
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace vx

// The combo morpher page in its window, opened by the editor's command with
// the simulated instrument on virtual time: the first showing plays the
// default morph once, the page's own controls re-morph and refill, and the
// page fits the window.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "app/app_open.h"
#include "base/commands.h"
#include "base/paths.h"
#include "editor/access_module.h"
#include "generators/ui/gen_filters_cont.h"
#include "generators/ui/gen_page.h"
#include "generators/ui/snd_gen_window.h"
#include "params/module_gen_support.h"
#include "performance/pad_control.h"
#include "performance/ui/pad_control_widget.h"
#include "support/editor_fixture.h"
#include "support/temp_folder.h"
#include "support/ui/qt_application.h"
#include "support/ui/whole_text.h"
#include "support/virtual_parameters.h"
#include "support/wire_messages.h"
#include "sysex/sysex_catalogue.h"
#include "widgets/ui/led_switches.h"
#include "widgets/ui/lscroll_class.h"
#include "widgets/ui/morph_screen_class.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;

// Opens the morpher through the editor's command and drives timed sends with the fixture's virtual
// clock, reading what reached the simulated instrument from midi.
class ComboMorpherPageTest : public test::EditorTest {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        EditorTest::SetUp();
        test::buildVirtualParameters();
        // The data folder is pointed at a temporary folder for the test and put back in TearDown.
        data_ = dataFolder();
        setDataFolder(folder.path());
        // Even combos are all 0 and odd ones all 127, so any two neighbours differ; combo 50 and
        // combo 93 are the pair the morph lines show.
        for (long long n = 0; n < 128; ++n) DM::bankCombo(n)->SetData(Bytes(1024, n % 2 ? 127 : 0));
        // Index 50 is shown as number 51 in the top morph line.
        DM::bankCombo(50)->SetName(" Caf\xE9 Strings ");
        listening = SndGenWindow::listenForShow();
    }
    void TearDown() override {
        // The show subscription is dropped before the windows are destroyed.
        listening.reset();
        SndGenWindow::destroyAll();
        setDataFolder(data_);
        test::restoreVirtualParameters();
        EditorTest::TearDown();
    }
    MorpherCont_C& openMorpher() {
        // Combo mode must be set before the command, so that ShowMorpher opens the combo window
        // and MorpherC() holds a combo morpher page.
        Program_Module::Doviz_Mode = Program_Module::kComboMode;
        Access_Module::Access(Cmd::ShowMorpher, 0, 0);
        SndGenWindow* w = SndGenWindow::existing(SndGenWindow::Kind::Combo);
        EXPECT_NE(w, nullptr);
        return *static_cast<MorpherCont_C*>(w->MorpherC());
    }
    // Messages sent to the instrument so far, counting from the start of the test.
    std::size_t sent() const { return test::sentMessages(midi).size(); }

    test::TempFolder folder;
    std::filesystem::path data_;
    std::unique_ptr<NoticeSubscription> listening;
};

TEST_F(ComboMorpherPageTest, TheFirstShowingPlaysStep41OnceAndThePageControlsMorphAgain) {
    MorpherCont_C& page = openMorpher();
    // Timed sends only go out once virtual time passes, so every check of the wire first advances
    // the clock by 1000.
    clock.advance(1000);
    const auto wire = test::sentMessages(midi);
    // A single 1176-byte message whose byte 3 is the combo edit data command; both the instrument
    // and the edit buffer then hold step 41 of the morph.
    ASSERT_EQ(wire.size(), 1u);
    EXPECT_EQ(wire[0].bytes.size(), 1176u);
    EXPECT_EQ(wire[0].bytes[3], Sysex::kComboEditData);
    EXPECT_EQ(instrument->comboEdit, *Module_GenSupport::Morphers_C[41].Data);
    EXPECT_EQ(*DM::T4_CMBE.Data, *Module_GenSupport::Morphers_C[41].Data);
    const auto text = [&](const char* name) { return static_cast<QLabel*>(page.control(name))->text(); };
    EXPECT_EQ(text("mLabelT"), QString::fromLatin1("51  Caf\xE9 Strings"));
    // The middle line names the other end of the morph, combo 93, as 94 with its trimmed name.
    EXPECT_EQ(text("mLabelM"), QString::fromLatin1(" to -> 94  ") + QString::fromLatin1(DM::bankCombo(93)->NameTrim()));
    EXPECT_EQ(page.SCR()->GetCaption(), "41 %");
    EXPECT_EQ(page.PadC()->model().presetTag, 1);
    EXPECT_TRUE(page.led("ResetMBut")->Value());
    EXPECT_TRUE(page.GFT()->model().ComboType);
    // INCLAY(3) is visible only because the filter panel is in combo type.
    EXPECT_TRUE(page.GFT()->INCLAY(3)->isVisibleTo(page.GFT()));
    // The graph of two different combos is drawn on the screen's picture.
    const QImage& graph = page.Morph_Screen()->PPP;
    // Any pixel differing from the corner pixel counts as drawn; the loops stop at the first one.
    const QRgb ground = graph.pixel(0, 0);
    bool drawn = false;
    for (int y = 0; y < graph.height() && !drawn; ++y)
        for (int x = 0; x < graph.width() && !drawn; ++x) drawn = graph.pixel(x, y) != ground;
    EXPECT_TRUE(drawn);

    // A later showing only fits the page: nothing is sent.
    Access_Module::Access(Cmd::ShowGenetics, 0, 0);
    // Switching to genetics and back shows the morpher a second time; only one message has been
    // sent after that, and the slider stays at 41.
    Access_Module::Access(Cmd::ShowMorpher, 0, 0);
    clock.advance(1000);
    EXPECT_EQ(sent(), 1u);
    EXPECT_EQ(page.SCR()->Value, 41);

    // A group button pressed in the filter panel: one re-morph, one dump.
    QTest::mouseClick(page.GFT()->EXCLF(8), Qt::LeftButton, {}, QPoint(5, 5));
    // The filter group button re-morphs once and sends one more dump, again equal to step 41.
    clock.advance(1000);
    EXPECT_EQ(sent(), 2u);
    EXPECT_EQ(instrument->comboEdit, *Module_GenSupport::Morphers_C[41].Data);

    // "COMBO BANK" on side B, then a choice on side A: nothing is sent.
    emit static_cast<ZvkBut*>(page.control("BUT_B", 0))->Changed();
    // BUT_B's Changed clears side B's selection.
    EXPECT_TRUE(page.Prg_D()->selectedRows().empty());
    // Choosing row 3 on side A neither sends nor changes the top line.
    page.Prg_M()->selectRows({3});
    clock.advance(1000);
    EXPECT_EQ(sent(), 2u);
    EXPECT_EQ(text("mLabelT"), QString::fromLatin1("51  Caf\xE9 Strings"));
}

TEST_F(ComboMorpherPageTest, TheMorphLinesShowTheirLongestNamesWhole) {
    // A 16-character name, so the middle line has its longest text to show.
    DM::bankCombo(93)->SetName("WWM Wide Wall Mw");
    MorpherCont_C& page = openMorpher();
    clock.advance(1000);
    for (const char* name : {"mLabelT", "mLabelM", "mLabelB"}) {
        SCOPED_TRACE(name);
        auto* label = static_cast<QLabel*>(page.control(name));
        // showsWhole uses the setter to try the text on the label.
        EXPECT_TRUE(test::showsWhole(*label, label->text(), [label](const QString& t) { label->setText(t); }));
    }
    EXPECT_TRUE(static_cast<QLabel*>(page.control("mLabelM"))->text().endsWith("Wide Wall Mw"));
}
TEST_F(ComboMorpherPageTest, ThePageFitsTheWindowFromTheListsDown) {
    MorpherCont_C& page = openMorpher();
    struct Case {
        int h;
        int lists;
    };
    // The lists start at 206 and keep 10 pixels below them.
    for (const Case& c : std::vector<Case>{{640, 424}, {220, 424}, {9, 424}}) {
        SCOPED_TRACE(c.h);
        // Lists start at 206 and are 424 high, and 206 + 424 + 10 = 640; they keep that height at
        // 220 and 9, past the page's bottom.
        page.ResizeMe(1100, c.h);
        // A height below 10 gives a page of 220, and 9 is such a case; 220 and 640 are kept as
        // asked.
        EXPECT_EQ(page.height(), c.h < 10 ? 220 : c.h);
        EXPECT_EQ(page.Prg_M()->height(), c.lists);
        EXPECT_EQ(page.Prg_D()->height(), c.lists);
    }
    EXPECT_EQ(page.pos(), QPoint(0, 0));
}

}  // namespace
}  // namespace vx

// The program morpher page on screen: its 23 controls as laid out, the morph
// screen's place and picture before any paint, sizing and parking, the ground
// painted through its buffer, typed keys and the busy flag.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "app/ui/skin_pictures.h"
#include "base/paths.h"
#include "generators/ui/gen_filters_cont.h"
#include "generators/ui/gen_page.h"
#include "generators/ui/page_layout.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/edit_state.h"
#include "params/module_gen_support.h"
#include "params/program_module.h"
#include "performance/key_play_module.h"
#include "performance/pad_control.h"
#include "performance/ui/pad_control_widget.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/ui/qt_application.h"
#include "support/virtual_parameters.h"
#include "widgets/ui/led_switches.h"
#include "widgets/ui/lscroll_class.h"
#include "widgets/ui/morph_screen_class.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;

// Each test gets virtual parameters and a freshly built page, and the page is destroyed before the
// parameters are restored.
class MorpherPageTest : public test::ResetStateFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        ResetStateFixture::SetUp();
        test::buildVirtualParameters();
        Declarations::GONOT = true;  // the filter panel's opening clears it
        // The page is built after GONOT is set, so its construction is what the later check sees
        // clearing it.
        page = std::make_unique<MorpherCont_P>();
    }
    void TearDown() override {
        page.reset();
        test::restoreVirtualParameters();
        ResetStateFixture::TearDown();
    }
    // Tests that show the page set its parent back to null before the host goes out of scope, so
    // the unique_ptr stays its only owner.
    void showIn(QWidget& host) {
        host.resize(1100, 640);
        page->setParent(&host);
        host.show();
    }
    std::unique_ptr<MorpherCont_P> page;
};

TEST_F(MorpherPageTest, TheControlsStandAsLaidOutAndTheScreenHasItsPictureBeforeAnyPaint) {
    // Each row gives the name, the index (-1 for a single control), the kind, then x, y, width and
    // height. The button indexes jump from 3 to 10, which is why 4, 5, 9 and 12 are checked as
    // absent.
    const std::vector<test::LayoutRow> table{
        {"GFT", -1, "filters", 685, 0, 390, 620},         {"SCR", -1, "slider", 195, 150, 280, 16},
        {"BUT_A", 0, "button", 11, 174, 50, 18},          {"BUT_A", 1, "button", 63, 174, 50, 18},
        {"BUT_A", 2, "button", 115, 174, 50, 18},         {"BUT_A", 3, "button", 167, 174, 50, 18},
        {"BUT_A", 10, "button", 11, 216, 40, 18},         {"BUT_A", 11, "button", 53, 216, 83, 18},
        {"BUT_B", 0, "button", 462, 174, 50, 18},         {"BUT_B", 1, "button", 514, 174, 50, 18},
        {"BUT_B", 2, "button", 566, 174, 50, 18},         {"BUT_B", 3, "button", 618, 174, 50, 18},
        {"BUT_B", 10, "button", 462, 216, 40, 18},        {"BUT_B", 11, "button", 504, 216, 82, 18},
        {"PadC", -1, "pad", 246, 245, 184, 354},          {"ResetMBut", -1, "led", 151, 220, 70, 13},
        {"ResetDBut", -1, "led", 600, 220, 70, 13},       {"mLabelT", -1, "label", 258, 178, 163, 16},
        {"mLabelM", -1, "label", 258, 198, 163, 16},      {"mLabelB", -1, "label", 258, 218, 163, 16},
        {"Morph_Screen", -1, "screen", 34, 10, 607, 130},  // placed when the page opens
        {"Prg_M", -1, "list", 11, 246, 217, 160},         {"Prg_D", -1, "list", 462, 252, 217, 160},
    };
    EXPECT_EQ(page->size(), QSize(1068, 632));
    EXPECT_EQ(page->morpher().SlidTag, 0);
    EXPECT_FALSE(page->Loaded());
    // Before the page is shown, every button reads BANKS and has no tooltip, every label reads a
    // bold near-white "Morph", and both switches are off.
    test::expectLayout(*page, table, [](const test::LayoutRow&, QWidget* w) {
        if (auto* b = dynamic_cast<ZvkBut*>(w)) {
            EXPECT_EQ(b->Caption(), "BANKS");
            EXPECT_TRUE(b->toolTip().isEmpty());
        }
        if (auto* label = qobject_cast<QLabel*>(w)) {
            EXPECT_EQ(label->text(), "Morph");
            EXPECT_TRUE(label->font().bold());
            EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0xF7, 0xF7, 0xF7));
        }
        if (auto* led = dynamic_cast<LedCheckClass*>(w)) EXPECT_FALSE(led->Value());
    });
    EXPECT_EQ(page->led("ResetMBut")->toolTip(), "If enabled, selecting preset will reset to 0%");
    EXPECT_EQ(page->led("ResetDBut")->toolTip(), "If enabled, selecting preset will reset to 100%");
    // BUT_A 11 is 83 wide and BUT_B 11 is 82.
    EXPECT_EQ(page->control("BUT_A", 11)->width() - page->control("BUT_B", 11)->width(), 1);
    for (long long missing : {4, 5, 9, 12, -1}) EXPECT_EQ(page->control("BUT_A", missing), nullptr) << missing;
    EXPECT_EQ(page->SCR()->Orient, 1);
    EXPECT_EQ(page->SCR()->Max, 100);
    EXPECT_EQ(page->SCR()->Value, 0);
    EXPECT_EQ(page->SCR()->LargeChange, 10);
    // Before any paint: the screen's blank picture and the filter panel's object.
    EXPECT_EQ(page->Morph_Screen()->PPP.size(), QSize(607, 130));
    ASSERT_NE(page->GFT()->model().GEN_OBJ, nullptr);
    EXPECT_FALSE(Declarations::GONOT);

    // Only the two program lists take focus; every other control is NoFocus.
    std::vector<QWidget*> focus;
    for (QWidget* w : page->controls())
        if (w->focusPolicy() != Qt::NoFocus) focus.push_back(w);
    EXPECT_EQ(focus, (std::vector<QWidget*>{page->Prg_M(), page->Prg_D()}));

    QWidget host;
    showIn(host);
    // Once the page is shown, the buttons are 20 high rather than the 18 in the table, and the
    // list rows are 32 high.
    for (QWidget* w : page->controls())
        if (auto* b = dynamic_cast<ZvkBut*>(w)) EXPECT_EQ(b->height(), 20) << w->objectName().toStdString();
    EXPECT_EQ(page->Prg_M()->rowHeight(), 32);
    EXPECT_EQ(page->Prg_D()->rowHeight(), 32);
    EXPECT_EQ(page->Morph_Screen()->geometry(), MorpherCont_P::kScreen);
    page->setParent(nullptr);
}

// The lists get the height minus 256 and the filter panel the full height: at 640 that is 384 and
// 640, and at 266 it is 10 and 266. A height of 9 is ignored entirely, and at 265 the page resizes
// while the lists keep their last 384.
TEST_F(MorpherPageTest, ResizeStretchesListsAndFiltersAndHideMeParksThePage) {
    struct Row {
        int w, h;
        QSize page;
        int lists;
        int filters;
    };
    const std::vector<Row> rows{
        {1100, 640, QSize(1100, 640), 384, 640},
        {1100, 9, QSize(1100, 640), 384, 640},    // ignored
        {1100, 265, QSize(1100, 265), 384, 640},  // the lists would be under 10
        {1100, 266, QSize(1100, 266), 10, 266},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.h);
        page->ResizeMe(r.w, r.h);
        EXPECT_EQ(page->pos(), QPoint(0, 0));
        EXPECT_EQ(page->size(), r.page);
        EXPECT_EQ(page->Prg_M()->height(), r.lists);
        EXPECT_EQ(page->Prg_D()->height(), r.lists);
        EXPECT_EQ(page->GFT()->height(), r.filters);
        // The paint buffer always follows the page's size.
        EXPECT_EQ(page->BUFF().size(), page->size());
    }
    page->ResizeMe(1100, 640);
    // Bottoms are top plus height minus one: 246 + 384 - 1 = 629 and 252 + 384 - 1 = 635.
    EXPECT_EQ(page->Prg_M()->geometry().bottom(), 629);
    EXPECT_EQ(page->Prg_D()->geometry().bottom(), 635);
    page->move(0, 12);
    // HideMe moves the page off to x -200 at 100 x 100, keeps its y, and shrinks the buffer to
    // match.
    page->HideMe();
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(page->geometry(), QRect(-200, 12, 100, 100));
    EXPECT_EQ(page->BUFF().size(), QSize(100, 100));
    // A later ResizeMe brings the page back to the origin.
    page->ResizeMe(900, 500);
    EXPECT_EQ(page->geometry(), QRect(0, 0, 900, 500));
    EXPECT_EQ(page->BUFF().size(), QSize(900, 500));
    page->ResizeMe(0, 500);  // no width: an empty buffer, nothing drawn
    EXPECT_TRUE(page->BUFF().isNull());
    // Both paints run with a null buffer; the test passes if they return.
    page->PaintBUFF();
    page->repaint();
}

TEST_F(MorpherPageTest, TheGroundIsDarkWithADoubleFrameAroundTheScreenAndResetBesideEachSwitch) {
    // This copy lets the final check prove that painting the ground leaves the screen's picture
    // untouched.
    const QImage screenBefore = page->Morph_Screen()->PPP.copy();
    page->PaintBUFF();
    const QImage& b = page->BUFF();
    constexpr QRgb kGround = 0xFF313131;
    // Two one-pixel rectangles frame the screen at (34, 10, 607, 130): the outer one runs from
    // (30, 6) to (644, 143) and the inner one from (32, 8) to (642, 141), with ground showing
    // between them and inside.
    for (QPoint frame : {QPoint(30, 6), QPoint(644, 143), QPoint(32, 8), QPoint(642, 141), QPoint(30, 143)})
        EXPECT_EQ(b.pixel(frame), MorpherCont_P::kFrame) << frame.x() << "," << frame.y();
    for (QPoint ground : {QPoint(31, 7), QPoint(33, 9), QPoint(645, 6), QPoint(500, 600)})
        EXPECT_EQ(b.pixel(ground), kGround) << ground.x() << "," << ground.y();
    // Checks whether any pixel in the box is brighter than the ground, i.e. whether text was drawn
    // there.
    auto lighter = [&](QRect box) {
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (qGray(b.pixel(x, y)) > qGray(kGround)) return true;
        return false;
    };
    // The reset text sits 26 pixels right of and one below each switch (151, 220 and 600, 220),
    // and it follows the switch when the switch is moved and the buffer repainted.
    EXPECT_TRUE(lighter(QRect(177, 221, 30, 10)));
    EXPECT_TRUE(lighter(QRect(626, 221, 30, 10)));
    EXPECT_FALSE(lighter(QRect(626, 301, 30, 10)));
    page->led("ResetDBut")->move(600, 300);
    page->PaintBUFF();
    EXPECT_FALSE(lighter(QRect(626, 221, 30, 10)));
    EXPECT_TRUE(lighter(QRect(626, 301, 30, 10)));
    EXPECT_EQ(page->Morph_Screen()->PPP, screenBefore);  // the ground never reaches the screen's picture
}

TEST_F(MorpherPageTest, KeysGoToTheNotePlayerWhichSaysWhetherItUsedThem) {
    std::vector<std::string> played;
    bool use = true;
    // The key is accepted exactly when the hook reports that it used the key.
    Key_Play_Module::hooks.PlayNoteON = [&](const std::string& key, bool) {
        played.push_back(key);
        return use;
    };
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(page.get(), &a);
    EXPECT_TRUE(a.isAccepted());
    use = false;
    QKeyEvent s(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, "s");
    QApplication::sendEvent(page.get(), &s);
    EXPECT_FALSE(s.isAccepted());
    EXPECT_EQ(played, (std::vector<std::string>{"a", "s"}));
}

// Constructed, the page shows the default morph on its own controls: the
// labels, the slider's caption, both switches lit, the graph on the screen,
// the pad's preset; each slider step's editor-side cost is printed.
TEST_F(MorpherPageTest, ConstructionShowsTheDefaultMorphOnTheControls) {
    // Odd programs are all 127 and even ones all 0; the labels show programs 50 and 93 numbered
    // from 1, as 051 and 094.
    for (long long n = 0; n < 128; ++n) DM::bankProgram(0, n)->SetData(Bytes(400, n % 2 ? 127 : 0));
    DM::bankProgram(0, 50)->SetName("Soft");
    DM::bankProgram(0, 93)->SetName("Hard");
    const QImage blank = page->Morph_Screen()->PPP;
    page->ConstructMe();
    EXPECT_TRUE(page->Loaded());
    const auto text = [&](const char* name) { return static_cast<QLabel*>(page->control(name))->text(); };
    EXPECT_EQ(text("mLabelT"), "A: 051  Soft");
    EXPECT_EQ(text("mLabelM"), " to -> A: 094  Hard");
    EXPECT_EQ(text("mLabelB"), "A: 094  Hard");
    EXPECT_EQ(page->SCR()->Value, 41);
    EXPECT_EQ(page->SCR()->GetCaption(), "41 %");
    EXPECT_TRUE(page->led("ResetMBut")->Value());
    EXPECT_TRUE(page->led("ResetDBut")->Value());
    EXPECT_NE(page->Morph_Screen()->PPP, blank);
    EXPECT_EQ(page->PadC()->model().presetTag, 1);

    // Every step reaches the editor's edit buffer at once.
    QElapsedTimer clock;
    clock.start();
    // Passing true with each position pushes that step into the edit buffer; after step 100, the
    // buffer holds morpher 100's data.
    for (std::int64_t v = 0; v <= 100; ++v) page->SCR()->SetPosition(v, true);
    std::printf("one slider step, editor side: %.3f ms\n", static_cast<double>(clock.nsecsElapsed()) / 1e6 / 101);
    EXPECT_EQ(*DM::editProgram(Program_Module::CUR_CHANNEL)->Data, *Module_GenSupport::Morphers_P[100].Data);

    // Shown, the selectors carry their sources' names.
    QWidget host;
    showIn(host);
    // Once shown, the selectors swap BANKS for their sources' names.
    EXPECT_EQ(static_cast<ZvkBut*>(page->control("BUT_A", 0))->Caption(), "BANK A");
    EXPECT_EQ(static_cast<ZvkBut*>(page->control("BUT_B", 11))->Caption(), "By Category");
    page->setParent(nullptr);
}

// VX_SHOT=<file.png> saves the page with the shipped skin.
TEST_F(MorpherPageTest, Picture) {
    // The resources folder and skin pictures are restored at the end so later tests do not load
    // the shipped skin.
    const auto resources = resourcesFolder();
    setResourcesFolder(std::filesystem::path(VX_SOURCE_DIR) / "resources");
    SkinPictures::resetAll();
    for (long long n = 0; n < 128; ++n) {
        DM::bankProgram(0, n)->SetData(test::counting(400, 2));
        DM::bankProgram(0, n)->SetName("Program " + std::to_string(n + 1));
    }
    page->Prg_M()->core().Populate_Bank(0);
    page->Prg_D()->core().Populate_Bank(0);
    QWidget host;
    showIn(host);
    page->ResizeMe(1100, 640);
    const QImage shot = host.grab().toImage();
    if (const char* file = std::getenv("VX_SHOT")) shot.save(file);
    EXPECT_EQ(shot.pixel(30, 6), MorpherCont_P::kFrame);
    page->setParent(nullptr);
    SkinPictures::resetAll();
    setResourcesFolder(resources);
}

}  // namespace
}  // namespace vx

// The combo genetics and morpher pages on screen: their controls as laid
// out, the layout finished when they open, their backdrops and list rows,
// breeding and keeping from the buttons, drops on the top list, sizing and keys.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <cstdlib>

#include "app/ui/skin_pictures.h"
#include "base/paths.h"
#include "generators/ui/gen_filters_cont.h"
#include "generators/ui/gen_page.h"
#include "generators/ui/page_layout.h"
#include "librarian/drag_coordinators.h"
#include "librarian/ui/drag_mime.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/module_gen_support.h"
#include "params/top_offspring.h"
#include "performance/key_play_module.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/ui/qt_application.h"
#include "support/virtual_parameters.h"
#include "widgets/ui/arrow_button.h"
#include "widgets/ui/led_switches.h"
#include "widgets/ui/lscroll_class.h"
#include "widgets/ui/morph_screen_class.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
// Opaque grey with 0x31 in each channel: the pages' plain ground, checked at spots no caption,
// frame or row covers.
constexpr QRgb kGround = 0xFF313131;

class ComboPagesTest : public test::ResetStateFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        ResetStateFixture::SetUp();
        test::buildVirtualParameters();
        // The combo drag coordinator; the drop test expects it to hold 3 entries after the top
        // list overflows.
        New_LIBW_Module::DRAG_C = std::make_unique<drag_Class_Cmb>();
        for (long long n = 0; n < 128; ++n) {
            // Each combo gets counting data seeded by its own index and a one-based name, so no
            // two combos share data.
            DM::bankCombo(n)->SetData(test::counting(1024, static_cast<std::uint8_t>(n)));
            DM::bankCombo(n)->SetName("Combo " + std::to_string(n + 1));
        }
        // Both pages are built anew for each test, after the bank is filled, and destroyed before
        // the virtual parameters are restored.
        genetics = std::make_unique<SndMutCont_C>();
        morpher = std::make_unique<MorpherCont_C>();
    }
    void TearDown() override {
        genetics.reset();
        morpher.reset();
        test::restoreVirtualParameters();
        ResetStateFixture::TearDown();
    }
    // Shown in a host of the window's size, as the window shows a page.
    template <class Page>
    void show(Page& page, QWidget& host) {
        // The host takes the window's 1100 x 640 and the page becomes its child, so the page is
        // shown and gets the show-time layout.
        host.resize(1100, 640);
        page.setParent(&host);
        host.show();
    }
    template <class Page>
    static QImage rendered(Page& page) {
        // The image starts black; DrawWindowBackground makes render paint the page's own backdrop
        // over it.
        QImage image(page.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        page.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image;
    }
    // Light pixels inside the box a caption's letters fill.
    static bool captionAt(const QImage& image, const QString& text, QPoint baseline) {
        QFont font("Helvetical");
        font.setPixelSize(11);
        const QFontMetrics m(font);
        // The box runs from the baseline up by the font's ascent and across by the text's advance;
        // a pixel with grey over 180 in it counts as a caption letter.
        const QRect box(baseline.x(), baseline.y() - m.ascent(), m.horizontalAdvance(text), m.ascent());
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (qGray(image.pixel(x, y)) > 180) return true;
        return false;
    }
    std::unique_ptr<SndMutCont_C> genetics;
    std::unique_ptr<MorpherCont_C> morpher;
};

TEST_F(ComboPagesTest, BothPagesStandAsLaidOutAndFinishTheirLayoutWhenOpened) {
    const std::vector<test::LayoutRow> geneticsTable{
        {"AutoA", -1, "check box", 432, 5, 15, 15},   {"GFT", -1, "filters", 491, 0, 364, 556},
        {"BUT_M", 0, "button", 5, 28, 120, 18},       {"BUT_D", 0, "button", 268, 28, 120, 18},
        {"ButGen", 0, "button", 6, 4, 102, 18},       {"ButGen", 1, "button", 112, 4, 102, 18},
        {"ButGen", 2, "button", 217, 4, 102, 18},     {"ButGen", 3, "button", 323, 4, 102, 18},
        {"BUT_CT", -1, "button", 393, 249, 61, 16},   {"AButton", -1, "arrow", 226, 270, 36, 84},
        {"PadC", -1, "pad", 872, 75, 184, 364},       {"Prg_M", -1, "list", 5, 67, 218, 176},
        {"Prg_D", -1, "list", 268, 67, 218, 176},     {"List_Kids", -1, "list", 3, 270, 218, 240},
        {"Top_List", -1, "list", 268, 270, 218, 240},
    };
    const std::vector<test::LayoutRow> morpherTable{
        {"GFT", -1, "filters", 685, 0, 390, 620},         {"SCR", -1, "slider", 195, 150, 280, 16},
        {"BUT_A", 0, "button", 11, 174, 120, 18},         {"BUT_B", 0, "button", 462, 174, 120, 18},
        {"PadC", -1, "pad", 246, 245, 184, 354},          {"ResetMBut", -1, "led", 147, 177, 70, 13},
        {"ResetDBut", -1, "led", 598, 177, 70, 13},       {"mLabelT", -1, "label", 258, 178, 163, 16},
        {"mLabelM", -1, "label", 258, 198, 163, 16},      {"mLabelB", -1, "label", 258, 218, 163, 16},
        {"Morph_Screen", -1, "screen", 34, 10, 607, 130},  // moved there when the page opens
        {"Prg_M", -1, "list", 11, 206, 217, 160},         {"Prg_D", -1, "list", 451, 206, 217, 160},
    };
    // Sizes as built, before any showing or ResizeMe.
    EXPECT_EQ(genetics->size(), QSize(1068, 600));
    EXPECT_EQ(morpher->size(), QSize(1068, 632));
    // One check per widget kind: buttons of type 0 and not bold, every label in the tables reading
    // a bold "Morph", and every led off.
    const auto settings = [](const test::LayoutRow&, QWidget* w) {
        if (auto* b = dynamic_cast<ZvkBut*>(w)) {
            EXPECT_EQ(b->ButtonType, 0);
            EXPECT_FALSE(b->Bold);
        }
        if (auto* label = qobject_cast<QLabel*>(w)) {
            EXPECT_EQ(label->text(), "Morph");
            EXPECT_TRUE(label->font().bold());
        }
        if (auto* led = dynamic_cast<LedCheckClass*>(w)) EXPECT_FALSE(led->Value());
    };
    test::expectLayout(*genetics, geneticsTable, settings);
    test::expectLayout(*morpher, morpherTable, settings);
    EXPECT_EQ(genetics->BUT_CT()->toolTip(), "Clear Top Offspring");
    EXPECT_EQ(morpher->led("ResetMBut")->toolTip(), "If enabled, selecting preset will reset to 0%");
    EXPECT_EQ(morpher->led("ResetDBut")->toolTip(), "If enabled, selecting preset will reset to 100%");
    // Only index 0 exists for BUT_M and BUT_B; 1, 3, 10 and -1 must all give null.
    for (long long missing : {1, 3, 10, -1}) {
        EXPECT_EQ(genetics->BUT_M(missing), nullptr) << missing;
        EXPECT_EQ(morpher->control("BUT_B", missing), nullptr) << missing;
    }
    EXPECT_EQ(morpher->SCR()->Orient, 1);
    EXPECT_EQ(morpher->SCR()->Value, 0);
    EXPECT_EQ(morpher->SCR()->Max, 100);
    EXPECT_EQ(morpher->SCR()->LargeChange, 10);
    // The screen's picture matches the 607 x 130 the table gives the screen.
    EXPECT_EQ(morpher->Morph_Screen()->PPP.size(), QSize(607, 130));

    QWidget host1, host2;
    show(*genetics, host1);
    show(*morpher, host2);
    const std::vector<std::pair<QWidget*, QString>> captions{{genetics->BUT_M(0), "COMBO BANK"},
                                                             {genetics->BUT_D(0), "COMBO BANK"},
                                                             {genetics->ButGen(0), "Mix"},
                                                             {genetics->ButGen(1), "Morph"},
                                                             {genetics->ButGen(2), "Mutate"},
                                                             {genetics->ButGen(3), "Random"},
                                                             {genetics->BUT_CT(), "Clear"},
                                                             {morpher->control("BUT_A", 0), "COMBO BANK"},
                                                             {morpher->control("BUT_B", 0), "COMBO BANK"}};
    // The tables give these buttons 18 pixels; once shown they are 20 high.
    for (const auto& [w, caption] : captions) {
        auto* b = static_cast<ZvkBut*>(w);
        EXPECT_EQ(b->Caption(), caption);
        EXPECT_EQ(b->height(), 20) << caption.toStdString();
    }
    EXPECT_TRUE(genetics->AutoA()->isChecked());
    // The keep arrow stays hidden until offspring are bred, as the breeding test shows.
    EXPECT_FALSE(genetics->AButton()->isVisible());
    EXPECT_EQ(genetics->AButton()->Facing, 1);
    EXPECT_EQ(genetics->GFT()->model().NoOfFilters, 21);
    EXPECT_EQ(morpher->GFT()->model().NoOfFilters, 21);
    for (auto* list : {genetics->Prg_M(), genetics->Prg_D(), morpher->Prg_M(), morpher->Prg_D()})
        EXPECT_EQ(list->rowHeight(), 32);
    EXPECT_EQ(genetics->List_Kids()->rowHeight(), 20);
    EXPECT_EQ(genetics->Top_List()->rowHeight(), 20);
    // The parent lists are filled from the combo bank's 128 entries as built; the kids list stays
    // empty until breeding.
    EXPECT_EQ(genetics->Prg_M()->core().BANK.size(), 128u) << "the parents on the combo bank";
    EXPECT_TRUE(genetics->List_Kids()->core().BANK.empty());
    EXPECT_EQ(morpher->Morph_Screen()->geometry(), MorpherCont_C::kScreen);

    EXPECT_FALSE(genetics->GFT()->model().ComboType);
    // A second ConstructMe must be harmless; only after these calls is the filter panel in combo
    // type.
    genetics->ConstructMe();
    genetics->ConstructMe();
    EXPECT_TRUE(genetics->GFT()->model().ComboType);
    // The host is a local and destroys its children with it, while the page is also owned by the
    // fixture's unique_ptr, so the page is detached first.
    genetics->setParent(nullptr);
    morpher->setParent(nullptr);
}

TEST_F(ComboPagesTest, BackdropsPlaceTheirCaptionsFromTheControlsAndFrameTheMorphScreen) {
    QImage image = rendered(*genetics);
    const std::vector<std::pair<QString, QPoint>> design{{"Mommy", {13, 62}},
                                                         {"Daddy", {276, 62}},
                                                         {"The Kids", {11, 265}},
                                                         {"Top Offspring", {276, 265}},
                                                         {"Auto Audition", {455, 17}}};
    for (const auto& [text, at] : design) EXPECT_TRUE(captionAt(image, text, at)) << text.toStdString();
    EXPECT_EQ(image.pixel(1060, 590), kGround);
    // Top Offspring's caption sits at (+8, -5) from its list: at (268, 270) it was at (276, 265),
    // so moving the list to (600, 560) puts it at (608, 555).
    genetics->Top_List()->move(600, 560);
    image = rendered(*genetics);
    EXPECT_TRUE(captionAt(image, "Top Offspring", {608, 555}));
    EXPECT_FALSE(captionAt(image, "Top Offspring", {276, 265}));

    // PaintBUFF draws the morpher backdrop into BUFF, which the checks read instead of a render.
    morpher->PaintBUFF();
    const QImage& b = morpher->BUFF();
    // Two frame lines one pixel apart with ground between: around the screen at (34, 10, 607,
    // 130), the inner line runs from (32, 8) to (642, 141), the outer from (30, 6) to (644, 143).
    for (QPoint frame : {QPoint(30, 6), QPoint(644, 143), QPoint(32, 8), QPoint(642, 141)})
        EXPECT_EQ(b.pixel(frame), MorpherCont_C::kFrame) << frame.x() << "," << frame.y();
    for (QPoint ground : {QPoint(31, 7), QPoint(33, 9), QPoint(645, 144)})
        EXPECT_EQ(b.pixel(ground), kGround) << ground.x() << "," << ground.y();
    // Each Reset caption is at (+26, +10) from its led, at (147, 177) and (598, 177).
    for (QPoint reset : {QPoint(173, 187), QPoint(624, 187)}) EXPECT_TRUE(captionAt(b, "Reset", reset));
    morpher->ResizeMe(1100, 640);
    // ResizeMe grows the backdrop buffer to the page's new size.
    EXPECT_EQ(morpher->BUFF().size(), QSize(1100, 640));
}

TEST_F(ComboPagesTest, ListRowsArePaintedByTheirCombosAndBlackBelowTheLast) {
    // Three combos kept, so the list has three rows to paint.
    for (long long n : {3, 4, 5}) ASSERT_TRUE(SndMutCont::AddToTopOf_C(*DM::bankCombo(n)));
    ASSERT_EQ(genetics->Top_List()->core().PROG.size(), 3u);
    QWidget host;
    show(*genetics, host);
    QImage rows(genetics->Top_List()->viewport()->size(), QImage::Format_RGB32);
    genetics->Top_List()->viewport()->render(&rows);
    // VX_ROWS names a file to save the rows' picture in, for looking at by eye.
    if (const char* file = std::getenv("VX_ROWS")) rows.save(file);
    for (int row = 0; row < 3; ++row) {
        bool drawn = false;
        // Rows are 20 pixels high; the middle line of each, y = row * 20 + 10, must have a pixel
        // with grey over 40.
        for (int x = 0; x < rows.width() && !drawn; ++x) drawn = qGray(rows.pixel(x, row * 20 + 10)) > 40;
        EXPECT_TRUE(drawn) << row;
    }
    // Below the third row, from y 60 down, the viewport must be pure black.
    for (int y : {61, 100, rows.height() - 1})
        for (int x : {0, 100, rows.width() - 1}) EXPECT_EQ(rows.pixel(x, y), 0xFF000000u) << x << "," << y;
    genetics->setParent(nullptr);
}

// As a musician uses it: breed from the buttons, keep with the arrow, drop
// offspring on the top list, clear it.
TEST_F(ComboPagesTest, BreedsKeepsAndTakesDropsFromItsOwnLists) {
    QWidget host;
    show(*genetics, host);
    // With no parents chosen, Mix only shows the message and leaves the arrow hidden.
    emit genetics->ButGen(0)->Changed();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Select Parent 1 and 2!"});
    EXPECT_FALSE(genetics->AButton()->isVisible());

    // Parents at rows 5 and 7 and audition off, then Morph fills the kids list with 128, shows the
    // arrow and moves focus to the kids list.
    genetics->Prg_M()->selectRows({5});
    genetics->Prg_D()->selectRows({7});
    genetics->AutoA()->setChecked(false);
    emit genetics->ButGen(1)->Changed();
    EXPECT_EQ(genetics->List_Kids()->core().BANK.size(), 128u);
    EXPECT_TRUE(genetics->AButton()->isVisible());
    EXPECT_EQ(host.focusWidget(), genetics->List_Kids());
    // BUT_M clears Mommy's selection.
    emit genetics->BUT_M(0)->Changed();
    EXPECT_TRUE(genetics->Prg_M()->selectedRows().empty());

    genetics->List_Kids()->selectRows({2});
    // The arrow keeps selected kid 2 as the first entry, 0 on the top list.
    emit genetics->AButton()->Action();
    EXPECT_EQ(DM::TOP_C_KidsCount, 1);
    EXPECT_EQ(genetics->Top_List()->core().PROG, std::vector<long long>{0});

    // A drop is sent only if the enter event was accepted, so false means the list turned the drag
    // away.
    const auto drop = [&](QWidget* list, const QMimeData& mime) {
        auto* view = static_cast<QAbstractItemView*>(list);
        QDragEnterEvent enter(QPoint(20, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent dropped(QPointF(20, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &dropped);
        return true;
    };
    // Two offspring, in row order.
    genetics->List_Kids()->selectRows({9, 4});
    // Selected as 9 then 4, yet keeper 1 gets kid 4 and keeper 2 kid 9: drops follow row order,
    // not selection order.
    auto kids = genetics->List_Kids()->core().dragRow(4);
    ASSERT_TRUE(kids.has_value());
    EXPECT_FALSE(drop(genetics->Prg_M(), *dragMimeData(*kids))) << "only the top list takes drops";
    EXPECT_TRUE(drop(genetics->Top_List(), *dragMimeData(*kids)));
    EXPECT_EQ(DM::TOP_C_KidsCount, 3);
    EXPECT_EQ(*DM::keeperCombo(1)->Data, *Module_GenSupport::MW_Kid_C[4].Data);
    EXPECT_EQ(*DM::keeperCombo(2)->Data, *Module_GenSupport::MW_Kid_C[9].Data);
    EXPECT_EQ(genetics->Top_List()->core().PROG, (std::vector<long long>{0, 1, 2}));

    // The top list's own rows dropped on itself change nothing.
    genetics->Top_List()->selectRows({0, 1});
    // The top list's own rows dropped on it must add nothing: the count stays at 3.
    auto own = genetics->Top_List()->core().dragRow(0);
    ASSERT_TRUE(own.has_value());
    drop(genetics->Top_List(), *dragMimeData(*own));
    EXPECT_EQ(DM::TOP_C_KidsCount, 3);

    // 1000 kept: a drop of three keeps one; the coordinator holds the rest.
    while (DM::TOP_C_KidsCount < 1000) ASSERT_TRUE(SndMutCont::AddToTopOf_C(Module_GenSupport::MW_Kid_C[0]));
    genetics->List_Kids()->selectRows({1, 2, 3});
    auto three = genetics->List_Kids()->core().dragRow(1);
    ASSERT_TRUE(three.has_value());
    // The drop of three still counts as taken: 1000 + 1 = 1001, with 3 entries in the coordinator.
    EXPECT_TRUE(drop(genetics->Top_List(), *dragMimeData(*three)));
    EXPECT_EQ(DM::TOP_C_KidsCount, 1001);
    EXPECT_EQ(genetics->Top_List()->core().PROG.size(), 1001u);
    EXPECT_EQ(New_LIBW_Module::DRAG_C->DRAG.size(), 3u);

    // Clear empties both the count and the list.
    emit genetics->BUT_CT()->Changed();
    EXPECT_EQ(DM::TOP_C_KidsCount, 0);
    EXPECT_TRUE(genetics->Top_List()->core().PROG.empty());
    genetics->setParent(nullptr);
}

TEST_F(ComboPagesTest, ResizingStretchesTheLowerListsAndKeysGoToTheNotePlayer) {
    struct Row {
        int h;
        int lists, filters;
    };
    // The lists at top 270 stop every height up to 299.
    for (const Row& r : std::vector<Row>{{640, 350, 620}, {299, 350, 620}, {9, 350, 620}, {400, 110, 380}}) {
        SCOPED_TRACE(r.h);
        genetics->ResizeMe(1100, 640);
        genetics->ResizeMe(1100, r.h);
        EXPECT_EQ(genetics->size(), QSize(1100, r.h));
        EXPECT_EQ(genetics->List_Kids()->height(), r.lists);
        EXPECT_EQ(genetics->Top_List()->height(), r.lists);
        EXPECT_EQ(genetics->GFT()->height(), r.filters);
        // Mommy's list keeps 176 at every height.
        EXPECT_EQ(genetics->Prg_M()->height(), 176);
    }
    genetics->move(0, 12);
    // HideMe hides the page and leaves it at x -200, its y of 12 kept, 100 x 100.
    genetics->HideMe();
    EXPECT_FALSE(genetics->isVisible());
    EXPECT_EQ(genetics->geometry(), QRect(-200, 12, 100, 100));

    std::vector<std::string> played;
    // Records each key and accepts only "z", so the events' acceptance shows what the hook
    // returned.
    Key_Play_Module::hooks.PlayNoteON = [&](const std::string& key, bool) {
        played.push_back(key);
        return key == "z";
    };
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z");
    QApplication::sendEvent(genetics.get(), &z);
    // Both pages pass their keys to the note player; z is accepted because the hook returned true,
    // q is not.
    EXPECT_TRUE(z.isAccepted());
    QKeyEvent q(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q");
    QApplication::sendEvent(morpher.get(), &q);
    EXPECT_FALSE(q.isAccepted());
    EXPECT_EQ(played, (std::vector<std::string>{"z", "q"}));
}

// VX_SHOT=<file.png> and VX_SHOT_MORPH=<file.png> save both pages, 1100 x 640.
TEST_F(ComboPagesTest, Picture) {
    // The resources folder is pointed at the source tree's and the skin pictures reset, so they
    // reload from there; both are put back at the end.
    const auto resources = resourcesFolder();
    setResourcesFolder(std::filesystem::path(VX_SOURCE_DIR) / "resources");
    SkinPictures::resetAll();
    // Bank 0 is filled into all four parent lists, so the pictures show rows.
    genetics->Prg_M()->core().Populate_Bank(0);
    genetics->Prg_D()->core().Populate_Bank(0);
    morpher->Prg_M()->core().Populate_Bank(0);
    morpher->Prg_D()->core().Populate_Bank(0);
    QWidget host1, host2;
    show(*genetics, host1);
    show(*morpher, host2);
    genetics->ConstructMe();
    genetics->ResizeMe(1100, 640);
    morpher->ResizeMe(1100, 640);
    const QImage shot = host1.grab().toImage();
    const QImage morph = host2.grab().toImage();
    if (const char* file = std::getenv("VX_SHOT")) shot.save(file);
    if (const char* file = std::getenv("VX_SHOT_MORPH")) morph.save(file);
    // With the real skin the morph screen's frame still has kFrame at its outer corner.
    EXPECT_EQ(morph.pixel(30, 6), MorpherCont_C::kFrame);
    genetics->setParent(nullptr);
    morpher->setParent(nullptr);
    SkinPictures::resetAll();
    setResourcesFolder(resources);
}

}  // namespace
}  // namespace vx

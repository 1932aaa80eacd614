// The program genetics page on screen: its 27 controls as laid out, their
// settings once shown, the lists' row heights and painting, and drops.
#include "generators/ui/gen_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMimeData>
#include <QTest>
#include <cstdio>
#include <cstdlib>

#include "app/app_menu_handlers.h"
#include "app/ui/skin_pictures.h"
#include "base/menu_handlers.h"
#include "base/paths.h"
#include "base/quit_request.h"
#include "generators/ui/gen_filters_cont.h"
#include "generators/ui/page_layout.h"
#include "librarian/drag_coordinators.h"
#include "librarian/drag_registry.h"
#include "librarian/ui/drag_mime.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/module_gen_support.h"
#include "performance/key_play_module.h"
#include "performance/ui/pad_control_widget.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/ui/qt_application.h"
#include "support/ui/solid_skin.h"
#include "support/virtual_parameters.h"
#include "widgets/ui/arrow_button.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;

// Each test gets fresh virtual parameters and a new program drag coordinator, set before the page
// is built. The page is held by a unique_ptr, so tests that place it on a stack host must detach
// it again before the host is destroyed, because a Qt parent deletes its children.
class GeneticsPageTest : public test::ResetStateFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        ResetStateFixture::SetUp();
        test::buildVirtualParameters();
        New_LIBW_Module::DRAG_P = std::make_unique<drag_Class_Prg>();
        page = std::make_unique<SndMutCont_P>();
    }
    void TearDown() override {
        page.reset();
        test::restoreVirtualParameters();
        ResetStateFixture::TearDown();
    }
    std::unique_ptr<SndMutCont_P> page;
};

TEST_F(GeneticsPageTest, TheControlsStandAsLaidOutInCreationAndTabOrder) {
    // Each row gives a name, an index (-1 for none), a kind, x, y, width and height. The 27 rows
    // are in creation order, and the buttons are still 18 or 16 pixels high because the page has
    // not been shown yet.
    const std::vector<test::LayoutRow> table{
        {"AutoA", -1, "check box", 432, 5, 15, 15},   {"GFT", -1, "filters", 492, 0, 364, 556},
        {"BUT_M", 0, "button", 7, 28, 53, 18},        {"BUT_M", 1, "button", 62, 28, 53, 18},
        {"BUT_M", 2, "button", 117, 28, 53, 18},      {"BUT_M", 3, "button", 172, 28, 53, 18},
        {"BUT_M", 10, "button", 7, 49, 46, 18},       {"BUT_M", 11, "button", 55, 49, 81, 18},
        {"BUT_D", 0, "button", 268, 28, 53, 18},      {"BUT_D", 1, "button", 323, 28, 53, 18},
        {"BUT_D", 2, "button", 378, 28, 53, 18},      {"BUT_D", 3, "button", 433, 28, 53, 18},
        {"BUT_D", 10, "button", 268, 49, 46, 18},     {"BUT_D", 11, "button", 316, 49, 81, 18},
        {"ButGen", 0, "button", 6, 4, 102, 18},       {"ButGen", 1, "button", 112, 4, 102, 18},
        {"ButGen", 2, "button", 217, 4, 102, 18},     {"ButGen", 3, "button", 323, 4, 102, 18},
        {"BUT_CT", -1, "button", 405, 266, 49, 16},   {"AButton", -1, "arrow", 228, 284, 36, 84},
        {"BUT_M", 12, "button", 138, 49, 87, 18},     {"BUT_D", 12, "button", 399, 49, 86, 18},
        {"PadC", -1, "pad", 872, 75, 184, 364},       {"Prg_M", -1, "list", 7, 89, 218, 170},
        {"Prg_D", -1, "list", 268, 89, 218, 170},     {"List_Kids", -1, "list", 7, 284, 218, 240},
        {"Top_List", -1, "list", 268, 284, 218, 240},
    };
    EXPECT_EQ(page->size(), QSize(1068, 600));
    test::expectLayout(*page, table, [](const test::LayoutRow& r, QWidget* w) {
        // Before the page is shown, every skinned button shares the caption "BANKS" and takes no
        // focus. Only the clear button has a tooltip.
        if (auto* b = dynamic_cast<ZvkBut*>(w)) {
            EXPECT_EQ(b->Caption(), "BANKS");
            EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
            EXPECT_EQ(b->toolTip(), std::string(r.name) == "BUT_CT" ? "Clear Top Offspring" : "");
        }
    });
    // Parent 2 repeats parent 1 261 pixels right, but for the narrower "From Kids".
    for (long long i : {0, 1, 2, 3, 10, 11})
        EXPECT_EQ(page->BUT_D(i)->geometry(), page->BUT_M(i)->geometry().translated(261, 0));
    // The last button in the first parent's row is one pixel wider than its match in the second
    // parent's row (87 against 86).
    EXPECT_EQ(page->BUT_M(12)->width() - page->BUT_D(12)->width(), 1);
    // Parent buttons exist only for indices 0 to 3 and 10 to 12, and generate buttons only for 0
    // to 3.
    for (long long missing : {4, 9, 13, -1}) EXPECT_EQ(page->BUT_M(missing), nullptr) << missing;
    EXPECT_EQ(page->ButGen(4), nullptr);

    // Only the audition switch and the lists take the focus, in table order.
    std::vector<QWidget*> focus;
    // Walking controls() in table order, only the five focusable controls remain.
    for (QWidget* w : page->controls())
        if (w->focusPolicy() != Qt::NoFocus) focus.push_back(w);
    EXPECT_EQ(focus, (std::vector<QWidget*>{page->AutoA(), page->Prg_M(), page->Prg_D(), page->List_Kids(),
                                            page->Top_List()}));
    EXPECT_EQ(page->Prg_M()->nextInFocusChain()->nextInFocusChain() != nullptr, true);
}

// The filter panel's object exists, with every layer included, before the page is shown. Showing
// the page is what sets every skinned button to 20 pixels high.
TEST_F(GeneticsPageTest, OnceShownEveryButtonIsTwentyHighAndTheFilterPanelHoldsItsObject) {
    // The filter panel's object is there before the page is ever shown.
    ASSERT_NE(page->GFT()->model().GEN_OBJ, nullptr);
    for (bool on : page->GFT()->GEN_OBJ().LAY_F) EXPECT_TRUE(on);
    QWidget host;
    page->setParent(&host);
    host.show();
    for (QWidget* w : page->controls())
        if (auto* b = dynamic_cast<ZvkBut*>(w)) EXPECT_EQ(b->height(), 20) << w->objectName().toStdString();
    // The clear button's lower two pixels overlap the top offspring list.
    EXPECT_EQ(page->BUT_CT()->geometry().bottom() - page->Top_List()->y() + 1, 2);
    EXPECT_TRUE(page->AutoA()->isChecked());
    EXPECT_FALSE(page->AButton()->isVisible());
    EXPECT_EQ(page->AButton()->Facing, 1);
    EXPECT_TRUE(page->PadC()->isVisible());
    // The parent lists use 32-pixel rows and the lower lists use 20-pixel rows.
    EXPECT_EQ(page->Prg_M()->rowHeight(), 32);
    EXPECT_EQ(page->Prg_D()->rowHeight(), 32);
    EXPECT_EQ(page->List_Kids()->rowHeight(), 20);
    EXPECT_EQ(page->Top_List()->rowHeight(), 20);
    page->setParent(nullptr);
}

TEST_F(GeneticsPageTest, ButtonsAndListsReportToTheHooks) {
    std::vector<std::string> heard;
    // Changed hears the control's name and index; ACTION hears the list's name with a bank and a
    // program number.
    page->hooks.Changed = [&](const std::string& name, long long index) {
        heard.push_back(name + " " + std::to_string(index));
    };
    page->hooks.ACTION = [&](const std::string& list, long long bank, long long number) {
        heard.push_back(list + " " + std::to_string(bank) + "," + std::to_string(number));
    };
    QWidget host;
    page->setParent(&host);
    host.show();
    QTest::mouseClick(page->ButGen(2), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(page->BUT_D(11), Qt::LeftButton, {}, QPoint(5, 5));
    for (long long n = 0; n < 128; ++n) DM::bankProgram(0, n)->SetData(test::counting(400, 1));
    page->Prg_M()->core().Populate_Bank(0);
    // With 32-pixel rows, y = 32 * 2 + 10 = 74 falls in row 2 of bank 0, which is reported as
    // "Prg_M 0,2".
    QTest::mouseClick(page->Prg_M()->viewport(), Qt::LeftButton, {}, QPoint(20, 32 * 2 + 10));
    EXPECT_EQ(heard, (std::vector<std::string>{"ButGen 2", "BUT_D 11", "Prg_M 0,2"}));
    page->setParent(nullptr);
}

TEST_F(GeneticsPageTest, OnlyTheTopListTakesALiveProgramDrag) {
    // The offspring list is filled from the offspring store, and the drag made from its row 1 is
    // the live one.
    for (std::size_t i = 0; i < 128; ++i) Module_GenSupport::MW_Kid_P[i].SetData(test::counting(400, 5));
    page->List_Kids()->core().Populate_FromKids();
    page->List_Kids()->selectRows({1});
    const auto live = page->List_Kids()->core().dragRow(1);
    ASSERT_TRUE(live.has_value());
    // Each case deletes its own mime data, so own() builds a fresh copy for every case that needs
    // the live drag.
    auto own = [&] { return dragMimeData(*live).release(); };
    struct Case {
        const char* what;
        QWidget* list;
        QMimeData* mime;
        bool taken;
    };
    auto* text = new QMimeData;
    text->setText("drag kid  prg");
    // The stale copy's id no longer matches and the combo copy has the wrong kind; only the
    // unchanged live drag on the top list is taken.
    DragItem stale = *live, combo = *live;
    stale.id += 1000;
    combo.kind = DragKind::Combo;
    const std::vector<Case> cases{
        {"top list, stale", page->Top_List(), dragMimeData(stale).release(), false},
        {"top list, a combo drag", page->Top_List(), dragMimeData(combo).release(), false},
        {"top list, plain text", page->Top_List(), text, false},
        {"first parent list", page->Prg_M(), own(), false},
        {"second parent list", page->Prg_D(), own(), false},
        {"offspring list", page->List_Kids(), own(), false},
        {"top list, live", page->Top_List(), own(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = DM::TOP_P_KidsCount;
        auto* view = static_cast<QAbstractItemView*>(c.list);
        QDragEnterEvent enter(QPoint(20, 10), Qt::CopyAction, c.mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view->viewport(), &enter);
        EXPECT_EQ(enter.isAccepted(), c.taken);
        // Only an accepted enter is followed by a drop, and the drop adds one program to the top
        // store.
        if (c.taken) {
            QDropEvent dropped(QPointF(20, 10), Qt::CopyAction, c.mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view->viewport(), &dropped);
            EXPECT_EQ(DM::TOP_P_KidsCount, before + 1);
        }
        // The events never take the mime data, so the test deletes it after each case.
        delete c.mime;
    }
}

// Opened as a musician would: selectors named, bank A in both parent lists,
// a generate button breeding from the selected rows, the arrow keeping the
// chosen offspring and "Clear" emptying the store.
TEST_F(GeneticsPageTest, BreedsKeepsAndClearsFromItsButtons) {
    for (long long b = 0; b < 2; ++b)
        for (long long n = 0; n < 128; ++n) DM::bankProgram(b, n)->SetData(test::counting(400, 3));
    QWidget host;
    page->setParent(&host);
    host.show();
    EXPECT_EQ(page->BUT_M(0)->Caption(), "BANK A");
    EXPECT_EQ(page->BUT_D(12)->Caption(), "From Kids");
    EXPECT_EQ(page->ButGen(1)->Caption(), "Morph");
    EXPECT_EQ(page->BUT_CT()->Caption(), "Clear");
    EXPECT_EQ(page->Prg_M()->core().BANK.size(), 128u);
    EXPECT_TRUE(page->AutoA()->isChecked());
    EXPECT_FALSE(page->AButton()->isVisible());

    emit page->BUT_D(1)->Changed();
    // Bank button 1 fills the second parent list, whose first entry then names bank 1.
    EXPECT_EQ(page->Prg_D()->core().BANK[0], 1);
    page->Prg_M()->core().list().selectRows({0});
    page->Prg_D()->core().list().selectRows({127});
    page->AutoA()->setChecked(false);
    // Generating from row 0 of one parent and row 127 of the other fills 128 offspring rows and
    // shows the keep arrow, with no offspring row selected.
    emit page->ButGen(0)->Changed();
    EXPECT_EQ(page->List_Kids()->core().BANK.size(), 128u);
    EXPECT_TRUE(page->AButton()->isVisible());
    EXPECT_TRUE(page->List_Kids()->core().list().selectedRows().empty());

    page->List_Kids()->core().list().selectRows({4});
    // The list's ACTION event records row 4 as the chosen offspring, and the arrow then keeps it
    // as top entry 0.
    page->List_Kids()->core().events.ACTION(4, 4);
    EXPECT_EQ(page->genetics().kdrow, 4);
    emit page->AButton()->Action();
    EXPECT_EQ(DM::TOP_P_KidsCount, 1);
    EXPECT_EQ(page->Top_List()->core().PROG, std::vector<long long>{0});
    // Clear empties both the top store count and the top list.
    emit page->BUT_CT()->Changed();
    EXPECT_EQ(DM::TOP_P_KidsCount, 0);
    EXPECT_TRUE(page->Top_List()->core().PROG.empty());
    page->setParent(nullptr);
}

TEST_F(GeneticsPageTest, ResizeStretchesTheLowerListsAndFiltersAndTheHeadingsStandAboveTheirLists) {
    struct Row {
        int h;
        int lists;
        int filters;
    };
    // 9 stops at once, 300 before the lists (under 10 pixels).
    for (const Row& r : std::vector<Row>{{640, 336, 620}, {9, 336, 620}, {300, 336, 620}, {400, 96, 380}}) {
        SCOPED_TRACE(r.h);
        page->move(3, 4);
        // The page always takes the requested size. The lower lists, which start at y 284, take
        // the height minus 304, and the filter panel takes the height minus 20: 640 gives 336 and
        // 620, and 400 gives 96 and 380. The parent lists stay 170 high.
        page->ResizeMe(1100, r.h);
        EXPECT_EQ(page->geometry(), QRect(3, 4, 1100, r.h));
        EXPECT_EQ(page->List_Kids()->height(), r.lists);
        EXPECT_EQ(page->Top_List()->height(), r.lists);
        EXPECT_EQ(page->GFT()->height(), r.filters);
        EXPECT_EQ(page->Prg_M()->height(), 170);
    }
    page->ResizeMe(1068, 600);
    QImage image(page->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    // The page is rendered at its design size over a black image, so any pixel that stays black is
    // ground.
    page->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    // Light text just above each baseline, dark ground just below it.
    const auto lit = [&](QRect box) {
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                if (qGray(image.pixel(x, y)) > 180) return true;
        return false;
    };
    for (QWidget* list : {static_cast<QWidget*>(page->Prg_M()), static_cast<QWidget*>(page->Prg_D()),
                          static_cast<QWidget*>(page->List_Kids()), static_cast<QWidget*>(page->Top_List())}) {
        // Each heading's text occupies the band from 13 to 6 pixels above its list, starting 8
        // pixels in from the list's left edge; the row two pixels above the list stays dark.
        EXPECT_TRUE(lit(QRect(list->x() + 8, list->y() - 13, 30, 8))) << list->objectName().toStdString();
        EXPECT_FALSE(lit(QRect(list->x() + 8, list->y() - 2, 30, 1))) << list->objectName().toStdString();
    }
    // The auto-audition caption starts 23 pixels right of the check box.
    EXPECT_TRUE(lit(QRect(page->AutoA()->x() + 23, page->AutoA()->y() + 4, 40, 8)));
    page->move(0, 12);
    // HideMe hides the page and parks it at x -200 as a 100-pixel square, keeping its y.
    page->HideMe();
    EXPECT_FALSE(page->isVisible());
    EXPECT_EQ(page->geometry(), QRect(-200, 12, 100, 100));
}

// Typed on a focused list, a key the note player takes plays and goes no
// further; keys it leaves, and the arrows, stay with the list.
TEST_F(GeneticsPageTest, NoteKeysTypedOnAListPlayAndAreConsumed) {
    std::vector<std::string> played;
    // Only "a" counts as played; "q" is passed to the hook but left to the list.
    Key_Play_Module::hooks.PlayNoteON = [&](const std::string& key, bool) {
        played.push_back(key);
        return key == "a";
    };
    for (long long n = 0; n < 128; ++n) DM::bankProgram(0, n)->SetData(test::counting(400, 1));
    page->Prg_M()->core().Populate_Bank(0);
    page->Prg_M()->selectRows({3});
    QWidget host;
    page->setParent(&host);
    host.show();
    struct Case {
        Qt::Key key;
        const char* text;
        bool consumed;
    };
    for (const Case& c : std::vector<Case>{{Qt::Key_A, "a", true}, {Qt::Key_Q, "q", false}}) {
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier, c.text);
        // The event starts as not accepted, so its final state shows only what the list did with
        // it.
        press.setAccepted(false);
        QApplication::sendEvent(page->Prg_M(), &press);
        EXPECT_EQ(press.isAccepted(), c.consumed) << c.text;
    }
    // The arrow moves the selection from row 3 to row 4 and never reaches the note hook.
    QTest::keyClick(page->Prg_M(), Qt::Key_Down);
    EXPECT_EQ(played, (std::vector<std::string>{"a", "q"}));
    EXPECT_EQ(page->Prg_M()->core().list().listIndex(), 4);
    page->setParent(nullptr);
}

// The page keeps no quit handler of its own: a quit answered No leaves it on
// screen.
TEST_F(GeneticsPageTest, AQuitAnsweredNoLeavesThePageVisible) {
    // The application's menu handlers are installed, so the quit goes to the shared handler.
    App::_ApplicationAddMenuHandlers();
    QWidget host;
    page->setParent(&host);
    host.show();
    EXPECT_FALSE(MenuHandlers::HasWindowHandler(page.get(), "FileQuit"));
    dialogs.answer(1);  // No
    // Dispatch reports the quit as handled, asks one question with the quit text, and leaves
    // QUITED unset.
    EXPECT_TRUE(MenuHandlers::Dispatch("FileQuit", page.get()));
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].text, Additions_Module::kQuitQuestion);
    EXPECT_FALSE(Additions_Module::QUITED);
    EXPECT_TRUE(page->isVisible());
    // The page is still at its default place and size.
    EXPECT_EQ(page->geometry(), QRect(0, 0, SndMutCont_P::kWidth, SndMutCont_P::kHeight));
    page->setParent(nullptr);
}

// A parent list of 128 named rows and the offspring list's 20-pixel rows,
// painted offscreen over a solid skin; the parent list's full repaint time is
// printed, with no pass or fail on it.
TEST_F(GeneticsPageTest, TheListsPaintTheirRowsOverTheSkin) {
    test::SolidSkin skin;
    for (long long n = 0; n < 128; ++n) {
        DM::bankProgram(1, n)->SetData(test::counting(400, 2));
        DM::bankProgram(1, n)->SetName("Row " + std::to_string(n));
    }
    for (std::size_t i = 0; i < 128; ++i) Module_GenSupport::MW_Kid_P[i].SetData(test::counting(400, 5));
    page->Prg_M()->core().Populate_Bank(1);
    page->List_Kids()->core().Populate_FromKids();
    // The parent list is made tall enough for all 128 rows of 32 pixels, plus 4, so one render
    // covers every row; the time printed is for that render.
    page->Prg_M()->resize(218, 128 * 32 + 4);
    QWidget host;
    page->setParent(&host);
    host.show();
    QImage image(page->Prg_M()->viewport()->size(), QImage::Format_RGB32);
    QElapsedTimer clock;
    clock.start();
    page->Prg_M()->viewport()->render(&image);
    std::printf("parent list, 128 rows: %.2f ms\n", static_cast<double>(clock.nsecsElapsed()) / 1e6);
    const QRgb lcd = test::SolidSkin::colour(Skin::MoLCD);
    // A point two pixels inside row 127 shows the skin's LCD colour.
    EXPECT_EQ(image.pixel(2, 127 * 32 + 2), lcd);

    QImage kids(page->List_Kids()->viewport()->size(), QImage::Format_RGB32);
    page->List_Kids()->viewport()->render(&kids);
    if (const char* file = std::getenv("VX_ROWS")) kids.save(file);
    EXPECT_EQ(kids.pixel(2, 2), lcd);
    // The offspring list's rows are 20 high, so row 5 begins at y 100.
    EXPECT_EQ(kids.pixel(2, 20 * 5 + 2), lcd);
    page->setParent(nullptr);
}

// VX_SHOT=<file.png> saves the page over the generator backdrop.
TEST_F(GeneticsPageTest, Picture) {
    // The skin pictures load from the source tree's resources, and the old folder is put back at
    // the end so other tests keep their own pictures.
    const auto resources = resourcesFolder();
    setResourcesFolder(std::filesystem::path(VX_SOURCE_DIR) / "resources");
    SkinPictures::resetAll();
    for (long long n = 0; n < 128; ++n) {
        DM::bankProgram(0, n)->SetData(test::counting(400, 2));
        DM::bankProgram(0, n)->SetName("Program " + std::to_string(n + 1));
    }
    // Both parent lists show bank 0 with numbered names, so the picture has filled rows.
    page->Prg_M()->core().Populate_Bank(0);
    page->Prg_D()->core().Populate_Bank(0);
    QWidget host;
    // The host matches the page's design size and paints the same dark ground as the filter
    // panel's picture.
    host.resize(1068, 600);
    QPalette ground = host.palette();
    ground.setColor(QPalette::Window, QColor(0x31, 0x31, 0x31));
    host.setPalette(ground);
    host.setAutoFillBackground(true);
    page->setParent(&host);
    host.show();
    const QImage shot = host.grab().toImage();
    if (const char* file = std::getenv("VX_SHOT")) shot.save(file);
    EXPECT_FALSE(shot.isNull());
    page->setParent(nullptr);
    SkinPictures::resetAll();
    setResourcesFolder(resources);
}

}  // namespace
}  // namespace vx

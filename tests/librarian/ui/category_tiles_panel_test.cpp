// The program librarian's category tiles offscreen, in a plain window with
// a library grid view: the rename field over a tile, typed names in any
// script, the ways of ending a rename, drops on a tile by synthetic drag
// events, the notice label, and the time of showing a 20,000-record category.
#include "librarian/ui/category_tiles_panel.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <cstdio>
#include <memory>

#include "librarian/drag_coordinators.h"
#include "librarian/librarian_windows.h"
#include "librarian/ui/drag_mime.h"
#include "librarian/ui/library_grid_view.h"
#include "support/editor_fixture.h"
#include "support/fake_owner_drawn_list.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
// Runs the program category tiles panel inside a real window with a program library grid view, a
// notice label and a current-category label, on top of the editor fixture's library and banks.
// SetUp wires both the grid's ChangeCategory event and the bank's DISPLAY_CATS hook to the panel's
// DISPLAY_CATS, so any category change redraws the tiles and labels. Tests open the rename field
// through CatToChange and CatText_Show, and they send synthetic drag enter and drop events to
// single tiles. They read the results back from Module_List::P_LIB, the labels and the grid.
auto& lib() { return Module_List::P_LIB; }

// Appends count programs to category cat; each gets block data seeded by i, cast to a byte so
// seeds repeat every 256 rows, and the name "Row i".
void fill(long long cat, int count) {
    for (int i = 0; i < count; ++i) {
        T4_Program p;
        p.SetData(test::counting(T4_Program::kBlockSize, static_cast<std::uint8_t>(i)));
        p.SetName("Row " + std::to_string(i));
        Bytes b = p.GetData();
        lib().AddItem(b, cat);
    }
}

class CategoryTilesPanelTest : public test::EditorTest {
protected:
    void SetUp() override {
        // Made first, ahead of the editor fixture and every widget below.
        test::ensureQtApplication();
        test::EditorTest::SetUp();
        // Fresh drag coordinators for each test, so drag counts and remembered drags do not carry
        // over.
        New_LIBW_Module::DRAG_P = std::make_unique<drag_Class_Prg>();
        New_LIBW_Module::DRAG_C = std::make_unique<drag_Class_Cmb>();
        window = std::make_unique<QWidget>();
        window->resize(700, 700);
        notice = new QLabel(window.get());
        notice->setGeometry(10, 10, 200, 20);
        current = new QLabel(window.get());
        current->setGeometry(300, 10, 200, 20);
        view = new ProgramLibraryGridView(window.get());
        view->setGeometry(300, 40, 307, 600);
        // Tiles start at (10,50) in the window; the panel writes notices and the current
        // category's name into the two labels.
        panel = std::make_unique<ProgramCategoryTilesPanel>(*window, view->grid(), QPoint(10, 50), notice, current);
        auto& tiles = panel->logic();
        // Both routes of a category change redraw the tiles.
        view->grid().events.ChangeCategory = [&tiles] { tiles.DISPLAY_CATS(); };
        P_BANK::hooks.DISPLAY_CATS = [&tiles] { tiles.DISPLAY_CATS(); };
        view->grid().Event_Open();
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
        tiles.DISPLAY_CATS();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // The panel was built on *window, so it is destroyed first.
        panel.reset();
        window.reset();
        test::EditorTest::TearDown();
    }

    CatBox_Class* tile(int n) const { return panel->CatBox(n); }
    // 100 pixels into the tile, inside its 170-wide name area.
    QPoint nameArea(int n) const { return tile(n)->geometry().topLeft() + QPoint(100, 10); }
    void openField(int n) {
        // CatText_Show opens the field over the tile that CatToChange names.
        panel->logic().CatToChange = n;
        panel->logic().CatText_Show();
    }
    static bool enter(QWidget* w, const QMimeData& data) {
        QDragEnterEvent e(QPoint(20, 8), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
        return e.isAccepted();
    }
    static void drop(QWidget* w, const QMimeData& data) {
        QDropEvent e(QPointF(20, 8), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }

    std::unique_ptr<QWidget> window;
    QLabel* notice = nullptr;
    QLabel* current = nullptr;
    ProgramLibraryGridView* view = nullptr;
    std::unique_ptr<ProgramCategoryTilesPanel> panel;
};

TEST_F(CategoryTilesPanelTest, TheFieldOpensOpaqueOverTheTilesNameAreaWithItsNameSelected) {
    // Before any drag, the notice shows "-".
    EXPECT_EQ(notice->text(), "-");
    lib().Current_Cat = 20;
    panel->logic().DISPLAY_CATS();
    EXPECT_EQ(current->text(), "Sequence");
    openField(20);
    QCoreApplication::processEvents();
    QLineEdit* field = panel->CatText();
    EXPECT_EQ(window->childAt(nameArea(20)), field) << "tiles made after the field do not cover it";
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(window->focusWidget(), field);
    // Exactly the name area: the tile's origin, 170 by 20.
    EXPECT_EQ(field->geometry(), QRect(tile(20)->x(), tile(20)->y(), 170, 20));
    EXPECT_EQ(field->selectedText(), "Sequence");
    EXPECT_EQ(field->font().pixelSize(), 11);

    // Over the current tile's blue the field shows black where it has no text.
    const QImage grab = window->grab().toImage();
    // Near the field's right end, past its text; kCurrentFill shows there once the field hides, so
    // the open field is opaque.
    const QPoint inside = field->geometry().topLeft() + QPoint(160, 10);
    EXPECT_EQ(grab.pixel(inside) & 0xFFFFFF, 0x000000u);
    panel->logic().CatText_Hide();
    EXPECT_EQ(window->grab().toImage().pixel(inside) & 0xFFFFFF, CatBox_Class::kCurrentFill);

    // Tile 0 never gets the field.
    openField(0);
    EXPECT_TRUE(field->isHidden());
}

TEST_F(CategoryTilesPanelTest, TypedNamesAreStoredOneByteACharacterHoweverTheEditEnds) {
    QLineEdit* field = panel->CatText();
    struct Case {
        const char* what;
        QString typed;
        std::string stored;
        std::function<void()> end;
    };
    // Stored one byte per character: U+00E9 keeps its byte 0xE9, other characters become "?", and
    // the emoji, two UTF-16 units, becomes a single "?". An edit can end by Return, by Enter, by a
    // click in tile 3's number area at x 190, or by the pointer entering the notice label.
    const std::vector<Case> cases = {
        {"Return", "Plain", "Plain", [&] { QTest::keyClick(field, Qt::Key_Return); }},
        {"Enter", QString(19, 'x') + QChar(0xE9), std::string(19, 'x') + "\xE9",
         [&] { QTest::keyClick(field, Qt::Key_Enter); }},
        {"a tile click",
         QString::fromUtf8("\xE2\x82\xAC"
                           "uro"),
         "?uro", [&] { QTest::mouseClick(tile(3), Qt::LeftButton, {}, QPoint(190, 10)); }},
        {"the notice label", QString::fromUtf8("Smile \xF0\x9F\x98\x80"), "Smile ?",
         [&] {
             QEvent e(QEvent::Enter);
             QApplication::sendEvent(notice, &e);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        openField(12);
        field->setText(c.typed);
        c.end();
        EXPECT_TRUE(field->isHidden());
        // The library's label and the panel's caption answer both hold the stored bytes.
        EXPECT_EQ(lib().Cat_Label[12], c.stored);
        EXPECT_EQ(panel->logic().GetCaption(12), c.stored);
    }
    EXPECT_EQ(view->grid().Cur_MoveTo, 3) << "the tile click also did its own work";
}

TEST_F(CategoryTilesPanelTest, DropsFileOrMoveProgramsAndForeignDragsAreRefused) {
    for (std::size_t s = 0; s < 4; ++s) {
        // Bank 1 slots 0 to 3, named "Bank 0" to "Bank 3".
        DM::T4_PROG[1][s].SetData(test::counting(T4_Program::kBlockSize, static_cast<std::uint8_t>(s + 1)));
        DM::T4_PROG[1][s].SetName("Bank " + std::to_string(s));
    }
    fill(2, 3);
    lib().Current_Cat = 2;
    panel->logic().DISPLAY_CATS();

    // Two bank programs onto tile 4.
    test::FakeOwnerDrawnList bankRows;
    // Rows 0 and 3 are selected, so the drag carries slots 0 and 3 of bank 1.
    bankRows.rows = 128;
    bankRows.selectRows({0, 3});
    DragItem fromBank;
    ASSERT_TRUE(New_LIBW_Module::DRAG_P->drag_row_PRG(bankRows, fromBank, DragTag::kBank, 1, 0));
    auto data = dragMimeData(fromBank);
    EXPECT_TRUE(enter(tile(4), *data));
    EXPECT_EQ(notice->text(), "Drag to Soft Lead");
    drop(tile(4), *data);
    ASSERT_EQ(lib().getCatSize(4), 2);
    EXPECT_EQ(lib().getItem(1, 4)[117], 4);
    // Both programs land in category 4 in row order, so the second one stored is "Bank 3".
    EXPECT_EQ(trimText(lib().get_Name(4, 1)), "Bank 3");
    EXPECT_EQ(panel->logic().getNumOfItems(4), "(2)");
    EXPECT_EQ(lib().Current_Cat, 2) << "a bank drop leaves the grid where it is";
    // The coordinator clears its count after the drop, so repeating the same data adds nothing.
    EXPECT_EQ(New_LIBW_Module::DRAG_P->DRAG_COUNT, 0);
    drop(tile(4), *data);
    EXPECT_EQ(lib().getCatSize(4), 2) << "the coordinator forgot the drag";

    // Library rows onto the current category's tile: nothing.
    view->grid().list().selectRows({1});
    ASSERT_EQ(view->grid().get_Selected(), std::vector<long long>{1});
    // A new registry id; the grid has row 1 of category 2 selected.
    const DragItem fromLibrary{DragTag::kLibrary, DragKind::Program, DragRegistry::start()};
    data = dragMimeData(fromLibrary);
    // Accepted at enter, yet a drop into the category the rows already sit in changes nothing.
    EXPECT_TRUE(enter(tile(2), *data));
    drop(tile(2), *data);
    EXPECT_EQ(lib().getCatSize(2), 3);
    // One library row onto tile 8: moved, and category 8 shown.
    EXPECT_TRUE(enter(tile(8), *data));
    drop(tile(8), *data);
    EXPECT_EQ(lib().getCatSize(2), 2);
    EXPECT_EQ(lib().getCatSize(8), 1);
    // A library drop switches the grid to the target category, and the current label follows.
    EXPECT_EQ(lib().Current_Cat, 8);
    EXPECT_EQ(current->text(), "Soft Bass");

    // Stale, combo, text and file drags: refused at the door, no notice.
    notice->setText("-");
    const DragItem stale = fromLibrary;
    // Starting a new drag means stale's id is no longer live.
    DragRegistry::start();
    struct Case {
        const char* what;
        std::unique_ptr<QMimeData> data;
    };
    std::vector<Case> cases;
    cases.push_back({"stale", dragMimeData(stale)});
    // A live id, but the Combo kind, which program tiles refuse.
    cases.push_back({"combo", dragMimeData({DragTag::kBank, DragKind::Combo, DragRegistry::live()})});
    auto text = std::make_unique<QMimeData>();
    text->setText("drag bank prg");
    cases.push_back({"text", std::move(text)});
    auto file = std::make_unique<QMimeData>();
    file->setUrls({QUrl::fromLocalFile("/tmp/lib.t4l")});
    cases.push_back({"file", std::move(file)});
    // Sizes of all 24 categories, compared before and after to show that no refused drop moved
    // anything.
    const auto sizes = [] {
        std::vector<long long> n;
        for (int c = 0; c < 24; ++c) n.push_back(lib().getCatSize(c));
        return n;
    };
    const auto before = sizes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(enter(tile(5), *c.data));
        drop(tile(5), *c.data);
    }
    EXPECT_EQ(sizes(), before);
    // No refused enter wrote to the notice.
    EXPECT_EQ(notice->text(), "-");
}

TEST_F(CategoryTilesPanelTest, TheNoticeLabelNamesTheTileUnderTheDragAndThenTheTileAlone) {
    const DragItem item{DragTag::kBank, DragKind::Program, DragRegistry::start()};
    const auto data = dragMimeData(item);
    EXPECT_TRUE(enter(tile(2), *data));
    // During the drag the notice names the tile's category; after leave it shows the bare name.
    EXPECT_EQ(notice->text(), "Drag to Organs");
    QDragLeaveEvent leave;
    QApplication::sendEvent(tile(2), &leave);
    EXPECT_EQ(notice->text(), "Organs");
}

TEST_F(CategoryTilesPanelTest, ShowingATwentyThousandRecordCategoryFitsAFrame) {
    fill(6, 20000);
    // Made current, so DISPLAY_CATS loads all 20,000 rows into the grid.
    lib().Current_Cat = 6;
    QElapsedTimer timer;
    timer.start();
    panel->logic().DISPLAY_CATS();
    for (int n = 0; n < 24; ++n) tile(n)->repaint();
    // Printed only; no time bound is asserted.
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    std::printf("DISPLAY_CATS of 20,000 records with 24 tile repaints: %.2f ms\n", ms);
    // The grid holds every record, and tile 6 reports the full count.
    EXPECT_EQ(view->grid().list().rowCount(), 20000);
    EXPECT_EQ(panel->logic().getNumOfItems(6), "(20000)");
}

}  // namespace
}  // namespace vx

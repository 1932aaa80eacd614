// The category tiles inside both librarian windows, offscreen and run for
// the program and the combo window alike: the tile pop-up at the click's
// place, the rename field over its tile and every way of leaving it, and
// drops on a tile by synthetic drag events with both windows shown, and the
// current-category label following every road that changes what is shown.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <fstream>
#include <functional>

#include "base/menu_handlers.h"
#include "librarian/drag_coordinators.h"
#include "librarian/ui/drag_mime.h"
#include "librarian/ui/librarian_window.h"
#include "support/editor_fixture.h"
#include "support/temp_folder.h"
#include "support/ui/input_events.h"
#include "support/ui/qt_application.h"
#include "transfer/transmit_support.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;

// Maps each librarian kind to what the typed tests need from its window: how to open and delete
// it, its drag coordinator, its transfer targets and its bank records. Other names the opposite
// kind, so a test can keep both windows shown at once.
template <class Kind>
struct Side;

template <>
struct Side<ProgramLibrarian> {
    using Other = ComboLibrarian;
    // Bank index passed to drag_row_PRG when a drag starts from this window's bank grid.
    static constexpr long long kBank = 0;
    static ProgramLibrarianWindow* show() { return P_BANK::window(); }
    // Deletes whatever window P_BANK::existing returns; TearDown calls this for both kinds, so no
    // window outlives a test.
    static void close() { delete P_BANK::existing(); }
    static auto& drags() { return *New_LIBW_Module::DRAG_P; }
    static auto& targets() { return Transmit_Support::programTargets; }
    static auto& bankRecord(std::size_t slot) { return DM::T4_PROG[kBank][slot]; }
    // Gives each of the 128 bank slots distinct data, counting up from the slot number, and the
    // name "Bank <slot>", so a dropped record can be identified by name, as "Bank 3" is in the
    // drop test.
    static void fillBank() {
        for (std::size_t s = 0; s < 128; ++s) {
            auto& p = DM::T4_PROG[kBank][s];
            p.SetData(test::counting(T4_Program::kBlockSize, static_cast<std::uint8_t>(s)));
            p.SetName("Bank " + std::to_string(s));
        }
    }
};

template <>
struct Side<ComboLibrarian> {
    using Other = ProgramLibrarian;
    static constexpr long long kBank = 0;
    static ComboLibrarianWindow* show() { return C_BANK::window(); }
    static void close() { delete C_BANK::existing(); }
    static auto& drags() { return *New_LIBW_Module::DRAG_C; }
    static auto& targets() { return Transmit_Support::comboTargets; }
    static auto& bankRecord(std::size_t slot) { return DM::T4_COMB[0][slot]; }
    // The same fill as the program side, on the combo bank with the combo block size.
    static void fillBank() {
        for (std::size_t s = 0; s < 128; ++s) {
            auto& c = DM::T4_COMB[0][s];
            c.SetData(test::counting(T4_Combo::kBlockSize, static_cast<std::uint8_t>(s)));
            c.SetName("Bank " + std::to_string(s));
        }
    }
};

// Typed fixture run once per window kind; S is that kind's Side and Record is the kind's library
// record type.
template <class Kind>
class LibrarianWindowTiles : public test::EditorTest {
protected:
    using S = Side<Kind>;
    using Record = typename Kind::LibraryKind::Record;

    // The Qt application must exist before the base fixture sets up. The bank number is reset to
    // 0, and both drag coordinators are recreated so no drag count carries over from an earlier
    // test.
    void SetUp() override {
        test::ensureQtApplication();
        test::EditorTest::SetUp();
        PM::Cur_SBn = 0;
        New_LIBW_Module::DRAG_P = std::make_unique<drag_Class_Prg>();
        New_LIBW_Module::DRAG_C = std::make_unique<drag_Class_Cmb>();
    }
    // Clears the active window, deletes both windows, then drops both coordinators, all before the
    // base fixture's own teardown.
    void TearDown() override {
        QApplication::setActiveWindow(nullptr);
        Side<Kind>::close();
        Side<typename S::Other>::close();
        New_LIBW_Module::DRAG_P.reset();
        New_LIBW_Module::DRAG_C.reset();
        test::EditorTest::TearDown();
    }

    static auto& lib() { return Kind::library(); }
    // Adds count records to category cat, each with data counting from i + 1 so no two are equal,
    // named "Row 0", "Row 1" and so on; fill(2, 3) leaves three rows in category 2.
    static void fill(long long cat, int count) {
        for (int i = 0; i < count; ++i) {
            Record r;
            r.SetData(test::counting(Record::kBlockSize, static_cast<std::uint8_t>(i + 1)));
            r.SetName("Row " + std::to_string(i));
            Bytes b = r.GetData();
            lib().AddItem(b, cat);
        }
    }
    // Sends a right-button press carrying both the local point and its screen position; the tile's
    // pop-up is expected to report that screen position as its place.
    static void rightPress(QWidget* w, QPoint at) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    static void send(QWidget* w, QEvent::Type type) {
        QEvent e(type);
        QApplication::sendEvent(w, &e);
    }
    // Returns whether the tile accepted the drag entering at (20, 8); a refused drag leaves the
    // event unaccepted.
    static bool enter(QWidget* w, const QMimeData& data) {
        QDragEnterEvent e(QPoint(20, 8), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
        return e.isAccepted();
    }
    // Sends the drop whether or not the enter was accepted, so the tests also see that a refused
    // drop changes nothing.
    static void drop(QWidget* w, const QMimeData& data) {
        QDropEvent e(QPointF(20, 8), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
};

using Kinds = ::testing::Types<ProgramLibrarian, ComboLibrarian>;
// Names the typed instances ProgramWindow and ComboWindow in test output.
struct KindNames {
    template <class Kind>
    static std::string GetName(int) {
        return std::is_same_v<Kind, ProgramLibrarian> ? "ProgramWindow" : "ComboWindow";
    }
};
TYPED_TEST_SUITE(LibrarianWindowTiles, Kinds, KindNames);

TYPED_TEST(LibrarianWindowTiles, TheRenameFieldOpensOverItsTileAndEveryWayOfLeavingItStoresTheName) {
    // Category 20 is made current before the window opens, and the window is made active, because
    // one of the rename endings below is deactivation.
    this->lib().Current_Cat = 20;
    auto* w = TestFixture::S::show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(w->LibGrid()->grid().Enabled);
    QLineEdit* field = w->CatText();
    CatBox_Class* tile = w->CatBox(20);

    // The pop-up at the click's place on the screen; its rename entry opens the field.
    this->dialogs.answerMenu(6);
    // The scripted menu answer is set before the press, so the pop-up takes that answer; the
    // recorded question's text is the screen point written as "x,y".
    this->rightPress(tile, {30, 8});
    ASSERT_EQ(this->dialogs.asked().back().kind, "menu");
    const QPoint screen = tile->mapToGlobal(QPoint(30, 8));
    EXPECT_EQ(this->dialogs.asked().back().text, std::to_string(screen.x()) + "," + std::to_string(screen.y()));
    // Lets the menu's chosen action run before the field is examined.
    QCoreApplication::processEvents();
    const QPoint nameArea = tile->geometry().topLeft() + QPoint(100, 10);
    // The point lies on the tile under the field, so hit-testing must find the field, not the
    // tile.
    EXPECT_EQ(w->content()->childAt(nameArea), field) << "tiles made after the field do not cover it";
    EXPECT_TRUE(field->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), field);
    // The field is 170 by 20 pixels at the tile's own top-left corner.
    EXPECT_EQ(field->geometry(), QRect(tile->x(), tile->y(), 170, 20));
    // The whole current name is selected on opening, so typing replaces it.
    EXPECT_EQ(field->selectedText(), "Sequence");
    const QPoint inside = field->geometry().topLeft() + QPoint(160, 10);
    // The alpha byte is masked off, so only the colour is compared with black.
    EXPECT_EQ(w->content()->grab().toImage().pixel(inside) & 0xFFFFFF, 0x000000u) << "opaque over the tile's blue";

    // One way of closing the field: the text typed, the name expected in Cat_Label, and the action
    // that ends editing.
    struct Ending {
        const char* what;
        QString typed;
        std::string stored;
        std::function<void()> end;
    };
    // Names are kept as single bytes: "é" is stored as byte 0xE9, and the euro sign, which has no
    // single byte, is expected to come back as "?".
    const std::vector<Ending> endings = {
        {"Return", "By Return", "By Return", [&] { QTest::keyClick(field, Qt::Key_Return); }},
        {"Enter", QString(19, 'e') + QChar(0xE9), std::string(19, 'e') + "\xE9",
         [&] { QTest::keyClick(field, Qt::Key_Enter); }},
        {"a tile click", QString::fromUtf8("\xE2\x82\xAC") + "uro", "?uro",
         [&] {
             // The press at (190, 10) on tile 3 both ends the rename and does the tile's own work,
             // which is checked after the loop.
             test::pressAt(w->CatBox(3), {190, 10});
         }},
        {"the notice label", "By Notice", "By Notice", [&] { TestFixture::send(w->label("NotifyT"), QEvent::Enter); }},
        {"the bank grid", "By Bank Grid", "By Bank Grid", [&] { TestFixture::send(w->PrgGrid(), QEvent::Enter); }},
        {"the library grid", "By Library Grid", "By Library Grid",
         [&] { TestFixture::send(w->LibGrid(), QEvent::Enter); }},
        {"deactivation", "By Leaving", "By Leaving", [] { QApplication::setActiveWindow(nullptr); }},
    };
    // Each ending reopens the field on category 20 by setting CatToChange and calling
    // CatText_Show, so every ending starts from an open field whatever the previous one left. The
    // label is decoded as Latin-1 to match the stored bytes.
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.what);
        QApplication::setActiveWindow(w);
        w->logic().Tiles().CatToChange = 20;
        w->logic().Tiles().CatText_Show();
        ASSERT_TRUE(field->isVisible());
        field->setText(e.typed);
        e.end();
        EXPECT_TRUE(field->isHidden());
        EXPECT_EQ(this->lib().Cat_Label[20], e.stored);
        EXPECT_EQ(w->label("CurCLab")->text(), QString::fromLatin1(e.stored.data(), qsizetype(e.stored.size())));
    }
    // Cur_MoveTo is 3 only because the tile-click ending pressed tile 3.
    EXPECT_EQ(w->LibGrid()->grid().Cur_MoveTo, 3) << "the tile click also did its own work";
}

TYPED_TEST(LibrarianWindowTiles, DropsOnATileTakeOnlyTheWindowsOwnLiveDrags) {
    using S = typename TestFixture::S;
    using OtherSide = Side<typename S::Other>;
    // Both banks are filled because the other window's bank supplies the drag that must be refused
    // below.
    S::fillBank();
    OtherSide::fillBank();
    this->fill(2, 3);
    this->lib().Current_Cat = 2;
    auto* other = OtherSide::show();
    auto* w = S::show();
    QLabel* notice = w->label("NotifyT");
    // "-" is the notice's resting text; the refused drags later must leave it in place.
    EXPECT_EQ(notice->text(), "-");

    // Two records dragged from the window's own bank grid onto tile 4.
    w->PrgGrid()->selectRows({0, 3});
    DragItem fromBank;
    // Rows 0 and 3 of the window's own bank become one live drag item tagged as a bank drag.
    ASSERT_TRUE(S::drags().drag_row_PRG(w->PrgGrid()->grid().list(), fromBank, DragTag::kBank, S::kBank, 0));
    auto data = dragMimeData(fromBank);
    // Entering tile 4 shows "Drag to" plus the tile's name on the notice, and leaving shows the
    // name alone.
    EXPECT_TRUE(this->enter(w->CatBox(4), *data));
    EXPECT_EQ(notice->text(), "Drag to Soft Lead");
    QDragLeaveEvent leave;
    QApplication::sendEvent(w->CatBox(4), &leave);
    EXPECT_EQ(notice->text(), "Soft Lead");
    // A drag comes back over the tile before it drops.
    EXPECT_TRUE(this->enter(w->CatBox(4), *data));
    // Dropping adds the selected records in selection order, so the second record in category 4,
    // index 1, is bank slot 3, and its category byte is rewritten to 4.
    this->drop(w->CatBox(4), *data);
    ASSERT_EQ(this->lib().getCatSize(4), 2);
    EXPECT_EQ(this->lib().getItem(1, 4)[LibraryClass<typename TypeParam::LibraryKind>::kCategoryByte], 4);
    EXPECT_EQ(trimText(this->lib().get_Name(4, 1)), "Bank 3");
    // The tile's count reads "(2)" after the two records arrive.
    EXPECT_EQ(w->logic().Tiles().getNumOfItems(4), "(2)");
    EXPECT_EQ(this->lib().Current_Cat, 2) << "a bank drop leaves the grid where it is";

    // Library rows: onto the current category's tile nothing; one row onto tile 8 moves and the grid follows.
    w->LibGrid()->selectRows({1});
    // A fresh registration with DragRegistry::start makes this library drag live; it carries the
    // selected row 1 of category 2.
    data = dragMimeData({DragTag::kLibrary, TypeParam::BankKind::kDragKind, DragRegistry::start()});
    EXPECT_TRUE(this->enter(w->CatBox(2), *data));
    // A drop on the tile of the category already shown leaves its three rows in place.
    this->drop(w->CatBox(2), *data);
    EXPECT_EQ(this->lib().getCatSize(2), 3);
    EXPECT_TRUE(this->enter(w->CatBox(8), *data));
    // The row moves from category 2 to category 8, and the window switches to category 8 with that
    // name on the label.
    this->drop(w->CatBox(8), *data);
    EXPECT_EQ(this->lib().getCatSize(2), 2);
    EXPECT_EQ(this->lib().getCatSize(8), 1);
    EXPECT_EQ(this->lib().Current_Cat, 8);
    EXPECT_EQ(w->label("CurCLab")->text(), "Soft Bass");

    // The other window's drag, a stale one, text and files: refused at the door, no notice.
    other->PrgGrid()->selectRows({1});
    DragItem fromOther;
    // A live drag from the other window's bank, row 1, which this window must refuse.
    ASSERT_TRUE(OtherSide::drags().drag_row_PRG(other->PrgGrid()->grid().list(), fromOther, DragTag::kBank,
                                                OtherSide::kBank, 1));
    std::vector<std::pair<const char*, std::unique_ptr<QMimeData>>> refused;
    refused.emplace_back("the other kind", dragMimeData(fromOther));
    // fromBank was already dropped above, so its data now stands for a stale drag.
    refused.emplace_back("stale", dragMimeData(fromBank));
    auto text = std::make_unique<QMimeData>();
    text->setText("drag bank prg");
    refused.emplace_back("text", std::move(text));
    auto file = std::make_unique<QMimeData>();
    file->setUrls({QUrl::fromLocalFile("/tmp/lib.t4l")});
    refused.emplace_back("file", std::move(file));
    notice->setText("-");
    // Takes a snapshot of the sizes of categories 0 to 23, compared before and after the refused
    // drops.
    const auto sizes = [this] {
        std::vector<long long> n;
        for (int c = 0; c < 24; ++c) n.push_back(this->lib().getCatSize(c));
        return n;
    };
    const auto before = sizes();
    for (const auto& [what, mime] : refused) {
        SCOPED_TRACE(what);
        // Each refused kind must be turned away at the enter, and its drop must add nothing.
        EXPECT_FALSE(this->enter(w->CatBox(5), *mime));
        this->drop(w->CatBox(5), *mime);
    }
    EXPECT_EQ(sizes(), before);
    EXPECT_EQ(notice->text(), "-");
    // Refusing the other window's drag must not use it up: that window's coordinator still holds
    // one drag.
    EXPECT_EQ(OtherSide::drags().DRAG_COUNT, 1) << "the other window's drag is still its own";
}

TYPED_TEST(LibrarianWindowTiles, TheCurrentCategoryLabelFollowsEveryRoadThatChangesTheCategoryShown) {
    using S = typename TestFixture::S;
    using Record = typename TestFixture::Record;
    using Tiles = CategoryTiles<typename TypeParam::LibraryKind>;
    auto& lib = this->lib();
    // Installs the library targets so that records arriving from the instrument reach the library.
    installLibraryTargets();
    S::fillBank();
    // Bank slot 4 is given category 14, which the arrow road below is expected to show.
    S::bankRecord(4).SetCat(14);
    this->fill(2, 3);
    this->fill(5, 2);
    lib.Current_Cat = 2;
    auto* w = S::show();
    QApplication::setActiveWindow(w);
    ASSERT_TRUE(w->LibGrid()->grid().Enabled);

    // Builds record bytes with a chosen name and category, as an arriving or imported record
    // carries them.
    const auto record = [](long long cat, const std::string& name) {
        Record r;
        r.SetData(test::counting(Record::kBlockSize, 40));
        r.SetName(name);
        r.SetCat(cat);
        return r.GetData();
    };
    test::TempFolder folder;
    // Writes bytes into the temporary folder and returns the path, for the file dialog's scripted
    // answer.
    const auto writeFile = [&](const std::string& name, const Bytes& bytes) {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    };
    // Scripts the pop-up's answer to entry, then right-presses the tile so that entry runs.
    const auto menuOnTile = [&](int tile, int entry) {
        this->dialogs.answerMenu(entry);
        this->rightPress(w->CatBox(tile), {30, 8});
    };
    const auto click = [](QWidget* c) {
        test::pressAt(c, {5, 5});
        test::releaseAt(c, {5, 5});
    };

    // One way the shown category changes: the action, the category expected afterwards and its
    // expected name.
    struct Road {
        const char* what;
        std::function<void()> take;
        long long shown;
        std::string name;  // empty: the category's built-in name
    };
    // The roads run in order on shared state, each starting where the last one left off. The
    // rename is undone by the reset. The copied row is the one moved to category 8. An arriving
    // record goes to the category passed to addToLibraryGrid, 17, not the category 0 it carries.
    // The file's label is restored before loading, so only the load can bring it back.
    const std::vector<Road> roads = {
        {"a tile's name clicked",
         [&] {
             // Pressing tile 5's name switches the grid to category 5, which holds the two rows
             // from fill(5, 2).
             test::pressAt(w->CatBox(5), {30, 8});
         },
         5, ""},
        {"the tile pop-up's rename",
         [&] {
             menuOnTile(5, Tiles::kRename);
             w->CatText()->setText("Renamed");
             QTest::keyClick(w->CatText(), Qt::Key_Return);
         },
         5, "Renamed"},
        {"the tile pop-up's name reset", [&] { menuOnTile(5, Tiles::kReset); }, 5, ""},
        {"the tile pop-up's clear", [&] { menuOnTile(5, Tiles::kClear); }, 5, ""},
        {"a library row dropped on a tile",
         [&] {
             // Tile 2 is shown first so that the dragged row 1 comes from category 2.
             test::pressAt(w->CatBox(2), {30, 8});
             w->LibGrid()->selectRows({1});
             const auto data = dragMimeData({DragTag::kLibrary, TypeParam::BankKind::kDragKind, DragRegistry::start()});
             this->enter(w->CatBox(8), *data);
             this->drop(w->CatBox(8), *data);
         },
         8, ""},
        {"one copied record pasted on a tile",
         [&] {
             // Row 0 is the row the previous road moved into category 8; pasting it on tile 11
             // switches the view to 11.
             w->LibGrid()->selectRows({0});
             MenuHandlers::Dispatch("Librarian_Copy", w);
             menuOnTile(11, Tiles::kPaste);
         },
         11, ""},
        {"one bank record through the arrow",
         [&] {
             // Bank slot 4 goes to the library through the arrow and lands in category 14, set on
             // it earlier.
             w->PrgGrid()->selectRows({4});
             click(w->arrow("but_ARROW_toLib"));
         },
         14, ""},
        {"a record arriving from the instrument", [&] { S::targets().addToLibraryGrid(record(0, "Got"), 17); }, 17, ""},
        {"a single-record file imported",
         [&] {
             // The imported record carries category 19, and the window must switch to it.
             this->dialogs.answerFile(writeFile("one.rec", record(19, "Imported")));
             MenuHandlers::Dispatch("Librarian_LoadFile", w);
         },
         19, ""},
        {"a library file with its own labels loaded",
         [&] {
             // The label is set only while the file is collected, then put back to the default
             // name, so category 19 shows "From File" only if loading restores the labels stored
             // in the file.
             lib.setLabel(19, "From File");
             const Bytes file = lib.file_Collect();
             lib.setLabel(19, lib.Default_Category(19));
             this->dialogs.answerFile(writeFile("lib.t4l", file));
             click(w->button("but_Lib_LOAD"));
         },
         19, "From File"},
        {"the menu's clear category", [&] { MenuHandlers::Dispatch("Librarian_ClearCategory", w); }, 19, "From File"},
        {"a new library",
         [&] {
             // The scripted answer declines saving, and the new library shows category 0 with
             // default names.
             this->dialogs.answer(2);  // NO: nothing saved
             MenuHandlers::Dispatch("Librarian_New", w);
         },
         0, ""},
        {"a record arriving while the window is closed, then reopened",
         [&] {
             // The record arrives while the window is closed; reopening must show category 6 with
             // the new row.
             w->close();
             S::targets().addToLibraryGrid(record(0, "Late"), 6);
             S::show();
             QApplication::setActiveWindow(w);
         },
         6, ""},
    };
    // After each road, the current category, its stored label, the label widget read as Latin-1
    // and the grid's row count must all agree.
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        road.take();
        // An empty expected name means the category's built-in name from Default_Category.
        const std::string name = road.name.empty() ? lib.Default_Category(road.shown) : road.name;
        EXPECT_EQ(lib.Current_Cat, road.shown);
        EXPECT_EQ(lib.Cat_Label[static_cast<std::size_t>(road.shown)], name);
        EXPECT_EQ(w->label("CurCLab")->text(), QString::fromLatin1(name.data(), qsizetype(name.size())));
        EXPECT_EQ(w->LibGrid()->model()->rowCount(), lib.getCatSize(road.shown));
    }
}

}  // namespace
}  // namespace vx

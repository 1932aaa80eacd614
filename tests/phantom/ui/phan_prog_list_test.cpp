// The phantom collections' entry lists: stripes, blue selected names and the
// send icon, the clicks by column, the rename typed in place, the entry menu
// at the press, drags that only the editor's own live drags get into, and the
// typed keys left to the window.
#include "phantom/ui/phan_prog_list.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/ui/skin_pictures.h"
#include "librarian/drag_coordinators.h"
#include "librarian/ui/drag_mime.h"
#include "params/declarations.h"
#include "phantom/ui/phan_bank_list.h"
#include "support/editor_fixture.h"
#include "support/record_blocks.h"
#include "support/ui/held_key.h"
#include "support/ui/input_events.h"
#include "support/ui/qt_application.h"
#include "support/ui/solid_skin.h"
#include "widgets/ui/list_box_rows.h"

namespace vx {
namespace {

using test::counting;

// The fill behind the number and name of selected rows.
const QRgb kBlue = qRgb(0, 147, 217);
// Rows alternate between kEven (row 0, 2 and so on) and kOdd, and the stripes also run below the
// last row.
const QRgb kEven = qRgb(53, 53, 53);
const QRgb kOdd = qRgb(36, 36, 36);

// Entry i: counting bytes from seed * 7 + i, named "e<i>", category i % 24.
template <class Collection>
Bytes bankOf(int seed) {
    Bytes out;
    for (int i = 0; i < 128; ++i) {
        typename Collection::Record r;
        r.SetData(counting(Collection::kRecordSize, static_cast<std::uint8_t>(seed * 7 + i)));
        r.SetName("e" + std::to_string(i));
        r.SetCat(i % 24);
        // Each record's serialized bytes are appended, so a bank is 128 records of kRecordSize
        // bytes, one after another.
        const Bytes b = r.GetData();
        out.insert(out.end(), b.begin(), b.end());
    }
    return out;
}

// The window the panel would be: its keys recorded.
struct KeyWindow : QWidget {
    std::string keys;
    void keyPressEvent(QKeyEvent* e) override { keys += e->text().toStdString(); }
};

// The lists as the panel lays them out: eight entry rows visible.
template <class Collection>
struct Host {
    KeyWindow window;
    Phan_BankListClass<Collection>* banks;
    Phan_ProgListClass<Collection>* list;
    std::vector<std::string> statuses;

    explicit Host(Collection& c, int visibleRows = 8)
        : banks(new Phan_BankListClass<Collection>(&window)), list(new Phan_ProgListClass<Collection>(&window)) {
        window.resize(465, 600);
        // The bank list sits below the entry list, and the Host binds it to the entries through
        // populate.
        banks->setGeometry(10, 400, 445, 90);
        list->setGeometry(0, 0, 445, visibleRows * 22 + 2);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        int column = 0;
        // The columns are number, name, category and send icon. The send icon starts at x = 38 +
        // 240 + 110 = 388.
        for (int width : {38, 240, 110, 55}) list->setColumnWidth(column++, width);
        list->setFont(QFont("Helvetica", 11));
        banks->rows().selectionChanged = [&c] { c.Select_Bank(); };
        // Each status the list reports is appended, for example the "Sent:" line after a send.
        list->updateStatus = [this](const std::string& s) { statuses.push_back(s); };
        window.show();
        c.populate(banks->rows(), list->rows());
    }
    QPoint cellAt(int row, int column) const { return list->visualRect(list->model()->index(row, column)).center(); }
    QWidget* view() const { return list->viewport(); }
    QImage grab() const { return list->viewport()->grab().toImage(); }
    QLineEdit* editor() const { return list->viewport()->template findChild<QLineEdit*>(); }
};

class PhantomEntryLists : public test::EditorTest {
protected:
    // The Qt application is made once for the whole suite, before any fixture builds widgets.
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        EditorTest::SetUp();
        program = &make(FileH::Ph_P, 2);
        combo = &make(FileH::Ph_C, 1);
        // Holders for program and combo drags; the drag tests read targets and copies from them.
        New_LIBW_Module::DRAG_P = std::make_unique<drag_Class_Prg>();
        New_LIBW_Module::DRAG_C = std::make_unique<drag_Class_Cmb>();
        // Labels P0 to P23 for the 24 program categories.
        for (int c = 0; c < 24; ++c)
            Module_List::P_LIB.Cat_Label[static_cast<std::size_t>(c)] = "P" + std::to_string(c);
    }
    void TearDown() override {
        // Clears any drag launcher a test installed, so later tests do not call its capture.
        setDragLauncher({});
        EditorTest::TearDown();
    }

    template <class Collection>
    static Collection& make(std::unique_ptr<Collection>& global, int banks) {
        global = std::make_unique<Collection>();
        global->ACTIVE = true;
        // Bank 0 when there are banks; with no bank phan_BANK is -1.
        global->phan_BANK = banks > 0 ? 0 : -1;
        global->phan_PROG = 0;
        for (int b = 0; b < banks; ++b) global->add_Bank(bankOf<Collection>(b), "Bank " + std::to_string(b));
        return *global;
    }
    // The 16 All Notes Off messages, channel 1 first.
    static Bytes silence() {
        Bytes out;
        // Three bytes per channel make 48 bytes in all, the + 48 in every wire size checked below.
        for (int ch = 0; ch < 16; ++ch) out.insert(out.end(), {static_cast<std::uint8_t>(0xB0 + ch), 123, 0});
        return out;
    }
    Bytes tail(std::size_t n) const {
        const Bytes w = wire();
        // When fewer than n bytes were sent, the whole wire is returned.
        return n <= w.size() ? Bytes(w.end() - static_cast<std::ptrdiff_t>(n), w.end()) : w;
    }

    Phantom_P_Class* program = nullptr;
    Phantom_C_Class* combo = nullptr;
};

TEST_F(PhantomEntryLists, RowsAreStripedSelectedNamesBlueAndTheSendIconShowsAlsoBelowTheRows) {
    test::SolidSkin skin;
    const QRgb icon = test::SolidSkin::colour(Skin::SendPh_up);
    // The category column starts at 278, and 280 is two pixels inside it; the send column starts
    // at 388.
    const int category = 38 + 240 + 2, send = 38 + 240 + 110;
    {
        Host<Phantom_P_Class> host(*program);
        // selectRows takes an inclusive range here: rows 1, 2 and 3.
        host.list->rows().selectRows(1, 3);
        const QImage out = host.grab();
        if (const char* folder = std::getenv("VX_PHANTOM_ENTRY_LIST_PICTURES"))
            out.save(QDir(folder).filePath("phantom_entry_list.png"));
        struct Row {
            int row;
            QRgb number, name, category;
        };
        // Selected rows are blue only under the number and name. The category keeps its stripe, so
        // row 1 shows kOdd there.
        for (const Row& r : {Row{0, kEven, kEven, kEven}, Row{1, kBlue, kBlue, kOdd}, Row{2, kBlue, kBlue, kEven},
                             Row{3, kBlue, kBlue, kOdd}, Row{4, kEven, kEven, kEven}}) {
            SCOPED_TRACE(r.row);
            const int y = r.row * 22 + 2;  // above the text
            EXPECT_EQ(out.pixel(2, y), r.number);
            EXPECT_EQ(out.pixel(200, y), r.name);
            EXPECT_EQ(out.pixel(category, y), r.category);
            EXPECT_EQ(out.pixel(send + 2, y), r.row % 2 ? kOdd : kEven) << "the icon cell keeps the stripe";
            // The icon starts 4 pixels into the send cell and 4 below the row top. One pixel to
            // its left the stripe still shows.
            EXPECT_EQ(out.pixel(send + 4, r.row * 22 + 4), icon);
            EXPECT_EQ(out.pixel(send + 3, r.row * 22 + 4), out.pixel(send + 2, y)) << "the icon starts at 4";
        }
        // Number and name of a selected row are written in black, of others in colour.
        auto has = [&out](int row, int left, int right, QRgb colour) {
            for (int x = left; x < right; ++x)
                for (int y = row * 22; y < row * 22 + 22; ++y)
                    if (out.pixel(x, y) == colour) return true;
            return false;
        };
        EXPECT_TRUE(has(2, 38, 200, qRgb(0, 0, 0)));
        EXPECT_TRUE(has(4, 38, 200, qRgb(255, 255, 255)));
    }

    // An empty collection: the rows are striped and show the icon all the same.
    auto& empty = make(FileH::Ph_P, 0);
    Host<Phantom_P_Class> bare(empty);
    ASSERT_EQ(bare.list->rows().rowCount(), 0);
    const QImage none = bare.grab();
    for (int row : {0, 1, 7}) {
        EXPECT_EQ(none.pixel(200, row * 22 + 2), row % 2 ? kOdd : kEven) << row;
        EXPECT_EQ(none.pixel(send + 4, row * 22 + 4), icon) << row;
    }
    midi.clearSent();
    // Clicking the icon on a row that does not exist sends nothing.
    QTest::mouseClick(bare.view(), Qt::LeftButton, {}, QPoint(send + 10, 2 * 22 + 10));
    EXPECT_TRUE(wire().empty());
}

TEST_F(PhantomEntryLists, ClicksActByColumnUnlessBusyOrTheNameIsEmpty) {
    struct Case {
        const char* what;
        bool busy;
        bool active;
        bool emptyName;
        int column;
        long long selected;  // afterwards, from row 0
        long long phanProg;
        bool menu;
        bool sent;
    };
    // Reading one row: a click on the number selects row 4 but leaves phan_PROG at 0, while a
    // click on the name sets it to 4. The category opens the menu only in the phantom view. The
    // send icon sends in both views, but not while GONOT is set or when the name is empty, and an
    // empty name also keeps the selection on row 0.
    const std::vector<Case> cases{
        {"number", false, true, false, 0, 4, 0, false, false},
        {"name", false, true, false, 1, 4, 4, false, false},
        {"category", false, true, false, 2, 4, 4, true, false},
        {"category, factory view", false, false, false, 2, 4, 0, false, false},
        {"send", false, true, false, 3, 4, 0, false, true},
        {"send, factory view", false, false, false, 3, 4, 0, false, true},
        {"send while busy", true, true, false, 3, 4, 0, false, false},
        {"category while busy", true, true, false, 2, 4, 0, false, false},
        {"send, empty name", false, true, true, 3, 0, 0, false, false},
        {"name, empty name", false, true, true, 1, 0, 0, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case starts from a fresh one-bank collection, so no case sees another's selection
        // or names.
        auto& c = make(FileH::Ph_P, 1);
        Host<Phantom_P_Class> host(c);
        c.ACTIVE = k.active;
        ASSERT_EQ(host.list->rows().selectedIndex(), 0);
        if (k.emptyName) host.list->rows().setCell(4, 1, "");
        dialogs.clear();
        if (k.menu) dialogs.answerMenu(-1);
        midi.clearSent();
        // GONOT is set only around the click and cleared right after, so it cannot leak into later
        // cases.
        Declarations::GONOT = k.busy;
        QTest::mouseClick(host.view(), Qt::LeftButton, {}, host.cellAt(4, k.column));
        Declarations::GONOT = false;
        EXPECT_EQ(host.list->rows().selectedRows(), std::vector<long long>{k.selected});
        EXPECT_EQ(c.phan_PROG, k.phanProg);
        EXPECT_EQ(dialogs.asked().size(), k.menu ? 1u : 0u);
        if (k.sent) {
            // A 444-byte dump followed by the 48 bytes of silence. The status pads the name "e4"
            // to sixteen characters.
            EXPECT_EQ(wire().size(), 444u + 48u);
            EXPECT_EQ(host.statuses, std::vector<std::string>{"Sent: e4              "});
        } else {
            EXPECT_TRUE(wire().empty());
            EXPECT_TRUE(host.statuses.empty());
        }
    }
}

TEST_F(PhantomEntryLists, TheSendIconPutsTheEntryInTheEditBufferThenSilencesEveryChannel) {
    Host<Phantom_P_Class> host(*program);
    midi.clearSent();
    QTest::mouseClick(host.view(), Qt::LeftButton, {}, host.cellAt(4, 3));
    const Bytes w = wire();
    ASSERT_EQ(w.size(), 444u + 48u);
    EXPECT_EQ(tail(48), silence());
    // The program edit buffer of the current channel must now hold entry 4's bytes.
    const T4_Program& edited = Declaration_Module::T4_PRGE[static_cast<std::size_t>(Program_Module::CUR_CHANNEL)];
    EXPECT_EQ(edited.GetData(), program->PHAN_P[4].GetData());
    EXPECT_EQ(host.list->rows().selectedIndex(), 4);
    EXPECT_EQ(host.statuses, std::vector<std::string>{"Sent: e4              "});

    // Rapid clicks: one dump each, in click order.
    midi.clearSent();
    // Two quick clicks send two full dumps in click order. The buffer ends up with row 5, the last
    // one clicked.
    QTest::mouseClick(host.view(), Qt::LeftButton, {}, host.cellAt(6, 3));
    QTest::mouseClick(host.view(), Qt::LeftButton, {}, host.cellAt(5, 3));
    EXPECT_EQ(wire().size(), 2 * (444u + 48u));
    EXPECT_EQ(edited.GetData(), program->PHAN_P[5].GetData());

    // An incomplete entry puts no dump on the wire and is not reported, yet silences.
    program->PHAN_P[2].SetData(Bytes(100, 1));
    host.statuses.clear();
    midi.clearSent();
    QTest::mouseClick(host.view(), Qt::LeftButton, {}, host.cellAt(2, 3));
    EXPECT_EQ(wire(), silence());
    EXPECT_TRUE(host.statuses.empty());

    // The combo twin sends the combo edit buffer's dump.
    Host<Phantom_C_Class> combos(*combo);
    midi.clearSent();
    QTest::mouseClick(combos.view(), Qt::LeftButton, {}, combos.cellAt(1, 3));
    // The combo dump is 1176 bytes plus the same 48-byte silence, and it fills T4_CMBE.
    EXPECT_EQ(wire().size(), 1176u + 48u);
    EXPECT_EQ(Declaration_Module::T4_CMBE.GetData(), combo->PHAN_P[1].GetData());
    EXPECT_EQ(combos.statuses.size(), 1u);
}

// Only the send icon sends: a held arrow key walks the entries and queues nothing.
TEST_F(PhantomEntryLists, AHeldArrowKeyWalksTheEntriesWithoutSending) {
    Host<Phantom_P_Class> host(*program);
    midi.clearSent();
    // Thirty repeats of Down move the selection from row 0 to row 30.
    test::holdKey(clock, *host.list, Qt::Key_Down, 30);
    EXPECT_EQ(host.list->rows().selectedIndex(), 30);
    EXPECT_TRUE(wire().empty());
}

TEST_F(PhantomEntryLists, TypingRenamesTheEntryToItsFirstSixteenBytesAtEveryKeystroke) {
    Host<Phantom_P_Class> host(*program);
    host.list->rows().selectRow(2);
    test::doubleClickAt(host.view(), host.cellAt(2, 1));
    QLineEdit* editor = host.editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(host.list->Lastrow, 2);
    editor->selectAll();
    const std::string typed = "ABCDEFGHIJKLMNOPQRST";
    // After k + 1 keys the bank stores the first min(k + 1, 16) characters padded with spaces.
    // After 3 keys that is "ABC" and 13 spaces; after all 20 it is "ABCDEFGHIJKLMNOP".
    for (std::size_t k = 0; k < typed.size(); ++k) {
        QTest::keyClick(editor, typed[k]);
        std::string stored = typed.substr(0, std::min<std::size_t>(k + 1, 16));
        stored.resize(16, ' ');
        T4_Program inBank;
        inBank.SetData(program->get_prgData(0, 2));
        ASSERT_EQ(inBank.Name(), stored) << k;
    }
    // The editor keeps all 20 characters; the cut to 16 applies only to the stored name.
    EXPECT_EQ(editor->text().toStdString(), typed);
    // Home then z gives "zABC…" in the editor. The stored name is that text's first sixteen
    // characters, "zABCDEFGHIJKLMNO".
    QTest::keyClick(editor, Qt::Key_Home);
    QTest::keyClick(editor, 'z');
    EXPECT_EQ(editor->text().toStdString(), "z" + typed);
    EXPECT_EQ(program->PHAN_P[2].Name(), "zABCDEFGHIJKLMNO");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // Qt closes the editor from the event loop
    EXPECT_FALSE(host.list->rows().isEditable(2, 1));

    // Factory view: the shown copy alone takes the name.
    program->ACTIVE = false;
    // In the factory view only the shown copy in PHAN_P changes; the bank bytes in DATA[0] must
    // match this snapshot.
    const Bytes before = program->DATA[0];
    host.list->rows().selectRow(3);
    test::doubleClickAt(host.view(), host.cellAt(3, 1));
    ASSERT_NE(host.editor(), nullptr);
    host.editor()->selectAll();
    QTest::keyClicks(host.editor(), "Mine");
    EXPECT_EQ(program->PHAN_P[3].Name(), "Mine            ");
    EXPECT_EQ(program->DATA[0], before);
    QTest::keyClick(host.editor(), Qt::Key_Escape);

    // An incomplete entry opens no editor.
    program->PHAN_P[5].SetData(Bytes(10, 1));
    host.list->rows().selectRow(5);
    test::doubleClickAt(host.view(), host.cellAt(5, 1));
    EXPECT_TRUE(host.editor() == nullptr || !host.editor()->isVisible());
    EXPECT_EQ(host.list->Lastrow, 3);
}

TEST_F(PhantomEntryLists, TheRightButtonOpensTheEntryMenuAtThePressAndKeepsTheSelection) {
    Host<Phantom_P_Class> host(*program);
    host.list->rows().selectRows(2, 3);
    dialogs.answerMenu(-1);
    // The menu is asked at the global point of the press. The selection of rows 2 and 3 stays,
    // even though the press was on row 6.
    const QPoint at = host.cellAt(6, 1);
    QTest::mousePress(host.view(), Qt::RightButton, {}, at);
    QTest::mouseRelease(host.view(), Qt::RightButton, {}, at);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    const QPoint global = host.view()->mapToGlobal(at);
    EXPECT_EQ(dialogs.asked()[0].kind, "menu");
    EXPECT_EQ(dialogs.asked()[0].text, std::to_string(global.x()) + "," + std::to_string(global.y()));
    EXPECT_EQ(host.list->rows().selectedRows(), (std::vector<long long>{2, 3}));

    // With nothing selected a right press opens no menu and selects nothing.
    host.list->rows().selectRow(-1);
    dialogs.clear();
    QTest::mousePress(host.view(), Qt::RightButton, {}, at);
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_TRUE(host.list->rows().selectedRows().empty());
}

TEST_F(PhantomEntryLists, OnlyTheEditorsOwnLiveDragOfTheListsKindGetsIn) {
    Host<Phantom_P_Class> host(*program);
    auto mime = [](DragKind kind, const char* tag, std::int64_t id) { return dragMimeData(DragItem{tag, kind, id}); };
    struct Case {
        const char* what;
        std::function<std::unique_ptr<QMimeData>()> data;
        bool accepted;
    };
    // Two drags are started. The case table expects the first id to be stale once the second has
    // started.
    const std::int64_t stale = DragRegistry::start();
    const std::int64_t live = DragRegistry::start();
    const std::vector<Case> cases{
        {"own live drag", [&] { return mime(DragKind::Program, DragTag::kPhantom, live); }, true},
        {"stale id", [&] { return mime(DragKind::Program, DragTag::kPhantom, stale); }, false},
        {"combo kind", [&] { return mime(DragKind::Combo, DragTag::kPhantom, live); }, false},
        {"text",
         [] {
             auto m = std::make_unique<QMimeData>();
             m->setText("drag phan prg");
             return m;
         },
         false},
        {"a file",
         [] {
             auto m = std::make_unique<QMimeData>();
             m->setUrls({QUrl::fromLocalFile("/tmp/bank.syx")});
             return m;
         },
         false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const auto data = k.data();
        // Each drop offer enters over row 3. Only a program-kind phantom drag with the live id is
        // accepted.
        QDragEnterEvent enter(host.cellAt(3, 1), Qt::CopyAction | Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(host.view(), &enter);
        EXPECT_EQ(enter.isAccepted(), k.accepted);
    }

    // Moving over a row notes it as the target; the empty area keeps it.
    const auto data = mime(DragKind::Program, DragTag::kPhantom, live);
    auto moveTo = [&](QPoint at) {
        QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(host.view(), &move);
        return move.isAccepted();
    };
    auto& drag = *New_LIBW_Module::DRAG_P;
    // Moving over row 3 sets the target to bank 0, entry 3.
    EXPECT_TRUE(moveTo(host.cellAt(3, 1)));
    EXPECT_EQ(drag.exBn_B, 0);
    EXPECT_EQ(drag.exPr_B, 3);
    // The viewport is made 200 rows tall, so y = 150 * 22 lies below the 128 rows. The move is
    // still accepted and the target stays 3.
    host.list->resize(445, 200 * 22);
    EXPECT_TRUE(moveTo(QPoint(100, 150 * 22)));
    EXPECT_EQ(drag.exPr_B, 3);
}

TEST_F(PhantomEntryLists, DraggingSelectedRowsOutCarriesCopiesTaggedAsAPhantomDrag) {
    Host<Phantom_P_Class> host(*program);
    std::optional<DragItem> started;
    // The launcher records the dragged item instead of running a real drag.
    setDragLauncher([&](QDrag& drag, Qt::DropActions) { started = ownDragItem(drag.mimeData()); });
    host.list->rows().selectRows(2, 3);
    const QPoint from = host.cellAt(2, 1);
    test::pressAt(host.view(), from);
    // Two moves with the button held: 40 and then 80 pixels down from the press.
    test::dragTo(host.view(), from + QPoint(0, 40));
    test::dragTo(host.view(), from + QPoint(0, 80));
    test::releaseAt(host.view(), from + QPoint(0, 80));
    ASSERT_TRUE(started.has_value());
    EXPECT_EQ(started->text, DragTag::kPhantom);
    EXPECT_EQ(started->kind, DragKind::Program);
    const auto& drag = *New_LIBW_Module::DRAG_P;
    // The two selected rows are carried as two copies, the first of entry 2, and exPr_A holds 2 as
    // the first source row.
    ASSERT_EQ(drag.DRAG_COUNT, 2);
    EXPECT_EQ(drag.DRAG[0].GetData(), program->PHAN_P[2].GetData());
    EXPECT_EQ(drag.exPr_A, 2);

    // With no row selected no drag starts.
    started.reset();
    // The selection is cleared both before and after the press, so there is no row to drag.
    host.list->rows().selectRow(-1);
    test::pressAt(host.view(), QPoint(2, 2));
    host.list->rows().selectRow(-1);
    test::dragTo(host.view(), QPoint(2, 80));
    EXPECT_FALSE(started.has_value());
}

TEST_F(PhantomEntryLists, TypedKeysGoToTheWindowAndTheSelectionStays) {
    Host<Phantom_P_Class> host(*program);
    host.list->rows().selectRow(0);
    host.list->setFocus();
    // Letters and space are passed on to the window, which records "z e", and the selection stays
    // on row 0. Down is still handled by the list itself.
    for (char key : {'z', ' ', 'e'}) QTest::keyClick(host.list, key);
    EXPECT_EQ(host.window.keys, "z e");
    EXPECT_EQ(host.list->rows().selectedIndex(), 0);
    QTest::keyClick(host.list, Qt::Key_Down);
    EXPECT_EQ(host.list->rows().selectedIndex(), 1);
}

TEST_F(PhantomEntryLists, RepaintingAFull128RowList) {
    Host<Phantom_P_Class> host(*program, 128);
    const auto start = std::chrono::steady_clock::now();
    const QImage out = host.grab();
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("[ timing ] 128 entry rows painted: %.1f ms (aim 16 ms)\n", ms);
    // Row 127 is odd, so its stripe is kOdd; the time is printed but not asserted.
    EXPECT_EQ(out.pixel(200, 127 * 22 + 2), kOdd);
}

}  // namespace
}  // namespace vx

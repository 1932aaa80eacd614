// Drags from one real list to another, offscreen, with the simulated
// instrument on the loopback and virtual time: the drag starts from a press
// and two moves as a user's would, Qt's own drag loop is replaced by
// synthetic drag events on the target list, and what the drop wrote is read
// from the wire, the banks and the library. The program librarian window and
// the overview's program panel are the real ones.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "librarian/drag_coordinators.h"
#include "librarian/module_list.h"
#include "librarian/ui/bank_panels.h"
#include "librarian/ui/drag_mime.h"
#include "librarian/ui/librarian_window.h"
#include "midi/midi_intake.h"
#include "support/editor_fixture.h"
#include "support/ui/qt_application.h"
#include "support/wire_messages.h"
#include "sysex/sysex_catalogue.h"
#include "transfer/write_spooler.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;

constexpr long long kCategory = 3;

// Every test starts from the same state. Four banks of 128 programs are named A0 to D127, five
// library programs L0 to L4 sit in kCategory, and the real overview panel and librarian window are
// up. Assertions read slots and the library by name, so the names are what tell records apart.
class DropsEndToEnd : public test::EditorTest {
protected:
    // The Qt application is ensured before the editor fixture and any widget. The drag
    // coordinators are replaced so that no state from an earlier test's drag is carried into this
    // one.
    void SetUp() override {
        test::ensureQtApplication();
        test::EditorTest::SetUp();
        MIDI_Module::installIntake();
        instrument->silent = true;
        New_LIBW_Module::DRAG_P = std::make_unique<drag_Class_Prg>();
        New_LIBW_Module::DRAG_C = std::make_unique<drag_Class_Cmb>();
        for (int b = 0; b < 4; ++b)
            for (int s = 0; s < 128; ++s) {
                T4_Program& p = *DM::bankProgram(b, s);
                // The seed is b * 7 + s, truncated to a byte, so seeds can repeat across slots.
                // Bank 1 slot 0 and bank 0 slot 7 both get 7. That is why each slot also gets a
                // distinct name.
                p.SetData(test::counting(400, static_cast<std::uint8_t>(b * 7 + s)));
                p.SetName(std::string(1, char('A' + b)) + std::to_string(s));
            }
        for (int i = 0; i < 5; ++i) {
            T4_Program p;
            // Seeds 100 to 104 sit apart from the bank seeds of most slots. The library items are
            // still told apart by name, as with the banks.
            p.SetData(test::counting(400, static_cast<std::uint8_t>(100 + i)));
            p.SetName("L" + std::to_string(i));
            Bytes b = p.GetData();
            // A refused AddItem aborts SetUp, so no test runs against a library with fewer than
            // five items.
            ASSERT_TRUE(Module_List::P_LIB.AddItem(b, kCategory));
        }
        // Making kCategory current is what the librarian's library grid lists, so library rows 0
        // to 4 are L0 to L4.
        Module_List::P_LIB.Current_Cat = kCategory;
        // The panel is parented to overview, so resetting overview in TearDown deletes the panel
        // with it. Showing the top widget gives the grids real geometry, so visualRect returns
        // usable rows.
        overview = std::make_unique<QWidget>();
        overview->resize(1200, 600);
        panel = new PRXCon(overview.get());
        panel->resize(1200, 600);
        overview->show();
        librarian = P_BANK::window();
        // Current bank and slot start at A-1. The tests either expect them unchanged or check
        // where a drop moved them.
        PM::Cur_SBn = 0;
        PM::Cur_SPr = 0;
    }
    // The launcher is cleared first, so no lambda captured by a test can run during teardown. The
    // windows go before the editor fixture's own teardown.
    void TearDown() override {
        setDragLauncher({});
        delete P_BANK::existing();
        WriteSpool::window.reset();
        overview.reset();
        test::EditorTest::TearDown();
    }

    // The middle of a row, away from the send icon at the left end and the
    // overview's menu zone at the right: a press there only selects.
    static QPoint rowPoint(OwnerDrawnListView& view, int row) {
        return view.visualRect(view.model()->index(row, 0)).center();
    }
    // Press and release name the left button as the one that changed. A move names none, since no
    // button changed on a move; held carries the buttons still down.
    static void mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButtons held) {
        const QPointF global = w->mapToGlobal(QPointF(at));
        QMouseEvent e(type, QPointF(at), global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // A user's drag from row: press, then two moves past the drag distance.
    // during runs in place of Qt's drag loop, with the drag's data.
    static void dragFrom(OwnerDrawnListView& view, int row, std::function<void(const QMimeData&)> during) {
        // during is captured by reference, so the launcher is only valid while dragFrom runs. That
        // is why it is cleared again at the end.
        setDragLauncher([&during](QDrag& drag, Qt::DropActions) { during(*drag.mimeData()); });
        const QPoint at = rowPoint(view, row);
        QWidget* port = view.viewport();
        mouse(port, QEvent::MouseButtonPress, at, Qt::LeftButton);
        // The first move stays under the drag distance. The second is 3 + 2 × startDragDistance
        // pixels below the press, so with a distance of 10 it lands 23 px away, past the
        // threshold, and the view starts its drag.
        mouse(port, QEvent::MouseMove, at + QPoint(0, 3), Qt::LeftButton);
        mouse(port, QEvent::MouseMove, at + QPoint(0, 3 + 2 * QApplication::startDragDistance()), Qt::LeftButton);
        // The release comes after the launcher has returned, which ends the press the way a user's
        // button-up would.
        mouse(port, QEvent::MouseButtonRelease, at, Qt::NoButton);
        setDragLauncher({});
    }
    // Enter, move and drop at row of the target; true when the enter was taken.
    static bool dropOn(OwnerDrawnListView& target, int row, const QMimeData& data) {
        const QPoint at = target.visualRect(target.model()->index(row, 0)).center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Acceptance is cleared before sending, so only the view's own accept marks the enter as
        // taken.
        enter.setAccepted(false);
        QApplication::sendEvent(target.viewport(), &enter);
        // A refused enter gets no move and no drop, as under Qt's own loop, and the caller sees
        // false.
        if (!enter.isAccepted()) return false;
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target.viewport(), &move);
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target.viewport(), &drop);
        return true;
    }
    // A copy of a drag's data that outlives the drag.
    static std::unique_ptr<QMimeData> keep(const QMimeData& data) {
        // Every format is copied byte for byte into a new object. The drag's own QMimeData belongs
        // to the QDrag and is gone once the drag ends.
        auto copy = std::make_unique<QMimeData>();
        for (const QString& f : data.formats()) copy->setData(f, data.data(f));
        return copy;
    }
    void finish() {
        // The virtual clock is ticked one step at a time while the coordinator still has pending
        // drops, for at most 300 steps. The fixed advance then lets paced output drain.
        for (int i = 0; i < 300 && New_LIBW_Module::DRAG_P->pendingDrops() > 0; ++i) clock.advance(1);
        clock.advance(2000);  // the paced output's last pieces
    }
    // (bank, slot) of each program dump on the wire, in order.
    std::vector<std::pair<int, int>> dumps() const {
        std::vector<std::pair<int, int>> out;
        // A program dump is any sent message at least kProgramDataLength long with the
        // program-data code at byte 3 and the end byte at its last expected position. Its bank is
        // taken from byte 4 and its slot from byte 5.
        for (const auto& m : test::sentMessages(midi))
            if (m.bytes.size() >= Sysex::kProgramDataLength && m.bytes[3] == Sysex::kProgramData &&
                m.bytes[Sysex::kProgramDataLength - 1] == Sysex::kEnd)
                out.emplace_back(m.bytes[4], m.bytes[5]);
        return out;
    }
    Bytes channelMessages() const {
        Bytes out;
        // Status bytes 0x80 to 0xEF are channel messages, so SysEx and other system messages are
        // left out. Concatenating them lets a bank select plus a program change be compared as one
        // byte run.
        for (const auto& e : midi.log())
            if (e.op == LoopbackBackend::Op::Send && !e.bytes.empty() && e.bytes[0] >= 0x80 && e.bytes[0] < 0xF0)
                out.insert(out.end(), e.bytes.begin(), e.bytes.end());
        return out;
    }
    static std::string slotName(long long bank, long long slot) { return DM::bankProgram(bank, slot)->trimName(); }
    static std::vector<std::string> category() {
        std::vector<std::string> out;
        // The names come from the library store in category order, so the result shows order as
        // well as content.
        for (long long i = 0; i < Module_List::P_LIB.getCatSize(kCategory); ++i) {
            T4_Program p;
            p.SetData(Module_List::P_LIB.getItem(i, kCategory));
            out.push_back(p.trimName());
        }
        return out;
    }
    void clearWire() {
        // Both the event log and the sent list are emptied, so later checks see only what
        // followed.
        midi.clearLog();
        midi.clearSent();
    }

    std::unique_ptr<QWidget> overview;
    PRXCon* panel = nullptr;
    ProgramLibrarianWindow* librarian = nullptr;
};

// Library row 2 (L2) is dropped on overview grid B row 10. Exactly one dump, to bank 1 slot 10, is
// expected. The neighbouring slots, the library, the current slot and the grid's selection stay as
// they were, with no program change sent.
TEST_F(DropsEndToEnd, ALibraryProgramDroppedOnOverviewGridBRowTenIsWrittenThereAndAStaleCopyIsRefused) {
    OwnerDrawnListView& grid = *panel->PgGrid(1);
    // The selection is recorded before the drag, to show that the drop does not move it.
    const auto selectedBefore = grid.selectedRows();
    std::unique_ptr<QMimeData> stale;
    bool taken = false;
    // The wire is cleared inside the launcher, after the press, so only the drop's traffic is
    // checked.
    dragFrom(*librarian->LibGrid(), 2, [&](const QMimeData& data) {
        stale = keep(data);
        clearWire();
        taken = dropOn(grid, 10, data);
    });
    finish();
    ASSERT_TRUE(stale) << "the drag started";
    EXPECT_TRUE(taken);
    EXPECT_EQ(dumps(), (std::vector<std::pair<int, int>>{{1, 10}}));
    EXPECT_EQ(slotName(1, 10), "L2");
    EXPECT_EQ(slotName(1, 9), "B9");
    EXPECT_EQ(slotName(1, 11), "B11");
    EXPECT_EQ(category(), (std::vector<std::string>{"L0", "L1", "L2", "L3", "L4"})) << "the library keeps its own";
    EXPECT_TRUE(channelMessages().empty()) << "no program change";
    EXPECT_EQ(PM::Cur_SBn, 0);
    EXPECT_EQ(PM::Cur_SPr, 0);
    EXPECT_EQ(grid.selectedRows(), selectedBefore);
    // A DRAG_COUNT of zero shows the coordinator holds nothing once the drop is done.
    EXPECT_EQ(New_LIBW_Module::DRAG_P->DRAG_COUNT, 0);

    // The same data once the drag is over, even with the coordinator loaded again.
    New_LIBW_Module::DRAG_P->add_Program(*DM::bankProgram(3, 0), true);
    clearWire();
    EXPECT_FALSE(dropOn(grid, 20, *stale));
    finish();
    EXPECT_TRUE(dumps().empty());
    EXPECT_EQ(slotName(1, 20), "B20");
}

// Within the overview, a drop swaps the two slots and writes both, the source first. The target
// then becomes current on the instrument.
TEST_F(DropsEndToEnd, AProgramDraggedFromOverviewGridARowThreeOntoGridCRowTenSwapsThemAndBecomesCurrent) {
    dragFrom(*panel->PgGrid(0), 3, [&](const QMimeData& data) {
        clearWire();  // the press chose A-4 on the instrument
        EXPECT_TRUE(dropOn(*panel->PgGrid(2), 10, data));
    });
    finish();
    EXPECT_EQ(slotName(0, 3), "C10");
    EXPECT_EQ(slotName(2, 10), "A3");
    EXPECT_EQ(dumps(), (std::vector<std::pair<int, int>>{{0, 3}, {2, 10}}));
    // 0xB0 0x20 0x02 is controller 32 set to bank 2 on the first channel. 0xC0 0x0A is a program
    // change to 10, which selects C-11.
    EXPECT_EQ(channelMessages(), (Bytes{0xB0, 0x20, 0x02, 0xC0, 0x0A}));
    EXPECT_EQ(PM::Cur_SBn, 2);
    EXPECT_EQ(PM::Cur_SPr, 10);
}

// Each row is a source grid, the library rows selected before the press, the row pressed, the
// library row dropped on, and the category expected afterwards. Copies from a bank are appended at
// the end, while a library-to-library drop swaps L1 and L3.
TEST_F(DropsEndToEnd, DropsOnTheLibraryGridAddCopiesOrSwapTwoRowsAndSendNothing) {
    struct Row {
        const char* what;
        std::function<OwnerDrawnListView&()> source;
        std::vector<long long> selected;
        int pressed;
        int target;
        std::vector<std::string> category;
    };
    const std::vector<Row> rows{
        {"a librarian bank row",
         [this]() -> OwnerDrawnListView& { return *librarian->PrgGrid(); },
         {7},
         7,
         1,
         {"L0", "L1", "L2", "L3", "L4", "A7"}},
        {"two librarian bank rows, in order",
         [this]() -> OwnerDrawnListView& { return *librarian->PrgGrid(); },
         {5, 6},
         6,
         0,
         {"L0", "L1", "L2", "L3", "L4", "A5", "A6"}},
        {"an overview row",
         [this]() -> OwnerDrawnListView& { return *panel->PgGrid(3); },
         {5},
         5,
         4,
         {"L0", "L1", "L2", "L3", "L4", "D5"}},
        {"one library row onto another",
         [this]() -> OwnerDrawnListView& { return *librarian->LibGrid(); },
         {1},
         1,
         3,
         {"L0", "L3", "L2", "L1", "L4"}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The category is cleared and refilled, so every case starts from L0 to L4 whatever the
        // previous case left.
        Module_List::P_LIB.ClearCat(kCategory);
        for (int i = 0; i < 5; ++i) {
            T4_Program p;
            p.SetData(test::counting(400, static_cast<std::uint8_t>(100 + i)));
            p.SetName("L" + std::to_string(i));
            Bytes b = p.GetData();
            ASSERT_TRUE(Module_List::P_LIB.AddItem(b, kCategory));
        }
        // The grid is redrawn from the store, so its rows match the refilled category before the
        // drag.
        librarian->logic().DISPLAY_CATS();
        OwnerDrawnListView& source = r.source();
        // The pressed row is inside the selection. In the second case, pressing row 6 with 5 and 6
        // selected carries both, in order.
        source.selectRows(r.selected);
        dragFrom(source, r.pressed, [&](const QMimeData& data) {
            clearWire();
            EXPECT_TRUE(dropOn(*librarian->LibGrid(), r.target, data));
        });
        finish();
        EXPECT_EQ(category(), r.category);
        // The grid's row count must follow the store, showing the category was displayed again
        // after the drop.
        EXPECT_EQ(librarian->LibGrid()->model()->rowCount(), static_cast<int>(r.category.size()))
            << "the grid shows the category again";
        EXPECT_TRUE(test::sentMessages(midi).empty());
        EXPECT_TRUE(dialogs.asked().empty());
        EXPECT_EQ(New_LIBW_Module::DRAG_P->DRAG_COUNT, 0);
    }
}

// Three library rows are dropped on bank row 4. A scripted answer is queued for the question the
// drop asks, and the status line's texts are collected while the writes are paced out.
TEST_F(DropsEndToEnd, SeveralLibraryProgramsOnTheLibrariansBankGridAskThenShowProgressOnItsStatusLine) {
    librarian->LibGrid()->selectRows({0, 1, 2});
    dialogs.answer(0);
    std::vector<QString> shown;
    dragFrom(*librarian->LibGrid(), 1, [&](const QMimeData& data) {
        clearWire();
        EXPECT_TRUE(dropOn(*librarian->PrgGrid(), 4, data));
        // The first entry is the status text right after the drop returns.
        shown.push_back(librarian->label("Stat")->text());
    });
    for (int i = 0; i < 300 && New_LIBW_Module::DRAG_P->pendingDrops() > 0; ++i) {
        clock.advance(1);
        // Only changes are recorded, so each distinct status appears once, in the order shown.
        if (shown.back() != librarian->label("Stat")->text()) shown.push_back(librarian->label("Stat")->text());
    }
    finish();
    // The bank letter comes from the current bank after the drop, not from a constant.
    const long long bank = PM::Cur_SBn;
    ASSERT_EQ(dialogs.asked().size(), 1u);
    const std::string b(1, char('A' + bank));
    // Slots are shown 1-based next to their names. For bank 0 the text is "Replace Presets: A-5
    // A4... to  A-7 A6?", covering rows 4 to 6 with their old names.
    EXPECT_EQ(dialogs.asked()[0].text, "Replace Presets: " + b + "-5 " + b + "4... to  " + b + "-7 " + b + "6?");
    EXPECT_EQ(dumps(), (std::vector<std::pair<int, int>>{{bank, 4}, {bank, 5}, {bank, 6}}));
    EXPECT_EQ(slotName(bank, 6), "L2");
    // The progress counts writes before the last one, then shows "-" once the queue is empty.
    EXPECT_EQ(shown, (std::vector<QString>{"Writing 1 of 3", "Writing 2 of 3", "-"}));
}

}  // namespace
}  // namespace vx

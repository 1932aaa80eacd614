// The libraries' drag list: copies on filling, and the drops into a
// category, the top offspring, a phantom bank and bank slots, the last only
// from the live drag that filled the list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "librarian/drag_registry.h"
#include "librarian/module_list.h"
#include "support/editor_fixture.h"
#include "support/recording_surface.h"
#include "support/wire_messages.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;

T4_Program program(const std::string& name, int category, std::uint8_t seed = 0) {
    T4_Program p = test::withBlock<T4_Program>(test::counting(400, seed));
    p.SetName(name);
    (*p.Data)[117] = static_cast<std::uint8_t>(category);
    return p;
}

T4_Combo combo(const std::string& name, std::uint8_t seed = 0) {
    T4_Combo c = test::withBlock<T4_Combo>(test::counting(1024, seed));
    c.SetName(name);
    (*c.Data)[629] = 2;
    return c;
}

class LibraryDragList : public test::EditorTest {
protected:
    void clearWire() {
        midi.clearLog();
        midi.clearSent();
    }
    Library_pClass& lib = Module_List::P_LIB;
};

// Filling with true replaces the list and false appends; the default-constructed record and the
// 399-byte block are skipped as not whole, so only Alpha and Beta remain.
TEST_F(LibraryDragList, FillingKeepsCopiesAndSkipsRecordsThatAreNotWhole) {
    T4_Program a = program("Alpha", 1, 1);
    lib.drag_Add_Program(a, true);
    lib.drag_Add_Programs({T4_Program{}, test::withBlock<T4_Program>(Bytes(399)), program("Beta", 5, 2)}, false);
    // Renaming the source after filling leaves DRAG[0] as Alpha, and the differing Data pointers
    // show the list holds its own copies.
    a.SetName("Changed");
    ASSERT_EQ(lib.DRAG_COUNT, 2);
    EXPECT_EQ(lib.DRAG[0].NameTrim(), "Alpha");
    EXPECT_EQ(lib.DRAG[1].NameTrim(), "Beta");
    EXPECT_NE(lib.DRAG[0].Data, a.Data);

    // An empty batch appended changes nothing, but the same empty batch with true still clears the
    // list, leaving 0.
    lib.drag_Add_Programs({}, false);
    EXPECT_EQ(lib.DRAG_COUNT, 2);
    lib.drag_Add_Programs({}, true);
    EXPECT_EQ(lib.DRAG_COUNT, 0);

    // All 10050 records are held, so the count follows the input with no cap.
    const std::vector<T4_Program> many(10050, program("Many", 0));
    lib.drag_Add_Programs(many, true);
    EXPECT_EQ(lib.DRAG_COUNT, 10050) << "no fixed capacity";
}

// Each case drops the records' category bytes on cat, where -1 sends every record to the category
// in its own byte; a byte of 40 or a target of 31 is refused, and then nothing is added and the
// list stays filled.
TEST_F(LibraryDragList, DropsIntoCategoriesAreAllOrNothing) {
    struct Case {
        long long cat;
        std::vector<int> bytes;                  // the dragged records' category bytes
        std::vector<std::pair<int, int>> added;  // (category, count) afterwards
        bool emptied;
    };
    const std::vector<Case> cases = {
        {3, {1, 5}, {{3, 2}, {1, 0}, {5, 0}}, true},
        {-1, {1, 5}, {{1, 1}, {5, 1}, {3, 0}}, true},
        {-1, {1, 40}, {{1, 0}}, false},
        {31, {1, 5}, {{1, 0}, {5, 0}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cat);
        Module_List::reset();
        std::vector<T4_Program> records;
        for (int b : c.bytes) records.push_back(program("Rec" + std::to_string(b), b));
        lib.drag_Add_Programs(records, true);
        lib.drag_ToLib(c.cat);
        for (auto [cat, count] : c.added) EXPECT_EQ(lib.getCatSize(cat), count) << "category " << cat;
        EXPECT_EQ(lib.DRAG_COUNT == 0, c.emptied);
        if (c.cat >= 0 && c.emptied) {
            EXPECT_EQ(lib.get_Cat(c.cat, 1), c.cat);
        }
    }
}

// The phantom drop writes no bank slot, adds nothing to the library and sends no MIDI; it only
// empties the list.
TEST_F(LibraryDragList, ThePhantomDropEmptiesOnlyTheList) {
    lib.drag_Add_Programs({program("A", 1), program("B", 1), program("C", 1)}, true);
    DM::T4_PROG[0][0] = program("Kept", 2);
    lib.drag_ToPhantom();
    EXPECT_EQ(DM::T4_PROG[0][0].NameTrim(), "Kept");
    EXPECT_EQ(lib.DRAG_COUNT, 0);
    EXPECT_EQ(lib.getCatSize(1), 0);
    EXPECT_TRUE(midi.sent().empty());
}

TEST_F(LibraryDragList, TheTopOffspringDropStopsAtTheFirstRefusalAndKeepsTheList) {
    // Starting at 999, A lands at index 999 and B at 1000, raising the count to 1001; C is refused
    // there, so the drop stops and all three records stay in the list.
    DM::TOP_P_KidsCount = 999;
    lib.drag_ToTopOffsptring();
    EXPECT_EQ(DM::TOP_P_KidsCount, 999) << "an empty list never touches the store";
    lib.drag_Add_Programs({program("A", 1, 1), program("B", 1, 2), program("C", 1, 3)}, true);
    lib.drag_ToTopOffsptring();
    EXPECT_EQ(DM::TOP_P_KidsCount, 1001);
    EXPECT_EQ(DM::TOP_P_Kids[1000].NameTrim(), "B");
    EXPECT_EQ(lib.DRAG_COUNT, 3);
    // With room for all, every record is stored and only then is the list emptied.
    DM::TOP_P_KidsCount = 0;
    lib.drag_ToTopOffsptring();
    EXPECT_EQ(DM::TOP_P_KidsCount, 3);
    EXPECT_EQ(lib.DRAG_COUNT, 0);
}

TEST_F(LibraryDragList, ABankDropAsksOnceThenWritesAndSendsTheSlotsUpTo127) {
    for (int s : {126, 127}) {
        // The stored names are padded with blanks, and the question shows them trimmed.
        DM::T4_PROG[1][static_cast<std::size_t>(s)] = program("  Old " + std::to_string(s) + " ", 0);
    }
    // Current bank and program are set to values the bank drop must leave as they are.
    PM::Cur_SBn = 2;
    PM::Cur_SPr = 7;
    // The drag is started before the list is filled, which ties the list to this drag's id.
    DragItem item{"drag to lib", DragKind::Program, DragRegistry::start()};
    lib.drag_Add_Programs({program("One", 1, 1), program("Two", 1, 2), program("Three", 1, 3)}, true);
    clearWire();

    // A drop under another drag name, onto bank 4, or at slot 128 is refused before any question
    // is asked.
    for (const char* refused : {"drag t4 prog", "other"}) {
        lib.drag_ToBankProgram(DragItem{refused, DragKind::Program, item.id}, 1, 126);
        lib.drag_ToBankProgram(item, 4, 126);
        lib.drag_ToBankProgram(item, 1, 128);
    }
    EXPECT_TRUE(dialogs.asked().empty());

    // The question names the first and last slots written, shown one above their index: bank 1
    // slot 126 reads as "B: 127".
    const std::string question = "Replace: B: 127 Old 126...  ...B: 128 Old 127?";
    // Answer 1 declines the question, so nothing is written or sent and the list is kept; answer 0
    // accepts.
    dialogs.answer(1);
    lib.drag_ToBankProgram(item, 1, 126);
    EXPECT_EQ(lib.DRAG_COUNT, 3);
    EXPECT_TRUE(midi.sent().empty());
    dialogs.answer(0);
    lib.drag_ToBankProgram(item, 1, 126);
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[0].text, question);
    EXPECT_EQ(dialogs.asked()[1].text, question);
    EXPECT_EQ(dialogs.asked()[1].style, AskStyle::Question);

    // Slot writes are the 446-byte messages whose byte 3 is 0x02, with bank and slot in bytes 4
    // and 5; only 126 and 127 appear, so the third record, past 127, is never sent.
    const auto sent = test::sentMessages(midi);
    std::vector<std::pair<int, int>> slots;
    for (const auto& m : sent)
        if (m.bytes.size() == 446 && m.bytes[3] == 0x02) slots.emplace_back(m.bytes[4], m.bytes[5]);
    EXPECT_EQ(slots, (std::vector<std::pair<int, int>>{{1, 126}, {1, 127}}));
    EXPECT_EQ(DM::T4_PROG[1][126].NameTrim(), "One");
    EXPECT_EQ(DM::T4_PROG[1][127].NameTrim(), "Two");
    EXPECT_EQ(lib.DRAG_COUNT, 0);
    EXPECT_EQ(PM::Cur_SBn, 2);
    EXPECT_EQ(PM::Cur_SPr, 7);
}

// The first drag ended before its drop, and the second is live but did not fill the list; neither
// may drop it.
TEST_F(LibraryDragList, OnlyTheLiveDragThatFilledTheListMayDropIt) {
    const auto first = DragRegistry::start();
    lib.drag_Add_Program(program("One", 1), true);
    DragRegistry::end(first);
    lib.drag_ToBankProgram(DragItem{"drag to lib", DragKind::Program, first}, 0, 3);
    const auto second = DragRegistry::start();
    lib.drag_ToBankProgram(DragItem{"drag to lib", DragKind::Program, second}, 0, 3);
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(lib.DRAG_COUNT, 1);
    EXPECT_TRUE(midi.sent().empty());
}

TEST_F(LibraryDragList, CombosDroppedOnTheBankAreEachSelectedInTurn) {
    DragItem item{"drag t4 prog2", DragKind::Combo, DragRegistry::start()};
    Module_List::C_LIB.drag_Add_Programs({combo("First", 1), combo("Second", 2)}, true);
    clearWire();
    dialogs.answer(0);
    // Dropped at slot 10, the question shows it as 011; First and Second fill slots 10 and 11, and
    // each is selected in turn, so Cur_CPr ends at 11.
    Module_List::C_LIB.drag_ToBankProgram(item, 10);
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].text.substr(0, 13), "Replace: 011 ");
    EXPECT_EQ(DM::T4_COMB[0][10].NameTrim(), "First");
    EXPECT_EQ(DM::T4_COMB[0][11].NameTrim(), "Second");
    EXPECT_EQ(PM::Cur_CPr, 11);
    EXPECT_EQ(Module_List::C_LIB.DRAG_COUNT, 0);
}

TEST_F(LibraryDragList, ThePictureOfSeveralRecordsNamesTheFirstAndTheLast) {
    // The names are given with a leading or trailing blank to show they are trimmed in the
    // picture.
    lib.drag_Add_Programs({program(" One", 1), program("Two", 1), program("Three ", 1)}, true);
    test::RecordingSurface g(200, 48);
    // With 4 passed, the first record is numbered 4+1=5 and the third 4+3=7, so the two lines read
    // "5 One" and "... 7 Three".
    lib.drag_PaintSeveral(g, 4);
    const TextStyle style{"System", 12, false};
    const Rgb colour{0xEC, 0xB6, 0x13};
    EXPECT_EQ(g.ops,
              (std::vector<test::SurfaceOp>{
                  test::PictureOp{SurfacePicture::LcdBackground, {0, 0, 240, 48}, {0, 0, 200, 48}},
                  test::TextOp{"5 One", 6, 15, style, colour}, test::TextOp{"... 7 Three", 6, 31, style, colour}}));
    // Once the phantom drop has emptied the list, painting draws nothing at all.
    lib.drag_ToPhantom();
    test::RecordingSurface empty(200, 48);
    lib.drag_PaintSeveral(empty, 4);
    EXPECT_TRUE(empty.ops.empty());
}

}  // namespace
}  // namespace vx

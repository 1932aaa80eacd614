// "Add Current Program" and the EDIT button end to end with the simulated
// instrument on virtual time, through the collections the intake serves.
#include <gtest/gtest.h>

#include <memory>

#include "editor/editx.h"
#include "files/write_dialogs.h"
#include "phantom/phantom_collection.h"
#include "phantom/phantom_commands.h"
#include "support/fake_phantom_list.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/wire_messages.h"

namespace vx {
namespace {

using test::counting;

// ProgramRoad gathers what the typed tests need to reach the program collection: the global slot
// they replace, the request the add command must send, how to plant a sound in the simulated
// instrument and read its edit dump, and the size and byte at index 3 expected of the EDIT send.
struct ProgramRoad {
    using Collection = Phantom_P_Class;
    using Record = T4_Program;
    // This returns a reference to the global slot, so SetUp can install a fresh collection there
    // that the menu commands then reach through FileH.
    static std::unique_ptr<Collection>& global() { return FileH::Ph_P; }
    static inline const Bytes kRequest{0xF0, 0x01, 0x26, 0x06, 0xF7};
    static void setInstrumentSound(test::SimulatedInstrument& i, const Bytes& block) {
        // The program edit buffer is stored through InstrumentCore::asKept, while ComboRoad stores
        // the block as given.
        i.programEdit = test::InstrumentCore::asKept(block);
    }
    static Bytes editDump(test::SimulatedInstrument& i) { return i.programEditDump(); }
    // EditSendsTheEntryAndLoadsItsOwnCopyIntoTheEditor compares this with the size of the one
    // message the EDIT button sends.
    static constexpr std::size_t kEditLength = 444;
    // This is compared with byte 3 of that message.
    static constexpr std::uint8_t kEditCommand = 0x03;
};
// ComboRoad has the same members as ProgramRoad, so PhantomRoad can take either one.
struct ComboRoad {
    using Collection = Phantom_C_Class;
    using Record = T4_Combo;
    static std::unique_ptr<Collection>& global() { return FileH::Ph_C; }
    static inline const Bytes kRequest{0xF0, 0x01, 0x26, 0x38, 0xF7};
    static void setInstrumentSound(test::SimulatedInstrument& i, const Bytes& block) { i.comboEdit = block; }
    static Bytes editDump(test::SimulatedInstrument& i) { return i.comboEditDump(); }
    static constexpr std::size_t kEditLength = 1176;
    static constexpr std::uint8_t kEditCommand = 0x37;
};

template <class Road>
class PhantomRoad : public test::IntakeFixture {
protected:
    using Record = typename Road::Record;
    using Collection = typename Road::Collection;

    // SetUp builds the state every test starts from: three initialized banks, bank 2 and entry 57
    // selected, entry 57 named, a known sound waiting in the instrument, and an empty MIDI log.
    void SetUp() override {
        IntakeFixture::SetUp();
        // The new collection is put in the global slot before installTargets runs and before the
        // host opens it.
        Road::global() = std::make_unique<Collection>();
        FileH::installTargets();
        auto& c = collection();
        c.ACTIVE = true;
        // Three banks give indices 0 to 2, so row 2 can be selected below and bank 1 can serve as
        // an untouched initialized bank to compare with.
        for (int i = 0; i < 3; ++i) c.EXE_AddInitializedBank();
        host = std::make_unique<test::FakePhantomHost<Collection>>(c, true);
        host->open(c);
        host->banks.selectRow(2);
        host->entries.selectRow(57);
        // The name "Old Sound" is what the replace question quotes ("Replace Old Sound?").
        c.PHAN_P[57].SetName("Old Sound");
        // Update_Row makes the shown row match the renamed entry.
        c.Update_Row(57);

        Record sound;
        // Seed 40 makes this sound differ from the entry data that the EDIT test builds with seed
        // 77.
        sound.SetData(counting(Collection::kRecordSize, 40));
        sound.SetName("From Instrument");
        sound.SetCat(6);
        // The planted block is what the instrument returns when the add command's request reaches
        // it.
        Road::setInstrumentSound(*instrument, sound.GetData());
        // The log is cleared so the tests count only the messages the command under test sends.
        midi.clearLog();
    }
    void TearDown() override {
        // The host is released before the fixture's own teardown.
        host.reset();
        IntakeFixture::TearDown();
    }
    Collection& collection() { return *Road::global(); }
    // This is the edit buffer Transmit_Support keeps for this record kind; the tests compare it
    // with the stored slot.
    Record& editBuffer() { return *Transmit_Support::editBuffer<Record>(); }

    std::unique_ptr<test::FakePhantomHost<Collection>> host;
};
using Roads = ::testing::Types<ProgramRoad, ComboRoad>;
// Each TYPED_TEST below runs once for programs and once for combos.
TYPED_TEST_SUITE(PhantomRoad, Roads);

TYPED_TEST(PhantomRoad, TheInstrumentsSoundIsStoredInTheSelectedSlotAfterTheQuestion) {
    auto& c = this->collection();
    const Bytes before = c.get_prgData(2, 57);
    // Answer 0 is queued for the replace question, which is asked only when the reply arrives.
    this->dialogs.answer(0);
    c.menu_EditAddCurrentProgram();
    ASSERT_EQ(test::sentMessages(this->midi).size(), 1u);
    EXPECT_EQ(test::sentMessages(this->midi)[0].bytes, TypeParam::kRequest);
    EXPECT_EQ(c.get_prgData(2, 57), before);  // nothing before the reply

    // 2000 ms of virtual time lets the instrument's reply arrive, which asks the question and
    // stores the sound.
    this->clock.advance(2000);
    ASSERT_EQ(this->dialogs.asked().size(), 1u);
    EXPECT_EQ(this->dialogs.asked()[0].text, "Replace Old Sound?");
    EXPECT_EQ(this->editBuffer().trimName(), "From Instrument");
    EXPECT_EQ(c.get_prgData(2, 57), this->editBuffer().GetData());
    // Column 1 shows the name with a trailing space, and the test compares that exact text.
    EXPECT_EQ(this->host->entries.shown(57, 1), "From Instrument ");
    // Slot 56 of bank 2 still equals slot 56 of bank 1, which is also an initialized bank, so only
    // slot 57 changed.
    EXPECT_EQ(c.get_prgData(2, 56), c.get_prgData(1, 56));
}

TYPED_TEST(PhantomRoad, WithTheInstrumentSilentTheAddIsDroppedAfterCheckConnection) {
    auto& c = this->collection();
    // A silent instrument never answers the request.
    this->instrument->silent = true;
    const Bytes before = c.DATA[2];
    c.menu_EditAddCurrentProgram();
    // At 999 ms nothing has been shown yet; by 2000 ms in all, "Check connection." has appeared.
    this->clock.advance(999);
    EXPECT_TRUE(this->dialogs.asked().empty());
    this->clock.advance(1001);
    EXPECT_EQ(this->dialogs.messages(), std::vector<std::string>{"Check connection."});
    EXPECT_EQ(c.DATA[2], before);
    // A reply after the time-out stores nothing either.
    this->instrument->send(TypeParam::editDump(*this->instrument));
    this->clock.advance(100);
    EXPECT_EQ(c.DATA[2], before);
}

TYPED_TEST(PhantomRoad, AReplyAfterTheWindowClosedStoresNothing) {
    auto& c = this->collection();
    const Bytes before = c.DATA[2];
    c.menu_EditAddCurrentProgram();
    // The host closes before the reply arrives, so the reply finds no bank list to store into.
    this->host.reset();
    this->clock.advance(2000);
    EXPECT_EQ(this->dialogs.messages(), std::vector<std::string>{"No banks avaiable!"});
    EXPECT_EQ(c.DATA[2], before);
}

TYPED_TEST(PhantomRoad, TheMenusAddAndWriteItemsFinishWhenTheInstrumentAnswersOrTimesOut) {
    auto& c = this->collection();
    // The record type picks the command table the menu item is run through.
    const bool programs = std::is_same_v<typename TypeParam::Record, T4_Program>;
    auto run = [&](const char* item) {
        return programs ? PhantomCommands::RunProgram(item) : PhantomCommands::RunCombo(item);
    };
    auto shows = [&] { return this->noticesOf(WriteDialogs::kShowTopic); };
    // The handlers return at once; the reply finishes the command.
    this->dialogs.answer(0);
    EXPECT_TRUE(run("EditAddCurrentProgram"));
    EXPECT_TRUE(this->dialogs.asked().empty());
    this->clock.advance(2000);
    EXPECT_EQ(this->dialogs.asked().size(), 1u);
    EXPECT_EQ(c.get_prgData(2, 57), this->editBuffer().GetData());
    // After the store, the selection moves to row 57 alone.
    EXPECT_EQ(this->host->entries.selectedRows(), std::vector<long long>{57});

    // Write Program asks for the edit buffer and returns before the reply.
    this->midi.clearLog();
    EXPECT_TRUE(run("EditWriteProgram"));
    ASSERT_EQ(test::sentMessages(this->midi).size(), 1u);
    EXPECT_EQ(test::sentMessages(this->midi)[0].bytes, TypeParam::kRequest);
    // Nothing has been posted under WriteDialogs::kShowTopic before the reply.
    EXPECT_TRUE(shows().empty());
}

TYPED_TEST(PhantomRoad, EditSendsTheEntryAndLoadsItsOwnCopyIntoTheEditor) {
    auto& c = this->collection();
    int shown = 0;
    // The hook counts how often the editor is shown.
    EditX::hooks.Show = [&shown] { ++shown; };
    c.PHAN_P[57].SetData(counting(TypeParam::Collection::kRecordSize, 77));
    c.PHAN_P[57].SetName("Entry");
    c.Send_and_edit();

    const auto sent = test::sentMessages(this->midi);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes.size(), TypeParam::kEditLength);
    EXPECT_EQ(sent[0].bytes[3], TypeParam::kEditCommand);
    EXPECT_EQ(this->editBuffer().GetData(), c.PHAN_P[57].GetData());
    // Data is compared by identity here: equal contents with different Data show that the edit
    // buffer holds its own copy and not the entry's.
    EXPECT_NE(this->editBuffer().Data, c.PHAN_P[57].Data);
    EXPECT_EQ(shown, 1);

    // No entry: nothing is sent and the editor is not shown.
    this->midi.clearLog();
    // A row of -1 leaves no entry selected.
    this->host->entries.selectRow(-1);
    c.Send_and_edit();
    EXPECT_TRUE(test::sentMessages(this->midi).empty());
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace vx

// Sending from the bank-collection windows, end to end on the loopback with
// the simulated instrument on virtual time: "SEND", "Send to Oridinal
// Locations", what reaches the wire, the editor's banks and the views, and
// which bank objects are sent.
#include <gtest/gtest.h>

#include "files/bank_collection.h"
#include "librarian/module_list.h"
#include "params/edit_state.h"
#include "support/editor_fixture.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/wire_messages.h"
#include "transfer/bank_objects.h"
#include "transfer/list_module.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;

class CollectionSend : public test::IntakeFixture {
protected:
    // Fills all four editor banks with distinct blocks named "Editor 0" to "Editor 3", so a test
    // can tell a record a send overwrote from one it left alone. Clearing the MIDI log afterwards
    // keeps setup traffic out of sent().
    void SetUp() override {
        IntakeFixture::SetUp();
        for (std::size_t b = 0; b < 4; ++b)
            for (std::size_t i = 0; i < 128; ++i) {
                // The seed b + i is cast to uint8_t, so each slot gets its own counting pattern;
                // for example, bank 3, slot 10 starts at 13.
                DM::T4_PROG[b][i] = test::withBlock<T4_Program>(test::counting(400, static_cast<std::uint8_t>(b + i)));
                DM::T4_PROG[b][i].SetName("Editor " + std::to_string(b));
            }
        midi.clearLog();
    }
    // A collection bank of the loader with slots [0, filled) whole and named.
    static std::shared_ptr<BankpClass> collection(int bank, int filled, std::uint8_t seed) {
        // Replaces the loader's program bank at that index. Slots from filled up to 127 keep
        // default records, and the send tests expect those records to be passed over.
        auto object = std::make_shared<BankpClass>(bank);
        for (int i = 0; i < filled; ++i) {
            auto& r = object->PRG[static_cast<std::size_t>(i)];
            r = test::withBlock<T4_Program>(test::counting(400, static_cast<std::uint8_t>(seed + i)));
            r.SetName("File " + std::to_string(bank) + "-" + std::to_string(i));
        }
        // Registering the object in LoaderBanks::programs is how a loader finds it. The returned
        // pointer lets tests compare identity with a series' object.
        LoaderBanks::programs[static_cast<std::size_t>(bank)] = object;
        return object;
    }
    // Runs virtual time until the progress window of the kind has gone.
    bool runUntilClosed(std::shared_ptr<TransmitProgress>& window) {
        // Advances virtual time one millisecond per step and stops once the code under test resets
        // the window pointer, or after 600000 steps, so a stuck transmission fails the test
        // instead of hanging. The parameter is a reference because the pointer being watched is
        // that window static itself.
        for (int ms = 0; window && ms < 600000; ++ms) clock.advance(1);
        return !window;
    }
    std::vector<test::Sent> sent() const { return test::sentMessages(midi); }
    // (bank or combo byte, slot byte) of each message sent.
    std::vector<std::pair<int, int>> slots() const {
        std::vector<std::pair<int, int>> out;
        // Byte 4 carries the bank of a program dump or the slot of a combo dump. Only 446-byte
        // messages, the program-dump length checked below, have a slot byte at 5; any other
        // message gets -1.
        for (const auto& m : sent()) out.emplace_back(m.bytes[4], m.bytes.size() == 446 ? m.bytes[5] : -1);
        return out;
    }
};

// Source is checked before destination: with both at -1, only "Select source." is shown, and no
// window opens.
TEST_F(CollectionSend, SendSaysWhichChoiceIsMissingSourceFirst) {
    collection(1, 2, 0);
    LoaderBanks::combo = std::make_shared<BankcClass>();
    const struct {
        CollectionKind kind;
        long long source, destination;
        const char* message;  // nullptr: a transmission starts
    } cases[] = {
        {CollectionKind::Program, -1, -1, "Select source."},     {CollectionKind::Program, -1, 2, "Select source."},
        {CollectionKind::Program, 1, -1, "Select destination."}, {CollectionKind::Program, 1, 3, nullptr},
        {CollectionKind::Combo, 0, -1, "Select destination."},   {CollectionKind::Combo, 0, 0, nullptr},
    };
    // Dialogs and both transmission windows are reset for each case, so a window left by an
    // earlier case cannot satisfy a later check.
    for (const auto& c : cases) {
        dialogs.clear();
        M_pTRAN::reset();
        M_cTRAN::reset();
        auto l = loaderInstance(c.kind);
        l->source_Bank = c.source;
        l->destin_Bank = c.destination;
        l->PushSend_Action();
        // Picks the window static that belongs to the kind under test.
        auto& window = c.kind == CollectionKind::Program ? M_pTRAN::window : M_cTRAN::window;
        if (c.message) {
            EXPECT_EQ(dialogs.messages(), std::vector<std::string>{c.message}) << c.source << "/" << c.destination;
            EXPECT_FALSE(window);
        } else {
            EXPECT_TRUE(dialogs.asked().empty());
            ASSERT_TRUE(window);
            // A single-bank send is one series. Destination 3 appears as "Bank D" in the title,
            // and the object sent is the loader's own bank, not a copy.
            ASSERT_EQ(window->series.size(), 1u);
            if (c.kind == CollectionKind::Program) {
                EXPECT_EQ(window->series[0].object, LoaderBanks::programs[1]);
                EXPECT_EQ(window->series[0].destination, 3);
                EXPECT_EQ(window->SType, "Transmit Program  Bank D ");
            } else {
                EXPECT_EQ(window->series[0].object, LoaderBanks::combo);
                EXPECT_EQ(window->SType, "Transmit Combo Bank  ");
            }
        }
    }
}

TEST_F(CollectionSend, SendWritesTheFilledSlotsOfTheSourceIntoTheDestinationAndRefreshesAfterTheWindow) {
    auto b = collection(1, 10, 100);
    const auto instrumentBefore = instrument->programs[3];
    // Source 1 and destination 3 are chosen through the buttons, not by setting fields, so the
    // pressed state can be checked after the send.
    auto l = Pst_pLoader::Pst_pLoader();
    l->button_Source(1);
    l->button_Destination(3);

    // Two rounds show that a send leaves the loader ready to repeat it: the same choices, the same
    // ten messages.
    for (int round = 0; round < 2; ++round) {
        midi.clearLog();
        notices.clear();
        l->PushSend_Action();
        // The progress window exists right after the push, before any virtual time passes.
        ASSERT_TRUE(M_pTRAN::window) << "the window opens at once";
        EXPECT_EQ(M_pTRAN::window->SType, "Transmit Program  Bank D ");
        ASSERT_TRUE(runUntilClosed(M_pTRAN::window));
        const auto messages = sent();
        // Only slots 0 to 9 of the source hold data, so ten messages go out and empty slots send
        // nothing.
        ASSERT_EQ(messages.size(), 10u) << "round " << round;
        for (std::size_t i = 0; i < 10; ++i) {
            EXPECT_EQ(messages[i].bytes.size(), 446u);
            // The header carries destination bank 3, not source bank 1, followed by the slot
            // number.
            EXPECT_EQ(messages[i].bytes[4], 3);
            EXPECT_EQ(messages[i].bytes[5], i);
            if (i) {
                // At least 50 virtual milliseconds lie between the end of one message and the
                // start of the next.
                EXPECT_GE(messages[i].start - messages[i - 1].end, 50) << "paced";
            }
            // The editor's destination bank takes the sent block as well. The instrument stores
            // what keptByInstrument derives from that block.
            EXPECT_EQ(*DM::T4_PROG[3][i].Data, *b->PRG[i].Data);
            EXPECT_EQ(instrument->programs[3][i], test::keptByInstrument(*b->PRG[i].Data));
        }
        // Slots past the filled range are untouched in both places. The editor's name reads back
        // padded to 16 characters.
        for (std::size_t i = 10; i < 128; ++i) {
            EXPECT_EQ(DM::T4_PROG[3][i].Name(), "Editor 3        ") << i;
            EXPECT_EQ(instrument->programs[3][i], instrumentBefore[i]) << i;
        }
        // After the window closed: the object's own bank, then all four once.
        std::vector<std::string> afterClose;
        bool closed = false;
        for (const auto& n : notices) {
            if (n.topic == TransmitProgress::kTopic && n.text == "closed") closed = true;
            if (closed && n.topic == List_Module::kDisplayPrgTopic) afterClose.push_back(std::to_string(n.index));
            if (closed && n.topic == List_Module::kDisplayPrgAllTopic) afterClose.push_back("all");
        }
        EXPECT_EQ(afterClose, (std::vector<std::string>{"1", "all"}));
        EXPECT_EQ(l->source_Bank, 1) << "the choice stays for another send";
        EXPECT_EQ(l->destin_Bank, 3);
        EXPECT_TRUE(l->PushL[1].pressed && l->PushA[3].pressed);
        EXPECT_EQ(l->LDbank.rows.size(), 128u);
    }
}

// Only rows whose PushL button is visible are sent. Bank 1 is full but hidden, so it is skipped.
// Banks 0 and 2 go out as two series in one window, and the title lists both.
TEST_F(CollectionSend, SendToOriginalLocationsRunsTheShownRowsInOneSeries) {
    collection(0, 128, 1);
    collection(1, 128, 2);
    collection(2, 3, 3);
    auto l = Pst_pLoader::Pst_pLoader();
    // After reset_ALL no row counts as shown, so the two visible flags set next decide which banks
    // are sent.
    l->reset_ALL();
    l->PushL[0].visible = true;
    l->PushL[2].visible = true;
    l->PushAll_Action();
    ASSERT_TRUE(M_pTRAN::window);
    EXPECT_EQ(M_pTRAN::window->series.size(), 2u);
    EXPECT_EQ(M_pTRAN::window->SType, "Transmit Programs to Banks Bank A  , Bank C  , ");
    ASSERT_TRUE(runUntilClosed(M_pTRAN::window));
    // Expected order: all 128 slots of bank 0, then the three filled slots of bank 2.
    std::vector<std::pair<int, int>> wanted;
    for (int i = 0; i < 128; ++i) wanted.emplace_back(0, i);
    for (int i = 0; i < 3; ++i) wanted.emplace_back(2, i);
    EXPECT_EQ(slots(), wanted);

    midi.clearLog();
    l->reset_ALL();
    // With no row shown after a fresh reset_ALL, nothing is sent and no window opens.
    l->PushAll_Action();
    EXPECT_FALSE(M_pTRAN::window) << "no row shown: no window";
    EXPECT_TRUE(sent().empty());
}

TEST_F(CollectionSend, TheComboLoaderWritesItsBankIntoTheComboBank) {
    auto combos = std::make_shared<BankcClass>();
    for (std::size_t i = 0; i < 128; ++i)
        combos->PRG[i] = test::withBlock<T4_Combo>(test::counting(1024, static_cast<std::uint8_t>(i * 3)));
    LoaderBanks::combo = combos;
    auto l = Pst_cLoader::Pst_cLoader();
    l->button_Source(0);
    l->button_Destination(0);
    l->PushSend_Action();
    ASSERT_TRUE(runUntilClosed(M_cTRAN::window));
    const auto messages = sent();
    ASSERT_EQ(messages.size(), 128u);
    for (std::size_t i = 0; i < 128; ++i) {
        // Combo dumps are 1177 bytes, with command 0x22 at index 3 and the slot at index 4. The
        // instrument keeps combo data exactly as sent.
        EXPECT_EQ(messages[i].bytes.size(), 1177u);
        EXPECT_EQ(messages[i].bytes[3], 0x22);
        EXPECT_EQ(messages[i].bytes[4], i);
        EXPECT_EQ(instrument->combos[i], *combos->PRG[i].Data);
    }
    // The combo views refresh after the window's own notices, so theirs is the last notice.
    EXPECT_EQ(notices.back().topic, List_Module::kDisplayCmbTopic) << "the combo views refresh last";

    midi.clearLog();
    // SEND ALL on the combo loader sends the whole bank again under the plain "Transmit Combo"
    // title.
    l->PushAll_Action();
    ASSERT_TRUE(M_cTRAN::window);
    EXPECT_EQ(M_cTRAN::window->SType, "Transmit Combo");
    ASSERT_TRUE(runUntilClosed(M_cTRAN::window));
    EXPECT_EQ(sent().size(), 128u);
}

TEST_F(CollectionSend, TheLoaderSendsTheFilesBankEvenAfterTheLibrarianStoredItsOwnObject) {
    auto fileBank = collection(1, 2, 200);
    // The librarian's bank transmit stores its own object in Module_List::P5P_Bank[1]. Its window
    // still needs virtual time to close after the Close push.
    New_LIBW_Module::Prog_Lib_Transmit_Bank(1);
    ASSERT_TRUE(M_pTRAN::window);
    M_pTRAN::window->PushClose_Action();
    ASSERT_TRUE(runUntilClosed(M_pTRAN::window));
    ASSERT_NE(Module_List::P5P_Bank[1], nullptr);
    ASSERT_NE(Module_List::P5P_Bank[1], fileBank);
    midi.clearLog();

    auto l = Pst_pLoader::Pst_pLoader();
    l->button_Source(1);
    l->button_Destination(1);
    // The loader still sends fileBank from LoaderBanks, not the librarian's object, which the
    // instrument's contents confirm.
    l->PushSend_Action();
    ASSERT_TRUE(runUntilClosed(M_pTRAN::window));
    ASSERT_EQ(sent().size(), 2u);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(instrument->programs[1][i], test::keptByInstrument(*fileBank->PRG[i].Data));
}

TEST_F(CollectionSend, TheSaversSendWhatTheTransmissionSlotsHoldAndPassOverEmptySlots) {
    // The savers read Module_List::P5P_Bank. This object has index 2 and only its first four slots
    // are copied from editor bank 0, so Send_All sends four messages, each with bank byte 2.
    auto slotC = std::make_shared<BankpClass>(2);
    for (std::size_t i = 0; i < 4; ++i) slotC->PRG[i] = DM::T4_PROG[0][i];
    Module_List::P5P_Bank[2] = slotC;
    auto s = Pst_pSaver::Pst_pSaver();
    s->Send_All();
    ASSERT_TRUE(M_pTRAN::window);
    EXPECT_EQ(M_pTRAN::window->series.size(), 1u);
    ASSERT_TRUE(runUntilClosed(M_pTRAN::window));
    EXPECT_EQ(slots(), (std::vector<std::pair<int, int>>{{2, 0}, {2, 1}, {2, 2}, {2, 3}}));

    midi.clearLog();
    // Slot 0 of P5P_Bank is empty, and index 4 is past the four banks, so neither call opens a
    // window. Send_Bank(2, 0) sends the same four records.
    s->Send_Bank(0, 1);
    EXPECT_FALSE(M_pTRAN::window) << "slot A holds no bank";
    s->Send_Bank(2, 4);
    EXPECT_FALSE(M_pTRAN::window) << "no bank E";
    s->Send_Bank(2, 0);
    ASSERT_TRUE(runUntilClosed(M_pTRAN::window));
    EXPECT_EQ(sent().size(), 4u);

    midi.clearLog();
    // With every slot cleared, neither saver opens a window, sends anything or shows a dialog.
    Module_List::P5P_Bank = {};
    s->Send_All();
    EXPECT_FALSE(M_pTRAN::window);
    auto c = Pst_cSaver::Pst_cSaver();
    c->Send_All();
    c->Send_Bank();
    EXPECT_FALSE(M_cTRAN::window);
    EXPECT_TRUE(sent().empty());
    EXPECT_TRUE(dialogs.asked().empty());
}

}  // namespace
}  // namespace vx

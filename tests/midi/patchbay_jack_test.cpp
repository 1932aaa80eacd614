// Another JACK client, as a patchbay would, disconnects the editor's output
// or its input from the simulated instrument, a process of its own. The
// editor hears it: the line reads parted and the lamp off line, a bank send
// that needs the output stops and says so, and a send started afterwards is
// refused with the undone join named. It does not join the instrument again
// on its own while the other client undoes every join that appears; the
// musician's pick in MIDI Setup does, and that join holds. Joins the other
// client makes, as a patchbay or a connection manager restoring a studio's
// connections does, are the editor's joins: what it shows is where its
// messages go.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <string>
#include <thread>
#include <vector>

#include "midi/midi_intake.h"
#include "midi/midi_io.h"
#include "midi/midi_module.h"
#include "midi/midi_osx_module.h"
#include "params/declaration_module.h"
#include "support/jack_editor_fixture.h"
#include "support/jack_other_copy.h"
#include "support/record_blocks.h"
#include "sysex/map_module.h"
#include "transfer/m_tran.h"
#include "transfer/paced_output.h"

namespace vx {
namespace {

using Clock = std::chrono::steady_clock;

// A JACK client of the test's own that disconnects the editor's ports.
class Patchbay {
public:
    Patchbay() {
        jack_status_t status{};
        const std::string name = "vx patchbay " + std::to_string(::getpid());
        client_ = jack_client_open(name.c_str(), JackNoStartServer, &status);
    }
    ~Patchbay() {
        if (client_) jack_client_close(client_);
    }
    Patchbay(const Patchbay&) = delete;
    Patchbay& operator=(const Patchbay&) = delete;

    bool isOpen() const { return client_ != nullptr; }

    // The editor's ports the server shows connected to the port named `port`.
    std::vector<std::string> editorPeers(const std::string& port) const {
        std::vector<std::string> out;
        const jack_port_t* p = jack_port_by_name(client_, port.c_str());
        if (!p) return out;
        if (const char** names = jack_port_get_all_connections(client_, p)) {
            for (const char** n = names; *n; ++n)
                if (std::string(*n).rfind(MIDI_OSX_Module::kClientName, 0) == 0) out.emplace_back(*n);
            jack_free(names);
        }
        return out;
    }

    // The output ports of every client named as the editor's, by full names.
    std::vector<std::string> editorOutputs() const {
        std::vector<std::string> out;
        const std::string pattern = "^" + std::string(MIDI_OSX_Module::kClientName) + "[^:]*:outport$";
        if (const char** names = jack_get_ports(client_, pattern.c_str(), JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput)) {
            for (const char** n = names; *n; ++n) out.emplace_back(*n);
            jack_free(names);
        }
        return out;
    }

    // Connects two ports by their full names.
    bool join(const std::string& from, const std::string& to) {
        const int rc = jack_connect(client_, from.c_str(), to.c_str());
        return rc == 0 || rc == EEXIST;
    }

    // Disconnects every editor port joined to the instrument's `port`, an
    // input of it when `toPort`; returns how many it undid.
    int undo(const std::string& port, bool toPort) {
        int undone = 0;
        for (const std::string& peer : editorPeers(port)) {
            const std::string& from = toPort ? peer : port;
            const std::string& to = toPort ? port : peer;
            undone += jack_disconnect(client_, from.c_str(), to.c_str()) == 0;
        }
        return undone;
    }

private:
    jack_client_t* client_ = nullptr;
};

enum class Side { Output, Input };

class PatchbayFixture : public test::JackEndToEnd {
protected:
    void TearDown() override {
        if (M_TRAN::window) M_TRAN::window->closeBox();
        JackEndToEnd::TearDown();
    }

    static void fillBankB() {
        for (std::size_t i = 0; i < 128; ++i)
            Declaration_Module::T4_PROG[1][i] = test::withBlock<T4_Program>(
                test::counting(400, static_cast<std::uint8_t>(i)));
    }
    static void startBankSend() {
        M_TRAN::ShowMe_P(1, false);
        M_TRAN::window->StartCom_Click();
    }
    std::size_t dumpsArrived() const {
        const auto log = instrument.arrivals();
        return static_cast<std::size_t>(std::count_if(log.begin(), log.end(), [](const auto& a) {
            return a.bytes.size() > 3 && a.bytes[0] == 0xF0 && a.bytes[3] == 0x02;
        }));
    }
    // A bank send of bank B runs to its end without a word and all 128
    // programs arrive.
    void expectWholeBankSendArrives() {
        const std::size_t before = dumpsArrived();
        dialogs.clear();
        startBankSend();
        EXPECT_TRUE(clock.runUntil([] { return !M_TRAN::window; }, 150000)) << "the bank send never ended";
        EXPECT_TRUE(logShows([&](auto&) { return dumpsArrived() >= before + 128; }, 5000))
            << dumpsArrived() - before << " of 128 arrived";
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages()[0];
    }
    // A knob turn reaches nothing for half a second.
    bool knobTurnReachesNothing(std::uint8_t value) {
        const std::size_t before = instrument.arrivals().size();
        MIDI_Module::Send_Command(MapModule::toInstrument(5), value);
        clock.runFor(500);
        return instrument.arrivals().size() == before;
    }
};

class PatchbayOnJack : public PatchbayFixture, public ::testing::WithParamInterface<Side> {};

TEST_P(PatchbayOnJack, AJoinAnotherClientUndoesIsPartedAndNotFoughtAndTheMusiciansPickThenHolds) {
    const bool output = GetParam() == Side::Output;
    // The instrument's port the editor's port is joined to, and whether it is its input.
    const std::string theirs = output ? instrument.destination() : instrument.source();
    const bool& joined = output ? MIDI_OSX_Module::joinedDest : MIDI_OSX_Module::joinedSource;
    Patchbay patchbay;
    ASSERT_TRUE(patchbay.isOpen());
    MIDI_IO::MIDI_IO();  // the setup window, hidden: its line follows the lamp
    MIDI_Module::Poll();
    ASSERT_TRUE(lampReads("ON-LINE"));
    ASSERT_EQ(patchbay.editorPeers(theirs).size(), 1u);

    fillBankB();
    startBankSend();
    ASSERT_TRUE(logShows([&](auto&) { return dumpsArrived() >= 3; }, 10000));

    ASSERT_EQ(patchbay.undo(theirs, output), 1);
    EXPECT_TRUE(clock.runUntil([&] { return !joined; }, 1000)) << "the line still reads joined after a second";
    EXPECT_TRUE(output ? MIDI_OSX_Module::joinedSource : MIDI_OSX_Module::joinedDest);
    EXPECT_TRUE(lampReads("OFF-LINE", 2000));
    EXPECT_EQ(setupLine(), MIDI_IO::kNotConnected);
    if (output) {
        // The send stopped and said after which record; one started now is refused.
        const std::string told = PacedOutput::failureMessage("@");
        ASSERT_TRUE(clock.runUntil([&] { return !dialogs.messages().empty(); }, 2000)) << "the send said nothing";
        EXPECT_EQ(dialogs.messages()[0].rfind(told.substr(0, told.find('@')) + "B: ", 0), 0u) << dialogs.messages()[0];
        EXPECT_FALSE(M_TRAN::window);
        dialogs.clear();
        startBankSend();
        EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{PacedOutput::outputUndoneMessage(theirs)}));
    } else {
        // The output still holds: the send goes on.
        EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages()[0];
        EXPECT_TRUE(M_TRAN::window);
        M_TRAN::window->closeBox();
    }

    // For 3 s the other client undoes every join that appears, while the
    // lists are rebuilt and the system tells of it: the editor makes none.
    int fought = 0;
    const auto until = Clock::now() + std::chrono::seconds(3);
    for (int turn = 1; Clock::now() < until; ++turn) {
        clock.runFor(20);
        fought += patchbay.undo(theirs, output);
        if (turn % 50 == 0) MIDI_IO::DisplayDevices();
    }
    EXPECT_EQ(fought, 0);
    EXPECT_FALSE(joined);

    // The musician picks the instrument's row in MIDI Setup: joined, and it holds.
    MIDI_IO::Show();
    auto& rows = output ? MIDI_IO::MIDI_IO().Cbo.rows : MIDI_IO::MIDI_IO().cbi.rows;
    const auto row = std::find(rows.begin(), rows.end(), theirs) - rows.begin();
    ASSERT_LT(row, static_cast<long>(rows.size()));
    (output ? MIDI_IO::Cbo_Change : MIDI_IO::cbi_Change)(static_cast<int>(row));
    EXPECT_TRUE(joined);
    EXPECT_TRUE(lampReads("ON-LINE"));
    clock.runFor(1000);
    EXPECT_TRUE(joined);
    EXPECT_EQ(patchbay.editorPeers(theirs).size(), 1u);
    EXPECT_TRUE(knobTurnArrives(42));
}

INSTANTIATE_TEST_SUITE_P(BothWays, PatchbayOnJack, ::testing::Values(Side::Output, Side::Input),
                         [](const ::testing::TestParamInfo<Side>& info) {
                             return std::string(info.param == Side::Output ? "Output" : "Input");
                         });

class PatchbayOnJackJoins : public PatchbayFixture {};

// The other client undoes the output's join and then joins the editor's
// output to the instrument again itself: that is the line's join within a
// second, and a knob turn and a whole bank send go through it. Undone again,
// the line reads parted, a knob turn reaches nothing and a bank send is
// refused with words that name the undone join. The stored choice never moves.
TEST_F(PatchbayOnJackJoins, AnOutputJoinTheOtherClientMakesAgainIsTheLinesAndUndoneAgainSendsNothing) {
    const std::string theirs = instrument.destination();
    Patchbay patchbay;
    ASSERT_TRUE(patchbay.isOpen());
    MIDI_IO::MIDI_IO();
    MIDI_Module::Poll();
    ASSERT_TRUE(lampReads("ON-LINE"));
    const auto peers = patchbay.editorPeers(theirs);
    ASSERT_EQ(peers.size(), 1u);
    const std::string ours = peers[0];
    fillBankB();

    ASSERT_EQ(patchbay.undo(theirs, true), 1);
    ASSERT_TRUE(clock.runUntil([] { return !MIDI_OSX_Module::joinedDest; }, 1000));
    ASSERT_TRUE(patchbay.join(ours, theirs));
    EXPECT_TRUE(clock.runUntil([] { return MIDI_OSX_Module::joinedDest; }, 1000))
        << "the line still reads parted a second after the join";
    EXPECT_EQ(MIDI_OSX_Module::destsJoined, std::vector<std::string>{theirs});
    EXPECT_TRUE(knobTurnArrives(42));
    expectWholeBankSendArrives();

    ASSERT_EQ(patchbay.undo(theirs, true), 1);
    EXPECT_TRUE(clock.runUntil([] { return !MIDI_OSX_Module::joinedDest; }, 1000));
    EXPECT_TRUE(knobTurnReachesNothing(43));
    dialogs.clear();
    startBankSend();
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{PacedOutput::outputUndoneMessage(theirs)}));
    EXPECT_EQ(MIDI_Module::MIDI_OUT_STRING, theirs);
}

// The editor starts with nothing chosen; the other client joins its output
// and its input to the instrument. The line reads joined to it, MIDI Setup
// names the joins, the poll they let through puts the lamp on line, and a
// knob turn and a whole bank send arrive; the stored choice stays empty.
TEST_F(PatchbayOnJackJoins, WithNothingChosenTheJoinsTheOtherClientMakesAreTheLinesJoins) {
    Patchbay patchbay;
    ASSERT_TRUE(patchbay.isOpen());
    // The editor's ports, as its joins by the stored names show them.
    const auto out = patchbay.editorPeers(instrument.destination());
    const auto in = patchbay.editorPeers(instrument.source());
    ASSERT_EQ(out.size(), 1u);
    ASSERT_EQ(in.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(restartNaming("", ""));
    MIDI_IO::MIDI_IO();
    clock.runFor(300);
    ASSERT_FALSE(MIDI_OSX_Module::joinedDest);
    ASSERT_FALSE(MIDI_OSX_Module::joinedSource);
    ASSERT_TRUE(patchbay.editorPeers(instrument.destination()).empty());
    fillBankB();

    ASSERT_TRUE(patchbay.join(out[0], instrument.destination()));
    ASSERT_TRUE(patchbay.join(instrument.source(), in[0]));
    EXPECT_TRUE(clock.runUntil([] { return MIDI_OSX_Module::joinedDest && MIDI_OSX_Module::joinedSource; }, 1000))
        << "joined " << MIDI_OSX_Module::joinedDest << "/" << MIDI_OSX_Module::joinedSource << " after a second";
    EXPECT_TRUE(lampReads("ON-LINE"));
    EXPECT_EQ(MIDI_IO::MIDI_IO().joins, std::string(MIDI_IO::kJoinsOut) + MIDI_IO::kJoinedByAnother +
                                            instrument.destination() + "\n" + MIDI_IO::kJoinsIn +
                                            MIDI_IO::kJoinedByAnother + instrument.source());
    EXPECT_TRUE(knobTurnArrives(44));
    expectWholeBankSendArrives();
    EXPECT_TRUE(MIDI_Module::MIDI_OUT_STRING.empty());
    EXPECT_TRUE(MIDI_Module::MIDI_IN_STRING.empty());
}

// Two copies of the editor started together: the other took the editor's
// name just as the editor's output opened. With the other copy's port alone
// joined to the instrument, the editor reads no join, and a bank send is
// refused with its words while nothing arrives. With its own port joined it
// reads the join, which holds when the other copy quits, and the whole bank
// arrives.
TEST_F(PatchbayOnJackJoins, AnotherCopyThatTookTheNameAsTheEditorOpenedIsNeverTakenForIt) {
    test::JackOtherCopy other;
    backend.beforeOutputOpens = [&](const std::string& name) { ASSERT_TRUE(other.open(name)); };
    ASSERT_NO_FATAL_FAILURE(restartNaming("", ""));
    backend.beforeOutputOpens = nullptr;
    ASSERT_TRUE(other.isOpen());
    Patchbay patchbay;
    ASSERT_TRUE(patchbay.isOpen());
    std::vector<std::string> ours = patchbay.editorOutputs();
    ours.erase(std::remove(ours.begin(), ours.end(), other.port()), ours.end());
    ASSERT_EQ(ours.size(), 1u) << "the editor's output port is not told apart from the other copy's";
    MIDI_IO::MIDI_IO();
    clock.runFor(300);
    fillBankB();

    ASSERT_TRUE(patchbay.join(other.port(), instrument.destination()));
    EXPECT_FALSE(clock.runUntil([] { return MIDI_OSX_Module::joinedDest; }, 2000))
        << "the other copy's join reads as the editor's";
    dialogs.clear();
    startBankSend();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{PacedOutput::kNoOutputMessage});
    EXPECT_TRUE(!M_TRAN::window || M_TRAN::window->timersOff()) << "a send refused still runs";
    clock.runFor(1000);
    EXPECT_EQ(dumpsArrived(), 0u);

    ASSERT_EQ(patchbay.undo(instrument.destination(), true), 1);
    ASSERT_TRUE(patchbay.join(ours[0], instrument.destination()));
    EXPECT_TRUE(clock.runUntil([] { return MIDI_OSX_Module::joinedDest; }, 1000))
        << "the editor's own join did not read as joined within a second";
    other.quit();
    EXPECT_FALSE(clock.runUntil([] { return !MIDI_OSX_Module::joinedDest; }, 1500))
        << "the editor's join went with the other copy";
    if (M_TRAN::window) M_TRAN::window->closeBox();
    expectWholeBankSendArrives();
}

// Another client joins and undoes the editor's output in a tight loop while
// knob turns and a bank send run: the editor never stops answering for long,
// the send ends (whole, or stopped with its words), and once the other client
// leaves the join in place the line reads joined and a knob turn arrives.
TEST_F(PatchbayOnJackJoins, AJoinMadeAndUndoneInATightLoopNeverHoldsTheEditor) {
    const std::string theirs = instrument.destination();
    Patchbay patchbay;
    ASSERT_TRUE(patchbay.isOpen());
    const auto peers = patchbay.editorPeers(theirs);
    ASSERT_EQ(peers.size(), 1u);
    const std::string ours = peers[0];
    fillBankB();
    startBankSend();
    std::atomic<bool> stop{false};
    int flips = 0;
    std::thread flipping([&] {
        Patchbay other;
        while (!stop) {
            other.undo(theirs, true);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            other.join(ours, theirs);
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            ++flips;
        }
    });
    double slowestMs = 0;
    const auto until = Clock::now() + std::chrono::seconds(4);
    for (std::uint8_t value = 0; Clock::now() < until; ++value) {
        const auto turn = Clock::now();
        MIDI_Module::Send_Command(MapModule::toInstrument(5), value % 128);
        clock.runFor(20);
        slowestMs = std::max(slowestMs, std::chrono::duration<double, std::milli>(Clock::now() - turn).count());
    }
    stop = true;
    flipping.join();
    ASSERT_TRUE(patchbay.join(ours, theirs));
    std::printf("%d joins made and undone; the slowest turn took %.0f ms\n", flips, slowestMs);
    EXPECT_LT(slowestMs, 3000.0);
    EXPECT_TRUE(clock.runUntil([] { return !M_TRAN::window; }, 150000)) << "the bank send never ended";
    EXPECT_TRUE(clock.runUntil([] { return MIDI_OSX_Module::joinedDest; }, 2000));
    EXPECT_TRUE(knobTurnArrives(99));
}

}  // namespace
}  // namespace vx

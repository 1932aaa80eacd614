// Another JACK client, as a patchbay would, disconnects the editor's output
// or its input from the simulated instrument, a process of its own. The
// editor hears it: the line reads parted and the lamp off line, a bank send
// that needs the output stops and says so, and a send started afterwards is
// refused. It does not join the instrument again on its own while the
// other client undoes every join that appears; the musician's pick in MIDI
// Setup does, and that join holds.
#include <gtest/gtest.h>
#include <jack/jack.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "midi/midi_intake.h"
#include "midi/midi_io.h"
#include "midi/midi_module.h"
#include "midi/midi_osx_module.h"
#include "params/declaration_module.h"
#include "support/jack_editor_fixture.h"
#include "support/record_blocks.h"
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

class PatchbayOnJack : public test::JackEndToEnd, public ::testing::WithParamInterface<Side> {
protected:
    void TearDown() override {
        if (M_TRAN::window) M_TRAN::window->closeBox();
        JackEndToEnd::TearDown();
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
};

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

    for (std::size_t i = 0; i < 128; ++i)
        Declaration_Module::T4_PROG[1][i] = test::withBlock<T4_Program>(
            test::counting(400, static_cast<std::uint8_t>(i)));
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
        EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{PacedOutput::kNoOutputMessage}));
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

}  // namespace
}  // namespace vx

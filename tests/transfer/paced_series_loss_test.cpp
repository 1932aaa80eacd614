// Every paced series on the loopback, on virtual time, losing its output
// mid-series: the instrument's endpoints go, go and come back 300 ms later,
// or the MIDI system goes away and answers again. The series stops at once,
// says in the one failure wording which record went out last and which of
// them may not have arrived, sends nothing to a returning instrument, and the
// lamp and the setup window read off line while nobody answers. The window of
// doubt itself, on one series' hold on the output.
#include <gtest/gtest.h>

#include "files/bank_collection.h"
#include "files/os_update.h"
#include "files/vuv_filel_module.h"
#include "midi/midi_intake.h"
#include "midi/midi_io.h"
#include "midi/midi_module.h"
#include "midi/midi_osx_module.h"
#include "midi/on_line_module.h"
#include "params/declaration_module.h"
#include "params/view_registry.h"
#include "records/module_gensupport.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/wire_messages.h"
#include "transfer/bank_objects.h"
#include "transfer/m_tran.h"
#include "transfer/paced_output.h"
#include "transfer/write_spooler.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;

enum class Loss { EndpointGoes, EndpointGoesAndReturns, SystemGoesAndReturns };

struct SeriesKind {
    const char* name;
    std::function<void()> start;
    std::function<bool()> open;
};

constexpr const char* kInstrument = "Doviz Desktop";
// Enough that the first ones went out longer than the window of doubt before the loss.
constexpr std::size_t kWholeBeforeLoss = 20;

// The series' records on the wire, whole: program and combo dumps, update messages.
bool isSeriesMessage(const Bytes& m) {
    return m.size() > 4 && m[0] == 0xF0 && (m[3] == 0x02 || m[3] == 0x22 || m[3] == 0x7F);
}

class PacedSeriesLoss : public test::IntakeFixture {
protected:
    void SetUp() override {
        IntakeFixture::SetUp();
        for (std::size_t b = 0; b < 4; ++b)
            for (std::size_t i = 0; i < 128; ++i)
                DM::T4_PROG[b][i] = test::withBlock<T4_Program>(test::counting(400, static_cast<std::uint8_t>(b + i)));
        for (std::size_t i = 0; i < 128; ++i)
            DM::T4_COMB[0][i] = test::withBlock<T4_Combo>(test::counting(1024, static_cast<std::uint8_t>(i)));
        // The editor's ports as start-up leaves them: joined by their stored
        // names, the system's notices heard.
        ASSERT_TRUE(midi.openClient(MIDI_OSX_Module::kClientName));
        MIDI_OSX_Module::clientCreated = true;
        midi.setSystemHandler(MIDI_OSX_Module::SystemChanged);
        MIDI_Module::MIDI_OUT_STRING = MIDI_Module::MIDI_IN_STRING = kInstrument;
        MIDI_OSX_Module::GetDeviceNamesOSX();
        MIDI_OSX_Module::MatchStoredNames();
        MIDI_IO::MIDI_IO();  // the setup window, hidden: it follows the lamp
        EditX::hooks.STAT_OnLine_Status = [this] { lamp.push_back(on_line_module::LampText()); };
        midi.clearLog();
    }

    std::vector<test::Sent> seriesOnWire(std::size_t from = 0) const {
        std::vector<test::Sent> out;
        const auto sent = test::sentMessages(midi);
        for (std::size_t k = from; k < sent.size(); ++k)
            if (isSeriesMessage(sent[k].bytes)) out.push_back(sent[k]);
        return out;
    }

    // The failure for a series that had put `wire` out when its output went
    // right after the last: the last record, or the bytes of the update, and
    // those that went out within the window before it.
    static std::string failureAfter(const std::vector<test::Sent>& wire, std::size_t updateTotal) {
        if (wire.empty()) return PacedOutput::failureMessage({});
        auto recordLabel = [](const Bytes& m) {
            return m[3] == 0x02 ? Module_GenSupport::FormatPrg(m[4], m[5]) : Module_GenSupport::FormatCmb(m[4]);
        };
        std::size_t first = 0, bytesBefore = 0, bytes = 0;
        for (std::size_t k = 0; k < wire.size(); ++k) {
            if (wire[k].end < wire.back().end - PacedOutput::Series::kDoubtMs) {
                first = k + 1;
                bytesBefore += wire[k].bytes.size();
            }
            bytes += wire[k].bytes.size();
        }
        const Bytes& last = wire.back().bytes;
        if (last[3] == 0x7F)
            return PacedOutput::failureMessage(
                std::to_string(bytes) + " of " + std::to_string(updateTotal) + " bytes",
                "bytes " + std::to_string(bytesBefore + 1) + " to " + std::to_string(bytes));
        const std::string doubt = first + 1 == wire.size()
                                      ? recordLabel(last)
                                      : recordLabel(wire[first].bytes) + " to " + recordLabel(last);
        return PacedOutput::failureMessage(recordLabel(last), doubt);
    }

    void loseOutput(Loss loss) {
        if (loss == Loss::SystemGoesAndReturns) {
            midi.loseSystem();
            clock.advance(300);
            midi.restoreSystem();
            return;
        }
        midi.removeSource(instrument->source());
        midi.removeDestination(instrument->destination());
        instrument.reset();
        clock.advance(loss == Loss::EndpointGoes ? 0 : 300);
        if (loss == Loss::EndpointGoesAndReturns)
            instrument = std::make_unique<test::SimulatedInstrument>(midi, clock, kInstrument);
    }

    std::vector<std::string> lamp;
};

std::vector<SeriesKind> seriesKinds(const Bytes& update) {
    std::vector<T4_Program> phantom;
    for (int i = 0; i < 128; ++i)
        phantom.push_back(test::withBlock<T4_Program>(test::counting(400, static_cast<std::uint8_t>(100 + i))));
    const auto bankSend = [] { return M_TRAN::window != nullptr; };
    const auto programWindow = [] { return M_pTRAN::window != nullptr; };
    return {
        {"a bank",
         [] {
             M_TRAN::ShowMe_P(1, false);
             M_TRAN::window->StartCom_Click();
         },
         bankSend},
        {"all banks",
         [] {
             M_TRAN::ShowMe_P(4, false);
             M_TRAN::window->StartCom_Click();
         },
         bankSend},
        {"the combo bank",
         [] {
             M_TRAN::ShowMe_C(false);
             M_TRAN::window->StartCom_Click();
         },
         bankSend},
        {"a phantom bank",
         [phantom] {
             M_TRAN::ShowMe_P(2, phantom);
             M_TRAN::window->StartCom_Click();
         },
         bankSend},
        {"a bank collection's program bank",
         [] {
             auto bank = std::make_shared<BankpClass>(1);
             for (std::size_t i = 0; i < 128; ++i) bank->PRG[i] = DM::T4_PROG[3][i];
             LoaderBanks::programs[1] = bank;
             auto loader = Pst_pLoader::Pst_pLoader();
             loader->button_Source(1);
             loader->button_Destination(3);
             loader->PushSend_Action();
         },
         programWindow},
        {"the four banks as bank objects",
         [] {
             for (long long b = 0; b < 4; ++b) {
                 auto object = std::make_shared<BankpClass>(b);
                 for (std::size_t i = 0; i < 8; ++i) object->PRG[i] = DM::T4_PROG[static_cast<std::size_t>(b)][i];
                 Module_List::P5P_Bank[static_cast<std::size_t>(b)] = object;
             }
             Module_List::P5P_Bank[0]->Send_Banks_ALL(true);
         },
         programWindow},
        {"the combo bank as a bank object",
         [] {
             New_LIBW_Module::Comb_Lib_Transmit_Bank();
             M_cTRAN::window->StartCom_Action();
         },
         [] { return M_cTRAN::window != nullptr; }},
        {"the write spooler's slots",
         [] {
             SpoolJob job{SpoolKind::Program, "Write/Replace Programs:", "C: 001 - C: 040 in the Bank?", {}};
             for (int i = 0; i < 40; ++i) Win_PrgSend::Make_Write_Program(job, DM::T4_PROG[0][i], 2, i);
             WriteSpool::run(std::move(job));
             WriteSpool::window->PushOK_Action();
         },
         [] { return WriteSpool::window != nullptr; }},
        {"the OS update",
         [update] {
             VUV_FileL_Module::OSUPDATER();
             MIDI_Module::SYSEXSTR = update;
             M_UP::Event_Open();
             M_UP::StartCom_Action();
         },
         [] { return M_UP::Open; }},
    };
}

TEST_F(PacedSeriesLoss, ASeriesWhoseOutputGoesStopsAndSaysWhatWentOutLast) {
    Bytes update;
    for (int m = 0; m < 40; ++m) {
        Bytes message{0xF0, 0x01, 0x26, 0x7F};
        message.resize(249, static_cast<std::uint8_t>(m));
        message.push_back(0xF7);
        update.insert(update.end(), message.begin(), message.end());
    }
    for (const SeriesKind& kind : seriesKinds(update)) {
        for (Loss loss : {Loss::EndpointGoes, Loss::EndpointGoesAndReturns, Loss::SystemGoesAndReturns}) {
            const std::string row = std::string(kind.name) + (loss == Loss::EndpointGoes ? ", the endpoint goes"
                                                              : loss == Loss::EndpointGoesAndReturns
                                                                  ? ", the endpoint goes and returns"
                                                                  : ", the system goes and returns");
            SCOPED_TRACE(row);
            if (!instrument) instrument = std::make_unique<test::SimulatedInstrument>(midi, clock, kInstrument);
            instrument->connectEditor();
            MIDI_OSX_Module::GetDeviceNamesOSX();
            midi.clearLog();
            dialogs.clear();
            lamp.clear();

            kind.start();
            // Read again only once more went out: the series stops right after its record.
            for (std::size_t ms = 0, logged = 0; ms < 60000; ++ms, clock.advance(1)) {
                if (midi.log().size() == logged) continue;
                logged = midi.log().size();
                if (seriesOnWire().size() >= kWholeBeforeLoss) break;
            }
            ASSERT_TRUE(kind.open());
            const std::vector<test::Sent> before = seriesOnWire();
            ASSERT_GT(before.back().end - before.front().end, PacedOutput::Series::kDoubtMs);
            const std::size_t logged = test::sentMessages(midi).size();
            loseOutput(loss);
            for (int ms = 0; kind.open() && ms < 5000; ++ms) clock.advance(1);

            EXPECT_FALSE(kind.open());
            EXPECT_EQ(dialogs.messages(), std::vector<std::string>{failureAfter(before, update.size())});
            clock.advance(1000);
            EXPECT_TRUE(seriesOnWire(logged).empty()) << "nothing more went out";
            if (loss == Loss::EndpointGoes) {
                EXPECT_FALSE(PacedOutput::outputJoined());
                ASSERT_FALSE(lamp.empty());
                EXPECT_EQ(lamp.back(), "OFF-LINE");
                EXPECT_EQ(MIDI_IO::MIDI_IO().StatC.caption, MIDI_IO::kNotConnected);
            } else {
                // Joined again by its name and polled: it answers the poll
                // and got nothing of the series; the musician starts it again.
                EXPECT_TRUE(PacedOutput::outputJoined());
                ASSERT_FALSE(lamp.empty());
                EXPECT_EQ(lamp.back(), "ON-LINE");
                EXPECT_EQ(MIDI_IO::MIDI_IO().StatC.caption, MIDI_IO::kOnLine);
            }
            dialogs.clear();
            LoaderBanks::reset();
        }
    }
}

// One series' hold on the output: its records go out at the given times, it
// finds its output held until `heldUntil`, and the output is then lost
// (`lostAt`, as the system tells it) or the musician picks another one. The
// failure names as in doubt the records that went out within the window
// before the last hold, and no others.
TEST_F(PacedSeriesLoss, AFailureNamesTheRecordsSentWithinTheWindowBeforeTheLastHoldAsInDoubt) {
    constexpr std::int64_t kWindow = PacedOutput::Series::kDoubtMs;
    enum class End { EndpointGoes, SystemGoes, AnotherOutputPicked };
    struct Row {
        const char* name;
        std::vector<std::int64_t> sentAt;  // A: 001, A: 002, ... or the update's 250-byte pieces
        std::int64_t heldUntil;
        std::int64_t lostAt;
        End end;
        bool bytes;
        std::string expected;
    };
    const std::string stopped = "The MIDI output failed; sending stopped after ";
    const std::vector<Row> rows = {
        {"the records of the window are in doubt, older ones not",
         {0, 1000, 2000, 2500, 3000},
         3000,
         3000,
         End::EndpointGoes,
         false,
         stopped + "A: 005; A: 003 to A: 005 may not have arrived."},
        {"one sent just the window before the hold is in doubt",
         {0, kWindow},
         kWindow,
         kWindow,
         End::EndpointGoes,
         false,
         stopped + "A: 002; A: 001 to A: 002 may not have arrived."},
        {"one a millisecond older is not",
         {0, kWindow + 1},
         kWindow + 1,
         kWindow + 1,
         End::EndpointGoes,
         false,
         stopped + "A: 002; A: 002 may not have arrived."},
        {"held for the whole window since the last record: exact",
         {0, 100},
         101 + kWindow,
         101 + kWindow,
         End::EndpointGoes,
         false,
         stopped + "A: 002."},
        {"a loss told long after the last hold leaves the doubt as it was",
         {0, 100},
         100,
         5000,
         End::EndpointGoes,
         false,
         stopped + "A: 002; A: 001 to A: 002 may not have arrived."},
        {"the system going away",
         {0, 100},
         100,
         100,
         End::SystemGoes,
         false,
         stopped + "A: 002; A: 001 to A: 002 may not have arrived."},
        {"the update's bytes, in its own units",
         {0, 1000, 2000},
         2000,
         2000,
         End::EndpointGoes,
         true,
         stopped + "750 of 1000 bytes; bytes 251 to 750 may not have arrived."},
        {"nothing sent", {}, 100, 100, End::EndpointGoes, false, "The MIDI output failed; nothing was sent."},
        {"the musician picked another output: exact",
         {0, 100},
         100,
         100,
         End::AnotherOutputPicked,
         false,
         stopped + "A: 002."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (!instrument) instrument = std::make_unique<test::SimulatedInstrument>(midi, clock, kInstrument);
        instrument->connectEditor();
        MIDI_OSX_Module::GetDeviceNamesOSX();
        const std::int64_t t0 = clock.nowMs();
        const auto advanceTo = [&](std::int64_t t) { clock.advance(t0 + t - clock.nowMs()); };

        PacedOutput::Series series;
        ASSERT_TRUE(series.begin());
        for (std::size_t k = 0; k < row.sentAt.size(); ++k) {
            advanceTo(row.sentAt[k]);
            series.check();
            if (row.bytes)
                series.sentBytes(k * 250, (k + 1) * 250, 1000);
            else
                series.sent(Module_GenSupport::FormatPrg(0, static_cast<long long>(k)));
        }
        advanceTo(row.heldUntil);
        series.check();
        advanceTo(row.lostAt);
        switch (row.end) {
            case End::EndpointGoes:
                loseOutput(Loss::EndpointGoes);
                break;
            case End::SystemGoes:
                loseOutput(Loss::SystemGoesAndReturns);
                break;
            case End::AnotherOutputPicked: {
                midi.addDestination("Another Synth");
                MIDI_OSX_Module::GetDeviceNamesOSX();
                const auto& listed = MIDI_OSX_Module::realDestinations;
                const auto other = std::find_if(listed.begin(), listed.end(),
                                                [](const auto& e) { return e.name == "Another Synth"; });
                ASSERT_NE(other, listed.end());
                MIDI_IO::Cbo_Change(static_cast<int>(other - listed.begin()));
                ASSERT_TRUE(PacedOutput::outputJoined());
                break;
            }
        }
        EXPECT_THROW(series.check(), PacedOutput::OutputLost);
        EXPECT_EQ(series.failureMessage(), row.expected);
    }
}

// A written program loops back into the editor's slot through the receiving
// road; that is the editor's own message, so a poll that nobody answers
// during a bank send still reads off line.
TEST_F(PacedSeriesLoss, ABankSendsOwnMessagesNeverLightTheLamp) {
    instrument->connectEditor();
    M_TRAN::ShowMe_P(0, false);
    M_TRAN::window->StartCom_Click();
    clock.advance(200);
    instrument->silent = true;
    MIDI_Module::Poll();
    clock.advance(EditX::kOnLinePeriodMs);
    ASSERT_TRUE(M_TRAN::window) << "still sending";
    ASSERT_FALSE(lamp.empty());
    EXPECT_EQ(lamp.back(), "OFF-LINE");
    EXPECT_EQ(MIDI_IO::MIDI_IO().StatC.caption, MIDI_IO::kNotConnected);
    M_TRAN::window->closeBox();
}

}  // namespace
}  // namespace vx

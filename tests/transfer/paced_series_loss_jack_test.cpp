// Every kind of paced series on the real RtMidi back end over JACK, against
// the simulated instrument as a process of its own, losing its output
// mid-series: the instrument's client quits, is killed, is killed and returns
// at once under its name, or the JACK server stops. The series stops and says
// in the one failure wording which record went out last and which of them may
// not have arrived: every record before those is in the instrument's log. A
// returning instrument gets nothing more of it, and the lamp and the setup
// window read off line while nobody answers. Other clients coming and going
// change nothing.
#include <gtest/gtest.h>
#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "files/bank_collection.h"
#include "files/os_update.h"
#include "files/vuv_filel_module.h"
#include "midi/midi_io.h"
#include "midi/midi_module.h"
#include "midi/midi_osx_module.h"
#include "params/declaration_module.h"
#include "records/module_gensupport.h"
#include "support/jack_editor_fixture.h"
#include "support/jack_server_process.h"
#include "support/jack_xrun_watch.h"
#include "support/record_blocks.h"
#include "transfer/bank_objects.h"
#include "transfer/m_tran.h"
#include "transfer/paced_output.h"
#include "transfer/write_spooler.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
using test::JackEndToEnd;
using Clock = std::chrono::steady_clock;

enum class Loss { Quits, Killed, QuitsAndReturns, ServerStops };

enum class Kind { Bank, AllBanks, ComboBank, PhantomBank, BankCollection, WriteSpooler, OsUpdate };

constexpr std::size_t kUpdateMessages = 60;
constexpr std::size_t kUpdateMessageSize = 250;
constexpr std::size_t kSpooledSlots = 40;
// The series runs this long before its output goes, so that the failure
// names records older than those in doubt.
constexpr double kSendingBeforeLossMs = PacedOutput::Series::kDoubtMs + 1000;

bool isSeriesMessage(const Bytes& m) {
    return m.size() > 4 && m[0] == 0xF0 && m[1] == 0x01 && (m[3] == 0x02 || m[3] == 0x22 || m[3] == 0x7F);
}

// The label a failure names for each series message, in the order they go out.
std::string labelOf(const Bytes& m, std::size_t updateBytesSoFar) {
    if (m[3] == 0x02) return Module_GenSupport::FormatPrg(m[4], m[5]);
    if (m[3] == 0x22) return Module_GenSupport::FormatCmb(m[4]);
    return std::to_string(updateBytesSoFar) + " of " + std::to_string(kUpdateMessages * kUpdateMessageSize) + " bytes";
}

struct Param {
    Kind kind;
    Loss loss;
};

std::string paramName(const ::testing::TestParamInfo<Param>& info) {
    static const char* kinds[] = {"Bank",           "AllBanks",     "ComboBank", "PhantomBank",
                                  "BankCollection", "WriteSpooler", "OsUpdate"};
    static const char* losses[] = {"InstrumentQuits", "InstrumentKilled", "InstrumentQuitsAndReturns", "ServerStops"};
    return std::string(kinds[static_cast<int>(info.param.kind)]) + "_" + losses[static_cast<int>(info.param.loss)];
}

class PacedSeriesOnJack : public JackEndToEnd, public ::testing::WithParamInterface<Param> {
protected:
    void SetUp() override {
        // A server of the row's own, which it may stop.
        if (GetParam().loss == Loss::ServerStops) {
            server_ = std::make_unique<test::JackServerProcess>();
            if (!server_->start())
                VX_SKIP_WITHOUT_JACK("no JACK server of the test's own (" << server_->error() << ")");
        }
        JackEndToEnd::SetUp();
    }

    void TearDown() override {
        if (M_TRAN::window) M_TRAN::window->closeBox();
        if (M_pTRAN::window) M_pTRAN::window->closeBox();
        WriteSpool::reset();
        M_UP::reset();
        LoaderBanks::reset();
        JackEndToEnd::TearDown();
        server_.reset();
    }

    // Starts the row's series; the records differ from the instrument's own.
    void start(Kind kind) {
        for (std::size_t b = 0; b < 4; ++b)
            for (std::size_t i = 0; i < 128; ++i)
                DM::T4_PROG[b][i] = test::withBlock<T4_Program>(
                    test::counting(400, static_cast<std::uint8_t>(b * 37 + i + 1)));
        for (std::size_t i = 0; i < 128; ++i)
            DM::T4_COMB[0][i] = test::withBlock<T4_Combo>(test::counting(1024, static_cast<std::uint8_t>(i + 3)));
        switch (kind) {
            case Kind::Bank:
                M_TRAN::ShowMe_P(1, false);
                M_TRAN::window->StartCom_Click();
                break;
            case Kind::AllBanks:
                M_TRAN::ShowMe_P(4, false);
                M_TRAN::window->StartCom_Click();
                break;
            case Kind::ComboBank:
                M_TRAN::ShowMe_C(false);
                M_TRAN::window->StartCom_Click();
                break;
            case Kind::PhantomBank: {
                std::vector<T4_Program> snapshot(DM::T4_PROG[3].begin(), DM::T4_PROG[3].end());
                M_TRAN::ShowMe_P(2, std::move(snapshot));
                M_TRAN::window->StartCom_Click();
                break;
            }
            case Kind::BankCollection: {
                auto bank = std::make_shared<BankpClass>(1);
                for (std::size_t i = 0; i < 128; ++i) bank->PRG[i] = DM::T4_PROG[0][i];
                LoaderBanks::programs[1] = bank;
                auto loader = Pst_pLoader::Pst_pLoader();
                loader->button_Source(1);
                loader->button_Destination(3);
                loader->PushSend_Action();
                break;
            }
            case Kind::WriteSpooler: {
                SpoolJob job{SpoolKind::Program, "Write/Replace Programs:", "C: 001 - C: 040 in the Bank?", {}};
                for (std::size_t i = 0; i < kSpooledSlots; ++i)
                    Win_PrgSend::Make_Write_Program(job, DM::T4_PROG[1][i], 2, static_cast<long long>(i));
                WriteSpool::run(std::move(job));
                WriteSpool::window->PushOK_Action();
                break;
            }
            case Kind::OsUpdate: {
                Bytes file;
                for (std::size_t m = 0; m < kUpdateMessages; ++m) {
                    Bytes message{0xF0, 0x01, 0x26, 0x7F};
                    message.resize(kUpdateMessageSize - 1, static_cast<std::uint8_t>(m));
                    message.push_back(0xF7);
                    file.insert(file.end(), message.begin(), message.end());
                }
                VUV_FileL_Module::OSUPDATER();
                MIDI_Module::SYSEXSTR = file;
                M_UP::Event_Open();
                M_UP::StartCom_Action();
                break;
            }
        }
    }

    static bool seriesOpen() { return M_TRAN::window || M_pTRAN::window || WriteSpool::window || M_UP::Open; }

    // The labels of the series messages the instrument logged, in order.
    std::vector<std::string> labelsArrived() const {
        std::vector<std::string> out;
        std::size_t update = 0;
        for (const auto& a : instrument.arrivals()) {
            if (!isSeriesMessage(a.bytes)) continue;
            if (a.bytes[3] == 0x7F) update += a.bytes.size();
            out.push_back(labelOf(a.bytes, update));
        }
        return out;
    }

    std::unique_ptr<test::JackServerProcess> server_;
};

// The labels of the whole series in the order it sends them.
std::vector<std::string> seriesOrder(Kind kind) {
    std::vector<std::string> out;
    auto programs = [&](long long bank, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i)
            out.push_back(Module_GenSupport::FormatPrg(bank, static_cast<long long>(i)));
    };
    switch (kind) {
        case Kind::Bank:
            programs(1, 128);
            break;
        case Kind::AllBanks:
            for (long long b = 0; b < 4; ++b) programs(b, 128);
            break;
        case Kind::ComboBank:
            for (long long i = 0; i < 128; ++i) out.push_back(Module_GenSupport::FormatCmb(i));
            break;
        case Kind::PhantomBank:
            programs(2, 128);
            break;
        case Kind::BankCollection:
            programs(3, 128);
            break;
        case Kind::WriteSpooler:
            programs(2, kSpooledSlots);
            break;
        case Kind::OsUpdate:
            for (std::size_t m = 1; m <= kUpdateMessages; ++m)
                out.push_back(std::to_string(m * kUpdateMessageSize) + " of " +
                              std::to_string(kUpdateMessages * kUpdateMessageSize) + " bytes");
            break;
    }
    return out;
}

// What a failure tells: the last record it says went out, and the first of
// those it says may not have arrived (empty when it names none).
struct Told {
    std::string last;
    std::string firstInDoubt;
};

Told told(const std::string& message) {
    static const std::regex wording(
        "The MIDI output failed; sending stopped after (.+?)(?:; (.+?)(?: to .+?)? may not have arrived)?\\.");
    std::smatch m;
    if (!std::regex_match(message, m, wording)) return {};
    return {m[1], m[2]};
}

// The records of `order` the failure says surely arrived: those before the
// first in doubt, or up to the last one sent when none is.
std::vector<std::string> surelyArrived(Kind kind, const std::vector<std::string>& order, const Told& t) {
    if (t.last.empty()) return {};
    if (t.firstInDoubt.empty()) {
        const auto last = std::find(order.begin(), order.end(), t.last);
        return {order.begin(), last == order.end() ? last : last + 1};
    }
    if (kind == Kind::OsUpdate) {
        // "bytes N": the whole messages before byte N.
        const std::size_t before = std::stoul(t.firstInDoubt.substr(t.firstInDoubt.find(' ') + 1)) - 1;
        return {order.begin(), order.begin() + static_cast<std::ptrdiff_t>(before / kUpdateMessageSize)};
    }
    return {order.begin(), std::find(order.begin(), order.end(), t.firstInDoubt)};
}

TEST_P(PacedSeriesOnJack, ASeriesThatLosesItsOutputStopsAndSaysHowFarItGot) {
    const Kind kind = GetParam().kind;
    const Loss loss = GetParam().loss;
    MIDI_IO::MIDI_IO();  // the setup window, hidden: its line follows the lamp
    // Late cycles while the series runs, counted on the series' server.
    auto xruns = std::make_unique<test::XrunWatch>();
    start(kind);
    ASSERT_TRUE(seriesOpen());
    ASSERT_TRUE(logShows(
        [](auto& log) {
            const auto first = std::find_if(log.begin(), log.end(), [](auto& a) { return isSeriesMessage(a.bytes); });
            return first != log.end() && log.back().ms - first->ms >= kSendingBeforeLossMs;
        },
        20000));

    const int lateCycles = xruns->count();
    if (loss == Loss::ServerStops) xruns.reset();  // a client is not left on a server that goes
    std::vector<std::string> arrived;
    switch (loss) {
        case Loss::Quits:
            instrument.stop();
            arrived = labelsArrived();
            break;
        case Loss::Killed:
            instrument.kill();
            arrived = labelsArrived();
            break;
        case Loss::QuitsAndReturns: {
            // It starts again under its name as soon as the editor has heard
            // it go, while the editor runs on.
            const auto quit = Clock::now();
            instrument.kill();
            arrived = labelsArrived();
            ASSERT_TRUE(clock.runUntil([] { return !MIDI_OSX_Module::joinedDest; }, 3000));
            instrumentName();
            std::atomic<bool> done{false};
            bool back = false;
            std::thread again([&] {
                back = startInstrumentWhile({}, [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); });
                done = true;
            });
            clock.runUntil([&] { return done.load(); }, 10000);
            again.join();
            ASSERT_TRUE(back) << instrument.error();
            std::printf("the instrument was back %lld ms after it quit\n",
                        static_cast<long long>(
                            std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - quit).count()));
            break;
        }
        case Loss::ServerStops:
            server_->signalStop();
            break;
    }
    ASSERT_TRUE(clock.runUntil([&] { return !dialogs.messages().empty(); }, 5000)) << "the series said nothing";
    if (loss == Loss::ServerStops) {
        server_->stop();
        arrived = labelsArrived();
        instrument.kill();  // its server went: it has nothing more to say
    }
    EXPECT_FALSE(seriesOpen());

    // It names the last record that went out: the instrument got that one or
    // one of the two before, which went out as the instrument went.
    ASSERT_FALSE(arrived.empty());
    const std::vector<std::string> order = seriesOrder(kind);
    const auto last = std::find(order.begin(), order.end(), arrived.back());
    ASSERT_NE(last, order.end()) << arrived.back();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    const std::string message = dialogs.messages()[0];
    std::printf("%s (the instrument's last was %s)\n", message.c_str(), arrived.back().c_str());
    const Told t = told(message);
    const auto named = std::find(order.begin(), order.end(), t.last);
    ASSERT_NE(named, order.end()) << message;
    EXPECT_TRUE(named - last >= 0 && named - last < 3) << message << "; the instrument's last was " << arrived.back();
    // What it says surely arrived did: a musician who sends again from there loses nothing.
    const std::vector<std::string> sure = surelyArrived(kind, order, t);
    EXPECT_FALSE(sure.empty()) << message;
    std::vector<std::string> missing;
    for (const std::string& label : sure)
        if (std::find(arrived.begin(), arrived.end(), label) == arrived.end()) missing.push_back(label);
    if (lateCycles == 0)
        EXPECT_TRUE(missing.empty()) << message << "; the instrument never got " << missing.front();
    else if (!missing.empty())
        std::printf("%d late JACK cycles dropped %zu records before the loss\n", lateCycles, missing.size());

    if (loss == Loss::QuitsAndReturns) {
        // Joined again by the system's notice and polled: nothing more of the series.
        const Bytes globalsRequest{0xF0, 0x01, 0x26, 0x0E, 0xF7};
        EXPECT_TRUE(logShows(
            [&](auto& log) {
                return std::any_of(log.begin(), log.end(), [&](auto& a) { return a.bytes == globalsRequest; });
            },
            3000));
        clock.runFor(500);
        EXPECT_TRUE(labelsArrived().empty()) << labelsArrived().size() << " records reached the returned instrument";
        return;
    }
    EXPECT_TRUE(clock.runUntil([&] { return !lamp.empty() && lamp.back() == std::string("OFF-LINE"); }, 2000));
    EXPECT_FALSE(PacedOutput::outputJoined());
    EXPECT_EQ(MIDI_IO::MIDI_IO().StatC.caption, MIDI_IO::kNotConnected);
}

std::vector<Param> everyRow() {
    std::vector<Param> rows;
    for (Kind k : {Kind::Bank, Kind::AllBanks, Kind::ComboBank, Kind::PhantomBank, Kind::BankCollection,
                   Kind::WriteSpooler, Kind::OsUpdate})
        for (Loss l : {Loss::Quits, Loss::Killed, Loss::QuitsAndReturns, Loss::ServerStops}) rows.push_back({k, l});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, PacedSeriesOnJack, ::testing::ValuesIn(everyRow()), paramName);

// Fifty other clients, each with a MIDI port, come and go while a write
// spooler's series runs: the system tells of them, and the series goes on to
// its end as if nothing had happened.
TEST_F(JackEndToEnd, OtherClientsComingAndGoingDuringASendChangeNothing) {
    SpoolJob job{SpoolKind::Program, "Write/Replace Programs:", "C: 001 - C: 016 in the Bank?", {}};
    std::vector<Bytes> wanted;
    for (int i = 0; i < 16; ++i) {
        const auto p = test::withBlock<T4_Program>(test::counting(400, static_cast<std::uint8_t>(i + 11)));
        ASSERT_TRUE(Win_PrgSend::Make_Write_Program(job, p, 2, i));
        wanted.push_back(job.items.back().message);
    }
    test::XrunWatch xruns;
    WriteSpool::run(std::move(job));
    WriteSpool::window->PushOK_Action();
    std::atomic<int> cameAndWent{0};
    std::thread others([&] {
        for (int n = 0; n < 50; ++n) {
            jack_status_t status{};
            const std::string name = "vx other " + std::to_string(::getpid()) + "-" + std::to_string(n);
            jack_client_t* c = jack_client_open(name.c_str(), JackNoStartServer, &status);
            if (!c) continue;
            jack_port_register(c, "midi out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
            jack_activate(c);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            jack_client_close(c);
            ++cameAndWent;
        }
    });
    const bool ended = clock.runUntil([] { return !WriteSpool::window; }, 60000);
    others.join();
    EXPECT_TRUE(ended);
    EXPECT_EQ(cameAndWent.load(), 50);
    EXPECT_TRUE(dialogs.messages().empty()) << dialogs.messages()[0];
    EXPECT_TRUE(MIDI_OSX_Module::joinedDest);
    std::vector<Bytes> got;
    logShows(
        [&](auto& log) {
            got.clear();
            for (auto& a : log)
                if (isSeriesMessage(a.bytes)) got.push_back(a.bytes);
            return got.size() >= wanted.size();
        },
        3000);
    if (xruns.count() == 0) EXPECT_EQ(got, wanted);
}

}  // namespace
}  // namespace vx

// The write spooler on virtual time: confirmation, the paced series, the
// log, how each way of ending leaves the window and the editor's banks, and
// what reaches the simulated instrument.
#include "transfer/write_spooler.h"

#include <gtest/gtest.h>

#include <functional>

#include "midi/midi_osx_module.h"
#include "records/module_gensupport.h"
#include "support/editor_fixture.h"
#include "support/wire_messages.h"
#include "transfer/list_module.h"
#include "transfer/paced_output.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;

using test::Sent;

// Each test reads the simulated MIDI log, the virtual clock, the simulated instrument, the dialogs
// and the notices that the editor fixture supplies.
class Spooler : public test::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Bank b of the four program banks is filled with a counting record seeded b*7, so the
        // banks differ from each other and from every record program() builds with seeds 100 and
        // up.
        for (std::size_t b = 0; b < 4; ++b)
            for (std::size_t i = 0; i < 128; ++i) {
                DM::T4_PROG[b][i] = test::withBlock<T4_Program>(test::counting(400, static_cast<std::uint8_t>(b * 7)));
                // The combo bank holds one seed-1 record in every slot, so a slot written with a
                // combo() record, seeded 50 and up, can be told apart from it.
                DM::T4_COMB[0][i] = test::withBlock<T4_Combo>(test::counting(1024, 1));
            }
        // Filling the editor's banks above is not meant to count as traffic, so the log is emptied
        // and each test sees only what its own jobs send.
        midi.clearLog();
    }

    // Rebuilding a record with the same k always gives the same bytes and name, so a test can
    // later compare a bank slot against program(i) without keeping the original.
    static T4_Program program(int k) {
        auto p = test::withBlock<T4_Program>(test::counting(400, static_cast<std::uint8_t>(100 + k)));
        p.SetName("New " + std::to_string(k));
        return p;
    }
    static T4_Combo combo(int k) {
        auto c = test::withBlock<T4_Combo>(test::counting(1024, static_cast<std::uint8_t>(50 + k)));
        c.SetName("Combo " + std::to_string(k));
        return c;
    }
    // A program job for bank C, entry k for slot slots[k].
    static SpoolJob programJob(const std::vector<int>& slots, long long bank = 2) {
        // The two texts are the labels the window shows before OK, as checked right after the
        // window starts, and the item list begins empty.
        SpoolJob job{SpoolKind::Program, "Write/Replace Programs:", "C: 001 ... in the Bank?", {}};
        for (std::size_t k = 0; k < slots.size(); ++k)
            EXPECT_TRUE(Win_PrgSend::Make_Write_Program(job, program(static_cast<int>(k)), bank, slots[k]));
        return job;
    }
    static std::vector<int> firstSlots(int n) {
        std::vector<int> s;
        for (int i = 0; i < n; ++i) s.push_back(i);
        return s;
    }

    // Each message comes with the virtual times at which it started and ended on the wire, and the
    // gaps between messages are measured from these.
    std::vector<Sent> messages() const { return test::sentMessages(midi); }

    // Starts a job; returns the closed calls' results as they come.
    std::shared_ptr<WriteSpooler> start(SpoolJob job) {
        // The callback runs when the window closes and records whether anything was sent. The
        // shared pointer keeps the closed window alive so its log and flags can still be read.
        WriteSpool::run(std::move(job), [this](bool sent) { closedCalls.push_back(sent); });
        return WriteSpool::window;
    }
    // A row expects exactly one entry here if the window closed and none if it stayed open.
    std::vector<bool> closedCalls;
};

enum class Act { OK, More, Cancel, Background, Done, Slider };
struct Step {
    std::int64_t at;  // ms after the job is shown
    Act act;
    int value = 0;
};
// One scenario: how many entries the job has, the presses at their virtual times, and what must
// hold once 5 s have passed.
struct SpoolRow {
    const char* name;
    int entries;
    std::vector<Step> steps;
    std::size_t sent;  // messages on the wire
    bool closed;
    bool doneShown;  // at the end, when still open
    std::size_t logRows;
};

TEST_F(Spooler, TheSeriesEndsAsTheButtonsAndTheLogAreaSay) {
    // The clock fires steps in order of time, not in list order. In "Cancel and background
    // ignored" the More at 1 ms opens the log before the OK series runs. In "OK again restarts",
    // two of four entries are out when OK comes again at 200 ms, and all four follow from entry 0,
    // giving six sent and a log of four rows.
    const std::vector<SpoolRow> rows = {
        {"Cancel before OK", 3, {{5, Act::Cancel}}, 0, true, false, 0},
        {"background before OK", 3, {{5, Act::Background}}, 0, true, false, 0},
        {"DONE before OK does nothing", 3, {{1, Act::More}, {5, Act::Done}}, 0, false, false, 0},
        {"one entry, log open", 1, {{1, Act::More}, {5, Act::OK}}, 1, true, false, 1},
        {"log closed: closes by itself", 5, {{0, Act::OK}}, 5, true, false, 5},
        {"log open: waits with DONE", 5, {{0, Act::More}, {1, Act::OK}}, 5, false, true, 5},
        {"log open, DONE closes", 5, {{0, Act::More}, {1, Act::OK}, {3000, Act::Done}}, 5, true, false, 5},
        {"log open, Cancel after the end closes",
         5,
         {{0, Act::More}, {1, Act::OK}, {3000, Act::Cancel}},
         5,
         true,
         false,
         5},
        {"log opened then closed during the series",
         5,
         {{0, Act::OK}, {200, Act::More}, {400, Act::More}},
         5,
         true,
         false,
         5},
        {"Cancel and background ignored during the series",
         5,
         {{0, Act::OK}, {200, Act::Cancel}, {400, Act::Background}, {1, Act::More}},
         5,
         false,
         true,
         5},
        {"OK again restarts from entry 0", 4, {{0, Act::More}, {1, Act::OK}, {200, Act::OK}}, 6, false, true, 4},
        {"empty job: OK sends nothing, Cancel closes", 0, {{0, Act::OK}, {100, Act::Cancel}}, 0, true, false, 0},
        {"empty job stays open", 0, {{0, Act::OK}, {1, Act::More}}, 0, false, false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        midi.clearLog();
        closedCalls.clear();
        // Emptying bank C leaves every slot without data, so the count further down counts only
        // slots this row wrote.
        DM::T4_PROG[2] = {};
        auto w = start(programJob(firstSlots(row.entries)));
        EXPECT_EQ(w->Label_A, "Write/Replace Programs:");
        EXPECT_EQ(w->Label_B, "C: 001 ... in the Bank?");
        for (const Step& s : row.steps)
            clock.singleShot(static_cast<int>(s.at), [w, s] {
                switch (s.act) {
                    case Act::OK:
                        w->PushOK_Action();
                        break;
                    case Act::More:
                        w->PushMORE_Action();
                        break;
                    case Act::Cancel:
                        w->PushCAN_Action();
                        break;
                    case Act::Background:
                        w->backgroundPress();
                        break;
                    case Act::Done:
                        w->ButDone_Action();
                        break;
                    case Act::Slider:
                        w->TM_ValueChanged(s.value);
                        break;
                }
            });
        // Five seconds is long enough for every scheduled press and every series in the table to
        // finish.
        clock.advance(5000);
        EXPECT_EQ(messages().size(), row.sent);
        // The window counts as closed only if it is no longer open and the close callback ran
        // exactly once.
        EXPECT_EQ(!w->Open, row.closed);
        EXPECT_EQ(closedCalls.size(), row.closed ? 1u : 0u);
        if (!row.closed) {
            EXPECT_EQ(w->doneVisible, row.doneShown);
        }
        EXPECT_EQ(w->LB.size(), row.logRows);
        // Every slot whose message went out is in the editor's bank C.
        std::size_t committed = 0;
        for (int i = 0; i < row.entries; ++i)
            if (DM::T4_PROG[2][static_cast<std::size_t>(i)].Data &&
                *DM::T4_PROG[2][static_cast<std::size_t>(i)].Data == *program(i).Data)
                ++committed;
        // The count is capped at the entry count because a restarted series sends some slots
        // twice. In that row, six sent against four entries expects four written slots.
        EXPECT_EQ(committed, std::min<std::size_t>(row.sent, static_cast<std::size_t>(row.entries)));
        // A window still open is cancelled here so that the next row starts with none.
        if (w->Open) {
            w->PushCAN_Action();
            EXPECT_FALSE(w->Open);
        }
    }
}

TEST_F(Spooler, MessagesLeaveOneIntervalAfterEachOtherAndTheLogShowsEach) {
    auto w = start(programJob(firstSlots(128)));
    // A new window paces at 10 ms, and its button shows the value with the unit.
    EXPECT_EQ(w->TM, 10);
    EXPECT_EQ(w->ButTM, "10 mS");
    w->PushMORE_Action();
    // More opens the log and makes the window 400 high. DONE stays hidden until a series has
    // ended.
    EXPECT_EQ(w->height(), 400);
    EXPECT_FALSE(w->doneVisible);
    const std::int64_t ok = clock.nowMs();
    w->PushOK_Action();
    while (w->LB.size() < 128) clock.advance(1);
    auto sent = messages();
    ASSERT_EQ(sent.size(), 128u);
    // No wait comes before the first message; it starts at the instant OK is pressed.
    EXPECT_EQ(sent[0].start, ok);
    // The period is counted from the end of one message to the start of the next, not from start
    // to start.
    for (std::size_t k = 1; k < sent.size(); ++k) ASSERT_EQ(sent[k].start - sent[k - 1].end, 10) << k;
    EXPECT_FALSE(w->doneVisible);
    while (!w->doneVisible) clock.advance(1);
    // With the log open the window does not close. DONE appears one period after the last message
    // ends, e.g. end + 10 ms.
    EXPECT_EQ(clock.nowMs(), sent.back().end + 10) << "DONE one period after the last message";
    for (std::size_t k = 0; k < 128; ++k) {
        const std::string label = Module_GenSupport::FormatPrg(2, static_cast<long long>(k));
        EXPECT_EQ(w->LB[k],
                  "To:  " + label + "  Transmitting... " + label + "  " + program(static_cast<int>(k)).Name());
    }
    // After the series, the upper label repeats the last log row and the lower label is empty.
    EXPECT_EQ(w->Label_A, w->LB.back());
    EXPECT_EQ(w->Label_B, "");

    // The slider moved mid-series takes effect at the next re-arming.
    midi.clearLog();
    // DONE closes the finished window before a new job replaces it in w.
    w->ButDone_Action();
    w = start(programJob(firstSlots(4)));
    w->PushOK_Action();
    clock.advance(5);
    // At 5 ms the wait after message 0 is already armed with 10 ms. Only the waits armed after
    // this point use 1000 ms, which is why the gap from message 1 to message 2 is the first at
    // 1000.
    w->TM_ValueChanged(1000);
    EXPECT_EQ(w->ButTM, "1000 mS");
    clock.advance(5000);
    sent = messages();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[1].start - sent[0].end, 10) << "armed before the move";
    EXPECT_EQ(sent[2].start - sent[1].end, 1000);
    // The log stayed closed in this job, so the window closed by itself after the fourth message.
    EXPECT_FALSE(w->Open);

    // Every new window starts at 10 ms.
    w = start(programJob(firstSlots(2)));
    // The 1000 ms set on the previous window does not carry over to the new one.
    EXPECT_EQ(w->TM, 10);
    EXPECT_EQ(w->ButTM, "10 mS");
}

TEST_F(Spooler, EachRecordGoesToTheBankItsItemNames) {
    // Cur_SBn is the bank currently selected; changing it mid-series must not redirect entries
    // whose bank was fixed when the job was built.
    Program_Module::Cur_SBn = 2;
    // A copy of bank D is kept to prove afterwards that no write landed in it.
    const auto bankD = DM::T4_PROG[3];
    auto w = start(programJob({5, 6, 7}));
    w->PushOK_Action();
    clock.advance(1);
    Program_Module::Cur_SBn = 3;  // a bank select from the instrument mid-series
    clock.advance(3000);
    EXPECT_FALSE(w->Open);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(*DM::T4_PROG[2][static_cast<std::size_t>(5 + k)].Data, *program(k).Data);
        // The instrument stores its own form of each message, so the comparison goes through
        // keptByInstrument rather than the raw bytes.
        EXPECT_EQ(instrument->programs[2][static_cast<std::size_t>(5 + k)], test::keptByInstrument(*program(k).Data));
    }
    for (std::size_t i = 0; i < 128; ++i) EXPECT_EQ(*DM::T4_PROG[3][i].Data, *bankD[i].Data);
    // Slots 5 to 7 appear as C: 006 to C: 008; the labels count from one.
    EXPECT_EQ(w->LB, (std::vector<std::string>{"To:  C: 006  Transmitting... C: 006  " + program(0).Name(),
                                               "To:  C: 007  Transmitting... C: 007  " + program(1).Name(),
                                               "To:  C: 008  Transmitting... C: 008  " + program(2).Name()}));
}

TEST_F(Spooler, TheSameSlotTwiceEndsWithTheLaterRecord) {
    SpoolJob job{SpoolKind::Program, "a", "b", {}};
    Win_PrgSend::Make_Write_Program(job, program(1), 1, 9);
    Win_PrgSend::Make_Write_Program(job, program(2), 1, 9);
    start(std::move(job))->PushOK_Action();
    clock.advance(2000);
    // Both items go out. The editor and the instrument end with the second record, the one sent
    // last.
    EXPECT_EQ(messages().size(), 2u);
    EXPECT_EQ(*DM::T4_PROG[1][9].Data, *program(2).Data);
    EXPECT_EQ(instrument->programs[1][9], test::keptByInstrument(*program(2).Data));
}

TEST_F(Spooler, ItemsOutsideTheInstrumentsBanksAreRefused) {
    SpoolJob job{SpoolKind::Program, "a", "b", {}};
    const struct {
        long long bank, slot;
        bool taken;
    } cases[] = {{0, 0, true},   {3, 127, true},  {4, 0, false}, {6, 5, false},
                 {-1, 0, false}, {0, 128, false}, {0, -1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Win_PrgSend::Make_Write_Program(job, program(0), c.bank, c.slot), c.taken) << c.bank << " " << c.slot;
    EXPECT_FALSE(Win_PrgSend::Make_Write_Program(job, T4_Program{}, 0, 1)) << "a record without its block";
    EXPECT_FALSE(Win_CmbSend::Make_Write_Program(job, combo(0), 128));
    // Only the first two cases were accepted, and each refused call left the item list unchanged.
    EXPECT_EQ(job.items.size(), 2u);

    // An item smuggled in unchecked never reaches the instrument.
    job.items.push_back({5, 0, job.items[0].message, "x", job.items[0].record});
    job.items.back().message[4] = 5;
    start(std::move(job))->PushOK_Action();
    clock.advance(2000);
    // Only the two checked items reach the wire; the hand-made bank-5 item is not sent.
    EXPECT_EQ(messages().size(), 2u);
    // A program message is 446 bytes and a combo message 1177 bytes.
    EXPECT_EQ(Win_PrgSend::Format_Program(program(3), 1, 2).size(), 446u);
    EXPECT_EQ(Win_CmbSend::Format_Program(combo(3), 2).size(), 1177u);
}

TEST_F(Spooler, AComboSeriesFillsOnlyTheComboBank) {
    const auto programsBefore = DM::T4_PROG;
    for (bool librarianOpen : {false, true}) {
        SCOPED_TRACE(librarianOpen);
        // The series runs once with the combo librarian closed and once with it open.
        DM::Win_C_Lib = librarianOpen;
        midi.clearLog();
        notices.clear();
        SpoolJob job{SpoolKind::Combo, "a", "b", {}};
        Win_CmbSend::Make_Write_Program(job, combo(1), 4);
        Win_CmbSend::Make_Write_Program(job, combo(2), 5);
        auto w = start(std::move(job));
        w->PushOK_Action();
        clock.advance(3000);
        EXPECT_FALSE(w->Open);
        // Combo labels have no bank letter; slot 4 shows as 005.
        EXPECT_EQ(w->LB, (std::vector<std::string>{"To:  005  Transmitting... 005  " + combo(1).Name(),
                                                   "To:  006  Transmitting... 006  " + combo(2).Name()}));
        EXPECT_EQ(*DM::T4_COMB[0][4].Data, *combo(1).Data);
        EXPECT_EQ(instrument->combos[5], *combo(2).Data);
        for (std::size_t b = 0; b < 4; ++b)
            for (std::size_t i = 0; i < 128; ++i) ASSERT_EQ(*DM::T4_PROG[b][i].Data, *programsBefore[b][i].Data);
        // Only an open combo librarian is told to redisplay, and the program list never is.
        EXPECT_EQ(noticesOf(List_Module::kDisplayCmbTopic).size(), librarianOpen ? 1u : 0u);
        EXPECT_TRUE(noticesOf(List_Module::kDisplayPrgTopic).empty());
        EXPECT_EQ(DM::Win_C_Lib, librarianOpen) << "closing never opens the librarian";
    }
}

TEST_F(Spooler, WithoutAnOutputOrWhenItFailsTheEditorKeepsOnlyWhatWasSent) {
    // With no destination, OK shows one dialog, sends nothing, leaves the editor's bank C as it
    // was and keeps the window open.
    MIDI_OSX_Module::currentDest.reset();
    const Bytes before = *DM::T4_PROG[2][0].Data;
    auto w = start(programJob(firstSlots(3)));
    w->PushOK_Action();
    clock.advance(1000);
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{PacedOutput::kNoOutputMessage}));
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(*DM::T4_PROG[2][0].Data, before);
    EXPECT_TRUE(w->Open) << "the window stays open";
    w->PushCAN_Action();

    instrument->connectEditor();
    dialogs.clear();
    int started = 0;
    midi.setObserver([&](const LoopbackBackend::LogEntry& e) {
        // Sends start failing at the sixth message starting with 0xF0, so only entries 0 to 4
        // arrive.
        if (e.op == LoopbackBackend::Op::Send && e.bytes[0] == 0xF0 && ++started == 6) midi.setSendsFail(true);
    });
    w = start(programJob(firstSlots(10)));
    w->PushOK_Action();
    clock.advance(5000);
    // The observer and the failure switch are reset so that neither outlives this job.
    midi.setObserver({});
    midi.setSendsFail(false);
    EXPECT_FALSE(w->Open);
    EXPECT_EQ(dialogs.messages(),
              (std::vector<std::string>{
                  "The MIDI output failed; sending stopped after C: 005; C: 001 to C: 005 may not have arrived."}));
    EXPECT_EQ(instrument->received().size(), 5u);
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(*DM::T4_PROG[2][static_cast<std::size_t>(k)].Data == *program(k).Data, k < 5) << k;
    // The first window closed by Cancel with nothing sent and the second after a partial series,
    // in that order.
    EXPECT_EQ(closedCalls, (std::vector<bool>{false, true}));
}

TEST_F(Spooler, PastedProgramsReachTheInstrumentAndTheEditorAlike) {
    // Two programs copied from bank A, pasted at C-011.
    SpoolJob job{SpoolKind::Program, "Write/Replace Program: ", "C: 011 ... in the Bank?", {}};
    DM::T4_PROG[0][0] = program(7);
    DM::T4_PROG[0][1] = program(8);
    Win_PrgSend::Make_Write_Program(job, DM::T4_PROG[0][0], 2, 10);
    Win_PrgSend::Make_Write_Program(job, DM::T4_PROG[0][1], 2, 11);
    // The job is passed by copy, so the same items can be shown again after this Cancel.
    start(job)->PushCAN_Action();
    EXPECT_TRUE(instrument->received().empty());
    // Cancel sent nothing and left slot C-011 unwritten.
    EXPECT_NE(*DM::T4_PROG[2][10].Data, *program(7).Data);

    start(job)->PushOK_Action();
    clock.advance(2000);
    ASSERT_EQ(instrument->received().size(), 2u);
    for (int k = 0; k < 2; ++k) {
        const Bytes& m = instrument->received()[static_cast<std::size_t>(k)];
        EXPECT_EQ(m.size(), 446u);
        EXPECT_EQ(m[3], 0x02);
        // Byte 4 carries the bank, 2 for C, and byte 5 the zero-based slot: 10 for the first
        // program pasted and 11 for the second.
        EXPECT_EQ(m[4], 2);
        EXPECT_EQ(m[5], 10 + k);
        EXPECT_EQ(instrument->programs[2][static_cast<std::size_t>(10 + k)],
                  test::keptByInstrument(*DM::T4_PROG[2][static_cast<std::size_t>(10 + k)].Data));
    }
}

}  // namespace
}  // namespace vx

// The operating-system update on virtual time against the simulated
// instrument: the chooser, the check of the file, the paced sending with its
// wire times, the poll afterwards, and every way the run can end early.
#include "files/os_update.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "midi/midi_module.h"
#include "midi/midi_osx_module.h"
#include "support/intake_fixture.h"
#include "support/temp_folder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// The request the update sends once the last message has gone out; pollTime looks for these exact
// bytes.
const Bytes kGlobalsRequest{0xF0, 0x01, 0x26, 0x0E, 0xF7};

// count messages of `size` bytes each: F0 01 26 7F, counting data, F7.
Bytes updateFile(std::size_t count, std::size_t size, std::uint8_t maker = 0x01) {
    // Each message is exactly size bytes for a size of at least 5, so updateFile(3, 20) is 60
    // bytes with messages starting at 0, 20 and 40.
    Bytes out;
    for (std::size_t m = 0; m < count; ++m) {
        out.insert(out.end(), {0xF0, maker, 0x26, 0x7F});
        // Taking the value modulo 128 keeps every data byte below 0x80, so none of them can end or
        // interrupt a message.
        for (std::size_t i = 4; i + 1 < size; ++i) out.push_back(static_cast<std::uint8_t>((m + i) % 128));
        out.push_back(0xF7);
    }
    return out;
}
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }
Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Runs on the intake fixture's virtual clock, loopback MIDI and simulated instrument, so the
// timings below are exact milliseconds.
class OsUpdate : public test::IntakeFixture {
protected:
    void SetUp() override {
        IntakeFixture::SetUp();
        // Clears whatever setup sent, so the logs hold only this test's traffic.
        midi.clearLog();
        instrument->clearReceived();
    }

    // The chooser open and the file chosen in its dialog.
    void choose(const Bytes& content) {
        // Writes the file and queues it as the dialog answer, then opens the chooser and presses
        // its from-file button. The update window opens only if the file passes the check or the
        // user agrees to send it.
        const fs::path file = folder / "update.syx";
        ASSERT_TRUE(saveFileAtomically(file, content));
        dialogs.answerFile(file.string());
        VUV_FileL_Module::OSUPDATER();
        ADOSUP::PushBut_Action(ADOSUP::kFromFileMember);
    }
    // Every packet sent, with its time, from `since` on.
    std::vector<LoopbackBackend::LogEntry> sends() const {
        std::vector<LoopbackBackend::LogEntry> out;
        for (const auto& e : midi.log())
            if (e.op == LoopbackBackend::Op::Send) out.push_back(e);
        return out;
    }
    Bytes wireBytes() const {
        Bytes out;
        for (const auto& e : sends()) out.insert(out.end(), e.bytes.begin(), e.bytes.end());
        return out;
    }
    // When the global-parameters request left, or -1.
    std::int64_t pollTime() const {
        for (const auto& e : sends())
            if (e.bytes == kGlobalsRequest) return e.timeMs;
        return -1;
    }
    int count(const char* topic, const char* what) const {
        int n = 0;
        for (const auto& notice : noticesOf(topic)) n += notice.text == what;
        return n;
    }
    bool bothClosed() const { return !ADOSUP::Open && !M_UP::Open; }

    test::TempFolder folder;
};

TEST(OsUpdateTimes, TheWireTimeNeedIsTakenInSinglePrecisionAndTruncated) {
    const struct {
        std::size_t length;
        int need;
    } rows[] = {{0, 0}, {1, 0}, {2840, 0}, {2841, 1}, {5682, 2}, {100000, 35}, {1000000, 352}};
    // The rows fit length × 0.000352 s truncated. 2840 gives 0.99968, so 0, while 2841 gives just
    // over 1, so 1. 100000 gives 35.2, so 35.
    for (const auto& r : rows) EXPECT_EQ(M_UP::needSeconds(r.length), r.need) << r.length;
    // A message's own wire time rounds up to whole milliseconds.
    EXPECT_EQ(M_UP::unitWireMs(257), 91);
    EXPECT_EQ(M_UP::unitWireMs(250), 88);
    EXPECT_EQ(M_UP::unitWireMs(1000), 352);
}

TEST(OsUpdateCheck, OnlyWholeMessagesOfTheMakerEndToEndAreTheInstrumentsFile) {
    const Bytes real = updateFile(3, 20);
    const struct {
        const char* what;
        Bytes file;
        bool instrument;
        std::vector<std::size_t> units;
    } rows[] = {
        {"whole messages", real, true, {0, 20, 40}},
        {"not SysEx at all", text("firmware image\n"), false, {0}},
        {"junk between messages", join({updateFile(1, 20), text("xx"), updateFile(1, 20)}), false, {0, 22}},
        {"junk in front", join({text("ab"), updateFile(2, 20)}), false, {0, 2, 22}},
        {"F0 without F7", Bytes(real.begin(), real.end() - 1), false, {0, 20, 40}},
        {"status byte inside a message",
         join({Bytes{0xF0, 0x01, 0x26, 0x90, 0x01, 0xF7}, updateFile(1, 20)}),
         false,
         {0, 6}},
        {"real-time byte inside a message",
         join({Bytes{0xF0, 0x01, 0xF8, 0x26, 0xF7}, updateFile(1, 20)}),
         false,
         {0, 5}},
        {"another maker", updateFile(2, 20, 0x41), false, {0, 20}},
        {"another maker after ours", join({updateFile(1, 20), updateFile(1, 20, 0x41)}), false, {0, 20}},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(M_UP::isInstrumentFile(r.file), r.instrument) << r.what;
        EXPECT_EQ(M_UP::unitStarts(r.file), r.units) << r.what;
    }
}

TEST_F(OsUpdate, EachMessageWaitsItsWireTimeAndThePollFollowsTwoSecondsAfterTheLast) {
    const struct {
        const char* what;
        Bytes file;
        std::int64_t poll;  // ms after Start
    } rows[] = {
        // 257 bytes: slices of 256 and 1, need 0.
        {"one message of 257 bytes", updateFile(1, 257), 500 + 91 + 2000},
        // 10 x 284 bytes: need 0; 9 x 284 + 285: need 1, and each waited its own time.
        {"2840 bytes", updateFile(10, 284), 500 + 10 * 100 + 2000},
        {"2841 bytes", join({updateFile(9, 284), updateFile(1, 285)}), 500 + 9 * 100 + 101 + 2000},
        // 100,000 bytes: 400 messages of 88 ms; the 35 s the file needs have passed by then.
        {"100,000 bytes", updateFile(400, 250), 500 + 400 * 88 + 2000},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        midi.clearLog();
        notices.clear();
        choose(r.file);
        ASSERT_TRUE(M_UP::Open);
        EXPECT_TRUE(dialogs.asked().size() == 1 && dialogs.asked()[0].kind == "open") << "no question for our file";
        dialogs.clear();
        const std::int64_t start = clock.nowMs();
        M_UP::StartCom_Action();
        EXPECT_FALSE(M_UP::StartEnabled);
        EXPECT_FALSE(M_UP::CancelVisible);
        EXPECT_EQ(M_UP::Stat, M_UP::kSending);
        // One millisecond before the poll the window is still open; the next millisecond sends the
        // poll and closes both windows.
        clock.advance(r.poll - 1);
        EXPECT_TRUE(M_UP::Open) << "closed before the poll";
        clock.advance(1);
        EXPECT_EQ(pollTime() - start, r.poll);
        EXPECT_TRUE(bothClosed());
        EXPECT_TRUE(dialogs.asked().empty()) << "no message says the update ended";

        // Message by message, in file order, each at its own time; the poll last.
        const auto starts = M_UP::unitStarts(r.file);
        // Only a packet that opens a message moves the due time on. Continuation slices, of at
        // most 256 bytes each, go out without a wait of their own.
        std::int64_t due = start + M_UP::kStartDelayMs;
        std::size_t at = 0;
        Bytes wire;
        for (const auto& e : sends()) {
            if (e.bytes == kGlobalsRequest) break;
            if (e.bytes[0] == 0xF0) {
                // Where each message starts in the bytes sent so far must match the offset
                // unitStarts gave for it.
                ASSERT_EQ(starts[at], wire.size());
                EXPECT_EQ(e.timeMs, due) << "message " << at;
                const std::size_t end = at + 1 < starts.size() ? starts[at + 1] : r.file.size();
                due += M_UP::unitWireMs(end - starts[at]);
                ++at;
            }
            EXPECT_LE(e.bytes.size(), 256u);
            wire.insert(wire.end(), e.bytes.begin(), e.bytes.end());
        }
        // Joined together, the sent packets must rebuild the file byte for byte, with every unit
        // sent.
        EXPECT_EQ(wire, r.file);
        EXPECT_EQ(at, starts.size());
    }
}

TEST_F(OsUpdate, AnUpdateOf257BytesGoesAsSlicesOf256And1AndReachesTheInstrumentWhole) {
    const Bytes file = updateFile(1, 257);
    choose(file);
    M_UP::StartCom_Action();
    clock.advance(3000);
    const auto s = sends();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].bytes.size(), 256u);
    EXPECT_EQ(s[1].bytes.size(), 1u);
    // The instrument receives the 256- and 1-byte slices as one whole message, followed by the
    // request.
    EXPECT_EQ(instrument->received(), (std::vector<Bytes>{file, kGlobalsRequest}));
}

TEST_F(OsUpdate, AFileOf20000BytesArrivesAtTheInstrumentInOrderThenTheGlobalRequest) {
    // 80 messages of 250 bytes need 500 + 80 × 88 + 2000 = 9540 ms, well inside the 60 s advanced.
    const Bytes file = updateFile(80, 250);
    ASSERT_EQ(file.size(), 20000u);
    choose(file);
    M_UP::StartCom_Action();
    clock.advance(60000);
    std::vector<Bytes> expected;
    for (std::size_t m = 0; m < 80; ++m) expected.emplace_back(file.begin() + m * 250, file.begin() + (m + 1) * 250);
    expected.push_back(kGlobalsRequest);
    EXPECT_EQ(instrument->received(), expected);
    EXPECT_TRUE(bothClosed());
}

TEST_F(OsUpdate, TheProgressCountsTheBytesSentAfterEachMessage) {
    choose(join({updateFile(1, 300), updateFile(1, 100), updateFile(1, 600)}));
    M_UP::StartCom_Action();
    clock.advance(10000);
    std::vector<int> progress;
    for (const auto& n : noticesOf(M_UP::kTopic))
        if (n.text == "changed") progress.push_back(n.value);
    // Start, then one per message.
    EXPECT_EQ(progress, (std::vector<int>{0, 300, 400, 1000}));
    EXPECT_EQ(M_UP::Total, 1000u);
}

TEST_F(OsUpdate, AForeignFileIsSentOnlyAfterYesAndThenEveryByteAsOnDisk) {
    const struct {
        const char* what;
        Bytes file;
    } rows[] = {
        {"not SysEx", text("this is no update\n")},
        {"junk between messages", join({updateFile(2, 40), text("junk"), updateFile(2, 40)})},
        {"another maker", updateFile(3, 64, 0x41)},
    };
    for (const auto& r : rows) {
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(std::string(r.what) + (yes ? ", Yes" : ", No"));
            midi.clearLog();
            dialogs.clear();
            // Answer 0 is Yes and 1 is No for the question asked about a file that fails the
            // check.
            dialogs.answer(yes ? 0 : 1);
            choose(r.file);
            ASSERT_EQ(dialogs.asked().size(), 2u);
            EXPECT_EQ(dialogs.asked()[1].kind, "ask");
            EXPECT_EQ(dialogs.asked()[1].text, M_UP::kForeignQuestion);
            EXPECT_EQ(M_UP::Open, yes);
            if (!yes) {
                EXPECT_TRUE(bothClosed());
                EXPECT_TRUE(sends().empty());
                continue;
            }
            M_UP::StartCom_Action();
            clock.advance(5000);
            EXPECT_TRUE(bothClosed());
            Bytes wire = wireBytes();
            ASSERT_GE(wire.size(), kGlobalsRequest.size());
            // Removes the trailing request, so only the file's own bytes are compared.
            wire.resize(wire.size() - kGlobalsRequest.size());
            EXPECT_EQ(wire, r.file);
        }
    }
}

TEST_F(OsUpdate, ACancelledDialogOrAnEmptyFileLeavesTheChooserOpen) {
    VUV_FileL_Module::OSUPDATER();
    // Opening the chooser shows it once.
    EXPECT_EQ(count(ADOSUP::kTopic, "show"), 1);
    dialogs.answerFile(std::nullopt);
    ADOSUP::PushBut_Action(ADOSUP::kFromFileMember);
    // A cancelled dialog and then an empty file both leave the chooser open and never show the
    // update window. Only the empty file produces a message.
    choose({});
    EXPECT_TRUE(ADOSUP::Open);
    EXPECT_FALSE(M_UP::Open);
    EXPECT_EQ(count(M_UP::kTopic, "show"), 0);
    ASSERT_EQ(dialogs.messages().size(), 1u);  // the empty file is named
    EXPECT_NE(dialogs.messages()[0].find(": The file is empty. Nothing was loaded."), std::string::npos);
    clock.advance(5000);
    EXPECT_TRUE(sends().empty());
    // The chooser's own button closes it.
    ADOSUP::PushButton1_Action();
    EXPECT_FALSE(ADOSUP::Open);
}

TEST_F(OsUpdate, NothingReadTheSecondTimeSaysSoAndClosesBoth) {
    // The file gone between the dialog and the second read.
    const fs::path file = folder / "gone.syx";
    ASSERT_TRUE(saveFileAtomically(file, updateFile(2, 30)));
    VUV_FileL_Module::OSUPDATER();
    fs::remove(file);
    // Loads directly after the file has been removed, so the second read gets nothing.
    MIDI_Module::SYSEXSTR = ADOSUP::Load_FileP(file.string());
    M_UP::Event_Open();
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{M_UP::kNothingLoaded});
    EXPECT_TRUE(bothClosed());

    // A chosen file that cannot be read at all (here a folder) ends the same way.
    dialogs.clear();
    VUV_FileL_Module::OSUPDATER();
    dialogs.answerFile(folder.path().string());
    ADOSUP::PushBut_Action(ADOSUP::kFromFileMember);
    // An unreadable choice brings two messages, the read error with its reason and then the
    // nothing-loaded notice, and closes both windows.
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"Could not read " + folder.path().string() +
                                                                ": Is a directory. Nothing was loaded.",
                                                            M_UP::kNothingLoaded}));
    EXPECT_TRUE(bothClosed());
    clock.advance(5000);
    EXPECT_TRUE(sends().empty());
}

TEST_F(OsUpdate, CancelBeforeStartClosesBothAndTheCloseBoxIsIgnoredAfterStart) {
    choose(updateFile(2, 100));
    // Cancelling before Start closes both windows and sends nothing.
    M_UP::PushButton1_Action();
    EXPECT_TRUE(bothClosed());
    clock.advance(5000);
    EXPECT_TRUE(sends().empty());

    choose(updateFile(2, 100));
    M_UP::StartCom_Action();
    // Once sending has started, closeBox refuses and Cancel does nothing, so the run goes on to
    // its poll.
    EXPECT_FALSE(M_UP::closeBox());
    M_UP::PushButton1_Action();  // hidden, but a stray call changes nothing either
    clock.advance(300);
    EXPECT_FALSE(M_UP::closeBox());
    EXPECT_TRUE(M_UP::Open);
    clock.advance(5000);
    EXPECT_TRUE(bothClosed());
    EXPECT_NE(pollTime(), -1);
}

TEST_F(OsUpdate, WithNoOutputStartSaysSoAndStaysEnabled) {
    midi.disconnectOutput();
    MIDI_OSX_Module::currentDest.reset();
    choose(updateFile(2, 100));
    M_UP::StartCom_Action();
    // Without an output, Start reports it and leaves the window ready to try again with Start
    // enabled.
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"No MIDI output is selected; nothing was sent."});
    EXPECT_TRUE(M_UP::StartEnabled);
    EXPECT_TRUE(M_UP::CancelVisible);
    EXPECT_FALSE(M_UP::Running);
    clock.advance(5000);
    EXPECT_TRUE(sends().empty());
    EXPECT_TRUE(M_UP::Open);
}

TEST_F(OsUpdate, AnOutputFailingMidwayStopsTheUpdateWithoutAPoll) {
    choose(updateFile(4, 300));
    int sendsSeen = 0;
    // Each 300-byte message goes out as slices of 256 and 44 bytes, so the fifth send is the first
    // slice of message 3.
    midi.setObserver([&](const LoopbackBackend::LogEntry& e) {
        // The fifth slice fails: messages 1 and 2 (two slices each) went out.
        if (e.op == LoopbackBackend::Op::Send && ++sendsSeen == 5) midi.setSendsFail(true);
    });
    M_UP::StartCom_Action();
    clock.advance(10000);
    midi.setObserver({});
    midi.setSendsFail(false);
    // The message reports 600 of 1200 bytes sent, and no poll follows a failed send.
    EXPECT_EQ(
        dialogs.messages(),
        std::vector<std::string>{
            "The MIDI output failed; sending stopped after 600 of 1200 bytes; bytes 1 to 600 may not have arrived."});
    EXPECT_TRUE(bothClosed());
    EXPECT_EQ(pollTime(), -1);
}

TEST_F(OsUpdate, ASecondRunStartsFresh) {
    choose(updateFile(1, 50));
    M_UP::StartCom_Action();
    clock.advance(3000);
    ASSERT_TRUE(bothClosed());
    choose(updateFile(1, 60));
    EXPECT_TRUE(M_UP::Open);
    // A new choice resets status, progress and buttons, and takes Total from the new file's 60
    // bytes.
    EXPECT_EQ(M_UP::Stat, "-");
    EXPECT_TRUE(M_UP::StartEnabled);
    EXPECT_TRUE(M_UP::CancelVisible);
    EXPECT_EQ(M_UP::Sent, 0u);
    EXPECT_EQ(M_UP::Total, 60u);
}

TEST_F(OsUpdate, TheOutputVanishingMidwayEndsTheRunNormally) {
    choose(updateFile(3, 100));
    M_UP::StartCom_Action();
    clock.advance(500);
    // Unlike a failing send, losing the output midway ends the run with both windows closed and no
    // message.
    midi.disconnectOutput();
    clock.advance(5000);
    EXPECT_TRUE(bothClosed());
    EXPECT_TRUE(dialogs.messages().empty());
}

}  // namespace
}  // namespace vx

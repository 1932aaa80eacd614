// Snapshot files: what a save writes, the marker reader over crafted files,
// the SysEx reader over dump files, and a large load.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "snapshots/q_snap_shots.h"
#include "snapshots/snap_window.h"
#include "support/editor_fixture.h"
#include "support/fake_phantom_list.h"
#include "sysex/vuv_zip.h"

namespace vx {
namespace {

using test::counting;

// Each marker is 13 characters, so a file's framing adds 26 bytes. The combo pair differs from the
// program pair by one character in each marker.
const std::string kStart = "Doviz  Libr >";
const std::string kEnd = "< Doviz  Libr";
const std::string kComboStart = "DovizC Libr >";
const std::string kComboEnd = "< DovizC Libr";

// Copies the characters as bytes, with no terminator.
Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }
// Takes a by value and appends b, so chains such as text(kStart) + blocks + text(kEnd) build a
// file from left to right.
Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
// A program block with its name at 184.
Bytes named(std::uint8_t seed, const std::string& name) {
    // SetName writes into the block Data points to, so the returned bytes carry the name.
    T4_Program p;
    p.SetData(counting(400, seed));
    p.SetName(name);
    return *p.Data;
}
// Builds n records of the given size. Record i is filled by counting with seed i x 7 cast to a
// byte, so seeds wrap: record 37 gets 259 - 256 = 3.
Bytes records(int n, std::size_t size = 400) {
    Bytes out;
    for (int i = 0; i < n; ++i) {
        const Bytes r = counting(size, static_cast<std::uint8_t>(i * 7));
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}
Bytes labelSection() {
    Bytes out;
    // Thirty-one headers, CATEGORY00 to CATEGORY30. The first 24 are followed by "Label" and the
    // rest by nothing.
    for (int i = 0; i <= 30; ++i) {
        char header[16];
        // The header is 10 characters, so the 16-byte buffer holds it with its terminator, which
        // text never copies.
        std::snprintf(header, sizeof header, "CATEGORY%02d", i);
        out = out + text(header) + text(i < 24 ? "Label" : "");
    }
    return out;
}

class SnapshotFiles : public test::EditorTest {
protected:
    std::size_t beeps() const { return noticesOf(QSnapShots::kBeepTopic).size(); }
    std::vector<Bytes> programBlocks() const {
        std::vector<Bytes> out;
        // Reads each block through QSnapShots::at for indices below SnapPrgCount, so entries past
        // the count are not seen.
        for (long long i = 0; i < QSnapShots::SnapPrgCount; ++i) out.push_back(*QSnapShots::at<T4_Program>(i)->Data);
        return out;
    }
};

TEST_F(SnapshotFiles, SaveWritesMarkersAndRecordsInStoreOrderAndLoadingAppendsThemAgain) {
    // An empty store saves nothing and says so in one message.
    EXPECT_TRUE(SNAP_P.Save_Snaps().empty());
    EXPECT_EQ(dialogs.messages(), (std::vector<std::string>{"Nothing to save."}));

    // The middle block's name holds the end marker itself.
    const std::vector<Bytes> blocks = {named(1, "One"), named(2, "< Doviz  Libr"), named(3, "Three")};
    for (const Bytes& b : blocks) {
        T4_Program p;
        p.SetData(b);
        QSnapShots::AddSnapShotPRG(p);
    }
    const Bytes file = SNAP_P.Save_Snaps();
    // 13 + 3 x 400 + 13 = 1226 bytes.
    ASSERT_EQ(file.size(), 1226u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 13), text(kStart));
    EXPECT_EQ(Bytes(file.end() - 13, file.end()), text(kEnd));
    EXPECT_EQ(file, text(kStart) + blocks[0] + blocks[1] + blocks[2] + text(kEnd));

    // With the count at 0, loading the same file gives back the three blocks unchanged.
    QSnapShots::SnapPrgCount = 0;
    const std::size_t before = beeps();
    SNAP_P.Load_Snaps(file);
    EXPECT_EQ(programBlocks(), blocks);  // the name holding the end marker cuts nothing
    EXPECT_EQ(beeps() - before, 3u);
    // A second load appends: three more make 6, and the last one is block 2 again.
    SNAP_P.Load_Snaps(file);
    EXPECT_EQ(QSnapShots::SnapPrgCount, 6);
    EXPECT_EQ(*QSnapShots::SnapPrg[5].Data, blocks[2]);
    // The only message is the one from the empty save. Loads that succeed say nothing.
    EXPECT_EQ(dialogs.messages().size(), 1u);
}

TEST_F(SnapshotFiles, TheComboTwinUsesItsOwnMarkersAndRecordSize) {
    EXPECT_TRUE(SNAP_C.Save_Snaps().empty());
    for (int i = 0; i < 3; ++i) {
        T4_Combo c;
        c.SetData(counting(1024, static_cast<std::uint8_t>(i)));
        QSnapShots::AddSnapShotCMB(c);
    }
    const Bytes file = SNAP_C.Save_Snaps();
    // 26 + 3 x 1024 = 3098 bytes. records(0) in the expected file adds no bytes.
    ASSERT_EQ(file.size(), 26u + 3 * 1024);
    EXPECT_EQ(file, text(kComboStart) + records(0) + counting(1024, 0) + counting(1024, 1) + counting(1024, 2) +
                        text(kComboEnd));
    QSnapShots::SnapCmbCount = 0;
    SNAP_C.Load_Snaps(file);
    ASSERT_EQ(QSnapShots::SnapCmbCount, 3);
    EXPECT_EQ(*QSnapShots::SnapCmb[2].Data, counting(1024, 2));
    // A program snapshot file is no combo file, and the other way round.
    SNAP_C.Load_Snaps(text(kStart) + records(2) + text(kEnd));
    SNAP_P.Load_Snaps(file);
    EXPECT_EQ(QSnapShots::SnapCmbCount, 3);
    EXPECT_EQ(QSnapShots::SnapPrgCount, 0);
}

TEST_F(SnapshotFiles, TheMarkerReaderTakesOnlyWholeRecordsBeforeAnAlignedEndMarker) {
    struct Case {
        const char* what;
        Bytes file;
        long long snapshots;
    };
    const Bytes three = records(3);
    // The cases with 0 snapshots work like this. 399 and 801 bytes are not whole records, and 2 x
    // 1024 = 2048 is not a multiple of 400. A file must start with the start marker. Junk after
    // the end marker fails, while a label section there is accepted.
    const Case cases[] = {
        {"markers only", text(kStart) + text(kEnd), 0},
        {"399-byte body", text(kStart) + counting(399) + text(kEnd), 0},
        {"801-byte body", text(kStart) + counting(801) + text(kEnd), 0},
        {"library file with labels", text(kStart) + three + text(kEnd) + labelSection(), 3},
        {"end marker in a middle name", text(kStart) + named(1, "a") + named(2, kEnd) + named(3, "c") + text(kEnd), 3},
        {"cut before the end marker", text(kStart) + three, 0},
        {"start marker not at the start", text(" ") + text(kStart) + three + text(kEnd), 0},
        {"bytes after the end marker", text(kStart) + three + text(kEnd) + text("junk"), 0},
        {"combo library in the program window", text(kStart) + records(2, 1024) + text(kEnd), 0},
        {"a text file", text("Just some words in a text file.\n"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QSnapShots::reset();
        dialogs.clear();
        SNAP_P.Load_Snaps(c.file);
        EXPECT_EQ(QSnapShots::SnapPrgCount, c.snapshots);
        EXPECT_EQ(dialogs.messages(),
                  c.snapshots == 0 ? std::vector<std::string>{kNoSnapshotsFound} : std::vector<std::string>{});
    }
    // Markers alone hold no record: the reader says so, and the SysEx reader gets the file.
    EXPECT_FALSE(SNAP_P.Load_Program_Snaps(text(kStart) + text(kEnd)));
    // One whole record between the markers makes the reader report success.
    EXPECT_TRUE(SNAP_P.Load_Program_Snaps(text(kStart) + records(1) + text(kEnd)));
}

TEST_F(SnapshotFiles, TheSysexReaderTakesEveryStoredDumpOfItsKindByLength) {
    // A bank file as the project writes it.
    Bytes bank;
    std::vector<Bytes> sources;
    for (int n = 0; n < 128; ++n) {
        T4_Program p;
        // Each source block passes through test::keptByInstrument before being set, and the loaded
        // blocks must equal those.
        p.SetData(test::keptByInstrument(counting(400, static_cast<std::uint8_t>(n))));
        sources.push_back(*p.Data);
        // Each dump is built by Format_Program_ROM with 1 and the slot number, and the dumps are
        // laid end to end.
        const Bytes dump = p.Format_Program_ROM(1, n);
        bank.insert(bank.end(), dump.begin(), dump.end());
    }
    // 128 x 446 = 57088 bytes.
    ASSERT_EQ(bank.size(), 128u * 446);
    SNAP_P.Load_Snaps(bank);
    EXPECT_EQ(programBlocks(), sources);
    EXPECT_EQ(beeps(), 128u);
    EXPECT_TRUE(dialogs.messages().empty());

    const Bytes block = test::keptByInstrument(counting(400, 3));
    // The edit-buffer dump with no extra bytes is 444 long. The two extra bytes of the other
    // messages make 446.
    const Bytes editDump = test::dumpMessage(0x03, {}, block);
    ASSERT_EQ(editDump.size(), 444u);
    const Bytes otherCommand = test::dumpMessage(0x7E, {0, 0}, block);
    ASSERT_EQ(otherCommand.size(), 446u);
    Bytes damaged = test::dumpMessage(0x02, {0, 0}, block);
    damaged[100] = 0x90;  // a status byte inside: the splitter ends the message there

    struct Case {
        const char* what;
        Bytes file;
        long long snapshots;
    };
    // Only 446-byte messages count, whatever their command byte. The 444-byte dumps and the 3-byte
    // message are skipped, and the two others are taken. The damaged dump is split short and the
    // unterminated one never ends, so both give 0.
    const Case cases[] = {
        {"edit-buffer dumps", editDump + editDump, 0},
        {"a mix of lengths", editDump + otherCommand + Bytes{0xF0, 0x01, 0xF7} + otherCommand, 2},
        {"a damaged dump", damaged, 0},
        {"an unterminated dump", Bytes(otherCommand.begin(), otherCommand.end() - 1), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QSnapShots::reset();
        dialogs.clear();
        SNAP_P.Load_Snaps(c.file);
        EXPECT_EQ(QSnapShots::SnapPrgCount, c.snapshots);
        if (c.snapshots > 0) {
            EXPECT_EQ(*QSnapShots::SnapPrg[0].Data, block);
        }
        EXPECT_EQ(dialogs.messages().size(), c.snapshots == 0 ? 1u : 0u);
    }

    QSnapShots::reset();
    const Bytes comboBlock = counting(1024, 5);
    // One extra byte makes the combo dump 1177 long. The dump with no extra byte is skipped, so
    // two of the three messages load.
    const Bytes comboDump = test::dumpMessage(0x22, {3}, comboBlock);
    ASSERT_EQ(comboDump.size(), 1177u);
    SNAP_C.Load_Snaps(comboDump + test::dumpMessage(0x37, {}, comboBlock) + comboDump);
    ASSERT_EQ(QSnapShots::SnapCmbCount, 2);
    EXPECT_EQ(*QSnapShots::SnapCmb[1].Data, comboBlock);
    // A combo dump gives the program window nothing.
    SNAP_P.Load_Snaps(comboDump);
    EXPECT_EQ(QSnapShots::SnapPrgCount, 0);
}

TEST_F(SnapshotFiles, TwentyThousandSnapshotsLoadIntoAListedStore) {
    constexpr int kSnapshots = 20000;
    // 20000 x 400 + 26 bytes in one file.
    const Bytes file = text(kStart) + records(kSnapshots) + text(kEnd);
    test::FakePhantomList list;
    // The open flag and the bound grid make each loaded snapshot also append a row.
    QSnapShots::Win_Open_SNP = 1;
    SNAP_P.SnGrid = PhantomListRef(&list);
    const auto start = std::chrono::steady_clock::now();
    SNAP_P.Load_Snaps(file);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // The time is printed for a reader and is not asserted.
    std::printf("loading %d snapshots into a listed store: %lld ms\n", kSnapshots, static_cast<long long>(ms));
    EXPECT_EQ(QSnapShots::SnapPrgCount, kSnapshots);
    EXPECT_EQ(list.rowCount(), kSnapshots);
    EXPECT_EQ(list.shown(kSnapshots - 1, 0), std::to_string(kSnapshots));
}

}  // namespace
}  // namespace vx

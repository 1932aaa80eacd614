// SysEx files into the program and combo libraries: which messages count as
// dumps of the import's kind, the sort question and where each record goes,
// files that hold nothing of the kind, damaged dumps and their notice, and the
// import command of the library grid end to end from a file.
#include "files/sysex_class.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "librarian/library_grid.h"
#include "librarian/module_list.h"
#include "support/editor_fixture.h"
#include "support/fake_owner_drawn_list.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/services_fixture.h"
#include "support/temp_folder.h"

namespace vx {
namespace {

using test::counting;
using test::dumpMessage;

// Indices of the Yes, No and Cancel buttons in the order the question offers them, and -1 for a
// box closed without a choice.
constexpr int kYes = 0, kNo = 1, kCancel = 2, kClosed = -1;

// Writes the name into the block's name field at kNamePos, padded with spaces or cut to
// kNameLength.
Bytes named(Bytes block, const std::string& name) {
    std::string field = name;
    field.resize(kNameLength, ' ');
    std::copy(field.begin(), field.end(), block.begin() + kNamePos);
    return block;
}
// A 400-byte program block with a readable name and the given category byte; the seed keeps the
// blocks of one test apart.
Bytes programBlock(int category, std::uint8_t seed) {
    Bytes b = named(counting(400, seed), "Prog " + std::to_string(seed));
    b[ProgramKind::kCategoryPos] = static_cast<std::uint8_t>(category);
    return b;
}
Bytes comboBlock(int category, std::uint8_t seed) {
    Bytes b = named(counting(1024, seed), "Combo " + std::to_string(seed));
    b[ComboKind::kCategoryPos] = static_cast<std::uint8_t>(category);
    return b;
}
// Build dump messages around a block: the program dump puts 1 and the number ahead of it under
// command 0x02, and the combo dump puts only the number under 0x22.
Bytes programDump(const Bytes& block, std::uint8_t number = 0) { return dumpMessage(0x02, {1, number}, block); }
Bytes comboDump(const Bytes& block, std::uint8_t number = 0) { return dumpMessage(0x22, {number}, block); }

// What the library holds of a program block filed under cat: the instrument's
// dump carries bytes 0-383 and bit 7 of 384.
Bytes filedProgram(const Bytes& block, int cat) {
    Bytes b = test::keptByInstrument(block);
    b[ProgramKind::kCategoryPos] = static_cast<std::uint8_t>(cat);
    return b;
}
// A combo record keeps every block byte; only the category byte is set to where it was filed.
Bytes filedCombo(Bytes block, int cat) {
    block[ComboKind::kCategoryPos] = static_cast<std::uint8_t>(cat);
    return block;
}

Bytes join(const std::vector<Bytes>& parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Bytes that are no message of the kind: stray data, a stray F7, a note-on, a clock.
const Bytes kJunk{0x12, 0x34, 0xF7, 0x90, 0x40, 0x7F, 0xF8, 0x00};

// A message with a dump's length and command byte but another header.
Bytes withHeader(Bytes message, std::initializer_list<std::uint8_t> header) {
    // Overwrites the message's first bytes with the header, keeping the length and everything
    // after it.
    std::size_t i = 0;
    for (std::uint8_t b : header) message[i++] = b;
    return message;
}

class SysexImport : public test::ResetStateFixture {
protected:
    template <class Library>
    static std::vector<Bytes> category(const Library& lib, long long cat) {
        std::vector<Bytes> out;
        for (long long i = 0; i < lib.getCatSize(cat); ++i) out.push_back(lib.getItem(i, cat));
        return out;
    }
    template <class Library>
    static long long total(const Library& lib) {
        long long n = 0;
        for (long long c = 0; c < kLibraryCategories; ++c) n += lib.getCatSize(c);
        return n;
    }
    // Only the yes/no questions, leaving out the file dialogs that the same log records.
    std::vector<std::string> questions() const {
        std::vector<std::string> out;
        for (const auto& a : dialogs.asked())
            if (a.kind == "ask") out.push_back(a.text);
        return out;
    }
};

TEST_F(SysexImport, ProgramsGoToTheirOwnCategoriesOnYesAndAllToTheShownOneOnNo) {
    const Bytes a = programBlock(3, 1), b = programBlock(3, 2), c = programBlock(7, 3), odd = programBlock(200, 4);
    const Bytes file = join({kJunk, programDump(a, 5), kJunk, programDump(b, 9), programDump(c, 1), kJunk});
    const Bytes early = programBlock(3, 50);

    struct Row {
        const char* name;
        Bytes file;
        long long currentCat;
        int answer;
        bool result;
        std::vector<std::pair<long long, std::vector<Bytes>>> added;  // category: records after the early one
    };
    // On Yes each dump goes to the category in its block, and on No all go to the shown one, in
    // file order; Cancel and a closed box add nothing and answer false; a category of 200 on Yes,
    // or a shown category of 40 or -1 on No, files the record under 0.
    const std::vector<Row> rows = {
        {"Yes", file, 12, kYes, true, {{3, {filedProgram(a, 3), filedProgram(b, 3)}}, {7, {filedProgram(c, 7)}}}},
        {"No", file, 12, kNo, true, {{12, {filedProgram(a, 12), filedProgram(b, 12), filedProgram(c, 12)}}}},
        {"Cancel", file, 12, kCancel, false, {}},
        {"box closed", file, 12, kClosed, false, {}},
        {"category 200 on Yes", programDump(odd), 12, kYes, true, {{0, {filedProgram(odd, 0)}}}},
        {"shown category 40 on No", programDump(a), 40, kNo, true, {{0, {filedProgram(a, 0)}}}},
        {"shown category -1 on No", programDump(a), -1, kNo, true, {{0, {filedProgram(a, 0)}}}},
        {"a bank's 0-based number plays no part", programDump(c, 127), 0, kYes, true, {{7, {filedProgram(c, 7)}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test::resetIntakeState();
        dialogs.clear();
        auto& lib = Module_List::P_LIB;
        // One early record is put in categories 3 and 7 first, so new records must be appended
        // after it; that is why the check skips one held record there and the total starts at 2.
        Bytes first = early;
        ASSERT_TRUE(lib.AddItem(first, 3));
        ASSERT_TRUE(lib.AddItem(first, 7));
        lib.Current_Cat = row.currentCat;
        dialogs.answer(row.answer);

        EXPECT_EQ(SysexClass{}.Load_To_PrgLibrary_P(row.file), row.result);

        // The question is asked once per import, even for a single dump, with Yes, No and Cancel
        // in that order.
        ASSERT_EQ(questions(), std::vector<std::string>{"Sort bank programs into corresponding library categories?"});
        const auto& asked = dialogs.asked().back();
        EXPECT_EQ(asked.options, (std::vector<std::string>{"Yes", "No", "Cancel"}));
        EXPECT_EQ(asked.style, AskStyle::Question);
        long long added = 0;
        for (const auto& [cat, records] : row.added) {
            auto held = category(lib, cat);
            const std::size_t before = cat == 3 || cat == 7 ? 1 : 0;
            ASSERT_EQ(held.size(), before + records.size()) << cat;
            for (std::size_t k = 0; k < records.size(); ++k) EXPECT_EQ(held[before + k], records[k]) << cat << " " << k;
            added += static_cast<long long>(records.size());
        }
        EXPECT_EQ(total(lib), 2 + added);
        EXPECT_TRUE(dialogs.messages().empty());
    }
}

TEST_F(SysexImport, TheSameFileTwiceAddsEveryProgramTwice) {
    // No duplicate check is made: the second import appends the same two records again after the
    // first two, and asks again.
    const Bytes a = programBlock(5, 1), b = programBlock(5, 2);
    const Bytes file = join({programDump(a), programDump(b)});
    for (int i = 0; i < 2; ++i) {
        dialogs.answer(kYes);
        EXPECT_TRUE(SysexClass{}.Load_To_PrgLibrary_P(file));
    }
    EXPECT_EQ(category(Module_List::P_LIB, 5),
              (std::vector<Bytes>{filedProgram(a, 5), filedProgram(b, 5), filedProgram(a, 5), filedProgram(b, 5)}));
    EXPECT_EQ(questions().size(), 2u);
}

TEST_F(SysexImport, AFileWithoutADumpOfTheKindAnswersFalseWithoutAQuestion) {
    const Bytes dump = programDump(programBlock(2, 1));
    test::InstrumentCore instrument;
    // Each row lacks a whole program dump with the right one-byte maker, device byte and command:
    // foreign headers, edit-buffer and global dumps, requests and combo dumps all answer false
    // before any question is asked.
    const std::vector<std::pair<const char*, Bytes>> rows = {
        {"empty", {}},
        {"no F0", Bytes(2000, 0x21)},
        {"an F0 without F7", join({{0xF0, 0x01, 0x26, 0x02}, Bytes(600, 0x10)})},
        {"an F7 before any F0", {0xF7, 0x01, 0x02}},
        {"a lone F0 F7", {0xF0, 0xF7}},
        {"only combo dumps", join({comboDump(comboBlock(1, 1)), comboDump(comboBlock(2, 2))})},
        {"another one-byte maker", withHeader(dump, {0xF0, 0x02})},
        {"universal", withHeader(dump, {0xF0, 0x7E, 0x26})},
        {"a three-byte maker", withHeader(dump, {0xF0, 0x00, 0x21, 0x26})},
        {"another device", withHeader(dump, {0xF0, 0x01, 0x25})},
        {"program edit buffer", instrument.programEditDump()},
        {"combo edit buffer", instrument.comboEditDump()},
        {"global dump", instrument.globalDump()},
        {"requests", {0xF0, 0x01, 0x26, 0x06, 0xF7, 0xF0, 0x01, 0x26, 0x00, 0x00, 0x05, 0xF7}},
    };
    for (const auto& [name, file] : rows) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SysexClass{}.Load_To_PrgLibrary_P(file));
        EXPECT_EQ(total(Module_List::P_LIB), 0);
        EXPECT_TRUE(dialogs.asked().empty());
    }
    // Every foreign program-sized message together is still nothing.
    Bytes all;
    for (const auto& [name, file] : rows) all.insert(all.end(), file.begin(), file.end());
    EXPECT_FALSE(SysexClass{}.Load_To_PrgLibrary_P(all));
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(SysexImport, DamageNeverHidesTheNextDumpAndIsCountedInOneNotice) {
    const Bytes a = programBlock(4, 1), b = programBlock(4, 2);
    const Bytes dumpA = programDump(a), dumpB = programDump(b);
    // cut keeps the first n bytes; withByte inserts one byte at a position, making the message one
    // byte longer.
    auto cut = [](Bytes m, std::size_t n) { return Bytes(m.begin(), m.begin() + static_cast<long>(n)); };
    auto withByte = [](Bytes m, std::size_t at, std::uint8_t byte) {
        m.insert(m.begin() + static_cast<long>(at), byte);
        return m;
    };
    struct Row {
        const char* name;
        Bytes file;
        std::vector<Bytes> filed;
        long long damaged;
    };
    // Damage costs only its own dump: a cut, a note-on, a second F0, a missing final F7 or a data
    // byte of 0x80 or more drops that dump while the next one is still filed; a clock byte is
    // skipped, so both dumps are filed and nothing is told.
    const std::vector<Row> rows = {
        {"a dump cut short, then a whole one", join({cut(dumpA, 300), dumpB}), {filedProgram(b, 4)}, 1},
        {"a note-on inside a dump", join({withByte(dumpA, 200, 0x90), dumpB}), {filedProgram(b, 4)}, 1},
        {"a second F0 inside a dump", join({withByte(dumpA, 100, 0xF0), dumpB}), {filedProgram(b, 4)}, 1},
        {"a clock byte inside a dump",
         join({withByte(dumpA, 100, 0xF8), dumpB}),
         {filedProgram(a, 4), filedProgram(b, 4)},
         0},
        {"the last dump without its F7", join({dumpA, cut(dumpB, 445)}), {filedProgram(a, 4)}, 1},
        {"a data byte of 80 or more",
         join({[&] {
                   Bytes m = dumpA;
                   m[50] = 0x85;
                   return m;
               }(),
               dumpB}),
         {filedProgram(b, 4)},
         1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        test::resetIntakeState();
        dialogs.clear();
        dialogs.answer(kYes);
        EXPECT_TRUE(SysexClass{}.Load_To_PrgLibrary_P(row.file));
        EXPECT_EQ(category(Module_List::P_LIB, 4), row.filed);
        const auto told = dialogs.messages();
        if (row.damaged == 0) {
            EXPECT_TRUE(told.empty());
        } else {
            EXPECT_EQ(told, std::vector<std::string>{"1 damaged program dump in the file was left out."});
        }
    }

    // 128 dumps, two of them damaged: 126 go in and one notice names 2.
    test::resetIntakeState();
    dialogs.clear();
    std::vector<Bytes> parts;
    for (int i = 0; i < 128; ++i) {
        Bytes m = programDump(programBlock(6, static_cast<std::uint8_t>(i)), static_cast<std::uint8_t>(i));
        // 0xC0 at byte 300 is a data byte with bit 7 set, so dumps 20 and 90 are dropped and 128 -
        // 2 = 126 remain.
        if (i == 20 || i == 90) m[300] = 0xC0;
        parts.push_back(m);
    }
    // On No every surviving dump goes under the shown category 9, so one count covers them all.
    dialogs.answer(kNo);
    Module_List::P_LIB.Current_Cat = 9;
    EXPECT_TRUE(SysexClass{}.Load_To_PrgLibrary_P(join(parts)));
    EXPECT_EQ(Module_List::P_LIB.getCatSize(9), 126);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"2 damaged program dumps in the file were left out."});

    // Damage and nothing whole: no question, no notice.
    dialogs.clear();
    // A file whose only dump is damaged answers false without a question, and the damage is then
    // not reported either.
    EXPECT_FALSE(SysexClass{}.Load_To_PrgLibrary_P(cut(dumpA, 200)));
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(SysexImport, EachImportTakesOnlyItsOwnKindFromAMixedFile) {
    const Bytes p1 = programBlock(2, 1), p2 = programBlock(8, 2);
    // c2 is in category 40, which on Yes is filed under 0, as the checks below show.
    const Bytes c1 = comboBlock(5, 3), c2 = comboBlock(40, 4), c3 = comboBlock(5, 5);
    Bytes damagedCombo = comboDump(comboBlock(5, 6));
    // 0x99 has bit 7 set, so this combo dump is damaged; only the combo import counts it.
    damagedCombo[700] = 0x99;
    const Bytes file = join(
        {programDump(p1), kJunk, comboDump(c1, 3), damagedCombo, programDump(p2), comboDump(c2), kJunk, comboDump(c3)});

    dialogs.answer(kYes);
    EXPECT_TRUE(SysexClass{}.Load_To_PrgLibrary_P(file));
    EXPECT_EQ(total(Module_List::P_LIB), 2);
    EXPECT_EQ(category(Module_List::P_LIB, 2), std::vector<Bytes>{filedProgram(p1, 2)});
    EXPECT_EQ(category(Module_List::P_LIB, 8), std::vector<Bytes>{filedProgram(p2, 8)});
    EXPECT_EQ(total(Module_List::C_LIB), 0);
    EXPECT_TRUE(dialogs.messages().empty()) << "a damaged combo is not the program import's";

    dialogs.answer(kYes);
    // The combo import, run on the same file, takes three whole combo dumps, drops the damaged one
    // and leaves the program library at its two records.
    EXPECT_TRUE(SysexClass{}.Load_To_PrgLibrary_C(file));
    EXPECT_EQ(questions().back(), "Sort bank combos into corresponding library categories?");
    EXPECT_EQ(total(Module_List::C_LIB), 3);
    EXPECT_EQ(category(Module_List::C_LIB, 5), (std::vector<Bytes>{filedCombo(c1, 5), filedCombo(c3, 5)}));
    EXPECT_EQ(category(Module_List::C_LIB, 0), std::vector<Bytes>{filedCombo(c2, 0)});
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"1 damaged combo dump in the file was left out."});
    EXPECT_EQ(total(Module_List::P_LIB), 2);

    // On No the three combos go to the shown category 11, in file order.
    dialogs.answer(kNo);
    Module_List::C_LIB.Current_Cat = 11;
    EXPECT_TRUE(SysexClass{}.Load_To_PrgLibrary_C(file));
    EXPECT_EQ(category(Module_List::C_LIB, 11),
              (std::vector<Bytes>{filedCombo(c1, 11), filedCombo(c2, 11), filedCombo(c3, 11)}));

    // A file of programs only: the combo import asks nothing.
    dialogs.clear();
    EXPECT_FALSE(SysexClass{}.Load_To_PrgLibrary_C(programDump(p1)));
    EXPECT_TRUE(dialogs.asked().empty());
}

TEST_F(SysexImport, TheStoredDumpsAreTypedByIndex) {
    // Extract keeps only dumps of the requested kind, programs by default, and syxType answers 0
    // for any index outside the stored ones.
    SysexClass s;
    const Bytes file = join(
        {programDump(programBlock(1, 1)), comboDump(comboBlock(1, 2)), programDump(programBlock(1, 3))});
    s.Extract(file);
    ASSERT_EQ(s.Count, 2);
    EXPECT_EQ(s.SYX.size(), 2u);
    for (long long i : {0LL, 1LL}) EXPECT_EQ(s.syxType(i), SysexClass::kProgramType);
    for (long long i : {-1LL, 2LL, 1000LL}) EXPECT_EQ(s.syxType(i), 0);

    // A second Extract on the same object replaces its results rather than adding to them, so
    // Count falls from 2 to 1.
    s.Extract(file, Sysex::DumpKind::Combo);
    ASSERT_EQ(s.Count, 1);
    EXPECT_NE(s.syxType(0), 0);
    EXPECT_NE(s.syxType(0), SysexClass::kProgramType);
    EXPECT_EQ(s.syxType(1), 0);
}

TEST_F(SysexImport, TheProgramGridsImportFilesASysexFileAndRaisesChangeCategoryOnce) {
    test::TempFolder folder;
    const Bytes a = programBlock(3, 1), b = programBlock(9, 2);
    // The two dumps are surrounded by 200 leading 0x11 bytes and trailing junk.
    const Bytes file = join({Bytes(200, 0x11), programDump(a), programDump(b), kJunk});
    const auto path = folder / "two programs.syx";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    test::FakeOwnerDrawnList list;
    ListBox_ProgLib_Class grid(list);
    int changes = 0;
    // Counts ChangeCategory events; a successful import raises exactly one.
    grid.events.ChangeCategory = [&] { ++changes; };

    dialogs.answerFile(path.string());
    dialogs.answer(kYes);
    EXPECT_TRUE(grid.Load_LibraryPrg_Import_As(""));
    // The first recorded dialog is the open-file dialog, with its title and four options.
    const auto& open = dialogs.asked().front();
    EXPECT_EQ(open.kind, "open");
    EXPECT_EQ(open.text, "Load Zezu4 Programs");
    EXPECT_EQ(open.options.size(), 4u);
    EXPECT_EQ(category(Module_List::P_LIB, 3), std::vector<Bytes>{filedProgram(a, 3)});
    EXPECT_EQ(category(Module_List::P_LIB, 9), std::vector<Bytes>{filedProgram(b, 9)});
    EXPECT_EQ(changes, 1);

    // Cancel in the question; a cancelled dialog: nothing changes.
    dialogs.answerFile(path.string());
    dialogs.answer(kCancel);
    // Cancel in the question answers false; a dismissed open dialog answers true yet adds nothing,
    // and neither one raises ChangeCategory.
    EXPECT_FALSE(grid.Load_LibraryPrg_Import_As(""));
    dialogs.answerFile(std::nullopt);
    EXPECT_TRUE(grid.Load_LibraryPrg_Import_As(""));
    EXPECT_EQ(total(Module_List::P_LIB), 2);
    EXPECT_EQ(changes, 1);
    // A file of one dump, under 1000 bytes, is taken as a single program without a question.
    const auto small = folder / "one.syx";
    {
        const Bytes one = programDump(a);
        std::ofstream out(small, std::ios::binary);
        out.write(reinterpret_cast<const char*>(one.data()), static_cast<std::streamsize>(one.size()));
    }
    // The dialogs so far are counted, so the single-dump import can be shown to add only the open
    // dialog.
    const std::size_t asked = dialogs.asked().size();
    dialogs.answerFile(small.string());
    EXPECT_TRUE(grid.Load_LibraryPrg_Import_As(""));
    EXPECT_EQ(dialogs.asked().size(), asked + 1);  // the open dialog alone
    // The single program goes to its own category 3, after the copy filed earlier.
    EXPECT_EQ(category(Module_List::P_LIB, 3), (std::vector<Bytes>{filedProgram(a, 3), filedProgram(a, 3)}));
    EXPECT_EQ(changes, 2);

    // The combo grid takes only combos; a file without any answers false so the next recogniser may try.
    test::FakeOwnerDrawnList comboList;
    ListBox_CombLib_Class combos(comboList);
    combos.events.ChangeCategory = [&] { ++changes; };
    // The file holds programs only, so the combo grid answers false and raises no event.
    EXPECT_FALSE(combos.Import_Data(file));
    const Bytes c = comboBlock(6, 7);
    dialogs.answer(kYes);
    // With one combo dump appended, the combo grid files it under its category 6 and raises the
    // third event.
    EXPECT_TRUE(combos.Import_Data(join({file, comboDump(c)})));
    EXPECT_EQ(category(Module_List::C_LIB, 6), std::vector<Bytes>{filedCombo(c, 6)});
    EXPECT_EQ(changes, 3);
}

TEST_F(SysexImport, FiveThousandDumpsWithJunkBetweenThemImportInLinearTime) {
    constexpr int kDumps = 5000;
    Bytes file;
    // Each dump is 446 bytes plus the 8 junk bytes, so the file is 5000 * 454 = 2,270,000 bytes.
    file.reserve(static_cast<std::size_t>(kDumps) * (446 + kJunk.size()));
    for (int i = 0; i < kDumps; ++i) {
        // Categories cycle through 0-30 and numbers through 0-127.
        const Bytes m = programDump(programBlock(i % 31, static_cast<std::uint8_t>(i)),
                                    static_cast<std::uint8_t>(i % 128));
        file.insert(file.end(), m.begin(), m.end());
        file.insert(file.end(), kJunk.begin(), kJunk.end());
    }
    dialogs.answer(kYes);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(SysexClass{}.Load_To_PrgLibrary_P(file));
    const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The time is only printed, as milliseconds per 1000 records; the test asserts counts, not
    // speed.
    std::printf("[ timing ] %d program dumps (%zu bytes): %.1f ms per 1000 records\n", kDumps, file.size(),
                ms * 1000.0 / kDumps);
    EXPECT_EQ(total(Module_List::P_LIB), kDumps);
    // 4999 = 31 * 161 + 8, so categories 0-8 hold 162 records each and category 30 holds 161.
    EXPECT_EQ(Module_List::P_LIB.getCatSize(30), kDumps / 31);
}

}  // namespace
}  // namespace vx

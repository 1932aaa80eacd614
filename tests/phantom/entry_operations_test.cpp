// The operations on single phantom entries: adding the edit buffer, copy,
// paste, initialize, the range text, the entry context menu and the drop of
// the library's drag list, for both kinds, through fake lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editor/editx.h"
#include "librarian/drag_registry.h"
#include "support/phantom_fixture.h"
#include "transfer/transmit_support.h"

namespace vx {
namespace {

using test::counting;

// Typed fixture run once for each collection kind. It keeps the three banks built in SetUp and an
// optional fake host over the collection `c`. The host is destroyed and rebuilt for every table
// row, so each row starts from the same banks and an unchanged edit buffer.
template <class Collection>
class PhantomEntries : public test::PhantomFixture<Collection> {
protected:
    using Record = typename Collection::Record;
    using Fixture = test::PhantomFixture<Collection>;

    void SetUp() override {
        Fixture::SetUp();
        // The banks are built before the host exists. open() and original() reuse these same
        // bytes, so a stored slot can always be compared with the bank it came from.
        for (int b = 0; b < 3; ++b) banks_[static_cast<std::size_t>(b)] = Fixture::bank(b);
        setEditBuffer();
        host.emplace(this->c, true);
    }
    // Seeds the edit buffer with counting bytes from seed 90, a name and category 3. The add test
    // then checks that storing a program leaves these bytes exactly as they were.
    void setEditBuffer() {
        Record edit;
        edit.SetData(counting(Fixture::kRecord, 90));
        edit.SetName("Edit Buffer");
        edit.SetCat(3);
        *editBuffer() = edit;
    }
    // A table row starts from an empty collection, fresh modules and lists.
    void freshRow() {
        // The old host is reset before the collection is cleared, so no host is left looking at
        // bank data that is about to go.
        host.reset();
        test::resetIntakeState();
        setEditBuffer();
        auto& c = this->c;
        c.DATA.clear();
        c.BANK_NAME.clear();
        // Both are set back to -1 so that a row can see whether the store it performs sets them to
        // the bank and slot it wrote.
        c.phan_BANK = c.phan_PROG = -1;
        c.ACTIVE = true;
        this->dialogs.clear();
        this->midi.clearSent();
        // The new host is built only after the edit buffer, lists, dialogs and sent MIDI are
        // reset, so it starts from the cleared state.
        host.emplace(c, true);
    }
    // True when either the program or the combo toPHAN flag is set. The menu tests read it to tell
    // whether the add item was run.
    static bool addRequested() { return Transmit_Support::program.toPHAN || Transmit_Support::combo.toPHAN; }
    void TearDown() override {
        // The host goes first, before the fixture's own teardown runs.
        host.reset();
        Fixture::TearDown();
    }

    static Record* editBuffer() { return Transmit_Support::editBuffer<Record>(); }
    static auto& library() { return Collection::Traits::library(); }

    // Three banks on show in the host, bank `bank` and the rows selected.
    void open(long long bank, const std::vector<long long>& rows) {
        // All three banks are added on every call. After freshRow() has cleared DATA, bank b
        // therefore lands at index b, which open(1, ...) and stored(1, ...) rely on.
        for (int b = 0; b < 3; ++b) this->c.add_Bank(banks_[static_cast<std::size_t>(b)], "Bank" + std::to_string(b));
        host->open(this->c);
        host->banks.selectRow(bank);
        select(rows);
    }
    void select(const std::vector<long long>& rows) {
        // Selecting row -1 clears the selection before the toggles. The rows passed in then become
        // the whole selection, and an empty vector leaves no entry selected.
        host->entries.selectRow(-1);
        for (long long r : rows) host->entries.toggleRow(r);
    }
    Bytes stored(long long bank, long long slot) const { return this->c.get_prgData(bank, slot); }
    // Reads a slot from the untouched bank bytes. The tests use it as the baseline that every slot
    // they did not write must still equal.
    Bytes original(long long bank, long long slot) const {
        return Fixture::entryOf(banks_[static_cast<std::size_t>(bank)], slot);
    }
    static Record named(const std::string& name, std::uint8_t seed) {
        Record r;
        r.SetData(counting(Fixture::kRecord, seed));
        r.SetName(name);
        return r;
    }
    // The record is one byte shorter than kRecord. Paste and drop rows use it as the entry that
    // must be skipped, shown as -1 in their written lists.
    static Record shortRecord() { return test::withBlock<Record>(counting(Fixture::kRecord - 1, 1)); }
    void fillCopyBuffer(const std::vector<Record>& records) {
        library().COPY = records;
        // COPY and COPY_COUNT are set together, so the count always matches the records put in.
        library().COPY_COUNT = static_cast<long long>(records.size());
    }
    std::vector<std::string> copiedNames() const {
        std::vector<std::string> out;
        // Only the first COPY_COUNT records are read, trimmed of padding. With a count of 0 the
        // result is empty whatever COPY still holds.
        for (long long i = 0; i < library().COPY_COUNT; ++i)
            out.push_back(library().COPY[static_cast<std::size_t>(i)].trimName());
        return out;
    }

    std::optional<test::FakePhantomHost<Collection>> host;
    std::array<Bytes, 3> banks_;  // built once: building a bank takes long under the sanitizers
};
// Each TYPED_TEST below runs once for every type listed in test::PhantomKinds.
TYPED_TEST_SUITE(PhantomEntries, test::PhantomKinds);

TYPED_TEST(PhantomEntries, AddCurrentProgramChecksInOrderAndStoresAPreparedCopy) {
    // None opens the host with no banks, Shown opens the three banks, and Released opens them and
    // then releases the host's lists from the collection.
    enum Banks { None, Shown, Released };
    struct Row {
        const char* what;
        bool active;
        bool ask;
        Banks banks;
        long long slot;  // -1: no slot selected
        bool blankSlot;  // the slot holds an initialised record
        int answer;      // to the replace question; -1: none asked
        bool result;
        std::string told;  // the message or question, "" for none
    };
    // Read in order, the rows show the checks. The factory view fails silently. A missing bank
    // fails with a message. A missing slot gives a message only when ask is set. A blank slot
    // stores with no question, and a used slot asks Yes/No/Cancel, where only answer 0 stores.
    const std::vector<Row> rows{
        {"factory view", false, true, Shown, 57, false, -1, false, ""},
        {"factory view, from the write page", false, false, Shown, 57, false, -1, false, ""},
        {"no bank listed", true, true, None, -1, false, -1, false, "No banks avaiable!"},
        {"the window closed", true, true, Released, 57, false, -1, false, "No banks avaiable!"},
        {"no slot", true, true, Shown, -1, false, -1, false, "Select program destination."},
        {"no slot, from the write page", true, false, Shown, -1, false, -1, false, ""},
        {"a blank slot", true, true, Shown, 57, true, -1, true, ""},
        {"a used slot, Yes", true, true, Shown, 57, false, 0, true, "Replace b1 e57?"},
        {"a used slot, No", true, true, Shown, 57, false, 1, false, "Replace b1 e57?"},
        {"a used slot, Cancel", true, true, Shown, 57, false, 2, false, "Replace b1 e57?"},
        {"a used slot, from the write page", true, false, Shown, 57, false, -1, true, ""},
        {"the last slot", true, false, Shown, 127, false, -1, true, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        this->freshRow();
        auto& c = this->c;
        if (r.banks != None) {
            this->open(1, {});
            if (r.blankSlot) {
                // Initializing slot 57 and redrawing its row makes it the blank slot that is
                // stored without a replace question.
                c.PHAN_P[57].INITIALIZE();
                c.Update_Row(57);
            }
            this->select(r.slot < 0 ? std::vector<long long>{} : std::vector<long long>{r.slot});
            // The release happens after the slot is selected. The row still expects the same "No
            // banks avaiable!" message as having no bank at all.
            if (r.banks == Released) c.release(this->host->banks, this->host->entries);
        } else {
            this->host->open(c);
        }
        // This is set after open(), because freshRow() always leaves ACTIVE true.
        c.ACTIVE = r.active;
        const Bytes editBefore = this->editBuffer()->GetData();
        // With no banks listed, DATA has no index 1, so an empty baseline is used instead of
        // reading it.
        const Bytes bankBefore = r.banks == None ? Bytes{} : c.DATA[1];
        // The answer is queued before the call, for the replace question it will ask.
        if (r.answer >= 0) this->dialogs.answer(r.answer);

        EXPECT_EQ(c.EXE_AddCurrentProg("Stored Name", 12, r.ask), r.result);

        const auto& asked = this->dialogs.asked();
        if (r.told.empty()) {
            EXPECT_TRUE(asked.empty());
        } else {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].text, r.told);
            // An answered row expects a question, and every other told text expects a plain
            // message.
            EXPECT_EQ(asked[0].kind, r.answer >= 0 ? "ask" : "message");
            if (r.answer >= 0) {
                EXPECT_EQ(asked[0].options, (std::vector<std::string>{"Yes", "No", "Cancel"}));
                EXPECT_EQ(asked[0].style, AskStyle::Question);
            }
        }
        // The edit buffer keeps the name and category the instrument has.
        EXPECT_EQ(this->editBuffer()->GetData(), editBefore);
        // With no bank there is nothing stored to inspect.
        if (r.banks == None) continue;
        if (!r.result) {
            EXPECT_EQ(c.DATA[1], bankBefore);
            continue;
        }
        // The expected record is the edit buffer's bytes with only the name and category replaced
        // by the values passed in.
        typename TestFixture::Record expected;
        expected.SetData(editBefore);
        expected.SetName("Stored Name");
        expected.SetCat(12);
        EXPECT_EQ(this->stored(1, r.slot), expected.GetData());
        EXPECT_EQ(this->stored(1, r.slot).size(), TestFixture::kRecord);
        // "Stored Name" has 11 characters, so the stored name is padded with 5 spaces to 16.
        EXPECT_EQ(c.PHAN_P[static_cast<std::size_t>(r.slot)].Name(), "Stored Name     ");
        EXPECT_EQ(c.PHAN_P[static_cast<std::size_t>(r.slot)].Cat(), 12);
        // The stored entry holds its own data block, not the edit buffer's.
        EXPECT_NE(c.PHAN_P[static_cast<std::size_t>(r.slot)].Data, this->editBuffer()->Data);
        EXPECT_EQ(this->host->entries.shown(r.slot, 1), "Stored Name     ");
        EXPECT_EQ(this->host->entries.selectedRows(), std::vector<long long>{r.slot});
        EXPECT_EQ(this->host->banks.selectedRows(), std::vector<long long>{1});
        // After a store, phan_BANK and phan_PROG name the bank and slot that were written.
        EXPECT_EQ(c.phan_BANK, 1);
        EXPECT_EQ(c.phan_PROG, r.slot);
        // Only that slot changed.
        for (long long s = 0; s < 128; ++s)
            if (s != r.slot) {
                // Every other slot of bank 1 must still equal the built bank, so a store touches
                // one slot only.
                EXPECT_EQ(this->stored(1, s), this->original(1, s)) << s;
            }
    }
}

TYPED_TEST(PhantomEntries, CopyPasteAndInitializeActOnTheSelectedRowsAndLeaveThemSelected) {
    using Record = typename TestFixture::Record;
    // Each named record gets distinct counting bytes from its seed, so a written slot can be
    // matched to the exact record it came from.
    const Record a = this->named("Alpha", 1), b = this->named("Beta", 2), d = this->named("Delta", 4);
    std::vector<Record> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back(this->named("Ten " + std::to_string(i), static_cast<std::uint8_t>(20 + i)));
    enum Op { Copy, Paste, PasteTwice, Initialize };
    struct Row {
        const char* what;
        Op op;
        bool active;
        std::vector<long long> selected;
        std::vector<Record> buffer;      // the copy buffer before
        std::vector<long long> written;  // slots that change, in order of the records
        std::vector<long long> selectedAfter;
        std::vector<std::string> bufferAfter;  // trimmed names
    };
    const std::vector<std::string> abd{"Alpha", "Beta", "Delta"};
    // Copy names come out as "b2 eN" for bank 2, slot N. A paste writes consecutive slots from the
    // first selected row and then selects them. Initialize writes the selected rows but leaves {3,
    // 4, 5} selected. The ten-record paste at 125 stops after slot 127, and the short record's
    // slot 21 is skipped but still selected.
    const std::vector<Row> rows{
        {"copy three rows", Copy, true, {3, 7, 9}, {a}, {}, {3, 7, 9}, {"b2 e3", "b2 e7", "b2 e9"}},
        {"copy in the factory view", Copy, false, {5}, {a, b}, {}, {5}, {"b2 e5"}},
        {"copy with no entry keeps the buffer", Copy, true, {}, {a, b, d}, {}, {}, abd},
        {"paste three", Paste, true, {10}, {a, b, d}, {10, 11, 12}, {10, 11, 12}, abd},
        {"paste ten at 125", Paste, true, {125}, ten, {125, 126, 127}, {125, 126, 127}, {}},
        {"paste twice", PasteTwice, true, {40}, {a, b}, {40, 41}, {40, 41}, {"Alpha", "Beta"}},
        {"paste an empty buffer", Paste, true, {6, 8}, {}, {}, {6, 8}, {}},
        {"paste in the factory view", Paste, false, {10}, {a, b}, {}, {10}, {"Alpha", "Beta"}},
        {"paste with a short record",
         Paste,
         true,
         {20},
         {a, TestFixture::shortRecord(), d},
         {20, -1, 22},
         {20, 21, 22},
         {}},
        {"initialize three rows", Initialize, true, {3, 7, 9}, {a}, {3, 7, 9}, {3, 4, 5}, {"Alpha"}},
        {"initialize in the factory view", Initialize, false, {3}, {a}, {}, {3}, {"Alpha"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        this->freshRow();
        auto& c = this->c;
        this->open(2, r.selected);
        c.ACTIVE = r.active;
        this->fillCopyBuffer(r.buffer);
        // This is the baseline for rows that must write nothing to bank 2.
        const Bytes before = c.DATA[2];

        switch (r.op) {
            case Copy:
                c.menu_EditCopyX();
                break;
            case Paste:
                c.menu_EditPaste();
                break;
            case PasteTwice:
                c.menu_EditPaste();
                // The first paste moves the selection to 40 and 41. Selecting 40 again makes the
                // second paste write the same two slots once more.
                this->select(r.selected);
                c.menu_EditPaste();
                break;
            case Initialize:
                c.menu_EditInitialize();
                break;
        }

        EXPECT_EQ(this->host->entries.selectedRows(), r.selectedAfter);
        // phan_PROG follows the first selected row, or is -1 when nothing is selected.
        EXPECT_EQ(c.phan_PROG, r.selectedAfter.empty() ? -1 : r.selectedAfter.front());
        if (r.op == Copy) {
            EXPECT_EQ(this->copiedNames(), r.bufferAfter);
            // The buffer holds copies: changing the entry later leaves it alone.
            if (!r.selected.empty()) {
                // Renaming the entry after the copy must leave the first buffered record's name as
                // it was.
                c.PHAN_P[static_cast<std::size_t>(r.selected[0])].SetName("changed");
                EXPECT_EQ(this->library().COPY[0].trimName(), r.bufferAfter[0]);
            }
        } else if (!r.bufferAfter.empty()) {
            EXPECT_EQ(this->copiedNames(), r.bufferAfter);
        }
        Record init;
        init.INITIALIZE();
        for (long long s = 0; s < 128; ++s) {
            // Because written lists slots in record order, the position k of slot s indexes the
            // record that should be there. In the short-record row {20, -1, 22}, slot 22 has k = 2
            // and so holds d, while slot 21 is not found and must still equal the original.
            const auto it = std::find(r.written.begin(), r.written.end(), s);
            const Bytes now = this->stored(2, s);
            if (it == r.written.end()) {
                EXPECT_EQ(now, this->original(2, s)) << s;
            } else if (r.op == Initialize) {
                EXPECT_EQ(now, init.GetData()) << s;
                // An initialized entry shows a blank 16-character name in column 1.
                EXPECT_EQ(this->host->entries.shown(s, 1), std::string(16, ' '));
            } else {
                const auto k = static_cast<std::size_t>(it - r.written.begin());
                EXPECT_EQ(now, r.buffer[k].GetData()) << s;
                // The entry owns its block.
                EXPECT_NE(c.PHAN_P[static_cast<std::size_t>(s)].Data, this->library().COPY[k].Data);
            }
        }
        // Besides the per-slot checks, the whole bank must be byte-equal when nothing was written.
        if (r.written.empty()) {
            EXPECT_EQ(c.DATA[2], before);
        }
    }
}

TYPED_TEST(PhantomEntries, CopySkipsEntriesThatAreNotWhole) {
    auto& c = this->c;
    this->open(0, {4, 5, 6});
    // A damaged factory bank shows short records.
    c.PHAN_P[5].SetData(counting(TestFixture::kRecord - 1, 3));
    c.EXE_CopyFromPhantom();
    EXPECT_EQ(this->copiedNames(), (std::vector<std::string>{"b0 e4", "b0 e6"}));
    // Send and edit refuses it too: the edit buffer is kept.
    const Bytes edit = this->editBuffer()->GetData();
    this->select({5});
    c.Send_and_edit();
    EXPECT_EQ(this->editBuffer()->GetData(), edit);
}

// The rows show the format. Each end is its 1-based number, two spaces and its name. Ends out of
// range are held to 0 and 127. The given order is kept even when first is after last. Equal ends
// name one entry, neighbours are joined by "and", and wider ranges by "... to". A blank name
// leaves the number alone, "12  " by itself and "12" inside a pair.
TYPED_TEST(PhantomEntries, TheRangeTextNamesBothEndsHeldToTheBank) {
    auto& c = this->c;
    this->open(0, {});
    c.PHAN_P[4].SetName("Warm Pad");
    // The leading spaces do not appear in the expected "6  Bass".
    c.PHAN_P[5].SetName("  Bass");
    c.PHAN_P[9].SetName("Lead");
    c.PHAN_P[11].SetName("");
    struct Row {
        long long first, last;
        std::string text;
    };
    const std::vector<Row> rows{
        {4, 4, "5  Warm Pad"},
        {4, 5, "5  Warm Pad and 6  Bass"},
        {4, 9, "5  Warm Pad... to 10  Lead"},
        {130, -5, "128  b0 e127... to 1  b0 e0"},
        {6, 5, "7  b0 e6... to 6  Bass"},
        {11, 11, "12  "},
        {11, 12, "12 and 13  b0 e12"},
    };
    for (const auto& r : rows) EXPECT_EQ(c.String_PhantomRange(r.first, r.last), r.text) << r.first << " " << r.last;
}

TYPED_TEST(PhantomEntries, TheContextMenuNamesWhatItsItemsActOn) {
    using Record = typename TestFixture::Record;
    const Record bass = this->named("Bass Line", 1), lead = this->named("Lead", 2), strings = this->named("Strings", 3);
    const std::string add = "Add Current Program ";
    // Pads a name to the 16 characters that entry names are shown with.
    auto pad = [](std::string name) {
        name.resize(16, ' ');
        return name;
    };
    struct Row {
        const char* what;
        bool active;
        std::vector<long long> selected;
        std::vector<Record> buffer;
        std::vector<std::string> captions;  // empty: no menu
        long long choice;                   // index answered, -1 dismisses
        const char* effect;                 // "copy", "paste", "init", "add" or "" for nothing
    };
    // Expected menus: the factory view offers only Copy. Otherwise Add comes first. Paste appears
    // only when the buffer holds records, naming the first one or first...last. A "-" separator
    // precedes Initialize. One entry uses its padded name, and more entries use the range text
    // after a colon.
    const std::vector<Row> rows{
        {"factory view", false, {3}, {bass}, {"Copy " + pad("b0 e3")}, 0, "copy"},
        {"one entry, empty buffer",
         true,
         {3},
         {},
         {add, "Copy " + pad("b0 e3"), "-", "Initialize " + pad("b0 e3")},
         2,
         ""},
        {"neighbours",
         true,
         {4, 5},
         {bass},
         {add, "Copy: 5  b0 e4 and 6  b0 e5", "Paste Bass Line", "-", "Initialize: 5  b0 e4 and 6  b0 e5"},
         4,
         "init"},
        {"three rows",
         true,
         {3, 7, 9},
         {bass, lead, strings},
         {add, "Copy: 4  b0 e3... to 10  b0 e9", "Paste Bass Line...Strings", "-",
          "Initialize: 4  b0 e3... to 10  b0 e9"},
         1,
         "copy"},
        {"paste chosen",
         true,
         {20},
         {bass, lead},
         {add, "Copy " + pad("b0 e20"), "Paste Bass Line...Lead", "-", "Initialize " + pad("b0 e20")},
         2,
         "paste"},
        {"add chosen", true, {20}, {}, {add, "Copy " + pad("b0 e20"), "-", "Initialize " + pad("b0 e20")}, 0, "add"},
        {"dismissed",
         true,
         {3},
         {bass},
         {add, "Copy " + pad("b0 e3"), "Paste Bass Line", "-", "Initialize " + pad("b0 e3")},
         -1,
         ""},
        {"no entry", true, {}, {bass}, {}, -1, ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        this->freshRow();
        auto& c = this->c;
        this->open(0, r.selected);
        c.ACTIVE = r.active;
        this->fillCopyBuffer(r.buffer);
        // A menu answer is queued only for rows that expect a menu. The "no entry" row expects no
        // dialog at all.
        if (!r.captions.empty()) this->dialogs.answerMenu(r.choice);
        const Bytes bank = c.DATA[0];

        c.construct_PROG_Popmenu(300, 200);

        const auto& asked = this->dialogs.asked();
        if (r.captions.empty()) {
            EXPECT_TRUE(asked.empty());
            continue;
        }
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0].kind, "menu");
        EXPECT_EQ(asked[0].options, r.captions);
        const std::string effect = r.effect;
        // The add flag must be set exactly when the chosen item is Add Current Program.
        EXPECT_EQ(TestFixture::addRequested(), effect == "add");
        if (effect == "copy") {
            std::vector<std::string> names;
            for (long long s : r.selected) names.push_back("b0 e" + std::to_string(s));
            EXPECT_EQ(this->copiedNames(), names);
        }
        if (effect == "paste") {
            // Pasting bass and lead at slot 20 puts lead, buffer[1], in slot 21.
            EXPECT_EQ(this->stored(0, 21), r.buffer[1].GetData());
        }
        if (effect == "init") {
            Record init;
            init.INITIALIZE();
            EXPECT_EQ(this->stored(0, 4), init.GetData());
            EXPECT_EQ(this->stored(0, 5), init.GetData());
        }
        // Dismissing, or choosing the separator, must leave bank 0 byte-equal.
        if (effect.empty()) {
            EXPECT_EQ(c.DATA[0], bank);
        }
    }
}

TYPED_TEST(PhantomEntries, TheMenuItemsBlankNamesAndUnknownCodesDoWhatTheySay) {
    auto& c = this->c;
    this->open(0, {8});
    c.PHAN_P[8].SetName("");
    this->dialogs.answerMenu(-1);
    c.construct_PROG_Popmenu(0, 0);
    ASSERT_EQ(this->dialogs.asked().size(), 1u);
    // A blank entry name yields "Copy " followed by 16 spaces.
    EXPECT_EQ(this->dialogs.asked()[0].options[1], "Copy " + std::string(16, ' '));

    const Bytes bank = c.DATA[0];
    this->fillCopyBuffer({this->named("x", 1)});
    // None of these codes changes the bank, the copy buffer or the add flag.
    for (long long code : {0LL, 6LL, -1LL, 99LL}) c.EXE_PROG_menu(code);
    EXPECT_EQ(c.DATA[0], bank);
    EXPECT_EQ(this->copiedNames(), std::vector<std::string>{"x"});
    EXPECT_FALSE(TestFixture::addRequested());
    // With no entry selected no code does anything.
    this->select({});
    // With no entry selected, none of these codes acts or asks. The one dialog counted is still
    // the earlier menu.
    for (long long code : {1LL, 2LL, 4LL, 5LL}) c.EXE_PROG_menu(code);
    EXPECT_EQ(c.DATA[0], bank);
    EXPECT_FALSE(TestFixture::addRequested());
    EXPECT_EQ(this->dialogs.asked().size(), 1u);
}

TYPED_TEST(PhantomEntries, TheDragListDropAsksThenWritesCopiesUpToTheLastSlot) {
    using Record = typename TestFixture::Record;
    const Record one = this->named("One", 1), two = this->named("Two", 2), three = this->named("Three", 3);
    struct Row {
        const char* what;
        bool active;
        long long slot;  // -1: no entry selected
        std::vector<Record> drag;
        std::string text;
        bool live;  // the drop comes from the drag that filled the list
        int answer;
        std::string told;  // "" nothing asked
        std::vector<long long> written;
        // Whether the drop is expected to leave DRAG_COUNT at 0.
        bool emptied;
    };
    // Accepted texts here are "drag t4 prog", "drag to lib" and "drag t4 prog2", while "drag phan
    // prg" is ignored. The question names one slot, or first...last with the last held to 128.
    // Only answer 0 writes, the short record's slot is skipped, and an empty list asks nothing yet
    // is still emptied.
    const std::vector<Row> rows{
        {"one record at slot 0", true, 0, {one}, "drag t4 prog", true, 0, "Replace: 1 b0 e0?", {0}, true},
        {"three at 126",
         true,
         126,
         {one, two, three},
         "drag to lib",
         true,
         0,
         "Replace: 127 b0 e126...  ...128 b0 e127?",
         {126, 127},
         true},
        {"two at 127",
         true,
         127,
         {one, two},
         "drag t4 prog2",
         true,
         0,
         "Replace: 128 b0 e127...  ...128 b0 e127?",
         {127},
         true},
        {"answered No", true, 5, {one, two}, "drag t4 prog", true, 1, "Replace: 6 b0 e5...  ...7 b0 e6?", {}, false},
        {"another text", true, 5, {one}, "drag phan prg", true, -1, "", {}, false},
        {"factory view", false, 5, {one}, "drag t4 prog", true, -1, "", {}, false},
        {"no entry", true, -1, {one}, "drag t4 prog", true, -1, "Select destination.", {}, false},
        {"a stale drag", true, 5, {one}, "drag t4 prog", false, -1, "", {}, false},
        {"an empty list", true, 5, {}, "drag t4 prog", true, -1, "", {}, true},
        {"a short record",
         true,
         5,
         {one, TestFixture::shortRecord(), three},
         "drag t4 prog",
         true,
         0,
         "Replace: 6 b0 e5...  ...8 b0 e7?",
         {5, -1, 7},
         true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        this->freshRow();
        auto& c = this->c;
        this->open(0, r.slot < 0 ? std::vector<long long>{} : std::vector<long long>{r.slot});
        c.ACTIVE = r.active;
        auto& lib = this->library();
        // The list is tagged with the id of a started drag. The drop passes the same id.
        const long long id = DragRegistry::start();
        lib.DRAG = r.drag;
        lib.DRAG_COUNT = static_cast<long long>(r.drag.size());
        lib.DRAG_ID = id;
        // Ending the drag before the drop makes it stale, and the row expects nothing asked,
        // written or emptied.
        if (!r.live) DragRegistry::end(id);
        if (r.answer >= 0) this->dialogs.answer(r.answer);
        const Bytes bank = c.DATA[0];

        // The drop passes the drag text and id.
        c.EXE_drag_ToPhantom({.text = r.text, .id = id});

        const auto& asked = this->dialogs.asked();
        if (r.told.empty()) {
            EXPECT_TRUE(asked.empty());
        } else {
            ASSERT_EQ(asked.size(), 1u);
            EXPECT_EQ(asked[0].text, r.told);
            if (r.answer >= 0) {
                EXPECT_EQ(asked[0].options, (std::vector<std::string>{"Yes", "No"}));
            }
        }
        // An emptied list ends with a count of 0. Otherwise it keeps every record it was given.
        EXPECT_EQ(lib.DRAG_COUNT, r.emptied ? 0 : static_cast<long long>(r.drag.size()));
        for (long long s = 0; s < 128; ++s) {
            const auto it = std::find(r.written.begin(), r.written.end(), s);
            if (it == r.written.end()) {
                EXPECT_EQ(this->stored(0, s), this->original(0, s)) << s;
                continue;
            }
            const auto k = static_cast<std::size_t>(it - r.written.begin());
            EXPECT_EQ(this->stored(0, s), r.drag[k].GetData()) << s;
            // A later edit of the drag record leaves the entry alone.
            lib.DRAG[k].SetName("edited later");
            EXPECT_EQ(c.PHAN_P[static_cast<std::size_t>(s)].GetData(), r.drag[k].GetData());
        }
        if (r.written.empty()) {
            EXPECT_EQ(c.DATA[0], bank);
        }
        // The selection stays.
        EXPECT_EQ(this->host->entries.selectedIndex(), r.slot);
    }
}

TYPED_TEST(PhantomEntries, ADropWithABlankNameAsksWithTheNumberAlone) {
    auto& c = this->c;
    this->open(0, {9});
    // Initializing and redrawing slot 9 gives it a blank name.
    c.PHAN_P[9].INITIALIZE();
    c.Update_Row(9);
    auto& lib = this->library();
    lib.DRAG = {this->named("A", 1)};
    lib.DRAG_COUNT = 1;
    lib.DRAG_ID = DragRegistry::start();
    // Answer 1 declines, so only the question text matters here.
    this->dialogs.answer(1);
    c.EXE_drag_ToPhantom({.text = "drag t4 prog", .id = lib.DRAG_ID});
    ASSERT_EQ(this->dialogs.asked().size(), 1u);
    // With a blank name, the question names slot 10 by its number alone.
    EXPECT_EQ(this->dialogs.asked()[0].text, "Replace: 10 ?");
}

TYPED_TEST(PhantomEntries, ABufferOfThousandsStopsAtTheLastSlot) {
    using Record = typename TestFixture::Record;
    this->open(1, {120});
    // There are 5000 identical records pasted at slot 120, but only slots 120 to 127 exist from
    // there, so eight are written.
    std::vector<Record> many(5000, this->named("Many", 7));
    this->fillCopyBuffer(many);
    this->c.EXE_PasteToPhantom();
    for (long long s = 120; s < 128; ++s) EXPECT_EQ(this->stored(1, s), many[0].GetData());
    // Slot 119, just before the paste start, must be untouched.
    EXPECT_EQ(this->stored(1, 119), this->original(1, 119));
    // The selection covers the eight written slots, up to the last one.
    EXPECT_EQ(this->host->entries.selectedRows(), (std::vector<long long>{120, 121, 122, 123, 124, 125, 126, 127}));
}

}  // namespace
}  // namespace vx

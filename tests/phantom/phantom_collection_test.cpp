// The phantom collections: adding, removing and starting banks, and showing
// and editing them through a window's lent lists, for both kinds.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "support/file_size_limit.h"
#include "support/phantom_fixture.h"

namespace vx {
namespace {

// Typed fixture for the store tests: adding, removing, the initial bank and replacing the
// collection. It runs once for each collection kind in test::PhantomKinds and brings the fixture's
// collection c, its dialogs and its bank(i) data.
template <class Collection>
class PhantomStore : public test::PhantomFixture<Collection> {};
TYPED_TEST_SUITE(PhantomStore, test::PhantomKinds);

// Second typed fixture, over the same base, for the tests about the lent bank and entry lists and
// what is shown through them.
template <class Collection>
class PhantomLists : public test::PhantomFixture<Collection> {};
TYPED_TEST_SUITE(PhantomLists, test::PhantomKinds);

// Runs every case both with the host's lists bound and with them left unbound, to check that a
// refused bank leaves the lists alone and an accepted one is listed only when bound.
TYPED_TEST(PhantomStore, AddBankTakesOnlyWholeBanksAndNamesShortOnesByNumber) {
    // sizeDelta is added to kBank to give the data's length, so only 0 makes a whole bank. stored
    // is the expected bank name: names shorter than three characters become the bank's 1-based
    // number (index 4 gives "5"), and each CR or LF becomes a blank.
    struct Case {
        long long sizeDelta;
        std::string name;
        std::string stored;  // "" when nothing is added
    };
    // "\r\n" is two characters long, so it is numbered like "AB". "A\r\nB" keeps four characters
    // as "A  B", with one blank for each break character.
    const std::vector<Case> cases{
        {-1, "ABC", ""},   {1, "ABC", ""},        {0, "", "5"},     {0, "A", "5"},           {0, "AB", "5"},
        {0, "ABC", "ABC"}, {0, "A\r\nB", "A  B"}, {0, "\r\n", "5"}, {0, "x\ry\nz", "x y z"},
    };
    // With bound false the host is built but never opened, so no lists are bound and its row count
    // stays 0.
    for (bool bound : {false, true}) {
        for (const auto& k : cases) {
            SCOPED_TRACE(k.name + (bound ? " bound" : " unbound") + " size " + std::to_string(k.sizeDelta));
            TypeParam c;
            c.ACTIVE = true;
            test::FakePhantomHost<TypeParam> host(c);
            // Four banks take indexes 0 to 3, and uCount() answers the highest index (3), so an
            // accepted bank lands at index 4.
            for (int i = 0; i < 4; ++i) c.add_Bank(this->bank(i), "Bank" + std::to_string(i));
            if (bound) host.open(c);
            Bytes data = this->bank(9);
            // For example, sizeDelta -1 truncates bank(9) to kBank-1 bytes, and +1 grows it by one
            // byte filled with 0x11. Both must be refused.
            data.resize(static_cast<std::size_t>(static_cast<long long>(this->kBank) + k.sizeDelta), 0x11);
            c.add_Bank(data, k.name);

            // A refused bank leaves the count at 3, and a bound list keeps its four rows.
            if (k.stored.empty()) {
                EXPECT_EQ(c.uCount(), 3);
                EXPECT_EQ(host.banks.rowCount(), bound ? 4 : 0);
                continue;
            }
            ASSERT_EQ(c.uCount(), 4);
            EXPECT_EQ(c.DATA[4], data);
            EXPECT_EQ(c.BANK_NAME[4], k.stored);
            // Unbound, nothing is put on show, so phan_BANK keeps its -1.
            if (!bound) {
                EXPECT_EQ(host.banks.rowCount(), 0);
                EXPECT_EQ(c.phan_BANK, -1);
                continue;
            }
            // Bound, the new bank gets row 5 with its number "5." and is selected, with entry 0
            // selected in it.
            ASSERT_EQ(host.banks.rowCount(), 5);
            EXPECT_EQ(host.banks.shown(4, 0), "5.");
            EXPECT_EQ(host.banks.shown(4, 1), k.stored);
            EXPECT_EQ(c.phan_BANK, 4);
            EXPECT_EQ(c.phan_PROG, 0);
            // The new bank is on show.
            EXPECT_EQ(*c.PHAN_P[3].Data, this->entryOf(data, 3));
            EXPECT_EQ(host.entries.selectedRows(), std::vector<long long>{0});
        }
    }
    // No case, not even a refused size, raises a dialog.
    EXPECT_TRUE(this->dialogs.asked().empty());
}

// The fixture's collection starts empty, so 1001 adds give uCount 1000, which is 1001 banks, all
// taken silently.
TYPED_TEST(PhantomStore, TheThousandAndSecondBankIsRefusedWithOneMessage) {
    const Bytes one(this->kBank, 0x42);
    for (int i = 0; i < 1001; ++i) this->c.add_Bank(one, "ABC");
    EXPECT_EQ(this->c.uCount(), 1000);
    EXPECT_TRUE(this->dialogs.asked().empty());
    // The next add is refused: the last name is still "ABC", and exactly one message is shown.
    this->c.add_Bank(one, "one too many");
    EXPECT_EQ(this->c.uCount(), 1000);
    EXPECT_EQ(this->c.BANK_NAME.back(), "ABC");
    EXPECT_EQ(this->dialogs.messages().size(), 1u);
}

// Constructor with no collection file gives one bank (uCount 0) named "INITIAL PROGRAMS". All 128
// entries equal a freshly INITIALIZEd record, and nothing is on show yet.
TYPED_TEST(PhantomStore, WithoutAFileTheCollectionStartsWithOneInitialBank) {
    this->c.Constructor();
    ASSERT_EQ(this->c.uCount(), 0);
    EXPECT_EQ(this->c.BANK_NAME[0], "INITIAL PROGRAMS");
    typename TypeParam::Record init;
    init.INITIALIZE();
    for (long long e = 0; e < 128; ++e) ASSERT_EQ(this->c.get_prgData(0, e), init.GetData()) << e;
    EXPECT_EQ(this->c.phan_BANK, -1);
    for (const auto& r : this->c.PHAN_P) EXPECT_FALSE(r.Data);
}

// addBanks(5) gives Bank0 to Bank4. Removing the selected row 2 shifts Bank3 and Bank4 down one
// index.
TYPED_TEST(PhantomStore, RemovingABankMovesTheLaterOnesDownAndRelists) {
    auto& c = this->c;
    typename TestFixture::Host host(c);
    this->addBanks(5);
    host.open(c);
    host.banks.selectRow(2);
    c.menu_EditClearBank();
    ASSERT_EQ(c.uCount(), 3);
    EXPECT_EQ(c.BANK_NAME, (std::vector<std::string>{"Bank0", "Bank1", "Bank3", "Bank4"}));
    EXPECT_EQ(c.DATA[2], this->bank(3));
    // The number column is rebuilt from 1, not kept from the old rows.
    EXPECT_EQ(host.banks.column(0), (std::vector<std::string>{"1.", "2.", "3.", "4."}));
    EXPECT_EQ(host.banks.column(1), c.BANK_NAME);
    // The bank now in the removed one's place is on show.
    EXPECT_EQ(c.phan_BANK, 2);
    EXPECT_EQ(*c.PHAN_P[0].Data, this->entryOf(this->bank(3), 0));

    // Removing down to nothing empties both lists; a new initialized bank lists again.
    for (int i = 0; i < 4; ++i) c.menu_EditClearBank();
    EXPECT_EQ(c.uCount(), -1);
    EXPECT_EQ(host.banks.rowCount(), 0);
    EXPECT_EQ(host.entries.rowCount(), 0);
    // Adding an initialized bank to the empty collection lists it and fills the entry list with
    // its 128 rows.
    c.menu_EditAddIntializedbank();
    ASSERT_EQ(c.uCount(), 0);
    EXPECT_EQ(host.banks.column(1), (std::vector<std::string>{"INITIAL PROGRAMS"}));
    EXPECT_EQ(host.entries.rowCount(), 128);
}

// ACTIVE false stands for the factory view. Both commands must do nothing there, so the two banks
// (uCount 1) remain.
TYPED_TEST(PhantomStore, RemoveAndAddInitializedNeedThePhantomViewAndASelection) {
    auto& c = this->c;
    typename TestFixture::Host host(c);
    this->addBanks(2);
    host.open(c);
    c.ACTIVE = false;
    c.menu_EditClearBank();
    c.menu_EditAddIntializedbank();
    EXPECT_EQ(c.uCount(), 1);
    c.ACTIVE = true;
    // Back in the phantom view, with no bank row selected there is nothing to remove.
    host.banks.selectRow(-1);
    c.menu_EditClearBank();
    EXPECT_EQ(c.uCount(), 1);
    // Without lists nothing is selected either.
    TypeParam unbound;
    unbound.ACTIVE = true;
    unbound.add_Bank(this->bank(0), "only");
    unbound.menu_EditClearBank();
    EXPECT_EQ(unbound.uCount(), 0);
}

// answer is the index chosen in the Yes/No/Cancel box. save says what the save dialog and the
// write do. replaced is true only for No, in either view, or for Yes with a write that succeeds.
// Yes in the factory view offers no save and keeps the banks.
TYPED_TEST(PhantomStore, NewCollectionReplacesTheBanksOnlyOnceTheOldOnesAreSafe) {
    enum class Save { None, Written, DialogCancelled, WriteFails };
    struct Case {
        std::string what;
        int answer;  // 0 Yes, 1 No, 2 Cancel, -1 box closed
        Save save;
        bool phantomView;
        bool replaced;
    };
    const std::vector<Case> cases{
        {"cancel", 2, Save::None, true, false},
        {"closed", -1, Save::None, true, false},
        {"no", 1, Save::None, true, true},
        {"no in the factory view", 1, Save::None, false, true},
        {"yes and written", 0, Save::Written, true, true},
        {"yes and dialog cancelled", 0, Save::DialogCancelled, true, false},
        {"yes and write failed", 0, Save::WriteFails, true, false},
        {"yes in the factory view", 0, Save::None, false, false},
    };
    // The file is removed before each case, so its existence reflects only that case's save.
    const auto file = this->folder.path() / "saved.t4_banks";
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        std::filesystem::remove(file);
        TypeParam c;
        test::FakePhantomHost<TypeParam> host(c);
        c.ACTIVE = true;
        for (int i = 0; i < 3; ++i) c.add_Bank(this->bank(i), "Bank" + std::to_string(i));
        host.open(c);
        // The view is switched after opening, so the lists are filled in every case and only the
        // command's behaviour differs.
        c.ACTIVE = k.phantomView;
        const auto banks = c.DATA;
        const auto names = c.BANK_NAME;
        this->dialogs.clear();
        this->dialogs.answer(k.answer);
        // A nullopt file answer plays a cancelled save dialog.
        if (k.save == Save::DialogCancelled) this->dialogs.answerFile(std::nullopt);
        if (k.save == Save::Written || k.save == Save::WriteFails) this->dialogs.answerFile(file.string());
        {
            // The limit is held only while the command runs, and it is what makes the Yes case's
            // write fail. The optional keeps the other cases unlimited.
            std::optional<test::FileSizeLimit> full;
            if (k.save == Save::WriteFails) full.emplace(4096);
            c.menu_EditNewCollection();
        }
        EXPECT_EQ(this->dialogs.asked()[0].text, "Save Current Collection?");
        EXPECT_EQ(this->dialogs.asked()[0].options, (std::vector<std::string>{"Yes", "No", "Cancel"}));
        // The dialog count is 1 for the question alone, 2 when the save dialog follows, and 3 when
        // a failed write also reports a message.
        EXPECT_EQ(this->dialogs.asked().size(), k.save == Save::None ? 1u : 2u + (k.save == Save::WriteFails));
        EXPECT_EQ(std::filesystem::exists(file), k.save == Save::Written);
        // A replaced collection holds the single initial bank, listed and shown at phan_BANK 0.
        if (k.replaced) {
            ASSERT_EQ(c.uCount(), 0);
            EXPECT_EQ(c.BANK_NAME[0], "INITIAL PROGRAMS");
            EXPECT_EQ(host.banks.column(1), (std::vector<std::string>{"INITIAL PROGRAMS"}));
            EXPECT_EQ(c.phan_BANK, 0);
        } else {
            EXPECT_EQ(c.DATA, banks);
            EXPECT_EQ(c.BANK_NAME, names);
            EXPECT_EQ(host.banks.rowCount(), 3);
        }
    }
}

// Opening an empty collection gives empty lists and no selection.
TYPED_TEST(PhantomLists, PopulateListsTheBanksAndShowsTheSelectedOne) {
    auto& c = this->c;
    // An empty collection: empty lists, nothing selected.
    typename TestFixture::Host host(c);
    host.open(c);
    EXPECT_EQ(host.banks.rowCount(), 0);
    EXPECT_EQ(c.phan_BANK, -1);

    // Nothing selected before: bank row 0 is selected and shown.
    this->addBanks(3);
    // The selection is cleared first, so this open must choose row 0 by itself.
    c.phan_BANK = c.phan_PROG = -1;
    host.open(c);
    EXPECT_EQ(host.banks.column(0), (std::vector<std::string>{"1.", "2.", "3."}));
    EXPECT_EQ(host.banks.column(1), (std::vector<std::string>{"Bank0", "Bank1", "Bank2"}));
    EXPECT_EQ(c.phan_BANK, 0);
    EXPECT_EQ(host.banks.selectedRows(), std::vector<long long>{0});
    ASSERT_EQ(host.entries.rowCount(), 128);
    // The entry list's first column is a 1-based number, the second is the record's 16-character
    // name, and the third is its category text.
    EXPECT_EQ(host.entries.shown(0, 0), "1");
    EXPECT_EQ(host.entries.shown(127, 0), "128");
    typename TypeParam::Record r;
    r.SetData(this->entryOf(this->bank(0), 30));
    EXPECT_EQ(host.entries.shown(30, 1), r.Name());
    EXPECT_EQ(host.entries.shown(30, 1).size(), 16u);
    EXPECT_EQ(host.entries.shown(30, 2), r.Category());
    EXPECT_FALSE(r.Category().empty());

    // A selection beyond the banks left: lists emptied, then row 0 shown.
    host.banks.selectRow(2);
    c.menu_EditClearBank();
    c.menu_EditClearBank();
    c.menu_EditClearBank();
    EXPECT_EQ(host.entries.rowCount(), 0);
    this->addBanks(2);
    // phan_BANK 5 points past the two new banks, so opening falls back to row 0 and shows its
    // entries.
    c.phan_BANK = 5;
    host.open(c);
    EXPECT_EQ(c.phan_BANK, 0);
    EXPECT_EQ(host.entries.rowCount(), 128);
}

// Decodes a raw record block into a Record through SetData, so its name or category can be
// compared.
template <class Record>
Record recordOf(const Bytes& b) {
    Record r;
    r.SetData(b);
    return r;
}

// The cases cover the write page's lists (writePage true) and the window's own lists. assert_BP
// records the selected entry, and a later bank change reselects it.
TYPED_TEST(PhantomLists, TheRecordedEntryIsSelectedAgainInAnotherBank) {
    for (bool writePage : {false, true}) {
        SCOPED_TRACE(writePage ? "write page" : "phantom window");
        TypeParam c;
        c.ACTIVE = true;
        test::FakePhantomHost<TypeParam> host(c, writePage);
        for (int i = 0; i < 3; ++i) c.add_Bank(this->bank(i), "Bank" + std::to_string(i));
        host.open(c);
        host.entries.selectRow(5);
        c.assert_BP();
        host.banks.selectRow(2);
        EXPECT_EQ(c.phan_BANK, 2);
        EXPECT_EQ(c.phan_PROG, 5);
        EXPECT_EQ(host.entries.selectedRows(), std::vector<long long>{5});
        EXPECT_EQ(*c.PHAN_P[5].Data, this->entryOf(this->bank(2), 5));
        // With none recorded, none is selected.
        host.entries.selectRow(-1);
        c.assert_BP();
        host.banks.selectRow(0);
        EXPECT_EQ(c.phan_PROG, -1);
        EXPECT_TRUE(host.entries.selectedRows().empty());
    }
}

// PHAN_P holds copies of bank 1's records, so flipping byte 0 of every shown copy leaves DATA as
// it was.
TYPED_TEST(PhantomLists, ShownEntriesAreCopiesUntilUpdateRowWritesThemBack) {
    auto& c = this->c;
    typename TestFixture::Host host(c);
    this->addBanks(2);
    host.open(c);
    host.banks.selectRow(1);
    const Bytes before = c.DATA[1];
    for (auto& r : c.PHAN_P) (*r.Data)[0] ^= 0xFF;
    EXPECT_EQ(c.DATA[1], before);
    host.entries.selectRow(9);
    // Only row 9 is written back, so the only change is the byte at offset 9*kRecord. With kRecord
    // bytes per record, that is record 9's first byte.
    c.Update_Row(9);
    Bytes expected = before;
    expected[9 * TestFixture::kRecord] ^= 0xFF;
    EXPECT_EQ(c.DATA[1], expected);
    // Each shown record owns its block.
    EXPECT_NE(c.PHAN_P[0].Data, c.PHAN_P[1].Data);
}

// A typed name is cut to its first 16 characters or padded with blanks to 16. Both the shown
// record and the stored bank-1 entry get the same name.
TYPED_TEST(PhantomLists, AnEntryRenameIsStoredAsSixteenBytesWithoutDisturbingTheEditor) {
    auto& c = this->c;
    typename TestFixture::Host host(c);
    this->addBanks(3);
    host.open(c);
    host.banks.selectRow(1);
    host.entries.selectRow(4);
    struct Case {
        std::string typed, stored;
    };
    for (const Case& k : {Case{"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP"}, Case{"Pad", "Pad             "}}) {
        host.entries.openEditor(4);
        host.entries.typeText(k.typed);
        c.EXE_renamePhantomRow(4);
        EXPECT_EQ(c.PHAN_P[4].Name(), k.stored);
        EXPECT_EQ(recordOf<typename TypeParam::Record>(c.get_prgData(1, 4)).Name(), k.stored);
        // The open editor keeps what was typed; the plain cell shows the stored name.
        EXPECT_EQ(host.entries.editorText(), k.typed);
        host.entries.closeEditor();
        EXPECT_EQ(host.entries.shown(4, 1), k.stored);
    }

    // In the factory view only the shown record changes.
    c.ACTIVE = false;
    const auto banks = c.DATA;
    host.entries.openEditor(6);
    host.entries.typeText("Factory");
    c.EXE_renamePhantomRow(6);
    EXPECT_EQ(c.PHAN_P[6].Name(), "Factory         ");
    EXPECT_EQ(c.DATA, banks);
}

// Bank names, unlike entry names, keep leading and trailing blanks, may be empty or one character
// long, and have only CR and LF turned into blanks.
TYPED_TEST(PhantomLists, ABankRenameIsTakenAsTypedWithLineBreaksAsBlanks) {
    auto& c = this->c;
    typename TestFixture::Host host(c);
    this->addBanks(2);
    host.open(c);
    for (const std::string& typed : std::vector<std::string>{"  spaced  ", "", "x", "a\r\nb\nc"}) {
        host.banks.openEditor(1);
        host.banks.typeText(typed);
        c.EXE_renamePhantomBank(1);
        std::string expected = typed;
        for (char& ch : expected)
            if (ch == '\r' || ch == '\n') ch = ' ';
        EXPECT_EQ(c.BANK_NAME[1], expected);
        host.banks.closeEditor();
    }
    // In the factory view a bank rename is ignored, and the name stays "Bank0".
    c.ACTIVE = false;
    host.banks.openEditor(0);
    host.banks.typeText("ignored");
    c.EXE_renamePhantomBank(0);
    EXPECT_EQ(c.BANK_NAME[0], "Bank0");
}

// Rows 57 to 60 are selected and menu item 13 is chosen from a 24-item menu. Only the first
// selected entry, 57, gets category 13, and the selection collapses to that entry alone.
TYPED_TEST(PhantomLists, ACategoryChangeStoresTheNumberAndSelectsTheEntryAlone) {
    auto& c = this->c;
    typename TestFixture::Host host(c);
    this->addBanks(3);
    host.open(c);
    host.banks.selectRow(2);
    host.entries.selectRows(57, 60);
    this->dialogs.answerMenu(13);
    c.EXE_ChangeCategory();
    ASSERT_EQ(this->dialogs.asked().size(), 1u);
    EXPECT_EQ(this->dialogs.asked()[0].options.size(), 24u);
    EXPECT_EQ(recordOf<typename TypeParam::Record>(c.get_prgData(2, 57)).Cat(), 13);
    EXPECT_EQ(host.entries.shown(57, 2), c.PHAN_P[57].Category());
    EXPECT_EQ(host.banks.selectedRows(), std::vector<long long>{2});
    EXPECT_EQ(host.entries.selectedRows(), std::vector<long long>{57});
    EXPECT_EQ(c.phan_BANK, 2);
    EXPECT_EQ(c.phan_PROG, 57);

    // A dismissed menu, or the factory view, changes nothing.
    const auto banks = c.DATA;
    this->dialogs.answerMenu(-1);
    c.EXE_ChangeCategory();
    c.ACTIVE = false;
    c.EXE_ChangeCategory();
    EXPECT_EQ(this->dialogs.asked().size(), 2u);
    EXPECT_EQ(c.DATA, banks);
}

// Rows chosen in the order 7, 3, 12 come back sorted, and phan_PROG follows the lowest one, 3.
TYPED_TEST(PhantomLists, GetSelectedAnswersTheSelectedEntriesAscending) {
    auto& c = this->c;
    typename TestFixture::Host host(c);
    this->addBanks(2);
    host.open(c);
    host.entries.selectRow(7);
    host.entries.toggleRow(3);
    host.entries.toggleRow(12);
    EXPECT_EQ(c.get_Selected(), (std::vector<long long>{3, 7, 12}));
    EXPECT_EQ(c.phan_PROG, 3);
    // The answer is empty when no entry is selected, or when no bank is.
    host.entries.selectRow(-1);
    EXPECT_TRUE(c.get_Selected().empty());
    host.entries.selectRow(7);
    host.banks.selectRow(-1);
    EXPECT_TRUE(c.get_Selected().empty());
}

// A page opened over the window binds its own lists in place of the window's. A bank added
// meanwhile does not reach the window's list, which keeps two rows.
TYPED_TEST(PhantomLists, ReleasedListsGiveTheBindingBackToTheWindowsLists) {
    auto& c = this->c;
    typename TestFixture::Host window(c);
    this->addBanks(2);
    window.open(c);
    {
        // Held in a unique_ptr so the page is destroyed at the end of the block, after its lists
        // are released.
        auto page = std::make_unique<test::FakePhantomHost<TypeParam>>(c, true);
        page->open(c);
        EXPECT_EQ(c.LIST_BANK(), &page->banks);
        c.add_Bank(this->bank(5), "while the page shows");
        EXPECT_EQ(window.banks.rowCount(), 2);
        // Releasing the page's lists rebinds the window's and repopulates them, so the window then
        // lists all three banks and 128 entries.
        c.release(page->banks, page->entries);
    }
    EXPECT_EQ(c.LIST_BANK(), &window.banks);
    EXPECT_EQ(window.banks.column(1), (std::vector<std::string>{"Bank0", "Bank1", "while the page shows"}));
    EXPECT_EQ(window.entries.rowCount(), 128);

    // Released with nothing bound before: nothing is bound.
    c.release(window.banks, window.entries);
    EXPECT_EQ(c.LIST_BANK(), nullptr);
}

TYPED_TEST(PhantomLists, ListsDestroyedWhileBoundAreNeverTouched) {
    auto& c = this->c;
    this->addBanks(3);
    typename TestFixture::Host window(c);
    window.open(c);
    {
        test::FakePhantomHost<TypeParam> page(c, true);
        page.open(c);
        page.entries.selectRow(4);
    }  // the page is destroyed without releasing its lists
    // The destroyed page's lists unbind themselves: LIST_BANK() is null instead of dangling, and
    // the window's lists are not bound back.
    EXPECT_EQ(c.LIST_BANK(), nullptr);
    const auto banks = c.DATA;
    // With no lists bound, add_Bank still stores the bank (uCount goes from 2 to 3 to 4 with it).
    // Every call after it needs a selection and does nothing.
    c.add_Bank(this->bank(7), "added");
    c.Select_Bank();
    c.Update_Row(4);
    EXPECT_FALSE(c.assert_BP());
    EXPECT_TRUE(c.get_Selected().empty());
    c.EXE_renamePhantomRow(4);
    c.EXE_renamePhantomBank(1);
    c.EXE_ChangeCategory();
    c.EXE_ChangeName();
    c.menu_EditClearBank();
    c.menu_EditAddIntializedbank();
    EXPECT_EQ(c.uCount(), 4);
    // std::equal compares only the first three banks, because the added bank has made DATA one
    // longer.
    EXPECT_TRUE(std::equal(banks.begin(), banks.end(), c.DATA.begin()));
    // The window's lists come back with their next populate.
    window.open(c);
    EXPECT_EQ(window.banks.rowCount(), 5);
}

// set_prgData ignores a block one byte short of a record, a bank index past uCount() or below 0,
// and an entry index outside 0 to 127.
TYPED_TEST(PhantomLists, OutOfRangeEntriesRowsAndShortBlocksChangeNothing) {
    auto& c = this->c;
    typename TestFixture::Host host(c);
    this->addBanks(2);
    host.open(c);
    host.entries.selectRow(3);
    const auto banks = c.DATA;
    c.set_prgData(0, 0, Bytes(TestFixture::kRecord - 1, 0xEE));
    c.set_prgData(c.uCount() + 1, 0, Bytes(TestFixture::kRecord, 0xEE));
    c.set_prgData(-1, 0, Bytes(TestFixture::kRecord, 0xEE));
    c.set_prgData(0, 128, Bytes(TestFixture::kRecord, 0xEE));
    c.set_prgData(0, -1, Bytes(TestFixture::kRecord, 0xEE));
    // With banks 0 and 1 only, bank 2 and entry 128 both read back as empty blocks.
    EXPECT_TRUE(c.get_prgData(2, 0).empty());
    EXPECT_TRUE(c.get_prgData(0, 128).empty());
    c.Update_Row(200);
    c.Update_Row(-1);
    c.EXE_renamePhantomRow(128);
    // Row 7 has no bank behind it, so the rename must not extend BANK_NAME.
    c.EXE_renamePhantomBank(7);                         // a row left over from a removed bank
    // A 10-byte record is shorter than kRecord. Update_Row and the rename leave it unwritten, and
    // its name cell shows as empty.
    c.PHAN_P[3].Data = std::make_shared<Bytes>(10, 0);  // a damaged record
    c.Update_Row(3);
    c.EXE_renamePhantomRow(3);
    EXPECT_EQ(c.DATA, banks);
    EXPECT_EQ(c.BANK_NAME, (std::vector<std::string>{"Bank0", "Bank1"}));
    EXPECT_EQ(host.entries.shown(3, 1), "");

    // A block longer than a record: its first record's worth is written.
    Bytes longer(TestFixture::kRecord + 5, 0x21);
    c.set_prgData(1, 127, longer);
    longer.resize(TestFixture::kRecord);
    EXPECT_EQ(c.get_prgData(1, 127), longer);
    EXPECT_EQ(c.get_prgData(1, 126), this->entryOf(this->bank(1), 126));
}

}  // namespace
}  // namespace vx

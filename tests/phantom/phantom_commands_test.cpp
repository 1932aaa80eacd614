// The phantom windows' menu commands by item name, on both collections:
// what each item does in the phantom view, and that the factory view's
// hidden items do nothing, shortcut or not.
#include "phantom/phantom_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/factory_bank.h"
#include "files/file_types.h"
#include "params/declaration_module.h"
#include "support/factory_banks.h"
#include "support/phantom_fixture.h"
#include "support/wire_messages.h"
#include "transfer/transmit_support.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
using test::counting;

// Typed fixture that drives PhantomCommands::Run by item name. The host sits in an optional so
// each row can throw away and rebuild the lists around fresh banks.
template <class Collection>
class PhantomCommandsTest : public test::PhantomFixture<Collection> {
protected:
    using Record = typename Collection::Record;
    using Fixture = test::PhantomFixture<Collection>;
    // kPrograms selects the program or combo expectations, such as bank letters, indexes and file
    // sizes.
    static constexpr bool kPrograms = std::is_same_v<Record, T4_Program>;

    void SetUp() override {
        Fixture::SetUp();
        // The factory text is injected before fresh() builds the banks, and it is reset in
        // TearDown.
        _x_zevevurazu::inject(test::makeFactoryText());
        fresh();
    }
    void TearDown() override {
        // The host is reset before the factory text and the base fixture, so its lists go while
        // the collection is still intact.
        host.reset();
        _x_zevevurazu::reset();
        Fixture::TearDown();
    }
    // Two banks on show, bank 1 and its entry 5 selected.
    void fresh() {
        host.reset();
        auto& c = this->c;
        c.DATA.clear();
        c.BANK_NAME.clear();
        c.phan_BANK = c.phan_PROG = -1;
        c.ACTIVE = true;
        this->addBanks(2);
        host.emplace(c);
        host->open(c);
        host->banks.selectRow(1);
        host->entries.selectRow(5);
        this->dialogs.clear();
        this->midi.clearLog();
        hidden = 0;
    }
    // The callback stands for hiding the window and counts its calls in hidden. The return value
    // is Run's answer to whether the item was handled.
    bool run(const std::string& name, long long index = 0) {
        return PhantomCommands::Run(this->c, name, index, [this] { ++hidden; });
    }
    static auto& library() { return Collection::Traits::library(); }
    Bytes shownEntry(long long i) const { return this->c.PHAN_P[static_cast<std::size_t>(i)].GetData(); }

    std::optional<test::FakePhantomHost<Collection>> host;
    int hidden = 0;
};

TYPED_TEST_SUITE(PhantomCommandsTest, test::PhantomKinds);

TYPED_TEST(PhantomCommandsTest, EachItemReachesItsRoutineInThePhantomView) {
    using Record = typename TestFixture::Record;
    auto& c = this->c;
    const bool programs = TestFixture::kPrograms;
    const auto exported = this->folder.path() / "exported.syx";
    Record copied;
    copied.SetData(counting(TestFixture::Fixture::kRecord, 66));
    copied.SetName("Copied");
    // Fills the user bank these rows load from (program bank 3 or combo bank 0) with counting
    // patterns. UserBankBank can then be checked by its entry 7.
    for (std::size_t i = 0; i < 128; ++i) {
        if constexpr (TestFixture::kPrograms)
            DM::T4_PROG[3][i].SetData(counting(400, static_cast<std::uint8_t>(i)));
        else
            DM::T4_COMB[0][i].SetData(counting(1024, static_cast<std::uint8_t>(i)));
    }
    struct Row {
        const char* name;
        long long index;
        std::function<void()> script;
        std::function<void()> check;
    };
    // script queues dialog answers before the command runs, and check verifies the result. Each
    // row starts from fresh().
    const std::vector<Row> rows{
        {"EditNewCollection", 0, [&] { this->dialogs.answer(1); },
         [&] { EXPECT_EQ(c.BANK_NAME, std::vector<std::string>{"INITIAL PROGRAMS"}); }},
        {"EditAddIntializedbank", 0, [] {},
         [&] {
             EXPECT_EQ(c.BANK_NAME.back(), "INITIAL PROGRAMS");
             EXPECT_EQ(this->host->banks.selectedIndex(), 2);
         }},
        {"EditClearBank", 0, [] {}, [&] { EXPECT_EQ(c.BANK_NAME, std::vector<std::string>{"Bank0"}); }},
        {"UserBankBank", programs ? 3 : 0, [] {},
         [&] {
             EXPECT_EQ(c.BANK_NAME.back(), programs ? "Zezu4 Bank D" : "Zezu4 Bank A");
             EXPECT_EQ(c.get_prgData(2, 7), counting(TestFixture::Fixture::kRecord, 7));
             EXPECT_EQ(this->host->banks.selectedIndex(), 2);
         }},
        {"LoadFromGeneticsTopOffSpring", 0, [] {}, [&] { EXPECT_EQ(c.BANK_NAME.back(), "Top Offspring 1"); }},
        {"ExportBankSyx", programs ? 2 : 0, [&] { this->dialogs.answerFile(exported.string()); },
         [&] {
             const auto file = readWholeFile(exported);
             ASSERT_TRUE(file);
             ASSERT_EQ(file->size(), programs ? 57088u : 150656u);
             EXPECT_EQ((*file)[4], programs ? 2 : 0);
             EXPECT_EQ(this->dialogs.asked()[0].suggested, "Bank1 (" + std::string(programs ? "C" : "A") + ")");
         }},
        {"LoadBankFromFromFile", 0, [&] { this->dialogs.answerFile(exported.string()); },
         [&] {
             EXPECT_EQ(c.BANK_NAME.back(), "exported.syx");
             EXPECT_EQ(this->host->banks.selectedIndex(), 2);
         }},
        {"EditCopyX", 0, [] {},
         [&] {
             ASSERT_EQ(TestFixture::library().COPY_COUNT, 1);
             EXPECT_EQ(TestFixture::library().COPY[0].GetData(), this->shownEntry(5));
         }},
        {"EditPaste", 0,
         [&] {
             TestFixture::library().COPY = {copied};
             TestFixture::library().COPY_COUNT = 1;
         },
         [&] { EXPECT_EQ(c.get_prgData(1, 5), copied.GetData()); }},
        {"EditInitialize", 0, [] {},
         [&] {
             Record init;
             init.INITIALIZE();
             EXPECT_EQ(c.get_prgData(1, 5), init.GetData());
         }},
        {"EditAddCurrentProgram", 0, [] {},
         [&] { EXPECT_TRUE(programs ? Transmit_Support::program.toPHAN : Transmit_Support::combo.toPHAN); }},
        {"EditWriteProgram", 0, [] {},
         [&] { EXPECT_TRUE(programs ? Transmit_Support::program.toWRITE : Transmit_Support::combo.toWRITE); }},
        {"DumptoUserBank", programs ? 1 : 0, [&] { this->dialogs.answer(1); },
         [&] {
             ASSERT_EQ(this->dialogs.asked().size(), 1u);
             EXPECT_EQ(this->dialogs.asked()[0].text, programs ? "Send to Zezu4 Bank B?" : "Send to Zezu4 Combo Bank?");
         }},
        {"FileClose", 0, [] {}, [&] { EXPECT_EQ(this->hidden, 1); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Both transmit flag sets are cleared for each row, so a flag can only have been set by
        // that row's command.
        this->fresh();
        Transmit_Support::program = {};
        Transmit_Support::combo = {};
        r.script();
        EXPECT_TRUE(this->run(r.name, r.index));
        r.check();
        // Only FileClose may call the hide callback.
        if (std::string(r.name) != "FileClose") {
            EXPECT_EQ(this->hidden, 0);
        }
    }
}

// A save, an added bank, then a load must restore the saved banks and names and relist them.
TYPED_TEST(PhantomCommandsTest, TheFileItemsAskWithTheirOwnTitlesAndRoundTripTheCollection) {
    auto& c = this->c;
    const bool programs = TestFixture::kPrograms;
    const auto file = this->folder.path() / "saved.banks";
    this->dialogs.answerFile(file.string());
    EXPECT_TRUE(this->run("FileSaveBankCollectionFile"));
    const auto data = c.DATA;
    const auto names = c.BANK_NAME;
    c.EXE_AddInitializedBank();
    this->dialogs.answerFile(file.string());
    EXPECT_TRUE(this->run("FileLoadBankCollectionFile"));
    EXPECT_EQ(c.DATA, data);
    EXPECT_EQ(c.BANK_NAME, names);
    EXPECT_EQ(this->host->banks.column(1), names);
    // Cancelled dialogs change nothing.
    this->dialogs.answerFile(std::nullopt);
    EXPECT_TRUE(this->run("LoadBankFromFromFile"));
    this->dialogs.answerFile(std::nullopt);
    EXPECT_TRUE(this->run("ExportBankSyx", 0));
    EXPECT_EQ(c.DATA, data);

    const auto collection = dialogFilter(programs ? Ph_FileTypes::Bank_P_Collection()
                                                  : Ph_FileTypes::Bank_C_Collection());
    const auto banks = dialogFilter(programs ? Ph_FileTypes::Program_Banks() : Ph_FileTypes::Combo_Banks());
    const auto bank = dialogFilter(programs ? Ph_FileTypes::ProgramBank() : Ph_FileTypes::ComboBank());
    // The entries follow the order in which the dialogs were asked: save collection, load
    // collection, load bank, export bank.
    const struct {
        const char* kind;
        std::string title;
        std::vector<std::string> filters;
    } expected[] = {
        {"save", programs ? "Save Program Banks Collection" : "Save Combo Banks Collection", {collection}},
        {"open", programs ? "Load Program Banks Collection" : "Load Combo Banks Collection", {collection}},
        {"open", programs ? "Load Zezu4 Program Banks" : "Load Zezu4 Combo Banks", {banks}},
        {"save",
         programs ? "Save Zezu4 Program Bank" : "Save Zezu4 Combo Bank",
         {dialogFilter(Ph_FileTypes::RawSysexData()), bank}},
    };
    const auto& asked = this->dialogs.asked();
    ASSERT_EQ(asked.size(), std::size(expected));
    for (std::size_t i = 0; i < asked.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(asked[i].kind, expected[i].kind);
        EXPECT_EQ(asked[i].text, expected[i].title);
        EXPECT_EQ(asked[i].options, expected[i].filters);
    }
}

// An unknown name, or an index outside the item's group (0 to 3 for programs, 0 for combos),
// answers false and asks nothing.
TYPED_TEST(PhantomCommandsTest, UnknownItemsAndIndexesOutsideTheGroupDoNothing) {
    auto& c = this->c;
    const auto data = c.DATA;
    EXPECT_FALSE(this->run("NoSuchItem"));
    EXPECT_FALSE(this->run("UserBankBank", -1));
    EXPECT_FALSE(this->run("UserBankBank", TestFixture::kPrograms ? 4 : 1));
    EXPECT_FALSE(this->run("ExportBankSyx", TestFixture::kPrograms ? 4 : 1));
    EXPECT_FALSE(this->run("DumptoUserBank", TestFixture::kPrograms ? 4 : 1));
    EXPECT_EQ(c.DATA, data);
    EXPECT_TRUE(this->dialogs.asked().empty());
}

// Visible takes the item name and whether the phantom view is active. The ten listed items,
// separators included, show only in the phantom view.
TYPED_TEST(PhantomCommandsTest, TheFactoryViewHidesTenItemsAndTheirShortcutsDoNothing) {
    auto& c = this->c;
    const std::vector<std::string> hiddenItems{"EditNewCollection",
                                               "FileLoadBankCollectionFile",
                                               "FileSaveBankCollectionFile",
                                               "sepMenu0",
                                               "FileLoadBankFrom",
                                               "EditPaste",
                                               "EditAddCurrentProgram",
                                               "sepMenu1",
                                               "EditClearBank",
                                               "EditAddIntializedbank"};
    for (const auto& name : hiddenItems) {
        EXPECT_TRUE(PhantomCommands::Visible(name, true)) << name;
        EXPECT_FALSE(PhantomCommands::Visible(name, false)) << name;
    }
    // For every command, factory-view visibility is exactly the opposite of phantomOnly, and each
    // listed item must be phantomOnly.
    for (const auto& command : PhantomCommands::Commands()) {
        const bool listed = std::find(hiddenItems.begin(), hiddenItems.end(), command.name) != hiddenItems.end();
        // The loads from a file, a bank and the offspring go with their submenu.
        EXPECT_EQ(PhantomCommands::Visible(command.name, false), !command.phantomOnly) << command.name;
        if (listed) {
            EXPECT_TRUE(command.phantomOnly) << command.name;
        }
    }

    // The copy buffer is filled so that a paste would have data to write if it ran. The view then
    // switches to factory list 1 with entry 5 selected.
    TestFixture::library().COPY = {c.PHAN_P[0]};
    TestFixture::library().COPY_COUNT = 1;
    c.ACTIVE = false;
    c.Change_FactoryList(1);
    this->host->entries.selectRow(5);
    const auto data = c.DATA;
    const auto names = c.BANK_NAME;
    const auto shown = c.PHAN_P;
    // Each phantomOnly command answers false in the factory view.
    for (const auto& command : PhantomCommands::Commands()) {
        if (!command.phantomOnly) continue;
        SCOPED_TRACE(command.name);
        EXPECT_FALSE(this->run(command.name, 0));
    }
    // Initialize is shown and does nothing.
    EXPECT_TRUE(this->run("EditInitialize"));
    EXPECT_EQ(c.DATA, data);
    EXPECT_EQ(c.BANK_NAME, names);
    for (std::size_t i = 0; i < 128; ++i) EXPECT_EQ(c.PHAN_P[i].GetData(), shown[i].GetData()) << i;
    EXPECT_TRUE(this->dialogs.asked().empty());
    EXPECT_TRUE(test::sentMessages(this->midi).empty());
    // Copy takes the factory entry; Close hides the window in this view too.
    EXPECT_TRUE(this->run("EditCopyX"));
    EXPECT_EQ(TestFixture::library().COPY[0].GetData(), shown[5].GetData());
    EXPECT_TRUE(this->run("FileClose"));
    EXPECT_EQ(this->hidden, 1);
}

// Resets FileH's collections after each test so one test's collections do not reach the next.
class PhantomWindowCommands : public test::ServicesFixture {
protected:
    void TearDown() override {
        FileH::reset();
        ServicesFixture::TearDown();
    }
};

// RunProgram acts only on Ph_P and RunCombo only on Ph_C, so each empty collection grows only
// through its own call.
TEST_F(PhantomWindowCommands, EachWindowRunsItsItemsOnItsOwnCollection) {
    FileH::Ph_P = std::make_unique<Phantom_P_Class>();
    FileH::Ph_C = std::make_unique<Phantom_C_Class>();
    FileH::Ph_P->ACTIVE = FileH::Ph_C->ACTIVE = true;
    EXPECT_TRUE(PhantomCommands::RunProgram("EditAddIntializedbank"));
    EXPECT_EQ(FileH::Ph_P->uCount(), 0);
    EXPECT_EQ(FileH::Ph_C->uCount(), -1);
    EXPECT_TRUE(PhantomCommands::RunCombo("EditAddIntializedbank"));
    EXPECT_EQ(FileH::Ph_C->uCount(), 0);
    // Once the collections are reset, RunProgram has nothing to act on and answers false.
    FileH::reset();
    EXPECT_FALSE(PhantomCommands::RunProgram("EditAddIntializedbank"));
}

}  // namespace
}  // namespace vx

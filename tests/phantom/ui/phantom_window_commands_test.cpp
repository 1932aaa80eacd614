// The phantom bank windows' menu commands end to end: each item chosen with
// the mouse (its rendered action) or by its shortcut on the window in front,
// on the real windows and collections, with scripted dialogs, files in a
// temporary folder and the simulated instrument on virtual time.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "files/file_types.h"
#include "files/write_dialogs.h"
#include "librarian/module_list.h"
#include "params/declaration_module.h"
#include "phantom/collection_file.h"
#include "support/temp_folder.h"
#include "support/ui/phantom_windows.h"
#include "support/wire_messages.h"
#include "transfer/m_tran.h"
#include "transfer/transmit_support.h"
#include "widgets/ui/list_box_rows.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace fs = std::filesystem;
using Kind = PhantomWindow::Kind;
using Names = std::vector<std::string>;

// Fixture for the end-to-end window commands: the base fixture supplies the dialogs, midi log,
// virtual clock, instrument and notices used below, and this one adds the write dialog targets and
// a temporary folder.
class PhantomWindowCommands : public test::PhantomWindowsFixture {
protected:
    void SetUp() override {
        PhantomWindowsFixture::SetUp();
        // The write dialogs' targets are installed so that Write Program's dialog shows up as a
        // notice on kShowTopic.
        WriteDialogs::installTargets();
    }
    void TearDown() override {
        // The transfer state a dump leaves behind is reset before the base fixture tears down.
        M_TRAN::reset();
        PhantomWindowsFixture::TearDown();
    }

    // The rendered item of the window's bar; a family member by its index.
    static QAction* itemOf(PhantomWindow* w, const std::string& name, int index = 0) {
        // Items are matched by object name; an item without data matches any index, and a family
        // member matches only when its data equals the index.
        for (QAction* a : w->menuBar()->findChildren<QAction*>(QString::fromStdString(name)))
            if (!a->data().isValid() || a->data().toInt() == index) return a;
        // A missing item fails the test, yet returns null, so choose then does nothing.
        ADD_FAILURE() << "no item " << name << " " << index;
        return nullptr;
    }
    // The mouse's choice: the item's action fires.
    static void choose(PhantomWindow* w, const std::string& name, int index = 0) {
        if (QAction* a = itemOf(w, name, index)) a->trigger();
    }
    // The window in front, as the user sees it when typing a shortcut.
    static void toFront(PhantomWindow* w) {
        w->bringBack();
        // A fatal assertion inside a void helper only leaves the helper; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // With the control character a keyboard types for Ctrl and a letter
    // (QTest would give the bare letter, which the note player plays).
    static void ctrl(PhantomWindow* w, Qt::Key key) {
        // Ctrl plus a letter types control code 1 to 26, e.g. Key_S gives 19; any other key sends
        // no text.
        const QString text = key >= Qt::Key_A && key <= Qt::Key_Z ? QString(QChar(key - Qt::Key_A + 1)) : QString();
        QTest::sendKeyEvent(QTest::Click, w, key, text, Qt::ControlModifier);
    }

    // What the collection of the kind holds, and its bound lists.
    static std::vector<Bytes>& banks(Kind k) { return k == Kind::Program ? program().DATA : combo().DATA; }
    static Names& names(Kind k) { return k == Kind::Program ? program().BANK_NAME : combo().BANK_NAME; }
    static PhantomList& bankList(Kind k) { return *(k == Kind::Program ? program().LIST_BANK() : combo().LIST_BANK()); }
    static PhantomList& entryList(Kind k) {
        return *(k == Kind::Program ? program().LIST_PROG() : combo().LIST_PROG());
    }
    static Names listedBanks(Kind k) {
        Names out;
        // Column 1 of each bank row holds the bank's name.
        for (long long r = 0; r < bankList(k).rowCount(); ++r) out.push_back(bankList(k).cell(r, 1));
        return out;
    }
    static Bytes shown(Kind k, long long entry) {
        const auto i = static_cast<std::size_t>(entry);
        // PHAN_P holds the entries shown for the selected bank.
        return k == Kind::Program ? program().PHAN_P[i].GetData() : combo().PHAN_P[i].GetData();
    }
    static std::size_t recordSize(Kind k) {
        return k == Kind::Program ? Phantom_P_Class::kRecordSize : Phantom_C_Class::kRecordSize;
    }
    static Bytes entryOf(const Bytes& bank, std::size_t size, long long entry) {
        // Entry k starts k record sizes into the bank, so entry 2 of a bank with size S spans
        // bytes 2S to 3S.
        const auto at = bank.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(entry) * size);
        return Bytes(at, at + static_cast<std::ptrdiff_t>(size));
    }
    std::vector<Bytes> sent() const {
        std::vector<Bytes> out;
        for (const auto& m : test::sentMessages(midi)) out.push_back(m.bytes);
        return out;
    }
    std::vector<int> writeDialogsShown() const {
        std::vector<int> out;
        // The index of each write dialog shown, taken from the notices of its topic.
        for (const Notice& n : noticesOf(WriteDialogs::kShowTopic)) out.push_back(n.index);
        return out;
    }

    test::TempFolder folder;
};

// One kind's collection commands: the dialog titles, the file type whose filter the dialogs offer,
// and the extension added to a bare name.
struct KindCase {
    Kind kind;
    const char* saveTitle;
    const char* loadTitle;
    const FileType& (*collectionType)();
    const char* extension;
};
const KindCase kKinds[] = {
    {Kind::Program, "Save Program Banks Collection", "Load Program Banks Collection", Ph_FileTypes::Bank_P_Collection,
     ".t4_pbanks"},
    {Kind::Combo, "Save Combo Banks Collection", "Load Combo Banks Collection", Ph_FileTypes::Bank_C_Collection,
     ".t4_cbanks"},
};

TEST_F(PhantomWindowCommands, CollectionSaveAndLoadByShortcutRoundTripAndAForeignFileChangesNothing) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(k.saveTitle);
        PhantomWindow* w = open(k.kind);
        toFront(w);
        // Both the save and the open dialog are expected to offer exactly this one filter.
        const std::vector<std::string> filter{dialogFilter(k.collectionType())};
        const auto savedBanks = banks(k.kind);
        const auto savedNames = names(k.kind);

        // Typed without an extension: the collection's is added.
        dialogs.clear();
        // The answer has no extension, so the file must appear as set plus the kind's extension.
        dialogs.answerFile((folder.path() / "set").string());
        ctrl(w, Qt::Key_S);
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].kind, "save");
        EXPECT_EQ(dialogs.asked()[0].text, k.saveTitle);
        EXPECT_EQ(dialogs.asked()[0].options, filter);
        const fs::path file = folder.path() / (std::string("set") + k.extension);
        ASSERT_TRUE(fs::exists(file));

        // The collection changes, then the file brings it back.
        choose(w, "EditAddIntializedbank");
        bankList(k.kind).selectRow(0);
        choose(w, "EditClearBank");
        ASSERT_EQ(listedBanks(k.kind), (Names{savedNames[1], savedNames[2], "INITIAL PROGRAMS"}));
        dialogs.answerFile(file.string());
        // Loading replaces the data, the names and the listed banks with exactly what was saved.
        ctrl(w, Qt::Key_L);
        EXPECT_EQ(dialogs.asked().back().kind, "open");
        EXPECT_EQ(dialogs.asked().back().text, k.loadTitle);
        EXPECT_EQ(dialogs.asked().back().options, filter);
        EXPECT_EQ(banks(k.kind), savedBanks);
        EXPECT_EQ(names(k.kind), savedNames);
        EXPECT_EQ(listedBanks(k.kind), savedNames);

        // A file that is no collection file: a message, nothing changed.
        const fs::path foreign = folder.path() / (std::string("foreign") + k.extension);
        // The bytes carry the right extension but no collection format.
        ASSERT_TRUE(saveFileAtomically(foreign, Bytes(5000, 0x41)));
        // A bank is added first, so the four banks still listed afterwards show the load replaced
        // nothing.
        choose(w, "EditAddIntializedbank");
        const auto before = banks(k.kind);
        dialogs.clear();
        dialogs.answerFile(foreign.string());
        choose(w, "FileLoadBankCollectionFile");
        EXPECT_EQ(dialogs.messages().size(), 1u);
        EXPECT_EQ(banks(k.kind), before);
        EXPECT_EQ(listedBanks(k.kind).size(), 4u);
        // Every window is destroyed, so the next kind starts from a freshly opened one.
        PhantomWindow::destroyAll();
    }
}

TEST_F(PhantomWindowCommands, NewCollectionReplacesTheBanksOnlyAfterNoOrACompletedSave) {
    enum class Save { None, Cancelled, Fails, Written };
    const struct {
        const char* what;
        int answer;  // 0 Yes, 1 No, 2 Cancel
        Save save;
        bool replaced;
    } rows[] = {
        {"cancel", 2, Save::None, false},
        {"yes, then the save dialog cancelled", 0, Save::Cancelled, false},
        {"yes, then a save that cannot be written", 0, Save::Fails, false},
        {"no", 1, Save::None, true},
        {"yes, then saved", 0, Save::Written, true},
    };
    const fs::path file = folder.path() / "old.t4_pbanks";
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Each row starts from a new program collection of three banks, PBank0 to PBank2.
        FileH::Ph_P = std::make_unique<Phantom_P_Class>();
        program().ACTIVE = true;
        for (int b = 0; b < 3; ++b)
            program().add_Bank(test::phantomBankOf(Phantom_P_Class::kRecordSize, b), "PBank" + std::to_string(b));
        PhantomWindow* w = open(Kind::Program);
        const auto before = program().DATA;
        dialogs.clear();
        dialogs.answer(r.answer);
        if (r.save == Save::Cancelled) dialogs.answerFile(std::nullopt);
        // A plain file stands where the folder should be.
        if (r.save == Save::Fails) dialogs.answerFile((folder.path() / "old.t4_pbanks" / "new.t4_pbanks").string());
        if (r.save == Save::Written) dialogs.answerFile(file.string());
        // The blocking file must exist before the command runs.
        if (r.save == Save::Fails) ASSERT_TRUE(saveFileAtomically(file, Bytes{1, 2, 3}));
        choose(w, "EditNewCollection");
        ASSERT_FALSE(dialogs.asked().empty());
        EXPECT_EQ(dialogs.asked()[0].text, "Save Current Collection?");
        EXPECT_EQ(dialogs.asked()[0].options, (Names{"Yes", "No", "Cancel"}));
        // Only the failed save shows a message; a cancelled save dialog shows none.
        EXPECT_EQ(dialogs.messages().size(), r.save == Save::Fails ? 1u : 0u);
        if (r.replaced) {
            // A replaced collection is one initialized bank.
            EXPECT_EQ(program().BANK_NAME, Names{"INITIAL PROGRAMS"});
            EXPECT_EQ(listedBanks(Kind::Program), Names{"INITIAL PROGRAMS"});
        } else {
            EXPECT_EQ(program().DATA, before);
            EXPECT_EQ(listedBanks(Kind::Program), (Names{"PBank0", "PBank1", "PBank2"}));
        }
        if (r.save == Save::Written) {
            const auto written = readWholeFile(file);
            ASSERT_TRUE(written);
            // The saved file parses with the bank size and holds the banks as they were before the
            // replacement.
            const auto read = CollectionFile::read(*written, Phantom_P_Class::kBankSize);
            ASSERT_TRUE(read);
            EXPECT_EQ(read->banks, before);
        }
        PhantomWindow::destroyAll();
        // The file is removed so that later rows start without it.
        fs::remove(file);
    }
}

TEST_F(PhantomWindowCommands, AnExportedBankComesBackFromFileAsANewBankNamedAfterTheFile) {
    const struct {
        Kind kind;
        int item;
        std::size_t messageSize;
        // Past these bytes an entry comes back from the file as zeros.
        std::size_t carried;  // bytes of an entry a data message carries
        const char* title;
        const char* suggestion;
        const char* loadTitle;
        const FileType& (*bankFiles)();
    } rows[] = {
        {Kind::Program, 2, 446, 384, "Save Zezu4 Program Bank", "MyBank (C)", "Load Zezu4 Program Banks",
         Ph_FileTypes::Program_Banks},
        {Kind::Combo, 0, 1177, 1024, "Save Zezu4 Combo Bank", "MyBank (A)", "Load Zezu4 Combo Banks",
         Ph_FileTypes::Combo_Banks},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.title);
        // Bank 1 is renamed and then selected, so its name feeds the suggestion.
        names(r.kind)[1] = "MyBank";
        PhantomWindow* w = open(r.kind);
        bankList(r.kind).selectRow(1);
        const std::size_t size = recordSize(r.kind);
        const Bytes exportedBank = banks(r.kind)[1];

        // A name that is not ASCII comes back to the same file.
        const fs::path file = folder.path() / "B\xc3\xa4nk C.syx";
        dialogs.clear();
        dialogs.answerFile(file.string());
        choose(w, "ExportBankSyx", r.item);
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].text, r.title);
        EXPECT_EQ(dialogs.asked()[0].suggested, r.suggestion);
        const auto written = readWholeFile(file);
        ASSERT_TRUE(written);
        // One message per entry, e.g. for programs 128 × 446 = 57088 bytes.
        ASSERT_EQ(written->size(), 128 * r.messageSize);
        for (std::size_t k = 0; k < 128; ++k) {
            const std::uint8_t* m = written->data() + k * r.messageSize;
            // A program message names its bank and slot, a combo message its slot.
            if (r.kind == Kind::Program) {
                EXPECT_EQ(m[4], r.item) << k;
                EXPECT_EQ(std::size_t{m[5]}, k);
            } else {
                EXPECT_EQ(std::size_t{m[4]}, k);
            }
            // Every message ends with the SysEx end byte.
            EXPECT_EQ(m[r.messageSize - 1], 0xF7) << k;
        }

        dialogs.answerFile(file.string());
        // Loading adds the file as a fourth bank, named after the file with its extension, and
        // selects it.
        choose(w, "LoadBankFromFromFile");
        EXPECT_EQ(dialogs.asked().back().kind, "open");
        EXPECT_EQ(dialogs.asked().back().text, r.loadTitle);
        EXPECT_EQ(dialogs.asked().back().options, Names{dialogFilter(r.bankFiles())});
        ASSERT_EQ(names(r.kind).size(), 4u);
        EXPECT_EQ(names(r.kind)[3], "B\xc3\xa4nk C.syx");
        EXPECT_EQ(bankList(r.kind).selectedIndex(), 3);
        for (long long e = 0; e < 128; ++e) {
            Bytes expected = entryOf(exportedBank, size, e);
            // Only the first carried bytes of each entry come back; the rest are expected as zero.
            std::fill(expected.begin() + static_cast<std::ptrdiff_t>(r.carried), expected.end(), std::uint8_t{0});
            ASSERT_EQ(entryOf(banks(r.kind)[3], size, e), expected) << e;
            // Since the new bank is selected, its shown entries must match as well.
            ASSERT_EQ(shown(r.kind, e), expected) << e;
        }
        EXPECT_TRUE(dialogs.messages().empty());
        PhantomWindow::destroyAll();
    }
}

TEST_F(PhantomWindowCommands, TheEditorsBankBecomesANewSelectedBankAndCopiedEntriesPasteUpToTheLastSlot) {
    const struct {
        Kind kind;
        int item;
        const char* name;
    } rows[] = {
        {Kind::Program, 3, "Zezu4 Bank D"},
        {Kind::Combo, 0, "Zezu4 Bank A"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A seeded bank is written entry by entry into the editor bank the item reads: bank 3 for
        // programs, bank 0 for combos.
        const Bytes source = test::phantomBankOf(recordSize(r.kind), 7);
        for (std::size_t k = 0; k < 128; ++k) {
            const Bytes e = entryOf(source, recordSize(r.kind), static_cast<long long>(k));
            if (r.kind == Kind::Program)
                DM::T4_PROG[3][k].SetData(e);
            else
                DM::T4_COMB[0][k].SetData(e);
        }
        PhantomWindow* w = open(r.kind);
        toFront(w);
        // The item copies the editor's bank into a new fourth bank named after that editor bank
        // and selects it.
        choose(w, "UserBankBank", r.item);
        ASSERT_EQ(names(r.kind).size(), 4u);
        EXPECT_EQ(names(r.kind)[3], r.name);
        EXPECT_EQ(banks(r.kind)[3], source);
        EXPECT_EQ(bankList(r.kind).selectedIndex(), 3);
        EXPECT_EQ(listedBanks(r.kind).back(), r.name);

        // Entries 2 and 3 of bank 0 go to 126 and 127 of bank 1.
        bankList(r.kind).selectRow(0);
        // Ctrl+C copies entries 2 and 3; pasting at 126 fills 126 and 127, stops at the last slot
        // and leaves 125 as it was.
        entryList(r.kind).selectRows(2, 3);
        ctrl(w, Qt::Key_C);
        bankList(r.kind).selectRow(1);
        entryList(r.kind).selectRow(126);
        const Bytes before = banks(r.kind)[1];
        ctrl(w, Qt::Key_V);
        const std::size_t size = recordSize(r.kind);
        EXPECT_EQ(entryOf(banks(r.kind)[1], size, 126), entryOf(banks(r.kind)[0], size, 2));
        EXPECT_EQ(entryOf(banks(r.kind)[1], size, 127), entryOf(banks(r.kind)[0], size, 3));
        EXPECT_EQ(entryOf(banks(r.kind)[1], size, 125), entryOf(before, size, 125));
        // After the paste, the pasted rows are the selection.
        EXPECT_EQ(entryList(r.kind).selectedRows(), (std::vector<long long>{126, 127}));
        PhantomWindow::destroyAll();
    }
}

TEST_F(PhantomWindowCommands, TheExportProposesTheShownBanksName) {
    const struct {
        const char* what;
        Kind kind;
        bool phantomView;
        // The suggestion comes from the shown bank: the phantom bank's name with a letter, the
        // selected factory row's name, or, with no row selected, the target bank's own name.
        long long factoryRow;  // -1: no row selected
        int item;
        const char* suggestion;
    } rows[] = {
        {"a phantom bank", Kind::Program, true, -1, 2, "MyBank (C)"},
        {"a factory bank selected", Kind::Program, false, 1, 3, "Bank B"},
        {"no factory bank selected", Kind::Program, false, -1, 0, "Zezu4 Bank A"},
        {"the combo factory bank", Kind::Combo, false, 0, 0, "Zezu4 Combo Bank"},
    };
    program().BANK_NAME[1] = "MyBank";
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        PhantomWindow* w = open(r.kind);
        PhantomPanel* panel = w->PCON();
        bankList(r.kind).selectRow(1);
        if (!r.phantomView) {
            click(panel->But_Factory());
            auto& factory = r.kind == Kind::Program ? panelOf(w).factoryRows() : comboPanelOf(w).factoryRows();
            factory.selectRow(r.factoryRow);
        }
        dialogs.clear();
        // The save dialog is cancelled, so nothing is written and the folder stays empty.
        dialogs.answerFile(std::nullopt);
        choose(w, "ExportBankSyx", r.item);
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].suggested, r.suggestion);
        EXPECT_TRUE(fs::is_empty(folder.path()));
        // The panel goes back to the phantom view before the next row.
        click(panel->ButPhantomBanks());
    }
}

TEST_F(PhantomWindowCommands, AddCurrentProgramStoresTheInstrumentsSoundInTheSelectedEntryOnceItArrives) {
    T4_Program sound;
    sound.SetData(test::counting(400, 40));
    sound.SetName("From Instrument");
    // The instrument's edit buffer holds the sound in its kept form.
    instrument->programEdit = test::InstrumentCore::asKept(sound.GetData());
    const struct {
        const char* what;
        const char* entryName;
        bool silent;
        // Without an answer no question is expected: a blank entry is stored at once, and a silent
        // instrument never gets that far.
        std::optional<int> answer;  // to "Replace ...?"
        bool stored;
    } rows[] = {
        {"a blank entry", "", false, std::nullopt, true},
        {"a named entry, Yes", "Old Sound", false, 0, true},
        {"a named entry, No", "Old Sound", false, 1, false},
        {"a named entry, Cancel", "Old Sound", false, 2, false},
        {"a silent instrument", "Old Sound", true, std::nullopt, false},
    };
    PhantomWindow* w = open(Kind::Program);
    toFront(w);
    auto& panel = panelOf(w);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        panel.bankRows().selectRow(1);
        panel.entryRows().selectRow(5);
        program().PHAN_P[5].SetName(r.entryName);
        // The row is refreshed so that the panel sees the entry's new name.
        program().Update_Row(5);
        const Bytes before = program().get_prgData(1, 5);
        instrument->silent = r.silent;
        dialogs.clear();
        midi.clearLog();
        if (r.answer) dialogs.answer(*r.answer);
        ctrl(w, Qt::Key_A);
        // The key returns with the request out and nothing stored yet.
        EXPECT_EQ(sent(), (std::vector<Bytes>{{0xF0, 0x01, 0x26, 0x06, 0xF7}}));
        EXPECT_EQ(program().get_prgData(1, 5), before);
        EXPECT_TRUE(dialogs.asked().empty());
        // Advancing virtual time delivers the reply, or the timeout when the instrument is silent,
        // and only then may the question or the message appear.
        clock.advance(2000);
        if (r.answer) {
            ASSERT_EQ(dialogs.asked().size(), 1u);
            EXPECT_EQ(dialogs.asked()[0].text, "Replace Old Sound?");
        }
        EXPECT_EQ(dialogs.messages(), r.silent ? Names{"Check connection."} : Names{});
        if (r.stored) {
            EXPECT_EQ(program().get_prgData(1, 5), Transmit_Support::editBuffer<T4_Program>()->GetData());
            // The stored sound's name shows in the row with a trailing space.
            EXPECT_EQ(panel.entryRows().cell(5, 1), "From Instrument ");
        } else {
            EXPECT_EQ(program().get_prgData(1, 5), before);
        }
        // In every row, whether stored or not, the bank and entry selection stay as they were.
        EXPECT_EQ(panel.entryRows().selectedRows(), std::vector<long long>{5});
        EXPECT_EQ(panel.bankRows().selectedIndex(), 1);
    }
}

TEST_F(PhantomWindowCommands, WriteProgramOpensTheWriteDialogAfterTheDumpOrAfterCheckConnection) {
    const struct {
        Kind kind;
        Bytes request;
        int dialog;              // the write dialog's index: 0 programs, 1 combos
        std::ptrdiff_t carried;  // bytes of the record the dump carries
    } kinds[] = {
        {Kind::Program, {0xF0, 0x01, 0x26, 0x06, 0xF7}, 0, 384},
        {Kind::Combo, {0xF0, 0x01, 0x26, 0x38, 0xF7}, 1, 1024},
    };
    instrument->programEdit = test::InstrumentCore::asKept(test::counting(400, 70));
    instrument->comboEdit = test::counting(1024, 71);
    for (const auto& k : kinds) {
        for (bool silent : {false, true}) {
            SCOPED_TRACE(testing::Message() << (k.kind == Kind::Program ? "program" : "combo") << " silent " << silent);
            PhantomWindow* w = open(k.kind);
            instrument->silent = silent;
            auto editBuffer = [&] {
                return k.kind == Kind::Program ? Transmit_Support::editBuffer<T4_Program>()->GetData()
                                               : Transmit_Support::editBuffer<T4_Combo>()->GetData();
            };
            // The editor's own copy before the request, expected unchanged when the instrument is
            // silent.
            const Bytes own = editBuffer();
            notices.clear();
            dialogs.clear();
            midi.clearLog();
            choose(w, "EditWriteProgram");
            EXPECT_EQ(sent(), std::vector<Bytes>{k.request});
            // The write dialog waits for the dump or the timeout.
            EXPECT_TRUE(writeDialogsShown().empty());
            clock.advance(2000);
            // The dialog opens either way: index 0 for programs and 1 for combos.
            EXPECT_EQ(writeDialogsShown(), std::vector<int>{k.dialog});
            EXPECT_EQ(dialogs.messages(), silent ? Names{"Check connection."} : Names{});
            // Silent: the dialog works on the editor's own copy.
            const Bytes& heard = k.kind == Kind::Program ? instrument->programEdit : instrument->comboEdit;
            const Bytes now = editBuffer();
            // With an answer, only the carried bytes are compared to what the instrument holds.
            if (silent)
                EXPECT_EQ(now, own);
            else
                EXPECT_TRUE(std::equal(now.begin(), now.begin() + k.carried, heard.begin()));
            PhantomWindow::destroyAll();
        }
    }
}

TEST_F(PhantomWindowCommands, DumpToABankSendsTheShownBankOneMessagePerTickAfterYesAndStart) {
    const struct {
        Kind kind;
        int item;
        const char* question;
        std::size_t messageSize;
    } rows[] = {
        {Kind::Program, 1, "Send to Zezu4 Bank B?", 446},
        {Kind::Combo, 0, "Send to Zezu4 Combo Bank?", 1177},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.question);
        PhantomWindow* w = open(r.kind);
        // Bank 2 is selected, so bank 2 is the one sent.
        bankList(r.kind).selectRow(2);
        const Bytes bank = banks(r.kind)[2];
        const std::size_t size = recordSize(r.kind);

        // No: nothing opens, nothing goes out.
        dialogs.clear();
        midi.clearLog();
        // With No, no transfer window opens, and nothing is sent even after time passes.
        dialogs.answer(1);
        choose(w, "DumptoUserBank", r.item);
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].text, r.question);
        EXPECT_FALSE(M_TRAN::window);
        clock.advance(1000);
        EXPECT_TRUE(sent().empty());

        dialogs.answer(0);
        // Yes opens the transfer window, but sending waits for Start.
        choose(w, "DumptoUserBank", r.item);
        ASSERT_TRUE(M_TRAN::window);
        const auto send = M_TRAN::window;
        clock.advance(1000);
        EXPECT_TRUE(sent().empty());  // not before Start
        send->StartCom_Click();
        // Time advances in steps of 10, at most 30000 of them, until the window closes itself
        // after the last message; its bar then reads 128.
        for (int t = 0; t < 30000 && M_TRAN::window; ++t) clock.advance(10);
        EXPECT_FALSE(M_TRAN::window);
        EXPECT_EQ(send->PBar, 128);

        const auto messages = sent();
        ASSERT_EQ(messages.size(), 128u);
        for (std::size_t k = 0; k < 128; ++k) {
            const Bytes& m = messages[k];
            ASSERT_EQ(m.size(), r.messageSize) << k;
            const Bytes entry = entryOf(bank, size, static_cast<long long>(k));
            if (r.kind == Kind::Program) {
                EXPECT_EQ(m[4], 1) << k;
                EXPECT_EQ(std::size_t{m[5]}, k);
                // Program messages address item 1 and the entry's slot, and the instrument keeps
                // the entry in its kept form; a combo entry lands unchanged in combo bank 0.
                ASSERT_EQ(*DM::T4_PROG[1][k].Data, test::keptByInstrument(entry)) << k;
            } else {
                EXPECT_EQ(std::size_t{m[4]}, k);
                ASSERT_EQ(*DM::T4_COMB[0][k].Data, entry) << k;
            }
        }
        PhantomWindow::destroyAll();
    }
}

TEST_F(PhantomWindowCommands, KeysReachOnlyTheItemsTheViewShowsAndCtrlWCloses) {
    PhantomWindow* w = open(Kind::Program);
    auto& panel = panelOf(w);
    // Only Close carries a shortcut, Ctrl+W; Write Program carries none.
    EXPECT_EQ(itemOf(w, "FileClose")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));
    EXPECT_TRUE(itemOf(w, "EditWriteProgram")->shortcut().isEmpty());
    Names reached;
    // Every named action logs itself when triggered, so the log shows which item a key reached.
    for (QAction* a : w->menuBar()->findChildren<QAction*>())
        if (!a->objectName().isEmpty())
            QObject::connect(a, &QAction::triggered,
                             [&reached, a] { reached.push_back(a->objectName().toStdString()); });

    T4_Program init;
    init.INITIALIZE();
    const struct {
        bool factoryView;
        Qt::Key key;
        Names reaches;
        std::function<void(const Bytes& before)> check;
    } rows[] = {
        {true, Qt::Key_S, {}, {}},
        {true, Qt::Key_V, {}, {}},
        {true, Qt::Key_A, {}, {}},
        {true, Qt::Key_L, {}, {}},
        {true, Qt::Key_G, {}, {}},
        {true, Qt::Key_I, {"EditInitialize"}, {}},
        {true,
         Qt::Key_C,
         {"EditCopyX"},
         [](const Bytes& before) { EXPECT_EQ(Module_List::P_LIB.COPY[0].GetData(), before); }},
        {true, Qt::Key_W, {"FileClose"}, {}},
        {false,
         Qt::Key_I,
         {"EditInitialize"},
         [&](const Bytes&) {
             EXPECT_EQ(shown(Kind::Program, 4), init.GetData());
             EXPECT_EQ(program().get_prgData(0, 4), init.GetData());
         }},
        {false,
         Qt::Key_G,
         {"LoadFromGeneticsTopOffSpring"},
         [&](const Bytes&) {
             // Ctrl+G adds a bank named "Top Offspring 1"; that bank's entry 127 is expected to be
             // initialized.
             ASSERT_EQ(program().BANK_NAME.back(), "Top Offspring 1");
             EXPECT_EQ(program().get_prgData(program().uCount(), 127), init.GetData());
         }},
        {false, Qt::Key_W, {"FileClose"}, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << (r.factoryView ? "factory" : "phantom") << " view, Ctrl+" << char(r.key));
        // The window is brought back each row because a Ctrl+W row hides it.
        toFront(w);
        click(r.factoryView ? panel.But_Factory() : panel.ButPhantomBanks());
        // In the phantom view bank 0 is selected, so the checks read bank 0.
        if (!r.factoryView) panel.bankRows().selectRow(0);
        panel.entryRows().selectRow(4);
        const auto stored = program().DATA;
        const Bytes entry = shown(Kind::Program, 4);
        reached.clear();
        dialogs.clear();
        midi.clearLog();
        ctrl(w, r.key);
        EXPECT_EQ(reached, r.reaches);
        // No key here asks a question or sends a message.
        EXPECT_TRUE(dialogs.asked().empty());
        EXPECT_TRUE(sent().empty());
        EXPECT_EQ(w->isVisible(), r.key != Qt::Key_W);
        // Close only hides the window: it still exists as the program window.
        EXPECT_EQ(PhantomWindow::existing(Kind::Program), w);
        if (r.check) r.check(entry);
        if (r.factoryView) {
            // In the factory view no key changes the stored banks or the shown entry, even Ctrl+I.
            EXPECT_EQ(program().DATA, stored);
            EXPECT_EQ(shown(Kind::Program, 4), entry);
        }
    }
}

}  // namespace
}  // namespace vx

#pragma once
// The phantom bank collections: named banks of 128 programs (or combos) kept
// beside the instrument's own. One collection of each kind lives from
// start-up to exit. A collection owns its banks and the working records of
// the bank on show; it shows them in the bank list and entry list a window
// lends it last (populate), and forgets lists that are released or gone.
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "files/file_types.h"
#include "librarian/drag_registry.h"
#include "librarian/module_list.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "phantom/phantom_list.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"
#include "sysex/bytes.h"

namespace vx {

struct PhantomProgramKind {
    using Record = T4_Program;
    using RecordKind = ProgramKind;
    static constexpr const char* kFile = "t4phantompbanks.dat";
    static const FileType& collectionType() { return Ph_FileTypes::Bank_P_Collection(); }
    static constexpr const char* kSaveTitle = "Save Program Banks Collection";
    static constexpr const char* kLoadTitle = "Load Program Banks Collection";
    static const FileType& bankFileType() { return Ph_FileTypes::Program_Banks(); }
    static constexpr const char* kBankFileTitle = "Load Zezu4 Program Banks";
    static constexpr const char* kMessagesName = "program";
    // The factory banks: sections "T4 PrgBnk <n>" of the factory text, n 0-3.
    static constexpr const char* kFactoryTag = "PrgBnk";
    static long long factorySection(long long n) { return n; }
    static constexpr const char* kExportTitle = "Save Zezu4 Program Bank";
    static int popCategory() { return Module_List::P_LIB.pop_Category(); }
    // The editor's copy of instrument bank 0-3.
    static const T4_Program* instrumentEntry(long long bank, long long slot) {
        return Declaration_Module::bankProgram(bank, slot);
    }
    static const T4_Program* keeper(long long i) { return Declaration_Module::keeperProgram(i); }
    static long long keeperCount() { return Declaration_Module::TOP_P_KidsCount; }
    // The library whose copy buffer and drag list the collection shares.
    static Library_pClass& library() { return Module_List::P_LIB; }
    // The edit buffer of the current part; null when there is none.
    static T4_Program* editBuffer();
    // Asks the instrument for its edit buffer, to be added to this collection.
    static void requestToPhantom();
    // Sends the record as an edit-buffer message and loads it into the editor.
    static void sendAndEdit(const T4_Program& record);
};
struct PhantomComboKind {
    using Record = T4_Combo;
    using RecordKind = ComboKind;
    static constexpr const char* kFile = "t4phantomcmbs.dat";
    static const FileType& collectionType() { return Ph_FileTypes::Bank_C_Collection(); }
    static constexpr const char* kSaveTitle = "Save Combo Banks Collection";
    static constexpr const char* kLoadTitle = "Load Combo Banks Collection";
    static const FileType& bankFileType() { return Ph_FileTypes::Combo_Banks(); }
    static constexpr const char* kBankFileTitle = "Load Zezu4 Combo Banks";
    static constexpr const char* kMessagesName = "combo";
    // One factory combo bank, whatever bank is asked for.
    static constexpr const char* kFactoryTag = "CmbBnk";
    static long long factorySection(long long) { return 0; }
    static constexpr const char* kExportTitle = "Save Zezu4 Combo Bank";
    static int popCategory() { return Module_List::C_LIB.pop_Category(); }
    // The instrument has one combo bank.
    static const T4_Combo* instrumentEntry(long long bank, long long slot) {
        return bank == 0 ? Declaration_Module::bankCombo(slot) : nullptr;
    }
    static const T4_Combo* keeper(long long i) { return Declaration_Module::keeperCombo(i); }
    static long long keeperCount() { return Declaration_Module::TOP_C_KidsCount; }
    static Library_cClass& library() { return Module_List::C_LIB; }
    static T4_Combo* editBuffer();
    static void requestToPhantom();
    static void sendAndEdit(const T4_Combo& record);
};

// How the collection's save command ended.
enum class SaveOutcome {
    Written,
    Cancelled,  // the save dialog was cancelled
    Failed,     // the file could not be written
    NotSaved,   // the command does nothing in the factory view
    Empty,      // the collection holds no bank, so nothing was written
};

template <class Kind>
class Phantom_Class {
public:
    using Traits = Kind;
    using Record = typename Kind::Record;
    static constexpr long long kEntries = 128;
    static constexpr std::size_t kRecordSize = Record::kBlockSize;
    static constexpr std::size_t kBankSize = kRecordSize * kEntries;
    static constexpr long long kMaxBanks = 1001;  // a full combo collection is about 131 MB
    static constexpr const char* kInitialBank = "INITIAL PROGRAMS";

    Phantom_Class() = default;
    Phantom_Class(const Phantom_Class&) = delete;
    Phantom_Class& operator=(const Phantom_Class&) = delete;

    // Bank i and its name; every bank is exactly kBankSize bytes.
    std::vector<Bytes> DATA;
    std::vector<std::string> BANK_NAME;
    // Index of the last bank; -1 when the collection is empty.
    long long uCount() const { return static_cast<long long>(DATA.size()) - 1; }

    // The records of the bank on show: copies, written back by Update_Row.
    std::array<Record, kEntries> PHAN_P{};
    bool ACTIVE = false;      // the phantom view is shown (false: the factory view)
    bool WRITE_TYPE = false;  // the write dialog's page: true for phantom banks
    long long phan_BANK = -1;
    long long phan_PROG = -1;

    // Start-up, on a new object: the automatic file, or else one bank
    // "INITIAL PROGRAMS" of initialised records. An automatic file that is
    // there but does not load is moved aside first, or else kept in place
    // (KeptFiles), and told once the event loop runs. Touches no list.
    void Constructor();
    // The collection's automatic file in the data folder.
    std::string Path_PhantomData() const;
    // Replaces the banks and names with the file's; false, with nothing
    // changed, when the file is missing or not a collection file.
    bool PreLoad_PHANTOM(const std::string& path);
    // Writes the collection atomically; Declaration_Module::BULL tells how it
    // went. An empty collection writes nothing and leaves BULL alone.
    // False when the file could not be written, with the reason in `why`.
    bool PreSave_PHANTOM(const std::string& path, std::string* why = nullptr);
    // "Save Bank Collection File As"; only in the phantom view. A name
    // typed without any extension gets the collection's. A failed write is
    // reported.
    SaveOutcome File_Save_Set();
    void menu_FileSaveBankCollectionFile() { File_Save_Set(); }
    // "Load Bank Collection File": the chosen file replaces the whole
    // collection, or a message says why nothing changed.
    void menu_FileLoadBankCollectionFile();

    // "Load Banks From": a bank file (raw, or one SysEx message per entry, a
    // damaged dump of the kind an initialised entry, told), a copy of the editor's instrument bank 0-3 (combos: 0), and
    // the genetics keepers in banks of 128. Only in the phantom view.
    void menu_LoadBankFromFromFile();
    void menu_LoadFromProgramBank(long long bank);
    void menu_LoadFromGeneticsTopOffSpring();

    // Appends a bank of exactly kBankSize bytes; any other size is dropped.
    // Line breaks in the name become blanks; a name shorter than 3 bytes
    // becomes the bank's number. A bank past kMaxBanks is refused with a
    // message. With lists bound, the new bank is listed and selected.
    void add_Bank(const Bytes& data, const std::string& name);
    // A copy of one entry; empty for a bank or entry that does not exist.
    Bytes get_prgData(long long bank, long long prog) const;
    // Writes the first record-size bytes of data over one entry; a shorter
    // block or an entry that does not exist changes nothing.
    void set_prgData(long long bank, long long prog, const Bytes& data);
    void EXE_AddInitializedBank();
    // "Add Initialized bank", "Remove Bank", "New Collection".
    void menu_EditAddIntializedbank();
    void menu_EditClearBank();
    void menu_EditNewCollection();

    // Binds a window's bank and entry lists and fills them. The lists bound
    // before are remembered, to go back to when these are released.
    void populate(PhantomList& bankList, PhantomList& entryList);
    // A window that closes gives its lists back: the lists bound before, if
    // they still exist, are bound again and refreshed.
    void release(const PhantomList& bankList, const PhantomList& entryList);
    // The bound lists; null when none is bound or it is gone.
    PhantomList* LIST_BANK() const;
    PhantomList* LIST_PROG() const;

    // Shows the selected bank's entries, each a copy in PHAN_P, and selects
    // phan_PROG again.
    void Select_Bank();
    // Writes PHAN_P(row) back into the shown bank and its row.
    void Update_Row(long long row);
    // Reads both selections back; true when a bank and an entry are selected.
    bool assert_BP();
    // The selected entry rows, ascending; empty without a bank and an entry.
    std::vector<long long> get_Selected();
    static std::string FormatPhan(long long i);
    // The renames typed into the lists, at each change of the edited text.
    void EXE_renamePhantomRow(long long row);
    void EXE_renamePhantomBank(long long row);
    // The category menu on the selected entry.
    void EXE_ChangeCategory();
    // The rename dialog on the selected entry; no menu item reaches it.
    void EXE_ChangeName();
    void menu_EditRename();

    // "Add Current Program": asks the instrument for its edit buffer; the
    // intake hands the reply to EXE_AddCurrentProg with ask true.
    void menu_EditAddCurrentProgram();
    // Stores the edit buffer, renamed and recategorised, in the selected slot
    // (phan_BANK, phan_PROG as they stand). With ask, refusals are told and a
    // named slot is replaced only after Yes; without, nothing is asked or
    // told. The edit buffer itself is left as it was. True when stored.
    bool EXE_AddCurrentProg(const std::string& name, long long category, bool ask);
    // The selected entries replace the library's copy buffer, in row order.
    // Works in the factory view too.
    void EXE_CopyFromPhantom();
    void menu_EditCopyX() { EXE_CopyFromPhantom(); }
    // Writes the copy buffer into consecutive slots from the selected one,
    // up to the last slot, and selects the pasted rows. The buffer stays.
    void EXE_PasteToPhantom();
    void menu_EditPaste() { EXE_PasteToPhantom(); }
    // Every selected entry becomes the initial sound with a blank name.
    void EXE_InitializePhantom();
    void menu_EditInitialize() { EXE_InitializePhantom(); }
    // The EDIT button: the selected entry goes to the instrument's and the
    // editor's edit buffer, and the editor comes to the front.
    void Send_and_edit();
    // "5  Warm Pad", "5  Warm Pad and 6  Bass", "5  Warm Pad... to 10  Lead";
    // each end is held in 0-127, the two are not ordered.
    std::string String_PhantomRange(long long first, long long last) const;
    // The shown bank's entries end to end.
    Bytes collectPhantomBank() const;

    // The factory view: factory bank n (combos: the one factory combo bank
    // for any n) cut afresh from the factory text into PHAN_P and the entry
    // list, rows "000" to "127", entry 0 selected. Nothing while the busy
    // flag is set or for n -1; a missing or short section gives short or
    // empty records. Stored banks never change.
    void Change_FactoryList(long long n);
    // Set by the phantom window: the caption (column 1) of the row selected
    // in its factory bank list; none while that list is hidden or has no row
    // selected.
    std::function<std::optional<std::string>()> factoryListCaption;

    // A copy of stored bank `bank`, or a read-only view of its bytes; empty
    // (null) for a bank that does not exist.
    Bytes export_Str(long long bank) const;
    const Bytes* export_Mem(long long bank) const;
    // The shown entries as 128 data messages, message k for slot k of bank
    // (programs; the combo message carries no bank). flag has no effect.
    Bytes Format_PhProgram_Bank(long long bank, bool flag) const;
    // The combo collection's name for it.
    Bytes Format_Ph_Program_Bank(long long bank, bool flag) const { return Format_PhProgram_Bank(bank, flag); }
    // "Export Bank as SysEx File": the shown bank, phantom or factory, as
    // 128 data messages for bank (the menu item's index) into a file the
    // user picks, written atomically. Refused with kNotComplete when an
    // entry is not whole.
    void menu_ExportBank(long long bank);
    // The MIDI menu's dump: the shown entries are taken now, then after Yes
    // the bank send window sends that copy to instrument bank `bank` (combos:
    // the combo bank). Refused with kNotComplete, before asking, when an
    // entry is not whole.
    void menu_MIDIDumpBanktoBank(long long bank);
    static constexpr const char* kNotComplete = "Program Bank not complete!";

    // The entry list's context menu at a screen point, built from the state
    // of the moment; the chosen item's code goes to EXE_PROG_menu.
    void construct_PROG_Popmenu(long long x, long long y);
    // 1 copy, 2 paste, 3 rename, 4 initialize, 5 add the current program;
    // any other code does nothing.
    void EXE_PROG_menu(long long code);

    // A drop of the library's drag list: after a question, its records go
    // into consecutive slots from the selected one and the list is emptied.
    // Only the drag that filled the list is taken.
    void EXE_drag_ToPhantom(const DragItem& item);

private:
    struct Binding {
        PhantomListRef bank;
        PhantomListRef entries;
    };
    std::vector<Binding> bindings_;  // the bound pair last
    long long lastFactory_ = 0;      // the factory bank shown last

    // The export's suggested name for the menu item's bank.
    std::string exportName(long long bank) const;
    // Whether every shown entry is a whole record.
    bool shownBankComplete() const;

    enum class Load { Loaded, Missing, Unreadable, TooLarge, NotCollection };
    // `why` gets the system's reason for Missing and Unreadable. The
    // automatic file (`dataFile`) is read as a data file
    // (KeptFiles::readDataFile): absent, or empty for good, it is Missing.
    Load loadFile(const std::string& path, std::string* why = nullptr, bool dataFile = false);

    void fillLists();
    void refreshBound();
    long long bankSelection() const;
    long long entrySelection() const;
    bool entryExists(long long bank, long long prog) const;
    void showEntry(PhantomList& list, long long row);
    // Selects rows first to last (held to the list) and reads both
    // selections back.
    void selectRun(long long first, long long last);
};

using Phantom_P_Class = Phantom_Class<PhantomProgramKind>;
using Phantom_C_Class = Phantom_Class<PhantomComboKind>;

extern template class Phantom_Class<PhantomProgramKind>;
extern template class Phantom_Class<PhantomComboKind>;

namespace FileH {

inline std::unique_ptr<Phantom_P_Class> Ph_P;
inline std::unique_ptr<Phantom_C_Class> Ph_C;

inline void reset() {
    Ph_P.reset();
    Ph_C.reset();
}

// Points the edit-buffer intake's phantom purpose at the two collections.
void installTargets();

}  // namespace FileH
}  // namespace vx

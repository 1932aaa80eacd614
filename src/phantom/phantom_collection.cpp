/*
 * Keeps a phantom bank collection of programs or combos in memory, loads and saves it as a
 * collection file, and drives the two lists that show it. DATA holds whole banks of kBankSize
 * bytes, with BANK_NAME beside it index for index. Select_Bank copies the selected bank's entries
 * into PHAN_P, every edit works on PHAN_P, and Update_Row writes a row back into DATA. ACTIVE
 * marks the user collection; otherwise Change_FactoryList fills PHAN_P from a factory section and
 * the editing actions return early. The lists in use belong to the newest binding, and phan_BANK
 * and phan_PROG are read back from their selections after each change.
 */
#include "phantom/phantom_collection.h"

#include <algorithm>
#include <cerrno>
#include <concepts>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <type_traits>
#include <vector>

#include "base/app_module.h"
#include "base/atomic_file.h"
#include "base/factory_bank.h"
#include "base/file_helpers.h"
#include "base/kept_files.h"
#include "base/services.h"
#include "files/file_h.h"
#include "files/file_types.h"
#include "files/sysex_class.h"
#include "files/vuv_filel_module.h"
#include "librarian/more_fun_module.h"
#include "librarian/pop_menus.h"
#include "librarian/renwin.h"
#include "params/declarations.h"
#include "params/view_registry.h"
#include "phantom/collection_file.h"
#include "sysex/dump_tests.h"
#include "sysex/message_splitter.h"
#include "sysex/vuv_format.h"
#include "transfer/edit_send.h"
#include "transfer/m_tran.h"
#include "transfer/transmit_support.h"

namespace vx {
namespace {

// A name with a line break would split its line in the collection file.
std::string withoutLineBreaks(std::string text) {
    // Each break becomes one space, so "A" CR LF "B" becomes "A  B" and the name keeps its length.
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

template <class Record>
bool complete(const Record& r) {
    // A record counts as complete only with a block of exactly kBlockSize bytes; a missing or
    // short block does not.
    return r.Data && r.Data->size() == Record::kBlockSize;
}

std::string trimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    // Only spaces are trimmed: "  Pad  " gives "Pad", and an all-blank text gives empty.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

constexpr const char* kNoBanks = "No banks avaiable!";
constexpr const char* kSelectDestination = "Select program destination.";
constexpr const char* kSelectDropDestination = "Select destination.";

// Codes that the entry pop-up pairs with its captions; 0 marks the separator and runs nothing.
enum MenuCode : long long { kCopy = 1, kPaste = 2, kRename = 3, kInitialize = 4, kAddCurrent = 5 };

}  // namespace

// The Kind adapters route the edit buffer, the dump request and send-and-edit to the program or
// combo transport calls.
T4_Program* PhantomProgramKind::editBuffer() { return Transmit_Support::editBuffer<T4_Program>(); }
void PhantomProgramKind::requestToPhantom() { Transmit_Support::req_DUMP_P_toPHAN(); }
void PhantomProgramKind::sendAndEdit(const T4_Program& record) { ZZZZZ::Send_Edit_Program(record, true); }
T4_Combo* PhantomComboKind::editBuffer() { return Transmit_Support::editBuffer<T4_Combo>(); }
void PhantomComboKind::requestToPhantom() { Transmit_Support::req_DUMP_C_toPHAN(); }
void PhantomComboKind::sendAndEdit(const T4_Combo& record) { ZZZZZ::Send_Edit_Combo(record, true); }

template <class Kind>
void Phantom_Class<Kind>::Constructor() {
    for (auto& r : PHAN_P) r = Record{};
    const std::string path = Path_PhantomData();
    const std::string what = std::string("the phantom ") + Kind::kMessagesName + " bank collection";
    // KeptFiles is told what the file is and how to recognise one: any bytes in which bankCount
    // finds at least one bank.
    KeptFiles::describe(path, what, [](const Bytes& bytes) { return CollectionFile::bankCount(bytes, kBankSize) > 0; });
    const Load result = loadFile(path, nullptr, true);
    // Saving at quit would put the initialized bank over a file that may
    // still hold the user's banks: it goes aside, or stays and is kept.
    const auto movedTo = result == Load::Loaded || result == Load::Missing ? std::nullopt : moveAsideUnreadable(path);
    // loadFile changes DATA only on Loaded, so every other result adds one initialized bank to the
    // collection as it stood.
    if (result != Load::Loaded) EXE_AddInitializedBank();
    // What the run starts from: the quit saves only what changes after.
    KeptFiles::loadedAs(path, CollectionFile::write(DATA, BANK_NAME));
    if (result == Load::Loaded || result == Load::Missing) return;
    // Only a file that was there but could not be used is reported; the path is empty when it was
    // not moved.
    tellWhenRunning(collectionSetAside(what, path, movedTo.value_or(std::filesystem::path{}),
                                       "with one bank of initial records", KeptFiles::seen(path)));
}

template <class Kind>
std::string Phantom_Class<Kind>::Path_PhantomData() const {
    return App_Module::EDITOR_FOLDER() + Kind::kFile;
}

template <class Kind>
typename Phantom_Class<Kind>::Load Phantom_Class<Kind>::loadFile(const std::string& path, std::string* why,
                                                                 bool dataFile) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A chosen file that is missing is reported with the system's text for ENOENT. The data file
    // skips this test, because its absence reads as empty and gives Missing below.
    if (!dataFile && !fs::exists(fs::symlink_status(path, ec))) {
        if (why) *why = std::strerror(ENOENT);
        return Load::Missing;
    }
    const auto size = fs::file_size(path, ec);
    // A size above kWholeFileCeiling is refused before reading. If the size cannot be read, ec is
    // set and the read itself reports the problem.
    if (!ec && size > kWholeFileCeiling) return Load::TooLarge;
    // dataFile picks the reader: KeptFiles for the program's own file, readWholeFile for a file
    // the user chose.
    const auto bytes = dataFile ? KeptFiles::readDataFile(path, why) : readWholeFile(path, why);
    if (!bytes) return Load::Unreadable;
    // Absent, or empty for good (told): a first run.
    if (dataFile && bytes->empty()) return Load::Missing;
    // Parsed aside: a file that fails leaves the collection as it was.
    auto contents = CollectionFile::read(*bytes, kBankSize);
    if (!contents) return Load::NotCollection;
    DATA = std::move(contents->banks);
    BANK_NAME = std::move(contents->names);
    return Load::Loaded;
}

template <class Kind>
bool Phantom_Class<Kind>::PreLoad_PHANTOM(const std::string& path) {
    // True only when the file's banks replaced the collection.
    return loadFile(path) == Load::Loaded;
}

template <class Kind>
bool Phantom_Class<Kind>::PreSave_PHANTOM(const std::string& path, std::string* why) {
    // An empty collection (uCount below 0) writes nothing and counts as saved; otherwise BULL and
    // the result carry the save's outcome.
    if (uCount() < 0) return true;
    const Bytes bytes = CollectionFile::write(DATA, BANK_NAME);
    Declaration_Module::BULL = KeptFiles::save(path, bytes, why);
    return Declaration_Module::BULL;
}

template <class Kind>
SaveOutcome Phantom_Class<Kind>::File_Save_Set() {
    // Only the user collection is saved. menu_EditNewCollection goes on after Written or Empty and
    // stops after any other outcome.
    if (!ACTIVE) return SaveOutcome::NotSaved;
    const auto chosen = FileH::Dialog_Save(Kind::kSaveTitle, dialogFilter(Kind::collectionType()));
    if (!chosen || chosen->empty()) return SaveOutcome::Cancelled;
    if (uCount() < 0) return SaveOutcome::Empty;
    const std::filesystem::path given = Migration_Module::GetFolderPath(*chosen);
    // A name without an extension gets the collection type's; mayReplaceCompleted sees both the
    // given path and the target.
    const std::filesystem::path target = given.has_extension() ? given
                                                               : withTypeExtension(given, Kind::collectionType());
    if (!mayReplaceCompleted(given, target)) return SaveOutcome::Cancelled;
    const std::string path = target.string();
    std::string why;
    if (!saveFileAtomically(path, CollectionFile::write(DATA, BANK_NAME), &why)) {
        Declaration_Module::BULL = false;
        dialogs().message(couldNotSave(path, why));
        return SaveOutcome::Failed;
    }
    Declaration_Module::BULL = true;
    return SaveOutcome::Written;
}

template <class Kind>
void Phantom_Class<Kind>::menu_FileLoadBankCollectionFile() {
    if (!ACTIVE) return;
    const auto chosen = FileH::Dialog_Load(Kind::kLoadTitle, dialogFilter(Kind::collectionType()));
    if (!chosen) return;
    const std::string path = Migration_Module::GetFolderPath(*chosen);
    const std::string name = "\"" + std::filesystem::path(path).filename().string() + "\"";
    std::string why;
    // A chosen file goes through the same parse. Missing and Unreadable both show the reason
    // loadFile put in why, and every result but Loaded leaves the collection unchanged.
    switch (loadFile(path, &why)) {
        case Load::Loaded:
            fillLists();
            return;
        case Load::Missing:
        case Load::Unreadable:
            dialogs().message(couldNotRead(path, why));
            return;
        case Load::TooLarge:
            dialogs().message(name + " is too large to be a bank collection file. The bank collection is unchanged.");
            return;
        case Load::NotCollection:
            dialogs().message(name +
                              " is not a bank collection file, or it is damaged. The bank collection is unchanged.");
            return;
    }
}

template <class Kind>
void Phantom_Class<Kind>::menu_LoadBankFromFromFile() {
    using RK = typename Kind::RecordKind;
    if (!ACTIVE) return;
    const auto chosen = FileH::Dialog_Load(Kind::kBankFileTitle, dialogFilter(Kind::bankFileType()));
    if (!chosen) return;
    const std::string path = Migration_Module::GetFolderPath(*chosen);
    const std::string name = std::filesystem::path(path).filename().string();
    // A bank file is either exactly kBankSize raw bytes or a SysEx file of kEntries dump messages.
    ReadFile read = readChosenFile(path);
    if (!read.bytes) {
        dialogs().message(couldNotRead(path, read.why));
        return;
    }
    // A file above kLargestBankFile is taken as no bytes, so it is never read as a raw bank.
    const Bytes file = read.bytes->size() <= FileH::kLargestBankFile ? std::move(*read.bytes) : Bytes{};
    if (file.size() == kBankSize) {
        add_Bank(file, name);
        return;
    }
    // Message k + 1 is entry k, as every bank load from a SysEx file reads it:
    // a cut or damaged dump of the kind becomes an initialised entry and is
    // told; any other message refuses the file, for only the instrument's own
    // dumps may become entries that are later sent on.
    const std::vector<Piece> messages = Sysex::splitFile(file);
    // Any message count other than kEntries leaves with no bank and no message.
    if (messages.size() != static_cast<std::size_t>(kEntries)) return;
    const auto kind = std::is_same_v<RK, ProgramKind> ? Sysex::DumpKind::Program : Sysex::DumpKind::Combo;
    Record init;
    init.INITIALIZE();
    long long damaged = 0;
    Bytes bank;
    bank.reserve(kBankSize);
    Record scratch;
    for (std::size_t k = 0; k < messages.size(); ++k) {
        const Bytes& m = messages[k].bytes;
        if (!Sysex::isDump(kind, m)) {
            if (Sysex::damagedDumpKind(m) != kind) {
                dialogs().message("\"" + name + "\" is not a bank of " + Kind::kMessagesName + " messages: message " +
                                  std::to_string(k + 1) + " is damaged. No bank was added.");
                return;
            }
            // A damaged dump of the right kind keeps its place as an initialized entry, so later
            // entries keep their numbers.
            ++damaged;
            bank.insert(bank.end(), init.Data->begin(), init.Data->end());
            continue;
        }
        // scratch is reused for every message; entry receives its own block from GetData.
        scratch.UnPackR(m);
        Bytes entry = scratch.GetData();
        // A program message carries 384 bytes; the rest of the entry is zeros.
        constexpr std::size_t kCarried = RK::kPackedSize * 7 / 8;
        entry.resize(kRecordSize, 0);
        // Resizing pads a short block with zeros or cuts a long one to kRecordSize. The fill then
        // zeroes everything from kCarried on, where kCarried is kPackedSize × 7 / 8 (16 packed
        // bytes would give 14).
        std::fill(entry.begin() + static_cast<std::ptrdiff_t>(kCarried), entry.end(), std::uint8_t{0});
        bank.insert(bank.end(), entry.begin(), entry.end());
    }
    // When every message was damaged, no bank is added and only the notice is shown; otherwise the
    // bank is added and the notice follows it.
    if (damaged == kEntries) {
        dialogs().message(damagedDumpsNotice(damaged, kind));
        return;
    }
    add_Bank(bank, name);
    if (damaged > 0) dialogs().message(damagedDumpsNotice(damaged, kind));
}

template <class Kind>
void Phantom_Class<Kind>::menu_LoadFromProgramBank(long long bankNumber) {
    if (!ACTIVE) return;
    Bytes bank;
    bank.reserve(kBankSize);
    for (long long n = 0; n < kEntries; ++n) {
        // Any entry that the instrument side lacks, or holds short, stops the load with no bank
        // and no message.
        const Record* r = Kind::instrumentEntry(bankNumber, n);
        if (!r || !complete(*r)) return;
        bank.insert(bank.end(), r->Data->begin(), r->Data->end());
    }
    add_Bank(bank, "Zezu4 Bank " + more_fun_Module::FormatBank(bankNumber));
}

template <class Kind>
void Phantom_Class<Kind>::menu_LoadFromGeneticsTopOffSpring() {
    if (!ACTIVE) return;
    Record init;
    init.INITIALIZE();
    const Bytes initBlock = init.GetData();
    auto entryOf = [&](long long i) {
        const Record* r = Kind::keeper(i);
        return r && complete(*r) ? *r->Data : initBlock;
    };
    const long long count = Kind::keeperCount();
    long long number = 1;
    Bytes bank;
    bank.reserve(kBankSize);
    // Keepers fill banks of kEntries in order, and a full bank is added only when the next keeper
    // arrives; the last bank is padded with initialized entries. Were kEntries 4, ten keepers
    // would give banks 1 and 2 full and bank 3 with two keepers and two initialized entries. Eight
    // would give exactly two banks, and none would give one initialized bank, "Top Offspring 1".
    for (long long i = 0; i < count; ++i) {
        if (bank.size() == kBankSize) {
            add_Bank(bank, "Top Offspring " + std::to_string(number++));
            bank.clear();
        }
        const Bytes e = entryOf(i);
        bank.insert(bank.end(), e.begin(), e.end());
    }
    while (bank.size() < kBankSize) bank.insert(bank.end(), initBlock.begin(), initBlock.end());
    add_Bank(bank, "Top Offspring " + std::to_string(number));
}

template <class Kind>
void Phantom_Class<Kind>::add_Bank(const Bytes& data, const std::string& name) {
    // A block of any other size is dropped without a message.
    if (data.size() != kBankSize) return;
    // uCount() + 1 is the number of banks held, so adding stops at kMaxBanks, the most that
    // bankCount reads back.
    if (uCount() + 1 >= kMaxBanks) {
        dialogs().message("The collection already holds " + std::to_string(kMaxBanks) +
                          " banks. Remove a bank before adding another.");
        return;
    }
    DATA.push_back(data);
    const std::string clean = withoutLineBreaks(name);
    // A name under three characters gives way to the new bank's number: with four banks already
    // held, "A" is stored as "5".
    BANK_NAME.push_back(clean.size() < 3 ? std::to_string(uCount() + 1) : clean);

    PhantomList* banks = LIST_BANK();
    if (!banks) return;
    // Only the new row is appended; the rest of the list is left as it is.
    banks->addRow(std::to_string(banks->rowCount() + 1) + ".");
    banks->setCell(banks->rowCount() - 1, 1, BANK_NAME.back());
    // The host's change handler shows the new bank.
    banks->selectRow(banks->rowCount() - 1);
    if (PhantomList* entries = LIST_PROG()) entries->selectRow(0);
    phan_BANK = bankSelection();
    phan_PROG = entrySelection();
}

template <class Kind>
bool Phantom_Class<Kind>::entryExists(long long bank, long long prog) const {
    // uCount() is the last bank index, so bank may equal it; a bank of the wrong size has no
    // entries.
    return bank >= 0 && bank <= uCount() && prog >= 0 && prog < kEntries &&
           DATA[static_cast<std::size_t>(bank)].size() == kBankSize;
}

template <class Kind>
Bytes Phantom_Class<Kind>::get_prgData(long long bank, long long prog) const {
    if (!entryExists(bank, prog)) return {};
    // Entry k occupies kRecordSize bytes from k × kRecordSize; the result is a copy.
    const auto begin = DATA[static_cast<std::size_t>(bank)].begin() + static_cast<std::ptrdiff_t>(prog * kRecordSize);
    return Bytes(begin, begin + static_cast<std::ptrdiff_t>(kRecordSize));
}

template <class Kind>
void Phantom_Class<Kind>::set_prgData(long long bank, long long prog, const Bytes& data) {
    // Only the first kRecordSize bytes are used; shorter data, or a missing entry, leaves the bank
    // unchanged.
    if (!entryExists(bank, prog) || data.size() < kRecordSize) return;
    std::copy(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(kRecordSize),
              DATA[static_cast<std::size_t>(bank)].begin() + static_cast<std::ptrdiff_t>(prog * kRecordSize));
}

template <class Kind>
void Phantom_Class<Kind>::EXE_AddInitializedBank() {
    Record initial;
    initial.INITIALIZE();
    const Bytes one = initial.GetData();
    Bytes bank;
    bank.reserve(kBankSize);
    for (long long i = 0; i < kEntries; ++i) bank.insert(bank.end(), one.begin(), one.end());
    add_Bank(bank, kInitialBank);
}

template <class Kind>
void Phantom_Class<Kind>::menu_EditAddIntializedbank() {
    if (ACTIVE) EXE_AddInitializedBank();
}

template <class Kind>
void Phantom_Class<Kind>::menu_EditClearBank() {
    if (!ACTIVE) return;
    const long long i = bankSelection();
    if (i < 0 || i > uCount()) return;
    // The bank and its name are erased at the same index so the two vectors stay paired. fillLists
    // then reselects, emptying the entry list if the old row is gone, and Select_Bank shows
    // whatever is selected.
    DATA.erase(DATA.begin() + static_cast<std::ptrdiff_t>(i));
    BANK_NAME.erase(BANK_NAME.begin() + static_cast<std::ptrdiff_t>(i));
    fillLists();
    Select_Bank();
}

template <class Kind>
void Phantom_Class<Kind>::menu_EditNewCollection() {
    enum { kYes, kNo, kCancel };
    const int answer = dialogs().ask("Save Current Collection?", {"Yes", "No", "Cancel"}, AskStyle::Question);
    // Yes saves first, and a save that is cancelled or fails keeps the collection. An empty
    // collection goes on, because there was nothing to save. Cancel, or any other answer, keeps
    // the collection too.
    if (answer == kYes) {
        // Only a collection that is safely on disk may be replaced.
        const SaveOutcome saved = File_Save_Set();
        if (saved != SaveOutcome::Written && saved != SaveOutcome::Empty) return;
    } else if (answer != kNo) {
        return;
    }
    DATA.clear();
    BANK_NAME.clear();
    // A new collection always starts with one initialized bank.
    EXE_AddInitializedBank();
    fillLists();
}

template <class Kind>
PhantomList* Phantom_Class<Kind>::LIST_BANK() const {
    // The newest binding is the pair in use; earlier ones remain for when it is released.
    return bindings_.empty() ? nullptr : bindings_.back().bank.get();
}

template <class Kind>
PhantomList* Phantom_Class<Kind>::LIST_PROG() const {
    return bindings_.empty() ? nullptr : bindings_.back().entries.get();
}

template <class Kind>
long long Phantom_Class<Kind>::bankSelection() const {
    const PhantomList* l = LIST_BANK();
    return l ? l->selectedIndex() : -1;
}

template <class Kind>
long long Phantom_Class<Kind>::entrySelection() const {
    const PhantomList* l = LIST_PROG();
    return l ? l->selectedIndex() : -1;
}

template <class Kind>
void Phantom_Class<Kind>::populate(PhantomList& bankList, PhantomList& entryList) {
    // Bindings that share either list with this pair, or whose lists are gone, are dropped before
    // the pair becomes the newest.
    std::erase_if(bindings_, [&](const Binding& b) {
        return b.bank.refersTo(&bankList) || b.entries.refersTo(&entryList) || !b.bank.get() || !b.entries.get();
    });
    bindings_.push_back({PhantomListRef(&bankList), PhantomListRef(&entryList)});
    fillLists();
}

template <class Kind>
void Phantom_Class<Kind>::release(const PhantomList& bankList, const PhantomList& entryList) {
    // Whether the pair in use is the one going is read before erasing. Bindings with a list gone
    // are then popped from the back until the newest has both lists, and the lists are refilled
    // only when the pair in use changed.
    const bool wasBound = !bindings_.empty() &&
                          (bindings_.back().bank.refersTo(&bankList) || bindings_.back().entries.refersTo(&entryList));
    std::erase_if(bindings_,
                  [&](const Binding& b) { return b.bank.refersTo(&bankList) || b.entries.refersTo(&entryList); });
    while (!bindings_.empty() && (!bindings_.back().bank.get() || !bindings_.back().entries.get()))
        bindings_.pop_back();
    if (wasBound && !bindings_.empty()) refreshBound();
}

template <class Kind>
void Phantom_Class<Kind>::refreshBound() {
    // The factory view's bank list stays hidden and keeps its selection.
    if (ACTIVE)
        fillLists();
    else
        Change_FactoryList(lastFactory_);
}

template <class Kind>
void Phantom_Class<Kind>::fillLists() {
    PhantomList* banks = LIST_BANK();
    if (!banks) return;
    banks->clearRows();
    for (long long i = 0; i <= uCount(); ++i) {
        // Banks are numbered from 1 with a dot: index 0 shows "1.".
        banks->addRow(std::to_string(i + 1) + ".");
        banks->setCell(i, 1, BANK_NAME[static_cast<std::size_t>(i)]);
    }
    // phan_BANK carries the selection across a refill. When it is no longer a row, as after
    // clearing the bank at the end, nothing is selected and the entry list is emptied.
    if (phan_BANK < banks->rowCount()) {
        // The host's change handler shows the bank.
        banks->selectRow(phan_BANK);
    } else {
        banks->selectRow(-1);
        if (PhantomList* entries = LIST_PROG()) {
            entries->clearRows();
            entries->selectRow(-1);
        }
    }
    // The entry selection is restored the same way, then both indexes are read back from the
    // lists.
    if (PhantomList* entries = LIST_PROG(); entries && phan_PROG < entries->rowCount()) entries->selectRow(phan_PROG);
    phan_BANK = bankSelection();
    phan_PROG = entrySelection();
    // When banks are present and none is selected, the first one is chosen.
    if (phan_BANK < 0 && LIST_BANK() && LIST_BANK()->rowCount() > 0) LIST_BANK()->selectRow(0);
}

template <class Kind>
void Phantom_Class<Kind>::showEntry(PhantomList& list, long long row) {
    const Record& r = PHAN_P[static_cast<std::size_t>(row)];
    // A short record (a damaged factory section) shows empty cells.
    list.setCell(row, 1, complete(r) ? r.Name() : std::string());
    list.setCell(row, 2, complete(r) ? r.Category() : std::string());
}

template <class Kind>
void Phantom_Class<Kind>::Select_Bank() {
    PhantomList* banks = LIST_BANK();
    PhantomList* entries = LIST_PROG();
    if (!banks || banks->rowCount() == 0 || !entries) return;
    // The selected bank's entries are copied into PHAN_P, each in a block of its own, so edits
    // stay out of DATA until Update_Row writes them back.
    phan_BANK = banks->selectedIndex();
    if (phan_BANK < 0) return;
    if (phan_BANK > uCount() || DATA[static_cast<std::size_t>(phan_BANK)].size() != kBankSize) return;
    entries->clearRows();
    for (long long i = 0; i < kEntries; ++i) {
        PHAN_P[static_cast<std::size_t>(i)].Data = std::make_shared<Bytes>(get_prgData(phan_BANK, i));
        entries->addRow(FormatPhan(i));
        showEntry(*entries, i);
    }
    // The previously selected entry row is selected again in the new bank.
    entries->selectRow(phan_PROG);
    phan_BANK = bankSelection();
    phan_PROG = entrySelection();
}

template <class Kind>
bool Phantom_Class<Kind>::assert_BP() {
    // Both indexes are read fresh from the lists, so the actions that start here work on what the
    // lists show; false when either list has no selection.
    phan_BANK = bankSelection();
    phan_PROG = entrySelection();
    return phan_BANK >= 0 && phan_PROG >= 0;
}

template <class Kind>
void Phantom_Class<Kind>::Update_Row(long long row) {
    // The row is repainted from PHAN_P and its record copied into the selected bank of DATA; a
    // record without a block changes only the cells.
    if (!assert_BP() || row < 0 || row >= kEntries) return;
    PhantomList* entries = LIST_PROG();
    if (!entries || row >= entries->rowCount()) return;
    showEntry(*entries, row);
    const Record& r = PHAN_P[static_cast<std::size_t>(row)];
    if (r.Data) set_prgData(phan_BANK, row, *r.Data);
}

template <class Kind>
std::vector<long long> Phantom_Class<Kind>::get_Selected() {
    if (!assert_BP()) return {};
    // LIST_PROG() is not null here, because an entry selection of 0 or more needs an entry list.
    return LIST_PROG()->selectedRows();
}

template <class Kind>
std::string Phantom_Class<Kind>::FormatPhan(long long i) {
    return std::to_string(i + 1);
}

template <class Kind>
void Phantom_Class<Kind>::EXE_renamePhantomRow(long long row) {
    PhantomList* entries = LIST_PROG();
    if (!entries || row < 0 || row >= kEntries || row >= entries->rowCount()) return;
    Record& r = PHAN_P[static_cast<std::size_t>(row)];
    if (!complete(r)) return;
    // The new name comes from the edited cell; DATA changes only for the user collection with a
    // bank selected.
    r.SetName(entries->cell(row, 1));
    if (ACTIVE && bankSelection() >= 0) Update_Row(row);
}

template <class Kind>
void Phantom_Class<Kind>::EXE_renamePhantomBank(long long row) {
    PhantomList* banks = LIST_BANK();
    if (!ACTIVE || !banks || banks->selectedIndex() < 0) return;
    if (row < 0 || row > uCount() || row >= banks->rowCount()) return;
    // A bank name edited in its cell is stored without line breaks, which keeps one line per name
    // in the file.
    BANK_NAME[static_cast<std::size_t>(row)] = withoutLineBreaks(banks->cell(row, 1));
}

template <class Kind>
void Phantom_Class<Kind>::EXE_ChangeCategory() {
    if (!ACTIVE || !assert_BP() || phan_PROG >= kEntries) return;
    const int category = Kind::popCategory();
    // A negative category means the pop-up was left without a choice.
    if (category < 0) return;
    Record& r = PHAN_P[static_cast<std::size_t>(phan_PROG)];
    if (!complete(r)) return;
    r.SetCat(category);
    Update_Row(phan_PROG);
    if (PhantomList* entries = LIST_PROG()) entries->selectRow(phan_PROG);
    phan_BANK = bankSelection();
    phan_PROG = entrySelection();
}

template <class Kind>
void Phantom_Class<Kind>::EXE_ChangeName() {
    if (!ACTIVE || !assert_BP()) return;
    renwin::Set_RenamePhan(phan_PROG);
    // After Set_RenamePhan returns, the row is repainted and written back.
    Update_Row(phan_PROG);
}

template <class Kind>
void Phantom_Class<Kind>::menu_EditRename() {
    EXE_ChangeName();
}

template <class Kind>
void Phantom_Class<Kind>::selectRun(long long first, long long last) {
    if (PhantomList* entries = LIST_PROG()) {
        // The run is clamped to the last row and never ends before first: first 5 with last 4
        // selects row 5 alone.
        const long long end = std::min(last, entries->rowCount() - 1);
        entries->selectRows(first, std::max(first, end));
    }
    phan_BANK = bankSelection();
    phan_PROG = entrySelection();
}

template <class Kind>
void Phantom_Class<Kind>::menu_EditAddCurrentProgram() {
    // Only asks for a dump to the phantom; nothing is written here.
    Kind::requestToPhantom();
}

template <class Kind>
bool Phantom_Class<Kind>::EXE_AddCurrentProg(const std::string& name, long long category, bool ask) {
    // With ask false no dialog appears, and a missing list or destination just returns false.
    if (!ACTIVE) return false;
    if (ask) {
        const PhantomList* banks = LIST_BANK();
        if (!banks || banks->rowCount() == 0) {
            dialogs().message(kNoBanks);
            return false;
        }
    }
    if (phan_BANK < 0 || phan_PROG < 0 || phan_PROG >= kEntries) {
        if (ask) dialogs().message(kSelectDestination);
        return false;
    }
    Record& entry = PHAN_P[static_cast<std::size_t>(phan_PROG)];
    // An entry whose name is 16 spaces is replaced without asking. Answer 0 is Yes, so No or
    // Cancel keeps the entry.
    if (ask && complete(entry) && entry.Name() != std::string(16, ' ')) {
        enum { kYes };
        const int answer = dialogs().ask("Replace " + entry.trimName() + "?", {"Yes", "No", "Cancel"},
                                         AskStyle::Question);
        if (answer != kYes) return false;
    }
    // Prepared on a copy: the edit buffer keeps the name the instrument has.
    const Record* edit = Kind::editBuffer();
    if (!edit || !complete(*edit)) return false;
    Record prepared = *edit;
    prepared.SetName(name);
    prepared.SetCat(category);
    // The question may have let a reply or a bank switch in: the slot is read again.
    if (phan_PROG < 0 || phan_PROG >= kEntries) return false;
    PHAN_P[static_cast<std::size_t>(phan_PROG)].SetData(prepared.GetData());
    Update_Row(phan_PROG);
    selectRun(phan_PROG, phan_PROG);
    return true;
}

template <class Kind>
void Phantom_Class<Kind>::EXE_CopyFromPhantom() {
    if (!assert_BP()) return;
    auto& library = Kind::library();
    bool restart = true;
    // restart is true only for the first row, and rows past kEntries end the loop.
    for (long long row : LIST_PROG()->selectedRows()) {
        if (row >= kEntries) break;
        // Incomplete entries (a damaged factory bank) are not taken.
        library.copy_Add_OneProgram(PHAN_P[static_cast<std::size_t>(row)], restart);
        restart = false;
    }
}

template <class Kind>
void Phantom_Class<Kind>::EXE_PasteToPhantom() {
    if (!ACTIVE || !assert_BP()) return;
    // The buffer is read from a copy: an update may not touch what it reads.
    const auto& library = Kind::library();
    // A stale COPY_COUNT is clamped to the buffer's size, so no more records are read than it
    // holds.
    const long long count = std::clamp<long long>(library.COPY_COUNT, 0, static_cast<long long>(library.COPY.size()));
    if (count == 0) return;
    const std::vector<Record> records(library.COPY.begin(), library.COPY.begin() + static_cast<std::ptrdiff_t>(count));
    const long long s = phan_PROG;
    long long d = s;
    // Records go into consecutive rows from the selected one. d advances past a skipped short
    // record too, so each record keeps its offset, and rows past kEntries are not written.
    for (const Record& r : records) {
        if (d >= kEntries) break;
        // A short record leaves its slot as it was.
        if (complete(r)) {
            PHAN_P[static_cast<std::size_t>(d)].CopyFrom(r);
            Update_Row(d);
        }
        ++d;
    }
    selectRun(s, d - 1);
}

template <class Kind>
void Phantom_Class<Kind>::EXE_InitializePhantom() {
    if (!ACTIVE || !assert_BP()) return;
    const long long s = phan_PROG;
    long long n = 0;
    for (long long row : get_Selected()) {
        if (row >= kEntries) break;
        PHAN_P[static_cast<std::size_t>(row)].INITIALIZE();
        Update_Row(row);
        ++n;
    }
    // Selects a run of n rows from phan_PROG; with n 0, the clamp in selectRun keeps row s
    // selected.
    selectRun(s, s + n - 1);
}

template <class Kind>
void Phantom_Class<Kind>::Send_and_edit() {
    if (!assert_BP() || phan_PROG >= kEntries) return;
    Kind::sendAndEdit(PHAN_P[static_cast<std::size_t>(phan_PROG)]);
    EditX::ShowEditor();
}

template <class Kind>
std::string Phantom_Class<Kind>::String_PhantomRange(long long first, long long last) const {
    // Both ends are clamped into the bank. One row gives "5  Name" untrimmed, neighbours give "5
    // A and 6  B", and wider runs give "5  A... to 9  B".
    first = std::clamp<long long>(first, 0, kEntries - 1);
    last = std::clamp<long long>(last, 0, kEntries - 1);
    auto end = [this](long long i) {
        const Record& r = PHAN_P[static_cast<std::size_t>(i)];
        return std::to_string(i + 1) + "  " + (complete(r) ? r.trimName() : std::string());
    };
    const std::string a = end(first);
    if (first == last) return a;
    return trimBlanks(a) + (last == first + 1 ? " and " : "... to ") + trimBlanks(end(last));
}

template <class Kind>
Bytes Phantom_Class<Kind>::collectPhantomBank() const {
    Bytes out;
    out.reserve(kBankSize);
    for (const Record& r : PHAN_P) {
        // Records are joined in shown order; a short or empty record makes the bank that much
        // shorter.
        const Bytes block = r.GetData();
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

template <class Kind>
void Phantom_Class<Kind>::construct_PROG_Popmenu(long long x, long long y) {
    if (!assert_BP() || phan_PROG >= kEntries) return;
    const std::vector<long long> sel = get_Selected();
    if (sel.empty()) return;
    // A single selection uses captions with the shown record's name; several use the range text.
    const bool one = sel.size() == 1;
    const Record& shown = PHAN_P[static_cast<std::size_t>(phan_PROG)];
    const std::string name = complete(shown) ? shown.Name() : std::string();
    const std::string range = String_PhantomRange(sel.front(), sel.back());
    const auto& library = Kind::library();
    const long long copies = std::clamp<long long>(library.COPY_COUNT, 0, static_cast<long long>(library.COPY.size()));

    std::vector<std::pair<std::string, long long>> items;
    // The factory view offers Copy only. The user collection adds Add Current, Paste when the copy
    // buffer holds records, a separator and Initialize.
    if (ACTIVE) items.push_back({"Add Current Program ", kAddCurrent});
    items.push_back({one ? "Copy " + name : "Copy: " + range, kCopy});
    if (ACTIVE && copies > 0) {
        std::string paste = "Paste " + library.COPY.front().trimName();
        // With several copied records, Paste names the first and the last.
        if (copies > 1) paste += "..." + library.COPY[static_cast<std::size_t>(copies - 1)].trimName();
        items.push_back({paste, kPaste});
    }
    if (ACTIVE) items.push_back({"-", 0});
    if (ACTIVE) items.push_back({one ? "Initialize " + name : "Initialize: " + range, kInitialize});

    std::vector<std::string> captions;
    for (const auto& item : items) captions.push_back(item.first);
    // Coordinates are clamped to ±1000000 so the cast to int cannot overflow.
    auto screen = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -1000000, 1000000)); };
    const int chosen = Program_Module::PopMenu(captions, screen(x), screen(y));
    // A negative or out-of-range choice means nothing was picked; the separator's code 0 runs
    // nothing.
    if (chosen < 0 || chosen >= static_cast<int>(items.size())) return;
    const long long code = items[static_cast<std::size_t>(chosen)].second;
    if (code != 0) EXE_PROG_menu(code);
}

template <class Kind>
void Phantom_Class<Kind>::EXE_PROG_menu(long long code) {
    if (!assert_BP()) return;
    switch (code) {
        case kCopy:
            EXE_CopyFromPhantom();
            return;
        case kPaste:
            EXE_PasteToPhantom();
            return;
        case kRename:
            EXE_ChangeName();
            return;
        case kInitialize:
            EXE_InitializePhantom();
            return;
        case kAddCurrent:
            Kind::requestToPhantom();
            return;
        default:
            return;
    }
}

template <class Kind>
void Phantom_Class<Kind>::EXE_drag_ToPhantom(const DragItem& item) {
    if (!ACTIVE) return;
    if (!assert_BP() || phan_PROG >= kEntries) {
        dialogs().message(kSelectDropDestination);
        return;
    }
    // Only these three drag texts are taken; any other is ignored without a message.
    if (item.text != "drag t4 prog" && item.text != "drag t4 prog2" && item.text != "drag to lib") return;
    auto& library = Kind::library();
    // A stale or foreign drop must not write what an old drag left behind.
    if (!DragRegistry::isLive(item.id) || item.id != library.DRAG_ID) return;
    // The drag count is clamped to the records held, so an overstated count reads no further than
    // the buffer.
    const long long n = std::clamp<long long>(library.DRAG_COUNT, 0, static_cast<long long>(library.DRAG.size()));
    if (n == 0) return;
    const long long s = phan_PROG;
    auto label = [this](long long i) {
        const Record& r = PHAN_P[static_cast<std::size_t>(i)];
        return FormatPhan(i) + " " + (complete(r) ? r.trimName() : std::string());
    };
    std::string question = "Replace: " + label(s);
    // The question names the first target and, for several records, the last one, clamped to the
    // bank's final entry.
    if (n > 1) question += "...  ..." + label(std::min(s + n - 1, kEntries - 1));
    question += "?";
    enum { kYes };
    if (dialogs().ask(question, {"Yes", "No"}, AskStyle::Question) != kYes) return;
    // Taken from a copy; each entry gets a block of its own.
    const std::vector<Record> records(library.DRAG.begin(), library.DRAG.begin() + static_cast<std::ptrdiff_t>(n));
    for (long long i = 0; i < n; ++i) {
        const long long d = s + i;
        if (d >= kEntries) break;
        const Record& r = records[static_cast<std::size_t>(i)];
        // A short dragged record leaves its target as it was but still uses up its row.
        if (!complete(r)) continue;
        PHAN_P[static_cast<std::size_t>(d)].SetData(r.GetData());
        Update_Row(d);
    }
    // drag_ToPhantom runs only after the rows are written, and not when the question is declined.
    library.drag_ToPhantom();
}

template <class Kind>
void Phantom_Class<Kind>::Change_FactoryList(long long n) {
    // GONOT, or an n of -1, leaves the view as it is; otherwise n is kept so that refreshBound can
    // show the same section again.
    if (Declarations::GONOT || n == -1) return;
    lastFactory_ = n;
    const std::string number = std::to_string(Kind::factorySection(n));
    const std::string tag = std::string("T4 ") + Kind::kFactoryTag + " " + number;
    const Bytes tail(tag.begin(), tag.end());
    Bytes head = tail;
    head.push_back('>');
    Bytes end{'<'};
    end.insert(end.end(), tail.begin(), tail.end());
    // The section lies between markers built from the tag: with tag X and section 3, it lies
    // between "T4 X 3>" and "<T4 X 3".
    const Bytes section = VUV_FileL_Module::GET_DATA_FROM_FILE(head, end, _x_zevevurazu::zevevurazu());

    std::vector<std::vector<std::string>> rows;
    rows.reserve(kEntries);
    for (long long i = 0; i < kEntries; ++i) {
        // A short section leaves the last records short or empty.
        const std::size_t from = std::min(section.size(), static_cast<std::size_t>(i) * kRecordSize);
        const std::size_t to = std::min(section.size(), from + kRecordSize);
        Record& r = PHAN_P[static_cast<std::size_t>(i)];
        // Each record is reset before its block is set, so nothing from a bank shown earlier
        // remains.
        r = Record{};
        r.SetData(Bytes(section.begin() + static_cast<std::ptrdiff_t>(from),
                        section.begin() + static_cast<std::ptrdiff_t>(to)));
        char label[8];
        // Labels are 0-based and three digits wide: entry 7 shows "007", unlike FormatPhan's
        // 1-based numbers.
        std::snprintf(label, sizeof label, "%03lld", i);
        rows.push_back({label, complete(r) ? r.Name() : std::string(), complete(r) ? r.Category() : std::string()});
    }
    // One fill, no row by row.
    if (PhantomList* entries = LIST_PROG()) {
        entries->fillRows(rows);
        entries->selectRow(0);
    }
    phan_BANK = bankSelection();
    phan_PROG = entrySelection();
}

template <class Kind>
Bytes Phantom_Class<Kind>::export_Str(long long bank) const {
    const Bytes* stored = export_Mem(bank);
    return stored ? *stored : Bytes{};
}

template <class Kind>
const Bytes* Phantom_Class<Kind>::export_Mem(long long bank) const {
    if (bank < 0 || bank > uCount()) return nullptr;
    // The pointer points into DATA and holds only until DATA next changes.
    return &DATA[static_cast<std::size_t>(bank)];
}

template <class Kind>
Bytes Phantom_Class<Kind>::Format_PhProgram_Bank(long long bank, bool) const {
    Bytes out;
    for (long long k = 0; k < kEntries; ++k) {
        // Each shown record becomes one set message that carries the target bank and the record's
        // own index k.
        const Record& r = PHAN_P[static_cast<std::size_t>(k)];
        Bytes m;
        if constexpr (std::same_as<Record, T4_Program>)
            m = VUV_Format::Format_Program_Set(r, bank, k);
        else
            m = VUV_Format::Format_Combo_Set(r, bank, k);
        out.insert(out.end(), m.begin(), m.end());
    }
    return out;
}

template <class Kind>
bool Phantom_Class<Kind>::shownBankComplete() const {
    return std::all_of(PHAN_P.begin(), PHAN_P.end(), [](const Record& r) { return complete(r); });
}

template <class Kind>
std::string Phantom_Class<Kind>::exportName(long long bank) const {
    const std::string fallback = "Zezu4 Bank " + more_fun_Module::FormatBank(bank);
    // In the factory view the caption callback wins when it is set and answers. The user
    // collection names its selected bank, followed by the bank number in brackets.
    if (!ACTIVE) {
        if (factoryListCaption)
            if (auto caption = factoryListCaption()) return *caption;
        return fallback;
    }
    if (uCount() >= 0 && phan_BANK >= 0 && phan_BANK <= uCount())
        return BANK_NAME[static_cast<std::size_t>(phan_BANK)] + " (" + more_fun_Module::FormatBank(bank) + ")";
    return fallback;
}

template <class Kind>
void Phantom_Class<Kind>::menu_ExportBank(long long bank) {
    const std::string suggested = exportName(bank);
    // Export needs every shown record to be complete; otherwise nothing is written.
    if (!shownBankComplete()) {
        dialogs().message(kNotComplete);
        return;
    }
    const Bytes messages = Format_PhProgram_Bank(bank, true);
    // The bank's own file type is offered alongside raw SysEx.
    const FileType& own = std::same_as<Record, T4_Program> ? Ph_FileTypes::ProgramBank() : Ph_FileTypes::ComboBank();
    // A failed write is reported by the save itself; a cancel stays silent.
    FileH::File_Save_As(messages, Kind::kExportTitle, {&Ph_FileTypes::RawSysexData(), &own}, suggested);
}

template <class Kind>
void Phantom_Class<Kind>::menu_MIDIDumpBanktoBank(long long bank) {
    constexpr bool kPrograms = std::same_as<Record, T4_Program>;
    // Program banks are numbered 0 to 3; combo sends have no bank check.
    if (kPrograms && (bank < 0 || bank > 3)) return;
    // Taken before the question: its modal loop may let a reply change PHAN_P.
    std::vector<Record> snapshot(PHAN_P.begin(), PHAN_P.end());
    if (!shownBankComplete()) {
        dialogs().message(kNotComplete);
        return;
    }
    const std::string question = kPrograms ? "Send to Zezu4 Bank " + more_fun_Module::FormatBank(bank) + "?"
                                           : "Send to Zezu4 Combo Bank?";
    enum { kYes };
    if (dialogs().ask(question, {"Yes", "No"}, AskStyle::Question) != kYes) return;
    if constexpr (kPrograms)
        M_TRAN::ShowMe_P(bank, std::move(snapshot));
    else
        M_TRAN::ShowMe_C(std::move(snapshot));
}

// The template's members are defined only in this file, so these two instantiations provide the
// program and combo classes to other files.
template class Phantom_Class<PhantomProgramKind>;
template class Phantom_Class<PhantomComboKind>;

void FileH::installTargets() {
    // Each hook reaches its collection only while that object exists; before then, a reply does
    // nothing.
    Transmit_Support::programTargets.addToPhantom = [](const std::string& name, int category, bool ask) {
        if (Ph_P) Ph_P->EXE_AddCurrentProg(name, category, ask);
    };
    Transmit_Support::comboTargets.addToPhantom = [](const std::string& name, int category, bool ask) {
        if (Ph_C) Ph_C->EXE_AddCurrentProg(name, category, ask);
    };
}

}  // namespace vx

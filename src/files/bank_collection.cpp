/*
 * Provides the loader and saver windows for program and combo bank collections. A loader reads a
 * sysex collection or raw bank data into the shared LoaderBanks (four program banks or one combo
 * bank), lists each bank that holds data with its count, and shows a chosen source bank's 128
 * slots; choosing a destination then shows the send button. A saver toggles banks of the edited
 * declaration, joins their bank dumps and writes them through a save dialog. Each window class
 * keeps one instance per kind in a static slot, created with its menu handlers and a "show"
 * notice; Close removes the handlers, notifies and drops the slot, and each change is announced
 * through changed().
 */
#include "files/bank_collection.h"

#include <algorithm>
#include <filesystem>

#include "base/atomic_file.h"
#include "base/dialog_service.h"
#include "base/file_helpers.h"
#include "base/menu_handlers.h"
#include "base/services.h"
#include "files/file_types.h"
#include "files/files_module.h"
#include "files/sysex_class.h"
#include "files/vuv_filel_module.h"
#include "params/edit_state.h"
#include "performance/key_play_module.h"
#include "records/module_gensupport.h"
#include "sysex/dump_tests.h"
#include "transfer/bank_objects.h"
#include "transfer/transmit_progress.h"

namespace vx {
namespace {

constexpr int kKeyHome = 1;
constexpr int kKeyEscape = 27;
// Widths of the contents list's three columns: label, name and category.
const std::vector<int> kContentWidths{80, 160, 140};

// The single instances of a window class, program and combo.
template <class Window>
std::array<std::shared_ptr<Window>, 2>& instances() {
    // Slot 0 holds the program window and slot 1 the combo window, one array per window class.
    static std::array<std::shared_ptr<Window>, 2> made{};
    return made;
}
std::array<std::shared_ptr<BankLoader>, 2>& loaders() { return instances<BankLoader>(); }

// Every kind other than Program maps to slot 1.
std::size_t slotOf(CollectionKind kind) { return kind == CollectionKind::Program ? 0 : 1; }

template <class Record>
bool whole(const Record& r) {
    // A record is whole only when it has data of exactly its block size.
    return r.Data && r.Data->size() == Record::kBlockSize;
}

// One row of the loader's contents list: label, name and category of a whole
// record, else only the empty-slot text.
template <class Record>
CollectionList::Row contentRow(const Record* record, const std::string& label) {
    if (record && whole(*record)) return {label, record->Name(), record->Category()};
    // Anything else fills only the category column, with the empty-slot text.
    return {"", "", BankCollectionFrame::kEmptySlot};
}

}  // namespace

namespace LoaderBanks {
void reset() {
    // Program banks are cleared and the combo bank dropped, so the next loader starts with nothing
    // read.
    programs = {};
    combo.reset();
}
}  // namespace LoaderBanks

// The frame.

BankCollectionFrame::BankCollectionFrame(CollectionKind k, std::string t) : kind(k), topic(std::move(t)) {
    // Four rows of buttons for program banks, one for the combo bank.
    const int n = kind == CollectionKind::Program ? 4 : 1;
    PushL.resize(static_cast<std::size_t>(n));
    NoP.resize(static_cast<std::size_t>(n));
}

// Handlers are removed here too, for windows dropped without Close.
BankCollectionFrame::~BankCollectionFrame() { MenuHandlers::RemoveWindowHandlers(this); }

void BankCollectionFrame::changed(const char* what) { notifier().notify(topic, noticeIndex(), 0, what); }

void BankCollectionFrame::Close() {
    // A second Close does nothing.
    if (!Open) return;
    Open = false;
    MenuHandlers::RemoveWindowHandlers(this);
    changed("closed");
    forgetInstance();  // may end this object: nothing after it
}

bool BankCollectionFrame::Event_KeyDown(const std::string& key) {
    // The first byte is read as unsigned; an empty key gives -1 and falls through to note play.
    const int code = key.empty() ? -1 : static_cast<unsigned char>(key[0]);
    if (code == kKeyHome) return homeAnswer();
    if (code == kKeyEscape) {
        // The answer is taken before Close, which may end this object; only the local survives.
        const bool answer = escapeAnswer();
        Close();
        return answer;
    }
    // Keys other than Home and Escape play notes.
    return Key_Play_Module::PlayNoteON(key);
}

void BankCollectionFrame::addMenuHandlers(const std::vector<std::pair<std::string, std::function<bool()>>>& handlers) {
    // FileQuit is always added, before the caller's handlers, and closes the window.
    MenuHandlers::AddWindowHandler(this, "FileQuit", [this] {
        Close();
        return true;
    });
    for (const auto& [name, handler] : handlers) MenuHandlers::AddWindowHandler(this, name, handler);
}

void BankCollectionFrame::startContent() {
    // A shownBank_ of -1 means no bank's contents are listed.
    shownBank_ = -1;
    LDbank.selected.clear();
    LDbank.rows.clear();
    LDbank.visible = false;
    LDbank.widths = kContentWidths;
}

void BankCollectionFrame::hideBothLists() {
    ContList.visible = false;
    startContent();
}

// The loaders.

BankLoader::BankLoader(CollectionKind k) : BankCollectionFrame(k, kTopic) {
    // One destination button per source button.
    PushA.resize(PushL.size());
    for (int i = 0; i < rows(); ++i) {
        // Program rows take their caption from M_pTRAN; the combo row gets a fixed caption.
        const std::string caption = kind == CollectionKind::Program ? get_BankDest_Format(i) : "COMBO BANK";
        PushL[static_cast<std::size_t>(i)].caption = caption;
        PushA[static_cast<std::size_t>(i)].caption = caption;
        // Rows sit 30 units apart, so row 2 is at kFirstRowTop + 60.
        PushL[static_cast<std::size_t>(i)].top = PushA[static_cast<std::size_t>(i)].top = kFirstRowTop + 30 * i;
    }
    ContList.visible = true;
    ContList.widths = kContentWidths;
}

std::string BankLoader::get_BankDest_Format(long long bank) { return M_pTRAN::get_BankDest_Format(bank); }

std::string BankLoader::BankNameShort(long long bank) {
    // Banks 0 to 3 give "BANK A" to "BANK D", e.g. 2 gives "BANK C"; anything else gives an empty
    // string.
    if (bank < 0 || bank > 3) return {};
    return std::string("BANK ") + static_cast<char>('A' + bank);
}

void BankLoader::button_Source(long long bank) {
    if (!validRow(bank)) return;
    // Source buttons act as a radio group.
    for (int i = 0; i < rows(); ++i) PushL[static_cast<std::size_t>(i)].pressed = i == bank;
    source_Bank = bank;
    // A new source clears the destination, so the send needs a new destination choice.
    if (destin_Bank >= 0) PushA[static_cast<std::size_t>(destin_Bank)].pressed = false;
    destin_Bank = -1;
    display_Content(bank);
}

void BankLoader::button_Destination(long long bank) {
    if (!validRow(bank)) return;
    for (int i = 0; i < rows(); ++i) PushA[static_cast<std::size_t>(i)].pressed = i == bank;
    destin_Bank = bank;
    // The send button moves level with the chosen destination row.
    PushSend.top = PushA[static_cast<std::size_t>(bank)].top;
    PushSend.visible = true;
    changed();
}

void BankLoader::reset_ALL() {
    LDbank.visible = false;
    LDbank.selected.clear();
    shownBank_ = source_Bank = destin_Bank = -1;
    for (int i = 0; i < rows(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Every source button and count is hidden here; present shows again only the banks that
        // hold data.
        PushL[k].visible = false;
        PushL[k].pressed = false;
        PushA[k].pressed = false;
        NoP[k].visible = false;
    }
    LDbank.rows.clear();
    ContList.rows.clear();
    changed();
}

void BankLoader::display_Content(long long bank) {
    hideBothLists();
    // Always 128 rows; a bank outside 0 to 3, or one not read yet, lists as empty slots with no
    // label.
    LDbank.rows.reserve(128);
    if (kind == CollectionKind::Program) {
        // A bank not read yet lists as empty slots.
        const BankpClass* b = bank >= 0 && bank < 4 ? LoaderBanks::programs[static_cast<std::size_t>(bank)].get()
                                                    : nullptr;
        for (int r = 0; r < 128; ++r)
            LDbank.rows.push_back(
                contentRow(b ? &b->PRG[static_cast<std::size_t>(r)] : nullptr, b ? b->get_Prog_Format(r) : ""));
    } else {
        const BankcClass* b = LoaderBanks::combo.get();
        for (int r = 0; r < 128; ++r)
            LDbank.rows.push_back(
                contentRow(b ? &b->PRG[static_cast<std::size_t>(r)] : nullptr, b ? b->get_Prog_Format(r) : ""));
    }
    shownBank_ = bank;
    LDbank.visible = true;
    changed();
}

// Reading.

bool BankLoader::acceptedDump(CollectionKind kind, const Bytes& m) {
    // Byte 4 is the bank for a program dump, so only banks 0 to 3 are accepted; for a combo it is
    // the slot, below 128.
    if (kind == CollectionKind::Program) return Sysex::isProgramDump(m) && m[4] <= 3;
    return Sysex::isComboDump(m) && m[4] < 128;
}

void BankLoader::LoadSysexColection() {
    if (kind == CollectionKind::Program) {
        // Fresh banks each time, so the earlier reading's data is discarded.
        for (int i = 0; i < 4; ++i)
            LoaderBanks::programs[static_cast<std::size_t>(i)] = std::make_shared<BankpClass>(i);
    } else {
        LoaderBanks::combo = std::make_shared<BankcClass>();
    }
    for (const Bytes& m : VUV_FileL_Module::SysexCol) {
        if (!acceptedDump(kind, m)) continue;  // other kinds and foreign messages
        if (kind == CollectionKind::Program) {
            auto& bank = *LoaderBanks::programs[m[4]];
            // Byte 5 is the slot within bank m[4]; NumberOfProg counts accepted dumps rather than
            // distinct slots.
            bank.PRG[m[5]].UnPackR(m);
            bank.Bank_OK = true;
            ++bank.NumberOfProg;
        } else {
            auto& bank = *LoaderBanks::combo;
            bank.PRG[m[4]].UnPackR(m);
            bank.Bank_OK = true;
            ++bank.NumberOfProg;
        }
    }
}

bool BankLoader::LoadBankColection(const Bytes& data) {
    if (kind == CollectionKind::Program) {
        // Only whole banks count, up to four: data 2.5 banks long gives n = 2 and the remainder is
        // ignored.
        const std::size_t n = std::min<std::size_t>(data.size() / kProgramBankBytes, 4);
        // Less than one whole bank returns false before any bank is replaced.
        if (n == 0) return false;
        for (int i = 0; i < 4; ++i)
            LoaderBanks::programs[static_cast<std::size_t>(i)] = std::make_shared<BankpClass>(i);
        for (std::size_t i = 0; i < n; ++i) {
            auto& bank = *LoaderBanks::programs[i];
            for (std::size_t k = 0; k < 128; ++k) {
                // Each program is 400 bytes, at i × kProgramBankBytes + k × 400; banks past n stay
                // as newly made.
                const auto from = data.begin() + static_cast<std::ptrdiff_t>(i * kProgramBankBytes + k * 400);
                bank.PRG[k] = T4_Program{};
                bank.PRG[k].SetData(Bytes(from, from + 400));
                bank.Bank_OK = true;
                ++bank.NumberOfProg;
            }
        }
        return true;
    }
    // A combo bank needs 128 records of 1024 bytes each.
    if (data.size() < kComboBankBytes) return false;
    LoaderBanks::combo = std::make_shared<BankcClass>();
    auto& bank = *LoaderBanks::combo;
    for (std::size_t k = 0; k < 128; ++k) {
        const auto from = data.begin() + static_cast<std::ptrdiff_t>(k * 1024);
        bank.PRG[k] = T4_Combo{};
        bank.PRG[k].SetData(Bytes(from, from + 1024));
        bank.Bank_OK = true;
        ++bank.NumberOfProg;
    }
    return true;
}

std::vector<int> BankLoader::banksWithData() const {
    std::vector<int> banks;
    if (kind == CollectionKind::Program) {
        // A slot without a bank counts as a bank without data.
        for (int k = 0; k < 4; ++k)
            if (const auto& b = LoaderBanks::programs[static_cast<std::size_t>(k)]; b && b->Bank_OK) banks.push_back(k);
    } else if (LoaderBanks::combo && LoaderBanks::combo->Bank_OK) {
        banks.push_back(0);
    }
    return banks;
}

long long BankLoader::loadedCount(int bank) const {
    // The bank argument is ignored for combos, whose single bank is 0.
    if (kind == CollectionKind::Combo) return LoaderBanks::combo ? LoaderBanks::combo->NumberOfProg : 0;
    const auto& b = LoaderBanks::programs[static_cast<std::size_t>(bank)];
    return b ? b->NumberOfProg : 0;
}

bool BankLoader::present(const char* nothingFound) {
    const std::vector<int> banks = banksWithData();
    // With nothing read, a notice is still sent, a message is shown, and false is returned.
    if (banks.empty()) {
        changed();
        dialogs().message(nothingFound);
        return false;
    }
    PushAll = true;
    ContList.widths = {10, 100};
    // Two blank rows come first, then one row per bank: for banks A and C holding 128 programs
    // each, "Bank: BANK A" and "Bank: BANK C", each with "128  programs.".
    ContList.rows = {{"", "", ""}, {"", "", ""}};
    for (int k : banks) {
        const std::string count = std::to_string(loadedCount(k));
        if (kind == CollectionKind::Program)
            ContList.rows.push_back({"", "Bank: " + BankNameShort(k), count + "  programs."});
        else
            ContList.rows.push_back({"", "COMBO BANK", count + "  combos."});
        // The combo bank uses row 0.
        PushL[static_cast<std::size_t>(k)].visible = true;
        NoP[static_cast<std::size_t>(k)].visible = true;
        NoP[static_cast<std::size_t>(k)].text = count;
    }
    ContList.visible = true;
    return true;
}

void BankLoader::preselect(const std::vector<int>& banks, long long destination) {
    // The first bank that holds data, never an empty one.
    if (destination < 0 || banks.empty()) return;
    button_Source(banks.front());
    button_Destination(destination);
}

void BankLoader::Load_SysexToBanks(const std::string& status, long long destination) {
    // The status is set before the reset, and the bank is brought to the front only once the
    // contents are presented.
    StatC = status;
    reset_ALL();
    LoadSysexColection();
    if (!present(kind == CollectionKind::Program ? kNoPrograms : kNoCombos)) return;
    preselect(banksWithData(), destination);
    changed("front");
}

void BankLoader::Load_BanksToBanks(const Bytes& data, const std::string& status, long long destination) {
    StatC = status;
    reset_ALL();
    // Data shorter than a bank replaces nothing, and the earlier reading's
    // banks are not shown under this name.
    if (!LoadBankColection(data)) {
        changed();
        dialogs().message(kNoPrograms);
        return;
    }
    if (!present(kNoPrograms)) return;
    const std::vector<int> banks = banksWithData();
    // Only a single bank is preselected, and PushAll is then turned off.
    if (banks.size() == 1) {
        preselect(banks, destination);
        PushAll = false;
    }
    changed("front");
}

bool BankLoader::Load_Single_Bank_As(long long, const std::string&) { return false; }

bool BankLoader::_FileLoadAllCollectionData_Action() { return false; }

// The result is true whether or not anything is loaded, and only the program loader acts.
bool BankLoader::_FileLoadProgramBank_Action() {
    if (kind == CollectionKind::Program) Load_Single_Bank_As(0, "");
    return true;
}

bool BankLoader::_FileLoadSysexFile_Action() {
    if (kind == CollectionKind::Program) openCollectionFile(kind);
    return true;
}

bool BankLoader::_FileLoadAllData_Action() {
    if (kind == CollectionKind::Program) Files_Module::F_LOAD(Files_Module::kAllData, "", 0);
    return true;
}

bool openCollectionFile(CollectionKind kind) {
    const bool programs = kind == CollectionKind::Program;
    // The filter list holds raw sysex, the kind's bank file, and "All Files".
    std::vector<std::string> filters = filterTexts(
        {&Ph_FileTypes::RawSysexData(), programs ? &Ph_FileTypes::ProgramBank() : &Ph_FileTypes::ComboBank()});
    filters.push_back("All Files (*)");
    auto path = dialogs().openFile("Load Sysex File", filters);
    // Cancelling the dialog returns false with no message.
    if (!path) return false;
    const ReadFile file = readChosenFile(*path);
    const char* nothing = programs ? BankLoader::kNoPrograms : BankLoader::kNoCombos;
    if (!file.bytes) {
        dialogs().message(couldNotRead(*path, file.why));
        return false;
    }
    const auto& data = file.bytes;
    // SortSysexFile fills SysexCol, which both the test below and Load_SysexToBanks read.
    VUV_FileL_Module::SortSysexFile(*data);
    const auto& col = VUV_FileL_Module::SysexCol;
    const bool dumps = std::any_of(col.begin(), col.end(),
                                   [kind](const Bytes& m) { return BankLoader::acceptedDump(kind, m); });
    const std::size_t bankBytes = programs ? BankLoader::kProgramBankBytes : BankLoader::kComboBankBytes;
    // Without an accepted dump, the data is read as raw banks and must hold at least one bank,
    // e.g. a program file shorter than kProgramBankBytes is refused.
    if (!dumps && data->size() < bankBytes) {
        dialogs().message(nothing);
        return false;
    }
    // The file name alone becomes the loader's status text.
    const std::string status = std::filesystem::path(*path).filename().string();
    auto loader = loaderInstance(kind);
    if (dumps) {
        loader->Load_SysexToBanks(status, -1);
        const auto dumpKind = programs ? Sysex::DumpKind::Program : Sysex::DumpKind::Combo;
        // Damaged dumps of this kind are reported after the loader has taken the good ones.
        if (const long long damaged = countDamagedDumps(col, dumpKind); damaged > 0)
            dialogs().message(damagedDumpsNotice(damaged, dumpKind));
    } else {
        loader->Load_BanksToBanks(*data, status, -1);
    }
    return true;
}

void BankLoader::registerHandlers() {
    // The loader's own actions are added after FileQuit.
    addMenuHandlers({
        {"FileLoadAllCollectionData", [this] { return _FileLoadAllCollectionData_Action(); }},
        {"FileLoadProgramBank", [this] { return _FileLoadProgramBank_Action(); }},
        {"FileLoadSysexFile", [this] { return _FileLoadSysexFile_Action(); }},
        {"FileLoadAllData", [this] { return _FileLoadAllData_Action(); }},
    });
}

void BankLoader::forgetInstance() {
    auto& slot = loaders()[slotOf(kind)];
    // The slot is cleared only while it still holds this object, so closing an older window never
    // drops a newer one.
    if (slot.get() == this) slot.reset();
}

std::shared_ptr<BankLoader> loaderInstance(CollectionKind kind) {
    auto& slot = loaders()[slotOf(kind)];
    // Created on first use, with handlers registered and a "show" notice; later calls return the
    // same object.
    if (!slot) {
        slot = std::make_shared<BankLoader>(kind);
        slot->registerHandlers();
        slot->changed("show");
    }
    return slot;
}

// Never creates; may return an empty pointer.
std::shared_ptr<BankLoader> existingLoader(CollectionKind kind) { return loaders()[slotOf(kind)]; }

// The savers.

SysexSaver::SysexSaver(CollectionKind k) : BankCollectionFrame(k, kTopic) {
    for (int i = 0; i < rows(); ++i) {
        auto& b = PushL[static_cast<std::size_t>(i)];
        b.caption = kind == CollectionKind::Program ? BankLoader::BankNameShort(i) : "COMBO BANK";
        // Placed as the window opens: level with the summary list, 19 apart.
        b.top = kContListTop + kRowPitch * i;
    }
}

void SysexSaver::ShowMe() {
    reset_ALL();
    changed("front");
}

void SysexSaver::reset_ALL() {
    LDbank.visible = false;
    LDbank.selected.clear();
    shownBank_ = source_Bank = destin_Bank = -1;
    for (int i = 0; i < rows(); ++i) {
        // Unlike the loader, the saver shows every source button, all unpressed.
        PushL[static_cast<std::size_t>(i)].visible = true;
        PushL[static_cast<std::size_t>(i)].pressed = false;
        NoP[static_cast<std::size_t>(i)].visible = false;
    }
    LDbank.rows.clear();
    ContList.rows.clear();
    changed();
}

void SysexSaver::button_Source(long long bank) {
    if (!validRow(bank)) return;
    auto& b = PushL[static_cast<std::size_t>(bank)];
    // A click toggles the bank, and the contents show only while it is pressed.
    b.pressed = !b.pressed;
    display_Content(bank);
}

void SysexSaver::display_Content(long long bank) {
    hideBothLists();
    // Unpressing a bank, or an invalid row, hides the lists and only notifies.
    if (!validRow(bank) || !PushL[static_cast<std::size_t>(bank)].pressed) {
        changed();
        return;
    }
    LDbank.rows.reserve(128);
    for (int n = 0; n < 128; ++n) {
        // A slot without a whole block shows its number alone.
        if (kind == CollectionKind::Program) {
            // Rows come from the edited declaration; the label is always the formatted number,
            // with name and category only for a whole record.
            const T4_Program* r = Declaration_Module::bankProgram(bank, n);
            const bool ok = r && whole(*r);
            LDbank.rows.push_back(
                {Module_GenSupport::FormatPrg(bank, n), ok ? r->Name() : "", ok ? r->Category() : ""});
        } else {
            const T4_Combo* r = Declaration_Module::bankCombo(n);
            const bool ok = r && whole(*r);
            LDbank.rows.push_back({Module_GenSupport::FormatCmb(n), ok ? r->Name() : "", ok ? r->Category() : ""});
        }
    }
    shownBank_ = bank;
    LDbank.visible = true;
    changed();
}

std::vector<int> SysexSaver::chosenBanks() const {
    std::vector<int> banks;
    // Banks come out in ascending order, which also orders the file's blocks.
    for (int i = 0; i < rows(); ++i)
        if (PushL[static_cast<std::size_t>(i)].pressed) banks.push_back(i);
    return banks;
}

std::optional<Bytes> SysexSaver::Block() const {
    Bytes block;
    for (int i : chosenBanks()) {
        // The bank file's own builder: 128 dumps, or nothing and its message.
        const Bytes dumps = kind == CollectionKind::Program ? VUV_FileL_Module::Save_Program_Bank(i)
                                                            : VUV_FileL_Module::Save_Combo_Bank(0);
        // One failed bank aborts the whole block.
        if (dumps.empty()) return std::nullopt;
        block.insert(block.end(), dumps.begin(), dumps.end());
    }
    return block;
}

void SysexSaver::ButClose_Action() {
    const std::vector<int> banks = chosenBanks();
    // With no bank chosen, the window shows a message and closes.
    if (banks.empty()) {
        dialogs().message(kNoBanks);
        Close();
        return;
    }
    const auto block = Block();
    if (!block) return;  // a record not whole: told, and the choice stays
    std::string suggested = kind == CollectionKind::Program ? "Program Banks " : "Combo Bank";
    if (kind == CollectionKind::Program)
        for (int i : banks) suggested += static_cast<char>('A' + i);
    const auto chosen = dialogs().saveFile(kTitle, Additions_Module::checkFileName(suggested),
                                           {dialogFilter(Ph_FileTypes::RawSysexData())});
    if (!chosen) return;
    const std::string given = Migration_Module::GetFolderPath(*chosen);
    // The raw sysex extension is enforced on the chosen path.
    const std::string path = withTypeExtension(given, Ph_FileTypes::RawSysexData()).string();
    if (!mayReplaceCompleted(given, path)) return;
    std::string why;
    // On failure a message is shown and the window stays open; it closes only after a successful
    // save.
    if (!Migration_Module::Save_File(path, std::string(block->begin(), block->end()), &why)) {
        dialogs().message(couldNotSave(path, why));
        return;
    }
    Close();
}

bool SysexSaver::_FileLoadAllData_Action() {
    Load_All_Data_As();
    return true;
}

void SysexSaver::forgetInstance() {
    auto& slot = instances<SysexSaver>()[slotOf(kind)];
    if (slot.get() == this) slot.reset();
}

std::shared_ptr<SysexSaver> saverInstance(CollectionKind kind) {
    auto& slot = instances<SysexSaver>()[slotOf(kind)];
    if (!slot) {
        slot = std::make_shared<SysexSaver>(kind);
        // Handlers hold a raw pointer to the saver; Close and the destructor both remove them.
        slot->addMenuHandlers({
            {"FileLoadSysexFile", [s = slot.get()] { return s->_FileLoadSysexFile_Action(); }},
            {"FileLoadProgramBank", [s = slot.get()] { return s->_FileLoadProgramBank_Action(); }},
            {"FileLoadAllData", [s = slot.get()] { return s->_FileLoadAllData_Action(); }},
        });
        slot->changed("show");
    }
    return slot;
}

std::shared_ptr<SysexSaver> existingSaver(CollectionKind kind) { return instances<SysexSaver>()[slotOf(kind)]; }

void resetBankCollections() {
    // Instances are dropped without Close, so no "closed" notice is sent; the loaders' banks are
    // cleared last.
    for (auto& s : instances<SysexSaver>()) s.reset();
    for (auto& l : loaders()) l.reset();
    LoaderBanks::reset();
}

}  // namespace vx

#include "files/bank_collection.h"

#include "app/menu_handlers.h"
#include "app/services.h"
#include "performance/key_play_module.h"
#include "transfer/bank_objects.h"
#include "transfer/transmit_progress.h"

namespace vx {
namespace {

constexpr int kKeyHome = 1;
constexpr int kKeyEscape = 27;
const std::vector<int> kContentWidths{80, 160, 140};

std::array<std::shared_ptr<BankLoader>, 2>& loaders() {
    static std::array<std::shared_ptr<BankLoader>, 2> made{};
    return made;
}

std::size_t slotOf(CollectionKind kind) { return kind == CollectionKind::Program ? 0 : 1; }

template <class Record>
bool whole(const Record& r) {
    return r.Data && r.Data->size() == Record::kBlockSize;
}

// One row of the loader's contents list: label, name and category of a whole
// record, else only the empty-slot text.
template <class Record>
CollectionList::Row contentRow(const Record* record, const std::string& label) {
    if (record && whole(*record)) return {label, record->Name(), record->Category()};
    return {"", "", BankCollectionFrame::kEmptySlot};
}

}  // namespace

namespace LoaderBanks {
void reset() {
    programs = {};
    combo.reset();
}
}  // namespace LoaderBanks

// The frame.

BankCollectionFrame::BankCollectionFrame(CollectionKind k, std::string t) : kind(k), topic(std::move(t)) {
    const int n = kind == CollectionKind::Program ? 4 : 1;
    PushL.resize(static_cast<std::size_t>(n));
    NoP.resize(static_cast<std::size_t>(n));
}

BankCollectionFrame::~BankCollectionFrame() { MenuHandlers::RemoveWindowHandlers(this); }

void BankCollectionFrame::changed(const char* what) { notifier().notify(topic, noticeIndex(), 0, what); }

void BankCollectionFrame::Close() {
    if (!Open) return;
    Open = false;
    MenuHandlers::RemoveWindowHandlers(this);
    changed("closed");
    forgetInstance();  // may end this object: nothing after it
}

bool BankCollectionFrame::Event_KeyDown(const std::string& key) {
    const int code = key.empty() ? -1 : static_cast<unsigned char>(key[0]);
    if (code == kKeyHome) return homeAnswer();
    if (code == kKeyEscape) {
        const bool answer = escapeAnswer();
        Close();
        return answer;
    }
    return Key_Play_Module::PlayNoteON(key);
}

void BankCollectionFrame::addMenuHandlers(const std::vector<std::pair<std::string, std::function<bool()>>>& handlers) {
    MenuHandlers::AddWindowHandler(this, "FileQuit", [this] {
        Close();
        return true;
    });
    for (const auto& [name, handler] : handlers) MenuHandlers::AddWindowHandler(this, name, handler);
}

void BankCollectionFrame::startContent() {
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
    PushA.resize(PushL.size());
    for (int i = 0; i < rows(); ++i) {
        const std::string caption = kind == CollectionKind::Program ? get_BankDest_Format(i) : "COMBO BANK";
        PushL[static_cast<std::size_t>(i)].caption = caption;
        PushA[static_cast<std::size_t>(i)].caption = caption;
        PushL[static_cast<std::size_t>(i)].top = PushA[static_cast<std::size_t>(i)].top = kFirstRowTop + 30 * i;
    }
    ContList.visible = true;
    ContList.widths = kContentWidths;
}

std::string BankLoader::get_BankDest_Format(long long bank) { return M_pTRAN::get_BankDest_Format(bank); }

std::string BankLoader::BankNameShort(long long bank) {
    if (bank < 0 || bank > 3) return {};
    return std::string("BANK ") + static_cast<char>('A' + bank);
}

void BankLoader::button_Source(long long bank) {
    if (!validRow(bank)) return;
    for (int i = 0; i < rows(); ++i) PushL[static_cast<std::size_t>(i)].pressed = i == bank;
    source_Bank = bank;
    if (destin_Bank >= 0) PushA[static_cast<std::size_t>(destin_Bank)].pressed = false;
    destin_Bank = -1;
    display_Content(bank);
}

void BankLoader::button_Destination(long long bank) {
    if (!validRow(bank)) return;
    for (int i = 0; i < rows(); ++i) PushA[static_cast<std::size_t>(i)].pressed = i == bank;
    destin_Bank = bank;
    PushSend.top = PushA[static_cast<std::size_t>(bank)].top;
    PushSend.visible = true;
    changed();
}

void BankLoader::reset_ALL() {
    LDbank.visible = false;
    source_Bank = destin_Bank = -1;
    for (int i = 0; i < rows(); ++i) {
        const auto k = static_cast<std::size_t>(i);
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
    LDbank.visible = true;
    changed();
}

bool BankLoader::_FileLoadAllCollectionData_Action() { return false; }
bool BankLoader::_FileLoadProgramBank_Action() { return kind == CollectionKind::Combo; }
bool BankLoader::_FileLoadSysexFile_Action() { return kind == CollectionKind::Combo; }
bool BankLoader::_FileLoadAllData_Action() { return kind == CollectionKind::Combo; }

void BankLoader::registerHandlers() {
    addMenuHandlers({
        {"FileLoadAllCollectionData", [this] { return _FileLoadAllCollectionData_Action(); }},
        {"FileLoadProgramBank", [this] { return _FileLoadProgramBank_Action(); }},
        {"FileLoadSysexFile", [this] { return _FileLoadSysexFile_Action(); }},
        {"FileLoadAllData", [this] { return _FileLoadAllData_Action(); }},
    });
}

void BankLoader::forgetInstance() {
    auto& slot = loaders()[slotOf(kind)];
    if (slot.get() == this) slot.reset();
}

std::shared_ptr<BankLoader> loaderInstance(CollectionKind kind) {
    auto& slot = loaders()[slotOf(kind)];
    if (!slot) {
        slot = std::make_shared<BankLoader>(kind);
        slot->registerHandlers();
        slot->changed("show");
    }
    return slot;
}

std::shared_ptr<BankLoader> existingLoader(CollectionKind kind) { return loaders()[slotOf(kind)]; }

void resetBankCollections() {
    for (auto& l : loaders()) l.reset();
    LoaderBanks::reset();
}

}  // namespace vx

#include "phantom/phantom_collection.h"

#include <algorithm>

#include "app/app_module.h"
#include "app/services.h"
#include "librarian/renwin.h"

namespace vx {
namespace {

// A name with a line break would split its line in the collection file.
std::string withoutLineBreaks(std::string text) {
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

template <class Record>
bool complete(const Record& r) {
    return r.Data && r.Data->size() == Record::kBlockSize;
}

}  // namespace

template <class Kind>
void Phantom_Class<Kind>::Constructor() {
    for (auto& r : PHAN_P) r = Record{};
    if (!PreLoad_PHANTOM(Path_PhantomData())) EXE_AddInitializedBank();
}

template <class Kind>
std::string Phantom_Class<Kind>::Path_PhantomData() const {
    return App_Module::EDITOR_FOLDER() + Kind::kFile;
}

template <class Kind>
bool Phantom_Class<Kind>::PreLoad_PHANTOM(const std::string& path) {
    (void)path;
    DATA.clear();
    BANK_NAME.clear();
    return false;
}

template <class Kind>
void Phantom_Class<Kind>::PreSave_PHANTOM(const std::string& path) {
    (void)path;
}

template <class Kind>
SaveOutcome Phantom_Class<Kind>::File_Save_Set() {
    if (!ACTIVE || !saveStandIn) return SaveOutcome::NotSaved;
    return saveStandIn();
}

template <class Kind>
void Phantom_Class<Kind>::add_Bank(const Bytes& data, const std::string& name) {
    if (data.size() != kBankSize) return;
    if (uCount() + 1 >= kMaxBanks) {
        dialogs().message("The collection already holds " + std::to_string(kMaxBanks) +
                          " banks. Remove a bank before adding another.");
        return;
    }
    DATA.push_back(data);
    const std::string clean = withoutLineBreaks(name);
    BANK_NAME.push_back(clean.size() < 3 ? std::to_string(uCount() + 1) : clean);

    PhantomList* banks = LIST_BANK();
    if (!banks) return;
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
    return bank >= 0 && bank <= uCount() && prog >= 0 && prog < kEntries &&
           DATA[static_cast<std::size_t>(bank)].size() == kBankSize;
}

template <class Kind>
Bytes Phantom_Class<Kind>::get_prgData(long long bank, long long prog) const {
    if (!entryExists(bank, prog)) return {};
    const auto begin = DATA[static_cast<std::size_t>(bank)].begin() + static_cast<std::ptrdiff_t>(prog * kRecordSize);
    return Bytes(begin, begin + static_cast<std::ptrdiff_t>(kRecordSize));
}

template <class Kind>
void Phantom_Class<Kind>::set_prgData(long long bank, long long prog, const Bytes& data) {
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
    DATA.erase(DATA.begin() + static_cast<std::ptrdiff_t>(i));
    BANK_NAME.erase(BANK_NAME.begin() + static_cast<std::ptrdiff_t>(i));
    fillLists();
    Select_Bank();
}

template <class Kind>
void Phantom_Class<Kind>::menu_EditNewCollection() {
    enum { kYes, kNo, kCancel };
    const int answer = dialogs().ask("Save Current Collection?", {"Yes", "No", "Cancel"}, AskStyle::Question);
    if (answer == kYes) {
        // Only a collection that is safely on disk may be replaced.
        if (File_Save_Set() != SaveOutcome::Written) return;
    } else if (answer != kNo) {
        return;
    }
    DATA.clear();
    BANK_NAME.clear();
    EXE_AddInitializedBank();
    fillLists();
}

template <class Kind>
PhantomList* Phantom_Class<Kind>::LIST_BANK() const {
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
    std::erase_if(bindings_, [&](const Binding& b) {
        return b.bank.refersTo(&bankList) || b.entries.refersTo(&entryList) || !b.bank.get() || !b.entries.get();
    });
    bindings_.push_back({PhantomListRef(&bankList), PhantomListRef(&entryList)});
    fillLists();
}

template <class Kind>
void Phantom_Class<Kind>::release(const PhantomList& bankList, const PhantomList& entryList) {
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
    // Until the factory bank view exists: the factory view's lists keep what
    // they show.
    if (ACTIVE) fillLists();
}

template <class Kind>
void Phantom_Class<Kind>::fillLists() {
    PhantomList* banks = LIST_BANK();
    if (!banks) return;
    banks->clearRows();
    for (long long i = 0; i <= uCount(); ++i) {
        banks->addRow(std::to_string(i + 1) + ".");
        banks->setCell(i, 1, BANK_NAME[static_cast<std::size_t>(i)]);
    }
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
    if (PhantomList* entries = LIST_PROG(); entries && phan_PROG < entries->rowCount()) entries->selectRow(phan_PROG);
    phan_BANK = bankSelection();
    phan_PROG = entrySelection();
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
    phan_BANK = banks->selectedIndex();
    if (phan_BANK < 0) return;
    if (phan_BANK > uCount() || DATA[static_cast<std::size_t>(phan_BANK)].size() != kBankSize) return;
    entries->clearRows();
    for (long long i = 0; i < kEntries; ++i) {
        PHAN_P[static_cast<std::size_t>(i)].Data = std::make_shared<Bytes>(get_prgData(phan_BANK, i));
        entries->addRow(FormatPhan(i));
        showEntry(*entries, i);
    }
    entries->selectRow(phan_PROG);
    phan_BANK = bankSelection();
    phan_PROG = entrySelection();
}

template <class Kind>
bool Phantom_Class<Kind>::assert_BP() {
    phan_BANK = bankSelection();
    phan_PROG = entrySelection();
    return phan_BANK >= 0 && phan_PROG >= 0;
}

template <class Kind>
void Phantom_Class<Kind>::Update_Row(long long row) {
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
    r.SetName(entries->cell(row, 1));
    if (ACTIVE && bankSelection() >= 0) Update_Row(row);
}

template <class Kind>
void Phantom_Class<Kind>::EXE_renamePhantomBank(long long row) {
    PhantomList* banks = LIST_BANK();
    if (!ACTIVE || !banks || banks->selectedIndex() < 0) return;
    if (row < 0 || row > uCount() || row >= banks->rowCount()) return;
    BANK_NAME[static_cast<std::size_t>(row)] = withoutLineBreaks(banks->cell(row, 1));
}

template <class Kind>
void Phantom_Class<Kind>::EXE_ChangeCategory() {
    if (!ACTIVE || !assert_BP() || phan_PROG >= kEntries) return;
    const int category = Kind::popCategory();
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
    Update_Row(phan_PROG);
}

template <class Kind>
void Phantom_Class<Kind>::menu_EditRename() {
    EXE_ChangeName();
}

template class Phantom_Class<PhantomProgramKind>;
template class Phantom_Class<PhantomComboKind>;

}  // namespace vx

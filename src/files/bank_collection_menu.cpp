// The bank-collection windows' contents-list menu: the selected records into
// the library's copy buffer, or one of them auditioned through the edit
// buffer. One road for all four windows; they differ in where the shown
// records come from, how the menu names them and the record kind.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "files/bank_collection.h"
#include "librarian/module_list.h"
#include "librarian/pop_menus.h"
#include "params/edit_state.h"
#include "records/module_gensupport.h"
#include "transfer/bank_objects.h"
#include "transfer/edit_send.h"

namespace vx {
namespace {

constexpr std::size_t kMenuEntries = 9;
constexpr int kCopyIndex = 0;
constexpr int kAuditIndex = 2;
const std::vector<int> kOpeningWidths{70, 160, 150};

template <class Record>
bool whole(const Record& r) {
    return r.Data && r.Data->size() == Record::kBlockSize;
}

template <class Record>
struct MenuTwin;

template <>
struct MenuTwin<T4_Program> {
    static constexpr const char* kSeveral = "Copy  Programs";
    static std::string number(long long bank, long long row) { return Module_GenSupport::FormatPrg(bank, row); }
    static void audition(const T4_Program& r) { ZZZZZ::Send_Edit_Program(r, true); }
    static void copy(bool collection, const BankpClass* bank, const std::vector<long long>& rows) {
        if (collection)
            Module_List::P_LIB.copy_Add_ProgramsFromPstLoader(bank, rows);
        else
            Module_List::P_LIB.copy_Add_ProgramsFromPstSaver(bank, rows);
    }
};

template <>
struct MenuTwin<T4_Combo> {
    static constexpr const char* kSeveral = "Copy  Combos";
    static std::string number(long long, long long row) { return Module_GenSupport::FormatCmb(row); }
    static void audition(const T4_Combo& r) { ZZZZZ::Send_Edit_Combo(r, true); }
    static void copy(bool collection, const BankcClass* bank, const std::vector<long long>& rows) {
        if (collection)
            Module_List::C_LIB.copy_Add_ProgramsFromPstLoader(bank, rows);
        else
            Module_List::C_LIB.copy_Add_ProgramsFromPstSaver(bank, rows);
    }
};

// The menu for the selected rows of bank (held for the whole menu: a reading
// that replaces the collection bank meanwhile does not change what it names).
template <class Record, class Bank>
bool popContentsMenu(BankCollectionFrame& frame, const std::shared_ptr<const Bank>& bank, long long b,
                     const std::vector<long long>& rows, bool trimmed, int sx, int sy) {
    using Twin = MenuTwin<Record>;
    std::vector<std::string> items(kMenuEntries);
    const Record* one = nullptr;
    if (rows.size() == 1) {
        const long long r = rows.front();
        one = bank && r >= 0 && r < Bank::kRecords ? &bank->PRG[static_cast<std::size_t>(r)] : nullptr;
        // An empty slot has nothing to copy or audition; the press stays
        // consumed so that the list keeps its selection.
        if (!one || !whole(*one)) return true;
        items[0] = "Copy  " + Twin::number(b, r) + "  " + (trimmed ? one->trimName() : one->Name());
        items[1] = "-";
        items[2] = BankCollectionFrame::kAuditEntry;
    } else {
        items[0] = Twin::kSeveral;
    }
    const int chosen = Program_Module::PopMenu(items, sx, sy);
    if (chosen == kCopyIndex) frame.CopyFrom_Bank(b);
    if (chosen == kAuditIndex && one) Twin::audition(*one);
    return true;
}

// A cell's text as a number: the leading decimal number, truncated toward
// zero; 0 when the text does not start with one.
long long cellNumber(const std::string& text) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && (*first == ' ' || *first == '\t')) ++first;
    if (first != last && *first == '+') ++first;
    double value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc() || !std::isfinite(value)) return 0;
    value = std::trunc(value);
    constexpr double kLimit = 9223372036854775807.0;  // rounds to 2^63
    if (value >= kLimit) return std::numeric_limits<long long>::max();
    if (value <= -kLimit) return std::numeric_limits<long long>::min();
    return static_cast<long long>(value);
}

}  // namespace

void BankCollectionFrame::LDbank_OpenMe() { LDbank.widths = kOpeningWidths; }

std::vector<long long> BankCollectionFrame::Get_ProgramRange(const CollectionList& list, long long column) {
    std::vector<long long> selected = list.selected;
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    std::vector<long long> range;
    const auto count = static_cast<long long>(list.rows.size());
    for (long long r : selected) {
        if (r < 0 || r >= count) continue;
        if (column < 0) {
            range.push_back(r);
            continue;
        }
        const auto& cells = list.rows[static_cast<std::size_t>(r)];
        const bool has = column < static_cast<long long>(cells.size());
        range.push_back(has ? cellNumber(cells[static_cast<std::size_t>(column)]) : 0);
    }
    return range;
}

bool BankCollectionFrame::LDbank_MouseDown(bool contextual, int screenX, int screenY) {
    if (!LDbank.enabled) return true;
    if (!contextual) return false;
    // The bank the list shows, while its toggle is down and visible.
    const long long b = shownBank_;
    if (!LDbank.visible || !validRow(b)) return false;
    const BankButton& toggle = PushL[static_cast<std::size_t>(b)];
    if (!toggle.pressed || !toggle.visible) return false;
    const std::vector<long long> rows = Get_ProgramRange(LDbank, -1);
    if (rows.empty()) return false;
    const bool trimmed = !showsCollectionBanks();
    if (kind == CollectionKind::Program)
        return popContentsMenu<T4_Program>(*this, shownPrograms(b), b, rows, trimmed, screenX, screenY);
    return popContentsMenu<T4_Combo>(*this, shownCombos(), b, rows, trimmed, screenX, screenY);
}

void BankCollectionFrame::CopyFrom_Bank(long long bank) {
    const std::vector<long long> rows = Get_ProgramRange(LDbank, -1);
    if (kind == CollectionKind::Program)
        MenuTwin<T4_Program>::copy(showsCollectionBanks(), shownPrograms(bank).get(), rows);
    else
        MenuTwin<T4_Combo>::copy(showsCollectionBanks(), shownCombos().get(), rows);
}

std::shared_ptr<const BankpClass> BankLoader::shownPrograms(long long bank) const {
    return bank >= 0 && bank < 4 ? LoaderBanks::programs[static_cast<std::size_t>(bank)] : nullptr;
}

std::shared_ptr<const BankcClass> BankLoader::shownCombos() const { return LoaderBanks::combo; }

std::shared_ptr<const BankpClass> SysexSaver::shownPrograms(long long bank) const {
    if (bank < 0 || bank > 3) return nullptr;
    auto copy = std::make_shared<BankpClass>(bank);
    for (int n = 0; n < BankpClass::kRecords; ++n)
        if (const T4_Program* r = Declaration_Module::bankProgram(bank, n)) copy->PRG[static_cast<std::size_t>(n)] = *r;
    return copy;
}

std::shared_ptr<const BankcClass> SysexSaver::shownCombos() const {
    auto copy = std::make_shared<BankcClass>();
    for (int n = 0; n < BankcClass::kRecords; ++n)
        if (const T4_Combo* r = Declaration_Module::bankCombo(n)) copy->PRG[static_cast<std::size_t>(n)] = *r;
    return copy;
}

}  // namespace vx

/*
 * Reads and writes the editor's banks as marker-framed sections. A section is a twelve-byte start
 * marker, kBankSlots raw blocks in slot order and a twelve-byte end marker, and the all-data
 * content wraps every bank's section between outer markers. Saving goes through sectionOf and
 * collect, which leave out a bank holding an incomplete record; loading goes through walkAllData,
 * which keeps the first whole section of each bank, and fillBank, which replaces every slot of
 * that bank in Declaration_Module's arrays. PreLoad_App falls back bank by bank to the factory
 * bytes and then to initialised records, while Load_Doviz_All changes nothing unless every bank is
 * whole.
 */
#include "files/vuv_filel_module.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

#include "base/app_module.h"
#include "base/factory_bank.h"
#include "base/services.h"
#include "params/declaration_module.h"
#include "sysex/message_splitter.h"
#include "transfer/list_module.h"

namespace vx::VUV_FileL_Module {
namespace {

// cutSection starts its end-marker search at this index whatever the start marker's place.
constexpr std::size_t kEndSearchFrom = 14;
constexpr std::size_t kMarkerLength = 12;
// The four program banks plus the combo bank, which as kComboBank is the last index.
constexpr int kBanks = kProgramBanks + 1;

// Example: a start marker "<S>" at 0 and an end marker first found at 20 give the bytes 3 to 19.
// An end marker that occurs only before index 14, or at or before the start marker, gives empty.
template <class Seq>
Seq cutSection(const Seq& startMarker, const Seq& endMarker, const Seq& data) {
    if (startMarker.empty() || endMarker.empty()) return {};
    auto s = std::search(data.begin(), data.end(), startMarker.begin(), startMarker.end());
    // The size check keeps data.begin() + kEndSearchFrom inside the data.
    if (s == data.end() || data.size() <= kEndSearchFrom) return {};
    auto e = std::search(data.begin() + kEndSearchFrom, data.end(), endMarker.begin(), endMarker.end());
    if (e == data.end() || e <= s) return {};
    auto first = s + static_cast<std::ptrdiff_t>(startMarker.size());
    if (first >= e) return {};  // the markers overlap or touch: nothing between them
    return Seq(first, e);
}

bool isCombo(int bank) { return bank == kComboBank; }

// "T4 PrgBnk 2>" / "<T4 PrgBnk 2"; the combo bank is "T4 CmbBnk 0".
std::string bankName(int bank) {
    // Bank 2 gives "T4 PrgBnk 2". The combo name keeps a fixed digit, so every name has 11
    // characters and every marker has kMarkerLength.
    return isCombo(bank) ? std::string("T4 CmbBnk 0") : "T4 PrgBnk " + std::string(1, char('0' + bank));
}
std::string bankStart(int bank) { return bankName(bank) + ">"; }
std::string bankEnd(int bank) { return "<" + bankName(bank); }
std::size_t sectionData(int bank) {
    // Bytes between the markers: kBankSlots blocks of the bank's record size.
    return Declaration_Module::kBankSlots * (isCombo(bank) ? T4_Combo::kBlockSize : T4_Program::kBlockSize);
}

struct Section {
    std::size_t start = 0;  // of the start marker
    std::string_view data;  // the blocks
    // Offset just past the section's end marker, where the next section may begin.
    std::size_t end() const { return start + kMarkerLength + data.size() + kMarkerLength; }
};

// A whole section of the bank beginning exactly at `at`: its start marker,
// the blocks, and its own end marker right after them. Marker texts are only
// ever compared at these places, so a name holding one cannot cut a section.
std::optional<Section> sectionAt(std::string_view text, std::size_t at, int bank) {
    const std::size_t size = sectionData(bank);
    // The at > size test runs first so that text.size() - at cannot wrap around.
    if (at > text.size() || text.size() - at < kMarkerLength + size + kMarkerLength) return std::nullopt;
    if (text.compare(at, kMarkerLength, bankStart(bank)) != 0) return std::nullopt;
    if (text.compare(at + kMarkerLength + size, kMarkerLength, bankEnd(bank)) != 0) return std::nullopt;
    return Section{at, text.substr(at + kMarkerLength, size)};
}

// The first whole section of the bank at or after `from`.
std::optional<Section> findSection(std::string_view text, std::size_t from, int bank) {
    const std::string start = bankStart(bank);
    // Every occurrence of the start text is tried, so a copy of it that frames no whole section is
    // passed over.
    for (std::size_t at = text.find(start, from); at != std::string_view::npos; at = text.find(start, at + 1))
        if (auto s = sectionAt(text, at, bank)) return s;
    return std::nullopt;
}

using Sections = std::array<std::optional<Section>, kBanks>;

// Walks an all-data file from its outer start marker section by section to
// its outer end marker. Where the walk meets something that is not a whole
// section (a damaged one), it goes on at the next whole section, so one bad
// bank costs that bank alone. The first whole section of each bank counts.
Sections walkAllData(std::string_view content) {
    Sections found;
    // Only the first outer start marker counts; the walk begins right after it.
    const std::size_t outer = content.find(kAllDataStart);
    if (outer == std::string_view::npos) return found;
    const std::string_view outerEnd = kAllDataEnd;
    std::size_t pos = outer + std::string_view(kAllDataStart).size();
    while (pos < content.size()) {
        // Without an outer end marker the walk runs to the end of the content.
        if (content.compare(pos, outerEnd.size(), outerEnd) == 0) break;
        std::optional<Section> hit;
        // Each bank's markers are tried at pos, so banks may come in any order. A second whole
        // section of a bank is stepped over but not kept.
        for (int bank = 0; bank < kBanks && !hit; ++bank) {
            hit = sectionAt(content, pos, bank);
            if (hit && !found[static_cast<std::size_t>(bank)]) found[static_cast<std::size_t>(bank)] = hit;
        }
        if (hit) {
            pos = hit->end();
            continue;
        }
        // Resynchronises at the nearest whole section of any bank after pos; searching from pos +
        // 1 keeps the damaged spot from being found again.
        std::optional<std::size_t> next;
        for (int bank = 0; bank < kBanks; ++bank)
            if (auto s = findSection(content, pos + 1, bank); s && (!next || s->start < *next)) next = s->start;
        // No whole section follows, so the rest of the content is ignored.
        if (!next) break;
        pos = *next;
    }
    return found;
}

// The banks without a whole section: the start-up read and the user's load
// judge a file by this one check.
std::vector<int> notWhole(const Sections& found) {
    std::vector<int> banks;
    for (int bank = 0; bank < kBanks; ++bank)
        if (!found[static_cast<std::size_t>(bank)]) banks.push_back(bank);
    return banks;
}

template <class Record, std::size_t N>
void fillBank(std::array<Record, N>& slots, std::string_view data) {
    // Slot i is read from offset i × kBlockSize. Callers pass data of sectionData(bank) bytes,
    // which sectionAt and findSection guarantee.
    constexpr std::size_t size = Record::kBlockSize;
    for (std::size_t i = 0; i < N; ++i) {
        const auto* from = reinterpret_cast<const std::uint8_t*>(data.data()) + i * size;
        // Resetting first leaves nothing of the slot's previous record behind before the new bytes
        // are set.
        slots[i] = Record{};
        slots[i].SetData(Bytes(from, from + size));
    }
}

// The combo bank goes to T4_COMB[0]; program banks index T4_PROG by their number.
void fillBank(int bank, std::string_view data) {
    if (isCombo(bank))
        fillBank(Declaration_Module::T4_COMB[0], data);
    else
        fillBank(Declaration_Module::T4_PROG[static_cast<std::size_t>(bank)], data);
}

bool getBank(std::string_view text, int bank) {
    // Searching from 0 takes the first whole section anywhere in the text, with no need for outer
    // markers; on false the bank is untouched.
    auto s = findSection(text, 0, bank);
    if (s) fillBank(bank, s->data);
    return s.has_value();
}

template <class Record, std::size_t N>
void initialiseBank(std::array<Record, N>& slots) {
    // One initialised record is made and copied into every slot.
    Record initial;
    initial.INITIALIZE();
    slots.fill(initial);
}

template <class Record, std::size_t N>
std::string sectionOf(const std::array<Record, N>& slots, int bank) {
    // An empty result is how collect and tellLeftOut learn that the bank was left out.
    for (const Record& r : slots)
        if (!r.Data || r.Data->size() != Record::kBlockSize) return {};  // incomplete: left out whole
    std::string out = bankStart(bank);
    out.reserve(kMarkerLength + sectionData(bank) + kMarkerLength);
    for (const Record& r : slots) out.append(r.Data->begin(), r.Data->end());
    out += bankEnd(bank);
    return out;
}

std::string sectionOf(int bank) {
    return isCombo(bank) ? sectionOf(Declaration_Module::T4_COMB[0], bank)
                         : sectionOf(Declaration_Module::T4_PROG[static_cast<std::size_t>(bank)], bank);
}

// The content, and the banks a record left out.
Bytes collect(std::vector<int>* leftOut) {
    std::string body;
    for (int bank = 0; bank < kBanks; ++bank) {
        std::string section = sectionOf(bank);
        // The content is still built from the other banks, so a later start-up finds this bank
        // missing and takes it from the fallbacks.
        if (section.empty() && leftOut) leftOut->push_back(bank);
        body += section;
    }
    // The outer markers are written even when every bank was left out.
    const std::string_view start = kAllDataStart, end = kAllDataEnd;
    Bytes out;
    out.reserve(start.size() + body.size() + end.size());
    out.insert(out.end(), start.begin(), start.end());
    out.insert(out.end(), body.begin(), body.end());
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

void tellLeftOut(const std::vector<int>& leftOut) {
    if (leftOut.empty()) return;
    std::string text;
    for (int bank : leftOut) {
        if (!text.empty()) text += "\n";
        // One line per left-out bank, joined by newlines into a single message.
        text += bankTitle(bank) + " could not be saved because " + (isCombo(bank) ? "a combo" : "a program") +
                " in it is incomplete.";
    }
    dialogs().message(text);
}

}  // namespace

std::string bankTitle(int bank) {
    // Bank 0 gives "Program Bank A" and bank 3 "Program Bank D".
    return isCombo(bank) ? std::string("Combo Bank") : "Program Bank " + std::string(1, char('A' + bank));
}

std::string bankTitles(const std::vector<int>& banks) {
    std::string text;
    for (std::size_t i = 0; i < banks.size(); ++i) {
        // The last title is joined with " and ", earlier ones with ", ": {1, 4} gives "Program
        // Bank B and Combo Bank".
        if (i > 0) text += i + 1 == banks.size() ? " and " : ", ";
        text += bankTitle(banks[i]);
    }
    return text;
}

int SortSysexFile(const Bytes& data) {
    std::vector<Bytes> items;
    for (Piece& piece : Sysex::splitFile(data)) items.push_back(std::move(piece.bytes));
    // SysexCol is replaced whole, so a split that finds no runs leaves it empty and answers 0.
    SysexCol = std::move(items);
    return static_cast<int>(SysexCol.size());
}

Bytes GET_DATA_FROM_FILE(const Bytes& startMarker, const Bytes& endMarker, const Bytes& data) {
    return cutSection(startMarker, endMarker, data);
}

std::string GET_DATA_FROM_FILE(const std::string& startMarker, const std::string& endMarker, const std::string& data) {
    return cutSection(startMarker, endMarker, data);
}

std::optional<MarkedRecords> findMarkedRecords(const Bytes& data, const std::string& startMarker,
                                               const std::string& endMarker, std::size_t recordSize) {
    // Compares the marker's characters as unsigned bytes with the data at `at`, false when the
    // marker would run past the end.
    const auto holds = [&](std::size_t at, const std::string& text) {
        return at <= data.size() && text.size() <= data.size() - at &&
               std::equal(text.begin(), text.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                          [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
    };
    // The start marker counts only at offset 0.
    if (recordSize == 0 || startMarker.empty() || endMarker.empty() || !holds(0, startMarker)) return std::nullopt;
    const std::string labels = kLabelSectionStart;
    const std::size_t first = startMarker.size();
    // `at` moves only by recordSize, so the candidates are first + k × recordSize. Example: a
    // 10-byte start marker, 400-byte records and the end marker at 810 followed by the label
    // section give first 10 and count 2.
    for (std::size_t at = first, k = 0; endMarker.size() <= data.size() - at; ++k) {
        const std::size_t after = at + endMarker.size();
        if (holds(at, endMarker) && (after == data.size() || holds(after, labels))) return MarkedRecords{first, k};
        // Stopping when less than one record remains keeps `at` within the data, so the loop
        // condition cannot wrap around.
        if (data.size() - at < recordSize) break;
        at += recordSize;
    }
    return std::nullopt;
}

std::string Set_Program_Bank(int bank) {
    // An out-of-range bank gives the same empty result as an incomplete one.
    if (bank < 0 || bank >= kProgramBanks) return {};
    return sectionOf(bank);
}

std::string Set_Combo_Bank(int) { return sectionOf(kComboBank); }

std::string FormatDoviz() {
    std::string out;
    // Incomplete banks are dropped silently here; only Save_Doviz_All and PreSave_App tell of
    // them.
    for (int bank = 0; bank < kBanks; ++bank) out += sectionOf(bank);
    return out;
}

Bytes Collect_Doviz() { return collect(nullptr); }

Bytes Save_Doviz_All() {
    std::vector<int> leftOut;
    Bytes content = collect(&leftOut);
    tellLeftOut(leftOut);
    return content;
}

bool Get_Program_Bank(const std::string& text, int bank) {
    if (bank < 0 || bank >= kProgramBanks) return false;
    return getBank(text, bank);
}

bool Get_Combo_Bank(const std::string& text, int) { return getBank(text, kComboBank); }

std::vector<int> PreLoad_App(const std::string& content) {
    using Declaration_Module::T4_COMB;
    using Declaration_Module::T4_PROG;
    // Clearing every bank first means each slot is freshly filled by one of the three sources
    // below.
    for (int bank = 0; bank < kProgramBanks; ++bank) T4_PROG[static_cast<std::size_t>(bank)] = {};
    T4_COMB[0] = {};

    const Bytes& factoryBytes = _x_zevevurazu::zevevurazu();
    const std::string_view factory(reinterpret_cast<const char*>(factoryBytes.data()), factoryBytes.size());
    const Sections found = walkAllData(content);
    // Taken before the fallbacks, so a bank that the factory data filled is still reported.
    const std::vector<int> notFromContent = notWhole(found);
    for (int bank = 0; bank < kBanks; ++bank) {
        if (const auto& s = found[static_cast<std::size_t>(bank)]) {
            fillBank(bank, s->data);
            continue;
        }
        // The factory bytes are searched like any text: the first whole section of the bank
        // anywhere in them.
        if (getBank(factory, bank)) continue;
        if (isCombo(bank))
            initialiseBank(T4_COMB[0]);
        else
            initialiseBank(T4_PROG[static_cast<std::size_t>(bank)]);
    }
    return notFromContent;
}

bool PreSave_App(std::string* why) {
    std::vector<int> leftOut;
    const Bytes content = collect(&leftOut);
    // The message is shown before the write, whatever its outcome.
    tellLeftOut(leftOut);
    return App_Module::Save_PREFER(kAllDataFile, content, why);
}

bool allDataLoads(const Bytes& content) {
    return notWhole(walkAllData(std::string_view(reinterpret_cast<const char*>(content.data()), content.size())))
        .empty();
}

bool Load_Doviz_All(const Bytes& content) {
    const Sections found = walkAllData(std::string_view(reinterpret_cast<const char*>(content.data()), content.size()));
    // Every bank is checked before any is filled, so a damaged file leaves all banks as they were.
    if (const std::vector<int> missing = notWhole(found); !missing.empty()) {
        // An empty file name is shown as "chosen".
        const std::string name = std::filesystem::path(FILEMANFileName).filename().string();
        dialogs().message("The all-data file " + (name.empty() ? std::string("chosen") : name) +
                          " is damaged: " + bankTitles(missing) + (missing.size() == 1 ? " is" : " are") +
                          " not whole. Nothing was loaded.");
        return false;
    }
    for (int bank = 0; bank < kBanks; ++bank) {
        // Every entry is set here because missing was empty; each bank's view is refreshed right
        // after its fill.
        fillBank(bank, found[static_cast<std::size_t>(bank)]->data);
        if (isCombo(bank))
            List_Module::DisplayCMB();
        else
            List_Module::DisplayPRG(bank);
    }
    return true;
}

void reset() {
    SysexCol.clear();
    FILEMANFileName.clear();
    FILEMANDialogTitle.clear();
}

}  // namespace vx::VUV_FileL_Module

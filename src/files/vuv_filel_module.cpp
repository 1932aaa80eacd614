#include "files/vuv_filel_module.h"

#include <algorithm>
#include <array>

#include "app/app_module.h"
#include "app/factory_bank.h"
#include "params/declaration_module.h"

namespace vx::VUV_FileL_Module {
namespace {

constexpr std::size_t kEndSearchFrom = 14;

constexpr const char* kAllDataStart = "Doviz  Data >";
constexpr const char* kAllDataEnd = "< Doviz  Data";
constexpr int kProgramBanks = 4;

template <class Seq>
Seq cutSection(const Seq& startMarker, const Seq& endMarker, const Seq& data) {
    if (startMarker.empty() || endMarker.empty()) return {};
    auto s = std::search(data.begin(), data.end(), startMarker.begin(), startMarker.end());
    if (s == data.end() || data.size() <= kEndSearchFrom) return {};
    auto e = std::search(data.begin() + kEndSearchFrom, data.end(), endMarker.begin(), endMarker.end());
    if (e == data.end() || e <= s) return {};
    auto first = s + static_cast<std::ptrdiff_t>(startMarker.size());
    if (first >= e) return {};  // the markers overlap or touch: nothing between them
    return Seq(first, e);
}

// "T4 PrgBnk 2>" / "<T4 PrgBnk 2"; the combo bank is "T4 CmbBnk 0".
std::string bankName(bool combo, int bank) {
    return std::string(combo ? "T4 CmbBnk " : "T4 PrgBnk ") + char('0' + bank);
}
std::string bankStart(bool combo, int bank) { return bankName(combo, bank) + ">"; }
std::string bankEnd(bool combo, int bank) { return "<" + bankName(combo, bank); }

template <class Record, std::size_t N>
bool fillBank(std::array<Record, N>& slots, const std::string& section) {
    constexpr std::size_t size = Record::kBlockSize;
    if (section.size() != size * N) return false;
    for (std::size_t i = 0; i < N; ++i) {
        const auto from = section.begin() + static_cast<std::ptrdiff_t>(i * size);
        slots[i] = Record{};
        slots[i].SetData(Bytes(from, from + static_cast<std::ptrdiff_t>(size)));
    }
    return true;
}

// One bank from the content, else from the factory data; when neither holds
// it, every slot gets the initial sound so that no slot is left without a block.
template <class Record, std::size_t N>
bool loadBank(std::array<Record, N>& slots, bool combo, int bank, const std::string& content,
              const std::string& factory) {
    const std::string start = bankStart(combo, bank);
    const std::string end = bankEnd(combo, bank);
    if (fillBank(slots, GET_DATA_FROM_FILE(start, end, content))) return true;
    if (fillBank(slots, GET_DATA_FROM_FILE(start, end, factory))) return false;
    Record initial;
    initial.INITIALIZE();
    slots.fill(initial);
    return false;
}

template <class Record, std::size_t N>
void appendBank(Bytes& out, const std::array<Record, N>& slots, bool combo, int bank) {
    for (const Record& r : slots)
        if (!r.Data || r.Data->size() != Record::kBlockSize) return;  // incomplete: left out whole
    const std::string start = bankStart(combo, bank);
    const std::string end = bankEnd(combo, bank);
    out.insert(out.end(), start.begin(), start.end());
    for (const Record& r : slots) out.insert(out.end(), r.Data->begin(), r.Data->end());
    out.insert(out.end(), end.begin(), end.end());
}

}  // namespace

Bytes GET_DATA_FROM_FILE(const Bytes& startMarker, const Bytes& endMarker, const Bytes& data) {
    return cutSection(startMarker, endMarker, data);
}

std::string GET_DATA_FROM_FILE(const std::string& startMarker, const std::string& endMarker, const std::string& data) {
    return cutSection(startMarker, endMarker, data);
}

std::optional<MarkedRecords> findMarkedRecords(const Bytes& data, const std::string& startMarker,
                                               const std::string& endMarker, std::size_t recordSize) {
    const auto holds = [&](std::size_t at, const std::string& text) {
        return at <= data.size() && text.size() <= data.size() - at &&
               std::equal(text.begin(), text.end(), data.begin() + static_cast<std::ptrdiff_t>(at),
                          [](char c, std::uint8_t b) { return static_cast<std::uint8_t>(c) == b; });
    };
    if (recordSize == 0 || startMarker.empty() || endMarker.empty() || !holds(0, startMarker)) return std::nullopt;
    const std::string labels = kLabelSectionStart;
    const std::size_t first = startMarker.size();
    for (std::size_t at = first, k = 0; endMarker.size() <= data.size() - at; ++k) {
        const std::size_t after = at + endMarker.size();
        if (holds(at, endMarker) && (after == data.size() || holds(after, labels))) return MarkedRecords{first, k};
        if (data.size() - at < recordSize) break;
        at += recordSize;
    }
    return std::nullopt;
}

bool PreLoad_App(const std::string& content) {
    const Bytes& factoryBytes = _x_zevevurazu::zevevurazu();
    const std::string factory(factoryBytes.begin(), factoryBytes.end());
    using Declaration_Module::T4_COMB;
    using Declaration_Module::T4_PROG;
    bool all = true;
    for (int n = 0; n < kProgramBanks; ++n)
        all = loadBank(T4_PROG[static_cast<std::size_t>(n)], false, n, content, factory) && all;
    all = loadBank(T4_COMB[0], true, 0, content, factory) && all;
    return all;
}

bool PreSave_App() {
    using Declaration_Module::T4_COMB;
    using Declaration_Module::T4_PROG;
    Bytes out(kAllDataStart, kAllDataStart + std::char_traits<char>::length(kAllDataStart));
    for (int n = 0; n < kProgramBanks; ++n) appendBank(out, T4_PROG[static_cast<std::size_t>(n)], false, n);
    appendBank(out, T4_COMB[0], true, 0);
    out.insert(out.end(), kAllDataEnd, kAllDataEnd + std::char_traits<char>::length(kAllDataEnd));
    return App_Module::Save_PREFER(kAllDataFile, out);
}

}  // namespace vx::VUV_FileL_Module

// Single-program and single-combo files, bank files and sequence-template
// files: their readers and writers.
#include <algorithm>
#include <cstdio>
#include <string_view>

#include "base/services.h"
#include "files/sysex_class.h"
#include "files/vuv_filel_module.h"
#include "params/declaration_module.h"
#include "params/seq_module.h"
#include "sysex/dump_message.h"
#include "sysex/dump_tests.h"
#include "transfer/edit_send.h"
#include "transfer/list_module.h"

namespace vx::VUV_FileL_Module {
namespace {

constexpr std::size_t kBankSize = 128;
constexpr std::uint8_t kStart = 0xF0;
constexpr std::uint8_t kEnd = 0xF7;

template <class Record>
struct KindOf {
    using type = ProgramKind;
};
template <>
struct KindOf<T4_Combo> {
    using type = ComboKind;
};

template <class Kind>
constexpr bool isProgramKind() {
    return Kind::kBlockSize == ProgramKind::kBlockSize;
}

// The record a single file holds: its one message, cut out by the first F0
// and the first F7 from the 15th byte on, when it passes the dump test of its
// length; or, at exactly one block's length without an F0 in front, the raw
// block. Anything else holds no record.
template <class Record>
std::optional<Record> singleRecord(const Bytes& content) {
    using Kind = typename KindOf<Record>::type;
    using Sysex::DumpKind;
    Record record;
    if (content.size() == Kind::kBlockSize && content.front() != kStart) {
        record.SetData(content);
        return record;
    }
    if (content.size() < Kind::kEditLength || content.size() > Kind::kDumpLength + 1) return std::nullopt;
    const Bytes body = GET_DATA_FROM_FILE(Bytes{kStart}, Bytes{kEnd}, content);
    Bytes message{kStart};
    message.insert(message.end(), body.begin(), body.end());
    message.push_back(kEnd);
    constexpr bool program = isProgramKind<Kind>();
    if (message.size() == Kind::kEditLength &&
        Sysex::isDump(program ? DumpKind::ProgramEdit : DumpKind::ComboEdit, message)) {
        record.UnPackE(message);
        return record;
    }
    if (message.size() == Kind::kDumpLength && Sysex::isDump(program ? DumpKind::Program : DumpKind::Combo, message)) {
        record.UnPackR(message);
        return record;
    }
    return std::nullopt;
}

// The bank's 128 data dumps, or empty (and the text shown) when a record is
// not complete or the dumps do not come out whole.
template <class Record, std::size_t N>
Bytes bankFile(const std::array<Record, N>& slots, int bank, const char* notComplete) {
    using Kind = typename KindOf<Record>::type;
    Bytes out;
    bool whole = std::all_of(slots.begin(), slots.end(),
                             [](const Record& r) { return r.Data && r.Data->size() == Kind::kBlockSize; });
    if (whole) {
        for (std::size_t k = 0; k < kBankSize; ++k) {
            const Bytes m = Sysex::recordDump(slots[k], bank, static_cast<long long>(k), true);
            out.insert(out.end(), m.begin(), m.end());
        }
        whole = out.size() == kBankSize * Kind::kDumpLength;
    }
    if (whole) return out;
    dialogs().message(notComplete);
    return {};
}

// Slot k takes item k + 1 of the split when that is a whole data dump of the
// kind, whatever numbers it carries; any other item leaves its slot alone, so
// later slots stay aligned. Only 128 or 256 items make a bank file (of 256,
// the first 128 count). A bank file is shown once; a cut dump of the kind
// among its slots is told after a load that changed a slot. Answers whether
// a slot changed.
template <class Record, std::size_t N, class Show>
bool bankFromFile(std::array<Record, N>& slots, const Bytes& content, Show show) {
    using Kind = typename KindOf<Record>::type;
    const int n = SortSysexFile(content);
    if (n != 128 && n != 256) return false;
    const auto kind = isProgramKind<Kind>() ? Sysex::DumpKind::Program : Sysex::DumpKind::Combo;
    bool any = false;
    long long damaged = 0;
    for (std::size_t k = 0; k < kBankSize; ++k) {
        if (!Sysex::isDump(kind, SysexCol[k])) {
            if (Sysex::damagedDumpKind(SysexCol[k]) == kind) ++damaged;
            continue;
        }
        Record fresh;
        fresh.UnPackR(SysexCol[k]);
        slots[k] = std::move(fresh);
        any = true;
    }
    show();
    if (any && damaged > 0) dialogs().message(damagedDumpsNotice(damaged, kind));
    return any;
}

}  // namespace

bool Filter_Program_Single(const Bytes& content) {
    auto record = singleRecord<T4_Program>(content);
    if (!record) return false;
    ZZZZZ::Send_Edit_Program(*record, true);
    return true;
}

bool Load_Combo_Single(const Bytes& content) {
    auto record = singleRecord<T4_Combo>(content);
    if (!record) return false;
    ZZZZZ::Send_Edit_Combo(*record, true);
    return true;
}

Bytes Save_Program_Bank(int bank) {
    if (bank < 0 || bank >= kProgramBanks) return {};
    return bankFile(Declaration_Module::T4_PROG[static_cast<std::size_t>(bank)], bank, "Program Bank not complete!");
}

Bytes Save_Combo_Bank(int) { return bankFile(Declaration_Module::T4_COMB[0], 0, "Combo Bank not complete!"); }

bool Load_Program_Bank(const Bytes& content, int target) {
    if (target < 0 || target >= kProgramBanks) return false;
    return bankFromFile(Declaration_Module::T4_PROG[static_cast<std::size_t>(target)], content,
                        [target] { List_Module::DisplayPRG(target); });
}

bool Load_Combo_Bank(const Bytes& content, int) {
    return bankFromFile(Declaration_Module::T4_COMB[0], content, [] { List_Module::DisplayCMB(); });
}

Bytes Save_Sequence_Templates() {
    if (!Seq_Module::SEQ_COL) return {};
    if (Seq_Module::SEQ_COL->empty()) {
        dialogs().message("Nothing to save.");
        return {};
    }
    const std::string_view start = kAllDataStart, end = kAllDataEnd;
    Bytes out(start.begin(), start.end());
    for (const Bytes& t : *Seq_Module::SEQ_COL) out.insert(out.end(), t.begin(), t.end());
    out.insert(out.end(), end.begin(), end.end());
    return out;
}

bool Load_Sequence_Templates(const Bytes& content) {
    using Seq_Module::kTemplateSize;
    const std::string_view text(reinterpret_cast<const char*>(content.data()), content.size());
    const std::string_view start = kAllDataStart, end = kAllDataEnd;
    std::size_t records = 0;
    const std::size_t s = text.find(start);
    if (s != std::string_view::npos) {
        // The section ends at the last end marker (a name holding the marker
        // text comes before it) and holds whole records; a shorter rest is
        // ignored.
        const std::size_t first = s + start.size();
        const std::size_t e = text.rfind(end);
        if (e != std::string_view::npos && e >= first) records = (e - first) / kTemplateSize;
        if (records > 0) {
            Seq_Module::SEQ_COL = std::vector<Bytes>{};
            if (SeqAE::LBGrid) SeqAE::LBGrid->DeleteAllRows();
            for (std::size_t k = 0; k < records; ++k) {
                const auto from = content.begin() + static_cast<std::ptrdiff_t>(first + k * kTemplateSize);
                SeqAE::AddSeqTemp(Bytes(from, from + 16), Bytes(from + 16, from + kTemplateSize));
            }
            if (SeqAE::LBGrid) {
                SeqAE::LBGrid->setHeight(SeqAE::gridHeight(records));
                SeqAE::LBGrid->setVisible(true);
            }
            return true;
        }
    }
    dialogs().message("This file holds no sequence templates; nothing was loaded.");
    return false;
}

}  // namespace vx::VUV_FileL_Module

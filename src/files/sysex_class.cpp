/*
 * Imports the program or combo dumps of a SysEx file into a library. Extract resets the object,
 * splits the file into messages and passes each one to additem. additem keeps the whole dumps of
 * the chosen kind in SYX and counts the damaged ones of that kind. loadInto runs Extract, unpacks
 * every kept dump of the wanted type, asks one Yes/No/Cancel question and then adds each record to
 * the library. The damaged count is reported only after a successful import.
 */
#include "files/sysex_class.h"

#include <algorithm>

#include "base/services.h"
#include "librarian/module_list.h"
#include "sysex/message_splitter.h"

namespace vx {
namespace {

// The category a record goes to on Yes: its own byte, or 0 when that names
// no category of the library.
long long ownCategory(int byte) { return byte < kLibraryCategories ? byte : 0; }

}  // namespace

std::string damagedDumpsNotice(long long count, Sysex::DumpKind kind) {
    const char* what = kind == Sysex::DumpKind::Combo ? "combo" : "program";
    return std::to_string(count) + " damaged " + what +
           (count == 1 ? " dump in the file was" : " dumps in the file were") + " left out.";
}

long long countDamagedDumps(const std::vector<Bytes>& messages, Sysex::DumpKind kind) {
    return std::count_if(messages.begin(), messages.end(),
                         [kind](const Bytes& m) { return Sysex::damagedDumpKind(m) == kind; });
}

void SysexClass::Extract(const Bytes& data, Sysex::DumpKind kind) {
    kind_ = kind;
    SYX.clear();
    Count = 0;
    Damaged = 0;
    for (Piece& piece : Sysex::splitFile(data)) additem(piece.bytes);
}

void SysexClass::additem(const Bytes& message) {
    if (Sysex::isDump(kind_, message)) {
        SYX.push_back(message);
        // Count is reset from SYX's size after every push, so syxType checks its bounds against
        // accepted dumps only.
        Count = static_cast<long long>(SYX.size());
    } else if (Sysex::damagedDumpKind(message) == kind_) {
        // A message that is neither a whole dump of the kind nor a damaged one of it is dropped
        // without being counted.
        ++Damaged;
    }
}

long long SysexClass::syxType(long long index) const {
    if (index < 0 || index >= Count) return 0;
    const Bytes& m = SYX[static_cast<std::size_t>(index)];
    if (Sysex::isProgramDump(m)) return kProgramType;
    if (Sysex::isComboDump(m)) return kComboType;
    return 0;
}

template <class Library>
bool SysexClass::loadInto(Library& library, const Bytes& data, Sysex::DumpKind kind, const char* question) {
    using Record = typename Library::Record;
    Extract(data, kind);
    if (Count == 0) return false;
    const long long wanted = kind == Sysex::DumpKind::Program ? kProgramType : kComboType;

    // Every record is unpacked before the question, so nothing can fail half-way.
    std::vector<Bytes> records;
    records.reserve(SYX.size());
    for (long long i = 0; i < Count; ++i) {
        // A dump whose type code differs from the wanted one (5 for programs, 34 for combos) is
        // skipped.
        if (syxType(i) != wanted) continue;
        Record r;
        r.UnPackR(SYX[static_cast<std::size_t>(i)]);
        // A record that fails to unpack is dropped silently. If none unpack, the function returns
        // false before asking.
        if (r.OK()) records.push_back(r.GetData());
    }
    if (records.empty()) return false;

    Asked = true;
    const int answer = dialogs().ask(question, {"Yes", "No", "Cancel"}, AskStyle::Question);
    // Answer 0 is Yes and 1 is No. Any other answer returns false with Asked already true and
    // nothing added.
    if (answer != 0 && answer != 1) return false;
    const long long shown = library.Current_Cat;
    // A shown category outside 0 to kLibraryCategories - 1, such as -1, sends every record to
    // category 0.
    const long long chosen = shown >= 0 && shown < kLibraryCategories ? shown : 0;
    for (Bytes& record : records)
        library.AddItem(record, answer == 0 ? ownCategory(record[Library::kCategoryByte]) : chosen);
    // The notice comes only after records were added, not when the file held no usable dump.
    if (Damaged > 0) dialogs().message(damagedDumpsNotice(Damaged, kind));
    return true;
}

bool SysexClass::Load_To_PrgLibrary_P(const Bytes& data) {
    return loadInto(Module_List::P_LIB, data, Sysex::DumpKind::Program, kSortPrograms);
}

bool SysexClass::Load_To_PrgLibrary_C(const Bytes& data) {
    return loadInto(Module_List::C_LIB, data, Sysex::DumpKind::Combo, kSortCombos);
}

}  // namespace vx

#pragma once
// Brings the program or combo dumps of a SysEx file into the library: the
// file is cut by the one splitter, only whole dumps of the import's kind are
// kept, the user is asked once whether each goes to the category its own
// byte names or all to the category the library shows, and then all of them
// go in. Damaged dumps of the kind are passed over and counted; the user is
// told their number after an import. One object serves one import.
#include <string>
#include <vector>

#include "sysex/bytes.h"
#include "sysex/dump_tests.h"

namespace vx {

// The one wording of the damaged dumps of a kind (program or combo) a load
// left out: "1 damaged program dump in the file was left out.", "2 damaged
// combo dumps in the file were left out."
std::string damagedDumpsNotice(long long count, Sysex::DumpKind kind);
// The damaged dumps of the kind (its header, but not a whole dump) among a
// file's messages.
long long countDamagedDumps(const std::vector<Bytes>& messages, Sysex::DumpKind kind);

class SysexClass {
public:
    static constexpr long long kProgramType = 5;
    static constexpr const char* kSortPrograms = "Sort bank programs into corresponding library categories?";
    static constexpr const char* kSortCombos = "Sort bank combos into corresponding library categories?";

    // The accepted dumps of the kind last extracted, in file order.
    std::vector<Bytes> SYX;
    long long Count = 0;
    // Damaged dumps of that kind (its header, but not a whole dump) passed over.
    long long Damaged = 0;
    // True once the sort question was asked: a false answer after it is the user's Cancel.
    bool Asked = false;

    // Splits the whole file and keeps the whole dumps of the kind.
    void Extract(const Bytes& data, Sysex::DumpKind kind = Sysex::DumpKind::Program);
    // 5 for a program dump, a code of its own for a combo dump, 0 for an
    // index outside 0 to Count - 1.
    long long syxType(long long index) const;

    // Asks the sort question when the file holds a dump of the kind, then
    // adds every dump to the program (combo) library. True after Yes or No;
    // false when the file holds none (no question) and on Cancel (nothing added).
    bool Load_To_PrgLibrary_P(const Bytes& data);
    bool Load_To_PrgLibrary_C(const Bytes& data);

private:
    static constexpr long long kComboType = 34;

    void additem(const Bytes& message);
    template <class Library>
    bool loadInto(Library& library, const Bytes& data, Sysex::DumpKind kind, const char* question);

    Sysex::DumpKind kind_ = Sysex::DumpKind::Program;
};

}  // namespace vx

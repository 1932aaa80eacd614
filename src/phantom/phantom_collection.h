#pragma once
// The phantom bank collections: named banks of 128 programs (or combos) kept
// on disk beside the instrument's own. One collection of each kind lives from
// start-up to exit. Their file format is not built yet: a collection starts
// with one initialised bank and neither reads nor writes its file.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "params/declaration_module.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx {

struct PhantomProgramKind {
    using Record = T4_Program;
    static constexpr const char* kFile = "t4phantompbanks.dat";
};
struct PhantomComboKind {
    using Record = T4_Combo;
    static constexpr const char* kFile = "t4phantomcmbs.dat";
};

template <class Kind>
class Phantom_Class {
public:
    using Record = typename Kind::Record;
    static constexpr const char* kInitialBank = "INITIAL PROGRAMS";

    struct Bank {
        std::string name;
        std::array<Record, Declaration_Module::kBankSlots> records;
    };
    std::vector<Bank> banks;

    // Start-up, on a new object: with nothing loaded, one bank "INITIAL
    // PROGRAMS" of initialised records.
    void Constructor();
    // The collection's automatic file in the data folder.
    std::string Path_PhantomData() const;
    // Quit: writes nothing until the collection's file format exists, so an
    // existing file is never replaced.
    void PreSave_PHANTOM(const std::string& path);
};

using Phantom_P_Class = Phantom_Class<PhantomProgramKind>;
using Phantom_C_Class = Phantom_Class<PhantomComboKind>;

namespace FileH {

inline std::unique_ptr<Phantom_P_Class> Ph_P;
inline std::unique_ptr<Phantom_C_Class> Ph_C;

inline void reset() {
    Ph_P.reset();
    Ph_C.reset();
}

}  // namespace FileH
}  // namespace vx

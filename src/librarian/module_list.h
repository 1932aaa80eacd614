#pragma once
// The program and combo libraries, as far as the rest of the editor reaches
// them yet: the label of each category, creation at start-up and the save at
// quit. They load and keep no records so far, so neither reads nor writes its
// file.
#include <array>
#include <memory>

#include "records/record_sources.h"

namespace vx {

class BankpClass;  // transfer/bank_objects.h
class BankcClass;

template <class File>
class LibraryClass {
public:
    // The library's automatic file in the data folder.
    static constexpr const char* kAutoFile = File::kName;

    CategoryLabels Cat_Label{};

    // Start-up, on a new object: the library starts empty.
    void Constructor() {}
    // Quit: an empty library has nothing to write, and an existing file is
    // never replaced by nothing.
    void PreSave_Lib() {}
};

struct ProgramLibraryFile {
    static constexpr const char* kName = "t4proglib.ini";
};
struct ComboLibraryFile {
    static constexpr const char* kName = "t4comblib.ini";
};

using Library_pClass = LibraryClass<ProgramLibraryFile>;
using Library_cClass = LibraryClass<ComboLibraryFile>;

namespace Module_List {

inline Library_pClass P_LIB;
inline Library_cClass C_LIB;
// The bank objects: slot k holds the object of program bank k. Empty until
// a transmission or a bank-collection window stores one.
inline std::array<std::shared_ptr<BankpClass>, 11> P5P_Bank;
inline std::shared_ptr<BankcClass> P5C_Bank;

inline void reset() {
    P_LIB = Library_pClass{};
    C_LIB = Library_cClass{};
    P5P_Bank = {};
    P5C_Bank.reset();
}

}  // namespace Module_List
}  // namespace vx

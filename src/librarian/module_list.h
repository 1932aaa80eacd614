#pragma once
// The module that holds the program and combo libraries and the whole banks
// that travel between the librarian, the bank-collection windows and the
// bank transmission.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "librarian/library_store.h"

namespace vx {
class BankpClass;  // transfer/bank_objects.h
class BankcClass;
}  // namespace vx

namespace vx::Module_List {

inline Library_pClass P_LIB;
inline Library_cClass C_LIB;
// Program bank objects by bank number (0-3 used), and the one combo bank
// object; empty until a bank transmission or a collection load makes one.
inline std::array<std::shared_ptr<BankpClass>, 11> P5P_Bank{};
inline std::shared_ptr<BankcClass> P5C_Bank;

// Shows the open dialog and answers the chosen file's bytes: empty for a
// cancel or an empty file, nothing when the file cannot be read (or is
// larger than any file the editor reads).
std::optional<Bytes> File_Load_As(const std::string& title, const std::string& filter,
                                  const std::string& suggestedName);

// Fresh libraries (empty categories, default labels) and no bank objects.
// The objects keep their addresses: the records read the labels through them.
inline void reset() {
    P_LIB = Library_pClass{};
    C_LIB = Library_cClass{};
    P5P_Bank = {};
    P5C_Bank.reset();
}

}  // namespace vx::Module_List

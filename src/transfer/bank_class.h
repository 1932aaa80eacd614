#pragma once
// A whole bank as it travels between the librarian, the bank-collection
// windows and the bank transmission: its bank number and 128 records.
// Until the bank transmission exists: plain data, nothing more.
#include <array>
#include <cstdint>

#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx {

inline constexpr std::size_t kBankSlots = 128;

class BankpClass {
public:
    explicit BankpClass(std::int64_t bank = 0) : bank_Index(bank) {}

    std::int64_t bank_Index = 0;  // 0-3 for banks A-D
    std::array<T4_Program, kBankSlots> PRG{};
};

class BankcClass {
public:
    std::array<T4_Combo, kBankSlots> PRG{};
};

}  // namespace vx

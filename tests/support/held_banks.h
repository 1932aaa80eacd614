#pragma once
// The editor's banks filled with records that name their place, so a write
// into the wrong slot shows: program slots "Held A-1" ... "Held D-128", combo
// slots "Held 1" ... "Held 128".
#include <cstdint>
#include <string>

#include "librarian/module_list.h"
#include "params/declaration_module.h"
#include "support/record_blocks.h"

namespace vx::test {

// A record with a counting block from seed and the given name.
template <class Record>
Record named(const std::string& name, std::uint8_t seed) {
    auto r = withBlock<Record>(counting(Record::kBlockSize, seed));
    r.SetName(name);
    return r;
}

inline void fillHeldBanks() {
    for (long long b = 0; b < 4; ++b)
        for (long long s = 0; s < 128; ++s)
            Declaration_Module::T4_PROG[static_cast<std::size_t>(b)][static_cast<std::size_t>(s)] = named<T4_Program>(
                "Held " + Module_List::Format_BankProg(b, s), static_cast<std::uint8_t>(b + s));
    for (long long s = 0; s < 128; ++s)
        Declaration_Module::T4_COMB[0][static_cast<std::size_t>(s)] = named<T4_Combo>("Held " + std::to_string(s + 1),
                                                                                      static_cast<std::uint8_t>(s));
}

}  // namespace vx::test

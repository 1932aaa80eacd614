#include "sysex/vuv_format.h"

#include <stdexcept>
#include <string>

#include "params/declaration_module.h"
#include "sysex/dump_message.h"

namespace vx::VUV_Format {
namespace {

template <class Bank, class Format>
void fillQueue(const Bank& bank, long long bankNumber, bool newQueue, Format format) {
    // Built aside first, so a slot that fails leaves the queue as it was.
    std::vector<Bytes> messages;
    messages.reserve(Declaration_Module::kBankSlots);
    for (std::size_t number = 0; number < Declaration_Module::kBankSlots; ++number)
        messages.push_back(format(bank[number], bankNumber, static_cast<long long>(number)));
    if (newQueue || !Q_BANK_Q) Q_BANK_Q.emplace();
    Q_BANK_Q->insert(Q_BANK_Q->end(), messages.begin(), messages.end());
}

}  // namespace

Bytes Format_Program_Set(const T4_Program& program, long long bank, long long number) {
    return Sysex::recordDump(program, bank, number, false);
}

Bytes Format_Combo_Set(const T4_Combo& combo, long long bank, long long number) {
    return Sysex::recordDump(combo, bank, number, false);
}

void Format_Program_Bank(long long bank, bool newQueue) {
    if (bank < 0 || bank >= static_cast<long long>(Declaration_Module::T4_PROG.size()))
        throw std::out_of_range("no program bank " + std::to_string(bank));
    fillQueue(Declaration_Module::T4_PROG[static_cast<std::size_t>(bank)], bank, newQueue, Format_Program_Set);
}

void Format_Combo_Bank(long long bank, bool newQueue) {
    fillQueue(Declaration_Module::T4_COMB[0], bank, newQueue, Format_Combo_Set);
}

}  // namespace vx::VUV_Format

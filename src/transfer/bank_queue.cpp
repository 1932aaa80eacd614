#include "transfer/bank_queue.h"

#include <stdexcept>
#include <string>

#include "params/declaration_module.h"

namespace vx::VUV_Format {
namespace {

// Built aside first, so a slot that fails leaves the queue as it was.
void append(std::vector<Bytes> messages, bool newQueue) {
    if (newQueue || !Q_BANK_Q) Q_BANK_Q.emplace();
    Q_BANK_Q->insert(Q_BANK_Q->end(), messages.begin(), messages.end());
}

}  // namespace

void Format_Program_Bank(long long bank, bool newQueue) {
    if (bank < 0 || bank >= static_cast<long long>(Declaration_Module::T4_PROG.size()))
        throw std::out_of_range("no program bank " + std::to_string(bank));
    append(programBankDumps(Declaration_Module::T4_PROG[static_cast<std::size_t>(bank)], bank), newQueue);
}

void Format_Combo_Bank(long long bank, bool newQueue) {
    append(comboBankDumps(Declaration_Module::T4_COMB[0], bank), newQueue);
}

}  // namespace vx::VUV_Format

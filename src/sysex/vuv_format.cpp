/*
 * Builds Program Data and Combo Data dump messages through Sysex::recordDump with its last
 * argument false. A whole bank's messages come from running one of those two builders over each
 * slot of a span, in slot order.
 */
#include "sysex/vuv_format.h"

#include "sysex/dump_message.h"

namespace vx::VUV_Format {
namespace {

// Message k is format(bank[k], bankNumber, k), and the vector is reserved to the span's size. For
// example, slot 5 of bank 2 gives format(bank[5], 2, 5). An empty span gives an empty vector.
template <class Record, class Format>
std::vector<Bytes> bankDumps(std::span<const Record> bank, long long bankNumber, Format format) {
    std::vector<Bytes> messages;
    messages.reserve(bank.size());
    for (std::size_t number = 0; number < bank.size(); ++number)
        messages.push_back(format(bank[number], bankNumber, static_cast<long long>(number)));
    return messages;
}

}  // namespace

Bytes Format_Program_Set(const T4_Program& program, long long bank, long long number) {
    return Sysex::recordDump(program, bank, number, false);
}

Bytes Format_Combo_Set(const T4_Combo& combo, long long bank, long long number) {
    return Sysex::recordDump(combo, bank, number, false);
}

std::vector<Bytes> programBankDumps(std::span<const T4_Program> bank, long long bankNumber) {
    return bankDumps(bank, bankNumber, Format_Program_Set);
}

std::vector<Bytes> comboBankDumps(std::span<const T4_Combo> bank, long long bankNumber) {
    return bankDumps(bank, bankNumber, Format_Combo_Set);
}

}  // namespace vx::VUV_Format

#pragma once
// Building the instrument's messages: the header F0 01 26, a command byte,
// single-byte fields, an optional packed block and F7.
#include <initializer_list>
#include <optional>

#include "sysex/bytes.h"

namespace vx::Sysex {

// Nothing when a field does not fit in 7 bits: such a byte would reach the
// instrument as a status byte and break the stream.
std::optional<Bytes> buildMessage(std::uint8_t command, std::initializer_list<long long> fields);

// As buildMessage, with the block packed between the fields and F7. A block of
// a length the packing does not take adds nothing, so the message comes out
// short.
std::optional<Bytes> buildDumpMessage(std::uint8_t command, std::initializer_list<long long> fields,
                                      const Bytes& block);

// A request or mode message by its command byte: Request Program (first: bank,
// second: program), Request Program Edit Buffer, Request Globals, Request
// Combo (second: combo; first ignored), Program Mode, Combo Mode, Request Combo
// Edit Buffer. Nothing for any other command, or a number that does not fit in
// 7 bits.
std::optional<Bytes> requestMessage(long long command, long long first, long long second);

}  // namespace vx::Sysex

#include "records/t4_record.h"

namespace vx::Sysex {

// The stored-slot dump of a record: Program Data carries bank and number,
// Combo Data only the number. Empty when a number does not fit in 7 bits, or,
// when guarded, unless the message has its catalogue length.
template <class Kind>
Bytes recordDump(const T4_Record<Kind>& record, long long bank, long long number, bool guarded) {
    const Bytes block = record.GetData();
    std::optional<Bytes> m;
    if constexpr (Kind::kDumpPayloadPos == 6)
        m = buildDumpMessage(Kind::kDumpCommand, {bank, number}, block);
    else
        m = buildDumpMessage(Kind::kDumpCommand, {number}, block);
    if (!m || (guarded && m->size() != Kind::kDumpLength)) return {};
    return *m;
}

// The edit-buffer dump of a record; empty unless it has its catalogue length.
template <class Kind>
Bytes recordEditDump(const T4_Record<Kind>& record) {
    std::optional<Bytes> m = buildDumpMessage(Kind::kEditCommand, {}, record.GetData());
    if (!m || m->size() != Kind::kEditLength) return {};
    return *m;
}

}  // namespace vx::Sysex

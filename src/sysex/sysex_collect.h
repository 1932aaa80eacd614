#pragma once
// Cutting the bytes that arrive from the instrument into whole SysEx messages,
// across packets: an F0 anywhere starts a new message, each F7 ends one, bytes
// outside a message are dropped, and a message that reaches the cap without
// its F7 is dropped up to the next F0. Every message handed over starts with
// F0, ends with F7, holds no other F0 or F7 and is at most kMaxMessageBytes long.
#include <optional>
#include <utility>

#include "sysex/bytes.h"
#include "sysex/sysex_catalogue.h"

namespace vx::Sysex {

// Feeds one packet's bytes to `collecting` (the message being collected, none
// between messages) and calls handOver(Bytes&&) with each message it ends.
// The collection is closed before the call, so a handler that fails leaves
// nothing half-open (the rest of the packet is then not read), and a handler
// that feeds the same collection meanwhile finds it closed.
template <class HandOver>
void collect(std::optional<Bytes>& collecting, const Bytes& packet, HandOver&& handOver) {
    for (std::uint8_t b : packet) {
        if (b == kStart) {
            collecting = Bytes{b};
            continue;
        }
        if (!collecting) continue;
        collecting->push_back(b);
        if (b == kEnd) {
            Bytes message = std::move(*collecting);
            collecting.reset();
            handOver(std::move(message));
        } else if (collecting->size() >= kMaxMessageBytes) {
            collecting.reset();  // runaway stream
        }
    }
}

}  // namespace vx::Sysex

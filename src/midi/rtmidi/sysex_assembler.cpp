#include "midi/rtmidi/sysex_assembler.h"

namespace vx {

void SysexAssembler::clear() {
    pending_.clear();
    open_ = false;
}

void SysexAssembler::feed(const Bytes& packet, const Sink& sink) {
    if (packet.empty()) return;
    const std::uint8_t first = packet[0];
    bool sysexBytes = first == 0xF0 || ((first < 0x80 || first == 0xF7) && open_);
    if (!sysexBytes) {
        // A channel or real-time message, or a piece whose start was never seen.
        if (first >= 0x80 && first != 0xF7) sink(packet);
        return;
    }
    for (std::uint8_t b : packet) {
        if (b == 0xF0) {
            pending_.assign(1, b);  // a new message; an unfinished one is dropped
            open_ = true;
            continue;
        }
        if (!open_) continue;
        pending_.push_back(b);
        if (b == 0xF7) {
            Bytes message;
            message.swap(pending_);
            open_ = false;
            sink(message);
        } else if (pending_.size() > kMaxMessage) {
            clear();
        }
    }
}

}  // namespace vx

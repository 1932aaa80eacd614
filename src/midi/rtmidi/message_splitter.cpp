/*
 * Cuts received bytes into whole MIDI messages, keeping one unfinished message in pending_ across
 * feed calls. Real-time bytes go out alone at once, F0 opens a SysEx that F7 closes, any other
 * status byte drops what was pending and starts a channel message, and data bytes extend whatever
 * is pending.
 */
#include "midi/rtmidi/message_splitter.h"

#include "midi/midi_module.h"
#include "midi/midi_output.h"

namespace vx {

void MessageSplitter::clear() {
    pending_.clear();
    need_ = 0;
    sysex_ = false;
}

void MessageSplitter::feed(const Bytes& bytes, std::vector<Bytes>& out) {
    for (std::uint8_t b : bytes) {
        if (b >= 0xF8) {
            out.push_back(Bytes{b});
            continue;
        }
        if (b == 0xF0) {
            clear();
            pending_.push_back(b);
            sysex_ = true;
            continue;
        }
        if (b == 0xF7) {
            if (sysex_) {
                pending_.push_back(b);
                out.push_back(std::move(pending_));
            }
            clear();  // an F7 with no SysEx open ends nothing
            continue;
        }
        if (b >= 0x80) {
            clear();
            // A length of 1 goes out at once; a length of 0 leaves pending_ empty, so the data
            // bytes that follow are dropped.
            need_ = MIDI_Module::MessageLength(b);
            if (need_ == 1) out.push_back(Bytes{b});
            if (need_ > 1) pending_.push_back(b);
            continue;
        }
        if (sysex_) {
            pending_.push_back(b);
            if (pending_.size() > MIDI_Module::kMaxSysexBytes) clear();  // a stream that never ends
        } else if (!pending_.empty()) {
            pending_.push_back(b);
            // With need_ of 3, the status and two data bytes make the message.
            if (pending_.size() == need_) {
                out.push_back(std::move(pending_));
                // Resetting need_ leaves pending_ empty, so a further data byte without a new
                // status is dropped.
                clear();
            }
        }
    }
}

}  // namespace vx

#pragma once
// What RtMidi hands over as one received message is not always one MIDI
// message: after a SysEx that never got its F7, RtMidi's JACK and ALSA inputs
// append every following event to it until one ends in F7, real-time bytes
// included. The intake takes a packet as one message, so the bytes are cut
// here by MIDI's own rules: a status byte other than real time ends a SysEx
// (the unfinished SysEx is dropped), real-time bytes stand alone wherever they
// are, and data bytes with no status before them are dropped. Running status
// is not taken (the instrument does not use it).
#include <vector>

#include "midi/midi_backend.h"

namespace vx {

class MessageSplitter {
public:
    // Appends each whole message found in `bytes` to `out`; an unfinished one
    // is kept for the next call.
    void feed(const Bytes& bytes, std::vector<Bytes>& out);
    void clear();

private:
    Bytes pending_;
    std::size_t need_ = 0;  // length of the channel message in pending_
    bool sysex_ = false;
};

}  // namespace vx

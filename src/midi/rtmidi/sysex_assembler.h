#pragma once
// RtMidi sends only whole messages: ALSA keeps a SysEx piece without its F7
// inside its encoder (and then swallows the next channel messages into it),
// WinMM and CoreMIDI drop a piece that does not begin with F0. The paced
// pieces of a long SysEx message are therefore collected here up to their F7
// and go out as one message; channel messages pass straight through.
#include <functional>

#include "base/midi_backend.h"

namespace vx {

class SysexAssembler {
public:
    using Sink = std::function<void(const Bytes&)>;
    // Far above any SysEx stream the editor sends as one message.
    static constexpr std::size_t kMaxMessage = 4 * 1024 * 1024;

    // Takes one packet as the editor sends it; every whole message reaches the sink.
    void feed(const Bytes& packet, const Sink& sink);
    bool collecting() const { return open_; }
    void clear();

private:
    Bytes pending_;
    bool open_ = false;
};

}  // namespace vx

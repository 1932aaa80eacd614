#pragma once
// What every paced series of record writes (bank objects, bank send, write
// spooler) checks before it starts and says when the output fails under it.
#include <functional>
#include <string>

namespace vx::PacedOutput {

inline constexpr const char* kNoOutputMessage = "No MIDI output is selected; nothing was sent.";

// True when an output endpoint is chosen: without one every send would go
// nowhere and still be reported as written.
bool outputJoined();
// Says so and returns false when no output is joined.
bool checkOutput();

// The message for a series that the output ended. lastSent is the label of
// the last record that went out, or empty when none did.
std::string failureMessage(const std::string& lastSent);

// Runs a write that stores a record into the editor's slot before it sends
// the message. When the output raises, the slot is put back as it was (and
// its views told) before the failure goes on: the editor keeps only what the
// instrument was sent.
template <class Record, class Write>
void writeKeepingSlot(Record* slot, Write write, const std::function<void()>& refresh) {
    const Record before = slot ? *slot : Record{};
    try {
        write();
    } catch (...) {
        if (slot) *slot = before;
        if (refresh) refresh();
        throw;
    }
}

}  // namespace vx::PacedOutput

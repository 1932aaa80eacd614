#pragma once
// What every paced series of record writes (bank send, bank objects, write
// spooler, OS update) checks before it starts and before and after each send,
// and says when the output fails under it.
#include <functional>
#include <stdexcept>
#include <string>

namespace vx::PacedOutput {

inline constexpr const char* kNoOutputMessage = "No MIDI output is selected; nothing was sent.";

// True when an output endpoint is chosen and joined: without one every send
// would go nowhere and still be reported as written.
bool outputJoined();
// Says so and returns false when no output is joined.
bool checkOutput();

// The message for a series that the output ended. lastSent is the label of
// the last record that went out, or empty when none did.
std::string failureMessage(const std::string& lastSent);

// Raised by Series::check: the series' output went.
struct OutputLost : std::runtime_error {
    OutputLost() : std::runtime_error("The MIDI output went away during the series.") {}
};

// One series' hold on the output, taken when it starts. The output's join
// lost since (its endpoint went, the system went away, the port parted) ends
// the series as a failure, also when the port has been joined again
// meanwhile: a returning instrument gets nothing more, the musician starts
// the series again. A loss is an event counted as it happens, so a series
// that looks only at its next tick still sees it.
class Series {
public:
    // Says so and returns false when no output is joined; else takes the join as it is now.
    bool begin();
    // Raises OutputLost when the join taken by begin() has been lost since,
    // or when the series never began.
    void check() const;

private:
    bool begun_ = false;
    unsigned losses_ = 0;
};

// Runs one write of a series that stores a record into the editor's slot
// before it sends the message, checking the output before and after it. When
// the output raises or went meanwhile, the slot is put back as it was (and its
// views told) before the failure goes on: the editor keeps only what the
// instrument was sent.
template <class Record, class Write>
void writeKeepingSlot(const Series& series, Record* slot, Write write, const std::function<void()>& refresh) {
    const Record before = slot ? *slot : Record{};
    try {
        series.check();
        write();
        series.check();
    } catch (...) {
        if (slot) *slot = before;
        if (refresh) refresh();
        throw;
    }
}

}  // namespace vx::PacedOutput

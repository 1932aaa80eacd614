#pragma once
// What every paced series of record writes (bank send, bank objects, write
// spooler, OS update) checks before it starts and before and after each send,
// and says when the output fails under it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>

namespace vx::PacedOutput {

inline constexpr const char* kNoOutputMessage = "No MIDI output is selected; nothing was sent.";
// The chosen output's endpoint is not listed, or its join went with it.
std::string outputGoneMessage(const std::string& endpoint);
// Another program (a patchbay) undid the chosen output's join.
std::string outputUndoneMessage(const std::string& endpoint);

// True when the output reads joined: to the chosen endpoint, or to any
// another program joined it to. Otherwise every send would go nowhere and
// still be reported as written.
bool outputJoined();
// Returns false when the output does not read joined, and says why: no
// output chosen, its instrument gone, or its join undone by another program.
bool checkOutput();

// The message for a series that the output ended. lastSent is the label of
// the last record that went out, or empty when none did; inDoubt names those
// of them that may not have arrived ("A: 060 to A: 062"), empty when all did.
std::string failureMessage(const std::string& lastSent, const std::string& inDoubt = {});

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
//
// The system may tell a loss late: JACK tells of an instrument's client that
// was killed up to 0.9 s after it died on a busy machine, and a record handed
// over reaches the instrument only a server cycle or two later. So a failure
// names as ones that may not have arrived the records that went out within
// kDoubtMs before the last check that found the output held (the loss was
// told after it, however long the series waited for its next check), unless
// the musician chose another output meanwhile: the editor itself then ended
// the join, and the failure is exact.
class Series {
public:
    // Measured on a JACK dummy server with every core busy: at most 0.9 s
    // from the hand-over of a record that never arrived to the editor's
    // hearing of the loss. The rest is margin.
    static constexpr std::int64_t kDoubtMs = 1500;

    // Says so and returns false when no output is joined; else takes the join as it is now.
    bool begin();
    // Raises OutputLost when the join taken by begin() has been lost since,
    // or when the series never began.
    void check();
    // A record went out whole; label names it in a failure.
    void sent(const std::string& label);
    // The OS update's bytes after `from` up to `to` of `total` went out.
    void sentBytes(std::size_t from, std::size_t to, std::size_t total);
    // The failure wording for this series, ended by its output now.
    std::string failureMessage() const;

private:
    struct Sent {
        std::int64_t atMs;
        std::string label;  // as the last one sent
        std::string from;   // as the first of a range in doubt
        std::string to;     // as the last of it
    };
    void note(Sent record);

    bool begun_ = false;
    unsigned losses_ = 0;
    std::string endpoint_;       // the output's endpoint at begin()
    std::int64_t heldAtMs_ = 0;  // the last check that found the join held: the loss came later
    std::deque<Sent> sent_;      // the last one, and those within kDoubtMs before it
};

// Runs one write of a series that stores a record into the editor's slot
// before it sends the message, checking the output before and after it. When
// the output raises or went meanwhile, the slot is put back as it was (and its
// views told) before the failure goes on: the editor keeps only what the
// instrument was sent.
template <class Record, class Write>
void writeKeepingSlot(Series& series, Record* slot, Write write, const std::function<void()>& refresh) {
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

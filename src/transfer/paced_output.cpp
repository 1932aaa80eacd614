/*
 * Guards MIDI record writes against an output that is not joined, or that goes away during a
 * series. checkOutput and Series::begin refuse up front with a message naming the cause. check
 * raises OutputLost once the loss counter has moved since begin. sent and sentBytes keep a short
 * time-stamped trail, from which failureMessage names the records that may not have arrived.
 */
#include "transfer/paced_output.h"

#include "base/services.h"
#include "midi/midi_module.h"
#include "midi/midi_osx_module.h"

namespace vx::PacedOutput {
namespace {

// The endpoint a series writes to: the chosen one, else the first another
// program joined the output to.
std::string outputEndpoint() {
    using namespace MIDI_OSX_Module;
    if (currentDest) return currentDest->name;
    return destsJoined.empty() ? std::string() : destsJoined.front();
}

// With no endpoint chosen, the name falls back to MIDI_OUT_STRING. A backend that throws is read
// as the output gone, not undone.
std::string refusal() {
    const auto& dest = MIDI_OSX_Module::currentDest;
    const std::string chosen = dest ? dest->name : MIDI_Module::MIDI_OUT_STRING;
    if (chosen.empty()) return kNoOutputMessage;
    bool undone = false;
    try {
        undone = midiBackend().outputUndone();
    } catch (...) {
    }
    return undone ? outputUndoneMessage(chosen) : outputGoneMessage(chosen);
}

}  // namespace

std::string outputGoneMessage(const std::string& endpoint) {
    return "The chosen MIDI output \"" + endpoint + "\" is gone: its instrument went away, so nothing was sent.";
}

std::string outputUndoneMessage(const std::string& endpoint) {
    return "Another program undid the MIDI output's join to \"" + endpoint +
           "\", so nothing was sent: pick it again in MIDI Setup, or join it in your patchbay.";
}

bool outputJoined() {
    using namespace MIDI_OSX_Module;
    return joinedDest && (currentDest.has_value() || !destsJoined.empty());
}

bool checkOutput() {
    if (outputJoined()) return true;
    dialogs().message(refusal());
    return false;
}

// For example, lastSent "A: 062" with inDoubt "A: 060 to A: 062" gives "The MIDI output failed;
// sending stopped after A: 062; A: 060 to A: 062 may not have arrived."
std::string failureMessage(const std::string& lastSent, const std::string& inDoubt) {
    if (lastSent.empty()) return "The MIDI output failed; nothing was sent.";
    std::string text = "The MIDI output failed; sending stopped after " + lastSent;
    if (!inDoubt.empty()) text += "; " + inDoubt + " may not have arrived";
    return text + ".";
}

// begun_ and the trail are cleared first, so after a refused begin, check() keeps raising.
bool Series::begin() {
    begun_ = false;
    sent_.clear();
    if (!checkOutput()) return false;
    losses_ = MIDI_OSX_Module::outputLosses;
    endpoint_ = outputEndpoint();
    heldAtMs_ = scheduler().nowMs();
    begun_ = true;
    return true;
}

void Series::check() {
    if (!begun_ || losses_ != MIDI_OSX_Module::outputLosses || !outputJoined()) throw OutputLost();
    heldAtMs_ = scheduler().nowMs();
}

void Series::note(Sent record) {
    sent_.push_back(std::move(record));
    // Older ones can no longer fall within the window of a later failure.
    while (sent_.size() > 1 && sent_.front().atMs < sent_.back().atMs - kDoubtMs) sent_.pop_front();
}

void Series::sent(const std::string& label) { note({scheduler().nowMs(), label, label, label}); }

// Bytes 200 to 300 of 1000 are labelled "300 of 1000 bytes", and in a doubt range they run from
// "bytes 201" to "300".
void Series::sentBytes(std::size_t from, std::size_t to, std::size_t total) {
    note({scheduler().nowMs(), std::to_string(to) + " of " + std::to_string(total) + " bytes",
          "bytes " + std::to_string(from + 1), std::to_string(to)});
}

// Records stamped at or after heldAtMs_ - 1500 are in doubt. With the last held check at 10000 and
// records at 8000, 9000 and 9600, the doubt runs from the 9000 record to the last one. A single
// record in doubt, whose from equals its to, is named once.
std::string Series::failureMessage() const {
    if (sent_.empty()) return PacedOutput::failureMessage({});
    const Sent& last = sent_.back();
    if (outputEndpoint() != endpoint_) return PacedOutput::failureMessage(last.label);
    const std::int64_t since = heldAtMs_ - kDoubtMs;
    auto first = sent_.begin();
    while (first != sent_.end() && first->atMs < since) ++first;
    if (first == sent_.end()) return PacedOutput::failureMessage(last.label);
    const std::string doubt = first->from == last.to ? last.to : first->from + " to " + last.to;
    return PacedOutput::failureMessage(last.label, doubt);
}

}  // namespace vx::PacedOutput

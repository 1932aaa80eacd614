#pragma once
// The editor's MIDI ports: one client, an output and two inputs (synthesizer
// and controller keyboard), opened at start-up by the endpoint names stored in
// the settings file, joined and parted as endpoints are chosen, and closed at
// quit. Endpoints are listed into MIDI_Module's name tables (slot k+1 names
// endpoint k); the system itself is reached only through midiBackend().
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/midi_backend.h"

namespace vx::MIDI_OSX_Module {

// The client as a patchbay shows it; the back end names its input client
// after it too.
inline constexpr const char* kClientName = "Vexaloom";
inline constexpr const char* kNoClientMessage = "Couldn't create a MIDI Client...";

// One listed endpoint: its index in the back end's list and the name it had
// when listed, so a join can tell whether the list moved since.
struct Endpoint {
    int index = -1;
    std::string name;
    bool operator==(const Endpoint&) const = default;
};

// Entry k is the endpoint whose listed name is in name slot k+1.
inline std::vector<Endpoint> realDestinations;
inline std::vector<Endpoint> realSources;
// The endpoint each port was last given; none after an activation with -1.
inline std::optional<Endpoint> currentDest;
inline std::optional<Endpoint> currentSource;
inline std::optional<Endpoint> currentSourceKBD;
// Whether each port is joined: set by a join, cleared by parting and by a
// listing that no longer lists the endpoint the port was joined to or finds
// that the join holds no more (MidiBackend::outputHolds, inputHolds): the
// system dropped it, or another program undid it.
inline bool joinedDest = false;
inline bool joinedSource = false;
inline bool joinedSourceKBD = false;
inline bool clientCreated = false;
// Counts each loss of the output's join: the port parted, its endpoint left
// the lists or the system went away. It never goes back, so a paced series
// that took it at its start knows whether its output went meanwhile, even
// when the port has been joined again since (transfer/paced_output.h).
inline unsigned outputLosses = 0;

// Start-up: settings, client, listing, matching of the stored names, joins.
void Initialize_MIDI_OSX();
// Quit: settings first, then the pending edit-buffer dumps, then the client,
// then the three ports.
void KillMIDI_OSX();
// The system went away under the client, or answers again: the endpoints are
// listed afresh and, once it answers, the ports join by their stored names as
// at start-up; while it is away the on-line test runs, so the lamp reads off
// line. An open setup window re-lists and polls. Endpoints came or
// went: the setup window's lists are rebuilt at once, window shown or not
// (MIDI_IO::DisplayDevices): a joined port whose endpoint went, or whose
// join no longer holds, is parted, a parted one whose stored name is listed
// joins again (not one whose join another program undid while its endpoint
// stays), and the poll asks the instrument.
void SystemChanged(MidiBackend::SystemChange change);

// Listing lets due work run (Scheduler::yield): a change of the endpoints told
// while a listing or rebuild runs waits until the outermost one has ended, and
// is taken at the next turn.
class ListingScope {
public:
    ListingScope();
    ~ListingScope();
    ListingScope(const ListingScope&) = delete;
    ListingScope& operator=(const ListingScope&) = delete;
};

// Each activation parts its port, then joins it to the endpoint its number
// names (MIDI_OUT_NUMBER, MIDI_IN_NUMBER, MIDI_KBD_NUMBER) and takes that
// endpoint's listed name. A number below 0 leaves the port parted with the
// name "". A failure leaves the port parted and the number and name as they were.
void MIDI_OUT_OSX_ACTIVATE();
void MIDI_IN_OSX_ACTIVATE();
void MIDI_KBD_OSX_ACTIVATE();
// Parting never touches the numbers, the names or the current endpoints.
// The output sends its pending edit-buffer dumps before it parts.
void MIDI_OUT_OSX_DEACTIVATE();
void MIDI_IN_OSX_DEACTIVATE();
void MIDI_KBD_OSX_DEACTIVATE();

// Lists the destinations, then the sources, each from empty. The counts are
// the system's; at most the first 64 endpoints of a kind are listed. A port
// whose endpoint is no longer listed, or whose join the system dropped, counts
// as parted from then on.
void GetDeviceNamesOSX();
// After a listing: each parted port whose stored name is listed joins that
// endpoint again, matched as at start-up; joined ports and their numbers are
// left as they are, and so is a port whose join another program undid while
// its endpoint stays (MidiBackend::outputUndone): the musician's pick, the
// endpoint's return or the next start joins it. True when a port joined.
bool JoinReturnedPorts();
void MSBSetupDestinations();
void MSBSetupSources();
// Turns the stored names back into endpoint numbers: letter case ignored, the
// last equal entry wins, an empty name never matches.
void MatchStoredNames();

// One packet to the joined destination, then the MIDI-out lamp. The SysEx
// sender passes a failure on; the channel-message sender swallows it. With no
// destination joined nothing is sent.
void MSBMIDIActionOutSYX(const Bytes& data);
void MSBMIDIActionOutCC(bool flag, std::int64_t status, std::int64_t data1, std::int64_t data2);

void reset();

}  // namespace vx::MIDI_OSX_Module

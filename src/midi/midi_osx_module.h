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
// The listed names of the endpoints each port reads joined to, as the last
// listing read them from the back end (MidiBackend::outputJoins, inputJoins):
// the one the port was given, and any another program joined it to. A join
// adds its endpoint, parting removes it.
inline std::vector<std::string> destsJoined;
inline std::vector<std::string> sourcesJoined;
inline std::vector<std::string> sourcesJoinedKBD;
// Whether each port reads joined: set by a join, and by a listing that finds
// it joined to any listed endpoint, whoever joined it; cleared by parting and
// by a listing that finds it joined to none (the system dropped the join, or
// another program undid it).
inline bool joinedDest = false;
inline bool joinedSource = false;
inline bool joinedSourceKBD = false;
inline bool clientCreated = false;
// Counts each loss of one of the output's joins: the port parted, an endpoint
// it read joined to left the lists or its join, or the system went away. It
// never goes back, so a paced series
// that took it at its start knows whether its output went meanwhile, even
// when the port has been joined again since (transfer/paced_output.h).
inline unsigned outputLosses = 0;

// Start-up: settings, client, listing, matching of the stored names, joins.
void Initialize_MIDI_OSX();
// Quit: settings first (unless the confirmed quit saved them already), then
// the pending edit-buffer dumps, then the client, then the three ports.
void KillMIDI_OSX();
// The system went away under the client, or answers again: the endpoints are
// listed afresh and, once it answers, the ports join by their stored names as
// at start-up; while it is away the on-line test runs, so the lamp reads off
// line. An open setup window re-lists and polls. Endpoints or joins
// changed: the setup window's lists are rebuilt at once, window shown or not
// (MIDI_IO::DisplayDevices): each port reads joined where the system now
// joins it, whoever made the join, a port not joined to its stored name's
// endpoint joins it again (not one whose join another program undid while
// its endpoint stays), and the poll asks the instrument.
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
// Parting never touches the numbers, the names or the current endpoints. It
// parts the port from its current endpoint, whoever joined them; joins
// another program made to other endpoints stay. The output sends its pending
// edit-buffer dumps before it parts.
void MIDI_OUT_OSX_DEACTIVATE();
void MIDI_IN_OSX_DEACTIVATE();
void MIDI_KBD_OSX_DEACTIVATE();

// Lists the destinations, then the sources, each from empty. The counts are
// the system's; at most the first 64 endpoints of a kind are listed. Then
// reads where each port is joined now (destsJoined...), listed endpoints
// only: a join another program made counts, one the system dropped does not.
void GetDeviceNamesOSX();
// After a listing: each port not joined to the endpoint its stored name
// lists joins it again, matched as at start-up; ports joined to it and their
// numbers are left as they are, and so is a port whose join another program
// undid while its endpoint stays (MidiBackend::outputUndone): the musician's
// pick, the endpoint's return or the next start joins it. Joins other
// programs made stay. True when a port joined.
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

#include "midi/midi_osx_module.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "base/app_module.h"
#include "base/file_helpers.h"
#include "base/kept_files.h"
#include "base/quit_request.h"
#include "base/services.h"
#include "midi/midi_intake.h"
#include "midi/midi_module.h"
#include "midi/midi_output.h"
#include "midi/midi_settings.h"
#include "midi/on_line_module.h"

namespace vx::MIDI_OSX_Module {
namespace {

enum class Port { Out, In, Kbd };

// What one port works with; the three ports differ only in these.
struct PortState {
    int& number;
    std::string& name;
    const std::array<std::string, MIDI_Module::kMaxListed + 1>& names;
    const std::vector<Endpoint>& table;
    std::optional<Endpoint>& current;
    std::vector<std::string>& joins;
    bool& joined;
};

PortState state(Port p) {
    using namespace MIDI_Module;
    switch (p) {
        case Port::Out:
            return {MIDI_OUT_NUMBER, MIDI_OUT_STRING, MIDIPORT_OUT_NAME, realDestinations,
                    currentDest,     destsJoined,     joinedDest};
        case Port::In:
            return {MIDI_IN_NUMBER, MIDI_IN_STRING, MIDIPORT_IN_NAME, realSources,
                    currentSource,  sourcesJoined,  joinedSource};
        case Port::Kbd:
            break;
    }
    return {MIDI_KBD_NUMBER,  MIDI_KBD_STRING,  MIDIPORT_IN_NAME, realSources,
            currentSourceKBD, sourcesJoinedKBD, joinedSourceKBD};
}

constexpr Port kPorts[] = {Port::Out, Port::In, Port::Kbd};

// The back end's input for one of ours; nothing for the output.
std::optional<InputPort> inputOf(Port p) {
    switch (p) {
        case Port::Out:
            return std::nullopt;
        case Port::In:
            return InputPort::Synth;
        case Port::Kbd:
            break;
    }
    return InputPort::Keyboard;
}

void deactivate(Port p) {
    PortState s = state(p);
    if (p == Port::Out && s.joined) ++outputLosses;
    // The back end parts the current endpoint alone, whoever joined it.
    if (s.current) s.joins.erase(std::remove(s.joins.begin(), s.joins.end(), s.current->name), s.joins.end());
    s.joined = !s.joins.empty();
    if (const auto in = inputOf(p)) {
        midiBackend().disconnectInput(*in);
        return;
    }
    // The instrument's edit buffer must end as the editor's.
    MIDI_Module::FlushLatest();
    midiBackend().disconnectOutput();
}

std::string listedNameNow(Port p, int index) {
    return p == Port::Out ? midiBackend().destinationName(index) : midiBackend().sourceName(index);
}

bool join(Port p, int index) {
    const auto in = inputOf(p);
    return in ? midiBackend().connectInput(*in, index) : midiBackend().connectOutput(index);
}

void activate(Port p) {
    PortState s = state(p);
    try {
        deactivate(p);
        if (s.number < 0) {
            s.current.reset();
            s.name.clear();
            return;
        }
        if (s.number >= static_cast<int>(s.table.size())) return;
        const Endpoint& e = s.table[static_cast<std::size_t>(s.number)];
        s.current = e;
        // The system's list may have changed since it was listed: join only the
        // endpoint that was listed there.
        if (listedNameNow(p, e.index) != e.name) return;
        if (!join(p, e.index)) return;
        if (std::find(s.joins.begin(), s.joins.end(), e.name) == s.joins.end()) s.joins.push_back(e.name);
        s.joined = true;
        s.name = s.names[static_cast<std::size_t>(s.number) + 1];
    } catch (...) {
        // An activation absorbs every failure; the port stays parted.
    }
}

template <typename Count, typename Name>
void listKind(Count count, Name nameOf, int& listedCount, std::array<std::string, MIDI_Module::kMaxListed + 1>& names,
              std::vector<Endpoint>& table) {
    int total = 0;
    try {
        total = std::max(count(), 0);
    } catch (...) {
    }
    table.clear();
    int gone = 0;
    for (int k = 0; k < std::min(total, MIDI_Module::kMaxListed); ++k) {
        std::string name;
        try {
            name = nameOf(k);
        } catch (...) {
        }
        // An endpoint that vanished since the count is left out, so entry k
        // and slot k+1 still describe the same endpoint.
        if (name.empty()) {
            ++gone;
            continue;
        }
        names[table.size() + 1] = name;
        table.push_back(Endpoint{k, name});
        scheduler().yield();
    }
    listedCount = total - gone;
}

bool sameName(const std::string& a, const std::string& b) {
    if (a.empty() || a.size() != b.size()) return false;
    return std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool undone(Port p) {
    try {
        const auto in = inputOf(p);
        return in ? midiBackend().inputUndone(*in) : midiBackend().outputUndone();
    } catch (...) {
        return false;
    }
}

bool joinedTo(const PortState& s, int number) {
    if (number < 0) return false;
    const std::string& name = s.names[static_cast<std::size_t>(number) + 1];
    return std::find(s.joins.begin(), s.joins.end(), name) != s.joins.end();
}

// Joins each port whose stored name is listed (output, input, keyboard).
// At start-up every port is matched and an unmatched one gets no number;
// with `partedOnly`, ports already joined to that endpoint and unmatched
// ports keep theirs, and so does a port whose join another program undid
// while its endpoint stays: joining it again would fight that program.
bool joinByStoredNames(bool partedOnly) {
    std::array<int, 3> before{};
    for (std::size_t i = 0; i < 3; ++i) {
        int& number = state(kPorts[i]).number;
        before[i] = number;
        number = -1;
    }
    MatchStoredNames();
    bool joined = false;
    for (std::size_t i = 0; i < 3; ++i) {
        PortState s = state(kPorts[i]);
        if (partedOnly && (s.number < 0 || joinedTo(s, s.number) || undone(kPorts[i]))) {
            s.number = before[i];
            continue;
        }
        if (s.number < 0) {
            if (!partedOnly) s.current.reset();  // a start that matches nothing gives the port nothing
            continue;
        }
        activate(kPorts[i]);
        joined = joined || s.joined;
    }
    return joined;
}

// Lists the endpoints and joins each port whose stored name is listed.
void joinStoredNames() {
    GetDeviceNamesOSX();
    joinByStoredNames(false);
}

std::vector<std::string> joinsNow(Port p) {
    const auto in = inputOf(p);
    return in ? midiBackend().inputJoins(*in) : midiBackend().outputJoins();
}

// Where each port is joined now, listed endpoints only: a join the system
// dropped (its endpoint went, or went and is back under its name) or another
// program undid is gone, one another program made counts. An output that
// loses any of its endpoints counts a loss.
void readJoins() {
    for (Port p : kPorts) {
        PortState s = state(p);
        std::vector<std::string> now;
        try {
            now = joinsNow(p);
        } catch (...) {
        }
        now.erase(std::remove_if(now.begin(), now.end(),
                                 [&](const std::string& name) {
                                     return std::none_of(s.table.begin(), s.table.end(),
                                                         [&](const Endpoint& e) { return e.name == name; });
                                 }),
                  now.end());
        const bool lost = std::any_of(s.joins.begin(), s.joins.end(), [&](const std::string& name) {
            return std::find(now.begin(), now.end(), name) == now.end();
        });
        if (p == Port::Out && (lost || (s.joined && now.empty()))) ++outputLosses;
        s.joins = std::move(now);
        s.joined = !s.joins.empty();
    }
}

int listingDepth = 0;
bool endpointsWaiting = false;  // told during a listing: rebuilt once it ends

void flashOut() {
    if (MIDI_Module::hooks.Trigger_OUT) MIDI_Module::hooks.Trigger_OUT();
}

}  // namespace

void Initialize_MIDI_OSX() {
    App_Module::ReadWrite_MIDI("R");
    MIDI_Module::installIntake();
    clientCreated = midiBackend().openClient(kClientName);
    // Shown once the event loop runs, so start-up goes on at once.
    if (!clientCreated) tellWhenRunning(kNoClientMessage);
    midiBackend().setSystemHandler(SystemChanged);
    joinStoredNames();
    // The port numbers follow the stored names at every start: a settings
    // file kept in place counts as changed only by what the run changes next.
    try {
        if (KeptFiles::isKept(App_Module::dataFile(App_Module::kMidiSettingsFile)))
            App_Module::loadedAs(App_Module::kMidiSettingsFile, App_Module::MidiSettingsBytes());
    } catch (...) {
        // No data folder: no file kept.
    }
}

ListingScope::ListingScope() { ++listingDepth; }

ListingScope::~ListingScope() {
    if (--listingDepth > 0 || !endpointsWaiting) return;
    endpointsWaiting = false;
    try {
        scheduler().singleShot(0, [] { SystemChanged(MidiBackend::SystemChange::Endpoints); });
    } catch (...) {
    }
}

void SystemChanged(MidiBackend::SystemChange change) {
    if (change == MidiBackend::SystemChange::Endpoints) {
        if (!clientCreated) return;  // closed at quit since
        if (listingDepth > 0)
            endpointsWaiting = true;
        else
            MIDI_IO::DisplayDevices();
        return;
    }
    // The stored names stay as they were: they are what joins again.
    if (change == MidiBackend::SystemChange::Back) {
        clientCreated = true;
        joinStoredNames();
    } else {
        ++outputLosses;
        GetDeviceNamesOSX();
        // Nobody can answer now: the lamp reads off line once the test ends.
        on_line_module::OnLine_test();
    }
    if (MIDI_IO::exists()) MIDI_IO::DisplayDevices();
}

void KillMIDI_OSX() {
    // A confirmed quit saved them with the other data files, within its one
    // wait for files being saved, and named what it saw: a second save here
    // would lie past both.
    if (!Additions_Module::QUITED) App_Module::ReadWrite_MIDI("W");
    midiBackend().setSystemHandler({});
    for (auto step : {+[] { MIDI_Module::FlushLatest(); }, +[] { midiBackend().closeClient(); },
                      +[] { deactivate(Port::Out); }, +[] { deactivate(Port::In); }, +[] { deactivate(Port::Kbd); }}) {
        try {
            step();
        } catch (...) {
        }
    }
    clientCreated = false;
}

void MIDI_OUT_OSX_ACTIVATE() { activate(Port::Out); }
void MIDI_IN_OSX_ACTIVATE() { activate(Port::In); }
void MIDI_KBD_OSX_ACTIVATE() { activate(Port::Kbd); }
void MIDI_OUT_OSX_DEACTIVATE() { deactivate(Port::Out); }
void MIDI_IN_OSX_DEACTIVATE() { deactivate(Port::In); }
void MIDI_KBD_OSX_DEACTIVATE() { deactivate(Port::Kbd); }

void GetDeviceNamesOSX() {
    ListingScope listing;
    MSBSetupDestinations();
    MSBSetupSources();
    readJoins();
}

bool JoinReturnedPorts() { return joinByStoredNames(true); }

void MSBSetupDestinations() {
    listKind([] { return midiBackend().destinationCount(); }, [](int k) { return midiBackend().destinationName(k); },
             MIDI_Module::MIDIPORT_OUT_COUNT, MIDI_Module::MIDIPORT_OUT_NAME, realDestinations);
}

void MSBSetupSources() {
    listKind([] { return midiBackend().sourceCount(); }, [](int k) { return midiBackend().sourceName(k); },
             MIDI_Module::MIDIPORT_IN_COUNT, MIDI_Module::MIDIPORT_IN_NAME, realSources);
}

void MatchStoredNames() {
    using namespace MIDI_Module;
    for (std::size_t k = 0; k < realSources.size(); ++k) {
        if (sameName(MIDI_IN_STRING, MIDIPORT_IN_NAME[k + 1])) MIDI_IN_NUMBER = static_cast<int>(k);
        if (sameName(MIDI_KBD_STRING, MIDIPORT_IN_NAME[k + 1])) MIDI_KBD_NUMBER = static_cast<int>(k);
    }
    for (std::size_t k = 0; k < realDestinations.size(); ++k)
        if (sameName(MIDI_OUT_STRING, MIDIPORT_OUT_NAME[k + 1])) MIDI_OUT_NUMBER = static_cast<int>(k);
}

void MSBMIDIActionOutSYX(const Bytes& data) {
    midiBackend().send(data);
    flashOut();
}

void MSBMIDIActionOutCC(bool, std::int64_t status, std::int64_t data1, std::int64_t data2) {
    try {
        Bytes message{static_cast<std::uint8_t>(status & 0xFF), static_cast<std::uint8_t>(data1 & 0xFF),
                      static_cast<std::uint8_t>(data2 & 0xFF)};
        std::size_t length = MIDI_Module::MessageLength(message[0]);
        if (length == 0) return;
        message.resize(length);
        midiBackend().send(message);
        flashOut();
    } catch (...) {
    }
}

void reset() {
    realDestinations.clear();
    realSources.clear();
    currentDest.reset();
    currentSource.reset();
    currentSourceKBD.reset();
    destsJoined.clear();
    sourcesJoined.clear();
    sourcesJoinedKBD.clear();
    joinedDest = joinedSource = joinedSourceKBD = false;
    clientCreated = false;
    listingDepth = 0;
    endpointsWaiting = false;
}

}  // namespace vx::MIDI_OSX_Module

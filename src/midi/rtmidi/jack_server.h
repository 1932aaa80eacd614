#pragma once
// Whether a JACK server answers. RtMidi's JACK client neither fails nor says
// so when no server runs (it prints a warning and lists nothing), so the back
// end asks first. The server is never started by asking.
#include <string>

namespace vx {

// True when a JACK server answers (the one JACK_DEFAULT_SERVER names, else the
// default one). Otherwise false, with the reason in `why` when given.
bool jackServerRuns(std::string* why = nullptr);

}  // namespace vx

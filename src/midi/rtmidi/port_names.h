#pragma once
// Endpoint names as the editor lists them, made from the names RtMidi gives.
// RtMidi adds positional numbers that change when a device is plugged in
// again; a stored name must still match afterwards, so they are stripped.
#include <optional>
#include <string>

namespace vx {

enum class PortNameStyle {
    Alsa,   // "client:port 24:0"
    Jack,   // "client:port"
    WinMM,  // "device 3"
    Plain,  // as given
};

// The client the back end opens its inputs under, beside ownClient's output.
inline std::string inputClientName(const std::string& ownClient) { return ownClient + " In"; }

// The listed name of one endpoint, or nothing for one of the application's own
// ports (those of ownClient and of its input client, on JACK also named
// "<client>-NN"), which ALSA and JACK list with the others.
// A listed name is never empty: a nameless endpoint is listed as ":".
std::optional<std::string> listedPortName(const std::string& raw, PortNameStyle style, const std::string& ownClient);

}  // namespace vx

#pragma once
// How a parameter change leaves for the instrument: the routing stores and
// shows a value, then sends it through these links, set once at start-up to
// the MIDI output (installLinks, app/links.h) and never reset. An empty link
// sends nothing.
#include <cstdint>
#include <functional>

namespace vx::Program_Module {

struct Links {
    // An NRPN (midi/midi_output.h's Send_Command).
    std::function<void(std::int64_t number, std::int64_t value)> Send_Command;
    // One controller message, paced when flag is set (Send_CC).
    std::function<void(bool flag, std::int64_t status, std::int64_t data1, std::int64_t data2)> Send_CC;
};
inline Links links;

inline void sendCommand(std::int64_t number, std::int64_t value) {
    if (links.Send_Command) links.Send_Command(number, value);
}
inline void sendCC(bool flag, std::int64_t status, std::int64_t data1, std::int64_t data2) {
    if (links.Send_CC) links.Send_CC(flag, status, data1, data2);
}

}  // namespace vx::Program_Module

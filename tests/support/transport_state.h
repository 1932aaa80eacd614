#pragma once
// Start values for the module state the MIDI transport reads and writes: the
// transport itself, mode and selection, part channels, flags (after start-up),
// status lines and the edit state.
namespace vx::test {

void resetTransportState();

}  // namespace vx::test

#pragma once
// The generator parameter table's globals that other modules read.
namespace vx::Parameter_Module {

// Byte position of the arpeggiator on/off parameter in a layer block; 0 until
// the parameter tables are set up.
inline int Par_Arp_onoff = 0;

// Sets up the parameter tables at start-up. The arpeggiator position is its
// last step.
inline void SetParameters() { Par_Arp_onoff = 104; }

inline void reset() { Par_Arp_onoff = 0; }

}  // namespace vx::Parameter_Module

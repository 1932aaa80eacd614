#pragma once
// The generators' view of a layer: the virtual parameter table
// (Module_GenSupport::ParV), its group captions, and two small globals.
#include <array>
#include <cstdint>
#include <string>

namespace vx::Parameter_Module {

// Captions of the generator groups 0-24; 25-30 stay empty.
inline std::array<std::string, 31> Grp_Name;
// Offset of the arpeggiator on/off byte in a program layer; 104 once the table is built.
inline std::int64_t Par_Arp_onoff = 0;
// True once the X-Y pad window exists; nothing sets it back.
inline bool MousePad_ON = false;

// Builds Grp_Name and the virtual parameter table once at start-up: a later
// call leaves the existing rows and their values alone.
void ContructPar();
// The two fill steps of ContructPar, in this order.
void ContructSeq();
void SetParameters();

// The caption of a generator group, or "" for a number outside the array.
const std::string& groupCaption(std::int64_t group);

// Back to the load state, the virtual parameter table included.
void reset();

}  // namespace vx::Parameter_Module

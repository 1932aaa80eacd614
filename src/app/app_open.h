#pragma once
// The editor's start: the open event, which makes every object that lives for
// the whole run in one fixed order, and the start-up read of the preferences
// and the banks.
#include <string>
#include <vector>

#include "base/steps.h"

namespace vx::App {

// The open event's steps in their order, each doing its real work.
std::vector<Step> openSteps();
// Runs the steps, each under its own catch so that a failing one never keeps
// the later ones (the banks, the MIDI ports, the controls) from being built,
// then installs what a confirmed quit saves. Answers the failures. Data files
// that keep changing hold the steps kChangedReadsInAllMs at most in all
// (ChangedReadBudget).
std::vector<std::string> Event_Open(const std::vector<Step>& steps);
inline std::vector<std::string> Event_Open() { return Event_Open(openSteps()); }

// Velocity and octave, the preferences, then the banks from the all-data file.
// An all-data file that gives any bank from the factory data is moved aside,
// so the save at quit cannot replace it.
void StartMeUp();

// What a confirmed quit saves, in order: the MIDI settings, the preferences,
// the banks, both libraries, both phantom collections, the export paths, the
// pad and generator settings. A failed save throws, naming the file and the
// system's reason.
std::vector<Step> quitSteps();
// What it closes once the saves are done or given up: the MIDI ports.
std::vector<Step> quitCloseSteps();

}  // namespace vx::App

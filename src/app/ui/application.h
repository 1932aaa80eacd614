#pragma once

namespace vx {

// Builds the services, opens the main editor and runs the event loop.
int runApplication(int argc, char** argv, const char* resourcesDir);

}  // namespace vx

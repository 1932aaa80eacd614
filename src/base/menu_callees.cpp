#include "base/menu_callees.h"

namespace vx::App {

// The quit request asks the one question, as closing the main window does.
bool FileQuit() {
    if (menuCallees.requestQuit) menuCallees.requestQuit();
    return true;
}

}  // namespace vx::App

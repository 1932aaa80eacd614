#include "base/menu_callees.h"

#include "base/quit_request.h"
#include "base/services.h"

namespace vx::App {

bool FileQuit() {
    constexpr int kNo = 1;
    if (dialogs().ask(Additions_Module::kQuitQuestion, {"Yes", "No"}, AskStyle::Question) != kNo &&
        menuCallees.requestQuit)
        menuCallees.requestQuit();
    return true;
}

}  // namespace vx::App

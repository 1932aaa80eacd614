/*
 * Posts the show-bank topic on the notifier for the bank overview.
 */
#include "librarian/window_menus.h"

#include "base/services.h"

namespace vx::Window_Menus {

void MenuShowBank() { notifier().notify(kShowBankTopic); }

}  // namespace vx::Window_Menus

/*
 * Maps a chosen list view to a row height, stores it for the program or combo lists, and announces
 * it on kViewModeTopic so open lists lay themselves out again.
 */
#include "librarian/new_library_module.h"

#include "base/services.h"

namespace vx::NewLibrary_Module {

// Mode 0 gives 48 and 1 gives 20; any other value, such as 2 or -1, gives 32.
long long rowsHeightOf(long long mode) { return mode == 0 ? 48 : mode == 1 ? 20 : 32; }

void Change_List_View_Mode_P(long long mode) {
    RowsHeight_P = rowsHeightOf(mode);
    notifier().notify(kViewModeTopic, kProgramLists, static_cast<int>(RowsHeight_P));
}

void Change_List_View_Mode_C(long long mode) {
    RowsHeight_C = rowsHeightOf(mode);
    notifier().notify(kViewModeTopic, kComboLists, static_cast<int>(RowsHeight_C));
}

}  // namespace vx::NewLibrary_Module

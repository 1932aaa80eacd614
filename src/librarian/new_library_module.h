#pragma once
// The list views of the program and combo lists, held as their row height.
#include <functional>

namespace vx::NewLibrary_Module {

// The row heights the lists take when they open. Programs start expanded
// (48); combos start at 60, drawn as names and categories, until a combo
// view is chosen.
inline long long RowsHeight_P = 48;
inline long long RowsHeight_C = 60;

// Set by a librarian window once it has opened (it stays, hidden, until the
// quit): gives its grids the new row height and lays the window out again.
inline std::function<void(long long rowHeight)> ProgramLibrarianRows;
inline std::function<void(long long rowHeight)> ComboLibrarianRows;

// 0 expanded, 1 names only, any other names and categories.
inline long long rowsHeightOfMode(long long mode) { return mode == 0 ? 48 : mode == 1 ? 20 : 32; }

// Until the bank overview's grids take part: the librarian windows only.
inline void Change_List_View_Mode_P(long long mode) {
    RowsHeight_P = rowsHeightOfMode(mode);
    if (ProgramLibrarianRows) ProgramLibrarianRows(RowsHeight_P);
}
inline void Change_List_View_Mode_C(long long mode) {
    RowsHeight_C = rowsHeightOfMode(mode);
    if (ComboLibrarianRows) ComboLibrarianRows(RowsHeight_C);
}

inline void reset() {
    RowsHeight_P = 48;
    RowsHeight_C = 60;
    ProgramLibrarianRows = nullptr;
    ComboLibrarianRows = nullptr;
}

}  // namespace vx::NewLibrary_Module

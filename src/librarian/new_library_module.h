#pragma once
// The list views of the program and combo lists, held as their row height.
namespace vx::NewLibrary_Module {

// Until the list view commands exist: the row heights the lists take when
// they open. Programs start expanded (48); combos start at 60, drawn as names
// and categories, until a combo view is chosen.
inline long long RowsHeight_P = 48;
inline long long RowsHeight_C = 60;

inline void reset() {
    RowsHeight_P = 48;
    RowsHeight_C = 60;
}

}  // namespace vx::NewLibrary_Module

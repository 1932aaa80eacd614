#pragma once
// The list views of the program and combo lists, held as their row height,
// and the overview window's open flag.
namespace vx::NewLibrary_Module {

// A view was chosen; index: 0 program lists, 1 combo lists; value: the new
// row height. The open lists of that kind take it and lay themselves out.
inline constexpr const char* kViewModeTopic = "list.RowsHeight";
inline constexpr int kProgramLists = 0;
inline constexpr int kComboLists = 1;

// The row heights the lists take when they open. Programs start expanded
// (48); combos start at 60, drawn as names and categories, until a combo
// view is chosen. Nothing of this is kept between runs.
inline long long RowsHeight_P = 48;
inline long long RowsHeight_C = 60;

// The bank overview window is open: set when it opens, cleared only when it
// really closes at quit (closing it by the user hides it).
inline bool win_PRX = false;

// The row height of a view: 0 expanded (48), 1 names only (20), any other
// names and categories (32).
long long rowsHeightOf(long long mode);

// Store the program (combo) lists' row height for the view and announce it.
void Change_List_View_Mode_P(long long mode);
void Change_List_View_Mode_C(long long mode);

inline void reset() {
    RowsHeight_P = 48;
    RowsHeight_C = 60;
    win_PRX = false;
}

}  // namespace vx::NewLibrary_Module

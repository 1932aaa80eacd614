#pragma once
// The add-to-library dialogs as the core holds them: a copy of the sound to
// file, the name and category it goes under, and the filing itself. One form
// serves both twins; AddToWin::P files programs into the program library,
// AddToWin::C combos into the combo library. The dialog
// (generators/ui/add_to_win_dialog.h) is a thin window over its form, opened
// through the form's `show` hook.
#include <cstdint>
#include <functional>
#include <string>

#include "librarian/library_store.h"

namespace vx::AddToWin {

inline constexpr const char* kHeading = "Add To Librarian:";
inline constexpr const char* kNotAdded = "The sound could not be added to the library.";

// Where the twins differ, besides the record and its library.
template <class LibraryKind>
struct Traits;
template <>
struct Traits<ProgramLibraryKind> {
    static constexpr const char* kCategoryCaption = "Program Category:";
    static constexpr std::uint32_t kCategColour = 0x000040;
    static LibraryClass<ProgramLibraryKind>& library();
    // A librarian window open on the kind shows the new record and its count.
    static void refreshLibrarian();
};
template <>
struct Traits<ComboLibraryKind> {
    static constexpr const char* kCategoryCaption = "Combo Category:";
    static constexpr std::uint32_t kCategColour = 0x000000;
    static LibraryClass<ComboLibraryKind>& library();
    static void refreshLibrarian();
};

template <class LibraryKind>
class Form {
public:
    using Record = typename LibraryKind::Record;
    static constexpr const char* kCategoryCaption = Traits<LibraryKind>::kCategoryCaption;
    static constexpr std::uint32_t kCategColour = Traits<LibraryKind>::kCategColour;

    // The copy to file; replaced by each set-up.
    Record ATL;
    // The category it is filed under: its own, or the one chosen.
    long long categX = 0;
    // 0: file into the library, the only purpose there is.
    long long TypeX = 0;
    std::string SText;  // the heading
    std::string EText;  // the name the field opens with, bytes one per character
    std::string Categ;  // the category value: the library's label of categX
    bool CategShown = false;

    // Opens the dialog on this form, or sets the open one up again; the
    // window installs it. Without it nothing opens.
    std::function<void()> show;

    // Sets the form up to file a copy of the record and opens the dialog. A
    // record without a whole block sets nothing up and opens nothing
    // (answers false). A category byte outside 0-30 files under 0.
    bool AddToLib(const Record& record);
    // The category pop-up: a choice sets categX and the value shown; a
    // dismissal changes nothing. Answers whether a category was chosen.
    bool PopCatAP();
    // OK with the field's text as typed (bytes, one per character): names the
    // copy, files it and refreshes an open librarian of the kind. True when
    // filed and the dialog closes; when the library refuses the record it
    // says so and the dialog stays open.
    bool PushButton2_Action(const std::string& name);
    // Cancel, or the dialog closed otherwise: nothing is filed.
    void PushButton1_Action();

    // No dialog and no copy; the window's hook stays.
    void fresh();
    // The same, and no window to open.
    void reset();

private:
    static LibraryClass<LibraryKind>& library() { return Traits<LibraryKind>::library(); }
    std::string label(long long category) const;
};

extern template class Form<ProgramLibraryKind>;
extern template class Form<ComboLibraryKind>;

inline Form<ProgramLibraryKind> P;
inline Form<ComboLibraryKind> C;

inline void reset() {
    P.reset();
    C.reset();
}

}  // namespace vx::AddToWin

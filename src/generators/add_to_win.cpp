/*
 * Implements the add-to-library forms for programs and combos. Traits supplies each kind's library
 * (P_LIB or C_LIB) and its librarian refresh, and Form reaches both only through them. AddToLib
 * loads a whole record into ATL, takes the record's name and category (0 if the category is out of
 * range) and calls show. PopCatAP may then change the category. PushButton2_Action stamps the name
 * and category onto ATL and files it. fresh clears the form after filing and on cancel. Both
 * instantiations are made here, matching the header's extern templates.
 */
#include "generators/add_to_win.h"

#include "base/services.h"
#include "librarian/librarian_windows.h"
#include "librarian/module_list.h"

namespace vx::AddToWin {

LibraryClass<ProgramLibraryKind>& Traits<ProgramLibraryKind>::library() { return Module_List::P_LIB; }
LibraryClass<ComboLibraryKind>& Traits<ComboLibraryKind>::library() { return Module_List::C_LIB; }

void Traits<ProgramLibraryKind>::refreshLibrarian() {
    P_BANK::DISPLAY_CATS();
    P_BANK::LibGrid_RefreshMe();
}
void Traits<ComboLibraryKind>::refreshLibrarian() {
    C_BANK::DISPLAY_CATS();
    C_BANK::LibGrid_RefreshMe();
}

template <class LibraryKind>
std::string Form<LibraryKind>::label(long long category) const {
    // A category outside the library's range gets an empty label instead of indexing past
    // Cat_Label.
    if (category < 0 || category >= kLibraryCategories) return {};
    return library().Cat_Label[static_cast<std::size_t>(category)];
}

template <class LibraryKind>
bool Form<LibraryKind>::AddToLib(const Record& record) {
    // Only a whole record can be filed.
    if (!record.Data || record.Data->size() != Record::kBlockSize) return false;
    ATL = Record{};
    ATL.SetData(*record.Data);
    TypeX = 0;
    SText = kHeading;
    // The library holds categories 0-30: a byte beyond files under 0, as imports do.
    const int own = ATL.Cat();
    // For example, an own byte of 7 stays 7, while a negative byte or one of 31 or more gives 0.
    categX = own >= 0 && own < kLibraryCategories ? own : 0;
    EText = ATL.NameTrim();
    Categ = label(categX);
    CategShown = true;
    // Without an installed show hook the form is still set up and the answer is still true.
    if (show) show();
    return true;
}

template <class LibraryKind>
bool Form<LibraryKind>::PopCatAP() {
    const long long chosen = library().pop_LabelledCategory();
    // A negative answer is a dismissal, so categX and Categ keep their values.
    if (chosen < 0) return false;
    categX = chosen;
    Categ = label(categX);
    return true;
}

template <class LibraryKind>
bool Form<LibraryKind>::PushButton2_Action(const std::string& name) {
    // Before any AddToLib, or after fresh, ATL holds no data and OK files nothing.
    if (!ATL.Data) return false;
    ATL.SetName(name);
    // Name and category go onto the copy before GetData, so the filed block carries them.
    ATL.SetCat(categX);
    Bytes block = ATL.GetData();
    if (!library().AddItem(block, categX)) {
        dialogs().message(kNotAdded);
        // On refusal the form is left as it was, so the user can try again.
        return false;
    }
    Traits<LibraryKind>::refreshLibrarian();
    // Clearing after success makes a repeated OK answer false instead of filing twice.
    fresh();
    return true;
}

template <class LibraryKind>
void Form<LibraryKind>::PushButton1_Action() {
    fresh();
}

template <class LibraryKind>
void Form<LibraryKind>::fresh() {
    ATL = Record{};
    categX = 0;
    TypeX = 0;
    SText.clear();
    EText.clear();
    Categ.clear();
    CategShown = false;
}

template <class LibraryKind>
void Form<LibraryKind>::reset() {
    fresh();
    // Only reset drops the window hook; fresh keeps it.
    show = nullptr;
}

template class Form<ProgramLibraryKind>;
template class Form<ComboLibraryKind>;

}  // namespace vx::AddToWin

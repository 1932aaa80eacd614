#pragma once
// The program and combo libraries, as far as the rest of the editor reaches
// them yet: the label of each category, creation at start-up and the save at
// quit. They load and keep no records so far, so neither reads nor writes its
// file.
#include <string>
#include <vector>

#include "app/services.h"
#include "records/record_sources.h"

namespace vx {

template <class File>
class LibraryClass {
public:
    // The library's automatic file in the data folder.
    static constexpr const char* kAutoFile = File::kName;

    CategoryLabels Cat_Label{};

    // Until the library's own category menu exists: shows labels 0-23 at the
    // mouse pointer and answers the chosen category, or -1.
    int pop_Category() const {
        constexpr int kCategories = 24;
        const std::vector<std::string> items(Cat_Label.begin(), Cat_Label.begin() + kCategories);
        const int chosen = dialogs().popupMenu(items, DialogService::kAtCursor, DialogService::kAtCursor);
        return chosen >= 0 && chosen < kCategories ? chosen : -1;
    }

    // Start-up, on a new object: the library starts empty.
    void Constructor() {}
    // Quit: an empty library has nothing to write, and an existing file is
    // never replaced by nothing.
    void PreSave_Lib() {}
};

struct ProgramLibraryFile {
    static constexpr const char* kName = "t4proglib.ini";
};
struct ComboLibraryFile {
    static constexpr const char* kName = "t4comblib.ini";
};

using Library_pClass = LibraryClass<ProgramLibraryFile>;
using Library_cClass = LibraryClass<ComboLibraryFile>;

namespace Module_List {

inline Library_pClass P_LIB;
inline Library_cClass C_LIB;

inline void reset() {
    P_LIB = Library_pClass{};
    C_LIB = Library_cClass{};
}

}  // namespace Module_List
}  // namespace vx

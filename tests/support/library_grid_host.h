#pragma once
// A librarian window for the library grids' tests, until the librarian
// windows exist: it answers the grid's events with settable facts, displays
// the library's current category again on ChangeCategory, and takes the list
// views' row heights as a librarian window does once it has opened.
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "base/services.h"
#include "librarian/library_grid.h"
#include "librarian/module_list.h"
#include "librarian/new_library_module.h"

namespace vx::test {

template <class Kind>
class LibraryGridHost {
public:
    explicit LibraryGridHost(LibraryGrid<Kind>& grid) : grid(grid) {
        auto& e = grid.events;
        e.isAUTO = [this] { return autoAudition; };
        e.getParentHeight = [this] { return parentHeight; };
        e.ChangeCategory = [this] { DISPLAY_CATS(); };
        e.getCurProgram = [this] { return curProgram; };
        e.getParentLeft = [this] { return left; };
        e.getParentTop = [this] { return top; };
        e.DropObject = [this](const DragItem& item, int) { drops.push_back(item); };
        // A view chosen for this kind's lists: the grid takes the new row height.
        viewMode_ = notifier().subscribe([this](const Notice& n) {
            if (n.topic != NewLibrary_Module::kViewModeTopic || n.index != kLists) return;
            this->grid.list().setRowHeight(n.value);
            ResizeMe();
        });
    }
    ~LibraryGridHost() { notifier().unsubscribe(viewMode_); }
    LibraryGridHost(const LibraryGridHost&) = delete;
    LibraryGridHost& operator=(const LibraryGridHost&) = delete;

    static auto& library() {
        if constexpr (std::is_same_v<Kind, ProgramLibraryKind>)
            return Module_List::P_LIB;
        else
            return Module_List::C_LIB;
    }

    void DISPLAY_CATS() {
        ++displays;
        grid.fun_DisplayCat(library().Current_Cat);
    }
    void ResizeMe() {
        ++layouts;
        grid.setHeight();
    }

    LibraryGrid<Kind>& grid;
    bool autoAudition = false;
    long long parentHeight = 600;
    long long curProgram = -1;
    long long left = 0;
    long long top = 0;
    int displays = 0;
    int layouts = 0;
    std::vector<DragItem> drops;

private:
    static constexpr int kLists = std::is_same_v<Kind, ProgramLibraryKind> ? NewLibrary_Module::kProgramLists
                                                                           : NewLibrary_Module::kComboLists;
    Notifier::Token viewMode_{};
};

}  // namespace vx::test

// The generator parameters as a pop-up menu for the X-Y pad's assignments.
#include "base/services.h"
#include "generators/generat_par_class.h"
#include "params/parameter_module.h"

namespace vx {

namespace {

// The groups that get a section, in menu order; the sequencer steps, the
// A-B mode, misc., knob and name rows are never offered.
constexpr std::int64_t kMenuGroups[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 21};

}  // namespace

std::int64_t GeneratParClass::Pad_Pop(std::int64_t, std::int64_t) const {
    MenuItem root;
    root.children.push_back(MenuItem::value("NONE", kNoParameter));
    for (std::int64_t group : kMenuGroups) {
        MenuItem section = MenuItem::section(Parameter_Module::Grp_Name[static_cast<std::size_t>(group)]);
        for (const GenParRow& r : rows_)
            if (r.group == group)
                section.children.push_back(MenuItem::value(r.name, static_cast<std::int64_t>(&r - rows_.data())));
        root.children.push_back(std::move(section));
    }
    // The menu opens at the pointer, which is where the caller read x and y.
    const auto chosen = dialogs().popupMenuTree(root, 0, 0);
    return chosen ? *chosen : kNoChoice;
}

}  // namespace vx

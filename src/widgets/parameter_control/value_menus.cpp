/*
 * Builds the value-field pop-up menus as MenuItem trees from the caption table PARAM_LAB. formOf
 * picks the form for a caption code, and the three builders fill the trees. A section groups a run
 * of values under a heading, while values that fit no section are pushed at the top level, so the
 * order of pushes fixes the order on screen. The destination and assignable menus read their
 * captions under fixed codes, not the code that opened them.
 */
#include "widgets/parameter_control/value_menus.h"

#include <string>

#include "params/module_val_caps.h"

namespace vx::ValueMenus {
namespace {

using Module_ValCaps::PARAM_LAB;

// The caption codes that destinationMenu and assignMenu read from, whichever code opened the menu.
constexpr std::int64_t kDestinations = 40;
constexpr std::int64_t kAssignable = 105;

// Values first..last under `code`, captions without a number.
void addRange(MenuItem& to, std::int64_t code, std::int64_t first, std::int64_t last) {
    // Both ends are inclusive, so first == last adds one item and first > last adds none.
    for (std::int64_t v = first; v <= last; ++v) to.children.push_back(MenuItem::value(PARAM_LAB(code, v), v));
}

MenuItem section(const char* caption, std::int64_t code, std::int64_t first, std::int64_t last) {
    MenuItem s = MenuItem::section(caption);
    addRange(s, code, first, last);
    return s;
}

}  // namespace

Form formOf(std::int64_t code) {
    switch (code) {
        case 40:
        case 77:
        case 78:
        case 79:
        case 80:
            return Form::Destination;
        case 105:
            return Form::Assign;
        case 111:
            return Form::None;
        default:
            return Form::List;
    }
}

MenuItem listMenu(std::int64_t code) {
    MenuItem root;
    for (std::int64_t v = 0; v <= 50; ++v) {
        const std::string caption = PARAM_LAB(code, v);
        // Values with an empty caption are skipped, so the numbers can have gaps; for example,
        // captions only at 0, 1 and 3 give three items labelled with those numbers.
        if (!caption.empty()) root.children.push_back(MenuItem::value(std::to_string(v) + "  " + caption, v));
    }
    return root;
}

MenuItem destinationMenu(std::int64_t code) {
    MenuItem root;
    // Value 0 stands alone at the top, above the OSC section.
    addRange(root, kDestinations, 0, 0);
    MenuItem osc = section("OSC", kDestinations, 1, 8);
    // 45 and 46 are appended to OSC after 1-8, out of numeric order.
    addRange(osc, kDestinations, 45, 46);
    root.children.push_back(std::move(osc));
    addRange(root, kDestinations, 9, 13);
    root.children.push_back(section("LFO", kDestinations, 14, 23));
    root.children.push_back(section("ENVELOPE", kDestinations, 24, 39));
    addRange(root, kDestinations, 40, 44);
    addRange(root, kDestinations, 47, 47);
    // The second and fourth sequencer tracks can also slew the track before.
    if (code == 78 || code == 80) addRange(root, code, 48, 48);
    return root;
}

MenuItem assignMenu() {
    MenuItem root;
    auto& top = root.children;
    MenuItem osc = section("OSC", kAssignable, 0, 14);
    // 16 joins the OSC section after 0-14, while 15 is placed at the top level further down.
    addRange(osc, kAssignable, 16, 16);
    top.push_back(std::move(osc));
    top.push_back(section("LOWPASS FILTER", kAssignable, 20, 31));
    top.push_back(section("VCA", kAssignable, 32, 39));
    top.push_back(section("LFO", kAssignable, 42, 61));
    top.push_back(section("ENVELOPE 3", kAssignable, 62, 70));
    // These six single values sit at the top level between ENVELOPE 3 and MODULATION.
    for (std::int64_t v : {15, 17, 18, 19, 40, 41}) addRange(root, kAssignable, v, v);
    top.push_back(section("MODULATION", kAssignable, 71, 84));
    top.push_back(section("CONTROLS", kAssignable, 85, 95));
    addRange(root, kAssignable, 96, 104);
    top.push_back(section("SEQUENCER MOD/CNTR ", kAssignable, 105, 110));
    // The step sections begin at 120, so 111 to 119 are not offered.
    top.push_back(section("SEQ 1 STEPS", kAssignable, 120, 135));
    top.push_back(section("SEQ 2 STEPS", kAssignable, 136, 151));
    top.push_back(section("SEQ 3 STEPS", kAssignable, 152, 167));
    top.push_back(section("SEQ 4 STEPS", kAssignable, 168, 183));
    top.push_back(section("NAME CHAR", kAssignable, 184, 200));
    return root;
}

}  // namespace vx::ValueMenus

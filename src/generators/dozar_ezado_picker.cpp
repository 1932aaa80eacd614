/*
 * Keeps one picker's source as a bank, slot and layer, and SelectItem is the one setter: it checks
 * the bounds, clamps the layer, repaints and notifies. Wheel steps, layer-box clicks and menu
 * choices all reach SelectItem through Increment, stepLayer and PopUp_gMenu. The menu packs each
 * entry's bank and slot into one integer tag, and decodeTag unpacks it. Name lookups read the
 * stored bank records and give an empty string when a record's data is too short for the asked
 * layer or voice.
 */
#include "generators/dozar_ezado_picker.h"

#include <cstddef>
#include <vector>

#include "base/services.h"
#include "params/edit_state.h"

namespace vx::DozarEzado {
namespace {

// Covers banks 0-3 only; the combo bank has no letter.
constexpr const char* kBankLetters = "ABCD";
// Menu tags are (bank + 1) * 1000 + slot, so slots 0-127 never spill into the next bank's
// thousand.
constexpr std::int64_t kTagStep = 1000;

// The name field at pos of a record, or "" when its block does not hold it.
template <class Record>
std::string nameAt(const Record* record, std::size_t end, std::string (Record::*read)(int) const, int which) {
    if (!record || !record->Data || record->Data->size() < end) return {};
    return (record->*read)(which);
}

std::string programName(long long bank, long long slot, int layer) {
    const T4_Program* p = Declaration_Module::bankProgram(bank, slot);
    // The needed size grows by 200 per layer: layer 0 needs 200 bytes, layer 1 needs 400.
    return nameAt(p, static_cast<std::size_t>(200 * layer + 200), &T4_Program::getLayerName, layer);
}

std::string comboName(long long slot, int voice) {
    const T4_Combo* c = Declaration_Module::bankCombo(slot);
    // The needed size grows by 256 per voice: voice 0 needs 200 bytes, voice 3 needs 968.
    return nameAt(c, static_cast<std::size_t>(256 * voice + 200), &T4_Combo::getVoiceName, voice);
}

}  // namespace

bool GroupPrg::SelectItem(long long bank, long long program, long long layer, bool notify) {
    if (bank < 0 || bank > kComboBank || program < 0 || program >= kSlots || layer < 0 || layer > 3) return false;
    gBank = bank;
    gProg = program;
    // A program has only layers 0-1, so a voice 2 or 3 carried over from a combo source, as in
    // SelectItem(1, 5, 3, true), lands on layer 0.
    gLayer = bank < kComboBank && layer > 1 ? 0 : layer;
    if (reDraw) reDraw();
    if (notify && Changed) Changed();
    return true;
}

void GroupPrg::Increment(long long step) {
    const long long m = gProg + step;
    // Crossing either end of a bank goes to the neighbouring bank's far slot, not by the
    // remainder: slot 120 plus 10 gives the next bank's slot 0. Stepping back from combo slot 0
    // voice 3 lands on D128 layer 0 through SelectItem's clamp.
    if (m < 0) {
        if (gBank > 0) SelectItem(gBank - 1, kSlots - 1, gLayer, true);
    } else if (m >= kSlots) {
        if (gBank < kComboBank) SelectItem(gBank + 1, 0, gLayer, true);
    } else {
        SelectItem(gBank, m, gLayer, true);
    }
}

void GroupPrg::stepLayer() {
    long long next = 0;
    // Programs toggle between layers 0 and 1; combos cycle through voices 0, 1, 2, 3 and back to
    // 0, and a voice out of range restarts at 0.
    if (!comboSource())
        next = gLayer == 0 ? 1 : 0;
    else if (gLayer >= 0 && gLayer < 3)
        next = gLayer + 1;
    SelectItem(gBank, gProg, next, true);
}

std::string GroupPrg::get_BankProg() const {
    const std::string n = std::to_string(gProg + 1) + " ";
    if (gBank >= 0 && gBank < kComboBank) return std::string(1, kBankLetters[gBank]) + ":" + n;
    return gBank == kComboBank ? n : std::string();
}

std::string GroupPrg::get_LayerName() const {
    if (comboSource()) return std::to_string(gLayer + 1);
    return gLayer == 0 ? "A" : "B";
}

// Always reads index 0, whatever gLayer is.
std::string GroupPrg::sourceName() const { return comboSource() ? comboName(gProg, 0) : programName(gBank, gProg, 0); }

std::string GroupPrg::layerName() const {
    return comboSource() ? comboName(gProg, static_cast<int>(gLayer))
                         : programName(gBank, gProg, static_cast<int>(gLayer));
}

void GroupPrg::mouseDown(int x, int width) {
    if (x > width - kLayerBoxReach)
        stepLayer();
    else
        PopUp_gMenu();
}

bool GroupPrg::mouseWheel(std::int64_t dy, int width) {
    // Judges the layer box by msX from the last mouseMove, not by the wheel event's position.
    if (msX > width - kLayerBoxReach)
        stepLayer();
    else if (dy > 0)
        Increment(+1);
    else if (dy < 0)
        Increment(-1);
    return true;
}

MenuItem GroupPrg::sourceMenu() {
    MenuItem root;
    for (const char* caption :
         {"Program Bank A ", "Program Bank B ", "Program Bank C ", "Program Bank D ", "Combo Bank "})
        root.children.push_back(MenuItem::section(caption));
    for (auto& bank : root.children) bank.children.reserve(kSlots);
    for (long long i = 0; i < kSlots; ++i) {
        const std::string number = std::to_string(i + 1) + "  ";
        for (long long b = 0; b < kComboBank; ++b)
            root.children[static_cast<std::size_t>(b)].children.push_back(MenuItem::value(
                std::string(1, kBankLetters[b]) + number + programName(b, i, 0), (b + 1) * kTagStep + i));
        root.children[kComboBank].children.push_back(
            MenuItem::value(number + comboName(i, 0), (kComboBank + 1) * kTagStep + i));
    }
    return root;
}

std::optional<GroupPrg::Source> GroupPrg::decodeTag(std::int64_t tag) {
    // Tag 3011 gives bank 2 and slot 11; tags below 1000 give bank -1 and are refused.
    const std::int64_t bank = tag / kTagStep - 1;
    const std::int64_t slot = tag - kTagStep * (tag / kTagStep);
    if (tag < 0 || bank < 0 || bank > kComboBank || slot >= kSlots) return std::nullopt;
    return Source{bank, slot};
}

void GroupPrg::PopUp_gMenu() {
    const auto tag = dialogs().popupMenuTree(sourceMenu(), 0, 0);
    if (!tag) return;
    // Keeps the current gLayer, so a combo voice above 1 becomes layer 0 when a program bank is
    // chosen.
    if (const auto source = decodeTag(*tag)) SelectItem(source->bank, source->slot, gLayer, true);
}

}  // namespace vx::DozarEzado

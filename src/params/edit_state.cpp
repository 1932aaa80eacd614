/*
 * Holds the parameter addressing and the bounds-checked accessors into the shared banks, offspring
 * and keeper lists and edit buffers. Every accessor goes through one slot helper, which gives null
 * instead of indexing past a used count or past the array. The clamp, string-fit and centring
 * utilities live here too, along with the reset and start-up of the edit state. resetEditState
 * clears the program module before the declaration module, then the window-side modules.
 */
#include "params/edit_state.h"

#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/overview_views.h"
#include "params/program_module.h"
#include "params/view_registry.h"

namespace vx {
namespace {

// Null when slot is negative, at or past the used count, or past the row's size, so a keeper count
// above 1001 still cannot reach past the array.
template <class Row>
auto* slotIn(Row& row, long long slot, long long used) {
    using Record = typename Row::value_type;
    if (slot < 0 || slot >= used || slot >= static_cast<long long>(row.size())) return static_cast<Record*>(nullptr);
    return &row[static_cast<std::size_t>(slot)];
}

constexpr long long kSlots = static_cast<long long>(Declaration_Module::kBankSlots);

}  // namespace

std::optional<ParameterAddress> addressOf(long long n) {
    if (n >= 0 && n < kProgramBlocksEnd) {
        // Program numbers use base 0 below 200 and base 200 from 200 to 399, and the byte is the
        // number itself: 250 is offset 50 of block 200.
        const int base = n < 200 ? 0 : 200;
        return ParameterAddress{base, static_cast<int>(n) - base, false, static_cast<std::size_t>(n)};
    }
    if (n >= kComboBase && n < kComboBlocksEnd) {
        // Combo blocks are 256 wide from 512: for 800, (800 - 512) / 256 = 1, so the base is 768,
        // the offset 32, and the byte 288 counts from the combo base.
        const int base = kComboBase + (static_cast<int>(n) - kComboBase) / kVoiceBlockSize * kVoiceBlockSize;
        return ParameterAddress{base, static_cast<int>(n) - base, true, static_cast<std::size_t>(n - kComboBase)};
    }
    return std::nullopt;
}

bool isBlockBase(long long base) {
    return base == 0 || base == 200 || base == 512 || base == 768 || base == 1024 || base == 1280;
}

std::optional<int> stepNumber(long long base, long long step) {
    if (!isBlockBase(base) || step < 0 || step >= kSteps) return std::nullopt;
    // Base 200, step 5 gives 200 + 120 + 5 = 325.
    return static_cast<int>(base + kStepOffset + step);
}

namespace Declaration_Module {

T4_Program* bankProgram(long long bank, long long slot) {
    if (bank < 0 || bank > 3) return nullptr;
    return slotIn(T4_PROG[static_cast<std::size_t>(bank)], slot, kSlots);
}
T4_Program* offspringProgram(long long slot) { return slotIn(T4_PROG[4], slot, kSlots); }
T4_Program* keeperProgram(long long index) { return slotIn(TOP_P_Kids, index, TOP_P_KidsCount); }
T4_Combo* bankCombo(long long slot) { return slotIn(T4_COMB[0], slot, kSlots); }
T4_Combo* offspringCombo(long long slot) { return slotIn(T4_COMB[1], slot, kSlots); }
T4_Combo* keeperCombo(long long index) { return slotIn(TOP_C_Kids, index, TOP_C_KidsCount); }
T4_Program* editProgram(long long part) { return slotIn(T4_PRGE, part, 4); }
int* transParAt(long long index) { return slotIn(TransPar, index, static_cast<long long>(TransPar.size())); }

long long AssertSize(long long value, long long min, long long max) {
    if (value < min) return min;
    return value < max ? value : max;
}

std::string AssertString(const std::string& text, long long length) {
    if (length <= 0) return {};
    const auto n = static_cast<std::size_t>(length);
    if (text.size() >= n) return text.substr(0, n);
    // With length 3, "ABCDE" becomes "ABC" and "AB" becomes "AB " with one blank.
    return text + std::string(n - text.size(), ' ');
}

Placement CenterPlacement(int availW, int availH, int w, int h) {
    // Floating point, truncated toward zero, as the window system receives it.
    const int left = static_cast<int>((static_cast<double>(availW) - w) / 2.0);
    const int top = static_cast<int>((static_cast<double>(availH) - h) / 2.0);
    Placement p;
    p.top = static_cast<int>(AssertSize(top, 0, availH));
    // A window 1000 wide in an area 800 wide gives left -100, which the clamp raises to 0.
    p.left = static_cast<int>(AssertSize(left, 0, availW));
    return p;
}

}  // namespace Declaration_Module

void resetEditState() {
    Program_Module::reset();
    Declaration_Module::reset();
    // Only these three flags of Declarations are cleared, so MACX, QHEAD and KeyListSeq keep their
    // start-up values across a reset.
    Declarations::GONOT = false;
    Declarations::Panel_Mode = 0;
    Declarations::VMixer_ON = false;
    EditX::panels = EditX::Panels{};
    TMAIN::resetPanels();
    VMixer::reset();
    DozarEzado::reset();
}

void createEditState() {
    Program_Module::Doviz_Mode = Program_Module::kProgramMode;
    Program_Module::CUR_CHANNEL = 0;
    for (auto& buffer : Declaration_Module::T4_PRGE) {
        // Each buffer is replaced by an empty record before INITIALIZE fills it with the initial
        // sound.
        buffer = T4_Program{};
        buffer.INITIALIZE();
    }
    Declaration_Module::T4_CMBE = T4_Combo{};
    Declaration_Module::T4_CMBE.INITIALIZE();
}

}  // namespace vx

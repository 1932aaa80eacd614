/*
 * Keeps the filter panel's view in step with its generator object. The check grid reads and writes
 * the GF_FILTER bytes row by row, lit_ mirrors GF_BUTSET for the group buttons, and include_
 * mirrors LAY_F for the layer or voice boxes. Each user action writes the object first and then
 * raises hooks.Changed once. The click, reset and load handlers do nothing until Event_Open has
 * made GEN_OBJ.
 */
#include "generators/gen_filters.h"

#include "generators/add_to_win.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "transfer/transmit_support.h"

namespace vx {

// The grid's callbacks go straight to the object. A tick means GF_FILTER byte row is non-zero, so
// a ticked row is an excluded one. The caption is the table row's name, or empty while there is no
// object or no such row.
GenFilters::GenFilters(OwnerDrawnList& grid)
    : grid_(grid, CheckGrid::Setup{
                      .widths = {30, 24, 170},
                      .captionPressTells = true,
                      .ticked = [this](long long row) { return rowTicked(row); },
                      .setTicked =
                          [this](long long row, bool on) {
                              if (GEN_OBJ) GEN_OBJ->set_ParFilter(row, on);
                          },
                      .caption =
                          [this](long long row) {
                              const GenParRow* r = GEN_OBJ ? GEN_OBJ->row(row) : nullptr;
                              return r ? r->name : std::string();
                          },
                      .changed =
                          [this] {
                              if (hooks.Changed) hooks.Changed();
                          },
                  }) {}

bool GenFilters::rowTicked(long long row) const {
    // Valid rows are 0 to GenPar_Count(), the same rows Event_Open gives the grid; any other row
    // reads as unticked.
    if (!GEN_OBJ || row < 0 || row > GEN_OBJ->GenPar_Count()) return false;
    return GEN_OBJ->GF_FILTER[static_cast<std::size_t>(row)] != 0;
}

void GenFilters::Event_Open() {
    // A fresh object has every filter byte zero, so all rows take part. The grid gets one row per
    // table row, for example 195 rows when the count is 194.
    GEN_OBJ = std::make_unique<GeneratParClass>();
    NoOfFilters = kRegularButtons;
    lit_ = {};
    grid_.setRows(GEN_OBJ->GenPar_Count() + 1);
    for (long long k = 0; k < kIncludes; ++k) {
        GEN_OBJ->set_LayerFilter(k, true);
        include_[static_cast<std::size_t>(k)] = true;
    }
    if (hooks.showSwitches) hooks.showSwitches(false);
    if (hooks.OpenMe) hooks.OpenMe();
}

// After Event_Open, buttons 0 through 21 inclusive (22 buttons) and the name button 100 exist;
// every other index up to kLastButtonIndex has none.
bool GenFilters::hasButton(long long j) const { return (j >= 0 && j <= NoOfFilters) || j == kNameButton; }

bool GenFilters::buttonLit(long long j) const { return hasButton(j) && lit_[static_cast<std::size_t>(j)]; }

bool GenFilters::includeOn(long long k) const {
    return k >= 0 && k < kIncludes && include_[static_cast<std::size_t>(k)];
}

void GenFilters::ExcludeParameters(long long button, long long group, bool on) {
    // Every table row is checked against the group, so button 3 sets the filter byte of each row
    // whose group is 3.
    GEN_OBJ->set_ButFilter(button, on);
    for (long long r = 0; r <= GEN_OBJ->GenPar_Count(); ++r)
        if (GEN_OBJ->row(r)->group == group) GEN_OBJ->set_ParFilter(r, on);
}

void GenFilters::EXCLF_Clicked(long long button, bool on) {
    if (!GEN_OBJ || !hasButton(button)) return;
    lit_[static_cast<std::size_t>(button)] = on;
    // A button's group is its index.
    ExcludeParameters(button, button, on);
    grid_.list().repaintRows();
    if (hooks.Changed) hooks.Changed();
}

void GenFilters::INCLAY_Clicked(long long k, bool on) {
    if (!GEN_OBJ || k < 0 || k >= kIncludes) return;
    include_[static_cast<std::size_t>(k)] = on;
    GEN_OBJ->set_LayerFilter(k, on);
    if (hooks.Changed) hooks.Changed();
}

void GenFilters::ResetBut_Changed() {
    if (!GEN_OBJ) return;
    // Only filter bytes that have a grid row are cleared, and the include switches keep their
    // state.
    for (long long r = 0; r < grid_.list().rowCount(); ++r) GEN_OBJ->set_ParFilter(r, false);
    grid_.list().repaintRows();
    {
        // The button bytes are cleared and the switches repainted at once while the busy scope is
        // held; Changed is raised only after the scope closes.
        Declarations::BusyScope busy;
        for (long long j = 0; j <= kLastButtonIndex; ++j) {
            if (!hasButton(j)) continue;
            lit_[static_cast<std::size_t>(j)] = false;
            GEN_OBJ->GF_BUTSET[static_cast<std::size_t>(j)] = 0;
        }
        if (hooks.showSwitches) hooks.showSwitches(true);
    }
    if (hooks.Changed) hooks.Changed();
}

void GenFilters::LoadPref() {
    if (!GEN_OBJ) return;
    // Only lit_ is rebuilt here. The grid ticks need no copy because rowTicked reads GF_FILTER
    // directly, and include_ is left as it is.
    for (long long j = 0; j <= kLastButtonIndex; ++j)
        if (hasButton(j)) lit_[static_cast<std::size_t>(j)] = GEN_OBJ->GF_BUTSET[static_cast<std::size_t>(j)] != 0;
    grid_.list().repaintRows();
    if (hooks.showSwitches) hooks.showSwitches(false);
}

void GenFilters::BUT_ADD_Changed() {
    // ComboType, set by SetAsComboType, picks the combo edit buffer. Otherwise the program being
    // edited on the current channel is offered, and nothing happens when there is none.
    if (ComboType) {
        AddToWin::C.AddToLib(Declaration_Module::T4_CMBE);
    } else if (const T4_Program* program = Declaration_Module::editProgram(Program_Module::CUR_CHANNEL)) {
        AddToWin::P.AddToLib(*program);
    }
}

void GenFilters::BUT_WRITE_Changed() {
    if (ComboType) {
        Transmit_Support::req_DUMP_C_toWRITE();
    } else {
        Transmit_Support::req_DUMP_P_toWRITE();
    }
}

}  // namespace vx

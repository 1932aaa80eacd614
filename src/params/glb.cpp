/*
 * Handlers for the global settings window's controls. While the busy flag is set, each value
 * handler returns at once; otherwise it passes the value to PGlobals_Module as a parameter, a MIDI
 * channel or a slider label. Opening shows the store under the busy flag. Activation or Get asks
 * the command dispatcher for the globals.
 */
#include "params/glb.h"

#include "base/commands.h"
#include "base/services.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/editor_links.h"
#include "params/pglobals_module.h"

namespace vx::Glb {
namespace {

namespace PG = PGlobals_Module;

constexpr int kControllerSwitch = 10;
constexpr int kSysexSwitch = 11;

bool busy() { return Declarations::GONOT; }

void requestGlobals() { Access_Module::dispatch(Cmd::RequestGlobals, 0, 0); }

}  // namespace

std::string offQuestion(const std::string& caption) {
    return "If " + caption + " is set to OFF - the editor will not communicate with the Zezu4!";
}

void Event_Open() {
    Declaration_Module::Win_Main = 1;
    // The busy scope makes every control change that Display_Main causes return early in the
    // handlers below, so nothing shown is sent back.
    Declarations::BusyScope busy;
    PG::Display_Main();
}

void Event_Activate() { requestGlobals(); }

void PushButton2_Action() { requestGlobals(); }

void Event_Close() {
    Declaration_Module::Win_Main = 0;
    PG::view = nullptr;
}

void VS_ValueChanged(int slot, int value) {
    if (busy()) return;
    if (PG::view) PG::view->setLabel(slot, PG::sliderLabel(slot, value));
    PG::MAIN_Parameter(slot, value);
}

void qSc_Change(int slot, int row) {
    if (busy() || row < 0) return;
    if (slot == PG::kChannelSlot)
        PG::SetMidiChan(row);
    else
        PG::MAIN_Parameter(slot, row);
}

void qSk_Action(int slot, bool ticked, const std::string& caption) {
    if (busy()) return;
    if ((slot == kControllerSwitch || slot == kSysexSwitch) && !ticked) {
        // The question blocks. Any answer but 1 puts the tick back under the busy flag, so that
        // restoring it is not sent as a change.
        const int answer = dialogs().ask(offQuestion(caption), {kKeepOn, kSwitchOff}, AskStyle::PlainWithDefault);
        // The window may have gone while the question was open.
        if (Declaration_Module::Win_Main != 1 || !PG::view) return;
        if (answer != 1) {
            Declarations::BusyScope busy;
            PG::view->setCheckBox(slot, true);
            return;
        }
        // A dump may have changed the box meanwhile: what it shows now goes.
        ticked = PG::view->checkBox(slot);
    }
    PG::MAIN_Parameter(slot, ticked ? 1 : 0);
}

}  // namespace vx::Glb

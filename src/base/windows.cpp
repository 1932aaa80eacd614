/*
 * Turns window requests into notifier notices. Each action function passes an id, an action text
 * and a value to announce(), which sends them under kTopic with the id as the index. title() maps
 * each id to its display name.
 */
#include "base/windows.h"

#include "base/services.h"

namespace vx::Windows {
namespace {

// The value defaults to 0; only ShowGen sends 1, for the morpher page.
void announce(Id id, const char* action, int value = 0) {
    notifier().notify(kTopic, static_cast<int>(id), value, action);
}

}  // namespace

std::string title(Id id) {
    switch (id) {
        case Id::VMixer:
            return "Mixer";
        case Id::VPiano:
            return "D-Oduza";
        case Id::MousePad:
            return "X-Y Pad";
        case Id::SndGen_P:
            return "Program Sound Generators";
        case Id::SndGen_C:
            return "Combo Sound Generators";
        case Id::Glb:
            return "Global Settings";
        case Id::P_BANK:
            return "Program Librarian";
        case Id::C_BANK:
            return "Combo Librarian";
        case Id::Phan_PRG:
            return "Phantom Program Banks";
        case Id::Phan_CMB:
            return "Phantom Combo Banks";
        case Id::DozarEzado:
            return "Patch Maker";
    }
    // Reached only for a value outside the enum, which gets an empty title.
    return {};
}

void show(Id id) { announce(id, kShow); }
void showCentred(Id id) { announce(id, kShowCentred); }
void ShowGen(Id id, bool morpher) { announce(id, kShowGen, morpher ? 1 : 0); }
void hide(Id id) { announce(id, kHide); }
void close(Id id) { announce(id, kClose); }

}  // namespace vx::Windows

#include "generators/dozar_ezado_picker.h"

namespace vx::DozarEzado {

void GroupPrg::SelectItem(long long bank, long long program, long long layer, bool notify) {
    gBank = bank;
    gProg = program;
    gLayer = bank < 4 && layer > 1 ? 0 : layer;
    if (reDraw) reDraw();
    if (notify && Changed) Changed();
}

}  // namespace vx::DozarEzado

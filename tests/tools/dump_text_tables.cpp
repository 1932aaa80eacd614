// Developer tool: fills the start-up text tables as start-up does and prints
// their literal entries as name|index|text, for review against the lists they
// were made from: the named controllers, the description group headers and the
// descriptions of parameters 0-114 and 117.
#include <cstdio>
#include <string>

#include "params/declaration_module.h"
#include "params/declarations.h"

int main() {
    namespace D = vx::Declaration_Module;
    vx::Declarations::LoadLabels();
    for (int i = 0; i < static_cast<int>(D::CCCol.size()); ++i)
        if (D::CCCol[i].rfind("CC# ", 0) != 0) std::printf("CCCol|%d|%s\n", i, D::CCCol[i].c_str());
    for (int i = 0; i < static_cast<int>(D::SndGroup.size()); ++i)
        std::printf("SndGroup|%d|%s\n", i, D::SndGroup[i].c_str());
    for (int i = 0; i <= 117; ++i)
        if (i <= 114 || i == 117) std::printf("SndLab|%d|%s\n", i, D::SndLab[i].c_str());
    return 0;
}

#pragma once
// Program banks A-D with distinct 16-byte names for the patch-name exports and
// the Patch View: most names end in blanks, every third fills all 16 bytes,
// B006 is all blanks and B010 holds bytes above 127 and control bytes (never
// a line feed, so line counts stay meaningful).
#include <cstdio>
#include <string>

#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "support/record_blocks.h"

namespace vx::test {

inline std::string patchName(int bank, int program) {
    if (bank == 1 && program == 5) return std::string(16, ' ');
    if (bank == 1 && program == 9) return std::string("Br\xC3\xA9sil\x01\x7F\xFF\t\x80 end!", 16);
    char label[16];
    std::snprintf(label, sizeof label, "%c%03d", 'A' + bank, program + 1);
    std::string name = program % 3 == 0 ? "Tone-" + std::string(label) + "-Long-X" : "Tone " + std::string(label);
    name.resize(16, ' ');
    return name;
}

inline void fillPatchNames() {
    for (int b = 0; b < 4; ++b)
        for (int p = 0; p < 128; ++p) {
            T4_Program* r = Declaration_Module::bankProgram(b, p);
            r->SetData(counting(T4_Program::kBlockSize, static_cast<std::uint8_t>(b * 7 + p)));
            r->SetName(patchName(b, p));
        }
}

}  // namespace vx::test

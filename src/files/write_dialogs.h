#pragma once
// The write-program and write-combo dialogs' two pages (to the instrument, to
// a phantom bank), as far as the category menu sets them.
#include <string>

namespace vx {

struct WritePage {
    int categX = 0;     // the category the page's write applies
    std::string Categ;  // caption of the page's category label
};

namespace write_p {
inline WritePage WriteProg;
inline WritePage WritePhan;
inline void reset() { WriteProg = WritePhan = WritePage{}; }
}  // namespace write_p

namespace write_c {
inline WritePage WriteProg;
inline WritePage WritePhan;
inline void reset() { WriteProg = WritePhan = WritePage{}; }
}  // namespace write_c

}  // namespace vx

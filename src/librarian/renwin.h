#pragma once
// The rename dialog's category, as the category menu sets it.
#include <string>

namespace vx::renwin {

inline int categX = 0;     // the category applied when the dialog is confirmed
inline std::string Categ;  // caption of the label that shows the category

// Until the rename dialog exists: shows nothing and changes nothing, as the
// dialog applies nothing to a phantom entry.
inline void Set_RenamePhan(long long entry) { (void)entry; }

inline void reset() {
    categX = 0;
    Categ.clear();
}

}  // namespace vx::renwin

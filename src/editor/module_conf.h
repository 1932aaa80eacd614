#pragma once
// Window-open flags of the editor's configuration module.
namespace vx::Module_Conf {

inline bool SeqEdit_Win = false;  // the step editor window is open

inline void reset() { SeqEdit_Win = false; }

}  // namespace vx::Module_Conf

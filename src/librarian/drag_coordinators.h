#pragma once
// The program and combo drag-and-drop coordinators: one of each, made by the
// open event and kept until exit. They hold nothing yet.
#include <memory>

namespace vx {

class drag_Class_Prg {};
class drag_Class_Cmb {};

namespace New_LIBW_Module {

inline std::unique_ptr<drag_Class_Prg> DRAG_P;
inline std::unique_ptr<drag_Class_Cmb> DRAG_C;

inline void reset() {
    DRAG_P.reset();
    DRAG_C.reset();
}

}  // namespace New_LIBW_Module
}  // namespace vx

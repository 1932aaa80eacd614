#pragma once
// The program and combo libraries, as far as the records need them: the label
// of each of their categories.
#include "records/record_sources.h"

namespace vx {

class Library_pClass {
public:
    CategoryLabels Cat_Label{};
};

class Library_cClass {
public:
    CategoryLabels Cat_Label{};
};

namespace Module_List {

inline Library_pClass P_LIB;
inline Library_cClass C_LIB;

inline void reset() {
    P_LIB = Library_pClass{};
    C_LIB = Library_cClass{};
}

}  // namespace Module_List
}  // namespace vx

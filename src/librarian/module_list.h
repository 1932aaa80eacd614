#pragma once
// The program and combo libraries, as far as the rest of the editor reaches
// them yet: the label of each category, creation at start-up and the save at
// quit. They load and keep no records so far, so neither reads nor writes its
// file.
#include <vector>

#include "records/record_sources.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"
#include "snapshots/q_snap_shots.h"

namespace vx {

template <class File>
class LibraryClass {
public:
    // The library's automatic file in the data folder.
    static constexpr const char* kAutoFile = File::kName;

    CategoryLabels Cat_Label{};

    // Start-up, on a new object: the library starts empty.
    void Constructor() {}
    // Quit: an empty library has nothing to write, and an existing file is
    // never replaced by nothing.
    void PreSave_Lib() {}

    // Until the library's clipboard exists: its copy buffer as far as the
    // snapshot windows fill and read it, each entry a copy of its own.
    using Record = typename File::Record;
    std::vector<Record> COPY;
    long long COPY_COUNT = 0;

    // The buffer becomes copies of the snapshots of the selected rows (row i
    // is snapshot i), in row order; rows past the store are skipped.
    void copy_Add_ProgramsFromSnap(const std::vector<long long>& rows) {
        COPY.clear();
        for (long long row : rows)
            if (const Record* r = QSnapShots::at<Record>(row)) COPY.push_back(*r);
        COPY_COUNT = static_cast<long long>(COPY.size());
    }
    // Every entry becomes the next snapshot, in order.
    void copy_PasteToSnaps() {
        const std::vector<Record> entries = COPY;  // an add may not touch the buffer it reads
        for (const Record& r : entries) QSnapShots::Store<Record>::add(r);
    }
};

struct ProgramLibraryFile {
    static constexpr const char* kName = "t4proglib.ini";
    using Record = T4_Program;
};
struct ComboLibraryFile {
    static constexpr const char* kName = "t4comblib.ini";
    using Record = T4_Combo;
};

using Library_pClass = LibraryClass<ProgramLibraryFile>;
using Library_cClass = LibraryClass<ComboLibraryFile>;

namespace Module_List {

inline Library_pClass P_LIB;
inline Library_cClass C_LIB;

inline void reset() {
    P_LIB = Library_pClass{};
    C_LIB = Library_cClass{};
}

}  // namespace Module_List
}  // namespace vx

#pragma once
// The rename dialog for tests: every opening is recorded with what the
// dialog would show.
#include <string>
#include <vector>

#include "librarian/renwin.h"

namespace vx::test {

class RecordingRenames {
public:
    struct Opened {
        std::string kind;
        long long bank = 0;
        long long slot = 0;
        std::string name;
        bool operator==(const Opened&) const = default;
    };

    RecordingRenames() {
        renwin::show = [this] { opened.push_back({renwin::KIND, renwin::BANK, renwin::SLOT, renwin::NameField}); };
    }
    ~RecordingRenames() { renwin::show = nullptr; }
    RecordingRenames(const RecordingRenames&) = delete;
    RecordingRenames& operator=(const RecordingRenames&) = delete;

    std::vector<Opened> opened;
};

}  // namespace vx::test

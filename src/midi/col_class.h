#pragma once
// First-in-first-out queue of parameter changes received from the instrument:
// the input side appends each completed NRPN change, a timer later applies
// them oldest first.
#include <cstdint>
#include <deque>

namespace vx {

class ColClass {
public:
    static constexpr std::int64_t kCapacity = 2001;

    struct Entry {
        std::int64_t A = 0;  // NRPN number, 0-16383
        std::int64_t B = 0;  // value, 0-16383
        std::int64_t C = 0;  // MIDI channel, 0-15
        bool operator==(const Entry&) const = default;
    };

    // Appends one change. A full queue refuses it (false) and stays as it was.
    [[nodiscard]] bool Add(std::int64_t parameter, std::int64_t value, std::int64_t channel);
    // Drops the oldest change; does nothing on an empty queue.
    void Remove();

    std::int64_t Count() const { return static_cast<std::int64_t>(entries_.size()); }
    // Entry i, 0 being the oldest. Throws std::out_of_range for i outside 0..Count-1.
    const Entry& entry(std::int64_t i) const;
    void clear() { entries_.clear(); }

private:
    std::deque<Entry> entries_;
};

}  // namespace vx

#pragma once
// The preset list of one X-Y pad: named sets of four slots (A-X, B-X, A-Y,
// B-Y), each a row of the generator parameter table or -1, and the 100-byte
// pad preset record in which a host keeps the current preset.
#include <cstdint>
#include <string>
#include <vector>

#include "generators/generat_par_class.h"

namespace vx {

class PadPresetClass {
public:
    using Record = std::vector<std::uint8_t>;
    static constexpr std::size_t kRecordSize = 100;
    static constexpr std::size_t kNameBytes = 60;

    // Builds the table and the six factory presets; "VCO 1-2 Shaping" is current.
    PadPresetClass();

    // Parallel lists, one entry per preset; the slots are table rows, -1 empty.
    std::vector<std::string> PST_Name;
    std::vector<std::int64_t> PST_XA;
    std::vector<std::int64_t> PST_XB;
    std::vector<std::int64_t> PST_YA;
    std::vector<std::int64_t> PST_YB;
    std::int64_t PST_Factory_Size = -1;  // the last factory preset's index
    std::int64_t Cur_Pad = 0;
    GeneratParClass GPC;

    // The highest index in use, -1 when the list is empty.
    std::int64_t Size() const { return static_cast<std::int64_t>(PST_Name.size()) - 1; }

    void AddPreset(const std::string& name, std::int64_t xa, std::int64_t xb, std::int64_t ya, std::int64_t yb);

    // The pop-up of the preset names at the pointer: the chosen index, -1 when dismissed.
    std::int64_t Select_Preset(std::int64_t x, std::int64_t y) const;

    // The current preset; an empty list answers "" and -1 and takes no writes.
    std::string get_Pad_Name() const;
    std::int64_t get_Pad_XA() const;
    std::int64_t get_Pad_XB() const;
    std::int64_t get_Pad_YA() const;
    std::int64_t get_Pad_YB() const;
    void set_Pad_XA(std::int64_t row);
    void set_Pad_XB(std::int64_t row);
    void set_Pad_YA(std::int64_t row);
    void set_Pad_YB(std::int64_t row);
    // Ignores an index outside the list.
    void set_CurPad(std::int64_t index);

    // The layer data index behind a slot of the current preset, -1 for an
    // empty slot or a row past the table.
    std::int64_t Par_Pad_XA() const;
    std::int64_t Par_Pad_XB() const;
    std::int64_t Par_Pad_YA() const;
    std::int64_t Par_Pad_YB() const;

    // The record of the current preset; the list stays as it is.
    Record Pad_Collect() const;
    // Appends the preset a record holds and makes it current. A block under
    // 100 bytes is no record: nothing changes.
    void Pad_Add(const Record& block);
    // Overwrites preset `index` from a record; an index outside the list or a
    // short block changes nothing.
    void Pad_Apply(const Record& block, std::int64_t index);
    // Empties the lists.
    void PST_Clear();
    // The user presets as 300-byte text entries, "" when there are none.
    std::string CollectXYPresets() const;

private:
    struct Slots {
        std::string name;
        std::int64_t xa, xb, ya, yb;
    };
    static bool read(const Record& block, Slots& out);
    bool hasCurrent() const { return Cur_Pad >= 0 && Cur_Pad <= Size(); }
    std::int64_t slot(const std::vector<std::int64_t>& list) const;
    void setSlot(std::vector<std::int64_t>& list, std::int64_t row);
    std::int64_t dataIndex(const std::vector<std::int64_t>& list) const;
};

}  // namespace vx

#pragma once
// The DozarEzado assembly panel as the core keeps it: the one row table of
// its four target columns, the pickers and switch strips of the columns, the
// dispatch of a picker change to its column's copy, the hint and status
// lines, and the timer that sends the assembled edit buffers 200 ms after the
// last change. The Qt panel (generators/ui/dozar_ezado_cont.h) places the
// controls and paints; it keeps no state of its own.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/timer.h"
#include "generators/dozar_ezado_picker.h"
#include "generators/dozar_ezado_strip.h"
#include "generators/generator_module.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx::DozarEzado {

inline constexpr int kColumns = 4;
inline constexpr int kRows = 17;
inline constexpr int kPickerSlots = 17;  // indices 0-16; columns 2-4 have no 15
inline constexpr int kPickerWidth = 200;
inline constexpr int kPickerHeight = 32;
inline constexpr int kCaptionWidth = 70;
inline constexpr int kCaptionHeight = 20;
inline constexpr int kStripTop = 51;
inline constexpr int kStripHeight = 20;

// Column 0-3 (layer A / voice 1 .. voice 4).
constexpr int captionLeft(int column) { return 6 + 282 * column; }
constexpr int pickerLeft(int column) { return captionLeft(column) + 74; }
constexpr int rowTop(int row) { return 75 + 34 * row; }

enum class LabelArray { None, STL, LayerLab, LayerLabC };

// A row's caption in one column: which label, and its top when it sits off
// its row (0: the row's top).
struct CaptionRef {
    LabelArray array = LabelArray::None;
    int index = -1;
    int top = 0;
};

struct ColumnRow {
    int row;
    const char* caption;  // the title row has the column's title instead
    int group;            // GroupType of the row's pickers
    int pickerA;          // index in column 1, -1 for none
    int pickerBCD;        // index in columns 2-4, -1 for none
    std::array<CaptionRef, kColumns> captions;
};

// Rows 0-16, top to bottom. Row 0 (AB Mode) is column 1's only; row 1 is the
// whole layer or voice under the column title.
const std::array<ColumnRow, kRows>& rowTable();

struct Title {
    const char* text;
    int top;
    int width;
};
inline constexpr std::array<Title, kColumns> kTitles{
    {{"Layer A", 109, 70}, {"Layer B", 109, 62}, {"Voice 3", 109, 70}, {"Voice 4", 108, 62}}};

// The picker index of a row in a column, -1 for none.
int pickerIndex(const ColumnRow& row, int column);

// What the picker's source would replace in its column (0-3) of the layout
// (combo: voices 1-4, else layers A/B), as the pointer resting on it tells.
// Nothing for columns 2-3 of the program layout, nor for a picker whose
// fields, group or stored source are not whole.
std::optional<std::string> hoverText(int column, bool combo, const GroupPrg& picker);

class AssemblyPanel {
public:
    static constexpr int kSendDelayMs = 200;
    static constexpr const char* kHint = "Use mouse wheel and pop-up menus to set changes.";

    AssemblyPanel();
    ~AssemblyPanel();
    AssemblyPanel(const AssemblyPanel&) = delete;
    AssemblyPanel& operator=(const AssemblyPanel&) = delete;

    // The layout: false program layers A/B, true combo voices 1-4.
    bool CM_Mode = false;
    // The status text last given to Stat.
    std::string Stat_Caption;
    Timer TimerSend;

    // The scratch records a pick copies from, made by Event_Open for the
    // panel's life; each pick fills its own afresh.
    std::unique_ptr<T4_Program> T4_P;
    std::unique_ptr<T4_Combo> T4_C;

    // What the panel's window shows of the model.
    struct View {
        std::function<void(const std::string&)> showHint;
        std::function<void(const std::string&)> showStatus;
        // Titles, the AB Mode row and the width of the layout.
        std::function<void(bool combo)> showLayout;
        // The display: number, name, category.
        std::function<void(const std::string&, const std::string&, const std::string&)> showDisplay;
        std::function<void()> takeFocus;
        std::function<void()> show;
    };
    View view;
    // Raised by FILTERS: the window swaps in the filter panel.
    std::function<void()> ShowFilters;

    // Once, when the window has built the panel.
    void Event_Open();
    // The layout by Layer_ID: program layers for 0 and 200, combo voices for
    // 512-1280; any other value changes nothing.
    void SetMe();
    void ShowMe();
    // On every activation of the window: the layout when the editor's mode
    // changed, the current edit buffer on the display, then the focus.
    void ActivateMe();

    // FILTERS, WRITE (the edit buffer asked for the write dialog) and ADD TO
    // LIBRARY (a copy of the edit buffer filed under its own category), each
    // by the panel's layout.
    void ButFLT_Click();
    void ButWRITE_Click();
    void ButLIB_Click();

    // The exclusion mask of a target column 0-3, null for any other.
    static const Generator_Module::ExclusionMask* GetFilter(long long column);

    // Null for a column outside 0-3 or an index the column does not hold.
    GroupPrg* picker(long long column, long long index);
    SwitchStrip* strip(long long column);
    const std::string& hint() const { return hint_; }

    // The handlers of every picker, by column and index. Entering writes the
    // picker's hover text, leaving empties the line; they touch nothing else.
    void GroupPrg_Changed(int column, long long index);
    void GroupPrg_MouseEnter(int column, long long index);
    void GroupPrg_MouseExit(int column, long long index);
    void TimerSend_Action();

    // Keeps the text and shows it on the status line; "" empties it.
    void Stat(const std::string& text);

    // A pick: the picker's source copied, whole or its group, into the
    // column's program layer A/B or combo voice 1-4 of the edit buffer, then
    // the status text, the column's followers and its switch values. True
    // when the edit buffer changed; a refused pick changes nothing at all.
    bool Change_PA(long long index);
    bool Change_PB(long long index);
    bool Change_C1(long long index);
    bool Change_C2(long long index);
    bool Change_C3(long long index);
    bool Change_C4(long long index);
    // The scratch record becomes a fresh copy of a stored program (bank 0-3)
    // or combo; false, and nothing changed, for a slot without a whole record.
    bool PrepT4_P(long long bank, long long slot);
    bool PrepT4_C(long long slot);

private:
    template <class Record>
    bool pick(int column, long long index);
    void follow(int column, long long index, long long group);
    void armSend(bool combo);
    void sendChanged();

    std::array<std::array<std::unique_ptr<GroupPrg>, kPickerSlots>, kColumns> pickers_;
    std::array<std::unique_ptr<SwitchStrip>, kColumns> strips_;
    std::string hint_ = kHint;
    // The edit buffers changed since the last send.
    bool programChanged_ = false;
    bool comboChanged_ = false;
    // The picker whose pick wrote the status line since the last enter or
    // leave: the enter that follows its menu closing keeps that status.
    std::optional<std::pair<int, long long>> pickShown_;
};

}  // namespace vx::DozarEzado

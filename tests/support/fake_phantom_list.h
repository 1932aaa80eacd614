#pragma once
// A list a window would lend a phantom collection, in memory: rows of cells,
// a multi-row selection, one open cell editor and the selection callback,
// keeping the list contract (clearing never calls back; a cell under an open
// editor keeps the edited text). FakePhantomHost wires a pair as the phantom
// window does, or as the write page does.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "phantom/phantom_list.h"

namespace vx::test {

class FakePhantomList : public PhantomList {
public:
    struct Row {
        std::vector<std::string> cells;
        bool selected = false;
        std::vector<int> editable;  // columns made editable in place
    };
    std::vector<Row> rows;
    int callbacks = 0;  // how often selectionChanged was called

    void clearRows() override {
        rows.clear();
        editor_.reset();
    }
    void addRow(const std::string& text) override { rows.push_back({{text}, false, {}}); }
    void setCell(long long row, int column, const std::string& text) override {
        if (!has(row) || column < 0) return;
        auto& cells = rows[static_cast<std::size_t>(row)].cells;
        if (cells.size() <= static_cast<std::size_t>(column)) cells.resize(static_cast<std::size_t>(column) + 1);
        cells[static_cast<std::size_t>(column)] = text;
    }
    std::string cell(long long row, int column) const override {
        if (editor_ && editor_->row == row && column == 1) return editor_->text;
        return shown(row, column);
    }
    long long rowCount() const override { return static_cast<long long>(rows.size()); }
    void setCellEditable(long long row, int column, bool editable) override {
        if (!has(row) || column < 0) return;
        auto& e = rows[static_cast<std::size_t>(row)].editable;
        std::erase(e, column);
        if (editable) e.push_back(column);
    }
    bool isEditable(long long row, int column) const {
        return has(row) && std::ranges::count(rows[static_cast<std::size_t>(row)].editable, column) > 0;
    }

    long long selectedIndex() const override {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].selected) return static_cast<long long>(i);
        return -1;
    }
    void selectRow(long long row) override { selectRows(row, row); }
    void selectRows(long long first, long long last) override {
        const long long before = selectedIndex();
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const auto r = static_cast<long long>(i);
            rows[i].selected = r >= first && r <= last && first >= 0;
        }
        changed(before);
    }
    std::vector<long long> selectedRows() const override {
        std::vector<long long> out;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].selected) out.push_back(static_cast<long long>(i));
        return out;
    }

    // The user: Control-click adds or removes one row.
    void toggleRow(long long row) {
        if (!has(row)) return;
        const long long before = selectedIndex();
        rows[static_cast<std::size_t>(row)].selected = !rows[static_cast<std::size_t>(row)].selected;
        changed(before);
    }
    // The user opens an editor on a row's name cell and types into it.
    void openEditor(long long row) { editor_ = Editor{row, shown(row, 1)}; }
    void typeText(const std::string& text) {
        if (editor_) editor_->text = text;
    }
    std::optional<std::string> editorText() const {
        return editor_ ? std::optional<std::string>(editor_->text) : std::nullopt;
    }
    void closeEditor() { editor_.reset(); }

    // What the cell shows without an editor.
    std::string shown(long long row, int column) const {
        if (!has(row) || column < 0) return {};
        const auto& cells = rows[static_cast<std::size_t>(row)].cells;
        return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)]
                                                               : std::string();
    }
    std::vector<std::string> column(int c) const {
        std::vector<std::string> out;
        for (long long r = 0; r < rowCount(); ++r) out.push_back(shown(r, c));
        return out;
    }

private:
    struct Editor {
        long long row;
        std::string text;
    };
    std::optional<Editor> editor_;

    bool has(long long row) const { return row >= 0 && row < rowCount(); }
    void changed(long long before) {
        if (selectedIndex() == before) return;
        ++callbacks;
        notifySelectionChanged();
    }
};

// A window's pair of lists. Its bank list shows the selected bank through
// Select_Bank; the write page's slot list also sets phan_PROG.
template <class Collection>
struct FakePhantomHost {
    FakePhantomList banks;
    FakePhantomList entries;

    explicit FakePhantomHost(Collection& c, bool writePage = false) {
        banks.selectionChanged = [&c] { c.Select_Bank(); };
        if (writePage) entries.selectionChanged = [&c, this] { c.phan_PROG = entries.selectedIndex(); };
    }
    void open(Collection& c) { c.populate(banks, entries); }
};

}  // namespace vx::test

#pragma once
// The list a window lends a phantom collection: a bank list or an entry list.
// The collection fills, reads and selects through this alone; the window owns
// the list and its selection-change handler.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vx {

class PhantomList {
public:
    PhantomList() = default;
    PhantomList(const PhantomList&) = delete;
    PhantomList& operator=(const PhantomList&) = delete;
    virtual ~PhantomList() = default;

    // Removes every row. Never calls selectionChanged, though the selection
    // is gone afterwards.
    virtual void clearRows() = 0;
    // Appends a row whose column 0 reads text.
    virtual void addRow(const std::string& text) = 0;
    // A cell under an open editor keeps the editor's text; the cell shows
    // the text set last once the editor closes.
    virtual void setCell(long long row, int column, const std::string& text) = 0;
    // The text of a cell; under an open editor, the text being edited. Empty
    // outside the list.
    virtual std::string cell(long long row, int column) const = 0;
    virtual long long rowCount() const = 0;
    // Makes a cell editable in place, or plain again. A cell outside the list
    // is ignored.
    virtual void setCellEditable(long long row, int column, bool editable) = 0;
    // Replaces every row by the given cells, row by row; the same as clearing
    // and adding each row, which a list may do in one step.
    virtual void fillRows(const std::vector<std::vector<std::string>>& rows) {
        clearRows();
        for (std::size_t r = 0; r < rows.size(); ++r) {
            addRow(rows[r].empty() ? std::string() : rows[r][0]);
            for (std::size_t c = 1; c < rows[r].size(); ++c)
                setCell(static_cast<long long>(r), static_cast<int>(c), rows[r][c]);
        }
    }

    // The lowest selected row, -1 when none.
    virtual long long selectedIndex() const = 0;
    // Selects row alone; -1 (or a row outside the list) selects nothing.
    virtual void selectRow(long long row) = 0;
    // Selects rows first to last alone, in one call.
    virtual void selectRows(long long first, long long last) = 0;
    // Every selected row, ascending.
    virtual std::vector<long long> selectedRows() const = 0;

    // Called at once whenever selectedIndex changes through a select call,
    // by the user or by code. The window sets it.
    std::function<void()> selectionChanged;

    // Lets a holder that does not own the list see whether it still exists.
    std::weak_ptr<const void> lifeToken() const { return life_; }

protected:
    // For implementations: call after the selected index changed.
    void notifySelectionChanged() {
        if (selectionChanged) selectionChanged();
    }

private:
    std::shared_ptr<const void> life_ = std::make_shared<int>(0);
};

// A list that may be destroyed by its window at any time: get() answers null
// once it is gone.
class PhantomListRef {
public:
    PhantomListRef() = default;
    explicit PhantomListRef(PhantomList* list)
        : list_(list), life_(list ? list->lifeToken() : std::weak_ptr<const void>()) {}

    PhantomList* get() const { return list_ && !life_.expired() ? list_ : nullptr; }
    // True for the list it was made with, gone or not.
    bool refersTo(const PhantomList* list) const { return list_ != nullptr && list_ == list; }

private:
    PhantomList* list_ = nullptr;
    std::weak_ptr<const void> life_;
};

}  // namespace vx

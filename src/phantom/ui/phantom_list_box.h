#pragma once
// A skinned list lent to a phantom collection: the list interface the
// collection fills, reads and selects through, over the skinned list box.
// Selections made by code notify once per change of the selected index, as a
// click does; clearing never notifies; a cell under an open editor keeps the
// editor's text; printable keys go on to the window instead of searching.
#include <QPersistentModelIndex>
#include <functional>
#include <optional>
#include <string>

#include "phantom/phantom_list.h"
#include "widgets/ui/list_box_class.h"

class QLineEdit;

namespace vx {

class PhantomListBox : public List_BoxClass, public PhantomList {
public:
    // columns: 2 for a bank list, 3 for an entry list; several rows may be
    // selected only with multiSelect.
    PhantomListBox(int columns, bool multiSelect, QWidget* parent = nullptr);

    // The list's own handler, not the view's slot of that name.
    using PhantomList::selectionChanged;
    using List_BoxClass::edit;

    void clearRows() override;
    void addRow(const std::string& text) override;
    void setCell(long long row, int column, const std::string& text) override;
    std::string cell(long long row, int column) const override;
    long long rowCount() const override;
    long long selectedIndex() const override;
    void selectRow(long long row) override;
    void selectRows(long long first, long long last) override;
    std::vector<long long> selectedRows() const override;

    // A double-click opens an editor on column 1; this is called with the
    // row at every change of the edited text. Unset: no editing.
    std::function<void(long long row)> cellEdited;

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void selectionMoved();
    QLineEdit* openEditor() const;

    int columns_;
    bool quiet_ = false;     // a change made by code: notified by the caller
    long long shown_ = -1;   // the selected index last notified
    QPersistentModelIndex editing_;
    std::optional<std::string> pending_;  // set under the editor, shown once it closes
};

}  // namespace vx

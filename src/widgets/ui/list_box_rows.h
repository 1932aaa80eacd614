#pragma once
// The rows of a skinned list as a core module fills and reads them: a text
// table model set on the list, lent to the module as a PhantomList. Texts are
// bytes shown one byte per character (Latin-1).
#include <QAbstractTableModel>
#include <QStringList>
#include <string>
#include <vector>

#include "phantom/phantom_list.h"

namespace vx {

class List_BoxClass;

class ListBoxRows : public QAbstractTableModel, public PhantomList {
public:
    // Becomes the list's model, with these header captions (one per column).
    ListBoxRows(List_BoxClass* list, const QStringList& headers);

    // PhantomList
    void clearRows() override;
    void addRow(const std::string& text) override;
    void setCell(long long row, int column, const std::string& text) override;
    std::string cell(long long row, int column) const override;
    long long rowCount() const override { return static_cast<long long>(rows_.size()); }
    void setCellEditable(long long row, int column, bool editable) override;
    void fillRows(const std::vector<std::vector<std::string>>& rows) override;
    long long selectedIndex() const override;
    void selectRow(long long row) override;
    void selectRows(long long first, long long last) override;
    std::vector<long long> selectedRows() const override;

    bool isEditable(long long row, int column) const;
    // Rows that may be dragged out of the list.
    void setDraggable(bool on) { draggable_ = on; }

    // QAbstractTableModel
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Row {
        std::vector<std::string> cells;
        unsigned editable = 0;  // one bit per column
    };
    bool has(long long row, int column) const;
    void selectionMoved();

    List_BoxClass* list_;
    QStringList headers_;
    std::vector<Row> rows_;
    long long lastSelected_ = -1;
    bool draggable_ = false;
};

}  // namespace vx

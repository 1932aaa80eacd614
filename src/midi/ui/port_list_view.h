#pragma once
// One port list of the MIDI setup window: two columns (the endpoint's number,
// its listed name), rows 20 high, no header, one selected row at most. It
// shows a list of the core's instance and reports the user's choice of a row.
#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

#include "midi/midi_io.h"

namespace vx {

class PortListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using Source = std::function<const MIDI_IO::PortList*()>;
    explicit PortListModel(Source source, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Takes the rows anew when they differ from those shown.
    void reload();

private:
    Source source_;
    std::vector<std::string> rows_;
};

// In the light appearance every cell is black, the selected row keeps the
// list's highlight and black text, the others light blue text. In the dark
// appearance the list's own colours apply. A name is elided where the list
// ends, not where its column does.
class PortCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr QRgb kCell = 0x000000;
    static constexpr QRgb kSelectedText = 0x000000;
    static constexpr QRgb kText = 0xCDE2FC;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class PortListView : public QTableView {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kNumberColumnWidth = 20;
    static constexpr int kNameColumnWidth = 300;
    static constexpr int kFontPixels = 12;

    PortListView(PortListModel::Source source, QWidget* parent = nullptr);
    // Shows the rows and the selected row of the instance, raising nothing.
    void reload();
    int selectedRow() const;

signals:
    // The user chose a row: a new selection, or a click on the selected row
    // (which joins a port that went away and came back).
    void rowChosen(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // The name column runs past the list's right edge: the list never scrolls
    // sideways (a click's late scroll to its cell, a key, a wheel), so a row
    // reads from its number on and a long name from its beginning.
    void updateGeometries() override;

private:
    PortListModel* model_;
    PortListModel::Source source_;
    bool syncing_ = false;
};

}  // namespace vx

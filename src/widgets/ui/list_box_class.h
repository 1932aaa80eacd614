#pragma once
// The skinned list: every filled row painted with the LCD picture, black below
// the last row, and the text coloured by column, with the selected row in
// near-white. Hosts fill it through a model (their own, or the standard one it
// starts with) and use the list's ordinary signals.
#include <QColor>
#include <QPersistentModelIndex>
#include <QTableView>

class QStandardItemModel;

namespace vx {

class List_BoxClass : public QTableView {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 22;
    static constexpr int kTextPixels = 12;
    // The part of the LCD picture drawn into each cell.
    static constexpr int kPictureWidth = 240;

    explicit List_BoxClass(QWidget* parent = nullptr);

    // The model it starts with; a host may set its own instead.
    QStandardItemModel* standardModel() const { return standard_; }

    // Adds or removes columns at the end of the model, if the model allows.
    void setColumnCount(int count);
    // Rebuilds the list as a one-column list.
    void RefreshMe();
    // Typed characters go on to the window (its note player) instead of
    // searching the rows; arrows and other keys still move the selection.
    void setTypedKeysPassOn(bool on) { typedKeysPassOn_ = on; }
    // The selected row filled with one colour instead of the LCD strip under
    // the highlight; an invalid colour goes back to the strip.
    void setSelectedFill(const QColor& fill) { selectedFill_ = fill; }

    // The cell whose in-place editor is open and the text in it; an invalid
    // index while none is open.
    QModelIndex editedCell() const { return editedCell_; }
    QString editedText() const { return editedText_; }

    // Draws the LCD strip over a cell.
    static void List_CellBack(QPainter& g, const QRect& cell);
    // The text colour of a cell; columns 3 and beyond of unselected rows keep
    // the colour given.
    static void List_CellText(QColor& colour, bool selected, int column);

signals:
    void OpenMe();
    // The user changed the text of the open cell editor.
    void cellTextEdited(int row, int column);
    // The cell editor closed (its text committed or not).
    void cellEditorClosed(int row, int column);

protected:
    // A list of its own look paints a cell's background and picks its text
    // colour here and answers true; false keeps the skinned look.
    virtual bool paintCellBack(QPainter& /*g*/, const QRect& /*cell*/, const QModelIndex& /*index*/, bool /*selected*/,
                               QColor& /*text*/) const {
        return false;
    }
    void showEvent(QShowEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class LcdCellDelegate;
    void Event_Open();
    void editorOpened(const QModelIndex& cell, const QString& text);
    void editorEdited(const QString& text);

    QPersistentModelIndex editedCell_;
    QString editedText_;

    QStandardItemModel* standard_ = nullptr;
    bool opened_ = false;
    bool typedKeysPassOn_ = false;
    QColor selectedFill_;
};

}  // namespace vx

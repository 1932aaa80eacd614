#include "widgets/ui/list_box_class.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include "app/ui/molcd.h"
#include "widgets/ui/fitted_text.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

// Over the LCD strip the selection shows as a veil of the highlight colour,
// so the picture stays visible under it.
constexpr int kSelectionVeilAlpha = 110;

}  // namespace

class LcdCellDelegate : public QStyledItemDelegate {
public:
    explicit LcdCellDelegate(List_BoxClass* list) : QStyledItemDelegate(list), list_(list) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            list_->editorOpened(index, index.data(Qt::EditRole).toString());
            QObject::connect(line, &QLineEdit::textEdited, list_,
                             [list = list_](const QString& text) { list->editorEdited(text); });
        }
        return editor;
    }

    // Qt pushes a cell changed under its open editor into the editor, which
    // replaces what is typed and moves the caret: an editor is filled once.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (editor->property(kFilled).toBool()) return;
        QStyledItemDelegate::setEditorData(editor, index);
        editor->setProperty(kFilled, true);
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const bool selected = opt.state & QStyle::State_Selected;

        painter->save();
        QColor text = opt.palette.color(QPalette::Text);
        if (!list_->paintCellBack(*painter, opt.rect, index, selected, text)) {
            if (selected && list_->selectedFill_.isValid()) {
                painter->fillRect(opt.rect, list_->selectedFill_);
            } else {
                List_BoxClass::List_CellBack(*painter, opt.rect);
            }
            if (selected && !list_->selectedFill_.isValid()) {
                QColor veil = opt.palette.color(QPalette::Highlight);
                veil.setAlpha(kSelectionVeilAlpha);
                painter->fillRect(opt.rect, veil);
            }
            List_BoxClass::List_CellText(text, selected, index.column());
        }
        // The text where the style would place it, drawn here: the style's item
        // painting took twice as long as the rest of a 128-row repaint, and
        // the hosts' cells hold text only.
        const QStyle* style = opt.widget ? opt.widget->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1;
        const QRect area = opt.rect.adjusted(margin, 0, -margin, 0);
        painter->setFont(opt.font);
        painter->setPen(text);
        // Whole, narrowed where too wide: a category cut to "- Not Assign..." says nothing.
        drawFittedText(*painter, area, static_cast<int>(opt.displayAlignment), opt.text);
        painter->restore();
    }

private:
    static constexpr const char* kFilled = "vxEditorFilled";
    List_BoxClass* list_;
};

List_BoxClass::List_BoxClass(QWidget* parent) : QTableView(parent), standard_(new QStandardItemModel(0, 1, this)) {
    setModel(standard_);
    setItemDelegate(new LcdCellDelegate(this));
    // The ordinary list: whole rows, one at a time, no row numbers or header.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->hide();
    // Qt paints no cells below the last row: the base colour shows there.
    QPalette p = palette();
    p.setColor(QPalette::Base, Qt::black);
    setPalette(p);
    viewport()->setPalette(p);
}

void List_BoxClass::setColumnCount(int count) {
    QAbstractItemModel* m = model();
    if (!m || count < 0) return;
    const int now = m->columnCount();
    if (count > now)
        m->insertColumns(now, count - now);
    else if (count < now)
        m->removeColumns(count, now - count);
}

void List_BoxClass::RefreshMe() {
    setColumnCount(2);
    setColumnCount(1);
}

void List_BoxClass::Event_Open() {
    emit OpenMe();
    // The list's own style replaces the host's grid, row height and font;
    // columns and their widths stay the host's.
    setShowGrid(false);
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setFont(systemFontPixels(kTextPixels));
}

void List_BoxClass::editorOpened(const QModelIndex& cell, const QString& text) {
    editedCell_ = cell;
    editedText_ = text;
}

void List_BoxClass::editorEdited(const QString& text) {
    editedText_ = text;
    if (editedCell_.isValid()) emit cellTextEdited(editedCell_.row(), editedCell_.column());
}

void List_BoxClass::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    const QPersistentModelIndex cell = editedCell_;
    editedCell_ = QPersistentModelIndex();
    editedText_.clear();
    QTableView::closeEditor(editor, hint);
    if (cell.isValid()) emit cellEditorClosed(cell.row(), cell.column());
}

void List_BoxClass::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    const bool typed = !text.isEmpty() && text.at(0).isPrint() &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (typedKeysPassOn_ && typed) {
        event->ignore();  // the window decides, as for any key no control takes
        return;
    }
    QTableView::keyPressEvent(event);
}

void List_BoxClass::showEvent(QShowEvent* event) {
    if (!opened_) {
        opened_ = true;
        Event_Open();
    }
    QTableView::showEvent(event);
}

void List_BoxClass::List_CellBack(QPainter& g, const QRect& cell) {
    const QImage& lcd = _x_MoLCD::MoLCD();
    if (lcd.isNull() || cell.isEmpty()) return;
    g.drawImage(QRectF(cell), lcd, QRectF(0, 0, kPictureWidth, cell.height()));
}

void List_BoxClass::List_CellText(QColor& colour, bool selected, int column) {
    if (selected)
        colour = QColor(0xFF, 0xFF, 0xEE);
    else if (column == 0)
        colour = QColor(0xD3, 0xA4, 0x12);
    else if (column == 1)
        colour = QColor(0xFF, 0xFF, 0xFF);
    else if (column == 2)
        colour = QColor(0x60, 0x98, 0xD7);
}

}  // namespace vx

#pragma once
// Whether a list cell shows its text whole: the cell is painted with the text
// and with its last character changed; a cut text hides that character, so
// both pictures come out alike.
#include <QImage>
#include <QString>
#include <QTableView>
#include <functional>

namespace vx::test {

inline QImage cellPicture(QTableView& view, int row, int column) {
    view.viewport()->repaint();
    const QRect cell = view.visualRect(view.model()->index(row, column));
    return view.viewport()->grab(cell).toImage();
}

// put: writes a text into the cell.
inline bool showsWhole(QTableView& view, int row, int column, const QString& text,
                       const std::function<void(const QString&)>& put) {
    put(text);
    const QImage as = cellPicture(view, row, column);
    QString changed = text;
    changed.back() = changed.back() == QChar('#') ? QChar('@') : QChar('#');
    put(changed);
    const QImage other = cellPicture(view, row, column);
    put(text);
    return as != other;
}

}  // namespace vx::test

#pragma once
// Whether a text shows whole: its place is pictured with the text and with
// its last character changed; a cut text hides that character, so both
// pictures come out alike.
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QString>
#include <QTableView>
#include <QWidget>
#include <functional>

namespace vx::test {

inline QImage cellPicture(QTableView& view, int row, int column) {
    view.viewport()->repaint();
    const QRect cell = view.visualRect(view.model()->index(row, column));
    return view.viewport()->grab(cell).toImage();
}

// The widest sound name in a font: sixteen of its widest Latin-1 letter.
inline QString widestName(const QFont& font) {
    const QFontMetrics metrics(font);
    QChar widest('W');
    for (int c = 'A'; c <= 0xFF; ++c)
        if (QChar(c).isLetter() && metrics.horizontalAdvance(QChar(c)) > metrics.horizontalAdvance(widest))
            widest = QChar(c);
    return QString(16, widest);
}

// picture: the place of the text; put: writes a text there.
inline bool showsWhole(const std::function<QImage()>& picture, const QString& text,
                       const std::function<void(const QString&)>& put) {
    put(text);
    const QImage as = picture();
    QString changed = text;
    changed.back() = changed.back() == QChar('#') ? QChar('@') : QChar('#');
    put(changed);
    const QImage other = picture();
    put(text);
    return as != other;
}

// A list cell.
inline bool showsWhole(QTableView& view, int row, int column, const QString& text,
                       const std::function<void(const QString&)>& put) {
    return showsWhole([&] { return cellPicture(view, row, column); }, text, put);
}

// The area of a widget, the whole widget when it is empty.
inline bool showsWhole(QWidget& widget, const QString& text, const std::function<void(const QString&)>& put,
                       const QRect& area = {}) {
    return showsWhole([&] { return widget.grab(area.isNull() ? widget.rect() : area).toImage(); }, text, put);
}

}  // namespace vx::test

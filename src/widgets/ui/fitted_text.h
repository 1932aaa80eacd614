#pragma once
// Texts that must show whole in a fixed width: where the font at its given
// size is too wide for them (the fonts at hand run wider than the ones the
// sizes were chosen for), the font is narrowed by its stretch, never cut; a
// name that must keep to a small box may also be made a little smaller.
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QStringList>

namespace vx {

// Below this the text would no longer read well: it is drawn at it all the same.
inline constexpr int kNarrowestStretch = 60;

// The font, narrowed just enough for every text to fit width pixels.
inline QFont narrowedToFit(const QFont& font, const QStringList& texts, int width) {
    auto fits = [&](const QFont& f) {
        const QFontMetrics m(f);
        for (const QString& t : texts)
            if (m.horizontalAdvance(t) > width) return false;
        return true;
    };
    if (fits(font)) return font;
    QFont narrow = font;
    for (int stretch = 98; stretch >= kNarrowestStretch; stretch -= 2) {
        narrow.setStretch(stretch);
        if (fits(narrow)) break;
    }
    return narrow;
}

// Below this pixel size a text would no longer read: shrinking stops there.
inline constexpr int kSmallestFittedPixels = 8;

// The font for a text that must keep within width pixels: narrowed first,
// then, where that is not enough, a pixel smaller at a time (narrowed again
// at each size) down to the smallest size.
inline QFont shrunkToFit(const QFont& font, const QString& text, int width) {
    QFont fitted = narrowedToFit(font, {text}, width);
    for (int pixels = font.pixelSize() - 1;
         pixels >= kSmallestFittedPixels && QFontMetrics(fitted).horizontalAdvance(text) > width; --pixels) {
        QFont smaller = font;
        smaller.setPixelSize(pixels);
        fitted = narrowedToFit(smaller, {text}, width);
    }
    return fitted;
}

// Draws the text from the baseline point within width pixels: in the
// painter's font where it fits, else shrunk to fit, and elided only where
// even the smallest size is too wide. Blanks at its end (a name's padding)
// show nothing and take no room.
inline void drawTextWithin(QPainter& g, const QPointF& baseline, int width, const QString& text) {
    qsizetype shown = text.size();
    while (shown > 0 && text[shown - 1].isSpace()) --shown;
    const QString ink = text.left(shown);
    const QFont kept = g.font();
    const QFont fitted = shrunkToFit(kept, ink, width);
    g.setFont(fitted);
    g.drawText(baseline, QFontMetrics(fitted).elidedText(ink, Qt::ElideRight, width));
    g.setFont(kept);
}

// Draws the text on one line in the area with the painter's font, narrowed
// where it would not fit.
inline void drawFittedText(QPainter& g, const QRect& area, int flags, const QString& text) {
    const QFont kept = g.font();
    g.setFont(narrowedToFit(kept, {text}, area.width()));
    g.drawText(area, flags | Qt::TextSingleLine, text);
    g.setFont(kept);
}

// Sets a label's text whole in its width: its font is narrowed from full
// width just enough for this text, so a shorter text gets the full font back.
inline void setFittedText(QLabel* label, const QString& text) {
    QFont full = label->font();
    full.setStretch(QFont::Unstretched);
    const int room = label->contentsRect().width() - 2 * label->margin();
    label->setFont(narrowedToFit(full, {text}, room));
    label->setText(text);
}

}  // namespace vx

#pragma once
// Texts that must show whole in a fixed width: where the font at its given
// size is too wide for them (the fonts at hand run wider than the ones the
// sizes were chosen for), the font is narrowed by its stretch, never cut.
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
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

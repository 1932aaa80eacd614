#pragma once
// The on-screen piano: keys 0-127 drawn from the key pictures into an
// offscreen picture. A press raises Key_ON, a drag (when DragMe is on) raises
// it for each key entered, and the release shows every key that is down up
// and raises Key_OFF for each. The host lights and unlights keys.
#include <QColor>
#include <QImage>
#include <QWidget>

#include "performance/grand_piano_keys.h"

namespace vx {

class GrandPiano_Class : public QWidget {
    Q_OBJECT
public:
    explicit GrandPiano_Class(QWidget* parent = nullptr);

    GrandPianoKeys& keys() { return keys_; }
    const GrandPianoKeys& keys() const { return keys_; }
    void setDragMe(bool on) { keys_.DragMe = on; }

    // The colour behind the keys; the window's by default.
    QColor Backcolor() const { return backcolor_; }
    void setBackcolor(const QColor& colour);

    // Shows a key down or up now and repaints its rectangle when asked;
    // a key outside 0-127 changes nothing.
    void PaintKeyDN(qint64 key, bool redraw);
    void PaintKeyUP(qint64 key, bool redraw);
    // Draws every key that starts inside the current width from KON.
    void PaintKeyALL();

    const QImage& BUFF() const { return buff_; }

signals:
    void Key_OFF(qint64 key);
    void Key_ON(qint64 key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void rebuild();
    // Draws the key's picture into BUFF; its rectangle, empty when none was drawn.
    QRect drawKey(qint64 key, bool down);

    GrandPianoKeys keys_;
    QColor backcolor_;
    QImage buff_;
    bool pressed_ = false;  // a press was accepted and its release is due
};

}  // namespace vx

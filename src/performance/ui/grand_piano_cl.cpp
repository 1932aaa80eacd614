/*
 * Draws a 128-key picker keyboard into an offscreen QImage, and each paint copies the damaged part
 * of that image to the screen. A press asks keys_ which key is under the pointer, paints that
 * key's highlight into the buffer at keys_.CurX and raises KeyON. The release raises KeyOFF for
 * each key marked in keys_.KON, clears the marks and redraws the whole keyboard, which wipes the
 * highlight. Moving without a button only reports note names.
 */
#include "performance/ui/grand_piano_cl.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/ui/skin_pictures.h"
#include "params/part_channels.h"
#include "performance/ui/pointer_pixel.h"

namespace vx {
namespace {

// Picks the highlight picture by key shape; any other shape gives null, and PaintKey then draws
// nothing.
const QImage* highlight(std::int64_t shape) {
    switch (shape) {
        case KeyPicker::kShapeC:
            return &_x_keyGC::keyGC();
        case KeyPicker::kShapeBlack:
            return &_x_keyGS::keyGS();
        case KeyPicker::kShapeD:
            return &_x_keyGD::keyGD();
        case KeyPicker::kShapeE:
            return &_x_keyGB::keyGB();
        default:
            return nullptr;
    }
}

}  // namespace

GrandPiano_Cl::GrandPiano_Cl(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Hovering names the key under the pointer.
    setMouseTracking(true);
    setCursor(_x_MousePointer_Cross::MousePointer_Cross());
    resize(KeyPicker::kWidth, KeyPicker::kHeight);
    makeBuffer();
}

void GrandPiano_Cl::drawKeyboard() {
    if (buff_.isNull()) return;
    const QImage& board = _x_OctaveLG127::OctaveLG127();
    if (board.isNull()) return;
    QPainter g(&buff_);
    g.drawImage(0, 0, board);
}

void GrandPiano_Cl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    makeBuffer();
}

void GrandPiano_Cl::makeBuffer() {
    if (width() <= 0 || height() <= 0) {
        buff_ = QImage();
        return;
    }
    buff_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    // The buffer is filled with the window colour first, so any area the keyboard picture does not
    // cover still paints opaque.
    buff_.fill(palette().color(QPalette::Window));
    drawKeyboard();
}

void GrandPiano_Cl::PaintKey(qint64) {
    // The argument is not read: the shape and the left edge come from keys_.CurK and keys_.CurX,
    // those of the key located last.
    const QImage* picture = highlight(keys_.CurK);
    if (!picture || picture->isNull() || buff_.isNull()) return;
    const QRect at(static_cast<int>(keys_.CurX), 0, picture->width(), picture->height());
    QPainter g(&buff_);
    g.drawImage(at.topLeft(), *picture);
    // Only the highlight's rectangle is repainted.
    update(at);
}

void GrandPiano_Cl::paintEvent(QPaintEvent* event) {
    QPainter g(this);
    if (buff_.isNull()) return;
    g.drawImage(event->rect(), buff_, event->rect());
}

void GrandPiano_Cl::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const std::int64_t key = keys_.press(pointerPixel(at.x()), pointerPixel(at.y()));
    if (key < 0) {
        // A press on no key is ignored, so it passes on to the parent widget.
        event->ignore();
        return;
    }
    event->accept();
    PaintKey(key);
    emit KeyON(key);
}

void GrandPiano_Cl::mouseMoveEvent(QMouseEvent* event) {
    // Note names are shown only while no button is held.
    if (event->buttons() != Qt::NoButton) return;
    const QPointF at = event->position();
    const std::int64_t key = keys_.PianoZone(pointerPixel(at.x()), pointerPixel(at.y()));
    // isKey is checked before the name table is indexed.
    if (!KeyPicker::isKey(key)) return;
    emit ShowKey(QString::fromStdString(Key_Piano_Module::KeyListCol[static_cast<std::size_t>(key)]));
}

void GrandPiano_Cl::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    for (int key = 0; key < KeyPicker::kKeys; ++key) {
        auto& marked = keys_.KON[static_cast<std::size_t>(key)];
        if (!marked) continue;
        emit KeyOFF(key);
        marked = false;
    }
    // Drawing the full keyboard over the buffer removes the highlight that PaintKey left.
    drawKeyboard();
    update();
}

}  // namespace vx

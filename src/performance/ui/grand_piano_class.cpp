/*
 * Keeps an offscreen picture of the piano at the control's size and draws each key from an up or
 * down picture. The picture is chosen by the key's position in the octave (keys_.kIndex) and
 * placed at the key's left edge (keys_.kLeft). keys_.KON holds which keys are down; PaintKeyDN and
 * PaintKeyUP draw one key and update that state. rebuild redraws every key from KON, so held keys
 * survive a resize or a colour change. Press, drag and release go through keys_, with pressed_
 * tying them together: Key_ON is raised for each key entered and Key_OFF at release.
 */
#include "performance/ui/grand_piano_class.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/ui/skin_pictures.h"
#include "performance/ui/pointer_pixel.h"
#include "widgets/parameter_control/ui/parameter_host.h"

namespace vx {
namespace {

// Positions 0, 2, 4, 5, 7, 9 and 11 have their own pictures; every other position uses the Sd/Su
// pair.
const QImage& keyPicture(std::int64_t position, bool down) {
    switch (position) {
        case 0:
            return down ? _x_key_Cd::key_Cd() : _x_key_Cu::key_Cu();
        case 2:
            return down ? _x_key_Dd::key_Dd() : _x_key_Du::key_Du();
        case 4:
            return down ? _x_key_Ed::key_Ed() : _x_key_Eu::key_Eu();
        case 5:
            return down ? _x_key_Fd::key_Fd() : _x_key_Fu::key_Fu();
        case 7:
            return down ? _x_key_Gd::key_Gd() : _x_key_Gu::key_Gu();
        case 9:
            return down ? _x_key_Ad::key_Ad() : _x_key_Au::key_Au();
        case 11:
            return down ? _x_key_Bd::key_Bd() : _x_key_Bu::key_Bu();
        default:
            return down ? _x_key_Sd::key_Sd() : _x_key_Su::key_Su();
    }
}

}  // namespace

GrandPiano_Class::GrandPiano_Class(QWidget* parent) : QWidget(parent), backcolor_(palette().color(QPalette::Window)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::PointingHandCursor);
    rebuild();
}

void GrandPiano_Class::setBackcolor(const QColor& colour) {
    backcolor_ = colour;
    rebuild();
    update();
}

QRect GrandPiano_Class::drawKey(qint64 key, bool down) {
    const auto i = static_cast<std::size_t>(key);
    const QImage& picture = keyPicture(keys_.kIndex[i], down);
    // A missing picture or an empty buffer draws nothing and returns an empty rectangle, which
    // stops the callers' update.
    if (picture.isNull() || buff_.isNull()) return {};
    const QRect at(static_cast<int>(keys_.kLeft[i]), 0, picture.width(), picture.height());
    QPainter g(&buff_);
    g.drawImage(at.topLeft(), picture);
    return at;
}

void GrandPiano_Class::PaintKeyDN(qint64 key, bool redraw) {
    if (!GrandPianoKeys::isKey(key)) return;
    const QRect at = drawKey(key, true);
    // keyDown runs even when nothing was drawn, so KON is still right for the next rebuild.
    keys_.keyDown(key);
    if (redraw && !at.isEmpty()) update(at);
}

void GrandPiano_Class::PaintKeyUP(qint64 key, bool redraw) {
    if (!GrandPianoKeys::isKey(key)) return;
    const QRect at = drawKey(key, false);
    keys_.keyUp(key);
    if (redraw && !at.isEmpty()) update(at);
}

void GrandPiano_Class::PaintKeyALL() {
    for (int key = 0; key < GrandPianoKeys::kKeys; ++key) {
        // Keys whose left edge is at or past the right border are skipped; a key that starts
        // inside but runs past it is clipped by the buffer.
        if (keys_.kLeft[static_cast<std::size_t>(key)] >= width()) continue;
        drawKey(key, keys_.KON[static_cast<std::size_t>(key)]);
    }
}

// The picture follows the control's size, so that every key that can be
// pressed is also shown.
void GrandPiano_Class::rebuild() {
    if (width() <= 0 || height() <= 0) {
        buff_ = QImage();
        return;
    }
    buff_ = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    // The colour fill comes first, so any area no key picture covers shows Backcolor.
    buff_.fill(backcolor_);
    PaintKeyALL();
}

void GrandPiano_Class::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    rebuild();
}

void GrandPiano_Class::paintEvent(QPaintEvent* event) {
    QPainter g(this);
    if (buff_.isNull()) return;
    g.drawImage(event->rect(), buff_, event->rect());
}

void GrandPiano_Class::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const GrandPianoKeys::Press press = keys_.press(pointerPixel(at.x()), pointerPixel(at.y()), width(),
                                                    ParameterHost::isContextual(*event));
    // keys_.press decides both whether the press is taken, using the contextual flag passed to it,
    // and which key it enters, if any.
    if (!press.accepted) {
        event->ignore();
        return;
    }
    event->accept();
    // pressed_ is set even when no key was entered, so the move and release that follow are still
    // taken.
    pressed_ = true;
    if (press.enter < 0) return;
    // Key_ON is raised before the key is drawn down.
    emit Key_ON(press.enter);
    PaintKeyDN(press.enter, true);
}

void GrandPiano_Class::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) {
        event->ignore();
        return;
    }
    event->accept();
    const QPointF at = event->position();
    const std::int64_t key = keys_.drag(pointerPixel(at.x()), pointerPixel(at.y()), width());
    // A negative answer from drag means there is no key to raise or draw.
    if (key < 0) return;
    emit Key_ON(key);
    PaintKeyDN(key, true);
}

void GrandPiano_Class::mouseReleaseEvent(QMouseEvent* event) {
    if (!pressed_) {
        event->ignore();
        return;
    }
    event->accept();
    pressed_ = false;
    for (int key = 0; key < GrandPianoKeys::kKeys; ++key) {
        if (!keys_.KON[static_cast<std::size_t>(key)]) continue;
        // Each key that is down is drawn up first and then reported with Key_OFF.
        PaintKeyUP(key, true);
        emit Key_OFF(key);
    }
    keys_.xqx = -1;
}

}  // namespace vx

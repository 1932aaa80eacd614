#pragma once
// The key picker keyboard: 128 keys in one 676 x 48 picture. A press
// highlights the key under it, keeps it as Value and raises KeyON; the
// release raises KeyOFF for the picked key and shows the plain keyboard;
// moving over it without a button raises ShowKey with the key's note name.
#include <QImage>
#include <QWidget>

#include "performance/key_picker.h"

namespace vx {

class GrandPiano_Cl : public QWidget {
    Q_OBJECT
public:
    explicit GrandPiano_Cl(QWidget* parent = nullptr);

    const KeyPicker& keys() const { return keys_; }
    // Takes the key without drawing it; PaintKey shows it.
    void SetValue(qint64 v) { keys_.SetValue(v); }
    // Draws the highlight of the key located last.
    void PaintKey(qint64 key);

    const QImage& BUFF() const { return buff_; }

signals:
    void KeyOFF(qint64 key);
    void KeyON(qint64 key);
    void ShowKey(const QString& name);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // A new offscreen picture of the control's size, showing the keyboard.
    void makeBuffer();
    // The whole keyboard picture over the offscreen picture.
    void drawKeyboard();

    KeyPicker keys_;
    QImage buff_;
};

}  // namespace vx

#pragma once
// The key picker keyboard: 128 keys in 676 x 48 pixels. A press on a key
// marks it and raises KeyON; the release raises KeyOFF for every marked key.
#include <QWidget>

#include "performance/key_picker.h"

namespace vx {

class GrandPiano_Cl : public QWidget {
    Q_OBJECT
public:
    explicit GrandPiano_Cl(QWidget* parent = nullptr);

    const KeyPicker& keys() const { return keys_; }

signals:
    void KeyOFF(qint64 key);
    void KeyON(qint64 key);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    KeyPicker keys_;
};

}  // namespace vx

#pragma once
// The controls of the MIDI setup window. A plain stand-in for the LED switch,
// with the contract of the skinned one: it toggles on a press, then raises
// Clicked, and SetValue raises nothing.
#include <QWidget>

#include "widgets/ui/m_channel_class.h"
#include "widgets/ui/ms_button.h"

namespace vx {

// The font at the largest pixel size, from its own down to 8, at which the
// text fits in the width. The machines' fonts run wider than the ones the
// fixed control sizes were made for.
QFont fittedFont(QFont font, const QString& text, int width);

class msCheckClass : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 20;
    explicit msCheckClass(QWidget* parent = nullptr);
    bool mValue() const { return value_; }
    void SetValue(bool on);
signals:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool value_ = false;
};

}  // namespace vx

#pragma once
// Plain stand-ins for the skinned push button, LED switch and MIDI channel
// selector, with the contracts of the skinned ones: the button raises Changed
// when released inside it; the switch toggles on a press, then raises
// Clicked, and SetValue raises nothing; the selector raises Changed with the
// chosen channel and shows it, and a dismissed menu raises nothing.
#include <QPushButton>
#include <QWidget>

// The LED switch, msCheckClass, is the skinned one.
#include "widgets/ui/led_switches.h"

class QMenu;

namespace vx {

// The font at the largest pixel size, from its own down to 8, at which the
// text fits in the width. The machines' fonts run wider than the ones the
// fixed control sizes were made for.
QFont fittedFont(QFont font, const QString& text, int width);

class MSButton : public QPushButton {
    Q_OBJECT
public:
    explicit MSButton(const QString& caption, int fontPixels, QWidget* parent = nullptr);
signals:
    void Changed();

protected:
    // Drawn flat, with no padding, so captions use the whole button.
    void paintEvent(QPaintEvent* event) override;
};

class MChannelClass : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 110;
    static constexpr int kHeight = 18;
    explicit MChannelClass(QWidget* parent = nullptr);
    // 0 "All Channels", otherwise "Channel n".
    void SetChannel(int n);
    int channel() const { return channel_; }
    QString caption() const;
    static QString captionFor(int n);
    // Opens the channel menu under the selector; it does not block.
    void openMenu();
    QMenu* menu() const { return menu_; }
signals:
    void Changed(int n);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int channel_ = 1;
    QMenu* menu_ = nullptr;
};

}  // namespace vx

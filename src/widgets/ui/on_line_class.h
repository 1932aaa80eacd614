#pragma once
// The toolbar's on-line lamp: "ON-LINE" or "OFF-LINE", centred, as the
// on-line flag stands at the moment it paints. It paints no background, so
// the toolbar shows through.
#include <QString>
#include <QWidget>

namespace vx {

class OnLineClass : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 46;
    static constexpr int kHeight = 10;
    static constexpr QRgb kTextColour = 0xF0F0F0;
    static constexpr int kTextPixels = 8;

    explicit OnLineClass(QWidget* parent = nullptr);

    // Asks for a repaint, which shows the flag as it is then.
    void Status();
    // The text of the last paint; empty before the first.
    const QString& shown() const { return shown_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString shown_;
};

}  // namespace vx

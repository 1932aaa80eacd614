#pragma once
// The LCD display: the LCD picture with the category (top right), the bank
// and number (top left) and the name (large, below). Every setter repaints at
// once. It tells its host which zone a click fell in: the host's handlers of
// the display's press and release call Mouse_Down and Mouse_Up.
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace vx {

class LCD_Class : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 188;
    static constexpr int kHeight = 41;
    static constexpr QRgb kTextColour = 0xD8DDFE;

    explicit LCD_Class(QWidget* parent = nullptr);

    QString NameCatX;
    QString NamePrgX;
    QString NameBankX;
    int Down = 0;  // zone of the last press

    // Each argument other than "*" replaces its field; "" clears it.
    void Set_Names(const QString& bank, const QString& name, const QString& category);
    void Set_Cat(const QString& text);
    void Set_Prg(const QString& text);
    void Set_Num(const QString& text);

    // A press: false on a hidden display, else true with Down set to the
    // zone's code (0 outside the zones).
    bool Mouse_Down(int x, int y);
    // A release: the zone's code when it lies in the zone of the press, else 0.
    int Mouse_Up(int x, int y);

    // The host's handlers of the display's own mouse events. A press that
    // MouseDown declines (or that no handler takes) is not followed by its
    // release.
    std::function<bool(int x, int y)> MouseDown;
    std::function<void(int x, int y)> MouseUp;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace vx

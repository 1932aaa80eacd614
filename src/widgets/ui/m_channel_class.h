#pragma once
// The MIDI channel selector: white text on a black, framed strip with a small
// down arrow. A press pops up "All Channels" and "Channel 1" to "Channel 16";
// a choice raises Changed (0-16) and then shows its caption.
#include <QString>
#include <QWidget>

namespace vx {

class MChannelClass : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 110;
    static constexpr int kHeight = 18;
    // Menu item tags: 100 "All Channels", 100 + n "Channel n".
    static constexpr int kFirstTag = 100;

    explicit MChannelClass(QWidget* parent = nullptr);

    QString Cap;  // the caption drawn in the strip

    // 0 "All Channels", any other number "Channel n"; nothing is checked.
    void SetChannel(long long n);
    void PopChan();
    // Five lines narrowing to a point 4 pixels right of and below (x, y).
    static void DrawArrDown(QPainter& g, int x, int y);
    void reDraw(bool eraseBackground);

signals:
    void OpenMe();
    void Changed(int n);

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Event_Open();
    bool opened_ = false;
};

}  // namespace vx

#pragma once
// A caption over a button face made of two skin pieces (a long left piece and
// a 10-pixel right end), darkened while held. Raises Changed when released
// over itself.
#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

namespace vx {

class MSButton : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTextPixels = 11;
    static constexpr int kRightEnd = 10;

    explicit MSButton(QWidget* parent = nullptr);

    long long CommandFlag = 0;  // the host's own number; never read here
    QImage BackG;               // held for the host, never drawn
    long long Style = 0;        // 16: msButtSlvL/msButtSlvR, 18: the 18-pixel pieces; else nothing is painted
    long long FontSize = 12;    // with topOffset, the caption's baseline; the text size stays 11
    QString Caption;
    bool Down = false;
    QColor ForeColor{0, 0, 0};
    long long topOffset = 2;

    void SetCaption(const QString& caption);
    void PaintMe(QPainter& g);
    void Clicked();
    void reDraw(bool eraseBackground);

signals:
    void OpenMe();
    void Changed();

protected:
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Event_Open();
    bool opened_ = false;
};

}  // namespace vx

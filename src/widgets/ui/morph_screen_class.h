#pragma once
// A screen for a picture drawn elsewhere: the host draws into PPP and asks the
// control to repaint; the control shows PPP at (0, 0) and nothing else.
#include <QImage>
#include <QWidget>

namespace vx {

class MorphScreenClass : public QWidget {
    Q_OBJECT
public:
    explicit MorphScreenClass(QWidget* parent = nullptr);

    // Null until the first setBounds, and null after one with no area.
    QImage PPP;

    // Places the control and gives it a new blank picture of its size.
    void setBounds(long long left, long long top, long long width, long long height);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vx

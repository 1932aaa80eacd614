#pragma once
// A wheel of the virtual keyboard: a slot picture with a sliding thumb that
// turns vertical drags into values. Kind 30 is the modulation wheel, 31 the
// pitch wheel (which opens at 64). Other kinds step with the arrow keys and
// the mouse wheel and paint nothing.
#include <QString>
#include <QWidget>

namespace vx {

class ParameterP : public QWidget {
    Q_OBJECT
public:
    static constexpr long long kModulationWheel = 30;
    static constexpr long long kPitchWheel = 31;
    static constexpr long long kNothingShown = -99;
    static constexpr int kThumbLeft = 4;
    // The point this far below the thumb's top edge follows the mouse.
    static constexpr int kGrip = 10;

    explicit ParameterP(QWidget* parent = nullptr);

    long long Value = 0;
    long long Min = 0;
    long long Max = 0;
    long long mValue = 0;  // the value last shown
    float Range = 0;       // value units per pixel of thumb travel; 0 when there is no travel
    long long CntType = 0;
    // Set by the hosts' layouts; no part in the behaviour.
    QString Caption;
    QString ValueLabel;
    long long ValueLabWidth = 0;
    long long Param = 0;
    long long ValueLabIndex = 0;
    long long Offset = 0;

    void SetMinMax(long long min, long long max);
    // Shows a value without reporting it.
    void SetValue(long long v);
    // Steps the value and reports it.
    void Increment(long long delta);
    void PaintVertic(QPainter& g);
    void reDraw(bool eraseBackground);

    // Where the thumb's top edge is drawn for the current value.
    double thumbTop() const;

signals:
    void ValueChanged();
    // The release of a press on a wheel: the host handles it.
    void released();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Event_Open();
    bool isWheel() const { return CntType == kModulationWheel || CntType == kPitchWheel; }
    bool steps() const;

    bool opened_ = false;
    bool pressed_ = false;
};

}  // namespace vx

#pragma once
// Small skinned switches of one on/off setting each. A press anywhere on the
// control flips the value at once, asks for a repaint and raises the class's
// event; no drag or release follows. SetValue sets the value and repaints
// without the event; writing the stored value directly repaints nothing,
// except LedClass's Value.
//   LedCheckClassLb  LED and caption on a dark ground     Clicked, OpenMe
//   LedClass         the IledR LED alone                  ChangeValue(new)
//   CheckBoxClass    check frame and caption on the skin  Action, OpenMe
//   LedCheckClass    LED at the corner                    Clicked
//   msCheckClass     LED centred in 20 x 20               Clicked
#include <QColor>
#include <QString>

#include "widgets/ui/skin_canvas.h"

namespace vx {

// The switches whose press is SetValue(not value), then Clicked.
class ClickedSwitch : public SkinCanvas {
    Q_OBJECT
public:
    // Sets the value and repaints; no event.
    void SetValue(bool value);

signals:
    void Clicked();

protected:
    using SkinCanvas::SkinCanvas;
    bool Event_MouseDown(int x, int y) override;

    bool on_ = false;
};

class LedCheckClassLb : public ClickedSwitch {
    Q_OBJECT
public:
    explicit LedCheckClassLb(QWidget* parent = nullptr);

    long long GroupType = 0;  // carried for the host
    QColor fcolor = QColor(0xFF, 0xFF, 0xFF);
    long long tSize = 11;

    bool Value() const { return on_; }
    void Value(bool on) { on_ = on; }
    const QString& Caption() const { return Caption_; }
    void Caption(const QString& text) { Caption_ = text; }

    void Event_Paint(QPainter& g) override { Paint_Me(g); }
    // The 282828 ground, then the LED alone at the corner or, with a caption,
    // the LED and its caption centred on a 12-pixel line.
    void Paint_Me(QPainter& g);

signals:
    void OpenMe();

protected:
    void Event_Open() override { emit OpenMe(); }

private:
    QString Caption_;
};

class LedClass : public SkinCanvas {
    Q_OBJECT
public:
    explicit LedClass(QWidget* parent = nullptr);

    // Kept from Constructor; never drawn with.
    QPainter* GX = nullptr;

    // The stored state; a direct write repaints nothing.
    bool mValue() const { return mValue_; }
    void mValue(bool on) { mValue_ = on; }
    // The state; writing it repaints.
    bool Value() const { return mValue_; }
    void Value(bool on);

    void SetValue(bool value);
    void Event_Paint(QPainter& g) override { PaintSwitch(g); }
    // The LED at the corner; nothing while the control is hidden.
    void PaintSwitch(QPainter& g);
    // Whether (x, y), in the coordinates of the control's position, lies
    // strictly inside the shown control.
    bool IsMe(long long x, long long y) const;
    // Places the control; the caption, number, colour and flag are not used.
    void Constructor(long long left, long long top, long long width, long long height, const QString& caption,
                     long long number, const QColor& colour, bool flag, QPainter* gx, bool visible);

signals:
    void ChangeValue(bool value);

protected:
    bool Event_MouseDown(int x, int y) override;

private:
    // Shown as far as the control itself goes, whether or not its host is.
    bool shown() const;

    bool mValue_ = false;
};

class CheckBoxClass : public SkinCanvas {
    Q_OBJECT
public:
    static constexpr int kHeight = 15;

    explicit CheckBoxClass(QWidget* parent = nullptr);

    long long TextSize = 0;
    QColor ForeColor = Qt::black;

    // The state; a direct write repaints nothing, so a host calls reDraw.
    bool Value() const { return Value_; }
    void Value(bool on) { Value_ = on; }
    const QString& Caption() const { return Caption_; }
    void Caption(const QString& text) { Caption_ = text; }

    void Event_Paint(QPainter& g) override { PaintMe(g); }
    // The skin background in strips, the check frame, the caption.
    void PaintMe(QPainter& g);

signals:
    void OpenMe();
    void Action();

protected:
    bool Event_MouseDown(int x, int y) override;
    // The height of 15, then OpenMe.
    void Event_Open() override;

private:
    bool Value_ = false;
    QString Caption_;
};

class LedCheckClass : public ClickedSwitch {
    Q_OBJECT
public:
    explicit LedCheckClass(QWidget* parent = nullptr);

    long long GroupType = 0;  // carried for the host

    bool Value() const { return on_; }
    void Value(bool on) { on_ = on; }

    void Event_Paint(QPainter& g) override;
};

class msCheckClass : public ClickedSwitch {
    Q_OBJECT
public:
    static constexpr int kSize = 20;

    explicit msCheckClass(QWidget* parent = nullptr);

    bool mValue() const { return on_; }
    void mValue(bool on) { on_ = on; }

    // The LED centred, at half pixels where the difference is odd.
    void Event_Paint(QPainter& g) override;

protected:
    // 20 x 20 whatever the layout gave; no event.
    void Event_Open() override;
};

}  // namespace vx

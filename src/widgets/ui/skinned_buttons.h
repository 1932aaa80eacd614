#pragma once
// The editor's push buttons, painted from the skin: a face of a left picture
// with a right end over it, up or down, and a centred caption. The face is
// down while the mouse button is held on it or while the host has latched it
// with SetValue. The release raises the button's event wherever the pointer
// is then; a host's MenuSet answer of true refuses a press. The buttons know
// nothing of what they command.
//   ButtonClass     Click;   caption in its own style; ButtonType other than 0
//                            draws the caption alone
//   AppButtonClass  Click;   whole-pixel caption, a hover colour
//   ZvkBut          Changed; white size-11 caption, 20 high once open
#include <QColor>
#include <QString>
#include <functional>

#include "widgets/ui/skin_canvas.h"

namespace vx {

class SkinButton : public SkinCanvas {
    Q_OBJECT
public:
    // Plain properties: the button reads only those its painters name, and
    // writing one repaints nothing.
    QColor TextColor = Qt::black;
    bool Bold = false;
    bool NotCentered = false;
    long long RC = 0;
    long long GC = 0;
    long long BC = 0;
    long long FUNCT = 0;  // a command code for the host
    long long TextSize = 0;
    long long Offset = 0;
    long long ButtonType = 0;
    QColor altTextColor = Qt::black;

    // The host's say on a press at (x, y) in the button: true refuses it.
    // No handler is the same as false.
    std::function<bool(int x, int y)> MenuSet;

    const QString& Caption() const { return mCaption_; }
    // Stores the caption; it shows at the next repaint.
    void Caption(const QString& text) { mCaption_ = text; }
    // The latched state; a direct write repaints nothing.
    bool mValue() const { return mValue_; }
    void mValue(bool on) { mValue_ = on; }
    // True from a taken press until its release.
    bool mDown() const { return mDown_; }
    void mDown(bool on) { mDown_ = on; }

    // Latches the face down (true) or lets it up, and repaints; no event.
    void SetValue(bool value);

    // The down face while latched or pressed, else the up face.
    void Event_Paint(QPainter& g) override;
    virtual void PicUp(QPainter& g) = 0;
    virtual void PicDn(QPainter& g) = 0;

protected:
    using SkinCanvas::SkinCanvas;
    bool Event_MouseDown(int x, int y) override;
    void Event_MouseUp(int x, int y) override;
    // The button's own event of a release.
    virtual void raiseRelease() = 0;

    // The left picture at (0, 0) and the right one at (Width - 5, 0), each at
    // its own size. False when one is missing: the paint stops there.
    bool paintFace(QPainter& g, bool down) const;
    // The caption's colour and size; bold from Bold, in the system font.
    // False for a size too large to draw.
    bool captionStyle(QPainter& g, const QColor& colour, long long size) const;
    // The caption's width with the painter's font.
    double captionWidth(const QPainter& g) const;
    void drawCaption(QPainter& g, double x, double baseline) const;
    // The up face unless ButtonType is set, the caption centred in
    // altTextColor: PicAlt of ButtonClass and ZvkBut.
    void paintAlt(QPainter& g);

private:
    QString mCaption_;
    bool mValue_ = false;
    bool mDown_ = false;
};

class ButtonClass : public SkinButton {
    Q_OBJECT
public:
    explicit ButtonClass(QWidget* parent = nullptr);
    long long CapLeft = 0;  // carried for the host

    void PicUp(QPainter& g) override;
    void PicDn(QPainter& g) override;
    void PicAlt(QPainter& g) { paintAlt(g); }

signals:
    void Click();

protected:
    void raiseRelease() override { emit Click(); }

private:
    void paint(QPainter& g, bool down);
};

class AppButtonClass : public SkinButton {
    Q_OBJECT
public:
    explicit AppButtonClass(QWidget* parent = nullptr);

    // True while the pointer is over the button and altTextColor is not black.
    bool Hover() const { return Hover_; }

    void PicUp(QPainter& g) override;
    void PicDn(QPainter& g) override;
    // trunc((Width - w) / 2), w the caption's width with g's font.
    long long GetCaptionLeft(const QPainter& g) const;

signals:
    void Click();

protected:
    void raiseRelease() override { emit Click(); }
    void Event_MouseEnter() override;
    void Event_MouseExit() override;

private:
    void paint(QPainter& g, bool down);
    bool hoverColoured() const;

    bool Hover_ = false;
};

class ZvkBut : public SkinButton {
    Q_OBJECT
public:
    static constexpr int kHeight = 20;

    explicit ZvkBut(QWidget* parent = nullptr);
    long long CapLeft = 0;  // carried for the host
    long long tag = 0;      // the host's own number

    void PicUp(QPainter& g) override;
    void PicDn(QPainter& g) override;
    void PicAlt(QPainter& g) { paintAlt(g); }

    // Sets the caption and repaints.
    void SetCaption(const QString& text);
    // Sets the caption without repainting; a and b are not read.
    void SetNewGen(const QString& text, long long a, long long b);
    // Does nothing.
    void SetJustific(long long a, long long b, long long c, long long d);

signals:
    void Changed();
    void OpenMe();

protected:
    // OpenMe, then the height of 20 whatever the layout or the handler set.
    void Event_Open() override;
    void raiseRelease() override { emit Changed(); }

private:
    void paint(QPainter& g, bool down);
};

}  // namespace vx

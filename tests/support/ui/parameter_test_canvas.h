#pragma once
// A panel of parameter controls for tests: it paints and feeds its controls
// through the shared host adapter, and as a voice panel it takes the values
// the routing pushes back, repainting the controls that show them.
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <QWidget>
#include <string>

#include "params/views.h"
#include "widgets/parameter_control/ui/parameter_host.h"
#include "widgets/parameter_control/zvk_con.h"

namespace vx::test {

class ParameterTestCanvas : public QWidget, public VoicePanelView {
public:
    explicit ParameterTestCanvas(int base, QWidget* parent = nullptr) : QWidget(parent), host(*this) {
        host.base = base;
        resize(400, 200);
    }

    ParameterHost host;

    int L_ID() const override { return host.base; }
    int VoiceNo() const override { return 0; }
    void Disp_Param(int parameter, int value, int, bool redraw) override {
        for (ZvkCon* c : host.controls()) {
            if (c->xIndex + host.base != parameter) continue;
            c->SetValue(value);
            if (redraw) host.repaint(*c);
        }
    }
    void LCD_M_Set_Prg(const std::string&, bool) override {}
    void LCD_M_Set_Cat(const std::string&, bool) override {}
    void LCD_M_Set_Names(const std::string&, const std::string&, const std::string&, bool) override {}
    void Disp_Voice(int, const Bytes&) override {}
    void SyncLed(int, bool) override {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter g(this);
        host.paint(g);
    }
    void mousePressEvent(QMouseEvent* e) override { host.mousePress(*e); }
    void mouseMoveEvent(QMouseEvent* e) override { host.mouseMove(*e); }
    void mouseReleaseEvent(QMouseEvent* e) override { host.mouseRelease(*e); }
    void wheelEvent(QWheelEvent* e) override { host.wheel(*e); }
};

}  // namespace vx::test

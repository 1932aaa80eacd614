#pragma once
// A strip of parameter controls of one layer or voice: it owns its controls,
// paints them into its own buffer, feeds them the mouse through the shared
// host (with the strip's rule) and repaints one control when the routing's
// refresh sets its value. The mixer's strip is this with the mixer's table;
// another strip differs only in its table and its background.
#include <QImage>
#include <QWidget>
#include <map>
#include <memory>
#include <span>
#include <vector>

#include "params/views.h"
#include "widgets/parameter_control/ui/parameter_host.h"

namespace vx {

class ZvkCon;

class MixerClass : public QWidget, public StripView {
    Q_OBJECT
public:
    // One control of the strip's table.
    struct Row {
        int number;
        const char* caption;
        int cntType, min, max, param, valueLabWidth, group;
        int left, top, width, height;
    };
    // The mixer's sixteen controls, in paint and hit-test order.
    static const std::vector<Row>& mixerTable();

    // The mixer's strip number (0-3) with the mixer's table.
    explicit MixerClass(int voiceNo, QWidget* parent = nullptr);
    ~MixerClass() override;

    const int VoiceNo;
    int L_ID = 0;
    long long Cur_Cnt = 0;
    float ScaleWN = 1.0f;
    std::vector<int> CNTR;
    ParameterHost host;

    ZvkCon* control(int number) const;

    void ParV_SetValue(int number, int value) override;
    void DisplayPar();
    void RePaintMe();
    void PaintBUFF();
    const QImage& BUFF() const { return buff_; }

protected:
    MixerClass(int voiceNo, std::span<const Row> table, QWidget* parent);
    // The strip's ground and heading under the controls.
    virtual void paintBackground(QPainter& g);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    std::map<int, std::unique_ptr<ZvkCon>> MIXPAR;
    QImage buff_;
};

}  // namespace vx

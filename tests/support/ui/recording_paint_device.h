#pragma once
// A paint device that records what a QPainter draws on it: rectangle fills,
// pictures (target, source and the picture drawn) and texts (baseline
// position, font and colour), in the coordinates the painter passed, with no
// rounding. For tests of painters' geometry at fractional scales.
#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <climits>
#include <vector>

namespace vx::test {

struct PaintOp {
    enum Kind { Fill, Picture, Text } kind;
    QRectF target;     // Fill, Picture
    QRectF source;     // Picture
    QImage picture;    // Picture
    QColor colour;     // Fill: the brush; Text: the pen
    QString text;      // Text
    QPointF baseline;  // Text: left end of the baseline
    QFont font;        // Text
};

class RecordingPaintEngine : public QPaintEngine {
public:
    RecordingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    std::vector<PaintOp> ops;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyBrush) brush_ = state.brush();
        if (state.state() & DirtyPen) pen_ = state.pen();
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) ops.push_back({PaintOp::Fill, rects[i], {}, {}, brush_.color(), {}, {}, {}});
    }
    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source, Qt::ImageConversionFlags) override {
        ops.push_back({PaintOp::Picture, target, source, image, {}, {}, {}, {}});
    }
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
        ops.push_back({PaintOp::Picture, target, source, pixmap.toImage(), {}, {}, {}, {}});
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        ops.push_back({PaintOp::Text, {}, {}, {}, pen_.color(), item.text(), at, item.font()});
    }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}  // shapes are checked in pixels, not recorded

    std::vector<PaintOp> of(PaintOp::Kind kind) const {
        std::vector<PaintOp> found;
        for (const PaintOp& op : ops)
            if (op.kind == kind) found.push_back(op);
        return found;
    }

private:
    QBrush brush_;
    QPen pen_;
};

class RecordingPaintDevice : public QPaintDevice {
public:
    static constexpr int kDpi = 96;
    RecordingPaintDevice(int width, int height) : width_(width), height_(height) {}
    ~RecordingPaintDevice() override = default;
    QPaintEngine* paintEngine() const override { return &engine_; }
    RecordingPaintEngine& engine() { return engine_; }

    // The pixel size a font of a recorded text has on this device.
    static double pixelsOf(const QFont& font) {
        return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * kDpi / 72.0;
    }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return width_;
            case PdmHeight:
                return height_;
            case PdmWidthMM:
                return width_ * 254 / (10 * kDpi);
            case PdmHeightMM:
                return height_ * 254 / (10 * kDpi);
            case PdmNumColors:
                return INT_MAX;
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return kDpi;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            default:
                return 0;
        }
    }

private:
    int width_, height_;
    mutable RecordingPaintEngine engine_;
};

}  // namespace vx::test

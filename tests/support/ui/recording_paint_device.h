#pragma once
// A paint device that records what a QPainter draws on it: rectangle fills,
// pictures (target, source and the picture drawn) and texts (baseline
// position, font and colour), in the coordinates the painter passed, with no
// rounding. For tests of painters' geometry at fractional scales. With
// recordShapes set it also logs ovals, lines and paths (their bounds) with
// the pen's colour and width.
#include <QBrush>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <climits>
#include <vector>

namespace vx::test {

struct PaintOp {
    enum Kind { Fill, Picture, Text, Oval, Line, Path } kind;
    QRectF target;        // Fill, Picture, Oval; Path: its bounds; Line: from top-left to bottom-right
    QRectF source;        // Picture
    QImage picture;       // Picture
    QColor colour;        // Fill: the brush; Text and shapes: the pen
    QString text;         // Text
    QPointF baseline;     // Text: left end of the baseline
    QFont font;           // Text
    QLineF line;          // Line
    double penWidth = 0;  // shapes
};

class RecordingPaintEngine : public QPaintEngine {
public:
    RecordingPaintEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    std::vector<PaintOp> ops;
    bool recordShapes = false;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState& state) override {
        if (state.state() & DirtyBrush) brush_ = state.brush();
        if (state.state() & DirtyPen) pen_ = state.pen();
    }
    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i)
            ops.push_back({PaintOp::Fill, rects[i], {}, {}, brush_.color(), {}, {}, {}, {}, 0});
    }
    void drawRects(const QRect* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            const QRectF r(rects[i]);
            drawRects(&r, 1);
        }
    }
    void drawImage(const QRectF& target, const QImage& image, const QRectF& source, Qt::ImageConversionFlags) override {
        ops.push_back({PaintOp::Picture, target, source, image, {}, {}, {}, {}, {}, 0});
    }
    void drawPixmap(const QRectF& target, const QPixmap& pixmap, const QRectF& source) override {
        ops.push_back({PaintOp::Picture, target, source, pixmap.toImage(), {}, {}, {}, {}, {}, 0});
    }
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        ops.push_back({PaintOp::Text, {}, {}, {}, pen_.color(), item.text(), at, item.font(), {}, 0});
    }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath& path) override {
        if (recordShapes) shape(PaintOp::Path, path.boundingRect());
    }
    void drawEllipse(const QRectF& r) override {
        if (recordShapes) shape(PaintOp::Oval, r);
    }
    void drawLines(const QLineF* lines, int count) override {
        if (!recordShapes) return;
        for (int i = 0; i < count; ++i) {
            shape(PaintOp::Line, QRectF(lines[i].p1(), lines[i].p2()));
            ops.back().line = lines[i];
        }
    }
    void drawLines(const QLine* lines, int count) override {
        for (int i = 0; i < count; ++i) {
            const QLineF l(lines[i]);
            drawLines(&l, 1);
        }
    }

    std::vector<PaintOp> of(PaintOp::Kind kind) const {
        std::vector<PaintOp> found;
        for (const PaintOp& op : ops)
            if (op.kind == kind) found.push_back(op);
        return found;
    }

private:
    void shape(PaintOp::Kind kind, const QRectF& r) {
        PaintOp op{kind, r, {}, {}, pen_.color(), {}, {}, {}, {}, 0};
        op.penWidth = pen_.widthF();
        ops.push_back(op);
    }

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

#pragma once
// Small pieces every painted control shares: the host's painter state kept
// whatever way a paint ends, and a skin colour (0xRRGGBB) as a QColor.
#include <QColor>
#include <QPainter>
#include <cstdint>

namespace vx {

class SavedPainterState {
public:
    explicit SavedPainterState(QPainter& g) : g_(g) { g_.save(); }
    ~SavedPainterState() { g_.restore(); }
    SavedPainterState(const SavedPainterState&) = delete;
    SavedPainterState& operator=(const SavedPainterState&) = delete;

private:
    QPainter& g_;
};

inline QColor skinColour(std::uint32_t rgb) {
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | (rgb & 0xFFFFFFu)));
}

}  // namespace vx

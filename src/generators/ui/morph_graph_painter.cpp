#include "generators/ui/morph_graph_painter.h"

#include <QPainter>
#include <QRectF>

#include "app/ui/skin_pictures.h"
#include "generators/generat_par_class.h"

namespace vx {

namespace {

// Surfaces beyond this are no graph the pages make; refusing them keeps a
// wild geometry from asking for gigabytes.
constexpr std::int64_t kLargestSide = 4096;

}  // namespace

void MorphGraphPainter::mh_InitializeMe(GeneratParClass& gen, std::int64_t left, std::int64_t top, std::int64_t width,
                                        std::int64_t height) {
    gen.mh_InitializeMe(left, top, width, height);
    mh_PPP_image = QImage();
    fitSurface(gen);
}

bool MorphGraphPainter::fitSurface(const GeneratParClass& gen) {
    const std::int64_t w = gen.mh_Width, h = gen.mh_Height;
    if (w <= 0 || h <= 0 || w > kLargestSide || h > kLargestSide) {
        mh_PPP_image = QImage();
        return false;
    }
    if (mh_PPP_image.width() != w || mh_PPP_image.height() != h)
        mh_PPP_image = QImage(static_cast<int>(w), static_cast<int>(h), QImage::Format_RGB32);
    return !mh_PPP_image.isNull();
}

void MorphGraphPainter::mh_PaintGraph(const GeneratParClass& gen) {
    if (gen.mh_Par_End < 1 || !fitSurface(gen)) return;
    const auto columns = static_cast<std::size_t>(gen.mh_Par_End) + 1;
    if (gen.mh_Par_G.size() < columns || gen.mh_Par_MA.size() < columns || gen.mh_Par_DA.size() < columns ||
        gen.mh_Par_RA.size() < columns)
        return;

    // The ground erases the last graph even where the picture is missing or
    // smaller than the surface.
    mh_PPP_image.fill(kGround);
    QPainter g(&mh_PPP_image);
    g.setRenderHint(QPainter::Antialiasing, false);
    const QImage& background = _x_morphpic::morphpic();
    if (!background.isNull()) g.drawImage(QPointF(0, 0), background);

    const double spacer = gen.mh_Spacer;
    // A 1-pixel outline covers one pixel more than its size each way.
    const double frameWidth = spacer - 1.0;
    for (std::size_t k = 0; k < columns; ++k) {
        g.setPen(QColor::fromRgb(static_cast<QRgb>(gen.colourOf(gen.mh_Par_G[k]))));
        const double x = static_cast<double>(k) * spacer;
        for (std::int64_t y : {gen.mh_Par_MA[k], gen.mh_Par_DA[k], gen.mh_Par_RA[k]})
            g.drawRect(QRectF(x, static_cast<double>(y), frameWidth, 3.0));
    }
    g.end();

    if (!target_ || target_->isNull()) return;
    QPainter copy(target_);
    copy.setCompositionMode(QPainter::CompositionMode_Source);
    copy.drawImage(QPointF(0, 0), mh_PPP_image);
}

}  // namespace vx

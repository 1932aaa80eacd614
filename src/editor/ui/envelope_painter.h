#pragma once
// The envelope graph's pictures: the background composed once from the skin
// colour and the envelope frame, and the graph painted over a copy of it.
// The panel gives each graph its pictures before E_Open; its painter draws
// the painted picture at the panel's scale.
#include <QImage>
#include <memory>

class QPainter;

#include "editor/envelope_graph.h"

namespace vx {

class QtEnvelopePictures : public EnvelopePictures {
public:
    void compose(const EnvClassV& graph) override;
    void paint(const EnvClassV& graph) override;

    const QImage& SLF() const { return slf_; }
    const QImage& SLFbk() const { return slfBk_; }

private:
    QImage slf_;
    QImage slfBk_;
};

// The shape, its lines and handles, and the held point's values, drawn over
// what g holds, in the picture's pixels.
void paintEnvelope(QPainter& g, const EnvClassV& graph);

}  // namespace vx

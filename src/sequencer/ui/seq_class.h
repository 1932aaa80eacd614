#pragma once
// The window of one step-grid row: paints the row from the shared step table
// at every paint (no background erase, no off-screen copy) and hands mouse
// input to the row's logic. The host wires the row's events (Row.ValueChanged,
// Row.Label_Click, Row.Hide_Combo) and sets Row.SeqIndex and Row.Assoc.
#include <QWidget>

#include "sequencer/seq_grid.h"

namespace vx {

class SeqClass : public QWidget {
public:
    explicit SeqClass(QWidget* parent = nullptr);

    seq_grid::SeqRow Row;

    void SetSlider(long long step);
    void SetAllSliders();
    void SelectSliders(long long from, long long to, bool on);

    // The whole row, then each step, onto g in the row's coordinates.
    void Event_Paint(QPainter& g);
    void drawSliderCap(QPainter& g, int step);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The row's logic keeps the size and place it last saw.
    void syncGeometry();

    bool opened_ = false;
    Qt::MouseButton held_ = Qt::NoButton;  // the button of the claimed press
};

}  // namespace vx

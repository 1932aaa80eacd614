/*
 * Builds one mixer strip of parameter controls from a table of rows, one ZvkCon per row. Each
 * control is registered with host and kept in MIXPAR under its parameter number, and CNTR holds
 * the numbers in table order. The strip paints into an offscreen RGB32 picture: PaintBUFF draws
 * the background and every control, and ParV_SetValue redraws one control into it and asks host to
 * repaint that control. RePaintMe picks the layer base L_ID and DisplayPar pushes the current
 * values from VMixer; mouse and wheel events go to host.
 */
#include "performance/ui/mixer_strip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "app/ui/failure_boundary.h"
#include "editor/ui/skin_painters.h"
#include "params/program_module.h"
#include "performance/vmixer.h"
#include "widgets/parameter_control/ui/zvk_con_painter.h"
#include "widgets/parameter_control/zvk_con.h"

namespace vx {

const std::vector<MixerClass::Row>& MixerClass::mixerTable() {
    // Built once, on first call, and shared by every strip made with the two-argument constructor;
    // the first field of each row is the number MIXPAR and CNTR use.
    static const std::vector<Row> rows{
        {41, "Volume", 3, 0, 127, 29, 0, 16, 10, 30, 65, 64},
        {40, "Pan Spread", 3, 0, 127, 29, 0, 16, 85, 30, 65, 64},
        {16, "Osc Mix", 3, 0, 127, 13, 0, 10, 144, 30, 65, 64},
        {17, "Noise", 3, 0, 127, 14, 0, 10, 209, 30, 65, 64},
        {32, "VCA Level", 3, 0, 127, 27, 0, 16, 274, 30, 65, 64},
        {33, "VCA Env Amt", 3, 0, 127, 30, 0, 16, 477, 30, 65, 64},
        {20, "LPF Freq.", 3, 0, 164, 15, 0, 8, 343, 30, 65, 64},
        {21, "Resonance", 3, 0, 127, 16, 0, 8, 408, 30, 65, 64},
        {25, "LPF Amt", 3, 0, 254, 20, 0, 8, 542, 30, 65, 64},
        {63, "Env3 Amt", 3, 0, 254, 58, 0, 6, 607, 30, 65, 64},
        {101, "Tempo", 3, 30, 250, 91, 0, 4, 696, 10, 65, 64},
        {102, "Clock Divide", 0, 0, 12, 92, 102, 4, 676, 74, 102, 32},
        {103, "Arpeggiator", 0, 0, 14, 97, 85, 2, 816, 66, 85, 32},
        {104, "", 1, 0, 1, 101, 120, 2, 786, 70, 30, 16},
        // Its value box as wide as the field, as the arpeggiator's: the panels' 110
        // would run past the strip's right border.
        {105, "Seq. Trigger", 0, 0, 5, 94, 85, 14, 816, 26, 85, 32},
        {106, "", 1, 0, 1, 102, 110, 14, 786, 30, 30, 16},
    };
    return rows;
}

namespace {

// A caption centred on its control keeps clear of every other control its
// rectangle overlaps: those paint over it, at once or at their next value.
int captionRoom(const MixerClass::Row& row, std::span<const MixerClass::Row> table) {
    // Only the width of the widest overlap counts, and it is taken from both sides of the caption:
    // a 65-wide control overlapped by 20 pixels leaves 25. The result is never below 1.
    const QRect own(row.left, row.top, row.width, row.height);
    int overlap = 0;
    for (const MixerClass::Row& other : table) {
        // The row's own entry is skipped by address, so the row must be an element of the table
        // passed in.
        if (&other == &row) continue;
        const QRect common = own.intersected(QRect(other.left, other.top, other.width, other.height));
        if (!common.isEmpty()) overlap = std::max(overlap, common.width());
    }
    return std::max(1, row.width - 2 * overlap);
}

}  // namespace

MixerClass::MixerClass(int voiceNo, QWidget* parent) : MixerClass(voiceNo, mixerTable(), parent) {}

MixerClass::MixerClass(int voiceNo, std::span<const Row> table, QWidget* parent)
    : QWidget(parent), VoiceNo(voiceNo), host(*this) {
    host.strip = true;
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);  // the wheel acts at the last move point
    for (const Row& r : table) {
        auto c = std::make_unique<ZvkCon>();
        c->Constructor(voiceNo);
        c->InitBounds(r.left, r.top, r.width, r.height, true);
        c->InitParams(r.number, r.caption, r.min, r.max, r.cntType, r.param, r.valueLabWidth, r.group);
        c->CaptionRoom = captionRoom(r, table);
        host.add(*c);
        CNTR.push_back(r.number);
        // MIXPAR owns the control; later lookups by number go through this map.
        MIXPAR[r.number] = std::move(c);
    }
}

MixerClass::~MixerClass() = default;

ZvkCon* MixerClass::control(int number) const {
    auto it = MIXPAR.find(number);
    return it == MIXPAR.end() ? nullptr : it->second.get();
}

void MixerClass::ParV_SetValue(int number, int value) {
    // Numbers not in the table are ignored, so control(number) below always finds an entry.
    if (std::find(CNTR.begin(), CNTR.end(), number) == CNTR.end()) return;
    ZvkCon& c = *control(number);
    c.SetValue(value);
    // The control is drawn into the buffer only when a buffer exists; a dropped buffer is rebuilt
    // whole at the next paint.
    if (!buff_.isNull()) {
        QPainter g(&buff_);
        ImageG(c, g, ScaleWN);
    }
    host.repaint(c);
}

void MixerClass::DisplayPar() {
    for (int n : CNTR)
        if (auto v = VMixer::displayByte(L_ID, n)) ParV_SetValue(n, *v);
}

void MixerClass::RePaintMe() {
    // When no base is found L_ID keeps its previous value, and host.base follows L_ID either way.
    if (auto base = VMixer::stripBase(VoiceNo, Program_Module::Layer_ID)) L_ID = *base;
    host.base = L_ID;
    PaintBUFF();
    update();
}

void MixerClass::paintBackground(QPainter& g) {
    Par_Module::Mixer_Back(g, width(), height(), VMixer::heading(VoiceNo, Program_Module::Layer_ID));
}

void MixerClass::PaintBUFF() {
    // A strip hidden under its parent skips drawing; a strip with no parent always draws.
    if (!isVisibleTo(parentWidget()) && parentWidget()) return;
    // The picture is reallocated only when the size changes, so repeated calls reuse it.
    if (buff_.size() != size()) buff_ = QImage(size(), QImage::Format_RGB32);
    if (buff_.isNull()) return;
    QPainter g(&buff_);
    paintBackground(g);
    host.paint(g);
}

// Dropping the buffer makes the next paintEvent see a size mismatch and rebuild it at the new
// size.
void MixerClass::resizeEvent(QResizeEvent*) { buff_ = QImage(); }

void MixerClass::paintEvent(QPaintEvent*) {
    if (buff_.size() != size()) atBoundary([&] { PaintBUFF(); });
    QPainter g(this);
    if (!buff_.isNull()) g.drawImage(0, 0, buff_);
}

void MixerClass::mousePressEvent(QMouseEvent* event) {
    atBoundary([&] {
        Cur_Cnt = 0;
        // Cur_Cnt is 0 when the press hits no control, otherwise it is that control's xIndex; it
        // is set before host handles the press.
        if (ZvkCon* c = host.controlAt(event->position())) Cur_Cnt = c->xIndex;
        host.mousePress(*event);
    });
}

void MixerClass::mouseMoveEvent(QMouseEvent* event) {
    atBoundary([&] { host.mouseMove(*event); });
}

void MixerClass::mouseReleaseEvent(QMouseEvent* event) { host.mouseRelease(*event); }

void MixerClass::wheelEvent(QWheelEvent* event) {
    atBoundary([&] { host.wheel(*event); });
}

}  // namespace vx

// The step-grid rows as windows: end to end through the routing in the
// sequencer panel, what they paint, and which events they leave to it.
#include "sequencer/ui/seq_class.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/ui/skin_pictures.h"
#include "base/paths.h"
#include "params/declarations.h"
#include "sequencer/ui/seq_ae_widget.h"
#include "support/editor_fixture.h"
#include "support/ui/input_events.h"
#include "support/ui/paint_probe.h"
#include "support/ui/qt_application.h"
#include "support/ui/recording_paint_device.h"
#include "support/ui/solid_skin.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

using test::PaintOp;
// A grid row's repaint request: the row and the area within it.
struct Repaint {
    int row;
    QRect area;
    bool operator==(const Repaint&) const = default;
};

// Fixture for the sequencer panel's rows. It puts a SeqAEWidget in a 1148x717 top-level widget and
// opens the panel. It publishes the panel through EditX::panels.SQQ and restores its state. It
// wraps each of the four rows' repaint callback so every request is recorded and then still
// carried out. It also counts Hide_Combo calls and turns ShowComboWin requests into strings.
class StepGridRows : public test::EditorTest {
protected:
    void SetUp() override {
        // The Qt application has to exist before the window and panel widgets are created further
        // down.
        test::ensureQtApplication();
        EditorTest::SetUp();
        // Saved so TearDown can put the resources folder back after tests that point it elsewhere.
        resources = resourcesFolder();
        Declarations::LoadLabels();
        window = std::make_unique<QWidget>();
        window->resize(1148, 717);
        sqq = new SeqAEWidget(window.get());
        sqq->panel().Event_Open();
        EditX::panels.SQQ = &sqq->panel();
        sqq->panel().RestoreMe();
        for (int i = 0; i < 4; ++i) {
            seq_grid::SeqRow& row = sqq->SeqC(i)->Row;
            row.Hide_Combo = [this] { ++hideCombos; };
            // The row's own callback is copied out before it is replaced, so the wrapper can call
            // it and the row still repaints.
            auto repaint = row.reDrawRect;
            // The index is captured by value, so each wrapper reports its own row, 0 to 3, in the
            // Repaint it records.
            row.reDrawRect = [this, i, repaint](const seq_grid::Rect& r) {
                repaints.push_back({i, QRect(r.x, r.y, r.width, r.height)});
                repaint(r);
            };
        }
        // No real entry window opens. Each request becomes a line such as "S 20 at 249,334 for 0",
        // naming the kind, the step, the position and the layer base.
        SeqAE::hooks.ShowComboWin = [this](const std::string& kind, int step, int x, int y, int base) {
            valueEntries.push_back(kind + " " + std::to_string(step) + " at " + std::to_string(x) + "," +
                                   std::to_string(y) + " for " + std::to_string(base));
        };
        window->show();  // the rows build their cells as they open
        // Whatever the panel sent while opening is cleared, so each test sees only its own MIDI
        // traffic.
        midi.clearSent();
    }
    void TearDown() override {
        // The window owns sqq, so sqq dangles from here on. The window goes before the resources
        // folder is restored and before the base fixture tears down.
        window.reset();
        setResourcesFolder(resources);
        EditorTest::TearDown();
    }

    // Reference into the displayed values, 16 per row: index = row * 16 + step. For example,
    // shown(21) is row 1 step 5 and shown(32 + 3) is row 2 step 3.
    static int& shown(int index) { return Seq_Module::SEQ_PARM[static_cast<std::size_t>(index)]; }
    // The x centre of a step's 28-pixel column: step 5 gives 28 * 5 + 14 = 154. The y is passed
    // through unchanged.
    static QPointF valueBox(int step, int y) { return {28.0 * step + 14, double(y)}; }
    // Byte of the first program's data. The offsets used here are layer base + 120 + row * 16 +
    // step, for example 200 + 120 + 21 = 341.
    std::uint8_t layerByte(int offset) const { return Declaration_Module::T4_PRGE[0].Data->at(offset); }

    std::filesystem::path resources;
    test::SolidSkin skin;
    // The main window's sequencer panel, its rows' repaints and Hide_Combo
    // events and the value entries it opens.
    std::unique_ptr<QWidget> window;
    SeqAEWidget* sqq = nullptr;
    // Appended in the order the rows ask, so a test can compare the whole sequence.
    std::vector<Repaint> repaints;
    std::vector<std::string> valueEntries;
    int hideCombos = 0;
};

TEST_F(StepGridRows, ADragStoresSendsAndRepaintsOnlyThatColumnThroughTheRouting) {
    // Layer B's base of 200 makes row 1 step 5 store at byte 341.
    Program_Module::Layer_ID = 200;
    SeqClass* track2 = sqq->SeqC(1);
    const std::uint8_t before = layerByte(200 + 120 + 21);

    // A press alone changes nothing.
    EXPECT_TRUE(test::pressAt(track2, valueBox(5, 80)));
    EXPECT_TRUE(test::releaseAt(track2, valueBox(5, 80)));
    EXPECT_EQ(layerByte(341), before);
    EXPECT_TRUE(repaints.empty());
    EXPECT_TRUE(midi.sent().empty());

    // A 20-pixel drag downward in step 5, from y 80 to y 100, stores 45.
    test::pressAt(track2, valueBox(5, 80));
    test::dragTo(track2, valueBox(5, 100));
    test::releaseAt(track2, valueBox(5, 100));
    EXPECT_EQ(layerByte(341), 45);
    EXPECT_EQ(shown(21), 45);
    // Only step 5's column is repainted: x = 28 * 5 + 5 = 145, one column wide, the full row
    // height.
    EXPECT_EQ(repaints, (std::vector<Repaint>{{1, QRect(145, 0, 28, 150)}}));
    EXPECT_EQ(track2->Row.mValue[5], 45);
    // The test clock is moved on so the send has reached the instrument before nrpnChanges is
    // read.
    clock.advance(100);
    // One NRPN change: channel 0, parameter 341, value 45.
    EXPECT_EQ(instrument->nrpnChanges(), (std::vector<test::InstrumentCore::Nrpn>{{0, 341, 45}}));

    // Busy: stored and shown, nothing sent.
    midi.clearSent();
    repaints.clear();
    // GONOT set: the row still stores and redraws but does not send.
    Declarations::GONOT = true;
    test::pressAt(track2, valueBox(5, 80));
    test::dragTo(track2, valueBox(5, 90));
    // A drag 10 pixels shorter than before, from y 80 to y 90, stores 10 more: 55 against 45.
    EXPECT_EQ(layerByte(341), 55);
    EXPECT_EQ(shown(21), 55);
    EXPECT_EQ(repaints, (std::vector<Repaint>{{1, QRect(145, 0, 28, 150)}}));
    EXPECT_TRUE(midi.sent().empty());
    // One Hide_Combo call per press in this test: the presses at 97, 103 and 117.
    EXPECT_EQ(hideCombos, 3);
}

TEST_F(StepGridRows, ACaptionClickOpensThePanelsEntryAtTheCaptionsCornerAndTheRestGoesToTheParent) {
    SeqClass* track2 = sqq->SeqC(1);
    // A point in step 4's column on the bottom caption line, y 149 of the 150-pixel row.
    EXPECT_TRUE(test::pressAt(track2, QPointF(28 * 4 + 10, 149)));
    test::releaseAt(track2, QPointF(28 * 4 + 10, 149));
    // Step 20 is row 1 * 16 + step 4. The point 249,334 is the caption's corner in window
    // coordinates, and base 0 is layer A.
    EXPECT_EQ(valueEntries, std::vector<std::string>{"S 20 at 249,334 for 0"});

    // Presses on no cell and wheel turns are left to the parent.
    EXPECT_FALSE(test::pressAt(track2, QPointF(28, 80)));
    EXPECT_FALSE(test::pressAt(track2, QPointF(450, 6)));
    EXPECT_FALSE(test::pressAt(track2, QPointF(40, 13)));
    EXPECT_FALSE(test::turnWheel(track2, 120));
    // Each of the four presses calls Hide_Combo once, the three passed to the parent included.
    EXPECT_EQ(hideCombos, 4);
}

TEST_F(StepGridRows, EachStepPaintsItsBackgroundPictureMarksBarAndCaption) {
    const QFont font = systemFontPixels(seq_grid::kTextPixels);
    // One expected paint per case. nullptr means nothing of that kind is drawn, as for the value
    // 200. The colours are compared without their alpha byte.
    struct Case {
        int v;
        bool marked, notes;
        const char* reset;
        QRgb resetColour;
        bool bar;
        const char* caption;
        QRgb captionColour;
    } const cases[] = {
        {0, false, false, "RST", 0x009F9F, false, "0", 0xFFFFFF},
        {0, true, true, "RST", 0x009F9F, false, "C0", 0x00FFFF},
        {1, false, false, "RST", 0x009F9F, false, "1", 0xFFFFFF},
        {2, true, false, "RST", 0x009F9F, false, "2", 0x00FFFF},
        {3, false, false, "RST", 0x009F9F, true, "3", 0xFFFFFF},
        {3, true, false, "RST", 0x009F9F, true, "3", 0x00FFFF},
        {60, false, false, "RST", 0x009F9F, true, "60", 0xFFFFFF},
        {60, true, true, "RST", 0x009F9F, true, "F#2", 0x00FFFF},
        {61, false, true, "RST", 0x009F9F, true, "F#2+", 0xFFFFFF},
        {125, true, false, "RST", 0x009F9F, true, "125", 0x00FFFF},
        {126, false, true, "RST", 0x00FFFF, false, "RST", 0xFFFFFF},
        {126, true, false, "RST", 0x00FFFF, false, "RST", 0x00FFFF},
        {127, false, false, "OFF", 0x00FFFF, false, "OFF", 0xFFFFFF},
        {127, true, true, "OFF", 0x00FFFF, false, "OFF", 0xFF0000},
        {200, false, false, nullptr, 0, false, nullptr, 0},
        {200, true, false, nullptr, 0, false, nullptr, 0},
    };
    SeqClass* row = sqq->SeqC(0);
    const QImage& face = _x_littlbut::littlbut();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "v " << c.v << (c.marked ? " marked" : "") << (c.notes ? " notes" : ""));
        // Cleared per case so values from the previous case cannot show in this paint.
        Seq_Module::reset();
        shown(9) = c.v;
        row->Row.Assoc = c.notes ? 1 : 0;
        row->SelectSliders(9, c.marked ? 9 : 0, true);
        // Records paint operations instead of pixels, at the full row size of 458x150.
        test::RecordingPaintDevice device(458, 150);
        {
            QPainter g(&device);
            row->Event_Paint(g);
        }
        const auto& ops = device.engine().ops;
        // Left edge of step 9: 28 * 9 + 5 = 257.
        const int L = 28 * 9 + 5;
        auto centred = [&](const QString& t) {
            // Text is centred in the 28-pixel column with the spare width halved and truncated
            // toward zero.
            return L + std::trunc((28 - QFontMetricsF(font, &device).horizontalAdvance(t)) / 2);
        };
        // The step's own operations follow the whole row's background and the steps before it.
        std::vector<PaintOp> step;
        // Text is matched by its baseline starting up to 10 pixels left of the column, because
        // text wider than 28 pixels begins left of it once centred. Other operations are matched
        // by their target's left edge.
        for (const PaintOp& op : ops)
            if ((op.kind == PaintOp::Text && op.baseline.x() > L - 10 && op.baseline.x() < L + 28) ||
                (op.kind != PaintOp::Text && op.target.left() >= L && op.target.left() < L + 28))
                step.push_back(op);
        // The whole row is cleared in 0x221E20 before any step draws.
        ASSERT_EQ(ops.front().kind, PaintOp::Fill);
        EXPECT_EQ(ops.front().target, QRectF(0, 0, 458, 150));
        EXPECT_EQ(ops.front().colour.rgb() & 0xFFFFFF, 0x221E20u);
        ASSERT_GE(step.size(), 2u);
        EXPECT_EQ(step[0].kind, PaintOp::Fill);
        // Each step first refills its 28x125 area from y 14 in the same dark colour, then draws
        // its picture at the column's top.
        EXPECT_EQ(step[0].target, QRectF(L, 14, 28, 125));
        EXPECT_EQ(step[0].colour.rgb() & 0xFFFFFF, 0x221E20u);
        EXPECT_EQ(step[1].kind, PaintOp::Picture);
        EXPECT_EQ(step[1].target, QRectF(QPointF(L, 0), QSizeF(face.size())));
        std::size_t next = 2;
        if (c.reset) {
            ASSERT_GT(step.size(), next);
            EXPECT_EQ(step[next].text, c.reset);
            EXPECT_EQ(step[next].baseline, QPointF(centred(c.reset), 10));
            EXPECT_EQ(step[next].colour.rgb() & 0xFFFFFF, c.resetColour);
            EXPECT_EQ(test::RecordingPaintDevice::pixelsOf(step[next].font), 10);
            ++next;
        }
        if (c.bar) {
            ASSERT_GT(step.size(), next);
            EXPECT_EQ(step[next].kind, PaintOp::Fill);
            // The bar's bottom always lands at y 151 and its top rises with the value. For v 60
            // the bar runs from y 93 and is 58 high; for v 3 it runs from y 150 and is 1 high.
            EXPECT_EQ(step[next].target, QRectF(L + 4, 153 - c.v, 22, c.v - 2));
            EXPECT_EQ(step[next].colour.rgb() & 0xFFFFFF, c.marked ? 0x8080FFu : 0x0080C0u);
            ++next;
        }
        if (c.caption) {
            ASSERT_GT(step.size(), next);
            EXPECT_EQ(step[next].text, c.caption);
            EXPECT_EQ(step[next].baseline, QPointF(centred(c.caption), 148));
            EXPECT_EQ(step[next].colour.rgb() & 0xFFFFFF, c.captionColour);
            ++next;
        }
        // Nothing beyond the expected operations was drawn in this column.
        EXPECT_EQ(step.size(), next);
    }
}

TEST_F(StepGridRows, TheScreenShowsAFullBarToTheRowsBottomAndAMarkedRestInRed) {
    SeqClass* row = sqq->SeqC(2);
    const int L = 28 * 3 + 5;
    // Row 2 step 3 at 125: the bar's top is at 153 - 125 = 28. Hence the check from y 28 and the
    // background colour at y 27.
    shown(32 + 3) = 125;
    QImage image = test::paintedOver(*row, Qt::black);
    for (int y = 28; y < 135; ++y) EXPECT_EQ(image.pixel(L + 4, y) & 0xFFFFFF, 0x0080C0u) << y;
    EXPECT_EQ(image.pixel(L + 4, 27) & 0xFFFFFF, 0x221E20u);
    // The bar reaches the row's bottom line, under where the caption goes. The check at x L + 25
    // is the bar's last column (L + 4 + 22 - 1).
    EXPECT_EQ(image.pixel(L + 4, 149) & 0xFFFFFF, 0x0080C0u);
    EXPECT_EQ(image.pixel(L + 25, 149) & 0xFFFFFF, 0x0080C0u);

    const QRect caption(L, 138, 28, 12);
    shown(32 + 3) = 127;
    // With no step marked, the 127 caption shows no red. Marking step 3 alone at 253 brings red
    // in.
    row->SelectSliders(0, 15, false);
    // Anti-aliased text: count the clearly red pixels.
    auto reds = [&] {
        const QImage image = test::paintedOver(*row, Qt::black);
        int n = 0;
        for (int y = caption.top(); y <= caption.bottom(); ++y)
            for (int x = caption.left(); x <= caption.right(); ++x) {
                const QRgb p = image.pixel(x, y);
                n += qRed(p) > 0x80 && qGreen(p) < 0x40 && qBlue(p) < 0x40;
            }
        return n;
    };
    EXPECT_EQ(reds(), 0);
    row->SelectSliders(3, 3, true);
    EXPECT_GT(reds(), 0);
}

TEST_F(StepGridRows, AMissingResetPictureIsLeftOut) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    setResourcesFolder(empty.path().toStdString());
    // Dropping the cached picture makes the next load look in the empty folder, which yields a
    // null image.
    _x_littlbut::reset();
    ASSERT_TRUE(_x_littlbut::littlbut().isNull());
    test::RecordingPaintDevice device(458, 150);
    {
        QPainter g(&device);
        sqq->SeqC(0)->Event_Paint(g);
    }
    EXPECT_TRUE(device.engine().of(PaintOp::Picture).empty());
    // 16 steps with two texts each, since every step holds 0 after setup.
    EXPECT_EQ(device.engine().of(PaintOp::Text).size(), 32u);  // "RST" and "0" on every step
}

// Keeps a picture of four rows for the closing note, and prints how long a
// pen stroke and a full repaint take.
TEST_F(StepGridRows, APictureOfFourRowsAndTheirTimes) {
    setResourcesFolder(std::filesystem::path(VX_SOURCE_DIR) / "resources");
    // Cached pictures are dropped so they load again from the source tree's resources folder.
    SkinPictures::resetAll();
    // Each row gets its own pattern: rising by 8, rising from 40 by 4, falling from 100 by 5, and
    // alternating 110 and 20.
    for (int s = 0; s < 16; ++s) {
        shown(s) = 8 * s;
        shown(16 + s) = 40 + 4 * s;
        shown(32 + s) = 100 - 5 * s;
        shown(48 + s) = s % 2 ? 20 : 110;
    }
    // Special values 126 and 127 on row 0, notes shown on row 1, and row 2 marked from step 3 to 7
    // with a 127 at step 6.
    shown(4) = 126;
    shown(5) = 127;
    sqq->SeqC(1)->Row.Assoc = 1;
    sqq->SeqC(2)->SelectSliders(3, 7, true);
    shown(32 + 6) = 127;
    QImage picture(sqq->size(), QImage::Format_RGB32);
    picture.fill(0x404040);
    sqq->render(&picture);
    // Offsets 137 and 171 place row 1 inside sqq. Step 6 holds 40 + 4 * 5 = 60, so its bar starts
    // at y 93, and y 100 lies inside it.
    EXPECT_EQ(picture.pixel(137 + 28 * 5 + 5 + 4, 171 + 100) & 0xFFFFFF, 0x0080C0u);  // track 2 step 6's bar
    // The picture is written only when the variable names a file.
    if (const char* out = std::getenv("VX_SEQ_GRID_PICTURE"); out && *out) {
        EXPECT_TRUE(picture.save(QString::fromLocal8Bit(out)));
    }

    Declaration_Module::GrMode = 1;
    SeqClass* row = sqq->SeqC(3);
    QElapsedTimer timer;
    timer.start();
    test::pressAt(row, valueBox(0, 80));
    // The pen passes every step once, each 1 pixel lower than the one before.
    for (int s = 0; s < 16; ++s) test::dragTo(row, valueBox(s, 60 + s));
    test::releaseAt(row, valueBox(15, 80));
    QApplication::processEvents();
    const auto stroke = timer.nsecsElapsed();
    // Step 0 at y 60 stores 85 and step 15 at y 75 stores 71. From step 8 on, each value is one
    // higher than 85 - s.
    for (int s = 0; s < 16; ++s) EXPECT_EQ(shown(48 + s), (s < 8 ? 85 : 86) - s) << s;
    timer.restart();
    row->repaint();
    const auto full = timer.nsecsElapsed();
    // The times are printed only; no assertion depends on them.
    std::cout << "pen stroke across 16 steps: " << stroke / 1000 << " us; full row repaint: " << full / 1000 << " us\n";
}

}  // namespace
}  // namespace vx

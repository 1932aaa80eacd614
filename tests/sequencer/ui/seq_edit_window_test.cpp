// The step editor window offscreen: its frame and the 59 controls in focus
// order, which handler each control event reaches, opening and closing, the
// notes from the instrument while it is open, and its background.
#include "sequencer/ui/seq_edit_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/picture_pack.h"
#include "editor/editx.h"
#include "editor/module_conf.h"
#include "editor/ui/main_window.h"
#include "editor/voice_panel.h"
#include "librarian/ui/bank_overview_window.h"
#include "midi/midi_module.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/par_module.h"
#include "params/program_module.h"
#include "params/seq_module.h"
#include "params/t4_module.h"
#include "performance/ui/grand_piano_class.h"
#include "sequencer/ui/seq_ae_widget.h"
#include "support/intake_fixture.h"
#include "support/ui/input_events.h"
#include "support/ui/paint_probe.h"
#include "support/ui/qt_application.h"
#include "support/ui/recording_paint_device.h"
#include "support/ui/whole_text.h"
#include "sysex/map_module.h"
#include "widgets/ui/host_canvas.h"
#include "widgets/ui/skinned_buttons.h"
#include "widgets/ui/system_font.h"
#include "widgets/ui/up_down_arrows.h"

namespace vx {
namespace {

// Fixture for the step editor window. Every test starts with zeroed program data: 400 bytes for
// each T4_PRGE entry and 1024 bytes for T4_CMBE, so every step loads as 0.
class StepEditorWindow : public test::IntakeFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        IntakeFixture::SetUp();
        Declarations::LoadLabels();
        for (auto& r : Declaration_Module::T4_PRGE) r.SetData(Bytes(400, 0));
        Declaration_Module::T4_CMBE.SetData(Bytes(1024, 0));
    }
    void TearDown() override {
        // Any open window is deleted and pending deferred deletes are run, so no window survives
        // into the next test.
        delete SeqEdit::current();
        destroyClosed();
        IntakeFixture::TearDown();
    }
    // Runs the destruction a closed window asked for.
    static void destroyClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Posted events first, then the rest of the event queue, so show, layout and deferred calls
    // have run before the caller checks.
    static void settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    SeqEditWindow* open() {
        // SeqEdit::SeqEdit creates the window or returns the open one, as the later tests check.
        SeqEditWindow* w = SeqEdit::SeqEdit();
        settle();
        return w;
    }
    void noteOn(int note, int velocity = 100) {
        // Status 0x90 is a note-on on MIDI channel 1, and velocity 0 is the usual note-off form.
        // The clock step lets the message through.
        instrument->send({0x90, static_cast<std::uint8_t>(note), static_cast<std::uint8_t>(velocity)});
        clock.advance(5);
    }
    static void click(QWidget* w, QPointF at) {
        test::pressAt(w, at);
        test::releaseAt(w, at);
    }
    // The parameters the instrument received since `before`: (number, value).
    std::vector<std::pair<int, int>> received() {
        // The clock moves on first so pending sends have arrived before they are collected.
        clock.advance(100);
        std::vector<std::pair<int, int>> out;
        const auto& all = instrument->nrpnChanges();
        // Starts at `before`, which stays 0 here and is moved past the editor's start-up sends by
        // StepEditorFromThePanel.
        for (std::size_t i = before; i < all.size(); ++i) out.emplace_back(all[i].number, all[i].value);
        return out;
    }
    std::size_t before = 0;
    static int step(const SeqEditWindow* w, int i) { return w->model().StepVal[static_cast<std::size_t>(i)]; }
};

// Name, class name and geometry of one child, as read back from the window.
struct Control {
    std::string name;
    const char* kind;
    QRect place;
};

// The controls in creation order, which is the focus order.
std::vector<Control> expectedControls() {
    // Groups of four, 45 pixels apart within a group and 52 between groups (202 to 254).
    const int buttonLefts[] = {67, 112, 157, 202, 254, 299, 344, 389, 441, 486, 531, 576, 628, 673, 718, 763};
    const int sliderLefts[] = {81, 122, 167, 212, 264, 309, 354, 399, 451, 496, 541, 586, 638, 683, 727, 772};
    // Builds array member names such as "ButS(3)", matching the widgets' objectName.
    auto member = [](const char* array, int i) { return std::string(array) + "(" + std::to_string(i) + ")"; };
    std::vector<Control> out;
    // 1 piano, 2 octave buttons, 16 step buttons, 2 bars, 16 number boxes, 6 single controls and
    // 16 sliders: 59.
    out.push_back({"GrandP", "vx::GrandPiano_Class", {57, 250, 754, 92}});
    out.push_back({"ButO(0)", "vx::HostCanvas", {33, 252, 20, 90}});
    out.push_back({"ButO(1)", "vx::HostCanvas", {815, 252, 20, 90}});
    for (int i = 0; i < 16; ++i) out.push_back({member("ButS", i), "vx::HostCanvas", {buttonLefts[i], 186, 40, 19}});
    out.push_back({"KBar", "vx::HostCanvas", {33, 234, 802, 16}});
    out.push_back({"NBar", "vx::HostCanvas", {33, 343, 802, 16}});
    for (int i = 0; i < 16; ++i) out.push_back({member("ButN", i), "vx::HostCanvas", {buttonLefts[i], 206, 40, 19}});
    out.push_back({"PushButton1", "QPushButton", {755, 397, 80, 20}});
    out.push_back({"TransS", "vx::UpDownArrows", {814, 115, 13, 23}});
    out.push_back({"TransO", "vx::UpDownArrows", {833, 115, 13, 23}});
    out.push_back({"OfsKey", "QComboBox", {99, 368, 72, 20}});
    out.push_back({"StaticText1", "QLabel", {33, 369, 66, 20}});
    out.push_back({"AutoI", "QCheckBox", {42, 403, 11, 11}});
    for (int i = 0; i < 16; ++i) out.push_back({member("SlidS", i), "QScrollBar", {sliderLefts[i], 21, 16, 153}});
    return out;
}

TEST_F(StepEditorWindow, OpensAsAFixedWindowWithCloseAndMinimiseButtonsOnly) {
    SeqEditWindow* w = open();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->parentWidget(), nullptr);
    EXPECT_EQ(w->windowTitle(), "Sequencer Edit");
    EXPECT_EQ(w->size(), QSize(870, 433));
    const Qt::WindowFlags f = w->windowFlags();
    // Only close and minimise among the title bar buttons; maximise and full screen are absent.
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowFullscreenButtonHint);
    EXPECT_FALSE(w->autoFillBackground());

    // A resize request is ignored because the minimum and maximum sizes are the same.
    w->resize(1000, 600);
    settle();
    EXPECT_EQ(w->size(), QSize(870, 433));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
}

TEST_F(StepEditorWindow, HasItsFiftyNineControlsInFocusOrderAtTheirPlaces) {
    SeqEditWindow* w = open();
    std::vector<Control> shown;
    // Walks the focus chain until it comes back to the window. Grandchildren, such as parts inside
    // a control, are skipped by the parent check.
    for (QWidget* c = w->nextInFocusChain(); c != w; c = c->nextInFocusChain()) {
        if (c->parentWidget() != w) continue;
        shown.push_back({c->objectName().toStdString(), c->metaObject()->className(), c->geometry()});
        EXPECT_TRUE(c->isEnabled()) << shown.back().name;
        EXPECT_TRUE(c->isVisibleTo(w)) << shown.back().name;
        EXPECT_TRUE(c->toolTip().isEmpty()) << shown.back().name;
    }
    const std::vector<Control> expected = expectedControls();
    ASSERT_EQ(expected.size(), 59u);
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(shown[i].name, expected[i].name);
        EXPECT_STREQ(shown[i].kind, expected[i].kind);
        EXPECT_EQ(shown[i].place, expected[i].place);
    }
    // Exactly 59 direct children, so no child lies outside the focus chain.
    EXPECT_EQ(w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 59);

    // The arrays' members answer to their own index and to no other.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(w->ButS(i)->Index, i);
        EXPECT_EQ(w->ButN(i)->Index, i);
        EXPECT_EQ(w->SlidS(i)->objectName(), QString("SlidS(%1)").arg(i));
    }
    EXPECT_EQ(w->ButO(1)->Index, 1);
    // The array accessors check their index: 0 to 15 for ButS, ButN and SlidS, 0 and 1 for ButO.
    EXPECT_THROW(w->ButS(16), std::out_of_range);
    EXPECT_THROW(w->SlidS(-1), std::out_of_range);
    EXPECT_THROW(w->ButO(2), std::out_of_range);
}

TEST_F(StepEditorWindow, EachControlCarriesItsSettings) {
    SeqEditWindow* w = open();

    EXPECT_EQ(w->GrandP()->Backcolor(), QColor(0x29, 0x29, 0x29));
    EXPECT_FALSE(w->GrandP()->keys().DragMe);

    QPushButton* ok = w->PushButton1();
    EXPECT_EQ(ok->text(), "OK");
    EXPECT_EQ(ok->font().pixelSize(), 11);
    EXPECT_FALSE(ok->isDefault());
    EXPECT_FALSE(ok->autoDefault());

    QComboBox* offset = w->OfsKey();
    EXPECT_FALSE(offset->isEditable());
    EXPECT_EQ(offset->completer(), nullptr);
    QStringList rows;
    for (int r = 0; r < offset->count(); ++r) rows << offset->itemText(r);
    EXPECT_EQ(rows,
              QStringList({"-4 Oct", "-3 Oct", "-2 Oct", "-1 Oct", "NONE", "+1 Oct", "+2 Oct", "+3 Oct", "+4 Oct"}));

    QLabel* caption = w->StaticText1();
    EXPECT_EQ(caption->text(), "Key offset:");
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(caption->font().family(), "Arial");
    EXPECT_EQ(caption->font().pixelSize(), 11);
    EXPECT_EQ(caption->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_FALSE(caption->wordWrap());

    EXPECT_TRUE(w->AutoI()->text().isEmpty());
    EXPECT_TRUE(w->AutoI()->isChecked());

    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const QScrollBar* s = w->SlidS(i);
        EXPECT_EQ(s->orientation(), Qt::Vertical);
        EXPECT_EQ(s->minimum(), 0);
        EXPECT_EQ(s->maximum(), 127);
        EXPECT_EQ(s->singleStep(), 1);
        // A page step of 12 moves a slider from 0 to 12, which a later test reads as a step value
        // of 127 - 12 = 115.
        EXPECT_EQ(s->pageStep(), 12);
        EXPECT_EQ(s->value(), 0);
        EXPECT_TRUE(s->hasTracking());
    }

    const SeqEditModel& m = w->model();
    EXPECT_EQ(m.transp, 0);
    EXPECT_EQ(m.Cur_Pos, 0);
    // Both model arrays have 17 elements, and all of them start at zero and false.
    EXPECT_EQ(m.StepVal, (std::array<int, 17>{}));
    EXPECT_EQ(m.L_ID, 0);
    EXPECT_EQ(m.SeqN, 0);
    EXPECT_EQ(m.KeyOffset, 0);
    EXPECT_FALSE(m.GO_NOT);
    EXPECT_EQ(m.ButO_Down, (std::array<bool, 17>{}));
}

TEST_F(StepEditorWindow, InputOnEachControlActsOnTheMembersStep) {
    SeqEditWindow* w = open();
    // Auto increment is turned off for this sequence of cases.
    w->AutoI()->setChecked(false);
    struct Case {
        const char* what;
        std::function<void()> input;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {"click on ButS(7)",
         [&] {
             click(w->ButS(7), {20, 9});
         },
         [&] { return w->model().Cur_Pos == 7; }},
        {"a page of SlidS(3)", [&] { w->SlidS(3)->triggerAction(QAbstractSlider::SliderPageStepAdd); },
         [&] { return w->model().Cur_Pos == 3 && step(w, 3) == 115; }},
        {"press on ButO(1)",
         [&] {
             // The octave rises on the press, and the button reads as held until its release.
             test::pressAt(w->ButO(1), {10, 45});
         },
         [&] { return w->model().transp == 1 && w->model().ButO_Down[1]; }},
        {"its release",
         [&] {
             test::releaseAt(w->ButO(1), {10, 45});
         },
         [&] { return !w->model().ButO_Down[1]; }},
        {"press and release on ButO(0)",
         [&] {
             click(w->ButO(0), {3, 80});
         },
         [&] { return w->model().transp == 0 && !w->model().ButO_Down[0]; }},
        {"up on TransS",
         [&] {
             // The top half of the arrows raises every step by one: step 3 goes from 115 to 116
             // and step 0 from 0 to 1.
             click(w->TransS(), {6, 3});
         },
         [&] { return step(w, 3) == 116 && step(w, 0) == 1; }},
        {"down on TransS",
         [&] {
             click(w->TransS(), {6, 19});
         },
         [&] { return step(w, 3) == 115; }},
        {"up on TransO",
         [&] {
             click(w->TransO(), {6, 3});
         },
         [&] { return step(w, 3) == 115; }},  // above 112
        {"the next row of OfsKey", [&] { test::pressKey(w->OfsKey(), Qt::Key_Down); },
         [&] { return w->model().KeyOffset == 1; }},
        // The third C from the left, below the black keys.
        {"a key of the piano",
         [&] {
             click(w->GrandP(), {257, 80});
         },
         [&] { return step(w, 15) == 48; }},
        {"click on ButN(2), which takes no press",
         [&] {
             // Current step stays at 15, left there by the piano case before.
             click(w->ButN(2), {20, 9});
         },
         [&] { return w->model().Cur_Pos == 15; }},
    };
    // The cases run in order on one window, each relying on the state the earlier ones left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.input();
        EXPECT_TRUE(c.done());
    }

    // Every member acts on its own step.
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        // A click at the button's top-left corner still selects its step.
        click(w->ButS(i), {1, 1});
        EXPECT_EQ(w->model().Cur_Pos, i);
        // Inverted again: the slider at 100 - i stores 127 - (100 - i) = 27 + i.
        w->SlidS(i)->setValue(100 - i);
        EXPECT_EQ(step(w, i), 27 + i);
        EXPECT_EQ(w->ButS(i)->Index, i);
    }
}

TEST_F(StepEditorWindow, AChangeRepaintsOnlyTheControlsThatShowIt) {
    SeqEditWindow* w = open();
    // Step 5 is made current before counting starts, so the current-step case can show both the
    // old and the new button repainting.
    w->editor().ChangeStepNo(5);
    settle();
    std::vector<std::pair<std::string, std::unique_ptr<test::PaintCounter>>> canvases;
    auto watch = [&](QWidget* c) {
        canvases.emplace_back(c->objectName().toStdString(), std::make_unique<test::PaintCounter>(c));
    };
    for (int i = 0; i < 16; ++i) {
        watch(w->ButS(i));
        watch(w->ButN(i));
    }
    for (QWidget* c : {static_cast<QWidget*>(w->ButO(0)), static_cast<QWidget*>(w->ButO(1)),
                       static_cast<QWidget*>(w->KBar()), static_cast<QWidget*>(w->NBar())})
        watch(c);
    struct Case {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> painted;
    };
    const Case cases[] = {
        {"a value of step 5", [&] { w->editor().ChangeStepVal(5, 77); }, {"ButN(5)", "ButS(5)"}},
        {"the current step", [&] { w->editor().ChangeStepNo(9); }, {"ButS(5)", "ButS(9)"}},
        {"the octave", [&] { w->editor().ChangeTrans(1); }, {"KBar", "NBar"}},
        {"an octave button released", [&] { w->editor().ButO_MouseUp(0); }, {"ButO(0)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counters are zeroed per case and the names sorted, so only which canvases painted
        // matters, not the order or how often.
        for (auto& [name, counter] : canvases) counter->count = 0;
        c.change();
        settle();
        std::vector<std::string> painted;
        for (auto& [name, counter] : canvases)
            if (counter->count > 0) painted.push_back(name);
        std::sort(painted.begin(), painted.end());
        EXPECT_EQ(painted, c.painted);
    }
}

struct Text {
    QString text;
    QPointF at;
    QRgb colour;
    int pixels;
    bool operator==(const Text&) const = default;
};
// Lets gtest print a Text in failure messages.
void PrintTo(const Text& t, std::ostream* out) {
    *out << '"' << t.text.toStdString() << "\" at " << t.at.x() << "," << t.at.y() << " colour " << std::hex << t.colour
         << std::dec << " size " << t.pixels;
}

// The texts a painter draws, with where, in which colour and at which size.
std::vector<Text> textsOf(const std::function<void(QPainter&)>& paint) {
    // The recording device has the window's full size so no text is clipped away.
    test::RecordingPaintDevice device(870, 433);
    {
        QPainter g(&device);
        paint(g);
    }
    std::vector<Text> out;
    for (const test::PaintOp& op : device.engine().of(test::PaintOp::Text))
        out.push_back({op.text, op.baseline, op.colour.rgb() & 0xFFFFFF,
                       static_cast<int>(test::RecordingPaintDevice::pixelsOf(op.font))});
    return out;
}

// Pixel colour with its alpha byte masked off.
QRgb rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

TEST_F(StepEditorWindow, StepButtonsShowEachStepsNameRaisedOrPressedAndTheBoxesItsNumber) {
    Declarations::LoadLabels();
    SeqEditWindow* w = open();
    const int values[] = {0, 1, 126, 127};
    const char* names[] = {"C0", "C0+", "D#5", "D#5+"};
    // The values cycle 0, 1, 126, 127 across the steps; the name table entries for them are the
    // four names above.
    for (int i = 0; i < 16; ++i) w->model().StepVal[static_cast<std::size_t>(i)] = values[i % 4];
    w->model().Cur_Pos = 6;
    const QImage shown = w->grab().toImage();
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const bool pressed = i == 6;
        const int left = SeqEditWindow::kButtonLefts[static_cast<std::size_t>(i)];
        EXPECT_EQ(rgb(shown, left, 186), 0x000000u);                                 // outline
        // Raised buttons have a light top and dark right line; pressed ones swap them and fill
        // darker.
        EXPECT_EQ(rgb(shown, left + 20, 187), pressed ? 0x0E4D91u : 0x3D91EDu);      // top line
        EXPECT_EQ(rgb(shown, left + 37, 186 + 2), pressed ? 0x3D91EDu : 0x0E4D91u);  // right line, above the name
        EXPECT_EQ(rgb(shown, left + 3, 186 + 3), pressed ? 0x041A31u : 0x07274Bu);   // fill
        // A pressed name moves one pixel right and down, from 9,13 to 10,14, and turns white.
        const Text name = pressed ? Text{names[i % 4], {10, 14}, 0xFFFFFF, 11}
                                  : Text{names[i % 4], {9, 13}, 0x04C8A6, 11};
        EXPECT_EQ(textsOf([&](QPainter& g) { w->ButS_Paint(i, g); }), std::vector<Text>{name});
        // The number box always shows the value in white at 10 pixels, whichever step is current.
        const Text number{QString::number(values[i % 4]), {10, 14}, 0xFFFFFF, 10};
        EXPECT_EQ(textsOf([&](QPainter& g) { w->ButN_Paint(i, g); }), std::vector<Text>{number});
    }
    // Painting keeps the current step; a value outside the name table draws no name.
    EXPECT_EQ(w->model().Cur_Pos, 6);
    // 128 lies past the 128-entry name table (0 to 127).
    w->model().StepVal[3] = 128;
    EXPECT_TRUE(textsOf([&](QPainter& g) { w->ButS_Paint(3, g); }).empty());
    // An index of 16 is one past the last step and draws no name.
    EXPECT_TRUE(textsOf([&](QPainter& g) { w->ButS_Up(g, 16, 0, 0, 40, 19); }).empty());
}

// Every step name shows whole inside its button's face, raised or pressed:
// the widest ends before the right shading line instead of running over it.
TEST_F(StepEditorWindow, EveryStepNameShowsWholeInsideItsButtonsFace) {
    SeqEditWindow* w = open();
    HostCanvas* button = w->ButS(0);
    const QFontMetrics metrics(systemFontPixels(11));
    int widest = 0;
    // Finds the widest of the 128 names at 11 pixels; on ties the first one is kept.
    for (int v = 0; v < 128; ++v)
        if (metrics.horizontalAdvance(QString::fromStdString(Declarations::KeyListSeq[static_cast<std::size_t>(v)])) >
            metrics.horizontalAdvance(
                QString::fromStdString(Declarations::KeyListSeq[static_cast<std::size_t>(widest)])))
            widest = v;
    // Held by reference so `put` can swap the table entry and repaint, and then put the name back
    // at 747.
    std::string& entry = Declarations::KeyListSeq[static_cast<std::size_t>(widest)];
    const QString name = QString::fromStdString(entry);
    w->model().StepVal[0] = widest;
    auto put = [&](const QString& text) {
        entry = text.toStdString();
        button->repaint();
    };
    for (const bool pressed : {false, true}) {
        SCOPED_TRACE(name.toStdString() + (pressed ? ", pressed" : ", raised"));
        // Step 0 is pressed when current, and raised while step 5 is current.
        w->model().Cur_Pos = pressed ? 0 : 5;
        EXPECT_TRUE(test::showsWhole(*button, name, put));
        const QImage shown = button->grab().toImage();
        put(QString());
        // The difference between painting with and without the name bounds just the name's ink.
        const QRect ink = test::differenceBox(shown, button->grab().toImage());
        put(name);
        // The right shading line is at x 37 of the 40-pixel button, which is width - 3.
        EXPECT_LT(ink.right(), button->width() - 3) << "before the right shading line";
    }
}

TEST_F(StepEditorWindow, BackgroundTextsAndLabelBarsFollowTheOctaveShift) {
    Declarations::LoadLabels();
    SeqEditWindow* w = open();
    const std::vector<Text> background = textsOf([&](QPainter& g) { w->paintBackground(g); });
    // 19 texts: one hint, 16 step numbers, "Xpose:" and "Auto Increment".
    ASSERT_EQ(background.size(), 19u);
    EXPECT_EQ(background[0], (Text{"To change Sequencer Step values select a step and press keys on your keyboard.",
                                   {210, 382},
                                   0xCC941E,
                                   12}));
    for (int i = 0; i < 16; ++i) {
        const int offset = i < 9 ? 7 : 4;  // "9." and "10." both end near the slider's middle
        EXPECT_EQ(background[static_cast<std::size_t>(i) + 1],
                  (Text{QString("%1.").arg(i + 1),
                        {double(SeqEditWindow::kSliderLefts[static_cast<std::size_t>(i)] + offset), 20},
                        0xFFFFFF,
                        12}));
    }
    EXPECT_EQ(background[17], (Text{"Xpose:", {813, 105}, 0xFFFFFF, 10}));
    EXPECT_EQ(background[18], (Text{"Auto Increment", {60, 411}, 0xFFFFFF, 10}));

    struct Case {
        int transp;
        QStringList names, numbers;
    };
    // Each transposition unit shifts the labels one octave: at 5, C-2 becomes C3 and 0 becomes 60.
    const Case cases[] = {
        {0, {"C-2", "C-1", "C0", "C1", "C2", "C3", "C4"}, {"0", "12", "24", "36", "48", "60", "72"}},
        {5, {"C3", "C4", "C5", "C6", "C7", "C8", "C9"}, {"60", "72", "84", "96", "108", "120", "132"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transp);
        w->model().transp = c.transp;
        const std::vector<Text> names = textsOf([&](QPainter& g) { w->KBar_Paint(g); });
        const std::vector<Text> numbers = textsOf([&](QPainter& g) { w->NBar_Paint(g); });
        ASSERT_EQ(names.size(), 7u);
        ASSERT_EQ(numbers.size(), 7u);
        for (int i = 0; i < 7; ++i) {
            // Seven labels, 125 pixels apart starting at x 20, at the same places in both bars.
            const QPointF at(20 + 125 * i, 10);
            EXPECT_EQ(names[static_cast<std::size_t>(i)], (Text{c.names[i], at, 0xFFFFFF, 12}));
            EXPECT_EQ(numbers[static_cast<std::size_t>(i)], (Text{c.numbers[i], at, 0xFFFFFF, 12}));
        }
    }
}

TEST_F(StepEditorWindow, AnOctaveButtonHeldHasDarkTopAndLeftEdges) {
    SeqEditWindow* w = open();
    w->model().ButO_Down[1] = true;
    const QImage shown = w->grab().toImage();
    struct Edge {
        int x, y;
        QRgb held, raised;
    };
    // The held ButO(1) at x 815 is dark on its top and left edges. The raised ButO(0) at x 33 is
    // dark on its bottom and right edges instead.
    const Edge edges[] = {{10, 0, 0x000000, 0x808080},
                          {0, 45, 0x000000, 0x808080},
                          {19, 45, 0x808080, 0x000000},
                          {10, 89, 0x808080, 0x000000}};
    for (const Edge& e : edges) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y);
        EXPECT_EQ(rgb(shown, 815 + e.x, 252 + e.y), e.held);
        EXPECT_EQ(rgb(shown, 33 + e.x, 252 + e.y), e.raised);
    }
}

TEST_F(StepEditorWindow, TheStepSlidersTakeTheKeyboardFocus) {
    SeqEditWindow* w = open();
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(w->SlidS(i)->focusPolicy() & Qt::TabFocus) << i;
    w->activateWindow();
    w->SlidS(0)->setFocus();
    EXPECT_EQ(w->focusWidget(), w->SlidS(0));
}

TEST_F(StepEditorWindow, OneWindowAtATimeAndEveryCloseGivesAFreshOneWithItsStartValues) {
    SeqEditWindow* first = open();
    EXPECT_EQ(first->OfsKey()->currentText(), "NONE");
    EXPECT_TRUE(first->AutoI()->isChecked());
    // The flag reports an open window, and a second call returns that same window.
    EXPECT_TRUE(Module_Conf::SeqEdit_Win);
    EXPECT_EQ(SeqEdit::SeqEdit(), first);
    EXPECT_EQ(SeqEdit::current(), first);

    struct Case {
        const char* how;
        std::function<void(SeqEditWindow*)> close;
    };
    const Case cases[] = {
        {"OK", [](SeqEditWindow* w) { w->PushButton1()->click(); }},
        {"the close button", [](SeqEditWindow* w) { w->close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        QPointer<SeqEditWindow> w = open();
        // Row 7 is "+3 Oct". Together with the cleared checkbox, this shows that reopening brings
        // back the start values.
        w->OfsKey()->setCurrentIndex(7);
        w->AutoI()->setChecked(false);

        c.close(w);
        EXPECT_FALSE(Module_Conf::SeqEdit_Win);
        // Closing clears the flag and the note hook at once, while the window itself waits for
        // deferred deletion.
        EXPECT_FALSE(MIDI_Module::hooks.ChangeByKey);
        EXPECT_EQ(SeqEdit::current(), nullptr);
        EXPECT_FALSE(w->isVisible());
        destroyClosed();
        EXPECT_TRUE(w.isNull());

        SeqEditWindow* again = open();
        EXPECT_EQ(again->OfsKey()->currentText(), "NONE");
        EXPECT_TRUE(again->AutoI()->isChecked());
        EXPECT_EQ(again->model().KeyOffset, 0);
        EXPECT_EQ(again->model().transp, 0);
        EXPECT_TRUE(Module_Conf::SeqEdit_Win);
    }
}

TEST_F(StepEditorWindow, ANewWindowRequestedBeforeTheClosedOneIsDestroyedIsAnotherWindow) {
    QPointer<SeqEditWindow> closing = open();
    closing->close();
    // A new window is asked for while the closed one is still awaiting deletion.
    SeqEditWindow* next = SeqEdit::SeqEdit();
    EXPECT_NE(next, closing.data());
    EXPECT_TRUE(Module_Conf::SeqEdit_Win);
    destroyClosed();  // the old window goes and leaves the new one joined
    EXPECT_TRUE(closing.isNull());
    EXPECT_TRUE(Module_Conf::SeqEdit_Win);
    EXPECT_EQ(SeqEdit::current(), next);
    // A note reaches the new window. In these tests the stored value is twice the note number: 30
    // gives 60.
    noteOn(30);
    EXPECT_EQ(step(next, 0), 60);
}

TEST_F(StepEditorWindow, ShowSEOpensOnlyOnAKnownLayerAndTrack) {
    struct Case {
        int base;
        int track;
        bool opens;
    };
    // Bases 0, 200, 512, 768, 1024 and 1280 with tracks 0 to 3 open. Any other base, including 100
    // and negative ones, and any other track are refused.
    const Case cases[] = {
        {0, 0, true},    {200, 3, true},   {512, 1, true},   {768, 2, true}, {1024, 0, true}, {1280, 3, true},
        {100, 0, false}, {1536, 0, false}, {-200, 0, false}, {0, 4, false},  {0, -1, false},  {1280, 99, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.base << " track " << c.track);
        SeqEdit::ShowSE(c.base, c.track);
        SeqEditWindow* w = SeqEdit::current();
        ASSERT_EQ(w != nullptr, c.opens);
        if (!w) continue;
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->model().L_ID, c.base);
        EXPECT_EQ(w->model().SeqN, c.track);

        // On the open window a bad track changes nothing.
        w->ShowSE(300, 1);
        w->ShowSE(c.base, 5);
        EXPECT_EQ(w->model().L_ID, c.base);
        EXPECT_EQ(w->model().SeqN, c.track);
        w->close();
        destroyClosed();
    }
}

TEST_F(StepEditorWindow, NotesFromTheInstrumentReachTheEditorOnlyWhileItIsOpen) {
    // No window yet, so the note changes nothing.
    noteOn(60);
    EXPECT_TRUE(received().empty());

    SeqEditWindow* w = open();
    noteOn(60);
    noteOn(61, 0);                    // a note-off
    // Note 72 would give 144, past 127. Step 1 keeps 0, but the current step still moves on to 2.
    instrument->send({0x95, 72, 1});  // 144: the step keeps its value, the next one is current
    clock.advance(5);
    // One send: parameter 120 (layer 0 + 120 + step 0) with note 60's value of 120.
    EXPECT_EQ(received(), (std::vector<std::pair<int, int>>{{120, 120}}));
    EXPECT_EQ(step(w, 0), 120);
    EXPECT_EQ(step(w, 1), 0);
    EXPECT_EQ(w->model().Cur_Pos, 2);

    w->close();
    // Neither the note after close nor the one after destruction sends anything.
    noteOn(62);  // the window is closed but not yet destroyed
    destroyClosed();
    noteOn(63);

    // A window destroyed without closing lets go of the input as well.
    open();
    // Deleting without closing also clears the flag and stops notes: the total stays at the single
    // send.
    delete SeqEdit::current();
    EXPECT_FALSE(Module_Conf::SeqEdit_Win);
    noteOn(65);
    EXPECT_EQ(received().size(), 1u);
}

TEST_F(StepEditorWindow, NotesArrivingWhileTheWindowIsClosedAndDestroyedNeverReachIt) {
    QPointer<SeqEditWindow> w = open();
    // Notes from within the close handling and the destruction.
    QObject::connect(w, &QObject::destroyed, [this] { noteOn(50); });
    w->PushButton1()->click();
    QMetaObject::invokeMethod(
        w, [this] { noteOn(51); }, Qt::QueuedConnection);
    settle();
    destroyClosed();
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(received().empty());
}

TEST_F(StepEditorWindow, ALoadMovesTheSlidersAndLightsOneKeyWithoutASend) {
    // A fresh window's sliders stand at 0, where a 127 belongs.
    auto& data = *Declaration_Module::T4_PRGE[0].Data;
    // Bytes 120 to 135 are layer 0 track 0's steps, set to 8 * i with step 0 at 127.
    for (int i = 0; i < 16; ++i) data[static_cast<std::size_t>(120 + i)] = static_cast<std::uint8_t>(8 * i);
    data[120] = 127;
    SeqEdit::ShowSE(0, 0);
    SeqEditWindow* w = SeqEdit::current();
    settle();
    EXPECT_EQ(step(w, 0), 127);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(w->SlidS(i)->value(), 127 - step(w, i)) << i;
    EXPECT_TRUE(received().empty());
    // Lowering every step by one sends one change per step. The sliders following the values must
    // add no sends, so the total is exactly 16.
    w->editor().TransS_Down();
    for (int i = 0; i < 16; ++i) EXPECT_EQ(w->SlidS(i)->value(), 127 - step(w, i)) << i;
    EXPECT_EQ(received().size(), 16u);  // one send a step, none from the sliders

    // Step 15's note (59 after the transposition), lit alone; a press on it enters it.
    int lit = 0;
    for (int k = 0; k < 128; ++k) lit += w->GrandP()->keys().KON[static_cast<std::size_t>(k)];
    EXPECT_EQ(lit, 1);
    EXPECT_TRUE(w->GrandP()->keys().KON[59]);
    w->editor().ChangeStepNo(4);
    click(w->GrandP(), {620, 80});  // the B of the fifth octave
    // The key at 620,80 enters 118 = 2 * 59 into step 4.
    EXPECT_EQ(step(w, 4), 118);
}

TEST_F(StepEditorWindow, PaintsItsBackgroundWhereNoControlCoversIt) {
    SeqEditWindow* w = open();
    // The background buffer covers the whole window.
    EXPECT_EQ(w->BUFF().size(), QSize(870, 433));
    const QImage shown = w->grab().toImage();
    // Points where no control lies, so the window's own background shows.
    for (QPoint at : {QPoint(0, 0), QPoint(5, 5), QPoint(869, 432), QPoint(430, 100), QPoint(860, 200),
                      QPoint(300, 395), QPoint(20, 420), QPoint(60, 180)}) {
        SCOPED_TRACE(testing::Message() << at.x() << ", " << at.y());
        EXPECT_EQ(shown.pixel(at), qRgb(0x2E, 0x33, 0x35));
    }
    // The piano draws its keys over its own dark colour.
    EXPECT_NE(shown.pixel(57 + 5, 250 + 80), qRgb(0x2E, 0x33, 0x35));
}

// The editor's main window with the sequencer panel shown, as a musician opens it.
class StepEditorFromThePanel : public StepEditorWindow {
protected:
    // Builds the whole main window with the sequencer panel shown, as the TBarL click below
    // selects it.
    void SetUp() override {
        StepEditorWindow::SetUp();
        Par_Module::reset();
        T4_Module::InitializeParameters();
        window = std::make_unique<MainWindow>();
        window->Event_Open();
        EditX::Timer1.off();
        window->PEA(0)->TBarL_Click(140);  // "SEQUENCER"
        clock.advance(1000);               // what the editor sends as it opens
        // The sends made while opening are skipped, so received() reports only what the test
        // causes.
        before = instrument->nrpnChanges().size();
    }
    void TearDown() override {
        delete SeqEdit::current();
        window.reset();
        BankOverviewWindow::destroy();
        _x_tnapslpak::reset();
        StepEditorWindow::TearDown();
    }
    // A click where the control shows in the window, on whatever lies on top there.
    void clickOnScreen(QWidget* control) {
        // The control's centre in main window coordinates. childAt must return the control itself,
        // so the click reaches it as a user's would.
        const QPoint at = control->mapTo(window.get(), control->rect().center());
        QWidget* hit = window->childAt(at);
        ASSERT_EQ(hit, control) << "covered by " << (hit ? hit->objectName().toStdString() : "nothing");
        QTest::mouseClick(hit, Qt::LeftButton, {}, hit->mapFrom(window.get(), at));
    }
    // The instrument's number for an editor parameter, for comparing with received().
    static int number(int parameter) { return static_cast<int>(MapModule::toInstrument(parameter)); }

    std::unique_ptr<MainWindow> window;
};

TEST_F(StepEditorFromThePanel, EditOpensTheTrackAndNotesFromTheInstrumentFillItsSteps) {
    auto& data = *Declaration_Module::T4_PRGE[0].Data;
    // Bytes 136 to 151 are layer 0 track 1's steps, loaded with 20 to 35.
    for (int i = 0; i < 16; ++i) data[static_cast<std::size_t>(136 + i)] = static_cast<std::uint8_t>(20 + i);
    SeqAEWidget* sqq = window->SQQ();
    ASSERT_EQ(Declarations::Panel_Mode, 1);
    clickOnScreen(sqq->ButE(1));
    SeqEditWindow* w = SeqEdit::current();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->model().L_ID, 0);
    EXPECT_EQ(w->model().SeqN, 1);
    EXPECT_EQ(w->model().Cur_Pos, 0);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(step(w, i), 20 + i);
    EXPECT_TRUE(received().empty());

    // Only the instrument's note, here on channel 3, is entered. The note-off and the note from
    // the keyboard port add no sends.
    instrument->send({0x92, 60, 100});  // channel 3
    noteOn(62, 0);                      // a note-off
    const int keys = midi.addSource("keys");
    midi.connectInput(InputPort::Keyboard, keys);
    midi.inject(keys, std::vector<Bytes>{{0x90, 64, 100}});
    EXPECT_EQ(received(), (std::vector<std::pair<int, int>>{{number(136), 120}}));
    EXPECT_EQ(step(w, 0), 120);
    // Track 1 step 0 in the panel's grid shows the new value as well.
    EXPECT_EQ(Seq_Module::SEQ_PARM[16], 120);  // the panel's grid follows
    EXPECT_EQ(w->model().Cur_Pos, 1);

    // Layer B on the panel: the window keeps writing layer A's track.
    clickOnScreen(sqq->TBarL(0));
    ASSERT_EQ(Program_Module::Layer_ID, 200);
    w->editor().GrandP_Key_ON(30);
    EXPECT_EQ(data[137], 60);
    EXPECT_EQ(received().back(), (std::pair<int, int>{number(137), 60}));

    // "Edit" again reloads the same window on the layer the panel shows now.
    clickOnScreen(sqq->ButE(2));
    EXPECT_EQ(SeqEdit::current(), w);
    EXPECT_EQ(w->model().L_ID, 200);
    EXPECT_EQ(w->model().SeqN, 2);

    const std::size_t sent = received().size();
    // After OK, notes before and after the window's destruction add no sends.
    w->PushButton1()->click();
    noteOn(60);
    destroyClosed();
    noteOn(61);
    EXPECT_EQ(received().size(), sent);
    EXPECT_EQ(SeqEdit::current(), nullptr);
}

}  // namespace
}  // namespace vx

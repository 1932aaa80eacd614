// The step editor window offscreen: its frame and the 59 controls in focus
// order, which handler each control event reaches, opening and closing, the
// notes from the instrument while it is open, and its background.
#include "sequencer/ui/seq_edit_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <ostream>
#include <string>
#include <vector>

#include "editor/module_conf.h"
#include "midi/midi_module.h"
#include "params/declarations.h"
#include "performance/ui/grand_piano_class.h"
#include "support/intake_fixture.h"
#include "support/ui/input_events.h"
#include "support/ui/qt_application.h"
#include "support/ui/recording_paint_device.h"
#include "widgets/ui/host_canvas.h"
#include "widgets/ui/up_down_arrows.h"

namespace vx {
namespace {

using Call = SeqEdit::Call;

}  // namespace

namespace SeqEdit {
void PrintTo(const Call& c, std::ostream* out) { *out << c.handler << "(" << c.index << ")"; }
}  // namespace SeqEdit

namespace {

class StepEditorWindow : public test::IntakeFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        IntakeFixture::SetUp();
        SeqEdit::hooks.Handled = [this](const Call& c) {
            const bool paint = c.handler.ends_with("_Paint") || c.handler == "PaintBUFF";
            (paint ? paints : calls).push_back(c);
        };
    }
    void TearDown() override {
        delete SeqEdit::current();
        destroyClosed();
        IntakeFixture::TearDown();
    }
    // Runs the destruction a closed window asked for.
    static void destroyClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    static void settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    SeqEditWindow* open() {
        SeqEditWindow* w = SeqEdit::SeqEdit();
        settle();
        calls.clear();
        paints.clear();
        return w;
    }
    void noteOn(int note, int velocity = 100) {
        instrument->send({0x90, static_cast<std::uint8_t>(note), static_cast<std::uint8_t>(velocity)});
        clock.advance(5);
    }
    static void click(QWidget* w, QPointF at) {
        test::pressAt(w, at);
        test::releaseAt(w, at);
    }

    std::vector<Call> calls;
    std::vector<Call> paints;
};

struct Control {
    std::string name;
    const char* kind;
    QRect place;
};

// The controls in creation order, which is the focus order.
std::vector<Control> expectedControls() {
    const int buttonLefts[] = {67, 112, 157, 202, 254, 299, 344, 389, 441, 486, 531, 576, 628, 673, 718, 763};
    const int sliderLefts[] = {81, 122, 167, 212, 264, 309, 354, 399, 451, 496, 541, 586, 638, 683, 727, 772};
    auto member = [](const char* array, int i) { return std::string(array) + "(" + std::to_string(i) + ")"; };
    std::vector<Control> out;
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
    EXPECT_TRUE(f & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(f & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(f & Qt::WindowFullscreenButtonHint);
    EXPECT_FALSE(w->autoFillBackground());

    w->resize(1000, 600);
    settle();
    EXPECT_EQ(w->size(), QSize(870, 433));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
}

TEST_F(StepEditorWindow, HasItsFiftyNineControlsInFocusOrderAtTheirPlaces) {
    SeqEditWindow* w = open();
    std::vector<Control> shown;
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
    EXPECT_EQ(w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 59);

    // The arrays' members answer to their own index and to no other.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(w->ButS(i)->Index, i);
        EXPECT_EQ(w->ButN(i)->Index, i);
        EXPECT_EQ(w->SlidS(i)->objectName(), QString("SlidS(%1)").arg(i));
    }
    EXPECT_EQ(w->ButO(1)->Index, 1);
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
        EXPECT_EQ(s->pageStep(), 12);
        EXPECT_EQ(s->value(), 0);
        EXPECT_TRUE(s->hasTracking());
    }

    const SeqEditModel& m = w->model();
    EXPECT_EQ(m.transp, 0);
    EXPECT_EQ(m.Cur_Pos, 0);
    EXPECT_EQ(m.StepVal, (std::array<int, 17>{}));
    EXPECT_EQ(m.L_ID, 0);
    EXPECT_EQ(m.SeqN, 0);
    EXPECT_EQ(m.KeyOffset, 0);
    EXPECT_FALSE(m.GO_NOT);
    EXPECT_EQ(m.ButO_Down, (std::array<bool, 17>{}));
}

TEST_F(StepEditorWindow, InputOnEachControlReachesItsHandlerWithTheMembersIndex) {
    SeqEditWindow* w = open();
    struct Case {
        const char* what;
        std::function<void()> input;
        std::vector<Call> reached;
    };
    const Case cases[] = {
        {"click on ButS(7)",
         [&] {
             click(w->ButS(7), {20, 9});
         },
         {{"ButS_MouseDown", 7}}},
        {"press and release on ButO(1)",
         [&] {
             click(w->ButO(1), {10, 45});
         },
         {{"ButO_MouseDown", 1}, {"ButO_MouseUp", 1}}},
        {"press and release on ButO(0)",
         [&] {
             click(w->ButO(0), {3, 80});
         },
         {{"ButO_MouseDown", 0}, {"ButO_MouseUp", 0}}},
        {"a step of SlidS(3)",
         [&] { w->SlidS(3)->triggerAction(QAbstractSlider::SliderSingleStepAdd); },
         {{"SlidS_ValueChanged", 3}}},
        {"up on TransS",
         [&] {
             click(w->TransS(), {6, 3});
         },
         {{"TransS_Up"}}},
        {"down on TransS",
         [&] {
             click(w->TransS(), {6, 19});
         },
         {{"TransS_Down"}}},
        {"up on TransO",
         [&] {
             click(w->TransO(), {6, 3});
         },
         {{"TransO_Up"}}},
        {"down on TransO",
         [&] {
             click(w->TransO(), {6, 19});
         },
         {{"TransO_Down"}}},
        {"the next row of OfsKey", [&] { test::pressKey(w->OfsKey(), Qt::Key_Down); }, {{"OfsKey_Change", 5}}},
        // The third C from the left, below the black keys.
        {"a key of the piano",
         [&] {
             click(w->GrandP(), {257, 80});
         },
         {{"GrandP_Key_ON", 24}, {"GrandP_Key_OFF", 24}}},
        {"click on ButN(2), which has no press handler",
         [&] {
             click(w->ButN(2), {20, 9});
         },
         {}},
        {"click on KBar, which has no press handler",
         [&] {
             click(w->KBar(), {20, 8});
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        c.input();
        EXPECT_EQ(calls, c.reached);
    }

    // Every member reaches the one handler of its array with its own index.
    calls.clear();
    std::vector<Call> expected;
    for (int i = 0; i < 16; ++i) {
        click(w->ButS(i), {1, 1});
        w->SlidS(i)->triggerAction(QAbstractSlider::SliderPageStepAdd);
        expected.push_back({"ButS_MouseDown", i});
        expected.push_back({"SlidS_ValueChanged", i});
    }
    EXPECT_EQ(calls, expected);
}

struct Text {
    QString text;
    QPointF at;
    QRgb colour;
    int pixels;
    bool operator==(const Text&) const = default;
};
void PrintTo(const Text& t, std::ostream* out) {
    *out << '"' << t.text.toStdString() << "\" at " << t.at.x() << "," << t.at.y() << " colour " << std::hex << t.colour
         << std::dec << " size " << t.pixels;
}

// The texts a painter draws, with where, in which colour and at which size.
std::vector<Text> textsOf(const std::function<void(QPainter&)>& paint) {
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

QRgb rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }

TEST_F(StepEditorWindow, StepButtonsShowEachStepsNameRaisedOrPressedAndTheBoxesItsNumber) {
    Declarations::LoadLabels();
    SeqEditWindow* w = open();
    const int values[] = {0, 1, 126, 127};
    const char* names[] = {"C0", "C0+", "D#5", "D#5+"};
    for (int i = 0; i < 16; ++i) w->model().StepVal[static_cast<std::size_t>(i)] = values[i % 4];
    w->model().Cur_Pos = 6;
    const QImage shown = w->grab().toImage();
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const bool pressed = i == 6;
        const int left = SeqEditWindow::kButtonLefts[static_cast<std::size_t>(i)];
        EXPECT_EQ(rgb(shown, left, 186), 0x000000u);                                 // outline
        EXPECT_EQ(rgb(shown, left + 20, 187), pressed ? 0x0E4D91u : 0x3D91EDu);      // top line
        EXPECT_EQ(rgb(shown, left + 37, 186 + 2), pressed ? 0x3D91EDu : 0x0E4D91u);  // right line, above the name
        EXPECT_EQ(rgb(shown, left + 3, 186 + 3), pressed ? 0x041A31u : 0x07274Bu);   // fill
        const Text name = pressed ? Text{names[i % 4], {10, 14}, 0xFFFFFF, 11}
                                  : Text{names[i % 4], {9, 13}, 0x04C8A6, 11};
        EXPECT_EQ(textsOf([&](QPainter& g) { w->ButS_Paint(i, g); }), std::vector<Text>{name});
        const Text number{QString::number(values[i % 4]), {10, 14}, 0xFFFFFF, 10};
        EXPECT_EQ(textsOf([&](QPainter& g) { w->ButN_Paint(i, g); }), std::vector<Text>{number});
    }
    // Painting keeps the current step; a value outside the name table draws no name.
    EXPECT_EQ(w->model().Cur_Pos, 6);
    w->model().StepVal[3] = 128;
    EXPECT_TRUE(textsOf([&](QPainter& g) { w->ButS_Paint(3, g); }).empty());
    EXPECT_TRUE(textsOf([&](QPainter& g) { w->ButS_Up(g, 16, 0, 0, 40, 19); }).empty());
}

TEST_F(StepEditorWindow, BackgroundTextsAndLabelBarsFollowTheOctaveShift) {
    Declarations::LoadLabels();
    SeqEditWindow* w = open();
    const std::vector<Text> background = textsOf([&](QPainter& g) { w->paintBackground(g); });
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
        w->OfsKey()->setCurrentIndex(7);
        w->AutoI()->setChecked(false);

        c.close(w);
        EXPECT_FALSE(Module_Conf::SeqEdit_Win);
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
    SeqEditWindow* next = SeqEdit::SeqEdit();
    EXPECT_NE(next, closing.data());
    EXPECT_TRUE(Module_Conf::SeqEdit_Win);
    destroyClosed();  // the old window goes and leaves the new one joined
    EXPECT_TRUE(closing.isNull());
    EXPECT_TRUE(Module_Conf::SeqEdit_Win);
    EXPECT_EQ(SeqEdit::current(), next);
    calls.clear();
    noteOn(64);
    EXPECT_EQ(calls, (std::vector<Call>{{"ChangeByKey", 64}}));
}

TEST_F(StepEditorWindow, ShowSEOpensOnlyOnAKnownLayerAndTrack) {
    struct Case {
        int base;
        int track;
        bool opens;
    };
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
    noteOn(60);
    EXPECT_TRUE(calls.empty());

    SeqEditWindow* w = open();
    noteOn(60);
    noteOn(61, 0);  // a note-off
    instrument->send({0x95, 72, 1});
    clock.advance(5);
    EXPECT_EQ(calls, (std::vector<Call>{{"ChangeByKey", 60}, {"ChangeByKey", 72}}));

    calls.clear();
    w->close();
    noteOn(62);  // the window is closed but not yet destroyed
    destroyClosed();
    noteOn(63);
    EXPECT_TRUE(calls.empty());

    // A window destroyed without closing lets go of the input as well.
    open();
    delete SeqEdit::current();
    EXPECT_FALSE(Module_Conf::SeqEdit_Win);
    noteOn(65);
    EXPECT_TRUE(calls.empty());
}

TEST_F(StepEditorWindow, NotesArrivingWhileTheWindowIsClosedAndDestroyedNeverReachIt) {
    QPointer<SeqEditWindow> w = open();
    // Notes from within the close handling and the destruction.
    QObject::connect(w, &QObject::destroyed, [this] { noteOn(66); });
    w->PushButton1()->click();
    QMetaObject::invokeMethod(
        w, [this] { noteOn(67); }, Qt::QueuedConnection);
    settle();
    destroyClosed();
    EXPECT_TRUE(w.isNull());
    EXPECT_TRUE(calls.empty());
}

TEST_F(StepEditorWindow, PaintsItsBackgroundWhereNoControlCoversIt) {
    SeqEditWindow* w = open();
    EXPECT_EQ(w->BUFF().size(), QSize(870, 433));
    const QImage shown = w->grab().toImage();
    for (QPoint at : {QPoint(0, 0), QPoint(5, 5), QPoint(869, 432), QPoint(430, 100), QPoint(860, 200),
                      QPoint(300, 395), QPoint(20, 420), QPoint(60, 180)}) {
        SCOPED_TRACE(testing::Message() << at.x() << ", " << at.y());
        EXPECT_EQ(shown.pixel(at), qRgb(0x2E, 0x33, 0x35));
    }
    // The piano draws its keys over its own dark colour.
    EXPECT_NE(shown.pixel(57 + 5, 250 + 80), qRgb(0x2E, 0x33, 0x35));
}

}  // namespace
}  // namespace vx

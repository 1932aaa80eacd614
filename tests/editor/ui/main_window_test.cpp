// The main editor window: its controls in creation order before the open
// event, the open event building and registering the panels, and a content
// area that no resize moves anything in.
#include "editor/ui/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <string>
#include <tuple>

#include "app/picture_pack.h"
#include "app/ui/intro_con.h"
#include "editor/editx.h"
#include "editor/module_conf.h"
#include "editor/tool_bar.h"
#include "editor/ui/tool_bar_strip.h"
#include "editor/ui/voice_panel_widget.h"
#include "librarian/ui/bank_overview_window.h"
#include "midi/ui/midi_indicator_widget.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/par_module.h"
#include "params/program_module.h"
#include "params/seq_module.h"
#include "params/t4_module.h"
#include "sequencer/ui/seq_ae_widget.h"
#include "support/intake_fixture.h"
#include "support/ui/qt_application.h"
#include "support/ui/shipped_pictures.h"
#include "widgets/parameter_control/zvk_con.h"
#include "widgets/ui/on_line_class.h"
#include "widgets/ui/skinned_buttons.h"
#include "widgets/ui/split_w.h"

namespace vx {
namespace {

// Each test gets a new MainWindow, built only after the parameter module is reset and every
// program edit buffer and the combo buffer hold zeroed data; teardown destroys the window first
// and then resets the bank overview and the picture pack.
class EditorWindow : public test::IntakeFixture {
protected:
    // Widgets cannot be created before a QApplication exists, so the suite makes sure there is one
    // before any test runs.
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        IntakeFixture::SetUp();
        Par_Module::reset();
        T4_Module::InitializeParameters();
        // Each program buffer gets 400 zero bytes and the combo buffer 1024, so the panels the
        // window builds read known data whatever an earlier test left behind.
        for (auto& r : Declaration_Module::T4_PRGE) r.SetData(Bytes(400, 0));
        Declaration_Module::T4_CMBE.SetData(Bytes(1024, 0));
        window = std::make_unique<MainWindow>();
    }
    void TearDown() override {
        window.reset();
        BankOverviewWindow::destroy();
        _x_tnapslpak::reset();  // the splash read (and kept) the picture pack
        IntakeFixture::TearDown();
    }
    // The tests inspect the panels, toolbar, sequencer and splash through the central widget's
    // children.
    QWidget* content() const { return window->centralWidget(); }

    std::unique_ptr<MainWindow> window;
};

// Only construction is tested here, with no Event_Open: the central widget's direct widget
// children are checked in the order the window created them.
TEST_F(EditorWindow, BeforeItOpensOnlyTheFirstPanelAndTheToolbarShowAndNoTimerRuns) {
    // One expected child: its objectName and "Index" property, its geometry, and whether it is
    // visible relative to the window.
    struct Row {
        const char* name;
        int index;
        QRect place;
        bool visible;
    };
    const std::vector<Row> rows = {
        {"PEA", 0, QRect(0, 23, 928, 614), true},         {"CEA", 1, QRect(-59, 179, 54, 63), false},
        {"CEA", 0, QRect(-59, 110, 54, 63), false},       {"PEA", 1, QRect(-66, 35, 54, 63), false},
        {"SQQ", -1, QRect(97, -126, 173, 88), false},     {"ToolBarC", -1, QRect(0, 0, 1148, 23), true},
        {"CEA", 2, QRect(-59, 254, 54, 63), false},       {"CEA", 3, QRect(-59, 322, 54, 63), false},
        {"MEA", 0, QRect(428, -101, 54, 63), false},      {"MEA", 1, QRect(494, -101, 54, 63), false},
        {"MEA", 2, QRect(560, -101, 54, 63), false},      {"MEA", 3, QRect(626, -101, 54, 63), false},
        {"IntroCon", -1, QRect(-59, -58, 33, 52), false},
    };
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Zezu4");
    // children() keeps creation order, so the rows give the order in which the window creates its
    // controls; non-widget children are dropped.
    const QObjectList children = content()->children();
    std::vector<QWidget*> widgets;
    for (QObject* o : children)
        if (auto* w = qobject_cast<QWidget*>(o)) widgets.push_back(w);
    ASSERT_EQ(widgets.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        QWidget* w = widgets[i];
        // A row with index -1 (the sequencer, toolbar and splash) skips the name and Index checks;
        // two of those widgets are matched by identity after the loop.
        if (rows[i].index >= 0) {
            EXPECT_EQ(w->objectName(), rows[i].name);
            EXPECT_EQ(w->property("Index").toInt(), rows[i].index);
        }
        EXPECT_EQ(w->geometry(), rows[i].place);
        EXPECT_EQ(w->isVisibleTo(window.get()), rows[i].visible);
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(widgets[4], window->SQQ());
    EXPECT_EQ(widgets[12], static_cast<QWidget*>(window->IntroPanel()));
    // No timer runs before the window opens, though each already has its period set.
    for (const Timer* t : {&window->Timer1(), &window->TimerIntr(), &window->TimerED()}) EXPECT_FALSE(t->running());
    EXPECT_EQ(window->TimerONLINE(), 0u);
    EXPECT_EQ(window->Timer1().period(), 100);
    EXPECT_EQ(window->TimerIntr().period(), 200);
    EXPECT_EQ(window->TimerED().period(), 1000);
}

// PEA has slots 0 and 1 while CEA and MEA have 0 to 3; indexes -1 and 4, and PEA slot 2, all
// return nullptr.
TEST_F(EditorWindow, AccessorsAnswerTheirMembersAndNothingOutside) {
    EXPECT_EQ(MainWindow::current(), window.get());
    // Each accessor must return the same panel object that the widget registered under that name
    // and index wraps.
    EXPECT_EQ(window->PEA(1), &window->panelWidget("PEA", 1)->panel());
    EXPECT_EQ(window->CEA(3), &window->panelWidget("CEA", 3)->panel());
    EXPECT_EQ(window->MEA(0), &window->panelWidget("MEA", 0)->panel());
    for (int bad : {-1, 4}) {
        EXPECT_EQ(window->CEA(bad), nullptr);
        EXPECT_EQ(window->MEA(bad), nullptr);
    }
    EXPECT_EQ(window->PEA(2), nullptr);
}

// Mode buttons 0 and 1 sit side by side at x 5 and 88. Button 2 is placed above the strip at y -37
// and hidden, and there is no fourth button.
TEST_F(EditorWindow, TheToolbarStandInHoldsItsControlsAtTheirPlaces) {
    ToolBarStrip& bar = *window->ToolBarC();
    EXPECT_EQ(bar.ButtM(0)->geometry(), QRect(5, 2, 80, 18));
    EXPECT_EQ(bar.ButtM(1)->geometry(), QRect(88, 2, 80, 18));
    EXPECT_EQ(bar.ButtM(2)->geometry(), QRect(26, -37, 80, 18));
    EXPECT_FALSE(bar.ButtM(2)->isVisibleTo(&bar));
    EXPECT_EQ(bar.ButtM(3), nullptr);
    EXPECT_EQ(window->M_INDI()->geometry(), QRect(174, 6, 38, 10));
    EXPECT_EQ(bar.STAT_OnLine()->geometry(), QRect(218, 6, 46, 10));
    // TBarArr is a plain record, not a widget, so its rectangle is built from its fields. Its
    // FUNCT of 150 is the code later passed to TBarL_Click for the panel's own arrow.
    EXPECT_EQ(bar.TBarArr().FUNCT, 150);
    EXPECT_EQ(QRect(bar.TBarArr().LEFT, bar.TBarArr().TOP, bar.TBarArr().width, bar.TBarArr().Height),
              QRect(880, 2, 18, 18));
    // The SeeMore scroll bar runs 0 to 7 and stays hidden until the stacked view shows it.
    EXPECT_EQ(bar.SeeMore()->geometry(), QRect(899, 2, 178, 17));
    EXPECT_EQ(bar.SeeMore()->maximum(), 7);
    EXPECT_FALSE(bar.SeeMore()->isVisibleTo(&bar));
}

TEST_F(EditorWindow, TheOpenEventBuildsAndRegistersTheTenPanelsAndShowsTheSplashLater) {
    window->Event_Open();
    // For each panel, the voice number and layer id that Event_Open gives it.
    struct Expect {
        Voice_Class* panel;
        int voice;
        int layer;
    };
    // The layer ids work out as follows. PEA gets 0 and 200. CEA gets 512 + 256 × voice, so voice
    // 3 has 512 + 768 = 1280. Every MEA gets 0.
    const std::vector<Expect> expected = {
        {window->PEA(0), 0, 0},    {window->PEA(1), 1, 200},  {window->CEA(0), 0, 512}, {window->CEA(1), 1, 768},
        {window->CEA(2), 2, 1024}, {window->CEA(3), 3, 1280}, {window->MEA(0), 0, 0},   {window->MEA(1), 1, 0},
        {window->MEA(2), 2, 0},    {window->MEA(3), 3, 0},
    };
    for (const auto& e : expected) {
        EXPECT_EQ(e.panel->VoiceNo(), e.voice);
        EXPECT_EQ(e.panel->L_ID(), e.layer);
        EXPECT_FLOAT_EQ(e.panel->ScaleWN, 1.0f);
    }
    EXPECT_EQ(window->MEA(2)->TBarL[0]->Caption(), "Layer B");
    EXPECT_TRUE(window->MEA(2)->ParS->Visible);
    // EditX registers the very panel objects the window owns, so code that reaches panels through
    // EditX sees the window's own.
    EXPECT_EQ(EditX::PEA(1), window->PEA(1));
    EXPECT_EQ(EditX::CEA(3), window->CEA(3));
    EXPECT_EQ(EditX::MEA(0), window->MEA(0));
    // Once open, the first program panel fills the area below the 23 px toolbar: 1148 wide and 670
    // tall.
    EXPECT_EQ(window->panelWidget("PEA", 0)->geometry(), QRect(0, 23, 1148, 670));
    EXPECT_TRUE(window->isVisible());
    ASSERT_NE(EditX::SQQ(), nullptr);
    auto* eAsm = window->SQQ()->EAsm();
    // The sequencer's EAsm widget wraps a panel, and EditX::SQQ hands out that inner panel.
    EXPECT_EQ(EditX::SQQ()->EAsm(), &eAsm->panel());
    EXPECT_EQ(eAsm->geometry(), QRect(653, 165, 183, 107));
    EXPECT_TRUE(eAsm->panel().SAM);

    // The splash comes 200 ms after the show, in front of every control (its
    // picture and place are the splash tests' part).
    clock.advance(199);
    EXPECT_TRUE(window->TimerIntr().running());
    // At 199 ms the intro timer is still running; the last millisecond completes its 200 ms
    // period, and it fires and stops.
    clock.advance(1);
    EXPECT_FALSE(window->TimerIntr().running());
    // Raising a widget moves it to the end of its parent's children list, so being last means
    // being in front.
    EXPECT_EQ(content()->children().last(), static_cast<QObject*>(window->IntroPanel()));
}

TEST_F(EditorWindow, ActivationClosesTheKeyPickerAndFetchesTheSound100MsLater) {
    window->Event_Open();
    // Advancing a full second lets the 100, 200 and 1000 ms timers started by opening run out, so
    // any traffic afterwards comes from the activation alone.
    clock.advance(1000);
    instrument->clearReceived();
    // A QPointer is used because closing the picker may delete it; a null pointer then counts as
    // closed.
    QPointer<SplitW> picker = SplitW::instance();
    picker->ShowMe(96, 10, 10);
    // Win_split set to 1 marks the picker as open; only then does activation close it.
    Declaration_Module::Win_split = 1;
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window.get(), &activate);
    EXPECT_TRUE(picker.isNull() || !picker->isVisible());
    // Activation starts Timer1 instead of sending at once; the request goes out when its 100 ms
    // period ends.
    EXPECT_TRUE(EditX::Timer1.running());
    clock.advance(99);
    EXPECT_TRUE(instrument->received().empty());
    clock.advance(1);
    EXPECT_EQ(instrument->received(), std::vector<Bytes>{Bytes({0xF0, 0x01, 0x26, 0x06, 0xF7})});
}

TEST_F(EditorWindow, ItOpensInProgramModeAndTheComboButtonBringsTheComboPanelsInTheirView) {
    window->Event_Open();
    ToolBarStrip& bar = *window->ToolBarC();
    // Lists the visible panels in name-then-index order, such as "CEA0 CEA1". panelWidget can
    // return null for unused slots such as PEA 2, hence the null check.
    auto shown = [&] {
        std::string out;
        for (const char* name : {"PEA", "CEA", "MEA"})
            for (int i = 0; i < 4; ++i)
                if (VoicePanelWidget* w = window->panelWidget(name, i); w && w->isVisibleTo(window.get()))
                    out += (out.empty() ? "" : " ") + std::string(name) + std::to_string(i);
        return out;
    };
    // The pressed state of the three mode buttons.
    auto pressed = [&] {
        return std::make_tuple(bar.ButtM(0)->mValue(), bar.ButtM(1)->mValue(), bar.ButtM(2)->mValue());
    };
    EXPECT_EQ(Program_Module::Doviz_Mode, Program_Module::kProgramMode);
    EXPECT_EQ(shown(), "PEA0");
    EXPECT_EQ(pressed(), std::make_tuple(true, false, false));

    // The point (40, 9) lies inside the 80×18 button.
    QTest::mouseClick(bar.ButtM(1), Qt::LeftButton, {}, QPoint(40, 9));
    EXPECT_EQ(Program_Module::Doviz_Mode, Program_Module::kComboMode);
    EXPECT_EQ(shown(), "CEA0");
    EXPECT_EQ(window->panelWidget("CEA", 0)->geometry(), QRect(0, 23, 1148, 670));
    EXPECT_EQ(pressed(), std::make_tuple(false, true, false));

    // The stacked combo view stays the combo view across a switch.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(889, 11));
    QTest::mouseClick(bar.ButtM(0), Qt::LeftButton, {}, QPoint(40, 9));
    EXPECT_EQ(shown(), "PEA0");
    EXPECT_EQ(pressed(), std::make_tuple(true, false, false));
    QTest::mouseClick(bar.ButtM(1), Qt::LeftButton, {}, QPoint(40, 9));
    // In the stacked view each voice is 4840×172 and sits 172 px below the one before, starting at
    // 23; for example, CEA2 is at y 23 + 344 = 367.
    EXPECT_EQ(shown(), "CEA0 CEA1 CEA2 CEA3");
    for (int i = 0; i < 4; ++i) EXPECT_EQ(window->panelWidget("CEA", i)->geometry(), QRect(0, 23 + 172 * i, 4840, 172));
}

TEST_F(EditorWindow, EachActivationFetchesTheCurrentModesSoundOnceTheKeyPickerIsClosed) {
    window->Event_Open();
    clock.advance(1000);
    const Bytes program{0xF0, 0x01, 0x26, 0x06, 0xF7}, combo{0xF0, 0x01, 0x26, 0x38, 0xF7};
    // The mode and layer to set, the value for Win_split, the messages expected, and whether the
    // picker ends up closed.
    struct Row {
        int mode;
        int layer;
        int split;  // the picker's open flag
        std::vector<Bytes> heard;
        bool pickerClosed;
    };
    // The picker closes only when Win_split is 1. Program and combo modes each send their own
    // request; multi mode sends nothing, and so does program mode with layer 9999.
    const std::vector<Row> rows = {
        {Program_Module::kProgramMode, 200, 1, {program}, true},
        {Program_Module::kComboMode, 1024, 0, {combo}, false},
        {Program_Module::kMultiMode, 512, 1, {}, true},
        {Program_Module::kProgramMode, 9999, 0, {}, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.mode) + " " + std::to_string(r.layer));
        Program_Module::Doviz_Mode = r.mode;
        Program_Module::Layer_ID = r.layer;
        QPointer<SplitW> picker = SplitW::instance();
        picker->ShowMe(96, 10, 10);
        Declaration_Module::Win_split = r.split;
        instrument->clearReceived();
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(window.get(), &activate);
        EXPECT_EQ(picker.isNull() || !picker->isVisible(), r.pickerClosed);
        // Activation also moves the focus to the content widget.
        EXPECT_EQ(window->focusWidget(), content());
        clock.advance(99);
        EXPECT_TRUE(instrument->received().empty());
        clock.advance(1);
        EXPECT_EQ(instrument->received(), r.heard);
        // The row closes the picker and waits a full second, so the next row starts with no
        // pending timer and no open picker.
        if (picker) picker->close();
        clock.advance(1000);
    }

    // A burst of activations asks once, 100 ms after the last.
    Program_Module::Doviz_Mode = Program_Module::kProgramMode;
    Program_Module::Layer_ID = 0;
    instrument->clearReceived();
    // Activations come at 0, 50 and 100 ms, each restarting the wait. The loop ends at 150 ms; 49
    // more makes 199 with nothing sent, and the request goes out at 200 ms, 100 ms after the last
    // activation.
    for (int i = 0; i < 3; ++i) {
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(window.get(), &activate);
        clock.advance(50);
    }
    clock.advance(49);
    EXPECT_TRUE(instrument->received().empty());
    clock.advance(1);
    EXPECT_EQ(instrument->received(), std::vector<Bytes>{program});
}

TEST_F(EditorWindow, NoControlTakesTheKeyboardFocus) {
    window->Event_Open();
    // The check covers every descendant, not only direct children; a failure prints the widget's
    // name and class.
    for (QWidget* w : content()->findChildren<QWidget*>())
        EXPECT_EQ(w->focusPolicy(), Qt::NoFocus)
            << w->objectName().toStdString() << " " << w->metaObject()->className();
}

TEST_F(EditorWindow, TheOpenEventShowsTheEditBuffersSlotAndNameOnTheDisplay) {
    test::ShippedPictures shipped;  // the display paints on its picture
    Declaration_Module::T4_PRGE[0].SetName("Glass Keys");
    window->Event_Open();
    ASSERT_NE(window->PEA(0)->LCD_M, nullptr);
    EXPECT_EQ(window->PEA(0)->LCD_M->NamePrgX, Declaration_Module::T4_PRGE[0].Name());
    // Slot 0 of the edit buffer is shown as "A:001".
    EXPECT_EQ(window->PEA(0)->LCD_M->NameBankX, "A:001");
    // When VX_MAIN_WINDOW_PICTURE holds a file path, a grab of the opened window is saved there;
    // if it is unset or empty, nothing is written.
    if (const char* out = std::getenv("VX_MAIN_WINDOW_PICTURE"); out && *out) EXPECT_TRUE(window->grab().save(out));
}

// The control pressed last has the keyboard focus: the window's arrows step it.
TEST_F(EditorWindow, ThePressedKnobTakesTheWindowsArrowsAndOtherKeysStayTheEditors) {
    window->Event_Open();
    VoicePanelWidget* panel = window->panelWidget("PEA", 0);
    // Parameter 30 serves as the knob and parameter 13 as the value field; the field's type is
    // asserted before it is used.
    ZvkCon& knob = *Par_Module::control(Par_Module::ZVKPAR, 0, 30);
    ZvkCon& field = *Par_Module::control(Par_Module::ZVKPAR, 0, 13);
    ASSERT_EQ(field.CntType, ZvkCon::kValueField);
    auto centre = [](const ZvkCon& c) { return QPoint(c.Left + c.width / 2 + 1, c.Top + c.Height / 2 + 1); };
    // Returns whether the window accepted the key; an unaccepted key is left for the editor.
    auto arrow = [&](Qt::Key key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &e);
        return e.isAccepted();
    };
    // Until a control is pressed, no control owns the arrows.
    EXPECT_FALSE(arrow(Qt::Key_Up)) << "nothing pressed yet";
    knob.SetValue(5);
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, centre(knob));
    std::vector<int> values;
    // Starting from 5, the keys go Right 6, Down 7, Down 8, Left 7, Up 6: Right and Down raise the
    // value by one, and Left and Up lower it by one.
    for (Qt::Key k : {Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Left, Qt::Key_Up}) {
        EXPECT_TRUE(arrow(k));
        values.push_back(knob.Value);
    }
    EXPECT_EQ(values, (std::vector<int>{6, 7, 8, 7, 6}));
    // A value field leaves the arrows to the editor; so does a panel no longer shown.
    dialogs.answerMenu(-1);  // the field's press opens its value menu
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, centre(field));
    EXPECT_FALSE(arrow(Qt::Key_Up));
    // The knob is pressed again, then its panel is hidden; the arrow goes unaccepted and the value
    // stays at 6.
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, centre(knob));
    panel->hide();
    EXPECT_FALSE(arrow(Qt::Key_Up));
    EXPECT_EQ(knob.Value, 6);
}

TEST_F(EditorWindow, AResizeHidesTheSplashAtOnceAndMovesNothing) {
    test::ShippedPictures shipped;  // the splash shows only with its picture
    window->Event_Open();
    // At 200 ms the intro timer fires and the splash appears.
    clock.advance(200);
    ASSERT_TRUE(window->IntroPanel()->isVisible());
    std::vector<QRect> before;
    // The splash is left out of the comparison because the resize is expected to hide it.
    for (QObject* o : content()->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && w != static_cast<QWidget*>(window->IntroPanel()))
            before.push_back(w->geometry());
    window->resize(900, 500);
    EXPECT_FALSE(window->IntroPanel()->isVisible());
    std::vector<QRect> after;
    for (QObject* o : content()->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && w != static_cast<QWidget*>(window->IntroPanel()))
            after.push_back(w->geometry());
    EXPECT_EQ(after, before);
}

TEST_F(EditorWindow, ShowingTheEditBufferReachesBothLayerPanelsAndNoneOnceTheWindowIsGone) {
    window->Event_Open();
    // With channel 2 current, displaying buffer 2 sets CHANX on both program panels.
    Program_Module::CUR_CHANNEL = 2;
    Declaration_Module::T4_PRGE[2].Display();
    EXPECT_EQ(window->PEA(0)->CHANX, 2);
    EXPECT_EQ(window->PEA(1)->CHANX, 2);
    // Destroying the window clears current() and every EditX slot, so the Display calls below have
    // no panel left to reach.
    window.reset();
    EXPECT_EQ(MainWindow::current(), nullptr);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(EditX::PEA(i), nullptr);
        EXPECT_EQ(EditX::CEA(i), nullptr);
        EXPECT_EQ(EditX::MEA(i), nullptr);
    }
    EXPECT_EQ(EditX::SQQ(), nullptr);
    Declaration_Module::T4_PRGE[2].Display();  // reaches no freed panel
    Declaration_Module::T4_CMBE.Display();
}

TEST_F(EditorWindow, TheContentAreaIsExactlyTheEditorsSizeAndResizingMovesNothing) {
    window->Event_Open();
    clock.advance(1000);
    // The content area keeps a fixed 1148×710, with the menu bar above it and the status bar below
    // it, neither overlapping.
    EXPECT_EQ(content()->size(), QSize(1148, 710));
    EXPECT_LT(window->menuBar()->geometry().bottom(), content()->geometry().top());
    EXPECT_GT(window->statusBar()->geometry().top(), content()->geometry().bottom());
    auto places = [&] {
        std::vector<QRect> out;
        for (QObject* o : content()->children())
            if (auto* w = qobject_cast<QWidget*>(o); w && w != static_cast<QWidget*>(window->IntroPanel()))
                out.push_back(w->geometry());
        return out;
    };
    const std::vector<QRect> before = places();
    // The sizes tried are far smaller, far larger and slightly taller than the editor; none of
    // them moves a child.
    for (QSize size : {QSize(10, 10), QSize(5000, 3000), QSize(1148, 760)}) {
        window->resize(size);
        EXPECT_EQ(places(), before) << size.width();
    }
    EXPECT_GE(content()->width(), 64);
    window->resize(1148, 760);
    // At 1148×760 the point (10, 700) in content coordinates lies below the first panel (y 23 to
    // 693), so it shows the window's kFill colour.
    EXPECT_EQ(window->grab().toImage().pixel(content()->mapTo(window.get(), QPoint(10, 700))),
              QColor::fromRgb(MainWindow::kFill).rgb());
}

TEST_F(EditorWindow, TheArrowsTheScrollBarAndTheSequencerButtonsArrangeTheRealPanels) {
    window->Event_Open();
    // Timer1 is turned off so it sends nothing during the switches; the test ends by checking that
    // nothing was sent.
    EditX::Timer1.off();
    instrument->clearReceived();
    ToolBarStrip& bar = *window->ToolBarC();
    QWidget* pea[2] = {window->panelWidget("PEA", 0), window->panelWidget("PEA", 1)};
    auto shown = [&](const QWidget* w) { return w->isVisibleTo(window.get()); };

    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(889, 11));  // the toolbar's arrow
    // In the stacked program view the two panels sit at y 23 and 195 (23 + 172), each 4840 wide.
    EXPECT_EQ(pea[0]->geometry(), QRect(0, 23, 4840, 172));
    EXPECT_EQ(pea[1]->geometry(), QRect(0, 195, 4840, 172));
    EXPECT_TRUE(shown(pea[1]));
    EXPECT_TRUE(shown(bar.SeeMore()));
    EXPECT_EQ(ToolBarClass::state.TBarArrPicture, ToolBarClass::kArrowRight);
    // Each SeeMore value from 0 to kLastView moves every strip to kStripLefts at that value; the
    // scroll bar is then put back to 0.
    for (int value = 0; value <= ToolBarClass::kLastView; ++value) {
        bar.SeeMore()->setValue(value);
        for (QWidget* w : pea) EXPECT_EQ(w->x(), ToolBarClass::kStripLefts[static_cast<std::size_t>(value)]) << value;
    }
    bar.SeeMore()->setValue(0);

    // Code 150 returns the panel to the single view: full size again, with the second panel and
    // the scroll bar hidden.
    window->PEA(0)->TBarL_Click(150);  // the panel's own arrow
    EXPECT_EQ(pea[0]->geometry(), QRect(0, 23, 1148, 670));
    EXPECT_FALSE(shown(pea[1]));
    EXPECT_FALSE(shown(bar.SeeMore()));
    // After the panel's own arrow, two toolbar clicks show the right-pointing picture and then the
    // down-pointing one.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(889, 11));
    EXPECT_EQ(ToolBarClass::state.TBarArrPicture, ToolBarClass::kArrowRight);
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(889, 11));
    EXPECT_EQ(ToolBarClass::state.TBarArrPicture, ToolBarClass::kArrowDown);

    // Code 140 switches to the sequencer: Panel_Mode becomes 1 and the sequencer takes the area
    // below the toolbar, 694 tall.
    window->PEA(0)->TBarL_Click(140);  // "SEQUENCER"
    EXPECT_EQ(Declarations::Panel_Mode, 1);
    EXPECT_TRUE(shown(window->SQQ()));
    EXPECT_EQ(window->SQQ()->geometry(), QRect(0, 23, 1148, 694));
    EXPECT_EQ(EditX::SQQ(), &window->SQQ()->panel());
    int controls = 0;
    // The sequencer has 34 widget children. In a program, every TBarL and SLed except index 0 must
    // be hidden, and every other control shown.
    for (QObject* o : window->SQQ()->children())
        if (auto* w = qobject_cast<QWidget*>(o)) {
            ++controls;
            // A program shows no voice tabs and one sync LED.
            const std::string name = w->objectName().toStdString();
            const bool voiceOnly = name != "TBarL(0)" && name != "SLed(0)" &&
                                   (name.rfind("TBarL", 0) == 0 || name.rfind("SLed", 0) == 0);
            EXPECT_EQ(w->isVisible(), !voiceOnly) << name;
        }
    EXPECT_EQ(controls, 34);
    EXPECT_EQ(window->SQQ()->LayT()->text(), "A");
    // The sequencer's 64 parameters are copied from program buffer 0, bytes 120 to 183.
    for (int k = 0; k < 64; ++k)
        EXPECT_EQ(Seq_Module::SEQ_PARM[static_cast<std::size_t>(k)],
                  Declaration_Module::T4_PRGE[0].Data->at(static_cast<std::size_t>(120 + k)));
    EXPECT_FALSE(shown(pea[0]));
    QTest::mouseClick(window->SQQ()->TBarS(), Qt::LeftButton);  // "VOICE PARAMETERS"
    EXPECT_EQ(Declarations::Panel_Mode, 0);
    EXPECT_FALSE(shown(window->SQQ()));
    // The hidden sequencer is parked at x -3000.
    EXPECT_EQ(window->SQQ()->x(), -3000);
    EXPECT_TRUE(shown(pea[0]));
    EXPECT_EQ(pea[0]->geometry(), QRect(0, 23, 1148, 670));

    // Combo mode, stacked and single.
    Program_Module::Doviz_Mode = Program_Module::kComboMode;
    Program_Module::Layer_ID = 512;
    for (bool all : {true, false}) {
        SCOPED_TRACE(all);
        Module_Conf::Switch_View(all);
        for (int i = 0; i < 4; ++i) {
            QWidget* w = window->panelWidget("CEA", i);
            EXPECT_EQ(w->pos(), QPoint(0, 23 + 172 * i));
            // The single view leaves the hidden voices' strips as they were.
            EXPECT_EQ(w->size(), i == 0 && !all ? QSize(1148, 670) : QSize(4840, 172));
            EXPECT_EQ(shown(w), all || i == 0);
        }
    }
    clock.advance(1000);
    EXPECT_TRUE(instrument->received().empty());  // no switch sends anything
}

// Its time is bench/main_window_bench.cpp's figure.
TEST_F(EditorWindow, TheComboViewSwitchStacksTheFourVoicesAndGoesBackToTheFirstAlone) {
    window->Event_Open();
    Program_Module::Doviz_Mode = Program_Module::kComboMode;
    Program_Module::Layer_ID = 512;
    // Going stacked, then single, then stacked again checks that the stacked view can be restored
    // after the single one.
    for (bool all : {true, false, true}) {
        SCOPED_TRACE(all ? "stacked" : "single");
        Module_Conf::Switch_View(all);
        std::string shown;
        int lastTop = -1;
        for (int i = 0; i < 4; ++i) {
            VoicePanelWidget* w = window->panelWidget("CEA", i);
            // Hidden voices are skipped; each visible voice must sit strictly below the one before
            // it.
            if (!w->isVisibleTo(window.get())) continue;
            shown += std::to_string(i);
            EXPECT_GT(w->y(), lastTop) << "each voice below the one before";
            lastTop = w->y();
        }
        EXPECT_EQ(shown, all ? "0123" : "0");
        EXPECT_EQ(window->CEA(0)->L_ID(), 512);
        // In the stacked view voice 3's layer is 512 + 768 = 1280.
        if (all) EXPECT_EQ(window->CEA(3)->L_ID(), 512 + 3 * 256);
        EXPECT_EQ(window->panelWidget("CEA", 0)->geometry().topLeft(), QPoint(0, 23));
    }
}

}  // namespace
}  // namespace vx

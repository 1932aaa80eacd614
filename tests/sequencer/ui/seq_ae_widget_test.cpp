// The sequencer panel as built: every control of its table in creation order
// with its kind, place, texts, look and visibility once the panel has opened,
// the accessors by name and member, and which member raised an event.
#include "sequencer/ui/seq_ae_widget.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ui/skin_pictures.h"
#include "editor/ui/voice_panel_widget.h"
#include "params/declarations.h"
#include "params/par_module.h"
#include "params/parameter_routing.h"
#include "params/seq_module.h"
#include "params/t4_module.h"
#include "sequencer/ui/combo_win_window.h"
#include "sequencer/ui/seq_class.h"
#include "sequencer/ui/seq_edit_window.h"
#include "support/editor_fixture.h"
#include "support/ui/input_events.h"
#include "support/ui/qt_application.h"
#include "support/ui/whole_text.h"
#include "sysex/map_module.h"
#include "widgets/prefer_module.h"
#include "widgets/ui/led_switches.h"
#include "widgets/ui/list_box_class.h"
#include "widgets/ui/list_box_rows.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {
namespace {

// Returns the first kind whose cast succeeds, so the order of checks decides for a control that
// matches more than one. A QToolButton counts as "bevel menu" only when a menu is attached, and an
// unmatched control gives "?".
std::string kindOf(const QWidget* w) {
    if (dynamic_cast<const List_BoxClass*>(w)) return "list";
    if (dynamic_cast<const QLabel*>(w)) return "label";
    if (auto* b = dynamic_cast<const QToolButton*>(w)) return b->menu() ? "bevel menu" : "bevel";
    if (dynamic_cast<const SeqClass*>(w)) return "grid";
    if (dynamic_cast<const ButtonClass*>(w)) return "button";
    if (dynamic_cast<const VoicePanelWidget*>(w)) return "layer panel";
    if (dynamic_cast<const LedClass*>(w)) return "led";
    return "?";
}

// Gives the caption for a ButtonClass, the text for labels and tool buttons, and an empty string
// for grids, lists, leds and the layer panel, which matches the table's empty texts.
std::string textOf(const QWidget* w) {
    if (auto* b = dynamic_cast<const ButtonClass*>(w)) return b->Caption().toStdString();
    if (auto* l = dynamic_cast<const QLabel*>(w)) return l->text().toStdString();
    if (auto* t = dynamic_cast<const QToolButton*>(w)) return t->text().toStdString();
    return "";
}

// The panel is created as a Qt child of parent, so resetting parent in TearDown deletes it. The
// only test that deletes sqq by hand nulls the pointer at once.
class SequencerPanel : public test::EditorTest {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        EditorTest::SetUp();
        Declarations::LoadLabels();
        parent = std::make_unique<QWidget>();
        sqq = new SeqAEWidget(parent.get());
    }
    void TearDown() override {
        parent.reset();
        EditorTest::TearDown();
    }
    std::unique_ptr<QWidget> parent;
    SeqAEWidget* sqq = nullptr;
};

TEST_F(SequencerPanel, OpensWithEveryControlInPlaceInCreationOrder) {
    struct Row {
        const char* name;
        const char* kind;
        QRect place;
        const char* text;
    };
    // Rows follow the panel's creation order, which is also the order of sqq->children() compared
    // below; there are 34 rows in all.
    const std::vector<Row> table = {
        {"LBGrid", "list", {653, 480, 218, 183}, ""},
        {"LabPro", "label", {653, 439, 218, 16}, "Sequence Templates"},
        {"BevelB", "bevel menu", {696, 458, 133, 18}, "Load From..."},
        {"BevelButton2", "bevel", {831, 458, 40, 18}, "Save"},
        {"BevelButton3", "bevel", {653, 458, 40, 18}, "Add"},
        {"SeqC(0)", "grid", {137, 5, 458, 150}, ""},
        {"SeqC(1)", "grid", {137, 171, 458, 150}, ""},
        {"SeqC(2)", "grid", {137, 337, 458, 150}, ""},
        {"SeqC(3)", "grid", {137, 503, 458, 150}, ""},
        {"ButR(0)", "button", {38, 80, 70, 18}, "Reset"},
        {"ButF(0)", "button", {38, 102, 70, 18}, "Functions"},
        {"ButR(1)", "button", {38, 248, 70, 18}, "Reset"},
        {"ButF(1)", "button", {38, 270, 70, 18}, "Functions"},
        {"ButR(2)", "button", {38, 416, 70, 18}, "Reset"},
        {"ButF(2)", "button", {38, 438, 70, 18}, "Functions"},
        {"ButR(3)", "button", {38, 578, 70, 18}, "Reset"},
        {"ButF(3)", "button", {38, 600, 70, 18}, "Functions"},
        {"TBarS", "button", {831, 112, 125, 18}, "VOICE PARAMETERS"},
        {"EAsm", "layer panel", {653, 165, 183, 107}, ""},  // the 0.4 panel as built
        {"TBarL(0)", "button", {831, 69, 60, 18}, "Layer B"},
        {"LayT", "label", {835, 29, 53, 29}, "A"},
        {"TBarL(1)", "button", {896, 69, 60, 18}, "Voice 2"},
        {"TBarL(2)", "button", {961, 69, 60, 18}, "Voice 3"},
        {"TBarL(3)", "button", {1026, 69, 60, 18}, "Voice 4"},
        {"SLed(0)", "led", {871, 93, 20, 11}, ""},
        {"SLed(1)", "led", {936, 93, 20, 11}, ""},
        {"SLed(2)", "led", {1001, 93, 20, 11}, ""},
        {"SLed(3)", "led", {1066, 93, 20, 11}, ""},
        {"SyncA", "label", {814, 93, 52, 13}, "Sync Adj."},
        {"ButG", "button", {615, 6, 60, 18}, "Draw Mode"},
        {"ButE(0)", "button", {38, 124, 70, 18}, "Edit"},
        {"ButE(1)", "button", {38, 292, 70, 18}, "Edit"},
        {"ButE(2)", "button", {38, 460, 70, 18}, "Edit"},
        {"ButE(3)", "button", {38, 622, 70, 18}, "Edit"},
    };
    // Created hidden: the table's hidden controls, the button captions of creation.
    EXPECT_FALSE(sqq->LBGrid()->isVisibleTo(sqq));
    // Before Event_Open some controls are hidden and two captions differ from the table: TBarS
    // reads "Program Parameters" and ButG is blank.
    EXPECT_FALSE(sqq->ButE(2)->isVisibleTo(sqq));
    EXPECT_EQ(sqq->TBarS()->Caption(), "Program Parameters");
    EXPECT_EQ(sqq->ButG()->Caption(), "");

    // Event_Open makes every control visible and sets the captions the table lists.
    sqq->panel().Event_Open();

    std::vector<QWidget*> children;
    for (QObject* o : sqq->children())
        if (auto* w = qobject_cast<QWidget*>(o)) children.push_back(w);
    // Only QWidget children are counted; any other QObject children are skipped in the loop above.
    ASSERT_EQ(children.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Row& r = table[i];
        QWidget* w = children[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(w->objectName().toStdString(), r.name);
        EXPECT_EQ(kindOf(w), r.kind);
        EXPECT_EQ(w->geometry(), r.place);
        // isVisibleTo is checked against the panel, so this holds even though the panel itself is
        // never shown in this test.
        EXPECT_TRUE(w->isVisibleTo(sqq));
        EXPECT_EQ(textOf(w), r.text);
        // Only the four leds carry a tool tip, and all four have the same text.
        EXPECT_EQ(w->toolTip().toStdString(), kindOf(w) == "led" ? "Voice 1 Sync. Adjust" : "");
        // Buttons and grids never take keyboard focus.
        if (kindOf(w) == "button" || kindOf(w) == "grid") EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(sqq->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(sqq->isVisibleTo(parent.get()));
    // Even after Event_Open the panel stays hidden within its parent, and its own geometry is
    // checked exactly as given.
    EXPECT_EQ(sqq->geometry(), QRect(97, -126, 173, 88));
    // The layer panel is built at 0.4 scale with SAM set.
    EXPECT_EQ(sqq->EAsm()->panel().ScaleWN, 0.4f);
    EXPECT_TRUE(sqq->EAsm()->panel().SAM);
    // Tab order is creation order.
    EXPECT_EQ(sqq->SeqC(0)->nextInFocusChain(), sqq->SeqC(1));
}

TEST_F(SequencerPanel, ControlsCarryTheirLookAndSettings) {
    sqq->panel().Event_Open();
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        // Each grid's row knows its own track index 0..3 and has association 0; every track's F
        // and E buttons use offsets 4 and 20.
        EXPECT_EQ(sqq->SeqC(t)->Row.SeqIndex, t);
        EXPECT_EQ(sqq->SeqC(t)->Row.Assoc, 0);
        EXPECT_EQ(sqq->ButF(t)->Offset, 4);
        EXPECT_EQ(sqq->ButE(t)->Offset, 20);
        EXPECT_TRUE(sqq->ButE(t)->NotCentered);
        // The layer buttons' alternate text colour is black, unlike the gold 0xE8BC39 of the
        // buttons checked below.
        EXPECT_EQ(sqq->TBarL(t)->altTextColor, QColor(Qt::black));
        EXPECT_FALSE(sqq->SLed(t)->Value());
    }
    struct Setting {
        ButtonClass* b;
        long long size, offset;
        QRgb alt;
    };
    // Four buttons from different groups share type, text colour, a grey 96 ground and non-bold
    // text. ButG differs with text size 10 and offset 2, and TBarL(2) with a black alternate
    // colour.
    for (const auto& s : {Setting{sqq->ButR(1), 11, 0, 0xE8BC39}, Setting{sqq->TBarS(), 11, 0, 0xE8BC39},
                          Setting{sqq->ButG(), 10, 2, 0xE8BC39}, Setting{sqq->TBarL(2), 11, 0, 0x000000}}) {
        SCOPED_TRACE(s.b->objectName().toStdString());
        EXPECT_EQ(s.b->ButtonType, 0);
        EXPECT_EQ(s.b->TextSize, s.size);
        EXPECT_EQ(s.b->Offset, s.offset);
        EXPECT_EQ(s.b->TextColor, QColor::fromRgb(0xE8BC39));
        EXPECT_EQ(s.b->altTextColor, QColor::fromRgb(s.alt));
        EXPECT_EQ(s.b->RC, 96);
        EXPECT_EQ(s.b->GC, 96);
        EXPECT_EQ(s.b->BC, 96);
        EXPECT_FALSE(s.b->Bold);
        // None of them starts pressed.
        EXPECT_FALSE(s.b->mValue());
    }
    EXPECT_EQ(sqq->LayT()->font().pixelSize(), 30);
    EXPECT_TRUE(sqq->LayT()->font().bold());
    EXPECT_EQ(sqq->LayT()->palette().color(QPalette::WindowText), QColor::fromRgb(0xDCBA45));
    EXPECT_EQ(sqq->LabPro()->font().pixelSize(), 14);
    EXPECT_EQ(sqq->LabPro()->palette().color(QPalette::WindowText), QColor::fromRgb(0xEBEBEB));
    EXPECT_EQ(sqq->SyncA()->font().pixelSize(), 10);
    EXPECT_EQ(sqq->SyncA()->palette().color(QPalette::WindowText), QColor(Qt::white));
    EXPECT_EQ(sqq->BevelB()->font().pixelSize(), 12);

    // The template list: three headed columns, 15-pixel rows, one row at a time.
    QTableView* list = sqq->LBGrid();
    // Header, column widths and row size are read only after a real show, because the list applies
    // its style again when it first shows.
    parent->show();
    sqq->show();  // the list styles itself again as it first shows
    QHeaderView* header = list->horizontalHeader();
    EXPECT_FALSE(header->isHidden());
    // There are three columns: number, templates and Send.
    ASSERT_EQ(list->model()->columnCount(), 3);
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "No.");
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), "4 x Sequence");
    EXPECT_EQ(list->model()->headerData(2, Qt::Horizontal).toString(), "Send");
    EXPECT_EQ(list->columnWidth(0), 30);
    EXPECT_EQ(list->columnWidth(2), 40);
    EXPECT_EQ(list->verticalHeader()->defaultSectionSize(), 15);
    EXPECT_EQ(list->font().pixelSize(), 11);
    EXPECT_EQ(list->gridStyle(), Qt::DotLine);
    // One row can be selected at a time, and there is never a horizontal scroll bar.
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(SequencerPanel, AccessorsAnswerByNameAndMemberAndNothingOutside) {
    // control(name, index) takes -1 for single controls and 0..3 for the six per-track arrays.
    EXPECT_EQ(sqq->control("SeqC", 2), sqq->SeqC(2));
    EXPECT_EQ(sqq->control("SLed", 3), sqq->SLed(3));
    EXPECT_EQ(sqq->control("TBarS", -1), sqq->TBarS());
    EXPECT_EQ(sqq->control("EAsm", -1), sqq->EAsm());
    // Indexes -1 and 4 fall outside every array and yield null rather than some other control.
    for (int bad : {-1, 4})
        for (const char* array : {"SeqC", "ButR", "ButF", "TBarL", "SLed", "ButE"}) {
            EXPECT_EQ(sqq->control(array, bad), nullptr) << array << bad;
        }
    EXPECT_EQ(sqq->SeqC(4), nullptr);
    EXPECT_EQ(sqq->ButE(-1), nullptr);
    EXPECT_EQ(sqq->control("Nothing", -1), nullptr);
    // SeqCRow gives the address of the grid's own Row, and null when the index is out of range.
    EXPECT_EQ(sqq->SeqCRow(1), &sqq->SeqC(1)->Row);
    EXPECT_EQ(sqq->SeqCRow(9), nullptr);
    // Names the panel does not have change nothing.
    sqq->setCaption("Nothing", 0, "x");
    sqq->showControl("ButR", 7, false);
    sqq->panel().TBarL_Open(7);
}

// The editor starts with the panel hidden: its controls wait for its first
// showing, and then carry what the core set on them meanwhile.
TEST_F(SequencerPanel, AHiddenPanelBuildsItsControlsAtItsFirstShowingWithWhatTheCoreSetMeanwhile) {
    // Counts direct widget children only.
    auto widgetChildren = [this] { return sqq->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(); };
    sqq->panel().Event_Open();
    // After Event_Open the global list exists even though the panel has not been shown; everything
    // set until the show goes through it.
    ASSERT_NE(SeqAE::LBGrid, nullptr);
    // A row added, selected and then deleted must not appear in the built list, since only the
    // state after DeleteAllRows carries over.
    SeqAE::LBGrid->AddRow("009", "gone", "->");
    SeqAE::LBGrid->selectRow(0);
    SeqAE::LBGrid->DeleteAllRows();
    SeqAE::LBGrid->AddRow("001", "first", "->");
    SeqAE::LBGrid->AddRow("002", "second", "->");
    SeqAE::LBGrid->selectRow(1);
    SeqAE::LBGrid->setHeight(50);
    SeqAE::LBGrid->setVisible(true);
    sqq->setLed(2, true);
    sqq->enableControl("ButR", 1, false);
    sqq->showControl("ButE", 3, false);
    // The later caption wins.
    sqq->setCaption("TBarS", -1, "first caption");
    sqq->setCaption("TBarS", -1, "VOICE PARAMETERS");
    // Until the first showing, none of the 34 controls exists.
    EXPECT_FALSE(sqq->controlsBuilt());
    EXPECT_EQ(widgetChildren(), 1);  // the small layer panel alone

    parent->show();
    sqq->show();
    ASSERT_TRUE(sqq->controlsBuilt());
    // Showing builds all 34, the count of the creation table.
    EXPECT_EQ(widgetChildren(), 34);
    QTableView* list = sqq->LBGrid();
    // The global now points at the built list itself.
    EXPECT_EQ(SeqAE::LBGrid, dynamic_cast<SeqAE::TemplateGridView*>(list));
    ASSERT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->model()->index(0, 1).data().toString(), "first");
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), "002");
    ASSERT_EQ(list->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(list->selectionModel()->selectedRows()[0].row(), 1);
    // The height of 50 and the selection on row 1, both set while the panel was hidden, carry
    // over.
    EXPECT_EQ(list->height(), 50);
    EXPECT_TRUE(list->isVisible());
    // Led 2 is lit, ButR(1) disabled and ButE(3) hidden as set before the build, and the grids
    // show regardless.
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(sqq->SLed(t)->Value(), t == 2);
        EXPECT_EQ(sqq->ButR(t)->isEnabled(), t != 1);
        EXPECT_EQ(sqq->ButE(t)->isVisible(), t != 3);
        EXPECT_TRUE(sqq->SeqC(t)->isVisible());
    }
    EXPECT_EQ(sqq->TBarS()->Caption(), "VOICE PARAMETERS");
    EXPECT_EQ(sqq->BevelB()->menu()->actions().size(), 6);
    EXPECT_TRUE(sqq->BevelB()->isVisible());

    // A panel ended before it was ever built leaves no template list behind.
    auto* unbuilt = new SeqAEWidget(parent.get());
    EXPECT_NE(SeqAE::LBGrid, dynamic_cast<SeqAE::TemplateGridView*>(list));
    delete unbuilt;
    EXPECT_EQ(SeqAE::LBGrid, nullptr);
}

// The panel opened and shown in a window, as the editor shows it.
class ShownSequencerPanel : public SequencerPanel {
protected:
    // The pop-up and the step editor live outside the panel, so they are hidden or deleted here
    // before the base fixture tears the panel down.
    void TearDown() override {
        if (ComboWin* pop = ComboWin::current()) pop->hide();
        if (SeqEditWindow* editor = SeqEdit::current()) delete editor;
        SequencerPanel::TearDown();
    }
    // Parameters and routing are set up before the panel opens, and the panel is registered in
    // EditX::panels before InitializeMe and RestoreMe. MIDI is cleared last so each test sees only
    // what it sends itself.
    void SetUp() override {
        SequencerPanel::SetUp();
        Par_Module::reset();
        T4_Module::InitializeParameters();
        Program_Module::installRouting();
        Prefer_Module::AppColorSkin = kSkin;
        // The bounds hook places the editor at screen x 200 and y 150. The screen positions
        // expected below add these to the panel's own coordinates, with a further 23 in y.
        EditX::hooks.Bounds = [] { return EditX::Place{200, 150, 1148}; };
        parent->resize(1148, 717);
        sqq->panel().Event_Open();
        EditX::panels.SQQ = &sqq->panel();
        Program_Module::Layer_ID = 0;
        sqq->panel().InitializeMe();
        sqq->panel().RestoreMe();
        parent->show();
        midi.clearSent();
    }
    QImage picture() { return sqq->grab().toImage(); }
    // Drops the alpha byte so colours compare as 0xRRGGBB.
    static QRgb rgb(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
    static constexpr QRgb kSkin = 0x4A5052;
};

TEST_F(ShownSequencerPanel, PaintsItsFramesControlsAndStatusLabelUnderTheChildren) {
    sqq->panel().StatAE_Caption("Tempo:   120");
    const QImage image = picture();
    // The grab has the panel's own size, 1148 by 694.
    ASSERT_EQ(image.size(), QSize(1148, 694));
    // Frame interiors in the skin colour, the first one reaching x 807.
    for (QPoint inside : {QPoint(120, 145), QPoint(120, 310), QPoint(120, 480), QPoint(120, 645), QPoint(803, 140)})
        EXPECT_EQ(rgb(image, inside.x(), inside.y()), kSkin) << inside.x() << "," << inside.y();
    // At y 140 the first frame's interior reaches x 807 but not x 812.
    EXPECT_NE(rgb(image, 812, 140), kSkin);
    EXPECT_NE(rgb(image, 622, 300), kSkin);  // frames 2-4 are narrower
    // The status label: its ground, and its text in it.
    EXPECT_EQ(rgb(image, 831, 146), 0x2E3335u);
    EXPECT_EQ(rgb(image, 1058, 156), 0x2E3335u);
    // More than 20 pixels off the ground colour within 830..1059 by 145..157 show that the caption
    // text was drawn.
    int lit = 0;
    for (int x = 830; x < 1060; ++x)
        for (int y = 145; y < 158; ++y) lit += rgb(image, x, y) != 0x2E3335u;
    EXPECT_GT(lit, 20);
    // The tempo knob's caption and the destination fields are painted (not skin) in their places.
    int painted = 0;
    // Along y 50, between x 17 and 129, there must be more than 10 pixels that are not the skin
    // colour.
    for (int x = 17; x < 130; ++x) painted += rgb(image, x, 50) != kSkin;
    EXPECT_GT(painted, 10);
}

TEST_F(ShownSequencerPanel, TheStatusLabelShowsALongParameterLineWhole) {
    // The label's place on the panel, as its look gives it.
    const QRect label(830, 145, 230, 13);
    // Each line goes through the core's StatAE_Caption and an immediate repaint before showsWhole
    // examines the label area.
    auto put = [this](const QString& t) {
        sqq->panel().StatAE_Caption(t.toStdString());
        sqq->repaint();
    };
    for (const char* line :
         {"Tempo:   120", "Sequencer Trigger:   Feedback Vol", "Seq 4 Step 16 Destination:   Osc 1+2 Pitch"}) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(test::showsWhole(*sqq, QString::fromLatin1(line), put, label));
    }
}

TEST_F(ShownSequencerPanel, TheMouseTurnsThePaintedControlsForTheShownLayer) {
    Program_Module::Layer_ID = 200;
    // The parameter at tempo offset 101 of layer 0's table. Its change is sent as
    // toInstrument(301), which is 101 plus the shown layer's 200.
    auto& knob = *Par_Module::ZVQPAR[0][101];
    knob.SetValue(100);
    // The press at (766, 72) lands on a control, and dragging 22 pixels up moves its value away
    // from 100.
    EXPECT_TRUE(test::pressAt(sqq, QPointF(766, 72)));
    test::dragTo(sqq, QPointF(766, 50));
    test::releaseAt(sqq, QPointF(766, 50));
    clock.advance(100);
    ASSERT_FALSE(instrument->nrpnChanges().empty());
    EXPECT_EQ(instrument->nrpnChanges().back().number, MapModule::toInstrument(301));
    const int turned = instrument->nrpnChanges().back().value;
    EXPECT_NE(turned, 100);

    // A press off every control takes no drag; the wheel turns what the pointer last moved over.
    const std::size_t before = instrument->nrpnChanges().size();
    // A press where there is no control leaves nothing to drag, so passing over the knob at (766,
    // 72) sends nothing.
    test::pressAt(sqq, QPointF(625, 400));
    test::dragTo(sqq, QPointF(766, 72));
    test::releaseAt(sqq, QPointF(625, 400));
    clock.advance(100);
    EXPECT_EQ(instrument->nrpnChanges().size(), before);
    auto& destination = *Par_Module::ZVQPAR[0][108];
    destination.SetValue(4);
    // A move with no button held still reaches the panel because it tracks the mouse, and the
    // wheel then acts on the control last moved over.
    test::sendMouse(sqq, QEvent::MouseMove, QPointF(30, 220), Qt::NoButton);
    test::turnWheel(sqq, -120);  // towards the user, at the panel's middle
    clock.advance(100);
    ASSERT_EQ(instrument->nrpnChanges().size(), before + 1);
    EXPECT_EQ(instrument->nrpnChanges().back().number, MapModule::toInstrument(308));
    // One wheel step of -120 moves the value from 4 to 5, sent as toInstrument(308).
    EXPECT_EQ(instrument->nrpnChanges().back().value, 5);
    EXPECT_TRUE(sqq->hasMouseTracking());
}

TEST_F(ShownSequencerPanel, ItsSyncLedsLinkTheVoicesAndFollowTheLinks) {
    // In the default mode the sync leds are hidden.
    EXPECT_FALSE(sqq->SLed(1)->isVisible());
    Program_Module::Doviz_Mode = Program_Module::kComboMode;
    Program_Module::Layer_ID = 512;
    sqq->panel().InitializeMe();
    // In combo mode with Layer_ID 512, led 2 shows; pressing it sets SyncV[2] and lights the led.
    ASSERT_TRUE(sqq->SLed(2)->isVisible());
    test::pressAt(sqq->SLed(2), QPointF(10, 5));
    EXPECT_TRUE(Program_Module::SyncV[2]);
    EXPECT_TRUE(sqq->SLed(2)->Value());
    // EditX::SyncMode turns the led off from outside the panel.
    EditX::SyncMode(2, false);
    EXPECT_FALSE(sqq->SLed(2)->Value());
    EditX::SyncMode(3, true);
    // After SyncMode(3, true), InitializeMe leaves both led 3 and SyncV[3] off.
    sqq->panel().InitializeMe();
    EXPECT_FALSE(sqq->SLed(3)->Value());
    EXPECT_FALSE(Program_Module::SyncV[3]);
    // The layer label and the first layer button then read "V-1" and "Voice 1".
    EXPECT_EQ(sqq->LayT()->text(), "V-1");
    EXPECT_EQ(sqq->TBarL(0)->Caption(), "Voice 1");
}

TEST_F(ShownSequencerPanel, TheTrackButtonsResetAndOpenTheStepEditorOnTheirTrack) {
    for (auto& b : *Declaration_Module::T4_PRGE[0].Data) b = 9;
    sqq->panel().InitializeMe();
    // Reset on track 2 sends that track's 16 steps: 120 + 2*16 = 152 through 167.
    QTest::mouseClick(sqq->ButR(2), Qt::LeftButton);
    clock.advance(100);
    std::vector<int> numbers;
    for (const auto& n : instrument->nrpnChanges()) numbers.push_back(n.number);
    std::vector<int> expected;
    for (int k = 152; k < 168; ++k) expected.push_back(k);
    EXPECT_EQ(numbers, expected);

    Program_Module::Layer_ID = 200;
    QTest::mouseClick(sqq->ButE(3), Qt::LeftButton);
    SeqEditWindow* editor = SeqEdit::current();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    // The step editor opens for the shown layer, 200, and for track 3.
    EXPECT_EQ(editor->model().L_ID, 200);
    EXPECT_EQ(editor->model().SeqN, 3);
}

TEST_F(ShownSequencerPanel, PenModeDrawsAcrossTheGridsUnderTheCrossHair) {
    dialogs.answerMenu(1);
    QTest::mouseClick(sqq->ButG(), Qt::LeftButton);
    // The menu is asked once, and its text carries its screen position: 200 + 615 = 815 and 150 +
    // 23 + 6 + 18 = 197.
    ASSERT_EQ(dialogs.asked().size(), 1u);
    EXPECT_EQ(dialogs.asked()[0].text, "815,197");  // under the button's left edge, on the screen
    EXPECT_EQ(Declaration_Module::GrMode, 1);
    for (int t = 0; t < 4; ++t) {
        EXPECT_TRUE(sqq->SeqC(t)->testAttribute(Qt::WA_SetCursor)) << t;
        // Pen mode sets the cross cursor on all four grids.
        EXPECT_EQ(sqq->SeqC(t)->cursor().shape(), _x_MousePointer_Cross::MousePointer_Cross().shape());
    }
    // One stroke over five steps sets all five.
    SeqClass* grid = sqq->SeqC(0);
    // Steps are 28 pixels wide, and x = 28*s + 14 is the middle of step s. The stroke therefore
    // covers steps 0..4, sent as 120..124 at layer 0.
    test::pressAt(grid, QPointF(14, 80));
    for (int s = 0; s <= 4; ++s) test::dragTo(grid, QPointF(28 * s + 14, 70 - s));
    test::releaseAt(grid, QPointF(28 * 4 + 14, 66));
    clock.advance(100);
    std::vector<int> numbers;
    for (const auto& n : instrument->nrpnChanges()) numbers.push_back(n.number);
    EXPECT_EQ(numbers, (std::vector<int>{120, 121, 122, 123, 124}));

    dialogs.answerMenu(0);
    QTest::mouseClick(sqq->ButG(), Qt::LeftButton);
    EXPECT_EQ(Declaration_Module::GrMode, 0);
    // Back in mode 0, the grids drop their own cursor.
    for (int t = 0; t < 4; ++t) EXPECT_FALSE(sqq->SeqC(t)->testAttribute(Qt::WA_SetCursor)) << t;
}

TEST_F(ShownSequencerPanel, ALabelClickOpensThePopUpBesideItAndEachPickWritesTheStep) {
    Program_Module::Layer_ID = 200;
    sqq->panel().InitializeMe();
    // SEQ_PARM[20] is track 1's step 4, since 16 + 4 = 20.
    Seq_Module::SEQ_PARM[20] = 31;
    // Track 2's label under step 5.
    SeqClass* grid = sqq->SeqC(1);
    // x = 28*4 + 10 lies in step 4, and y 149 is the grid's bottom row, where the label sits under
    // the steps.
    test::pressAt(grid, QPointF(28 * 4 + 10, 149));
    test::releaseAt(grid, QPointF(28 * 4 + 10, 149));
    ComboWin* pop = ComboWin::current();
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->isVisible());
    // Its top right corner at the label's point on the screen.
    EXPECT_EQ(pop->geometry(), QRect(200 + 137 + 112 - 91, 150 + 23 + 171 + 140, 91, 22));
    EXPECT_EQ(pop->CombB()->count(), 126);
    // The pop-up offers 126 choices preset to the step's current 31, and opening it sends nothing.
    EXPECT_EQ(pop->CombB()->currentIndex(), 31);
    EXPECT_EQ(pop->CombB()->insertPolicy(), QComboBox::NoInsert);
    clock.advance(100);
    EXPECT_TRUE(instrument->nrpnChanges().empty());
    // When VX_COMBO_WIN_PICTURE names a file, a picture of the panel with the pop-up drawn in is
    // saved there.
    if (const char* out = std::getenv("VX_COMBO_WIN_PICTURE"); out && *out) {
        QImage picture = sqq->grab().toImage();
        QPainter g(&picture);
        // Turns the pop-up's screen position back into panel coordinates by removing 200 and 150 +
        // 23.
        g.drawPixmap(pop->x() - 200, pop->y() - 150 - 23, pop->grab());
        g.end();
        EXPECT_TRUE(picture.save(QString::fromLocal8Bit(out)));
    }

    pop->CombB()->setCurrentIndex(64);
    clock.advance(100);
    ASSERT_EQ(instrument->nrpnChanges().size(), 1u);
    // Change number 200 + 120 + 20 = 340: layer 200, track 1, step 4.
    EXPECT_EQ(instrument->nrpnChanges()[0].number, 200 + 120 + 20);
    EXPECT_EQ(instrument->nrpnChanges()[0].value, 64);
    EXPECT_EQ(Seq_Module::SEQ_PARM[20], 64);
    // Typing a number writes it; a letter writes nothing.
    QTest::keyClicks(pop->CombB()->lineEdit(), "x");
    pop->CombB()->lineEdit()->selectAll();
    // After "x" is refused, selecting all and typing 77 sends 77 and writes it at offset 340 of
    // the edit buffer.
    QTest::keyClicks(pop->CombB()->lineEdit(), "77");
    clock.advance(100);
    EXPECT_EQ(instrument->nrpnChanges().back().value, 77);
    EXPECT_EQ(Declaration_Module::T4_PRGE[0].Data->at(340), 77);

    // A second click refills the list; a click elsewhere hides the pop-up.
    test::pressAt(grid, QPointF(28 * 2 + 10, 149));
    // Pressing another label fills the 126 entries again.
    EXPECT_EQ(pop->CombB()->count(), 126);
    // ComboWinON is set first so the test can check that the outside click clears it to 0.
    Declaration_Module::ComboWinON = 5;
    QMouseEvent outside(QEvent::MouseButtonPress, QPointF(-20, -20), pop->mapToGlobal(QPointF(-20, -20)),
                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pop, &outside);
    EXPECT_FALSE(pop->isVisible());
    EXPECT_EQ(Declaration_Module::ComboWinON, 0);
    // The focus leaving the hidden pop-up's text later writes nothing.
    const std::size_t sent = instrument->nrpnChanges().size();
    // Edits to the hidden pop-up's text line and list send nothing.
    pop->CombB()->lineEdit()->setText("12");
    emit pop->CombB()->lineEdit()->editingFinished();
    pop->CombB()->setCurrentIndex(12);
    clock.advance(100);
    EXPECT_EQ(instrument->nrpnChanges().size(), sent);
}

TEST_F(ShownSequencerPanel, TheTemplateListIsTheTemplatesViewAndPaintsDarkCellsWithCyanText) {
    // The global points at the built list itself.
    EXPECT_EQ(SeqAE::LBGrid, dynamic_cast<SeqAE::TemplateGridView*>(sqq->LBGrid()));
    ASSERT_EQ(sqq->BevelB()->menu()->actions().size(), 6);
    EXPECT_EQ(sqq->BevelB()->menu()->actions()[4]->text(), "From File...");
    // Entry 4 is "From File...", and entry 5 carries 5 as its data.
    EXPECT_EQ(sqq->BevelB()->menu()->actions()[5]->data().toInt(), 5);
    // "Add" twice: two rows, the second selected.
    sqq->BevelButton3()->click();
    sqq->BevelButton3()->click();
    QTableView* list = sqq->LBGrid();
    ASSERT_EQ(list->model()->rowCount(), 2);
    // Two rows give a height of 20 + 15*2 = 50.
    EXPECT_EQ(list->height(), 50);
    EXPECT_EQ(list->model()->index(1, 0).data().toString(), "002");
    EXPECT_EQ(list->model()->index(1, 2).data().toString(), "->");
    // "->" of row 0 applies; the click also selects the row.
    const QRect send = list->visualRect(list->model()->index(0, 2));
    // Clicking row 0's Send cell sends its 64 steps and also selects the row.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, send.center());
    clock.advance(100);
    EXPECT_EQ(instrument->nrpnChanges().size(), 64u);
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 1);
    const QImage image = list->grab().toImage();
    auto colours = [&](int row) {
        // The grab covers the whole list, so the cell rectangle, given in viewport coordinates, is
        // shifted by the viewport's position; the cell's border pixels are skipped.
        const QRect cell = list->visualRect(list->model()->index(row, 1)).translated(list->viewport()->pos());
        std::set<QRgb> seen;
        for (int x = cell.left() + 1; x < cell.right(); ++x)
            for (int y = cell.top() + 1; y < cell.bottom(); ++y) seen.insert(image.pixel(x, y) & 0xFFFFFF);
        return seen;
    };
    // Unselected cells have a 0x282828 ground with cyan text, while the selected one is black with
    // no cyan.
    const std::set<QRgb> unselected = colours(1);
    EXPECT_TRUE(unselected.count(0x282828));
    EXPECT_TRUE(unselected.count(0x00FFFF));
    const std::set<QRgb> selected = colours(0);
    EXPECT_TRUE(selected.count(0x000000));
    EXPECT_FALSE(selected.count(0x00FFFF));
    // Deleting the panel resets SeqAE::LBGrid to null.
    delete sqq;
    sqq = nullptr;
    EXPECT_EQ(SeqAE::LBGrid, nullptr);
}

}  // namespace
}  // namespace vx

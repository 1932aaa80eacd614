// The sequencer panel as built: every control of its table in creation order
// with its kind, place, texts, look and visibility once the panel has opened,
// the accessors by name and member, and which member raised an event.
#include "sequencer/ui/seq_ae_widget.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include "editor/ui/voice_panel_widget.h"
#include "params/declarations.h"
#include "sequencer/ui/seq_class.h"
#include "support/editor_fixture.h"
#include "support/ui/qt_application.h"
#include "widgets/ui/led_switches.h"
#include "widgets/ui/list_box_class.h"
#include "widgets/ui/list_box_rows.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {
namespace {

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

std::string textOf(const QWidget* w) {
    if (auto* b = dynamic_cast<const ButtonClass*>(w)) return b->Caption().toStdString();
    if (auto* l = dynamic_cast<const QLabel*>(w)) return l->text().toStdString();
    if (auto* t = dynamic_cast<const QToolButton*>(w)) return t->text().toStdString();
    return "";
}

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
    EXPECT_FALSE(sqq->ButE(2)->isVisibleTo(sqq));
    EXPECT_EQ(sqq->TBarS()->Caption(), "Program Parameters");
    EXPECT_EQ(sqq->ButG()->Caption(), "");

    sqq->panel().Event_Open();

    std::vector<QWidget*> children;
    for (QObject* o : sqq->children())
        if (auto* w = qobject_cast<QWidget*>(o)) children.push_back(w);
    ASSERT_EQ(children.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const Row& r = table[i];
        QWidget* w = children[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(w->objectName().toStdString(), r.name);
        EXPECT_EQ(kindOf(w), r.kind);
        EXPECT_EQ(w->geometry(), r.place);
        EXPECT_TRUE(w->isVisibleTo(sqq));
        EXPECT_EQ(textOf(w), r.text);
        EXPECT_EQ(w->toolTip().toStdString(), kindOf(w) == "led" ? "Voice 1 Sync. Adjust" : "");
        if (kindOf(w) == "button" || kindOf(w) == "grid") EXPECT_EQ(w->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(sqq->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(sqq->isVisibleTo(parent.get()));
    EXPECT_EQ(sqq->geometry(), QRect(97, -126, 173, 88));
    EXPECT_EQ(sqq->EAsm()->panel().ScaleWN, 0.4f);
    EXPECT_TRUE(sqq->EAsm()->panel().SAM);
    // Tab order is creation order.
    EXPECT_EQ(sqq->SeqC(0)->nextInFocusChain(), sqq->SeqC(1));
}

TEST_F(SequencerPanel, ControlsCarryTheirLookAndSettings) {
    sqq->panel().Event_Open();
    for (int t = 0; t < 4; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(sqq->SeqC(t)->Row.SeqIndex, t);
        EXPECT_EQ(sqq->SeqC(t)->Row.Assoc, 0);
        EXPECT_EQ(sqq->ButF(t)->Offset, 4);
        EXPECT_EQ(sqq->ButE(t)->Offset, 20);
        EXPECT_TRUE(sqq->ButE(t)->NotCentered);
        EXPECT_EQ(sqq->TBarL(t)->altTextColor, QColor(Qt::black));
        EXPECT_FALSE(sqq->SLed(t)->Value());
    }
    struct Setting {
        ButtonClass* b;
        long long size, offset;
        QRgb alt;
    };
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
    parent->show();
    sqq->show();  // the list styles itself again as it first shows
    QHeaderView* header = list->horizontalHeader();
    EXPECT_FALSE(header->isHidden());
    ASSERT_EQ(list->model()->columnCount(), 3);
    EXPECT_EQ(list->model()->headerData(0, Qt::Horizontal).toString(), "No.");
    EXPECT_EQ(list->model()->headerData(1, Qt::Horizontal).toString(), "4 x Sequence");
    EXPECT_EQ(list->model()->headerData(2, Qt::Horizontal).toString(), "Send");
    EXPECT_EQ(list->columnWidth(0), 30);
    EXPECT_EQ(list->columnWidth(2), 40);
    EXPECT_EQ(list->verticalHeader()->defaultSectionSize(), 15);
    EXPECT_EQ(list->font().pixelSize(), 11);
    EXPECT_EQ(list->gridStyle(), Qt::DotLine);
    EXPECT_EQ(list->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(SequencerPanel, AccessorsAnswerByNameAndMemberAndNothingOutside) {
    EXPECT_EQ(sqq->control("SeqC", 2), sqq->SeqC(2));
    EXPECT_EQ(sqq->control("SLed", 3), sqq->SLed(3));
    EXPECT_EQ(sqq->control("TBarS", -1), sqq->TBarS());
    EXPECT_EQ(sqq->control("EAsm", -1), sqq->EAsm());
    for (int bad : {-1, 4})
        for (const char* array : {"SeqC", "ButR", "ButF", "TBarL", "SLed", "ButE"}) {
            EXPECT_EQ(sqq->control(array, bad), nullptr) << array << bad;
        }
    EXPECT_EQ(sqq->SeqC(4), nullptr);
    EXPECT_EQ(sqq->ButE(-1), nullptr);
    EXPECT_EQ(sqq->control("Nothing", -1), nullptr);
    EXPECT_EQ(sqq->SeqCRow(1), &sqq->SeqC(1)->Row);
    EXPECT_EQ(sqq->SeqCRow(9), nullptr);
    // Names the panel does not have change nothing.
    sqq->setCaption("Nothing", 0, "x");
    sqq->showControl("ButR", 7, false);
    sqq->panel().TBarL_Open(7);
}

}  // namespace
}  // namespace vx

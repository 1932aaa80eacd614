// The DozarEzado assembly panel as built: every control at its place with its
// texts and looks, the accessors, the wiring to the core model, a picture.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEnterEvent>
#include <QLabel>
#include <QPainter>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/paths.h"
#include "generators/ui/arp_seq_sw_class.h"
#include "generators/ui/dozar_ezado_cont.h"
#include "generators/ui/group_prg_class.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "support/intake_fixture.h"
#include "support/services_fixture.h"
#include "support/ui/paint_probe.h"
#include "support/ui/qt_application.h"
#include "support/ui/solid_skin.h"
#include "widgets/prefer_module.h"
#include "widgets/ui/lcd_class.h"
#include "widgets/ui/painter_state.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx::test {
namespace {

// The panel is built over a plain SolidSkin with an empty resources folder, so its painted colours
// can be read from SolidSkin::colour.
class DozarEzadoContTest : public ServicesFixture {
protected:
    static void SetUpTestSuite() { ensureQtApplication(); }
    void SetUp() override {
        ServicesFixture::SetUp();
        resetIntakeState();
        savedResources_ = resourcesFolder();
        setResourcesFolder({});
        skin_ = std::make_unique<SolidSkin>();
        panel = std::make_unique<DozarEzado_Cont>();
    }
    void TearDown() override {
        // The panel is released before the skin it was painted with; the resources folder and
        // intake state are then put back.
        panel.reset();
        skin_.reset();
        setResourcesFolder(savedResources_);
        resetIntakeState();
        ServicesFixture::TearDown();
    }

    std::unique_ptr<DozarEzado_Cont> panel;

private:
    std::unique_ptr<SolidSkin> skin_;
    std::filesystem::path savedResources_;
};

// Groups of rows 0-16, and the row of each picker index: column 1, columns 2-4.
constexpr std::array<int, 17> kRowGroup{1, 0, 10, 16, 8, 6, 15, 7, 9, 5, 4, 2, 17, 14, 13, 12, 3};
// Picker index to row for column A: index 6 takes row 0, the AB Mode row at top 75, and index 10
// row 16; its 17 entries plus 16 for each of B, C and D make the 65 pickers.
const std::map<int, int> kRowOfA{{6, 0}, {0, 1},   {1, 2},   {2, 3},   {3, 4},   {4, 5},   {5, 6},   {7, 7},  {8, 8},
                                 {9, 9}, {11, 10}, {12, 11}, {16, 12}, {13, 13}, {14, 14}, {15, 15}, {10, 16}};
// Columns B to D have no row 0 and no index 15; index 16 takes row 12.
const std::map<int, int> kRowOfBCD{{0, 1}, {1, 2},  {2, 3},   {3, 4},   {4, 5},   {5, 6},   {6, 7},   {7, 8},
                                   {8, 9}, {9, 10}, {10, 11}, {16, 12}, {11, 13}, {12, 14}, {13, 15}, {14, 16}};

// The array name picks LayerLab or LayerLabC, and index is looked up in that array.
struct LabelRow {
    const char* array;
    int index;
    int left;
    int top;
    const char* text;
};
// Captions (70 x 20, size 12 plain; "SEQUENCER" 11 bold).
const std::vector<LabelRow> kCaptions{
    {"LayerLab", 7, 6, 75, "AB Mode"},
    {"LayerLab", 2, 6, 143, "Oscillators"},
    {"LayerLab", 3, 6, 177, "VCA"},
    {"LayerLab", 4, 6, 211, "LPF"},
    {"LayerLab", 5, 6, 245, "Envelope 3"},
    {"LayerLab", 6, 6, 279, "Unison"},
    {"LayerLab", 8, 6, 313, "LFO"},
    {"LayerLab", 9, 6, 347, "Mods"},
    {"LayerLab", 10, 6, 381, "Controls"},
    {"LayerLab", 12, 6, 415, "Clock"},
    {"LayerLab", 13, 6, 447, "Arp"},
    {"LayerLab", 14, 6, 517, "Seq Settings"},
    {"LayerLab", 15, 6, 549, "Seq. Mods"},
    {"LayerLab", 16, 6, 585, "Seq. Steps"},
    {"LayerLab", 11, 6, 619, "Assignment"},
    {"LayerLab", 17, 288, 143, "Oscillators"},
    {"LayerLab", 18, 288, 177, "VCA"},
    {"LayerLab", 19, 288, 211, "LPF"},
    {"LayerLab", 20, 288, 245, "Envelope 3"},
    {"LayerLab", 21, 288, 279, "Unison"},
    {"LayerLab", 23, 288, 313, "LFO"},
    {"LayerLab", 24, 288, 347, "Mods"},
    {"LayerLab", 25, 288, 381, "Controls"},
    {"LayerLab", 27, 288, 415, "Clock"},
    {"LayerLab", 28, 288, 449, "Arp"},
    {"LayerLab", 29, 288, 517, "Seq Settings"},
    {"LayerLab", 30, 288, 551, "Seq. Mods"},
    {"LayerLab", 31, 288, 585, "Seq. Steps"},
    {"LayerLab", 26, 288, 619, "Assignment"},
    {"LayerLabC", 0, 570, 143, "Oscillators"},
    {"LayerLabC", 1, 570, 177, "VCA"},
    {"LayerLabC", 2, 570, 211, "LPF"},
    {"LayerLabC", 3, 570, 245, "Envelope 3"},
    {"LayerLabC", 4, 570, 279, "Unison"},
    {"LayerLabC", 6, 570, 313, "LFO"},
    {"LayerLabC", 7, 570, 347, "Mods"},
    {"LayerLabC", 8, 570, 381, "Controls"},
    {"LayerLabC", 10, 570, 415, "Clock"},
    {"LayerLabC", 11, 570, 449, "Arp"},
    {"LayerLabC", 12, 570, 517, "Seq Settings"},
    {"LayerLabC", 13, 570, 551, "Seq. Mods"},
    {"LayerLabC", 14, 570, 585, "Seq. Steps"},
    {"LayerLabC", 9, 570, 619, "Assignment"},
    {"LayerLabC", 15, 852, 143, "Oscillators"},
    {"LayerLabC", 16, 852, 177, "VCA"},
    {"LayerLabC", 17, 852, 211, "LPF"},
    {"LayerLabC", 18, 852, 245, "Envelope 3"},
    {"LayerLabC", 19, 852, 279, "Unison"},
    {"LayerLabC", 21, 852, 313, "LFO"},
    {"LayerLabC", 22, 852, 347, "Mods"},
    {"LayerLabC", 23, 852, 379, "Controls"},
    {"LayerLabC", 25, 852, 415, "Clock"},
    {"LayerLabC", 26, 852, 449, "Arp"},
    {"LayerLabC", 27, 852, 519, "Seq Settings"},
    {"LayerLabC", 28, 852, 553, "Seq. Mods"},
    {"LayerLabC", 29, 852, 587, "Seq. Steps"},
    {"LayerLabC", 24, 852, 621, "Assignment"},
    {"LayerLabC", 31, 6, 483, "SEQUENCER"},
    {"LayerLabC", 32, 288, 483, "SEQUENCER"},
    {"LayerLabC", 33, 570, 483, "SEQUENCER"},
    {"LayerLabC", 30, 852, 483, "SEQUENCER"},
};

// The colour is compared with its alpha masked off; a null label fails and returns from this
// helper only.
void expectLabel(const QLabel* label, const QRect& place, const char* text, int pixels, bool bold, QRgb colour) {
    ASSERT_NE(label, nullptr) << text;
    EXPECT_EQ(label->geometry(), place) << text;
    EXPECT_EQ(label->text(), QString::fromLatin1(text));
    EXPECT_EQ(label->font().pixelSize(), pixels) << text;
    EXPECT_EQ(label->font().bold(), bold) << text;
    EXPECT_EQ(label->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, colour) << text;
    EXPECT_FALSE(label->wordWrap());
    EXPECT_FALSE(label->autoFillBackground());
}

TEST_F(DozarEzadoContTest, EveryControlStandsAtItsPlaceWithItsLooks) {
    // The panel as built, before any activation.
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 1140, 678));
    EXPECT_FALSE(panel->model().CM_Mode);
    EXPECT_EQ(panel->model().Stat_Caption, "");

    // Pickers: all four columns, by the index-to-row tables.
    int pickers = 0;
    for (int c = 0; c < 4; ++c) {
        const auto& rows = c == 0 ? kRowOfA : kRowOfBCD;
        for (int i = -1; i <= 17; ++i) {
            GroupPrgClass* p = panel->picker(c, i);
            auto row = rows.find(i);
            if (row == rows.end()) {
                EXPECT_EQ(p, nullptr) << c << "," << i;
                continue;
            }
            ASSERT_NE(p, nullptr) << c << "," << i;
            ++pickers;
            // Left is 80 + 282 per column and top 75 + 34 per row: column B's index 16, row 12, is
            // at (362, 483), beside the SEQUENCER caption at (288, 483).
            EXPECT_EQ(p->geometry(), QRect(80 + 282 * c, 75 + 34 * row->second, 200, 32)) << c << "," << i;
            // The group type follows the row, not the picker index.
            EXPECT_EQ(p->state.GroupType, kRowGroup[static_cast<std::size_t>(row->second)]) << c << "," << i;
            EXPECT_EQ(std::tuple(p->state.gBank, p->state.gProg, p->state.gLayer, p->state.msX),
                      std::tuple(0LL, 0LL, 0LL, 0LL));
            EXPECT_EQ(p->toolTip(), QString());
        }
    }
    EXPECT_EQ(pickers, 65);
    EXPECT_EQ(panel->GroupPrgA(6), panel->picker(0, 6));
    EXPECT_EQ(panel->GroupPrgD(16), panel->picker(3, 16));

    // Captions, and the indices no caption holds.
    for (const LabelRow& r : kCaptions) {
        // SEQUENCER captions are 11 pixels and bold; all the others are 12 and plain.
        const bool sequencer = std::string(r.text) == "SEQUENCER";
        QLabel* label = std::string(r.array) == "LayerLab" ? panel->LayerLab(r.index) : panel->LayerLabC(r.index);
        expectLabel(label, QRect(r.left, r.top, 70, 20), r.text, sequencer ? 11 : 12, sequencer, 0xE0E0E0);
    }
    for (int i : {-1, 0, 1, 22, 32}) EXPECT_EQ(panel->LayerLab(i), nullptr) << i;
    for (int i : {-1, 5, 20, 34}) EXPECT_EQ(panel->LayerLabC(i), nullptr) << i;

    // Titles.
    expectLabel(panel->STL(0), {6, 109, 70, 20}, "Layer A", 14, true, 0xE0E0E0);
    // Layer B and Voice 4 are 62 wide, and Voice 4 sits at 108, one pixel above the others.
    expectLabel(panel->STL(1), {288, 109, 62, 20}, "Layer B", 14, true, 0xE0E0E0);
    expectLabel(panel->STL(2), {570, 109, 70, 20}, "Voice 3", 14, true, 0xE0E0E0);
    expectLabel(panel->STL(3), {852, 108, 62, 20}, "Voice 4", 14, true, 0xE0E0E0);
    EXPECT_EQ(panel->STL(4), nullptr);

    // Strips, display, buttons, hint and status lines.
    for (int c = 0; c < 4; ++c) {
        ASSERT_NE(panel->ArpSeqSw(c), nullptr);
        EXPECT_EQ(panel->ArpSeqSw(c)->geometry(), QRect(80 + 282 * c, 51, 200, 20));
        // The static accessor reaches the same strip the widget holds, each strip numbered by its
        // column.
        EXPECT_EQ(DozarEzado::ArpSeqSw(c), &panel->ArpSeqSw(c)->strip);
        EXPECT_EQ(panel->ArpSeqSw(c)->strip.VoiceNo, c);
    }
    EXPECT_EQ(panel->ArpSeqSw(4), nullptr);
    ASSERT_NE(panel->OLED(), nullptr);
    EXPECT_EQ(panel->OLED()->geometry(), QRect(20, 6, 188, 41));
    EXPECT_EQ(panel->OLED()->Down, 0);
    EXPECT_TRUE(panel->OLED()->NameBankX.isEmpty() && panel->OLED()->NamePrgX.isEmpty() &&
                panel->OLED()->NameCatX.isEmpty());
    const std::vector<std::tuple<AppButtonClass*, QRect, const char*>> buttons{
        {panel->ButFLT(), {255, 2, 78, 20}, "FILTERS"},
        {panel->ButWRITE(), {347, 2, 78, 20}, "WRITE"},
        {panel->ButLIB(), {437, 2, 121, 20}, "ADD TO LIBRARY"}};
    for (const auto& [b, place, text] : buttons) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->geometry(), place);
        EXPECT_EQ(b->Caption(), QString::fromLatin1(text));
        EXPECT_EQ(b->TextColor.rgb() & 0xFFFFFF, 0xFFFFFFu);
        EXPECT_EQ(b->TextSize, 11);
        EXPECT_FALSE(b->Bold);
        EXPECT_EQ(b->altTextColor.rgb() & 0xFFFFFF, 0u);
        EXPECT_FALSE(b->mValue());
    }
    expectLabel(panel->StatH(), {255, 28, 313, 20}, "Use mouse wheel and pop-up menus to set changes.", 12, false,
                0xE5E5E5);
    // The hint's colour is the same whether the window is active or not.
    EXPECT_EQ(panel->StatH()->palette().color(QPalette::Inactive, QPalette::WindowText),
              panel->StatH()->palette().color(QPalette::Active, QPalette::WindowText));
    ASSERT_NE(panel->Status(), nullptr);
    EXPECT_EQ(panel->Status()->geometry(), QRect(80, 653, 910, 20));
    EXPECT_EQ(panel->Status()->text(), QStringLiteral("_"));
    EXPECT_EQ(panel->Status()->palette().color(QPalette::WindowText).rgb() & 0xFFFFFF, 0xC0C0C0u);
    // Stopped as built; a picker's change starts it, as the next test shows.
    EXPECT_FALSE(panel->TimerSend().running());
    EXPECT_EQ(panel->TimerSend().period(), 200);

    // Every control: visible once shown, enabled, no focus, no two overlapping.
    panel->show();
    // Direct children only, so the pickers' and strips' own parts are not counted.
    const auto controls = panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // 65 pickers, 61 captions, 4 titles, 4 strips, the display, 3 buttons, the hint and the status
    // line: 144.
    EXPECT_EQ(controls.size(), 65 + 61 + 4 + 4 + 1 + 3 + 2);
    for (int a = 0; a < controls.size(); ++a) {
        EXPECT_TRUE(controls[a]->isVisible() && controls[a]->isEnabled()) << controls[a]->objectName().toStdString();
        EXPECT_EQ(controls[a]->focusPolicy(), Qt::NoFocus) << controls[a]->objectName().toStdString();
        // Every pair is checked once, b always after a.
        for (int b = a + 1; b < controls.size(); ++b)
            EXPECT_FALSE(controls[a]->geometry().intersects(controls[b]->geometry()))
                << controls[a]->objectName().toStdString() << " " << controls[b]->objectName().toStdString();
    }
}

TEST_F(DozarEzadoContTest, APickersChangeAndExitReachTheModelAndTheTimerEmptiesTheHint) {
    // The source program is all 7s with an empty name, so any copied byte shows up as 7.
    Declaration_Module::bankProgram(1, 2)->SetData(Bytes(400, 7));
    Declaration_Module::bankProgram(1, 2)->SetName("");
    Declaration_Module::editProgram(0)->SetData(Bytes(400, 0));
    GroupPrgClass* p = panel->GroupPrgB(16);
    // Picking bank 1, program 2, layer 0 on layer B's SEQUENCER row writes at once, sets the
    // status line and starts the send timer.
    p->state.SelectItem(1, 2, 0, true);
    EXPECT_EQ((*Declaration_Module::editProgram(0)->Data)[200 + 120], 7);  // layer B's first step
    EXPECT_EQ(panel->Status()->text(),
              QStringLiteral("Replace SEQUENCER in Layer B with parameters from Layer A  ( form: B:3 )"));
    EXPECT_TRUE(panel->TimerSend().running());
    // Leaving the picker clears the model's caption even after Stat has just set one.
    panel->Stat("x");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(p, &leave);
    EXPECT_EQ(panel->model().Stat_Caption, "");
    // The timer's 200 ms period on the virtual clock empties the hint.
    clock.advance(200);
    EXPECT_EQ(panel->StatH()->text(), QString());
}

TEST_F(DozarEzadoContTest, EnteringAPickerShowsItsColumnsHoverTextAndLeavingClearsIt) {
    // A name byte past ASCII shows as its Latin-1 character.
    Declaration_Module::bankCombo(4)->SetData(Bytes(1024, 0));
    Declaration_Module::bankCombo(4)->SetName("Caf\xE9");
    // A Layer_ID of 512 puts the panel in combo mode on ActivateMe, with the columns titled Voice
    // 1 to Voice 4.
    Program_Module::Layer_ID = 512;
    panel->ActivateMe();
    const QString titles[] = {QStringLiteral("Voice 1"), QStringLiteral("Voice 2"), QStringLiteral("Voice 3"),
                              QStringLiteral("Voice 4")};
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        GroupPrgClass* p = panel->picker(c, 0);
        // Combo index 4 appears as 5 in the hover text, with its 0xE9 byte as a Latin-1 character.
        p->state.SelectItem(4, 4, 1, false);
        QEnterEvent enter(QPointF(10, 5), QPointF(10, 5), p->mapToGlobal(QPointF(10, 5)));
        QApplication::sendEvent(p, &enter);
        EXPECT_EQ(panel->Status()->text(), QStringLiteral("Replace ") + titles[c] +
                                               QStringLiteral(" with Voice 2  ( form: 5 Caf") + QChar(0xE9) +
                                               QStringLiteral(")"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(p, &leave);
        // Leaving empties the status line again, before the next column.
        EXPECT_EQ(panel->Status()->text(), QString());
    }
}

TEST_F(DozarEzadoContTest, ThePanelLiesWhereItsTableSaysInAPicture) {
    panel->resize(1140, 678);
    const QImage image = panel->grab().toImage();
    ASSERT_EQ(image.size(), QSize(1140, 678));
    // VX_DOZAREZADO_PICTURE names a file for the grab; unset or empty saves nothing.
    if (const char* out = std::getenv("VX_DOZAREZADO_PICTURE"); out && *out)
        EXPECT_TRUE(image.save(QString::fromLocal8Bit(out)));
    const auto px = [&](int x, int y) { return image.pixel(x, y) & 0xFFFFFF; };
    const QRgb ground = SolidSkin::colour(Skin::Par_GBack) & 0xFFFFFF;
    EXPECT_EQ(px(2, 2), ground);
    for (int c = 0; c < 4; ++c) {
        const int left = 80 + 282 * c;
        // Inside each strip the app's skin colour, a plain ground pixel just above it, and the
        // strip's outline at its top middle and left edge.
        EXPECT_EQ(px(left + 3, 51 + 10), skinColour(Prefer_Module::AppColorSkin).rgb() & 0xFFFFFF) << c;
        EXPECT_EQ(px(left + 3, 50), ground) << c;
        EXPECT_EQ(px(left + 100, 51), 0xEEEEEEu) << c;  // the strip's outline
        EXPECT_EQ(px(left, 51 + 10), 0xEEEEEEu) << c;
    }
    const QRgb lcd = SolidSkin::colour(Skin::LCD) & 0xFFFFFF;
    // The display at (20, 6, 188, 41) covers (21, 7) to (207, 46), since 20 + 188 - 1 = 207 and 6
    // + 41 - 1 = 46; (19, 7) just left of it is ground.
    EXPECT_EQ(px(21, 7), lcd);
    EXPECT_EQ(px(207, 46), lcd);
    EXPECT_EQ(px(19, 7), ground);
    // Each button paints its first and last inner columns, with ground one pixel left of it.
    for (auto [left, width] : {std::pair{255, 78}, {347, 78}, {437, 121}}) {
        EXPECT_NE(px(left + 1, 3), ground) << left;
        EXPECT_NE(px(left + width - 2, 3), ground) << left;
        EXPECT_EQ(px(left - 1, 3), ground) << left;
    }
    const QRect status(80, 653, 910, 20);
    // Ink lies inside the status line, and none in the five rows below it, 673 to 677.
    EXPECT_FALSE(inkBox(image, ground, status).isEmpty());
    EXPECT_TRUE(inkBox(image, ground, QRect(80, 673, 910, 5)).isEmpty());
}

TEST_F(DozarEzadoContTest, ActivationLaysOutTwoLayersOrFourVoicesAndShowsTheEditBuffer) {
    Declaration_Module::T4_PRGE[0].SetData(Bytes(400, 0));
    Declaration_Module::T4_PRGE[0].SetName("Test Bank A1");
    Declaration_Module::T4_CMBE.SetData(Bytes(1024, 0));
    Declaration_Module::T4_CMBE.SetName("Test Combo 1");
    // Event_Open runs before the first ActivateMe.
    panel->Event_Open();
    panel->show();
    struct Step {
        int layerId;
        const char* first;
        const char* second;
        int width;
        const char* name;
        const char* picture;  // environment variable naming a file for the grab
    };
    // Names are padded to 16: "Test Combo 1" is 12 characters plus 4 spaces; combos widen the
    // panel to 1136, programs narrow it to 570.
    const Step steps[] = {
        {512, "Voice 1", "Voice 2", 1136, "Test Combo 1    ", "VX_DOZAREZADO_COMBO_PICTURE"},
        {0, "Layer A", "Layer B", 570, "Test Bank A1    ", "VX_DOZAREZADO_PROGRAM_PICTURE"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.layerId);
        Program_Module::Layer_ID = s.layerId;
        panel->ActivateMe();
        // Any Layer_ID from 512 up counts as combo mode.
        const bool combo = s.layerId >= 512;
        EXPECT_EQ(panel->model().CM_Mode, combo);
        EXPECT_EQ(panel->STL(0)->text(), QString::fromLatin1(s.first));
        EXPECT_EQ(panel->STL(1)->text(), QString::fromLatin1(s.second));
        // The AB Mode row, caption 7 and A's picker 6, is shown only for programs.
        EXPECT_EQ(panel->LayerLab(7)->isVisible(), !combo);
        EXPECT_EQ(panel->GroupPrgA(6)->isVisible(), !combo);
        // Column 1's Assignment row serves layer B as much as voice 2.
        EXPECT_TRUE(panel->LayerLab(26)->isVisible());
        EXPECT_TRUE(panel->GroupPrgB(14)->isVisible());
        EXPECT_EQ(panel->size(), QSize(s.width, 678));
        EXPECT_EQ(panel->OLED()->NamePrgX, QString::fromLatin1(s.name));
        EXPECT_EQ(panel->OLED()->NameBankX, QString());
        const QImage image = panel->grab().toImage();
        EXPECT_EQ(image.size(), QSize(s.width, 678));
        if (const char* out = std::getenv(s.picture); out && *out) EXPECT_TRUE(image.save(QString::fromLocal8Bit(out)));
    }
    // Stat writes the status line directly; an empty string empties it.
    panel->Stat("Replaced");
    EXPECT_EQ(panel->Status()->text(), QStringLiteral("Replaced"));
    panel->Stat("");
    EXPECT_EQ(panel->Status()->text(), QString());
}

TEST_F(DozarEzadoContTest, TheFiltersButtonRaisesShowFilters) {
    int raised = 0;
    panel->model().ShowFilters = [&] { ++raised; };
    // One Click on FILTERS raises ShowFilters exactly once.
    emit panel->ButFLT()->Click();
    EXPECT_EQ(raised, 1);
}

TEST_F(DozarEzadoContTest, BuildingThePanelTakes) {
    QElapsedTimer t;
    t.start();
    constexpr int kRuns = 5;
    // Each run builds and paints a panel offscreen; the average in milliseconds over the 5 runs is
    // only printed, and nothing is expected of it.
    for (int i = 0; i < kRuns; ++i) {
        DozarEzado_Cont p;
        p.grab();
    }
    std::printf("[ figure ] building and painting the DozarEzado panel offscreen: %.1f ms\n",
                double(t.nsecsElapsed()) / 1e6 / kRuns);
}

}  // namespace
}  // namespace vx::test

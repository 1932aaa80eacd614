// The layer panel's values and element operations: what a load and a single
// change show, which rectangles they repaint, and what the clicks ask of the
// rest of the editor.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/window_stand_ins.h"
#include "editor/editx.h"
#include "editor/tool_bar.h"
#include "editor/voice_panel.h"
#include "librarian/module_list.h"
#include "librarian/renwin.h"
#include "midi/midi_module.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/par_module.h"
#include "params/program_module.h"
#include "params/t4_module.h"
#include "performance/key_piano_module.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/recording_panel_canvas.h"
#include "widgets/split_pick.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;
using test::RecordingCanvas;
using Lines = std::vector<std::string>;

std::string str(long long v) { return std::to_string(v); }

// Everything a value display can change, one entry per element.
std::map<std::string, std::string> observe(const Voice_Class& p) {
    // The snapshot covers every control slot of the panel's part, skipping slots with no control.
    // It also holds the split label, the zone range, the selector value and the three LCD lines
    // joined by "|". For each envelope graph it records X1, X2, Y2 and X4.
    std::map<std::string, std::string> out;
    for (int i = 0; i < Par_Module::kSlots; ++i)
        if (auto* c = Par_Module::control(Par_Module::ZVKPAR, p.VoiceNo(), i)) out["control " + str(i)] = str(c->Value);
    out["label 2"] = p.StatT[2]->Caption;
    out["zone"] = str(p.Zones->KeyL) + "-" + str(p.Zones->KeyR);
    out["selector"] = str(p.ParS->Value);
    out["lcd"] = p.LCD_M->NameBankX + "|" + p.LCD_M->NamePrgX + "|" + p.LCD_M->NameCatX;
    for (std::size_t k = 0; k < p.EnvC.size(); ++k) {
        const auto& g = *p.EnvC[k];
        out["graph " + str(static_cast<long long>(k))] = str(g.ValueX[1]) + "," + str(g.ValueX[2]) + "," +
                                                         str(g.ValueY[2]) + "," + str(g.ValueX[4]);
    }
    return out;
}

// "key=after" for each entry that changed.
Lines changes(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after) {
    // Reports keys of after that are new or changed; keys found only in before are not listed. The
    // map is sorted, so "control 30" comes before "graph 0", which is the order the tables expect.
    Lines out;
    for (const auto& [key, value] : after) {
        auto it = before.find(key);
        if (it == before.end() || it->second != value) out.push_back(key + "=" + value);
    }
    return out;
}

class PanelDisplay : public test::IntakeFixture {
protected:
    void SetUp() override {
        IntakeFixture::SetUp();
        T4_Module::InitializeParameters();
        Declarations::LoadLabels();
        for (auto& r : DM::T4_PRGE) r.SetData(Bytes(400, 0));
        DM::T4_CMBE.SetData(Bytes(1024, 0));
        MIDI_Module::hooks.Access = [this](int code, int a, int b) {
            accessed.push_back(str(code) + " " + str(a) + " " + str(b));
        };
        parameterRoute = [this](int part, int number, int value) {
            reported.push_back(str(part) + " " + str(number) + " " + str(value));
        };
    }

    // The canvas is declared before the panel, so it exists when the panel is constructed from it.
    // Holding Built through unique_ptr keeps the pair at one address.
    struct Built {
        RecordingCanvas canvas;
        Voice_Class panel{canvas};
    };
    // EXPECT rather than ASSERT, because this helper returns a value. The canvas is cleared, so
    // recordings hold only what the test itself causes.
    static std::unique_ptr<Built> build(int row, float scale, int id) {
        auto b = std::make_unique<Built>();
        EXPECT_TRUE(b->panel.ConstructorX(row, scale, id, 0, 0, 1148, 670));
        b->canvas.calls.clear();
        return b;
    }

    Lines accessed;
    Lines reported;
};

TEST_F(PanelDisplay, DispParamShowsAChangeOnlyWhereItBelongsAndRepaintsWhatItTouched) {
    struct Case {
        const char* what;
        int id, row;
        float scale;
        int part, parameter, value;
        Lines changed;
        Lines invalidated;
    };
    const std::string note60 = Key_Piano_Module::KeyListCol[60];
    // clang-format off
    const std::vector<Case> cases = {
        {"filter sustain moves control and graph", 0, 0, 1.0f, 0, 30, 90,
         {"control 30=90", "graph 0=0,0,90,0"}, {"invalidate 280,258 65x64", "invalidate 348,181 218x80"}},
        {"the same at 0.4, truncated", 0, 0, 0.4f, 0, 30, 91,
         {"control 30=91", "graph 0=0,0,91,0"}, {"invalidate 112,103 26x25", "invalidate 139,72 87x32"}},
        {"filter delay has no graph", 0, 0, 1.0f, 0, 27, 12, {"control 27=12"}, {"invalidate 85,258 65x64"}},
        {"a VCA offset on a combo voice", 768, 2, 1.0f, 0, 768 + 38, 64,
         {"control 38=64", "graph 1=0,0,64,0"}, {"invalidate 215,421 65x64", "invalidate 348,346 218x80"}},
        {"layer B shows the split as the zone above it", 200, 1, 1.0f, 0, 99, 36,
         {"label 2=" + note60, "zone=36-127"}, {"invalidate 680,124 21x14", "invalidate 599,141 269x18"}},
        {"layer B ignores its own split byte", 200, 1, 1.0f, 0, 299, 36, {}, {}},
        {"layer A shows the split as the zone below it", 0, 0, 1.0f, 0, 99, 36,
         {"label 2=" + note60, "zone=0-36"}, {"invalidate 680,124 21x14", "invalidate 599,141 269x18"}},
        {"a split beyond the note names shows its number", 0, 0, 1.0f, 0, 99, 200,
         {"label 2=200", "zone=0-200"}, {"invalidate 680,124 21x14", "invalidate 599,141 269x18"}},
        {"layer mode lights the selector on layer A", 0, 0, 1.0f, 0, 100, 2,
         {"selector=2"}, {"invalidate 732,107 85x36"}},
        {"layer mode is not layer B's", 200, 1, 1.0f, 0, 100, 2, {}, {}},
        {"nor layer B's own byte 300", 200, 1, 1.0f, 0, 300, 2, {}, {}},
        {"nor a combo voice's", 512, 0, 1.0f, 0, 612, 2, {}, {}},
        {"program category", 0, 0, 1.0f, 0, 117, 5, {"lcd=A:001|Name|Lab5"}, {"invalidate 674,60 188x41"}},
        {"combo category on voice 1 uses the program labels", 512, 0, 1.0f, 0, 629, 5,
         {"lcd=A:001|Name|Lab5"}, {"invalidate 674,60 188x41"}},
        {"category on voice 2 shows nothing", 768, 1, 1.0f, 0, 768 + 117, 5, {}, {}},
        {"a category beyond the labels empties the line", 0, 0, 1.0f, 0, 117, 40,
         {"lcd=A:001|Name|"}, {"invalidate 674,60 188x41"}},
        {"another part", 0, 0, 1.0f, 1, 30, 90, {}, {}},
        {"layer A rejects layer B's numbers", 0, 0, 1.0f, 0, 230, 90, {}, {}},
        {"layer B rejects layer A's controls", 200, 1, 1.0f, 0, 30, 90, {}, {}},
        {"a name byte shows nothing", 0, 0, 1.0f, 0, 190, 65, {}, {}},
        {"a number below the block", 768, 1, 1.0f, 0, 700, 5, {}, {}},
    };
    // clang-format on
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every row starts from cleared state with zeroed records. Category label 5 is "Lab5".
        test::resetIntakeState();
        T4_Module::InitializeParameters();
        Declarations::LoadLabels();
        Module_List::P_LIB.Cat_Label[5] = "Lab5";
        DM::T4_PRGE[0].SetData(Bytes(400, 0));
        DM::T4_CMBE.SetData(Bytes(1024, 0));
        // The routing stores the byte before it shows it; the graphs read it back.
        if (c.id <= 200 && c.parameter < 400)
            (*DM::T4_PRGE[0].Data)[static_cast<std::size_t>(c.parameter)] = static_cast<std::uint8_t>(c.value);
        if (c.id >= 512)
            (*DM::T4_CMBE.Data)[static_cast<std::size_t>(c.parameter - 512)] = static_cast<std::uint8_t>(c.value);
        auto b = build(c.row, c.scale, c.id);
        // Names are set without a redraw before the snapshot. A category change then shows as a
        // change of the LCD line, while the canvas stays empty.
        b->panel.LCD_M_Set_Names("A:001", "Name", "Old", false);
        const auto before = observe(b->panel);
        b->panel.Disp_Param(c.parameter, c.value, c.part, true);
        EXPECT_EQ(changes(before, observe(b->panel)), c.changed);
        EXPECT_EQ(b->canvas.calls, c.invalidated);
    }
    // Displaying reports nothing to the parameter route and sends nothing on the wire.
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(wire().empty());
}

TEST_F(PanelDisplay, WithoutRedrawAChangeIsStoredButNothingRepaintsButTheLabel) {
    auto a = build(0, 1.0f, 0);
    // Without redraw, the zone's right key and control 30 still take 40. Only the split label
    // invalidates its rectangle.
    a->panel.Disp_Param(99, 40, 0, false);
    a->panel.Disp_Param(30, 40, 0, false);
    EXPECT_EQ(a->panel.Zones->KeyR, 40);
    EXPECT_EQ(Par_Module::control(Par_Module::ZVKPAR, 0, 30)->Value, 40);
    // The split label repaints whenever it is shown, as its caption setter does.
    EXPECT_EQ(a->canvas.calls, Lines{"invalidate 680,124 21x14"});
}

TEST_F(PanelDisplay, DispVoiceLoadsTheLayerAndRepaintsOnceWithoutReporting) {
    const Bytes layer = test::counting(184, 3);
    struct Case {
        int id, row;
        std::string label, zone, selector;  // after the load
    };
    // Layer A shows the split byte as zone 0 to split, and layer B as split to 127. Both label it
    // with note name split + 24. Combo voices leave the label empty, the zone at 0-0 and the
    // selector at 0.
    const std::vector<Case> cases = {
        {0, 0, Key_Piano_Module::KeyListCol[layer[99] + 24], "0-" + str(layer[99]), "0"},
        {200, 1, Key_Piano_Module::KeyListCol[layer[99] + 24], str(layer[99]) + "-127", "0"},
        {512, 0, "", "0-0", "0"},
        {1280, 3, "", "0-0", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto b = build(c.row, 1.0f, c.id);
        const auto before = observe(b->panel);
        const bool busy = Declarations::GONOT;
        b->panel.Disp_Voice(2, layer);
        EXPECT_EQ(b->panel.CHANX, 2);
        // Offsets 0 to 114 load into the controls, except the split byte 99 and, on combo voices,
        // offset 100.
        for (int i = 0; i <= 114; ++i) {
            if (i == 99 || (i == 100 && c.id >= 512)) continue;
            EXPECT_EQ(Par_Module::control(Par_Module::ZVKPAR, c.row, i)->Value, layer[static_cast<std::size_t>(i)])
                << "offset " << i;
        }
        const auto after = observe(b->panel);
        EXPECT_EQ(after.at("label 2"), c.label);
        EXPECT_EQ(after.at("zone"), c.zone);
        EXPECT_EQ(after.at("selector"), c.selector);
        // A load leaves the graphs, the LCD and the combo's controls 99 and 100 alone.
        for (const char* key : {"graph 0", "graph 1", "graph 2", "lcd"}) EXPECT_EQ(after.at(key), before.at(key));
        if (c.id >= 512) {
            EXPECT_EQ(after.at("control 99"), before.at("control 99"));
            EXPECT_EQ(after.at("control 100"), before.at("control 100"));
        }
        // A load ends in one invalidation of the whole panel, with no rectangle.
        EXPECT_EQ(b->canvas.calls, Lines{"invalidate"});
        // The load must leave Declarations::GONOT as it found it.
        EXPECT_EQ(Declarations::GONOT, busy);
    }
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(wire().empty());
}

TEST_F(PanelDisplay, AShortLayerChangesNothing) {
    auto a = build(0, 1.0f, 0);
    const auto before = observe(a->panel);
    // 114 bytes reach only offset 113, one short of the 115 a load reads. So nothing changes,
    // CHANX stays 0 and nothing is repainted.
    a->panel.Disp_Voice(3, test::counting(114, 1));
    EXPECT_EQ(observe(a->panel), before);
    EXPECT_EQ(a->panel.CHANX, 0);
    EXPECT_TRUE(a->canvas.calls.empty());
}

TEST_F(PanelDisplay, TitleButtonCodesReachTheDispatcherOrTheViewSwitches) {
    struct Case {
        int code;
        bool horizontal;
        Lines access;
        int panelMode;   // 140 toggles to the sequencer panel
        bool scrollBar;  // 150 asks for the other view, which shows or hides the scroll bar
    };
    // Codes 100 to 103 send 901 with code - 100, so 103 gives "901 3 0". Codes 110 and 111 send
    // 900 with code - 110. Code 140 sets panel mode 1; code 150 shows the scroll bar from the
    // vertical arrangement and hides it from the horizontal one. Every other code does nothing.
    const std::vector<Case> cases = {
        {100, false, {"901 0 0"}, 0, false},
        {103, false, {"901 3 0"}, 0, false},
        {110, false, {"900 0 0"}, 0, false},
        {111, false, {"900 1 0"}, 0, false},
        {140, false, {}, 1, false},
        {150, false, {}, 0, true},
        {150, true, {}, 0, false},
        {120, false, {}, 0, false},
        {121, false, {}, 0, false},
        {160, false, {}, 0, false},
        {0, false, {}, 0, false},
        {104, false, {}, 0, false},
        {99, false, {}, 0, false},
    };
    auto a = build(0, 1.0f, 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        accessed.clear();
        Declarations::Panel_Mode = 0;
        // The bar flag is preset opposite to the expected value, so a code 150 row proves a
        // change.
        ToolBarClass::state.SeeMoreVisible = !c.scrollBar;
        a->panel.H_O_R = c.horizontal;
        a->panel.TBarL_Click(c.code);
        EXPECT_EQ(accessed, c.access);
        EXPECT_EQ(Declarations::Panel_Mode, c.panelMode);
        if (c.code == 150) {
            EXPECT_EQ(ToolBarClass::state.SeeMoreVisible, c.scrollBar);
        }
    }
    // None of the title codes repaints the panel.
    EXPECT_TRUE(a->canvas.calls.empty());
}

TEST_F(PanelDisplay, TextAndLcdClicksRenameOrPopTheCategoryOfTheShownSound) {
    DM::T4_PRGE[2].SetName("Layered");
    DM::T4_CMBE.SetName("Combined");
    int shown = 0;
    renwin::show = [&] { ++shown; };
    enum class Click { Text, Lcd };
    struct Case {
        int id, row;
        Click click;
        int arg;
        std::string expected;  // "rename ED", "category CD", ... or ""
    };
    std::vector<Case> cases;
    auto add = [&](int id, int row, const std::map<std::pair<int, int>, std::string>& answers) {
        for (int arg : {0, 1, 2, 3, 4})
            cases.push_back(
                {id, row, Click::Text, arg, answers.count({0, arg}) ? answers.at({0, arg}) : std::string()});
        for (int arg : {5, 10, 15, 0, 7})
            cases.push_back({id, row, Click::Lcd, arg, answers.count({1, arg}) ? answers.at({1, arg}) : std::string()});
    };
    // Text 1 renames and text 2 picks a category; on these panels LCD 10 and 15 do the same.
    // Program layers use kind ED and record 2, while combo panels use CD and the combo record.
    // Voices past the first ignore LCD clicks.
    const std::map<std::pair<int, int>, std::string> program = {
        {{0, 1}, "rename ED"}, {{0, 2}, "category ED"}, {{1, 10}, "rename ED"}, {{1, 15}, "category ED"}};
    const std::map<std::pair<int, int>, std::string> voice1 = {
        {{0, 1}, "rename CD"}, {{0, 2}, "category CD"}, {{1, 10}, "rename CD"}, {{1, 15}, "category CD"}};
    const std::map<std::pair<int, int>, std::string> others = {{{0, 1}, "rename CD"}, {{0, 2}, "category CD"}};
    add(0, 0, program);
    add(200, 1, program);
    add(512, 0, voice1);
    add(768, 1, others);
    add(1280, 3, others);

    for (const auto& c : cases) {
        SCOPED_TRACE(str(c.id) + (c.click == Click::Text ? " text " : " lcd ") + str(c.arg));
        auto b = build(c.row, 1.0f, c.id);
        // Loading as part 2, with CUR_CHANNEL 2, makes program record 2, named "Layered", the one
        // being shown.
        b->panel.Disp_Voice(2, Bytes(184, 0));  // the panel shows part 2
        PM::CUR_CHANNEL = 2;
        shown = 0;
        renwin::KIND.clear();
        DM::T4_PRGE[2].SetCat(0);
        DM::T4_CMBE.SetCat(0);
        dialogs.clear();
        // Only category rows answer the menu, with 6. Exactly one menu must then be asked, and
        // only the matching record may take category 6.
        if (c.expected.rfind("category", 0) == 0) dialogs.answerMenu(6);
        c.click == Click::Text ? b->panel.StatT_Click(c.arg) : b->panel.LCD_M_Click(c.arg);

        std::string got;
        if (shown == 1) got = "rename " + renwin::KIND;
        if (DM::T4_PRGE[2].Cat() == 6) got += "category ED";
        if (DM::T4_CMBE.Cat() == 6) got += "category CD";
        EXPECT_EQ(got, c.expected);
        if (c.expected == "rename ED") {
            EXPECT_EQ(renwin::NameField, "Layered");
        }
        if (c.expected == "rename CD") {
            EXPECT_EQ(renwin::NameField, "Combined");
        }
        EXPECT_EQ(dialogs.asked().size(), c.expected.rfind("category", 0) == 0 ? 1U : 0U);
    }
}

TEST_F(PanelDisplay, SyncLedClicksLinkAndUnlinkAndAHiddenLedOnlyCopiesItsState) {
    auto c = build(0, 1.0f, 512);
    // On a combo panel each click toggles both the LED and SyncV[2]. Each click repaints the LED
    // at 755,147.
    c->panel.SLed_Click(2);
    EXPECT_TRUE(c->panel.SLed[2]->mValue);
    EXPECT_TRUE(PM::SyncV[2]);
    c->panel.SLed_Click(2);
    EXPECT_FALSE(c->panel.SLed[2]->mValue);
    EXPECT_FALSE(PM::SyncV[2]);
    EXPECT_EQ(c->canvas.calls, (Lines{"invalidate 755,147 20x11", "invalidate 755,147 20x11"}));

    // The program panel's LEDs 1-3 are hidden placeholders.
    auto a = build(0, 1.0f, 0);
    a->panel.SLed[1]->mValue = true;
    PM::SyncV[1] = false;
    // The hidden program LED 1 is not toggled. Its true state is copied into SyncV[1].
    a->panel.SLed_Click(1);
    EXPECT_TRUE(a->panel.SLed[1]->mValue);
    EXPECT_TRUE(PM::SyncV[1]);

    // Indexes outside 0 to 3 change nothing, leaving only SyncV[1] set.
    for (int bad : {-1, 4, 7}) a->panel.SLed_Click(bad);
    EXPECT_EQ(PM::SyncV, (std::array<bool, 4>{false, true, false, false}));
}

TEST_F(PanelDisplay, SyncModeLightsTheLedOfTheCurrentModesFirstPanel) {
    auto program = build(0, 1.0f, 0);
    auto combo = build(1, 1.0f, 512);
    EditX::panels.PEA[0] = &program->panel;
    EditX::panels.CEA[0] = &combo->panel;

    PM::Doviz_Mode = PM::kComboMode;
    // In combo mode only the combo panel's LED 1 lights and repaints at 691,147. The program
    // panel's LED stays dark.
    EditX::SyncMode(1, true);
    EXPECT_TRUE(PM::SyncV[1]);
    EXPECT_TRUE(combo->panel.SLed[1]->mValue);
    EXPECT_FALSE(program->panel.SLed[1]->mValue);
    EXPECT_EQ(combo->canvas.calls, Lines{"invalidate 691,147 20x11"});

    PM::Doviz_Mode = PM::kProgramMode;
    EditX::SyncMode(0, true);
    EXPECT_TRUE(program->panel.SLed[0]->mValue);
    EditX::SyncMode(0, false);
    EXPECT_FALSE(program->panel.SLed[0]->mValue);
    EXPECT_FALSE(PM::SyncV[0]);

    // Multi mode has no panel registered here; a voice outside 0-3 changes nothing.
    PM::Doviz_Mode = PM::kMultiMode;
    // SyncV still takes the value in multi mode, where no panel is registered. Voices 4 and -1 are
    // ignored.
    EditX::SyncMode(2, true);
    EXPECT_TRUE(PM::SyncV[2]);
    EditX::SyncMode(4, true);
    EditX::SyncMode(-1, true);
    EXPECT_EQ(PM::SyncV, (std::array<bool, 4>{false, true, true, false}));
}

TEST_F(PanelDisplay, TheStripOpensTheKeyPickerBelowItByTheEditorsPlace) {
    std::vector<std::array<std::int64_t, 3>> opened;
    SplitPick::hooks.ShowMe = [&](std::int64_t p, std::int64_t l, std::int64_t t) { opened.push_back({p, l, t}); };
    // With the editor at 100, 40, 1200, both panels open the picker with 99, 339, 249, whatever
    // their scale or layer.
    EditX::hooks.Bounds = [] { return EditX::Place{100, 40, 1200}; };
    auto a = build(0, 1.0f, 0);
    a->panel.ZoneS_Click();
    auto small = build(0, 0.4f, 200);  // unscaled panel units, whatever the scale
    small->panel.ZoneS_Click();
    EXPECT_EQ(opened, (std::vector<std::array<std::int64_t, 3>>{{99, 339, 249}, {99, 339, 249}}));
}

TEST_F(PanelDisplay, SettersStoreTheirStateAndRepaintTheElementAtTheScale) {
    struct Case {
        const char* what;
        std::function<void(Voice_Class&)> act;
        Lines atFull, atSmall;
    };
    // Full-scale rectangles truncate at 0.4; for example, the zone 599,141 269x18 becomes 239,56
    // 107x7. A hidden button shows 0,0 1x1, which truncates to 0x0. Hidden elements, an LCD
    // already shown and indexes outside the lists repaint nothing.
    const std::vector<Case> cases = {
        {"names",
         [](Voice_Class& p) { p.LCD_M_Set_Names("*", "New", "*", true); },
         {"invalidate 674,60 188x41"},
         {"invalidate 269,24 75x16"}},
        {"names without redraw", [](Voice_Class& p) { p.LCD_M_Set_Names("*", "New", "*", false); }, {}, {}},
        {"program line",
         [](Voice_Class& p) { p.LCD_M_Set_Prg("New", true); },
         {"invalidate 674,60 188x41"},
         {"invalidate 269,24 75x16"}},
        {"category line",
         [](Voice_Class& p) { p.LCD_M_Set_Cat("Pads", true); },
         {"invalidate 674,60 188x41"},
         {"invalidate 269,24 75x16"}},
        {"visible caption",
         [](Voice_Class& p) { p.StatT_Caption(3, "Split:"); },
         {"invalidate 599,127 52x13"},
         {"invalidate 239,50 20x5"}},
        {"hidden caption", [](Voice_Class& p) { p.StatT_Caption(5, "none"); }, {}, {}},
        {"button caption",
         [](Voice_Class& p) { p.TBarL_Caption(4, "SEQ"); },
         {"invalidate 914,52 82x18"},
         {"invalidate 365,20 32x7"}},
        {"button repaint",
         [](Voice_Class& p) { p.TBarL_Paint(0); },
         {"invalidate 606,83 60x18"},
         {"invalidate 242,33 24x7"}},
        {"sync LED",
         [](Voice_Class& p) { p.SyncLed(0, true); },
         {"invalidate 656,107 20x11"},
         {"invalidate 262,42 8x4"}},
        {"zone",
         [](Voice_Class& p) { p.ZoneS_SetValue(10, 20); },
         {"invalidate 599,141 269x18"},
         {"invalidate 239,56 107x7"}},
        {"hiding",
         [](Voice_Class& p) {
             p.ParS_Visible(false);
             p.Zones_Visible(false);
             p.LCD_M_Visible(false);
             p.Sled_Visible(0, false);
             p.StatT_Visible(2, false);
             p.TBarL_Visible(0, false);
         },
         {},
         {}},
        {"showing the selector",
         [](Voice_Class& p) { p.ParS_Visible(true); },
         {"invalidate 732,107 85x36"},
         {"invalidate 292,42 34x14"}},
        {"showing a hidden button",
         [](Voice_Class& p) { p.TBarL_Visible(1, true); },
         {"invalidate 0,0 1x1"},
         {"invalidate 0,0 0x0"}},
        {"the LCD already shown", [](Voice_Class& p) { p.LCD_M_Visible(true); }, {}, {}},
        {"indexes outside the lists",
         [](Voice_Class& p) {
             p.StatT_Caption(9, "x");
             p.TBarL_Caption(-1, "x");
             p.TBarL_Paint(7);
             p.SyncLed(4, true);
             p.Sled_Visible(-2, true);
             p.StatT_Visible(8, true);
             p.TBarL_Visible(7, true);
             p.StatT_Click(-1);
             p.LCD_M_Click(99);
         },
         {},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (float scale : {1.0f, 0.4f}) {
            // Each scale builds a fresh panel, so one case's state cannot reach the next.
            auto a = build(0, scale, 0);
            c.act(a->panel);
            EXPECT_EQ(a->canvas.calls, scale == 1.0f ? c.atFull : c.atSmall);
        }
    }
}

TEST_F(PanelDisplay, NameSetterKeepsTheLinesGivenAsAStarAndHidingLeavesTheLcdOnScreen) {
    auto a = build(0, 1.0f, 0);
    a->panel.LCD_M_Set_Names("B:017", "Old name", "Bass", false);
    // "*" keeps the line already shown, so only the program line changes.
    a->panel.LCD_M_Set_Names("*", "New name", "*", true);
    EXPECT_EQ(a->panel.LCD_M->NameBankX, "B:017");
    EXPECT_EQ(a->panel.LCD_M->NamePrgX, "New name");
    EXPECT_EQ(a->panel.LCD_M->NameCatX, "Bass");
    a->canvas.calls.clear();
    // Hiding clears Visible without repainting. Showing again repaints the LCD's rectangle.
    a->panel.LCD_M_Visible(false);
    EXPECT_FALSE(a->panel.LCD_M->Visible);
    a->panel.LCD_M_Visible(true);
    EXPECT_EQ(a->canvas.calls, Lines{"invalidate 674,60 188x41"});
}

// The record display on the panels the main window registers.
class PanelsShowingRecords : public PanelDisplay {};

TEST_F(PanelsShowingRecords, AProgramFillsBothLayerPanelsAndTheFirstPanelsLcd) {
    Module_List::P_LIB.Cat_Label[4] = "Keys";
    Bytes block = test::counting(400, 11);
    block[99] = 36;
    T4_Program& edit = DM::T4_PRGE[0];
    edit.SetData(block);
    edit.SetName("Layered");
    edit.SetCat(4);
    // The block is read back from the record after SetData, SetName and SetCat, so the
    // expectations match what the record holds.
    block = *edit.Data;
    auto a = build(0, 1.0f, 0);
    auto b = build(1, 1.0f, 200);
    EditX::panels.PEA = {&a->panel, &b->panel};
    PM::Layer_ID = 0;
    PM::Cur_SBn = 1;
    // A Cur_SBn of 1 and a Cur_SPr of 16 are expected to show on the LCD as bank line "B:017".
    PM::Cur_SPr = 16;

    edit.Display();

    // Layer A's controls take offset i, and layer B's take offset 200 + i of the same block.
    for (int i : {0, 27, 50, 98, 101, 114}) {
        EXPECT_EQ(Par_Module::control(Par_Module::ZVKPAR, 0, i)->Value, block[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Par_Module::control(Par_Module::ZVKPAR, 1, i)->Value, block[static_cast<std::size_t>(200 + i)]);
    }
    // The split byte 36 gives note label 60 and zone 0 to 36 on layer A.
    EXPECT_EQ(a->panel.StatT[2]->Caption, Key_Piano_Module::KeyListCol[60]);
    EXPECT_EQ(a->panel.Zones->KeyL, 0);
    EXPECT_EQ(a->panel.Zones->KeyR, 36);
    EXPECT_EQ(a->panel.LCD_M->NameBankX, "B:017");
    EXPECT_EQ(a->panel.LCD_M->NamePrgX, edit.Name());
    EXPECT_EQ(a->panel.LCD_M->NameCatX, "Keys");
    EXPECT_TRUE(wire().empty());
}

TEST_F(PanelsShowingRecords, ACombosVoicesFillTheFourComboPanels) {
    const Bytes block = test::counting(1024, 5);
    DM::T4_CMBE.SetData(block);
    std::array<std::unique_ptr<Built>, 4> panels;
    for (int v = 0; v < 4; ++v) {
        panels[static_cast<std::size_t>(v)] = build(v, 1.0f, 512 + 256 * v);
        EditX::panels.CEA[static_cast<std::size_t>(v)] = &panels[static_cast<std::size_t>(v)]->panel;
    }
    // Combo voice v reads block offset 256*v + i.
    PM::Layer_ID = 512;
    DM::T4_CMBE.Display();
    for (int v = 0; v < 4; ++v)
        for (int i : {0, 40, 98, 114})
            EXPECT_EQ(Par_Module::control(Par_Module::ZVKPAR, v, i)->Value,
                      block[static_cast<std::size_t>(256 * v + i)])
                << "voice " << v + 1 << " offset " << i;
    EXPECT_EQ(panels[0]->panel.LCD_M->NamePrgX, DM::T4_CMBE.Name());
    // The first panel shows the combo's name, and the third shows the voice name read at 1024.
    EXPECT_EQ(panels[2]->panel.LCD_M->NamePrgX, DM::T4_CMBE.VoiceName(1024));
}

}  // namespace
}  // namespace vx

// The value fields' pop-up menus: the three forms as trees, and a press on a
// field reporting the chosen value, or opening the split-key picker.
#include "widgets/parameter_control/value_menus.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "editor/editx.h"
#include "params/program_module.h"
#include "support/services_fixture.h"
#include "widgets/parameter_control/zvk_con.h"
#include "widgets/split_pick.h"

namespace vx {
namespace {

// The tags of every value item, in valueItems() order, at whatever depth they sit.
std::vector<std::int64_t> tagsOf(const MenuItem& root) {
    std::vector<std::int64_t> tags;
    for (const MenuItem* item : root.valueItems()) tags.push_back(*item->tag);
    return tags;
}

// Inclusive on both ends; empty when first is greater than last.
std::vector<std::int64_t> run(std::int64_t first, std::int64_t last) {
    std::vector<std::int64_t> out;
    for (std::int64_t v = first; v <= last; ++v) out.push_back(v);
    return out;
}

// One line per top-level entry: a value's tag, or a section's caption and its tags.
std::vector<std::string> outline(const MenuItem& root) {
    std::vector<std::string> out;
    for (const MenuItem& item : root.children) {
        if (item.tag) {
            out.push_back(std::to_string(*item.tag));
            continue;
        }
        std::string line = "[" + item.text + "]";
        for (const MenuItem& child : item.children) {
            EXPECT_TRUE(child.tag && child.children.empty()) << "sections hold value items only: " << child.text;
            line += " " + std::to_string(child.tag.value_or(-1));
        }
        out.push_back(line);
    }
    return out;
}

// Each number has a leading space, so the result can follow a bracketed caption.
std::string joinRun(std::int64_t first, std::int64_t last) {
    std::string s;
    for (std::int64_t v : run(first, last)) s += " " + std::to_string(v);
    return s;
}

TEST(ValueMenus, EachCaptionCodeGetsItsForm) {
    using ValueMenus::Form;
    // Codes 40 and 77 to 80 give destination menus, 105 the assign menu, 111 none, and every other
    // code, 0 and -1 included, a list.
    const std::pair<int, Form> rows[] = {
        {40, Form::Destination}, {77, Form::Destination}, {78, Form::Destination}, {79, Form::Destination},
        {80, Form::Destination}, {105, Form::Assign},     {111, Form::None},       {11, Form::List},
        {38, Form::List},        {113, Form::List},       {0, Form::List},         {-1, Form::List},
    };
    for (auto [code, form] : rows) EXPECT_EQ(ValueMenus::formOf(code), form) << code;
}

TEST(ValueMenus, AListMenuOffersEveryCaptionedValueUpToFiftyAsValueTwoBlanksCaption) {
    struct Row {
        int code;
        std::size_t items;
        const char* first;
        const char* last;
    };
    const Row rows[] = {
        {11, 4, "0  Fixed Rate", "3  Fixed Time Auto"},
        {93, 13, "0  Range   0", "12  Range   12"},
        {38, 5, "0  Triangle", "4  Random"},
        {65, 23, "0  Off", "22  Peak Hold"},
        {92, 13, "0  Half Note", "12  64th N T"},
        {94, 6, "0  Normal", "5  Feedback Vol"},
        {95, 6, "0  Low Note ", "5  Last Note Hit RT"},
        {96, 5, "0  1 voice", "4  All detune 3"},
        {97, 15, "0  Up", "14  3 Oct Random"},
        {113, 2, "0  NORMAL", "1  TOGGLE"},
        // A code without a table captions every value with its number: the run still ends at 50.
        {3, 51, "0  0", "50  50"},
    };
    // Items read "value  caption" with two spaces, and each tag equals its position.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        const MenuItem menu = ValueMenus::listMenu(r.code);
        ASSERT_EQ(menu.children.size(), r.items);
        EXPECT_EQ(menu.children.front().text, r.first);
        EXPECT_EQ(menu.children.back().text, r.last);
        for (std::size_t i = 0; i < menu.children.size(); ++i) {
            EXPECT_EQ(menu.children[i].tag, static_cast<std::int64_t>(i));
            EXPECT_TRUE(menu.children[i].children.empty());
        }
    }
    EXPECT_EQ(ValueMenus::listMenu(38).children[3].text, "3  Pulse (square)");
}

TEST(ValueMenus, TheDestinationMenuGroupsOscLfoAndEnvelopeAndOnlyTracksTwoAndFourSlew) {
    // 48 values: Off, OSC 1..8 plus 45 and 46, 9..13 loose, LFO 14..23, ENVELOPE 24..39, then
    // 40..44 and 47.
    std::vector<std::string> expected{"0",
                                      "[OSC]" + joinRun(1, 8) + " 45 46",
                                      "9",
                                      "10",
                                      "11",
                                      "12",
                                      "13",
                                      "[LFO]" + joinRun(14, 23),
                                      "[ENVELOPE]" + joinRun(24, 39),
                                      "40",
                                      "41",
                                      "42",
                                      "43",
                                      "44",
                                      "47"};
    for (int code : {40, 77, 79}) {
        SCOPED_TRACE(code);
        const MenuItem menu = ValueMenus::destinationMenu(code);
        EXPECT_EQ(outline(menu), expected);
        EXPECT_EQ(menu.valueItems().size(), 48u);
    }
    const MenuItem plain = ValueMenus::destinationMenu(40);
    EXPECT_EQ(plain.children[0].text, "Off");
    // The ninth entry of OSC is tag 45.
    EXPECT_EQ(plain.children[1].children[8].text, "Sub Osc 1");
    EXPECT_EQ(plain.children.back().text, "Feedback Gain");

    // Codes 78 and 80 add tag 48, their slew, as a 49th item at the end.
    expected.push_back("48");
    for (auto [code, slew] : {std::pair{78, "Seq 1 Slew"}, std::pair{80, "Seq 3 Slew"}}) {
        SCOPED_TRACE(code);
        const MenuItem menu = ValueMenus::destinationMenu(code);
        EXPECT_EQ(outline(menu), expected);
        EXPECT_EQ(menu.valueItems().size(), 49u);
        EXPECT_EQ(menu.children.back().text, slew);
    }
}

TEST(ValueMenus, TheAssignMenuOffersTheAssignableParametersInTheTablesOrder) {
    const MenuItem menu = ValueMenus::assignMenu();
    // The counts add to 192: 16 + 12 + 8 + 20 + 9 + 6 loose + 14 + 11 + 9 + 6 + 4 × 16 + 17.
    std::vector<std::string> expected{"[OSC]" + joinRun(0, 14) + " 16",
                                      "[LOWPASS FILTER]" + joinRun(20, 31),
                                      "[VCA]" + joinRun(32, 39),
                                      "[LFO]" + joinRun(42, 61),
                                      "[ENVELOPE 3]" + joinRun(62, 70),
                                      "15",
                                      "17",
                                      "18",
                                      "19",
                                      "40",
                                      "41",
                                      "[MODULATION]" + joinRun(71, 84),
                                      "[CONTROLS]" + joinRun(85, 95)};
    for (int v = 96; v <= 104; ++v) expected.push_back(std::to_string(v));
    expected.push_back("[SEQUENCER MOD/CNTR ]" + joinRun(105, 110));
    // Track t covers 120 + 16t to 135 + 16t, so track 4 ends at 183 and name characters take
    // 184..200.
    for (int t = 0; t < 4; ++t)
        expected.push_back("[SEQ " + std::to_string(t + 1) + " STEPS]" + joinRun(120 + 16 * t, 135 + 16 * t));
    expected.push_back("[NAME CHAR]" + joinRun(184, 200));
    EXPECT_EQ(outline(menu), expected);

    const std::vector<std::int64_t> tags = tagsOf(menu);
    EXPECT_EQ(tags.size(), 192u);
    // Tags 111 to 119 are never offered.
    for (std::int64_t t : tags) EXPECT_FALSE(t >= 111 && t <= 119) << t;
    // Entry 15 of OSC is tag 16, which follows 0..14.
    EXPECT_EQ(menu.children[0].children[15].text, "OSC 1->2 Mix");
    EXPECT_EQ(menu.children[5].text, "P-Bend Range");
    const MenuItem& names = menu.children.back();
    EXPECT_EQ(names.children.front().text, "Name Character 1");
    EXPECT_EQ(names.children.back().tag, 200);
    EXPECT_EQ(names.children.back().text, "");
}

// Part, parameter number and value as passed to parameterRoute; the defaulted == lets whole
// vectors be compared.
struct Report {
    int part, number, value;
    bool operator==(const Report&) const = default;
};

class ValueFieldPress : public test::ServicesFixture {
protected:
    // Routes parameter reports and picker requests into the fixture's vectors; TearDown clears
    // both hooks, because their lambdas capture this.
    void SetUp() override {
        ServicesFixture::SetUp();
        Program_Module::reset();
        EditX::reset();
        parameterRoute = [this](int part, int number, int value) { reports.push_back({part, number, value}); };
        SplitPick::hooks.ShowMe = [this](std::int64_t p, std::int64_t l, std::int64_t t) {
            pickers.push_back({p, l, t});
        };
    }
    void TearDown() override {
        parameterRoute = nullptr;
        SplitPick::hooks = {};
        EditX::reset();
        Program_Module::reset();
        ServicesFixture::TearDown();
    }
    // A value field at 300,120, 110×32, with its value set through SetValue.
    static ZvkCon field(int index, int code, int max, int value) {
        ZvkCon f;
        f.InitBounds(300, 120, 110, 32, true);
        f.InitParams(index, "Field", 0, max, ZvkCon::kValueField, code, 110, 10);
        f.SetValue(value);
        return f;
    }
    // The trees popped up so far.
    std::vector<const test::ScriptedDialogs::Asked*> trees() const {
        std::vector<const test::ScriptedDialogs::Asked*> out;
        for (const auto& a : dialogs.asked())
            if (a.kind == "menu tree") out.push_back(&a);
        return out;
    }

    std::vector<Report> reports;
    std::vector<std::array<std::int64_t, 3>> pickers;
};

TEST_F(ValueFieldPress, AChosenItemIsReportedUnderTheBaseToTheLinkedLayersAndVoicesAndNotShownYet) {
    // Channel 1 is the part in every report; SyncV decides which linked copies are also reported.
    Program_Module::CUR_CHANNEL = 1;
    Program_Module::SyncV = {true, false, true, false};
    struct Row {
        std::int64_t base;
        std::vector<Report> reported;
    };
    const Row rows[] = {
        {0, {{1, 71, 5}, {1, 271, 5}}},
        {200, {{1, 271, 5}, {1, 71, 5}}},
        {768, {{1, 583, 5}, {1, 839, 5}, {1, 1095, 5}}},
        {1000, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.base);
        reports.clear();
        ZvkCon f = field(71, 65, 22, 2);
        dialogs.answerMenu(5);
        EXPECT_FALSE(f.E_MouseDown(r.base, 37, 9, {}));
        EXPECT_EQ(reports, r.reported);
        // The field keeps 2 until the routed value comes back, even though 5 was chosen.
        EXPECT_EQ(f.Value, 2) << "the routing shows the value, not the menu";
        EXPECT_EQ(f.BaseMenu.children.size(), 23u);
    }
    // The menu's left edge at the control's: the mouse moved left by the press x.
    EXPECT_EQ(trees().back()->text, "-37,0");
}

TEST_F(ValueFieldPress, ADismissedMenuOrAContextualClickReportsNothing) {
    ZvkCon f = field(43, 38, 4, 1);
    dialogs.answerMenu(-1);
    // The dismissed menu still records the host's base in L_ID.
    f.E_MouseDown(200, 5, 5, {});
    EXPECT_EQ(trees().size(), 1u);
    EXPECT_EQ(f.L_ID, 200);
    // The last argument marks a contextual click, which opens no menu and leaves L_ID at 200.
    f.E_MouseDown(512, 5, 5, {}, true);  // an unscripted menu would fail the test
    EXPECT_EQ(trees().size(), 1u);
    EXPECT_EQ(f.L_ID, 200);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(f.Value, 1);
}

TEST_F(ValueFieldPress, EachPressBuildsTheFormOfItsCodeAfresh) {
    ZvkCon f = field(108, 78, 47, 0);
    dialogs.answerMenu(48);
    f.E_MouseDown(0, 2, 2, {});
    EXPECT_EQ(reports, (std::vector<Report>{{0, 108, 48}})) << "the slew item reports 48 above Max";
    EXPECT_EQ(trees().back()->tree.valueItems().size(), 49u);

    // Changing Param between presses switches the next press to the assign form, then to the list
    // form of code 113.
    f.Param = 105;
    dialogs.answerMenu(200);
    f.E_MouseDown(0, 2, 2, {});
    EXPECT_EQ(reports.back(), (Report{0, 108, 200}));
    EXPECT_EQ(f.BaseMenu.valueItems().size(), 192u);

    f.Param = 113;
    dialogs.answerMenu(-1);
    f.E_MouseDown(0, 2, 2, {});
    EXPECT_EQ(f.BaseMenu.valueItems().size(), 2u) << "the previous tree is replaced";
    EXPECT_EQ(trees().size(), 3u);
    EXPECT_TRUE(pickers.empty());
}

TEST_F(ValueFieldPress, ThePushItNoteFieldOpensTheKeyPickerBelowItAndNoMenu) {
    // Left 100, top 50, width 1148: the picker goes to x 100 + 1148 - 680 = 568 and y 50 + 120 +
    // 32 = 202, just below the field.
    EditX::hooks.Bounds = [] { return EditX::Place{100, 50, 1148}; };
    struct Row {
        std::int64_t base, parameter;
    };
    for (const Row& r : {Row{0, 96}, Row{200, 296}, Row{1024, 1120}}) {
        ZvkCon note = field(ZvkCon::kPushItNote, 111, 127, 60);
        note.E_MouseDown(r.base, 20, 10, {});
        ASSERT_FALSE(pickers.empty());
        // The parameter is base + 96: 96, 296 and 1120.
        EXPECT_EQ(pickers.back(), (std::array<std::int64_t, 3>{r.parameter, 100 + 1148 - 680, 50 + 120 + 32}));
    }
    EXPECT_EQ(pickers.size(), 3u);
    EXPECT_TRUE(trees().empty());
    EXPECT_TRUE(reports.empty());

    // A host with an unknown base has no parameter for the picker to set.
    ZvkCon note = field(ZvkCon::kPushItNote, 111, 127, 60);
    // Base 1000 and 1 << 40 are not known bases, so no picker opens.
    note.E_MouseDown(1000, 20, 10, {});
    note.E_MouseDown(std::int64_t{1} << 40, 20, 10, {});
    EXPECT_EQ(pickers.size(), 3u);
    // Another field with the note code opens neither.
    ZvkCon other = field(99, 111, 127, 60);
    other.E_MouseDown(0, 20, 10, {});
    EXPECT_EQ(pickers.size(), 3u);
    EXPECT_TRUE(trees().empty());
}

}  // namespace
}  // namespace vx

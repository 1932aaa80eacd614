// The panel's windowless elements as their hosts use them: hit tests, the
// button's press and release protocol, the LED toggle, the stack/split
// selector through the real routing to the simulated instrument, the split-key
// strip's lit columns and the display's texts and click areas.
#include "editor/panel_elements.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "performance/key_piano_module.h"
#include "support/editor_fixture.h"
#include "support/logging_panel_graphics.h"

namespace vx {
namespace {

using Look = PanelGraphics::ButtonLook;

using test::LoggingGraphics;

TEST(PanelElementHits, AreStrictOnEverySideAndNeverOnAnInvisibleElement) {
    ButtonClass_V button;
    button.Constructor(10, 20, 30, 18, "Env", 11, 0, 0, 96, 96, 96, 3, true);
    LabelClass_V label;
    label.Constructor(10, 20, 30, 18, "Sync", 11, 0xFFFFFF, 0, false, false, true);
    LedClass_V led;  // hit rectangle 30 x 18, though it is drawn 20 x 11
    led.Constructor(10, 20, 30, 18, true);
    ParaLedClass_V selector;
    selector.Constructor(10, 20, 30, 18, true);

    struct Point {
        int x, y;
        bool hits;
    };
    const Point points[] = {
        {10, 30, false}, {40, 30, false},
        {25, 20, false}, {25, 38, false},  // the outline
        {11, 21, true},  {39, 37, true},
        {25, 30, true},  {35, 35, true},  // outside the LED's drawn 20 x 11, inside its hit rectangle
        {9, 30, false},  {41, 30, false},
        {25, 19, false}, {25, 39, false},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(::testing::Message() << "(" << p.x << ", " << p.y << ")");
        EXPECT_EQ(button.IsMe(p.x, p.y), p.hits);
        EXPECT_EQ(label.IsMe(p.x, p.y), p.hits);
        EXPECT_EQ(led.IsMe(p.x, p.y), p.hits);
        EXPECT_EQ(selector.IsMe(p.x, p.y), p.hits);
    }
    button.Visible = label.Visible = led.Visible = selector.Visible = false;
    EXPECT_FALSE(button.IsMe(25, 30));
    EXPECT_FALSE(label.IsMe(25, 30));
    EXPECT_FALSE(led.IsMe(25, 30));
    EXPECT_FALSE(selector.IsMe(25, 30));

    // Extreme fields do not wrap round into a hit.
    ButtonClass_V far;
    far.Constructor(2147483600, 0, 2147483600, 10, "", 11, 0, 0, 0, 0, 0, 0, true);
    EXPECT_FALSE(far.IsMe(-100, 5));
    EXPECT_TRUE(far.IsMe(2147483601, 5));
}

TEST(PanelButton, APressShowsTheDownLookWithoutTakingThePressedState) {
    ButtonClass_V b;
    b.Constructor(0, 0, 60, 18, "Copy", 11, 0, 0, 96, 96, 96, 1, true);
    LoggingGraphics g;
    int clicks = 0;
    b.Click = [&] {
        g.log.push_back("Click");
        ++clicks;
    };

    EXPECT_TRUE(b.MouseDown(5, 5, &g, 1.0f));
    EXPECT_FALSE(b.mValue);
    b.Paint(&g, 1.0f);
    EXPECT_EQ(g.log, (std::vector<std::string>{"down", "up"}));

    // With no graphics a release does nothing at all, not even Click.
    g.log.clear();
    b.MouseUp(5, 5, nullptr, 1.0f);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(b.MouseDown(5, 5, nullptr, 1.0f));
    EXPECT_TRUE(g.log.empty());

    // With graphics: Click, then the look of the pressed state.
    b.SetValue(true, nullptr, 1.0f);
    b.MouseUp(5, 5, &g, 1.0f);
    EXPECT_EQ(g.log, (std::vector<std::string>{"Click", "down"}));

    // A new caption on a pressed button draws the up look; Paint shows it down again.
    g.log.clear();
    b.SetCaption("Paste", &g, 1.0f);
    b.Paint(&g, 1.0f);
    EXPECT_EQ(b.Caption(), "Paste");
    EXPECT_EQ(g.log, (std::vector<std::string>{"up", "down"}));

    // MenuSet may refuse a press: nothing drawn, false.
    g.log.clear();
    b.MenuSet = [](int x, int y) { return x == 7 && y == 8; };
    EXPECT_FALSE(b.MouseDown(7, 8, &g, 1.0f));
    EXPECT_TRUE(b.MouseDown(6, 8, &g, 1.0f));
    EXPECT_EQ(g.log, (std::vector<std::string>{"down"}));
}

TEST(PanelButton, HoverIsInertWhileItsColourIsBlackAndNothingShowsWhenInvisibleOrOfNoSize) {
    ButtonClass_V b;
    b.Constructor(0, 0, 60, 18, "Copy", 11, 0, 0, 96, 96, 96, 1, true);
    LoggingGraphics g;
    b.E_MouseEnter(&g, 1.0f);
    b.E_MouseExit(&g, 1.0f);
    EXPECT_TRUE(g.log.empty());
    b.altTextColor = 0x000001;
    b.E_MouseEnter(&g, 1.0f);
    b.E_MouseExit(&g, 1.0f);
    EXPECT_EQ(g.log, (std::vector<std::string>{"hover", "up"}));

    // Invisible or of no size: the values are stored, nothing is drawn.
    g.log.clear();
    for (auto [w, h, visible] : {std::tuple{60, 18, false}, {0, 0, true}, {0, 18, true}, {60, 0, true}}) {
        b.width = w;
        b.Height = h;
        b.Visible = visible;
        b.SetValue(true, &g, 1.0f);
        b.SetCaption("X", &g, 1.0f);
        b.Paint(&g, 1.0f);
        b.E_MouseEnter(&g, 1.0f);
        EXPECT_TRUE(b.MouseDown(1, 1, &g, 1.0f));
        EXPECT_TRUE(b.mValue);
    }
    EXPECT_TRUE(g.log.empty());
    LabelClass_V empty;
    empty.Constructor(0, 0, 0, 0, "", 11, 0, 0, true, false, true);
    empty.Paint(&g, 1.0f);
    EXPECT_TRUE(g.log.empty());
}

TEST(PanelLed, TogglesOnlyWhenVisibleAndEnabled) {
    LedClass_V led;
    led.Constructor(5, 5, 20, 11, true);
    EXPECT_TRUE(led.Enabled);
    LoggingGraphics g;
    led.MouseDown(nullptr, 1.0f);
    EXPECT_TRUE(led.mValue);
    led.MouseDown(&g, 0.4f);
    EXPECT_FALSE(led.mValue);
    EXPECT_EQ(g.log, (std::vector<std::string>{"led(off)"}));

    g.log.clear();
    led.Enabled = false;
    led.MouseDown(&g, 1.0f);
    led.Enabled = true;
    led.Visible = false;
    led.MouseDown(&g, 1.0f);
    EXPECT_FALSE(led.mValue);
    led.SetValue(true, &g, 1.0f);  // stored, not drawn while invisible
    EXPECT_TRUE(led.mValue);
    EXPECT_TRUE(g.log.empty());
}

class StackSplitSelector : public test::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        selector.Constructor(100, 50, 120, 36, true);
    }
    std::uint8_t layerMode(int part = 0) const { return Declaration_Module::T4_PRGE[part].Data->at(100); }
    // The NRPNs on the wire, as (channel, number, value), from their controller quadruples.
    std::vector<test::InstrumentCore::Nrpn> sentNrpns() const {
        std::vector<test::InstrumentCore::Nrpn> out;
        const auto& s = midi.sent();
        for (std::size_t i = 0; i + 3 < s.size(); i += 4) {
            EXPECT_EQ(s[i][1], 99);
            EXPECT_EQ(s[i + 1][1], 98);
            EXPECT_EQ(s[i + 2][1], 6);
            EXPECT_EQ(s[i + 3][1], 38);
            out.push_back({s[i][0] & 0x0F, s[i][2] * 128 + s[i + 1][2], s[i + 2][2] * 128 + s[i + 3][2]});
        }
        EXPECT_EQ(s.size() % 4, 0u);
        return out;
    }
    ParaLedClass_V selector;
    static constexpr int kUpper = 60, kLower = 80;  // y of a click on each LED
};

TEST_F(StackSplitSelector, AClickTogglesItsLedsModeAndReportsItWithoutTakingIt) {
    struct Case {
        int value, y, expected;
    };
    const Case cases[] = {
        {0, kUpper, 1}, {0, kLower, 2}, {1, kUpper, 0}, {1, kLower, 2},
        {2, kUpper, 1}, {2, kLower, 0}, {7, kUpper, 1}, {7, kLower, 2},  // a value from a dump
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "value " << c.value << " at y " << c.y);
        selector.SetValue(c.value, nullptr, 1.0f);
        const int accepted = selector.mValue;
        LoggingGraphics g;
        selector.MouseDown(105, c.y, &g, 1.0f);
        EXPECT_EQ(selector.Value, c.expected);
        EXPECT_EQ(selector.mValue, accepted);
        EXPECT_EQ(layerMode(), c.expected);
        EXPECT_EQ(g.log, (std::vector<std::string>{"leds(" + std::to_string(c.expected) + ")"}));
    }
}

TEST_F(StackSplitSelector, ClickBandsFollowTheLedsAndCaptionsAreInert) {
    struct Case {
        int dx, dy;
        int expected;  // from Value 0; -1: nothing sent
    };
    const Case cases[] = {
        {1, 1, 1},  {1, 20, 1},  {1, 21, 2}, {1, 35, 2}, {22, 10, 1}, {23, 10, -1}, {60, 30, -1},  // the captions
        {1, 0, -1}, {1, 36, -1},                                                                   // the strict outline
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "dx " << c.dx << " dy " << c.dy);
        midi.clearSent();
        selector.Value = 0;
        Declaration_Module::T4_PRGE[0].Data->at(100) = 9;
        selector.MouseDown(selector.Left + c.dx, selector.Top + c.dy, nullptr, 1.0f);
        if (c.expected < 0) {
            EXPECT_EQ(selector.Value, 0);
            EXPECT_EQ(layerMode(), 9);
            EXPECT_TRUE(midi.sent().empty());
        } else {
            EXPECT_EQ(selector.Value, c.expected);
            EXPECT_EQ(layerMode(), c.expected);
        }
    }
    // A taller selector: a click below both bands still reports the unchanged value.
    selector.Height = 60;
    selector.Value = 1;
    midi.clearSent();
    selector.MouseDown(101, 50 + 45, nullptr, 1.0f);
    EXPECT_EQ(selector.Value, 1);
    EXPECT_EQ(layerMode(), 1);
    EXPECT_EQ(sentNrpns().size(), 1u);
}

TEST_F(StackSplitSelector, SetValueStoresEveryValueButRedrawsOnlyANewOne) {
    LoggingGraphics g;
    selector.SetValue(0, &g, 1.0f);  // mValue starts at 0
    selector.SetValue(2, &g, 1.0f);
    selector.SetValue(2, &g, 1.0f);
    EXPECT_EQ(g.log, (std::vector<std::string>{"leds(2)"}));
    EXPECT_EQ(selector.mValue, 2);

    g.log.clear();
    selector.SetValue(-1, &g, 1.0f);
    EXPECT_EQ(selector.Value, -1);
    EXPECT_EQ(selector.mValue, 2);
    selector.Paint(&g, 1.0f);
    selector.SetValue(200, &g, 1.0f);  // new, but no LED shows it
    EXPECT_EQ(selector.mValue, 200);
    EXPECT_EQ(g.log, (std::vector<std::string>{"captions"}));

    // A click leaves mValue, so pushing the clicked value back still counts.
    selector.SetValue(0, nullptr, 1.0f);
    selector.MouseDown(105, kLower, nullptr, 1.0f);
    EXPECT_EQ(selector.mValue, 0);
    selector.SetValue(2, &g, 1.0f);
    EXPECT_EQ(g.log.back(), "leds(2)");

    // LEDs are drawn for a shown value even while the captions are hidden.
    g.log.clear();
    selector.Visible = false;
    selector.SetValue(1, &g, 1.0f);
    selector.Paint(&g, 1.0f);
    EXPECT_EQ(g.log, (std::vector<std::string>{"leds(1)"}));
}

TEST_F(StackSplitSelector, AClickOnTheLowerLedReachesTheInstrumentOnTheCurrentPartsChannel) {
    Program_Module::CUR_CHANNEL = 2;
    Key_Piano_Module::MIDI_CH[2] = 5;
    selector.Value = 0;
    const int number = static_cast<int>(MapModule::toInstrument(100));

    selector.MouseDown(105, kLower, nullptr, 1.0f);
    EXPECT_EQ(layerMode(2), 2);
    EXPECT_EQ(layerMode(0), 100);  // the other parts' buffers keep their bytes
    selector.MouseDown(105, kLower, nullptr, 1.0f);
    EXPECT_EQ(layerMode(2), 0);
    EXPECT_EQ(sentNrpns(), (std::vector<test::InstrumentCore::Nrpn>{{5, number, 2}, {5, number, 0}}));
    clock.advance(100);
    EXPECT_EQ(instrument->nrpnChanges(), (std::vector<test::InstrumentCore::Nrpn>{{5, number, 2}, {5, number, 0}}));

    // While busy the change is stored but nothing leaves.
    midi.clearSent();
    {
        Declarations::BusyScope busy;
        selector.MouseDown(105, kUpper, nullptr, 1.0f);
    }
    EXPECT_EQ(layerMode(2), 1);
    EXPECT_TRUE(midi.sent().empty());
}

TEST(ZoneStrip, LightsTheColumnsFromTheLowKeysStartToTheHighKeysEndCutToTheStrip) {
    struct Case {
        int keyL, keyR;
        int first, width;  // width 0: all dark
    };
    const Case cases[] = {
        {0, 60, 0, 125},
        {60, 127, 125, 141},
        {1, 1, 3, 1},
        {0, 0, 0, 0},
        {12, 12, 0, 0},
        {11, 12, 0, 0},  // key 11 starts where key 12 ends
        {0, 127, 0, 266},
        {61, 60, 0, 0},  // reversed
        {127, 0, 0, 0},
        {5, 7, 10, 6},
        {13, 23, 28, 23},
        // Dump bytes up to 255 run past the strip and are cut at its end.
        {100, 255, 209, 60},
        {255, 255, 0, 0},
        {200, 255, 0, 0},
        // Negative keys lie left of the strip.
        {-1, 0, 0, 0},
        {-13, 1, 0, 4},
        {-2000000000, 2000000000, 0, 269},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "keys " << c.keyL << "-" << c.keyR);
        ZoneKeyClass_V strip;
        strip.Constructor(599, 141, 269, 28, true);
        strip.Set_KeyVal(c.keyL, c.keyR);
        const auto lit = strip.litColumns();
        EXPECT_EQ(lit.width, c.width);
        if (c.width > 0) {
            EXPECT_EQ(lit.first, c.first);
        }
    }
    // Every key's end lies one past its start, but a C's, which ends where it starts.
    for (int key = 0; key < 128; ++key) {
        SCOPED_TRACE(key);
        EXPECT_EQ(ZoneKeyClass_V::endPixel(key) - ZoneKeyClass_V::startPixel(key), key % 12 == 0 ? 0 : 1);
        EXPECT_EQ(ZoneKeyClass_V::startPixel(key + 12), ZoneKeyClass_V::startPixel(key) + 25);
    }
    EXPECT_EQ(ZoneKeyClass_V::startPixel(-1), 0);  // the B below key 0
    EXPECT_EQ(ZoneKeyClass_V::startPixel(-12), -25);
}

TEST(ZoneStrip, HasAFixedSizeAndWhileHiddenKeepsItsKeysButNeitherDrawsNorHits) {
    ZoneKeyClass_V strip;
    strip.Constructor(599, 141, 0, 0, false);
    EXPECT_EQ(strip.Width, 269);
    EXPECT_EQ(strip.Height, 18);
    LoggingGraphics g;
    strip.Set_KeyZone(60, 127, &g, 1.0f);
    strip.Paint(&g, 1.0f);
    EXPECT_TRUE(g.log.empty());
    EXPECT_FALSE(strip.IsMe(700, 150));
    EXPECT_EQ(strip.KeyL, 60);
    EXPECT_EQ(strip.KeyR, 127);

    strip.Visible = true;
    strip.Paint(&g, 0.4f);
    strip.Set_KeyZone(0, 60, nullptr, 1.0f);  // the panel's way: no graphics, it repaints later
    strip.Set_KeyZone(0, 61, &g, 1.0f);
    EXPECT_EQ(g.log, (std::vector<std::string>{"strip(60-127)", "strip(0-61)"}));

    struct Point {
        int x, y;
        bool hits;
    };
    const Point points[] = {{600, 142, true},  {867, 158, true},  {599, 150, false},
                            {868, 150, false}, {700, 141, false}, {700, 159, false}};
    for (const Point& p : points) EXPECT_EQ(strip.IsMe(p.x, p.y), p.hits) << p.x << ", " << p.y;
}

TEST(PanelLcd, ClickCodesNeedPressAndReleaseInTheSameArea) {
    struct Display {
        int type, height;
    };
    struct Case {
        int type;
        int downX, downY, upX, upY;  // relative to the display's corner
        int code;
    };
    const Case cases[] = {
        // The full display: label, category and name areas.
        {0, 5, 5, 30, 10, 5},
        {0, 50, 5, 187, 13, 15},
        {0, 100, 30, 1, 40, 10},
        {0, 5, 5, 100, 30, 0},  // label to name
        {0, 100, 30, 50, 5, 0},
        {0, 38, 5, 38, 5, 0},      // the column between the upper areas
        {0, 100, 14, 100, 14, 0},  // the row under them
        {0, 50, 5, 50, 14, 0},
        {0, 100, 30, 100, 41, 0},  // released on the border
        {0, 100, 30, 188, 30, 0},
        {0, 100, 30, 0, 30, 0},
        // The compact display: one area, the row and column included.
        {1, 100, 10, 5, 5, 10},
        {1, 38, 14, 38, 14, 10},
        {1, 100, 10, 100, 19, 0},
        {1, 100, 10, 188, 10, 0},
        {1, 100, 10, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " down (" << c.downX << ", " << c.downY << ") up ("
                                          << c.upX << ", " << c.upY << ")");
        LCDClass_V lcd;
        lcd.Constructor(674, 60, 188, c.type == 0 ? 41 : 19, c.type, true);
        EXPECT_TRUE(lcd.MouseDown(674 + c.downX, 60 + c.downY));
        EXPECT_EQ(lcd.MouseUp(674 + c.upX, 60 + c.upY), c.code);
    }
    for (const Display d : {Display{0, 41}, Display{1, 19}}) {
        SCOPED_TRACE(d.type);
        LCDClass_V lcd;
        lcd.Constructor(674, 60, 188, d.height, d.type, true);
        // Pressed anywhere, a visible display takes the press; the compact
        // one has a single area and records every press for it.
        EXPECT_TRUE(lcd.MouseDown(0, 0));
        EXPECT_EQ(lcd.MouseUp(680, 70), d.type == 0 ? 0 : 10);
        EXPECT_TRUE(lcd.IsMe(680, 70));
        EXPECT_FALSE(lcd.IsMe(674, 70));
        // Hidden: no press is taken, so even a release in place gives 0.
        lcd.Visible = false;
        EXPECT_FALSE(lcd.IsMe(680, 70));
        EXPECT_FALSE(lcd.MouseDown(680, 70));
        EXPECT_EQ(lcd.Down, 0);
        EXPECT_EQ(lcd.MouseUp(680, 70), 0);
        // A press taken while shown still counts at a release after hiding.
        lcd.Visible = true;
        EXPECT_TRUE(lcd.MouseDown(680, 76));
        lcd.Visible = false;
        EXPECT_EQ(lcd.MouseUp(681, 77), 10);
    }
    // A kind of its own records and answers no area.
    LCDClass_V other;
    other.Constructor(0, 0, 188, 41, 2, true);
    EXPECT_TRUE(other.MouseDown(100, 30));
    EXPECT_EQ(other.MouseUp(100, 30), 0);
}

TEST(PanelLcd, SetNamesKeepsAStarredTextClearsAnEmptyOneAndPaintsOnlyWhenShown) {
    struct Case {
        std::string label, name, category;
        std::string bank, prg, cat;  // after
    };
    const Case cases[] = {
        {"*", "Brass", "*", "A:001", "Brass", "Lead"},
        {"B:002", "*", "*", "B:002", "Init", "Lead"},
        {"*", "*", "Pad", "A:001", "Init", "Pad"},
        {"", "*", "", "", "Init", ""},
        {"**", "* ", "", "**", "* ", ""},  // only a lone "*" keeps
        {"*", "*", "*", "A:001", "Init", "Lead"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.label << "|" << c.name << "|" << c.category);
        LCDClass_V lcd;
        lcd.Constructor(674, 60, 188, 41, 0, true);
        lcd.Set_Names("A:001", "Init", "Lead", nullptr, 1.0f);
        lcd.Set_Names(c.label, c.name, c.category, nullptr, 1.0f);
        EXPECT_EQ(lcd.NameBankX, c.bank);
        EXPECT_EQ(lcd.NamePrgX, c.prg);
        EXPECT_EQ(lcd.NameCatX, c.cat);
    }

    LCDClass_V lcd;
    lcd.Constructor(674, 72, 188, 19, 1, true);
    LoggingGraphics g;
    lcd.Set_Prg("One", &g, 1.0f);
    lcd.Set_Cat("Bass", &g, 1.0f);
    lcd.Set_Num("001", &g, 0.4f);
    lcd.Set_Names("*", "Two", "*", &g, 1.0f);
    EXPECT_EQ(lcd.NameCatX, "Bass");
    EXPECT_EQ(lcd.NameBankX, "001");
    EXPECT_EQ(g.log, (std::vector<std::string>{"lcd(One)", "lcd(One)", "lcd(One)", "lcd(Two)"}));

    // Hidden, or of no known kind: texts are kept, nothing is drawn.
    g.log.clear();
    lcd.Visible = false;
    lcd.Set_Prg("Three", &g, 1.0f);
    lcd.Paint(&g, 1.0f);
    lcd.Visible = true;
    lcd.TypeX = 2;
    lcd.Set_Prg("Four", &g, 1.0f);
    lcd.Paint(&g, 1.0f);
    EXPECT_TRUE(g.log.empty());
    EXPECT_EQ(lcd.NamePrgX, "Four");
}

}  // namespace
}  // namespace vx

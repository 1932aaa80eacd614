/*
 * Each override ignores its trailing float argument and appends one string to log, so a test
 * checks which looks a panel asked for, and in what order, by comparing log with an expected list.
 */
#pragma once
// A panel graphics that logs each look asked of it, one line each: "up",
// "down", "hover", "label", "led(on)", "captions", "leds(v)", "strip(L-R)",
// "lcd(name)", "envelope(type)", "control(index)", "background(V,scale)",
// "logo".
#include <cstdio>
#include <string>
#include <vector>

#include "editor/envelope_graph.h"
#include "editor/panel_elements.h"
#include "widgets/parameter_control/zvk_con.h"

namespace vx::test {

class LoggingGraphics : public PanelGraphics {
public:
    std::vector<std::string> log;
    void button(const ButtonClass_V&, ButtonLook look, float) override {
        // Any look other than Up or Down is logged as hover.
        log.push_back(look == ButtonLook::Up ? "up" : look == ButtonLook::Down ? "down" : "hover");
    }
    void label(const LabelClass_V&, float) override { log.push_back("label"); }
    // A false mValue logs led(off).
    void led(const LedClass_V& l, float) override { log.push_back(l.mValue ? "led(on)" : "led(off)"); }
    void selectorCaptions(const ParaLedClass_V&, float) override { log.push_back("captions"); }
    void selectorLeds(const ParaLedClass_V& p, float) override {
        log.push_back("leds(" + std::to_string(p.Value) + ")");
    }
    void zoneStrip(const ZoneKeyClass_V& z, float) override {
        log.push_back("strip(" + std::to_string(z.KeyL) + "-" + std::to_string(z.KeyR) + ")");
    }
    void lcd(const LCDClass_V& d, float) override { log.push_back("lcd(" + d.NamePrgX + ")"); }
    void envelope(const EnvClassV& e, float) override { log.push_back("envelope(" + std::to_string(e.TypeX) + ")"); }
    // Logs the control's xIndex; the control is passed by non-const reference, but only xIndex is
    // read.
    void control(ZvkCon& c, float) override { log.push_back("control(" + std::to_string(c.xIndex) + ")"); }
    void background(bool horizontal, float scale) override {
        char text[48];
        // %g drops trailing zeros, so horizontal at scale 2.0 logs background(H,2) and vertical at
        // 1.5 logs background(V,1.5); snprintf cuts text that does not fit the 48-byte buffer.
        std::snprintf(text, sizeof text, "background(%s,%g)", horizontal ? "H" : "V", static_cast<double>(scale));
        log.push_back(text);
    }
    void logo() override { log.push_back("logo"); }
};

}  // namespace vx::test

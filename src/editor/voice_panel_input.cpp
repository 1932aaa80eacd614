// The layer panel's mouse routing: which control, graph or element a press
// lands on, and where the drags, release and wheel turns that follow it go.
#include <algorithm>
#include <cmath>

#include "base/commands.h"
#include "editor/voice_panel.h"
#include "midi/midi_module.h"
#include "params/par_module.h"
#include "params/program_module.h"
#include "widgets/lcd_zones.h"
#include "widgets/parameter_control/hit_test.h"

namespace vx {
namespace {

// Cur_Cnt: 0-999 a control of the row, then a base per kind of element.
constexpr std::int64_t kGraphCodes = 1000, kButtonCodes = 2000, kTextCodes = 3000, kLedCodes = 4000;
// The graph size used both for hit testing and for the repaint after a release.
constexpr int kGraphWidth = 218, kGraphHeight = 80;
constexpr int kLastControl = 114;
constexpr int kTexts = 5;
// Sent to the Access hook when the mouse enters the panel in multi mode.
constexpr long long kEnterMultiPanel = Cmd::ReceiveCurrent;
// Far enough outside every element, and inside int for the elements' hit tests.
constexpr double kFar = 1e9;

// Coordinates from toUnits are clamped to ±1e9, so this narrowing always fits in int.
int asInt(std::int64_t v) { return static_cast<int>(v); }

}  // namespace

bool Voice_Class::toUnits(std::int64_t x, std::int64_t y, Units& out) const {
    const double s = ScaleWN;
    // A zero, negative, NaN or infinite scale refuses the event, and every handler then ignores
    // it.
    if (!(s > 0) || !std::isfinite(s)) return false;
    auto unit = [&](std::int64_t v) {
        return static_cast<std::int64_t>(std::clamp(std::trunc(static_cast<double>(v) / s), -kFar, kFar));
    };
    out = {unit(x), unit(y)};
    return true;
}

std::int64_t Voice_Class::FindControl(std::int64_t x, std::int64_t y) const {
    // Graphs are tested first, so a graph wins over any control beneath it; a graph's code is 1000
    // plus its index.
    for (std::size_t i = 0; i < EnvC.size(); ++i)
        if (const auto& e = EnvC[i]; e && strictlyInside(x, y, e->Left, e->Top, kGraphWidth, kGraphHeight))
            return kGraphCodes + static_cast<std::int64_t>(i);
    // Only visible controls 0 to 114 can be hit; -1 means nothing was hit.
    for (int i = 0; i <= kLastControl; ++i) {
        const ZvkCon* c = Par_Module::control(Par_Module::ZVKPAR, VoiceNo(), i);
        if (c && c->Visible && strictlyInside(x, y, c->Left, c->Top, c->width, c->Height)) return i;
    }
    return -1;
}

bool Voice_Class::E_MouseDown(std::int64_t x, std::int64_t y, bool contextual) {
    // Cleared first, so a press on nothing leaves no target for a later drag, key or release.
    Cur_Cnt = -1;
    // The LCD's release answers only a press it took itself: a drag that ends
    // over it after an earlier click there must not click it again.
    if (LCD_M) LCD_M->Down = lcd::kNoZone;
    Units p{};
    if (!toUnits(x, y, p)) return false;
    const std::int64_t code = FindControl(p.x, p.y);
    // A control gets the press in its own coordinates, together with mL_ID and the LED size, and
    // its answer is returned.
    if (code >= 0 && code < kGraphCodes) {
        Cur_Cnt = code;
        ZvkCon* c = Par_Module::control(Par_Module::ZVKPAR, VoiceNo(), asInt(code));
        return c && c->E_MouseDown(mL_ID, p.x - c->Left, p.y - c->Top, {kLedWidth, kLedHeight}, contextual);
    }
    if (code >= kGraphCodes && code < kButtonCodes) {
        Cur_Cnt = code;
        // FindControl returns a graph code only for a non-null graph entry.
        auto& e = EnvC[static_cast<std::size_t>(code - kGraphCodes)];
        return e->E_MouseDown(p.x - e->Left, p.y - e->Top);
    }
    const int px = asInt(p.x), py = asInt(p.y);
    for (std::size_t j = 0; j < TBarL.size(); ++j) {
        auto& b = TBarL[j];
        if (!b || !b->IsMe(px, py)) continue;
        // Cur_Cnt records the button even when it declines the press, and the loop then tries the
        // next button.
        Cur_Cnt = kButtonCodes + static_cast<std::int64_t>(j);
        const bool taken = b->MouseDown(px, py, nullptr, ScaleWN);
        invalidateArea(b->LEFT, b->TOP, b->width, b->Height);
        if (taken) return true;
    }
    for (int k = 0; k < kTexts; ++k)
        if (auto& label = StatT[static_cast<std::size_t>(k)]; label && label->IsMe(px, py)) {
            // Labels and LEDs only record the press; they act on release over the same element.
            Cur_Cnt = kTextCodes + k;
            return true;
        }
    for (std::size_t i = 0; i < SLed.size(); ++i)
        if (auto& led = SLed[i]; led && led->IsMe(px, py)) {
            Cur_Cnt = kLedCodes + static_cast<std::int64_t>(i);
            return true;
        }
    // The LCD's own answer is returned; presses on the zone and the mode selector act at once and
    // report false.
    if (LCD_M && LCD_M->IsMe(px, py)) return LCD_M->MouseDown(px, py);
    if (Zones && Zones->IsMe(px, py)) ZoneS_Click();
    if (ParS && ParS->IsMe(px, py)) {
        ParS->MouseDown(px, py, nullptr, ScaleWN);
        invalidateArea(ParS->Left, ParS->Top, ParS->Width, ParS->Height);
    }
    return false;
}

void Voice_Class::E_MouseDrag(std::int64_t x, std::int64_t y) {
    Units p{};
    if (!toUnits(x, y, p)) return;
    // Drags go only to the control or graph that took the press; buttons, labels and LEDs get
    // none.
    if (Cur_Cnt >= 0 && Cur_Cnt < kGraphCodes) {
        if (ZvkCon* c = Par_Module::control(Par_Module::ZVKPAR, VoiceNo(), asInt(Cur_Cnt)))
            c->E_MouseDrag(p.x - c->Left, p.y - c->Top);
    } else if (Cur_Cnt >= kGraphCodes && Cur_Cnt < kGraphCodes + static_cast<std::int64_t>(EnvC.size())) {
        if (auto& e = EnvC[static_cast<std::size_t>(Cur_Cnt - kGraphCodes)])
            e->E_MouseDrag(p.x - e->Left, p.y - e->Top);
    }
}

bool Voice_Class::E_KeyDown(const std::string& key) {
    // Only a key whose first character lies from kKeyLeft to kKeyDown is taken.
    if (key.empty() || key[0] < ZvkCon::kKeyLeft || key[0] > ZvkCon::kKeyDown) return false;
    if (Cur_Cnt < 0 || Cur_Cnt >= kGraphCodes) return false;
    ZvkCon* c = Par_Module::control(Par_Module::ZVKPAR, VoiceNo(), asInt(Cur_Cnt));
    // Hidden controls and value fields refuse keys; true means the key was handed on.
    if (!c || !c->Visible || c->CntType == ZvkCon::kValueField) return false;
    c->E_KeyDown(key);
    return true;
}

void Voice_Class::E_MouseUp(std::int64_t x, std::int64_t y) {
    Units p{};
    if (!toUnits(x, y, p)) return;
    // A released graph gets its own coordinates and is repainted whole.
    if (Cur_Cnt >= kGraphCodes && Cur_Cnt < kGraphCodes + static_cast<std::int64_t>(EnvC.size())) {
        if (auto& e = EnvC[static_cast<std::size_t>(Cur_Cnt - kGraphCodes)]) {
            e->E_MouseUp(p.x - e->Left, p.y - e->Top, nullptr, ScaleWN);
            invalidateArea(e->Left, e->Top, kGraphWidth, kGraphHeight);
        }
    }
    const int px = asInt(p.x), py = asInt(p.y);
    for (std::size_t j = 0; j < TBarL.size(); ++j) {
        // Only the pressed button reacts: a release over it clicks with its FUNCT code, a release
        // elsewhere just lets it up, and either way handling stops here.
        if (Cur_Cnt != kButtonCodes + static_cast<std::int64_t>(j)) continue;
        auto& b = TBarL[j];
        if (!b) return;
        if (b->IsMe(px, py)) {
            TBarL_Click(b->FUNCT);
        } else {
            b->MouseUp(px, py, nullptr, ScaleWN);
            invalidateArea(b->LEFT, b->TOP, b->width, b->Height);
        }
        TBarL_Paint(static_cast<int>(j));
        return;
    }
    // A label or LED clicks only when the press and the release land on the same one.
    for (int k = 0; k < kTexts; ++k)
        if (auto& label = StatT[static_cast<std::size_t>(k)]; label && Cur_Cnt == kTextCodes + k && label->IsMe(px, py))
            StatT_Click(k);
    for (std::size_t i = 0; i < SLed.size(); ++i)
        if (auto& led = SLed[i]; led && Cur_Cnt == kLedCodes + static_cast<std::int64_t>(i) && led->IsMe(px, py))
            SLed_Click(static_cast<int>(i));
    // The area code returned by MouseUp, 10 or 15, acts through LCD_M_Click; other codes do
    // nothing there.
    if (LCD_M && LCD_M->IsMe(px, py)) LCD_M_Click(LCD_M->MouseUp(px, py));
}

bool Voice_Class::E_MouseWheel(std::int64_t x, std::int64_t y, std::int64_t dx, std::int64_t dy) {
    Units p{};
    if (!toUnits(x, y, p)) return false;
    const std::int64_t code = FindControl(p.x, p.y);
    // Wheel turns reach controls only; graphs and other elements ignore them.
    if (code < 0 || code >= kGraphCodes) return false;
    ZvkCon* c = Par_Module::control(Par_Module::ZVKPAR, VoiceNo(), asInt(code));
    return c && c->E_MouseWheel(mL_ID, p.x - c->Left, p.y - c->Top, dx, dy);
}

void Voice_Class::E_MouseEnter() {
    // Acts only in multi mode and only when an Access hook is installed.
    if (Program_Module::Doviz_Mode == Program_Module::kMultiMode && MIDI_Module::hooks.Access)
        MIDI_Module::hooks.Access(kEnterMultiPanel, 0, 0);
}

}  // namespace vx

/*
 * Builds and arranges a layer or voice panel's windowless elements from fixed rows of panel-unit
 * geometry. ConstructorX creates every element, with one set for the program layers 0 and 200 and
 * another for the voice layers, then lays the panel out vertically. SetMe rebuilds a few captions
 * and buttons for a new layer and calls Change_VH, which sizes the canvas, runs Initialize_V or
 * Initialize_H and then applies arrangementVisibility's list in order, so those changes win. Sizes
 * and repaint rectangles are multiplied by ScaleWN through scaled() before they reach the canvas.
 */
#include "editor/voice_panel.h"

#include <cmath>

#include "params/par_module.h"

namespace vx {
namespace {

constexpr Colour kGold = 0xE8BC39;
constexpr Colour kBadge = 0xDCBA45;
constexpr Colour kWhite = 0xFFFFFF;
constexpr Colour kBlack = 0x000000;

// One button's constructor arguments: rectangle in panel units, caption, text size, two colours,
// one grey level, function code and visibility.
struct ButtonRow {
    int left, top, width, height;
    const char* caption;
    int textSize;
    Colour text, alt;
    int grey;  // RC = GC = BC
    int funct;
    bool visible;
};

struct LabelRow {
    int left, top, width, height;
    const char* caption;
    int textSize;
    Colour text;
    bool bold, visible;
};

struct LedRow {
    int left, top, width, height;
    bool visible;
};

constexpr ButtonRow kSequencerButton{914, 52, 82, 18, "SEQUENCER", 11, kGold, 0xF3DE9E, 96, 140, true};
constexpr ButtonRow kAssignButton{1028, 329, 95, 18, "Assign Params", 11, kGold, kGold, 96, 121, true};
constexpr ButtonRow kArrowButton{606, 63, 18, 18, "", 0, kGold, kBlack, 96, 150, true};
constexpr ButtonRow kToLayerB{606, 83, 60, 18, "Layer B", 11, kGold, kBlack, 96, 111, true};
constexpr ButtonRow kToLayerA{606, 83, 60, 18, "Layer A", 11, kGold, kBlack, 96, 110, true};
// Hidden 1x1 button with code 0 that fills TBarL 1-3 on program layers, so those slots are never
// null.
constexpr ButtonRow kButtonPlaceholder{0, 0, 1, 1, "", 0, kGold, kBlack, 0, 0, false};
// Spaced 65 units apart, with codes 100-103.
constexpr std::array<ButtonRow, 4> kVoiceButtons{{
    {606, 110, 60, 18, "Voice 1", 11, kGold, kBlack, 96, 100, true},
    {671, 110, 60, 18, "Voice 2", 11, kGold, kBlack, 96, 101, true},
    {736, 110, 60, 18, "Voice 3", 11, kGold, kBlack, 96, 102, true},
    {801, 110, 60, 18, "Voice 4", 11, kGold, kBlack, 96, 103, true},
}};
// Replaces kArrowButton's top of 63 on voice layers.
constexpr int kCombosArrowTop = 73;

constexpr LabelRow kPushIt{1017, 176, 60, 16, "PUSH IT!", 12, kWhite, true, true};
constexpr LabelRow kLayerBadge{631, 48, 40, 35, "", 22, kBadge, true, true};
// The top SetMe gives the layer badge, instead of the 48 ConstructorX uses.
constexpr int kLayerBadgeTopRebuilt = 50;
constexpr LabelRow kVoiceBadge{631, 60, 40, 35, "", 22, kBadge, true, true};
constexpr LabelRow kSyncAdj{599, 106, 52, 13, "Sync Adj.", 11, kWhite, false, true};
constexpr LabelRow kSyncAdjust{615, 132, 52, 13, "Sync Adjust:", 11, kWhite, false, true};
constexpr LabelRow kSplitNote{680, 124, 21, 14, "C#2", 12, kWhite, true, true};
constexpr LabelRow kSplitCaption{599, 127, 52, 13, "Split Point:", 11, kWhite, false, true};
constexpr LabelRow kLabelPlaceholder{0, 0, 0, 0, "", 0, kWhite, false, false};

constexpr LedRow kProgramSyncLed{656, 107, 20, 11, true};
constexpr LedRow kLedPlaceholder{0, 0, 0, 0, false};
constexpr std::array<LedRow, 4> kComboSyncLeds{{
    {625, 147, 20, 11, true},
    {691, 147, 20, 11, true},
    {755, 147, 20, 11, true},
    {821, 147, 20, 11, true},
}};

// Left and top for each of the three graphs, indexed like EnvC, one set per arrangement.
constexpr std::array<std::array<int, 2>, 3> kGraphsVertical{{{348, 181}, {348, 346}, {348, 510}}};
constexpr std::array<std::array<int, 2>, 3> kGraphsHorizontal{{{1481, 17}, {2054, 19}, {2627, 20}}};

// Parameter controls 111-114 of the row, moved off the panel by placeAssignOutside.
constexpr int kAssignFirst = 111, kAssignLast = 114;

// Each call makes a new object, so a rebuilt slot loses any caption, picture or visibility set on
// the one it replaces.
std::shared_ptr<ButtonClass_V> makeButton(const ButtonRow& r) {
    auto b = std::make_shared<ButtonClass_V>();
    b->Constructor(r.left, r.top, r.width, r.height, r.caption, r.textSize, r.text, r.alt, r.grey, r.grey, r.grey,
                   r.funct, r.visible);
    return b;
}

// The white second colour and the false flag are fixed for every label.
std::shared_ptr<LabelClass_V> makeLabel(const LabelRow& r, const std::string& caption, int top) {
    auto l = std::make_shared<LabelClass_V>();
    l->Constructor(r.left, top, r.width, r.height, caption, r.textSize, r.text, kWhite, false, r.bold, r.visible);
    return l;
}
std::shared_ptr<LabelClass_V> makeLabel(const LabelRow& r) { return makeLabel(r, r.caption, r.top); }

std::shared_ptr<LedClass_V> makeLed(const LedRow& r) {
    auto led = std::make_shared<LedClass_V>();
    led->Constructor(r.left, r.top, r.width, r.height, r.visible);
    return led;
}

// Integer division: 512 gives "V-1", 768 "V-2" and 1280 "V-4".
std::string voiceBadge(std::int64_t layerId) { return "V-" + std::to_string((layerId - 256) / 256); }

// Truncates toward zero: 23 at 0.75 gives 17, and -3 at 0.5 gives -1.
int scaled(std::int64_t v, float scale) {
    return static_cast<int>(std::trunc(static_cast<double>(v) * static_cast<double>(scale)));
}

// Clears BlockMe on every way out of the arrangement switch.
struct BlockGuard {
    // The destructor clears the flag even if the switch throws.
    bool& flag;
    ~BlockGuard() { flag = false; }
};

}  // namespace

bool Voice_Class::validLayerId(std::int64_t id) {
    return id == 0 || id == 200 || id == 512 || id == 768 || id == 1024 || id == 1280;
}

// Vertical lists only show and horizontal lists hide, except for the arrow, button 6, which is
// shown horizontally on ids 0 and 512. Ids other than 0, 200 and 512 take the last branch. The
// vertical lists leave button 6 alone because Change_VH shows it directly.
std::vector<VisibilityChange> arrangementVisibility(bool horizontal, std::int64_t id) {
    using E = PanelElement;
    auto buttons = [](bool show) {
        std::vector<VisibilityChange> v;
        for (int i = 0; i < 4; ++i) v.push_back({E::Button, i, show});
        return v;
    };
    auto leds = [](bool show) {
        std::vector<VisibilityChange> v;
        for (int i = 0; i < 4; ++i) v.push_back({E::Led, i, show});
        return v;
    };
    auto join = [](std::vector<VisibilityChange> a, const std::vector<VisibilityChange>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    if (!horizontal) {
        if (id == 0) return {{E::Button, 0, true}};
        if (id == 200)
            return {{E::Lcd, 0, true}, {E::Selector, 0, true}, {E::Button, 0, true},
                    {E::Led, 0, true}, {E::Label, 1, true},    {E::Label, 2, true}};
        if (id == 512) return join({{E::Label, 1, true}}, buttons(true));
        return join(join({{E::Label, 1, true}}, buttons(true)), leds(true));
    }
    if (id == 0) return {{E::Button, 6, true}, {E::Button, 0, false}};
    if (id == 200)
        return {{E::Lcd, 0, false},   {E::Selector, 0, false}, {E::Button, 0, false}, {E::Led, 0, false},
                {E::Label, 2, false}, {E::Label, 1, false},    {E::Button, 6, false}};
    if (id == 512) return join({{E::Button, 6, true}}, buttons(false));
    return join(join({{E::Label, 1, false}, {E::Button, 6, false}}, buttons(false)), leds(false));
}

bool Voice_Class::ConstructorX(std::int64_t voice, float scale, std::int64_t layerId, std::int64_t, std::int64_t,
                               std::int64_t width, std::int64_t height) {
    // Checked before any member is written, so a refused call changes nothing; the left and top
    // arguments are unused, and the canvas keeps its current position.
    if (voice < 0 || voice >= Par_Module::kPanels || !validLayerId(layerId)) return false;
    mVoiceNo = voice;
    ScaleWN = scale;
    mL_ID = layerId;

    // Each call creates three new graphs with TypeX 0-2.
    for (int i = 0; i < 3; ++i) {
        auto graph = std::make_shared<EnvClassV>();
        graph->E_Open();
        graph->TypeX = i;
        graph->LayerID = layerId;
        EnvC[static_cast<std::size_t>(i)] = std::move(graph);
    }
    TBarL[4] = makeButton(kSequencerButton);
    TBarL[5] = makeButton(kAssignButton);
    TBarL[6] = makeButton(kArrowButton);
    StatT[4] = makeLabel(kPushIt);

    ParS = std::make_shared<ParaLedClass_V>();
    Zones = std::make_shared<ZoneKeyClass_V>();
    LCD_M = std::make_shared<LCDClass_V>();
    if (isProgramLayer(layerId)) {
        LCD_M->Constructor(674, 60, 188, 41, LCDClass_V::kFull, true);
        Zones->Constructor(599, 141, 269, 28, true);
        // Layer 0 gets the button to Layer B, and layer 200 the one to Layer A.
        TBarL[0] = makeButton(layerId == 0 ? kToLayerB : kToLayerA);
        for (int i = 1; i < 4; ++i) TBarL[static_cast<std::size_t>(i)] = makeButton(kButtonPlaceholder);
        StatT[0] = makeLabel(kLayerBadge, layerId == 0 ? "A" : "B", kLayerBadge.top);
        StatT[1] = makeLabel(kSyncAdj);
        StatT[2] = makeLabel(kSplitNote);
        StatT[3] = makeLabel(kSplitCaption);
        SLed[0] = makeLed(kProgramSyncLed);
        for (int i = 1; i < 4; ++i) SLed[static_cast<std::size_t>(i)] = makeLed(kLedPlaceholder);
        ParS->Constructor(732, 107, 85, 36, true);
    } else {
        // Layer 512 gets the full-height LCD, and the other voice layers the compact one.
        if (layerId == 512)
            LCD_M->Constructor(674, 60, 188, 41, LCDClass_V::kFull, true);
        else
            LCD_M->Constructor(674, 72, 188, 19, LCDClass_V::kCompact, true);
        for (int i = 0; i < 4; ++i)
            TBarL[static_cast<std::size_t>(i)] = makeButton(kVoiceButtons[static_cast<std::size_t>(i)]);
        StatT[0] = makeLabel(kVoiceBadge, voiceBadge(layerId), kVoiceBadge.top);
        // Only after makeButton at kArrowButton's top, which this overwrites.
        TBarL[6]->TOP = kCombosArrowTop;
        for (int i = 0; i < 4; ++i)
            SLed[static_cast<std::size_t>(i)] = makeLed(kComboSyncLeds[static_cast<std::size_t>(i)]);
        StatT[1] = makeLabel(kSyncAdjust);
        StatT[2] = makeLabel(kLabelPlaceholder);
        StatT[3] = makeLabel(kLabelPlaceholder);
        // Created zero-sized and hidden, so the pointers are never null on voice layers.
        ParS->Constructor(0, 0, 0, 0, false);
        Zones->Constructor(0, 0, 0, 0, false);
    }

    // Only width and height are scaled; this ends in the vertical layout without setting H_O_R.
    setBounds(canvas_.left(), canvas_.top(), width, height);
    Initialize_V();
    return true;
}

// Rebuilds only buttons 4 and 5, button 0 and label 0 on program layers, or labels 0 and 1 on
// voice layers; the other elements, and a button 0 already built for a voice layer, stay as they
// are.
bool Voice_Class::SetMe(std::int64_t voice, std::int64_t layerId, bool horizontal) {
    if (voice < 0 || voice >= Par_Module::kPanels || !validLayerId(layerId)) return false;
    mVoiceNo = voice;
    mL_ID = layerId;
    // Null-checked because SetMe can run before ConstructorX has created the graphs.
    for (auto& graph : EnvC)
        if (graph) graph->LayerID = layerId;
    TBarL[4] = makeButton(kSequencerButton);
    TBarL[5] = makeButton(kAssignButton);
    if (layerId == 0) {
        TBarL[0] = makeButton(kToLayerB);
        StatT[0] = makeLabel(kLayerBadge, "A", kLayerBadgeTopRebuilt);
    } else if (layerId == 200) {
        TBarL[0] = makeButton(kToLayerA);
        StatT[0] = makeLabel(kLayerBadge, "B", kLayerBadgeTopRebuilt);
    } else {
        StatT[0] = makeLabel(kVoiceBadge, voiceBadge(layerId), kVoiceBadge.top);
        StatT[1] = makeLabel(kSyncAdjust);
    }
    Change_VH(horizontal);
    return true;
}

void Voice_Class::HideMe() {
    // This clears the widget's shown_ flag, so paintEvent skips the panel and isShown answers
    // false.
    canvas_.setVisible(false);
    canvas_.setLeft(kOutOfSight);
}

void Voice_Class::setBounds(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
    // At scale 0.5 the vertical 1148 by 670 becomes a 574 by 335 canvas.
    canvas_.place(static_cast<int>(left), static_cast<int>(top), scaled(width, ScaleWN), scaled(height, ScaleWN));
}

void Voice_Class::reDraw(bool erase) { canvas_.invalidate(erase); }

void Voice_Class::reDrawRect(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height, bool erase) {
    canvas_.invalidateRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                           static_cast<int>(height), erase);
}

void Voice_Class::TBarL_Caption(int index, const std::string& text) {
    if (index < 0 || index >= static_cast<int>(TBarL.size())) return;
    auto& b = TBarL[static_cast<std::size_t>(index)];
    if (!b) return;
    b->Caption(text);
    // The button's rectangle is in panel units; invalidateArea scales it.
    invalidateArea(b->LEFT, b->TOP, b->width, b->Height);
}

void Voice_Class::invalidateArea(std::int64_t left, std::int64_t top, std::int64_t width, std::int64_t height) {
    // Each value is scaled on its own: (606, 83, 60, 18) at 0.5 becomes (303, 41, 30, 9).
    reDrawRect(scaled(left, ScaleWN), scaled(top, ScaleWN), scaled(width, ScaleWN), scaled(height, ScaleWN), false);
}

void Voice_Class::placeArrowPicture(const char* file) {
    if (!TBarL[6]) return;
    // When the file has no picture, the button keeps the picture it had.
    if (auto picture = canvas_.picture(file)) TBarL[6]->Set_Picture(std::move(picture));
}

void Voice_Class::placeAssignOutside() {
    for (int i = kAssignFirst; i <= kAssignLast; ++i)
        if (auto* c = Par_Module::control(Par_Module::ZVKPAR, static_cast<int>(mVoiceNo), i)) c->Left = kAssignOutside;
}

void Voice_Class::Initialize_H() {
    Par_Module::InitializeParametersT4H(static_cast<int>(mVoiceNo));
    placeArrowPicture("ButArrBlueRt.png");
    for (std::size_t i = 0; i < EnvC.size(); ++i)
        if (EnvC[i]) {
            EnvC[i]->Left = kGraphsHorizontal[i][0];
            EnvC[i]->Top = kGraphsHorizontal[i][1];
        }
    // Only layer 200 moves the assign controls out in the horizontal arrangement.
    if (mL_ID == 200) placeAssignOutside();
}

void Voice_Class::Initialize_V() {
    Par_Module::InitializeParametersT4V(static_cast<int>(mVoiceNo));
    placeArrowPicture("ButArrBlueDn.png");
    for (std::size_t i = 0; i < EnvC.size(); ++i)
        if (EnvC[i]) {
            EnvC[i]->Left = kGraphsVertical[i][0];
            EnvC[i]->Top = kGraphsVertical[i][1];
        }
    if (TBarL[5]) TBarL[5]->Visible = true;
    if (StatT[4]) {
        StatT[4]->Visible = true;
        StatT[4]->Caption = "PUSH IT!";
    }
    TBarL_Caption(5, "Assign Params");
    placeAssignOutside();
    // On program layers the assign button ends up visible only on layer 0; voice layers keep it
    // visible.
    if (TBarL[5] && (mL_ID == 0 || mL_ID == 200)) TBarL[5]->Visible = mL_ID == 0;
}

void Voice_Class::setVisible(const VisibilityChange& change) {
    // Indexes past an array, or slots still null, are ignored; the index means nothing for Lcd and
    // Selector, and Zones has no element here.
    const auto i = static_cast<std::size_t>(change.index);
    switch (change.element) {
        case PanelElement::Lcd:
            if (LCD_M) LCD_M->Visible = change.show;
            break;
        case PanelElement::Selector:
            if (ParS) ParS->Visible = change.show;
            break;
        case PanelElement::Button:
            if (i < TBarL.size() && TBarL[i]) TBarL[i]->Visible = change.show;
            break;
        case PanelElement::Led:
            if (i < SLed.size() && SLed[i]) SLed[i]->Visible = change.show;
            break;
        case PanelElement::Label:
            if (i < StatT.size() && StatT[i]) StatT[i]->Visible = change.show;
            break;
    }
}

void Voice_Class::Change_VH(bool horizontal) {
    H_O_R = horizontal;
    // BlockMe stays set until the guard clears it at the end of this call, so paintEvent skips the
    // panel while elements are rebuilt.
    BlockMe = true;
    BlockGuard guard{BlockMe};
    if (!horizontal) {
        setBounds(canvas_.left(), canvas_.top(), kVerticalWidth, kVerticalHeight);
        Initialize_V();
        if (TBarL[6]) TBarL[6]->Visible = true;
    } else {
        setBounds(canvas_.left(), canvas_.top(), kHorizontalWidth, kHorizontalHeight);
        Initialize_H();
    }
    // Applied last, in list order, so these changes override what Initialize_V or Initialize_H
    // left.
    for (const auto& change : arrangementVisibility(horizontal, mL_ID)) setVisible(change);
}

}  // namespace vx

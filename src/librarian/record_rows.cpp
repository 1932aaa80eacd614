// The row painters of both records. Each painter gathers its texts (reading
// the record first, so a record without a block raises before anything is
// drawn), then paints the frame every row shares: background, texts,
// separator line.
#include "librarian/record_rows.h"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "records/module_gensupport.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"

namespace vx {

RowKind listRowKind(long long rowHeight) {
    if (rowHeight == 48) return RowKind::Expanded;
    if (rowHeight == 20) return RowKind::NameOnly;
    return RowKind::NameCategory;
}

RowKind dragRowKind(long long pictureHeight) {
    if (pictureHeight == 20) return RowKind::NameOnly;
    if (pictureHeight == 32) return RowKind::NameCategory;
    return RowKind::Expanded;
}

namespace {
namespace C = RowColours;

struct RowText {
    std::string text;
    int x;
    int baseline;
    int size;
    bool bold;
    C::Pair colour;
    int right = 0;  // where another text on its line begins; 0 for none
};

// A surface size with its fraction dropped, kept inside int.
int whole(double size) {
    if (!(size > 0)) return 0;
    if (size >= INT_MAX) return INT_MAX;
    return static_cast<int>(size);
}

int surfaceWidth(const DrawSurface& g) { return whole(g.width()); }

void paintFrame(DrawSurface& g, bool selected, RowKind kind, const std::vector<RowText>& texts) {
    const int w = surfaceWidth(g);
    const int h = whole(g.height());
    if (selected)
        g.fill({0, 0, w, h}, kind == RowKind::NameOnly ? C::kSelectedNameOnlyBackground : C::kSelectedBackground);
    else
        g.drawPicture(SurfacePicture::LcdBackground, {0, 0, kRowPictureWidth, h}, {0, 0, w, h});
    for (const auto& t : texts) {
        if (t.text.empty()) continue;
        if (t.right > 0)
            g.drawTextBefore(t.text, t.x, t.baseline, t.right, {kRowFont, t.size, t.bold}, t.colour.of(selected));
        else
            g.drawText(t.text, t.x, t.baseline, {kRowFont, t.size, t.bold}, t.colour.of(selected));
    }
    g.drawLine(0, h - 1, w, h - 1, C::kSeparator);
}

std::string programLabel(long long bank, long long row) {
    return bank < 0 ? Module_GenSupport::RowNumber(row) : Module_GenSupport::FormatPrg(bank, row);
}

// Name-and-category rows differ between the kinds only in label and name place.
void paintNameCategory(DrawSurface& g, bool selected, const std::string& label, int nameX, const std::string& name,
                       const std::string& category) {
    paintFrame(g, selected, RowKind::NameCategory,
               {{label, 6, 15, 12, false, C::kLabel},
                {name, nameX, 15, 12, false, C::kName},
                {category, 100, 28, 11, false, C::kCategory}});
}

// The plain row number sits two pixels below the name; a bank label on the name's baseline.
void paintNameOnly(DrawSurface& g, bool selected, const std::string& label, bool plainNumber, int nameX,
                   const std::string& name) {
    paintFrame(g, selected, RowKind::NameOnly,
               {{label, 6, plainNumber ? 15 : 13, 12, false, C::kLabel}, {name, nameX, 13, 12, false, C::kName}});
}

constexpr int kProgramNameX = 50;
constexpr int kComboNameX = 32;

}  // namespace

void T4_Program::ROW_DRAW_exp(bool selected, long long bank, long long row, DrawSurface& g) const {
    const int w = surfaceWidth(g);
    const char* arpSeq = Arp_ON() ? "ARP" : SEQ_ON() ? "SEQ" : "";
    paintFrame(g, selected, RowKind::Expanded,
               {{programLabel(bank, row), 6, 15, 12, true, C::kLabel},
                {Name(), kProgramNameX, 15, 12, true, C::kName},
                {Name2(), kProgramNameX, 24, 10, false, C::kSecondName},
                {Category(), 8, 42, 11, false, C::kCategory},
                {AB_MODE(), w - 106, 42, 10, false, C::kABMode},
                {arpSeq, w - 78, 42, 10, false, C::kArpSeq},
                {is_Unison() ? "UNI" : "", w - 54, 42, 10, false, C::kUnison},
                {std::to_string(BPM1()), w - 30, 42, 10, false, C::kTempo}});
}

void T4_Program::ROW_DRAW_ncat(bool selected, long long bank, long long row, DrawSurface& g) const {
    paintNameCategory(g, selected, programLabel(bank, row), kProgramNameX, Name(), Category());
}

void T4_Program::ROW_DRAW_nn(bool selected, long long bank, long long row, DrawSurface& g) const {
    paintNameOnly(g, selected, programLabel(bank, row), bank < 0, kProgramNameX, Name());
}

// The name and the category end where the other voices' names begin.
void T4_Combo::ROW_DRAW_exp(bool selected, long long, long long row, DrawSurface& g) const {
    const int w = surfaceWidth(g);
    const int voices = w - 120;
    paintFrame(g, selected, RowKind::Expanded,
               {{Module_GenSupport::RowNumber(row), 6, 15, 12, true, C::kLabel},
                {Name(), kComboNameX, 15, 12, true, C::kName, voices},
                {Category(), 8, 42, 11, false, C::kCategory, voices},
                {VoiceName(kVoice2), voices, 14, 10, false, C::kSecondName},
                {VoiceName(kVoice3), voices, 28, 10, false, C::kSecondName},
                {VoiceName(kVoice4), voices, 42, 10, false, C::kSecondName}});
}

void T4_Combo::ROW_DRAW_ncat(bool selected, long long, long long row, DrawSurface& g) const {
    paintNameCategory(g, selected, Module_GenSupport::RowNumber(row), kComboNameX, Name(), Category());
}

void T4_Combo::ROW_DRAW_nn(bool selected, long long, long long row, DrawSurface& g) const {
    paintNameOnly(g, selected, Module_GenSupport::RowNumber(row), true, kComboNameX, Name());
}

}  // namespace vx

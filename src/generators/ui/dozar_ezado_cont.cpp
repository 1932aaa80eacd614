/*
 * Builds the assembly panel's widgets over a core AssemblyPanel it owns. createColumns walks the
 * core's row table to place a picker and a caption for each column cell, plus one switch strip per
 * column; createOthers adds the display, the buttons and the hint and status lines. The
 * constructor then fills the core's view callbacks so the core drives the widgets, and the
 * destructor empties them first. Pickers and strips hold references into the model, so the
 * destructor deletes them itself: left to QWidget they would outlive the model member.
 */
#include "generators/ui/dozar_ezado_cont.h"

#include <QLabel>
#include <QPainter>
#include <cstddef>

#include "generators/ui/arp_seq_sw_class.h"
#include "generators/ui/group_prg_class.h"
#include "generators/ui/patch_maker_controls.h"
#include "librarian/ui/qt_draw_surface.h"
#include "widgets/ui/fitted_text.h"
#include "widgets/ui/lcd_class.h"
#include "widgets/ui/name_bytes.h"
#include "widgets/ui/placed_label.h"
#include "widgets/ui/system_font.h"
#include "widgets/ui/window_background.h"

namespace vx {
namespace {

using namespace DozarEzado;
using patch_maker::at;
using patch_maker::button;

constexpr QRgb kCaptionColour = 0xE0E0E0;
constexpr QRgb kHintColour = 0xE5E5E5;
constexpr QRgb kStatusColour = 0xC0C0C0;
constexpr int kCaptionPixels = 12;
constexpr int kTitlePixels = 14;
constexpr int kSequencerPixels = 11;

}  // namespace

DozarEzado_Cont::DozarEzado_Cont(QWidget* parent) : QWidget(parent), model_(std::make_unique<AssemblyPanel>()) {
    setGeometry(0, 0, kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);
    // The model is built in the initialiser list first, since each picker and strip is bound to
    // one of its objects.
    createColumns();
    createOthers();
    auto& view = model_->view;
    // Hint text is taken as Latin-1 and fitted to the label; status text goes through
    // NameBytes::shown.
    view.showHint = [this](const std::string& text) { setFittedText(StatH_, QString::fromLatin1(text.c_str())); };
    view.showStatus = [this](const std::string& text) { Status_->setText(NameBytes::shown(text)); };
    view.showLayout = [this](bool combo) { showLayout(combo); };
    view.showDisplay = [this](const std::string& number, const std::string& name, const std::string& category) {
        // Up to a zero byte: a blank record's name shows nothing.
        auto upToZero = [](const std::string& s) { return NameBytes::shown(s.substr(0, s.find('\0'))); };
        OLED_->Set_Names(upToZero(number), upToZero(name), upToZero(category));
    };
    view.takeFocus = [this] { setFocus(); };
    view.show = [this] { show(); };
}

// The program layout ends where column 3 begins; the combo one 10 pixels
// after the last column's pickers.
void DozarEzado_Cont::showLayout(bool combo) {
    setFittedText(STL_[0], combo ? QStringLiteral("Voice 1") : QStringLiteral("Layer A"));
    setFittedText(STL_[1], combo ? QStringLiteral("Voice 2") : QStringLiteral("Layer B"));
    // The combo layout hides the eighth caption and column A's seventh picker.
    LayerLab_[7]->setVisible(!combo);
    pickers_[0][6]->setVisible(!combo);
    const QWidget* last = pickers_[3][0];
    // For example, with the combo layout the width is the right edge of the fourth column's first
    // picker plus 10; otherwise the panel is cut at the third title's left edge.
    resize(combo ? last->x() + last->width() + 10 : STL_[2]->x(), height());
}

// The controls that show the model go before it.
DozarEzado_Cont::~DozarEzado_Cont() {
    // Emptying the view and ShowFilters stops the model calling back into widgets that are about
    // to go.
    model_->view = {};
    model_->ShowFilters = {};
    // std::exchange nulls each slot as it is deleted, so picker() and ArpSeqSw() answer null
    // rather than a freed pointer for the rest of the teardown.
    for (auto& column : pickers_)
        for (auto*& p : column) delete std::exchange(p, nullptr);
    for (auto*& s : ArpSeqSw_) delete std::exchange(s, nullptr);
}

QLabel* DozarEzado_Cont::caption(const CaptionRef& ref, const char* text, int column, int top) {
    // Titles get 14 pixels and their column's title width, sequencer captions (LayerLabC index 30
    // and up) 11 pixels, the rest 12 pixels and the shared caption width; titles and sequencer
    // captions are bold.
    const bool title = ref.array == LabelArray::STL;
    const bool sequencer = ref.array == LabelArray::LayerLabC && ref.index >= 30;
    const int pixels = title ? kTitlePixels : sequencer ? kSequencerPixels : kCaptionPixels;
    const int width = title ? kTitles[static_cast<std::size_t>(column)].width : kCaptionWidth;
    const char* name = title ? "STL" : ref.array == LabelArray::LayerLab ? "LayerLab" : "LayerLabC";
    QLabel* label = placedLabel(this, name, QString(), QRect(captionLeft(column), top, width, kCaptionHeight), pixels,
                                title || sequencer, QColor(kCaptionColour), Qt::AlignLeft | Qt::AlignVCenter);
    label->setProperty("index", ref.index);
    label->setWordWrap(false);
    setFittedText(label, QString::fromLatin1(text));
    return label;
}

void DozarEzado_Cont::createColumns() {
    for (const ColumnRow& row : rowTable()) {
        for (int c = 0; c < kColumns; ++c) {
            // A negative index means the cell has no picker; its caption may still be placed.
            const int index = pickerIndex(row, c);
            if (index >= 0) {
                auto* p = new GroupPrgClass(*model_->picker(c, index), this);
                // 'A' + c names the column's pickers, so column 2 gives GroupPrgC for each of its
                // pickers.
                p->setObjectName(QStringLiteral("GroupPrg%1").arg(QChar('A' + c)));
                p->move(pickerLeft(c), rowTop(row.row));
                p->MouseEnter = [this, c, index] { model_->GroupPrg_MouseEnter(c, index); };
                p->MouseExit = [this, c, index] { model_->GroupPrg_MouseExit(c, index); };
                pickers_[static_cast<std::size_t>(c)][static_cast<std::size_t>(index)] = p;
            }
            const CaptionRef& ref = row.captions[static_cast<std::size_t>(c)];
            switch (ref.array) {
                case LabelArray::STL: {
                    const Title& t = kTitles[static_cast<std::size_t>(c)];
                    STL_[static_cast<std::size_t>(ref.index)] = caption(ref, t.text, c, t.top);
                    break;
                }
                case LabelArray::LayerLab:
                    // A caption's own top, when non-zero, overrides the row's top.
                    LayerLab_[static_cast<std::size_t>(ref.index)] = caption(ref, row.caption, c,
                                                                             ref.top ? ref.top : rowTop(row.row));
                    break;
                case LabelArray::LayerLabC:
                    LayerLabC_[static_cast<std::size_t>(ref.index)] = caption(ref, row.caption, c,
                                                                              ref.top ? ref.top : rowTop(row.row));
                    break;
                case LabelArray::None:
                    break;
            }
        }
    }
    // Each strip sits at its column's picker left edge, at the shared strip top.
    for (int c = 0; c < kColumns; ++c) {
        auto* s = new ArpSeqSwClass(*model_->strip(c), this);
        s->setObjectName(QStringLiteral("ArpSeqSw"));
        s->move(pickerLeft(c), kStripTop);
        ArpSeqSw_[static_cast<std::size_t>(c)] = s;
    }
}

void DozarEzado_Cont::createOthers() {
    OLED_ = new LCD_Class(this);
    OLED_->setObjectName(QStringLiteral("OLED"));
    OLED_->setGeometry(20, 6, LCD_Class::kWidth, LCD_Class::kHeight);
    OLED_->setFocusPolicy(Qt::NoFocus);
    OLED_->Down = 0;

    ButFLT_ = button(this, "ButFLT", "FILTERS", {255, 2, 78, 20});
    ButWRITE_ = button(this, "ButWRITE", "WRITE", {347, 2, 78, 20});
    ButLIB_ = button(this, "ButLIB", "ADD TO LIBRARY", {437, 2, 121, 20});
    connect(ButFLT_, &AppButtonClass::Click, this, [this] { ButFLT_Click(); });
    connect(ButWRITE_, &AppButtonClass::Click, this, [this] { ButWRITE_Click(); });
    connect(ButLIB_, &AppButtonClass::Click, this, [this] { ButLIB_Click(); });

    StatH_ = placedLabel(this, "StatH", QString(), {255, 28, 313, 20}, kCaptionPixels, false, QColor(kHintColour),
                         Qt::AlignLeft | Qt::AlignVCenter);
    setFittedText(StatH_, QString::fromLatin1(model_->hint().c_str()));
    // The status line starts as an underscore, and then the font from systemFontPixels(0) replaces
    // the 12-pixel font that placedLabel gave it.
    Status_ = placedLabel(this, "Status", QStringLiteral("_"), {80, 653, 910, 20}, kCaptionPixels, false,
                          QColor(kStatusColour), Qt::AlignLeft | Qt::AlignVCenter);
    Status_->setFont(systemFontPixels(0));
}

QLabel* DozarEzado_Cont::STL(long long index) const { return at(STL_, index); }
QLabel* DozarEzado_Cont::LayerLab(long long index) const { return at(LayerLab_, index); }
QLabel* DozarEzado_Cont::LayerLabC(long long index) const { return at(LayerLabC_, index); }
ArpSeqSwClass* DozarEzado_Cont::ArpSeqSw(long long index) const { return at(ArpSeqSw_, index); }

// The column is checked here; at then checks the index within that column.
GroupPrgClass* DozarEzado_Cont::picker(long long column, long long index) const {
    if (column < 0 || column >= kColumns) return nullptr;
    return at(pickers_[static_cast<std::size_t>(column)], index);
}

void DozarEzado_Cont::paintEvent(QPaintEvent*) {
    QPainter g(this);
    // The whole widget gets the shared window background; the child widgets draw over it.
    Prefer_Module::DrawWinBackGround(g, 0, 0, width(), height());
}

}  // namespace vx

/*
 * Builds the step editor's controls once and routes every control signal through atBoundary to a
 * thin handler that forwards it to editor_; the editor calls back through repaintStep,
 * repaintValue, repaintBars, repaintOctave, placeSlider and the piano methods. Painting draws the
 * background into BUFF, copies BUFF onto the window and clears it again, while each child canvas
 * paints its own face from the model. Only one window exists at a time, held in openWindow.
 * Event_Open installs the MIDI ChangeByKey hook and sets Module_Conf::SeqEdit_Win. Event_Close
 * undoes both and forgets the window before Qt deletes it on close.
 */
#include "sequencer/ui/seq_edit_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

#include "app/ui/failure_boundary.h"
#include "editor/module_conf.h"
#include "midi/midi_module.h"
#include "params/declarations.h"
#include "params/part_channels.h"
#include "performance/ui/grand_piano_class.h"
#include "widgets/ui/fitted_text.h"
#include "widgets/ui/host_canvas.h"
#include "widgets/ui/system_font.h"
#include "widgets/ui/up_down_arrows.h"

namespace vx {
namespace {

// The single open editor. SeqEdit() sets it, and Event_Close clears it only when the closing
// window is the one held here.
SeqEditWindow* openWindow = nullptr;

// Gives control-array members names like "SlidS(0)" or "ButS(15)", the array name followed by the
// index in parentheses.
QString memberName(const char* array, int index) { return QString("%1(%2)").arg(array).arg(index); }

}  // namespace

// Creates and shows a window only when none is open. Later calls return the same window without
// showing or raising it again.
SeqEditWindow* SeqEdit::SeqEdit() {
    if (!openWindow) {
        openWindow = new SeqEditWindow;
        openWindow->show();
    }
    return openWindow;
}

SeqEditWindow* SeqEdit::current() { return openWindow; }

// The track check runs first, so a rejected base or track never creates a window.
void SeqEdit::ShowSE(int layerBase, int track) {
    if (!showsTrack(layerBase, track)) return;
    SeqEdit()->ShowSE(layerBase, track);
}

// Layout, then CreateControls, which must come before OfsKey_Open because that reads OfsKey_ and
// the model. Event_Open comes last and hands the window to the MIDI hook.
SeqEditWindow::SeqEditWindow() : QWidget(nullptr) {
    Layout();
    CreateControls();
    OfsKey_Open();
    Event_Open();
}

SeqEditWindow::~SeqEditWindow() {
    // A window destroyed without being closed lets go of the MIDI input too.
    if (open_) Event_Close();
}

void SeqEditWindow::Layout() {
    // The title bar offers close and minimize only, with no maximize, to match the fixed size set
    // below.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    // Closing deletes the window. closeEvent runs Event_Close first, so openWindow never holds a
    // deleted window.
    setAttribute(Qt::WA_DeleteOnClose);
    // The whole window is painted from BUFF.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
    setWindowTitle("Sequencer Edit");
    setFixedSize(kWidth, kHeight);
}

void SeqEditWindow::CreateControls() {
    // place names a control and sets its pixel rectangle. canvas also creates a HostCanvas that
    // carries its array index.
    auto place = [](QWidget* w, const QString& name, QRect at) {
        w->setObjectName(name);
        w->setGeometry(at);
    };
    auto canvas = [&](const QString& name, int index, QRect at) {
        auto* c = new HostCanvas(index, this);
        place(c, name, at);
        return c;
    };

    GrandP_ = new GrandPiano_Class(this);
    // The piano spans x 57 to 811, between the two octave buttons at 33 and 815.
    place(GrandP_, "GrandP", {57, 250, 754, 92});
    GrandP_->setBackcolor(QColor::fromRgb(kPianoBack));
    GrandP_->setDragMe(false);
    // The lit key is the step's note: pressing it enters that note again.
    GrandP_->keys().PressEntersLastN = true;
    // Both key signals pass through the failure boundary. Only Key_ON changes a step.
    connect(GrandP_, &GrandPiano_Class::Key_OFF, this,
            [this](qint64 k) { atBoundary([this, k] { GrandP_Key_OFF(k); }); });
    connect(GrandP_, &GrandPiano_Class::Key_ON, this,
            [this](qint64 k) { atBoundary([this, k] { GrandP_Key_ON(k); }); });

    for (int i = 0; i < 2; ++i) {
        HostCanvas* b = canvas(memberName("ButO", i), i, {i == 0 ? 33 : 815, 252, 20, 90});
        // Whatever the editor returns decides whether this canvas also delivers the matching
        // MouseUp.
        b->MouseDown = [this, i](int, int) { return ButO_MouseDown(i); };
        b->MouseUp = [this, i](int, int) { ButO_MouseUp(i); };
        b->Paint = [this, i](QPainter& g) { ButO_Paint(i, g); };
        ButO_[static_cast<std::size_t>(i)] = b;
    }
    // Step buttons sit at y 186 and value boxes at y 206, sharing kButtonLefts, so each value box
    // lies under its step button.
    for (int i = 0; i < SeqEdit::kSteps; ++i) {
        HostCanvas* b = canvas(memberName("ButS", i), i, {kButtonLefts[static_cast<std::size_t>(i)], 186, 40, 19});
        b->Paint = [this, i](QPainter& g) { ButS_Paint(i, g); };
        // Step buttons react on press only and register no MouseUp.
        b->MouseDown = [this, i](int, int) { return ButS_MouseDown(i); };
        ButS_[static_cast<std::size_t>(i)] = b;
    }
    // The key-name bar ends at y 250, where the piano starts. The number bar starts at 343, one
    // pixel below the piano's bottom edge at 342.
    KBar_ = canvas("KBar", 0, {33, 234, 802, 16});
    KBar_->Paint = [this](QPainter& g) { KBar_Paint(g); };
    NBar_ = canvas("NBar", 0, {33, 343, 802, 16});
    NBar_->Paint = [this](QPainter& g) { NBar_Paint(g); };
    for (int i = 0; i < SeqEdit::kSteps; ++i) {
        HostCanvas* b = canvas(memberName("ButN", i), i, {kButtonLefts[static_cast<std::size_t>(i)], 206, 40, 19});
        b->Paint = [this, i](QPainter& g) { ButN_Paint(i, g); };
        ButN_[static_cast<std::size_t>(i)] = b;
    }

    PushButton1_ = new QPushButton("OK", this);
    place(PushButton1_, "PushButton1", {755, 397, 80, 20});
    PushButton1_->setFont(systemFontPixels(11));
    // Neither default nor auto-default, so Enter in the window does not press OK.
    PushButton1_->setAutoDefault(false);
    PushButton1_->setDefault(false);
    connect(PushButton1_, &QPushButton::clicked, this, [this] { atBoundary([this] { PushButton1_Action(); }); });

    TransS_ = new UpDownArrows(this);
    // TransS and TransO sit side by side under the "Xpose:" caption drawn at x 813.
    place(TransS_, "TransS", {814, 115, 13, 23});
    connect(TransS_, &UpDownArrows::Down, this, [this] { atBoundary([this] { TransS_Down(); }); });
    connect(TransS_, &UpDownArrows::Up, this, [this] { atBoundary([this] { TransS_Up(); }); });
    TransO_ = new UpDownArrows(this);
    place(TransO_, "TransO", {833, 115, 13, 23});
    connect(TransO_, &UpDownArrows::Down, this, [this] { atBoundary([this] { TransO_Down(); }); });
    connect(TransO_, &UpDownArrows::Up, this, [this] { atBoundary([this] { TransO_Up(); }); });

    OfsKey_ = new QComboBox(this);
    place(OfsKey_, "OfsKey", {99, 368, 72, 20});
    OfsKey_->setEditable(false);
    OfsKey_->setFont(systemFontPixels(0));
    // Row order follows kOffsetRows, and OfsKey_Open and OfsKey_Change treat a row index as
    // KeyOffset + kNoneRow.
    for (const char* row : SeqEdit::kOffsetRows) OfsKey_->addItem(row);
    // Connected after the rows are added. Setting the row in OfsKey_Open therefore passes through
    // OfsKey_Change to the editor whenever the row actually changes.
    connect(OfsKey_, &QComboBox::currentIndexChanged, this, [this] { atBoundary([this] { OfsKey_Change(); }); });

    StaticText1_ = new QLabel("Key offset:", this);
    place(StaticText1_, "StaticText1", {33, 369, 66, 20});
    // Grey caption text on the window's dark background, which the window paints itself.
    QPalette text = StaticText1_->palette();
    text.setColor(QPalette::WindowText, QColor::fromRgb(0xC0C0C0));
    StaticText1_->setPalette(text);
    QFont arial("Arial");
    arial.setPixelSize(11);
    StaticText1_->setFont(arial);
    StaticText1_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    StaticText1_->setWordWrap(false);

    AutoI_ = new QCheckBox(this);
    place(AutoI_, "AutoI", {42, 403, 11, 11});
    // Starts checked. autoIncrement reads the box live, so the user's choice applies to the next
    // entered note.
    AutoI_->setChecked(true);

    for (int i = 0; i < SeqEdit::kSteps; ++i) {
        auto* s = new QScrollBar(Qt::Vertical, this);
        place(s, memberName("SlidS", i), {kSliderLefts[static_cast<std::size_t>(i)], 21, 16, 153});
        // The range 0 to 127 covers every value a step can take. The page step moves the slider 12
        // values at a time.
        s->setRange(0, 127);
        s->setSingleStep(1);
        s->setPageStep(12);
        s->setValue(0);
        s->setTracking(true);
        s->setFocusPolicy(Qt::StrongFocus);
        // User moves reach SlidS_ValueChanged. Moves made by the editor go through placeSlider,
        // which blocks this signal.
        connect(s, &QScrollBar::valueChanged, this, [this, i] { atBoundary([this, i] { SlidS_ValueChanged(i); }); });
        SlidS_[static_cast<std::size_t>(i)] = s;
    }
}

// Releases are ignored, and only a key press enters a note into the step.
void SeqEditWindow::GrandP_Key_OFF(qint64) {}
void SeqEditWindow::GrandP_Key_ON(qint64 key) { editor_.GrandP_Key_ON(key); }
bool SeqEditWindow::ButO_MouseDown(int index) { return editor_.ButO_MouseDown(index); }
void SeqEditWindow::ButO_MouseUp(int index) { editor_.ButO_MouseUp(index); }
bool SeqEditWindow::ButS_MouseDown(int index) { return editor_.ButS_MouseDown(index); }
void SeqEditWindow::TransS_Down() { editor_.TransS_Down(); }
void SeqEditWindow::TransS_Up() { editor_.TransS_Up(); }
void SeqEditWindow::TransO_Down() { editor_.TransO_Down(); }
void SeqEditWindow::TransO_Up() { editor_.TransO_Up(); }
// Passes the combo row index, not the offset, on to the editor.
void SeqEditWindow::OfsKey_Change() { editor_.OfsKey_Change(OfsKey_->currentIndex()); }
// Reads the slider's current value rather than a signal argument, so the editor gets the position
// after the move.
void SeqEditWindow::SlidS_ValueChanged(int index) { editor_.SlidS_ValueChanged(index, SlidS(index)->value()); }
void SeqEditWindow::ChangeStepVal(int step, int value) { editor_.ChangeStepVal(step, value); }
void SeqEditWindow::ChangeByKey(int note) { editor_.ChangeByKey(note); }
void SeqEditWindow::IncrementSteps() { editor_.IncrementSteps(); }

// close() triggers closeEvent, so Event_Close runs before the window is deleted.
void SeqEditWindow::PushButton1_Action() { close(); }

namespace {

constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kGrey = 0x808080;
constexpr QRgb kInstruction = 0xCC941E;
constexpr QRgb kLight = 0x3D91ED;
constexpr QRgb kShade = 0x0E4D91;
constexpr QRgb kRaisedFill = 0x07274B;
constexpr QRgb kPressedFill = 0x041A31;
constexpr QRgb kRaisedName = 0x04C8A6;

// Sets the font and pen on every call, so a caller's earlier pen never leaks into the text.
void text(QPainter& g, int pixels, QRgb colour, int x, int y, const std::string& s) {
    g.setFont(systemFontPixels(pixels));
    g.setPen(QColor::fromRgb(colour));
    g.drawText(x, y, QString::fromStdString(s));
}

void line(QPainter& g, QRgb colour, int x1, int y1, int x2, int y2) {
    g.setPen(QColor::fromRgb(colour));
    g.drawLine(x1, y1, x2, y2);
}

// A name from one of the note tables; empty outside it.
template <std::size_t N>
std::string entry(const std::array<std::string, N>& table, long long index) {
    // For example, an index of -1 or N yields an empty name, so a step value outside the table
    // paints no label instead of reading past the array.
    return index >= 0 && index < static_cast<long long>(N) ? table[static_cast<std::size_t>(index)] : std::string();
}

}  // namespace

// BUFF holds only the background and its fixed captions. Controls paint themselves on top.
void SeqEditWindow::PaintBUFF() {
    QPainter g(&BUFF_);
    paintBackground(g);
}

void SeqEditWindow::paintBackground(QPainter& g) const {
    g.fillRect(0, 0, kWidth, kHeight, QColor::fromRgb(kBackground));
    text(g, 12, kInstruction, 210, 382,
         "To change Sequencer Step values select a step and press keys on your keyboard.");
    for (int i = 0; i < SeqEdit::kSteps; ++i)
        text(g, 12, kWhite, kSliderLefts[static_cast<std::size_t>(i)] + (i < 9 ? 7 : 4), 20,
             std::to_string(i + 1) + ".");
    text(g, 10, kWhite, 813, 105, "Xpose:");
    // Placed relative to the check box, so moving AutoI moves its caption with it.
    text(g, 10, kWhite, AutoI_->x() + 18, AutoI_->y() + 8, "Auto Increment");
}

void SeqEditWindow::ButS_Paint(int index, QPainter& g) {
    const HostCanvas* b = ButS(index);
    // The step at Cur_Pos is drawn pressed and every other step raised, so changing Cur_Pos needs
    // a repaint of both the old and the new button.
    if (index == model().Cur_Pos)
        ButS_Dn(g, index, 0, 0, b->width(), b->height());
    else
        ButS_Up(g, index, 0, 0, b->width(), b->height());
}

void SeqEditWindow::ButS_Up(QPainter& g, int step, int left, int top, int w, int h) {
    stepFace(g, step, left, top, w, h, false);
}

void SeqEditWindow::ButS_Dn(QPainter& g, int step, int left, int top, int w, int h) {
    stepFace(g, step, left, top, w, h, true);
}

void SeqEditWindow::stepFace(QPainter& g, int step, int left, int top, int w, int h, bool pressed) const {
    // An out-of-range step draws nothing, which keeps StepVal from being indexed out of bounds.
    if (step < 0 || step >= SeqEdit::kSteps) return;
    g.save();
    g.translate(left, top);
    g.setBrush(Qt::NoBrush);
    g.setPen(QColor::fromRgb(kBlack));
    g.drawRect(0, 0, w - 1, h - 1);
    // Pressed swaps the light and shade edges, turning the raised bevel into a sunken one.
    const QRgb topLeft = pressed ? kShade : kLight;
    const QRgb bottomRight = pressed ? kLight : kShade;
    line(g, topLeft, 1, 1, w - 2, 1);
    line(g, topLeft, 1, 1, 1, h - 3);
    line(g, bottomRight, w - 3, 1, w - 3, h - 3);
    line(g, bottomRight, 1, h - 3, w - 3, h - 3);
    g.fillRect(2, 2, w - 5, h - 5, QColor::fromRgb(pressed ? kPressedFill : kRaisedFill));
    // The label is the note name for the step's value, and it stays blank when the value falls
    // outside KeyListSeq.
    const std::string name = entry(Declarations::KeyListSeq, model().StepVal[static_cast<std::size_t>(step)]);
    // The name ends a pixel before the right shading line (at w - 3), raised
    // or pressed alike: the widest ("D#0+") is narrowed rather than run over
    // the face's edge.
    const int room = (w - 3) - 1 - 10;
    g.setFont(systemFontPixels(11));
    g.setPen(QColor::fromRgb(pressed ? kWhite : kRaisedName));
    drawTextWithin(g, pressed ? QPointF(10, 14) : QPointF(9, 13), room, QString::fromStdString(name));
    g.restore();
}

void SeqEditWindow::ButN_Paint(int index, QPainter& g) {
    if (index < 0 || index >= SeqEdit::kSteps) return;
    // Shows the raw step value as a number, the same value whose name the step button shows.
    text(g, 10, kWhite, 10, 14, std::to_string(model().StepVal[static_cast<std::size_t>(index)]));
}

void SeqEditWindow::ButO_Paint(int index, QPainter& g) {
    if (index < 0 || index > 1) return;
    const HostCanvas* b = ButO(index);
    const int w = b->width();
    const int h = b->height();
    const bool down = model().ButO_Down[static_cast<std::size_t>(index)];
    // A held octave button draws black top-left and grey bottom-right, reversing the bevel of the
    // released state.
    const QRgb a = down ? kBlack : kGrey;
    const QRgb c = down ? kGrey : kBlack;
    line(g, a, 0, 0, w, 0);
    line(g, a, 0, 0, 0, h);
    line(g, c, w - 1, 0, w - 1, h - 1);
    line(g, c, 0, h - 1, w, h - 1);
}

void SeqEditWindow::KBar_Paint(QPainter& g) {
    for (int i = 0; i < 7; ++i)
        text(g, 12, kWhite, 20 + 125 * i, 10, entry(Key_Piano_Module::KeyListCol, 12LL * model().transp + 12LL * i));
}

void SeqEditWindow::NBar_Paint(QPainter& g) {
    // Uses the same octave starts as KBar but writes them as numbers. For example, transp 2 gives
    // 24 to 96.
    for (int i = 0; i < 7; ++i) text(g, 12, kWhite, 20 + 125 * i, 10, std::to_string(12 * model().transp + 12 * i));
}

void SeqEditWindow::repaintStep(int step) {
    // Out-of-range steps are ignored, so the editor may pass any index without hitting at()'s
    // bounds check.
    if (step >= 0 && step < SeqEdit::kSteps) ButS(step)->update();
}

void SeqEditWindow::repaintValue(int step) {
    if (step >= 0 && step < SeqEdit::kSteps) ButN(step)->update();
}

void SeqEditWindow::repaintBars() {
    KBar_->update();
    NBar_->update();
}

void SeqEditWindow::repaintOctave(int button) {
    if (button == 0 || button == 1) ButO(button)->update();
}

// Maps the model's offset to a row. For example, KeyOffset 0 selects the kNoneRow row.
void SeqEditWindow::OfsKey_Open() { OfsKey_->setCurrentIndex(model().KeyOffset + SeqEdit::kNoneRow); }

void SeqEditWindow::ShowSE(int layerBase, int track) { editor_.ShowSE(layerBase, track); }

void SeqEditWindow::placeSlider(int step, int position) {
    // The window's own moves are not the user's: the slider handler stays out.
    const QSignalBlocker quiet(SlidS(step));
    SlidS(step)->setValue(position);
}

void SeqEditWindow::pianoKeyDown(int key) { GrandP_->PaintKeyDN(key, true); }
void SeqEditWindow::pianoKeyUp(int key) { GrandP_->PaintKeyUP(key, true); }
bool SeqEditWindow::autoIncrement() const { return AutoI_->isChecked(); }

void SeqEditWindow::showAndRaise() {
    // Clears only the minimized bit and keeps any other window state, then brings the window to
    // the front and gives it focus.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void SeqEditWindow::Event_Open() {
    // Sized to the whole fixed window, because Event_Paint copies it at 0, 0.
    BUFF_ = QImage(kWidth, kHeight, QImage::Format_RGB32);
    BUFF_.fill(kBackground);
    open_ = true;
    // From here on, MIDI notes reach this window's ChangeByKey until Event_Close clears the hook.
    MIDI_Module::hooks.ChangeByKey = [this](int note) { ChangeByKey(note); };
    Module_Conf::SeqEdit_Win = true;
}

// The flag goes first: a note that arrives while the window is going away
// must not reach it.
void SeqEditWindow::Event_Close() {
    Module_Conf::SeqEdit_Win = false;
    MIDI_Module::hooks.ChangeByKey = nullptr;
    open_ = false;
    // A window that was replaced as the open one leaves the current pointer alone.
    if (openWindow == this) openWindow = nullptr;
}

void SeqEditWindow::Event_Paint(QPainter& g) {
    // Rebuilt on every paint and refilled after copying, so nothing drawn into BUFF survives to
    // the next paint.
    PaintBUFF();
    g.drawImage(0, 0, BUFF_);
    BUFF_.fill(kBackground);
}

void SeqEditWindow::paintEvent(QPaintEvent*) {
    QPainter g(this);
    // A failure while painting stays inside the boundary. The painter g still ends with this
    // function.
    atBoundary([&] { Event_Paint(g); });
}

void SeqEditWindow::closeEvent(QCloseEvent* event) {
    // open_ guards against running Event_Close twice. The destructor checks the same flag.
    if (open_) atBoundary([this] { Event_Close(); });
    QWidget::closeEvent(event);
}

}  // namespace vx

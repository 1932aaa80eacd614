/*
 * Runs the floating Sequencer Functions tool window over a SeqFn model. The window holds at most
 * one instance in theWindow, which ShowMe creates or reuses and points at a layer base. Each
 * control passes its action through atBoundary to model_, and showModel then copies the model's
 * two slider positions and labels back with the sliders' signals blocked. Activation changes tell
 * the model when the window gains or loses focus. The first close clears theWindow and calls the
 * model's Event_Close once, and the destructor covers destruction without a close. Buttons and
 * sliders take no focus, so typed keys reach keyPressEvent and the note player.
 */
#include "sequencer/ui/seq_fn_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStandardItemModel>

#include "app/ui/failure_boundary.h"
#include "editor/ui/main_window.h"
#include "params/ui/center_with_size.h"
#include "performance/ui/typed_key.h"
#include "sequencer/seq_ae_panel.h"
#include "widgets/ui/list_box_class.h"
#include "widgets/ui/system_font.h"
#include "widgets/ui/up_down_arrows.h"

namespace vx {
namespace {

// Cleared as the window closes, before Qt deletes it, so that a request in
// between makes a new one.
QPointer<SeqFnWindow> theWindow;

// Same naming as the editor's arrays. For example, memberName("SeqNu", 2) gives "SeqNu(2)".
QString memberName(const char* array, int index) { return QString("%1(%2)").arg(array).arg(index); }

// The chord and function lists: dark cells, white text, black text on the
// selected row, which keeps the list's own highlight.
class FunctionList : public List_BoxClass {
public:
    static constexpr int kRowHeight = 14;
    static constexpr int kTextPixels = 11;
    static constexpr QRgb kCellBack = 0x3D3D3D, kText = 0xFFFFFF, kSelectedText = 0x000000;

    // Each row becomes a read-only, non-draggable item, appended in the table's order, so a row
    // index in List_CellClick equals the index into the table.
    template <std::size_t N>
    FunctionList(QWidget* parent, const std::array<const char*, N>& rows) : List_BoxClass(parent) {
        for (const char* row : rows) {
            auto* item = new QStandardItem(QString::fromUtf8(row));
            item->setEditable(false);
            item->setDragEnabled(false);
            standardModel()->appendRow(item);
        }
        style();
    }

    void style() {
        horizontalHeader()->hide();
        horizontalHeader()->setStretchLastSection(true);
        horizontalHeader()->setSectionsMovable(false);
        horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        setShowGrid(true);
        setGridStyle(Qt::DotLine);
        setFrameShape(QFrame::Box);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setDragEnabled(false);
        setDragDropMode(QAbstractItemView::NoDragDrop);
        verticalHeader()->setMinimumSectionSize(1);
        // Fixed 14-pixel rows, with the minimum size lowered to 1 so the header cannot enforce a
        // larger height.
        verticalHeader()->setDefaultSectionSize(kRowHeight);
        verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        setFont(systemFontPixels(kTextPixels));
        setTypedKeysPassOn(true);  // notes typed over a list still play
    }

protected:
    void showEvent(QShowEvent* event) override {
        List_BoxClass::showEvent(event);
        style();  // the skinned list's own style on its first show is not this list's
    }
    // Fills every cell dark, then paints the palette highlight over a selected cell and sets its
    // text black. Other cells get white text.
    bool paintCellBack(QPainter& g, const QRect& cell, const QModelIndex&, bool selected, QColor& text) const override {
        g.fillRect(cell, QColor::fromRgb(kCellBack));
        if (selected) g.fillRect(cell, palette().color(QPalette::Highlight));
        text = QColor::fromRgb(selected ? kSelectedText : kText);
        return true;
    }
};

QLabel* makeLabel(QWidget* parent, const char* name, const QRect& place, const char* text, const QFont& font,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(align);
    label->setWordWrap(false);
    return label;
}

// Buttons never take focus, so a click leaves keyboard focus on the window.
QPushButton* makeButton(QWidget* parent, const QString& name, const QRect& place, const char* text, int pixels) {
    auto* b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(name);
    b->setGeometry(place);
    b->setFont(systemFontPixels(pixels));
    b->setAutoDefault(false);
    b->setDefault(false);
    b->setFocusPolicy(Qt::NoFocus);  // the window keeps the keys for the note player
    return b;
}

}  // namespace

// QPointer turns null once the window is deleted, and closeEvent clears it earlier, so a closing
// window is never returned.
SeqFnWindow* SeqFnWindow::current() { return theWindow.data(); }

void SeqFnWindow::ShowMe(long long base) {
    atBoundary([base] {
        // A new window gets the base before it is centred. An existing one, perhaps hidden by
        // HideMe, gets the new base and is shown again. Both are then raised and activated.
        if (!theWindow) {
            theWindow = new SeqFnWindow;
            theWindow->model_.ShowMe(base);
            Declaration_Module::CenterWithSize(theWindow);
        } else {
            theWindow->model_.ShowMe(base);
            theWindow->show();
        }
        theWindow->raise();
        theWindow->activateWindow();
    });
}

void SeqFnWindow::HideMe() {
    // Only hides the window. No close event runs, so the model's Event_Close is not called and the
    // window is reused by the next ShowMe.
    if (theWindow) theWindow->hide();
}

void SeqFnWindow::installHooks() {
    // Lets the sequencer panel open and hide this window through its hooks without knowing this
    // class.
    SeqAE::hooks.ShowSeqFn = [](int base) { ShowMe(base); };
    SeqAE::hooks.HideSeqFn = [] { HideMe(); };
}

// A tool window owned by the main window, and keyboard-focusable so typed notes arrive here.
SeqFnWindow::SeqFnWindow() : QWidget(MainWindow::current(), Qt::Tool) {
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Sequencer Functions");
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    CreateControls();
    // The model opens only after all controls exist.
    model_.Event_Open();
}

SeqFnWindow::~SeqFnWindow() {
    // Destroyed without closing (with the editor): the flag and the marks go all the same.
    if (!closed_) model_.Event_Close();
}

void SeqFnWindow::CreateControls() {
    for (int t = 0; t < SeqFn::kTracks; ++t) {
        // Track buttons are stacked 32 pixels apart. For example, the fourth track's button sits
        // at y 108.
        QPushButton* b = makeButton(this, memberName("SeqNu", t), QRect(11, 12 + 32 * t, 69, 18),
                                    ("Seq " + std::to_string(t + 1)).c_str(), 11);
        connect(b, &QPushButton::clicked, this, [this, t] { atBoundary([this, t] { model_.SeqNu_Click(t); }); });
        SeqNu_[static_cast<std::size_t>(t)] = b;
    }
    makeLabel(this, "StaticText4", QRect(112, 13, 186, 20), "Sequencer Functions", systemFontPixels(14, true));
    makeLabel(this, "StaticText2", QRect(93, 43, 59, 20), "From Step", systemFontPixels(11));
    makeLabel(this, "StaticText3", QRect(93, 70, 59, 20), "To Step", systemFontPixels(11));
    constexpr std::array<int, 2> kSliderTops{45, 73}, kLabelTops{41, 69};
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(i);
        auto* s = new QSlider(Qt::Horizontal, this);
        s->setObjectName(memberName("qSv", i));
        s->setGeometry(154, kSliderTops[k], 100, 16);
        // Each slider takes its own range from SeqFn, and it starts at that minimum until
        // showModel sets the model's value.
        s->setRange(SeqFn::kSliderMin[k], SeqFn::kSliderMax[k]);
        s->setValue(SeqFn::kSliderMin[k]);
        s->setSingleStep(1);
        s->setPageStep(1);
        s->setTickPosition(QSlider::NoTicks);
        s->setTracking(true);
        s->setFocusPolicy(Qt::NoFocus);
        connect(s, &QSlider::valueChanged, this, [this, i](int value) { qSv_ValueChanged(i, value); });
        qSv_[k] = s;
        // The value label shows "-" until the first showModel.
        Qsp_[k] = makeLabel(this, memberName("Qsp", i).toUtf8().constData(), QRect(260, kLabelTops[k], 30, 20), "-",
                            systemFontPixels(12), Qt::AlignCenter);
    }
    makeLabel(this, "Chords", QRect(306, -4, 100, 20), "Chords", systemFontPixels(12));
    makeLabel(this, "StaticText1", QRect(418, -4, 100, 20), "Functions", systemFontPixels(12));
    makeLabel(this, "StaticText5", QRect(517, -4, 93, 20), "Control Adjust", systemFontPixels(12));

    List1_ = new FunctionList(this, SeqFn::kChordRows);
    List1_->setObjectName("List1");
    List1_->setGeometry(306, 13, 100, 127);
    List2_ = new FunctionList(this, SeqFn::kFunctionRows);
    List2_->setObjectName("List2");
    List2_->setGeometry(418, 13, 100, 127);
    // Every click acts, also one on the row already selected.
    connect(List1_, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& cell) { List_CellClick(1, cell.row()); });
    connect(List2_, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& cell) { List_CellClick(2, cell.row()); });

    LittleArrows1_ = new UpDownArrows(this);
    LittleArrows1_->setObjectName("LittleArrows1");
    LittleArrows1_->setGeometry(530, 16, 13, 23);
    // Both arrows apply a function through the model and then refresh the sliders and labels.
    connect(LittleArrows1_, &UpDownArrows::Up, this, [this] {
        atBoundary([this] { model_.ApplyFunction(SeqFn::kUpArrow); });
        showModel();
    });
    connect(LittleArrows1_, &UpDownArrows::Down, this, [this] {
        atBoundary([this] { model_.ApplyFunction(SeqFn::kDownArrow); });
        showModel();
    });

    BevelButton1_ = makeButton(this, "BevelButton1", QRect(572, 87, 60, 20), "Undo", 12);
    // Undo reverts through the model, and showModel then puts the sliders back to the model's
    // values.
    connect(BevelButton1_, &QPushButton::clicked, this, [this] {
        atBoundary([this] { model_.Undo(); });
        showModel();
    });
    BevelButton2_ = makeButton(this, "BevelButton2", QRect(572, 114, 60, 20), "Done", 12);
    connect(BevelButton2_, &QPushButton::clicked, this, [this] {
        // Done finishes in the model before close() runs closeEvent, which also calls Event_Close.
        atBoundary([this] { model_.Done(); });
        close();
    });
}

void SeqFnWindow::showModel() {
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Blocking keeps setValue from calling qSv_ValueChanged and writing the value straight
        // back into the model.
        const QSignalBlocker quiet(qSv_[k]);
        qSv_[k]->setValue(model_.slider(i));
        Qsp_[k]->setText(QString::fromStdString(model_.label(i)));
    }
}

void SeqFnWindow::qSv_ValueChanged(int index, int value) {
    // The model takes the value, and showModel then shows the model's own slider value and label,
    // which may differ from what was dragged.
    atBoundary([&] { model_.setSlider(index, value); });
    showModel();
}

void SeqFnWindow::List_CellClick(int list, int row) {
    // At most one row of the two lists shows selected.
    (list == 1 ? List2_ : List1_)->clearSelection();
    // A click that maps to no row has a row of -1 and applies nothing.
    if (row < 0) return;
    atBoundary([&] {
        if (list == 1)
            model_.ApplyChord(row);
        else
            model_.ApplyFunction(row);
    });
    showModel();
}

void SeqFnWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange) return;
    // Gaining focus refreshes the controls from the model and takes keyboard focus away from the
    // lists. Losing it only informs the model.
    if (isActiveWindow()) {
        atBoundary([this] { model_.Event_Activate(); });
        showModel();
        setFocus();  // keys reach the note player, not a list
    } else {
        atBoundary([this] { model_.Event_Deactivate(); });
    }
}

void SeqFnWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // Later close events are accepted and do nothing, so Event_Close runs once.
    if (closed_) return;
    closed_ = true;
    // Cleared before the model closes, so a ShowMe from then on makes a new window instead of
    // reusing this one.
    if (theWindow == this) theWindow = nullptr;
    // Whatever closed it, no range stays marked behind it.
    atBoundary([this] { model_.Event_Close(); });
}

void SeqFnWindow::keyPressEvent(QKeyEvent* event) {
    // A key the note player takes is consumed. Any other key goes to the default handling.
    if (playTypedKey(*event))
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

}  // namespace vx

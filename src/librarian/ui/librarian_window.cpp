/*
 * Builds the program and combo librarian windows from per-kind layout tables and passes their
 * controls' events on to a shared logic object. The constructor creates every control in table
 * order, collects the tiles into a category panel, and then makes the logic with this window as
 * its view and the two grids as its models. The logic calls back through the private LibrarianView
 * overrides, which find controls by object name in named_. Control and window events reach the
 * logic through atBoundary. Each kind has a single window, made on first show and kept in a
 * QPointer, which window notices show or hide.
 */
#include "librarian/ui/librarian_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <array>
#include <stdexcept>

#include "app/ui/failure_boundary.h"
#include "app/ui/notice_subscription.h"
#include "base/menu_handlers.h"
#include "base/windows.h"
#include "editor/ui/menu_bar_view.h"
#include "librarian/menu_bank.h"
#include "widgets/ui/name_bytes.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

using C = LibrarianControl;

// The content area: it hands its resizes to the window's logic.
class Content : public QWidget {
public:
    using QWidget::QWidget;
    // The constructor sets these once the logic exists; while either is unset, the matching resize
    // or paint does nothing.
    std::function<void()> resized;
    std::function<void(QPainter&)> painted;

protected:
    void resizeEvent(QResizeEvent*) override {
        if (resized) atBoundary(resized);
    }
    // The painter ends when this returns, so the callback must not keep it.
    void paintEvent(QPaintEvent*) override {
        if (!painted) return;
        QPainter g(this);
        atBoundary([&] { painted(g); });
    }
};

// Where the tiles stand until the window opens.
using TilePlaces = std::array<QPoint, 24>;
// Entry i is tile i's top-left. The two tables share tiles 1 to 15 and differ at tile 0 and tiles
// 16 to 23.
constexpr TilePlaces kProgramTiles{{{451, 42},  {485, 87},  {485, 109}, {485, 131}, {485, 151}, {498, 177},
                                    {498, 198}, {498, 220}, {498, 242}, {498, 262}, {485, 294}, {485, 315},
                                    {485, 337}, {485, 359}, {485, 379}, {485, 417}, {485, 438}, {491, 470},
                                    {485, 508}, {485, 568}, {485, 615}, {603, 406}, {597, 457}, {610, 501}}};
constexpr TilePlaces kComboTiles{{{454, 66},  {485, 87},  {485, 109}, {485, 131}, {485, 151}, {498, 177},
                                  {498, 198}, {498, 220}, {498, 242}, {498, 262}, {485, 294}, {485, 315},
                                  {485, 337}, {485, 359}, {485, 379}, {485, 417}, {485, 437}, {485, 469},
                                  {485, 501}, {626, 379}, {626, 417}, {479, 593}, {498, 511}, {469, 543}}};

// Builds tiles first to last inclusive, each 20 high; tile 0 is 206 wide and every other tile 100.
// For example, tiles(kProgramTiles, 0, 16) gives 17 controls, the first at (451, 42) with size 206
// x 20. last must be at most 23, because places[i] is not bounds-checked.
std::vector<LibrarianControl> tiles(const TilePlaces& places, int first, int last) {
    std::vector<LibrarianControl> out;
    for (int i = first; i <= last; ++i)
        out.push_back({C::Tile, "CatBox", i, QRect(places[i], QSize(i == 0 ? 206 : 100, 20))});
    return out;
}

// The table order is the creation order, and therefore also the stacking order and the tab order,
// so each entry's position matters as much as its rectangle.
LibrarianLayout programLayout() {
    LibrarianLayout l{1025, 760, {}};
    auto& c = l.controls;
    c = {
        {C::Label, "Stat", 0, {27, 600, 320, 13}, "-"},
        {C::LibraryGrid, "LibGrid", 0, {686, 70, 307, 291}},
        {C::BankGrid, "PrgGrid", 0, {6, 70, 332, 451}},
        {C::BankButton, "ButB", 0, {6, 42, 70, 18}},
        {C::BankButton, "ButB", 1, {80, 42, 70, 18}},
        {C::BankButton, "ButB", 2, {154, 42, 70, 18}},
        {C::BankButton, "ButB", 3, {228, 42, 70, 18}},
        {C::Button, "but_Bank_LOAD", 0, {6, 3, 70, 18}, "Load"},
        {C::Button, "but_Bank_SAVE", 0, {80, 3, 70, 18}, "Save"},
        {C::Button, "but_Bank_REC", 0, {154, 3, 70, 18}, "Receive"},
        {C::Button, "but_Bank_TRAN", 0, {228, 3, 70, 18}, "Transmit"},
        {C::Button, "but_Lib_LOAD", 0, {738, 3, 56, 18}, "Load"},
        {C::Button, "but_Lib_AddCur", 0, {515, 3, 140, 18}, "Add Current Program"},
        {C::Button, "but_Lib_NEW", 0, {677, 3, 56, 18}, "New"},
        {C::Button, "PushEdL", 0, {919, 3, 56, 18}, "Edit", "Edit Program from Library"},
        {C::Button, "PushEdB", 0, {326, 3, 60, 18}, "Edit", "Edit Program from the Bank"},
        {C::Button, "but_Lib_SAVE", 0, {799, 3, 56, 18}, "Save"},
        {C::Button, "but_Lib_IMPORT", 0, {859, 3, 56, 18}, "Import"},
        {C::Switch,
         "AutoBLD",
         0,
         {122, 24, 130, 16},
         "Use Loaded Data",
         "If enabled, selected programs in the bank will be automatically sent to the edit buffer instead of "
         "changing programs in the bank."},
        {C::Switch,
         "AutoLAA",
         0,
         {689, 26, 116, 16},
         "Auto Audition",
         "If enabled, selected library programs will be sent to automatically to the edit buffer."},
        {C::Arrow, "but_ARROW_toLib", 1, {405, 87, 34, 141}},
        {C::Arrow, "but_ARROW_toBank", 0, {405, 245, 34, 141}},
        {C::Label, "CurCLab", 0, {714, 44, 354, 20}, "-"},
    };
    // Above the visible area, as in the combo window.
    c.insert(c.begin() + 3, {C::PushButton, "but_ARROW_LibtoCatx", 0, {711, -48, 30, 14}, " "});
    // The first insert shifted every entry from position 3 onward by one. Position 19 therefore
    // falls after Import and before the AutoBLD switch, which matches the combo table's order.
    c.insert(c.begin() + 19, {C::BankButton, "ButB", 4, {183, -62, 38, 18}});
    // Tiles 0 to 16 are made before NotifyT, bank buttons 5 to 7 and CatText, and tiles 17 to 23
    // after them; both kinds keep this split, so tiles_ still ends up in tile-number order.
    for (const auto& t : tiles(kProgramTiles, 0, 16)) c.push_back(t);
    c.push_back({C::Label, "NotifyT", 0, {483, 26, 172, 14}, "-"});
    c.push_back({C::BankButton, "ButB", 5, {225, -62, 38, 18}});
    c.push_back({C::BankButton, "ButB", 6, {267, -62, 38, 18}});
    c.push_back({C::BankButton, "ButB", 7, {309, -62, 38, 18}});
    // CatText starts above the visible area and hidden; moveControl shows it once the logic moves
    // it into view.
    c.push_back({C::TextField, "CatText", 0, {479, -66, 80, 22}});
    // TimerSelCur is the core's one-shot, made with the core.
    for (const auto& t : tiles(kProgramTiles, 17, 23)) c.push_back(t);
    return l;
}

// The combo window has no bank selector: its four bank buttons lie above the
// visible area, as does the move-to-category button.
LibrarianLayout comboLayout() {
    LibrarianLayout l{1025, 760, {}};
    auto& c = l.controls;
    c = {
        {C::Label, "Stat", 0, {27, 600, 320, 13}, "-"},
        {C::LibraryGrid, "LibGrid", 0, {689, 70, 307, 291}},
        {C::BankGrid, "PrgGrid", 0, {6, 70, 332, 451}},
        {C::PushButton, "but_ARROW_LibtoCatx", 0, {711, -48, 30, 14}, " "},
        {C::Button, "but_Bank_LOAD", 0, {6, 3, 70, 18}, "Load"},
        {C::Button, "but_Bank_SAVE", 0, {80, 3, 70, 18}, "Save"},
        {C::Button, "but_Bank_REC", 0, {154, 3, 70, 18}, "Receive"},
        {C::Button, "but_Bank_TRAN", 0, {228, 3, 70, 18}, "Transmit"},
        {C::Button, "but_Lib_LOAD", 0, {738, 3, 56, 18}, "Load"},
        {C::Button, "but_Lib_AddCur", 0, {515, 3, 140, 18}, "Add Current Program"},
        {C::Button, "but_Lib_NEW", 0, {677, 3, 56, 18}, "New"},
        {C::Button, "PushEdL", 0, {919, 3, 56, 18}, "Edit", "Edit Program from Library"},
        {C::Button, "PushEdB", 0, {326, 3, 60, 18}, "Edit", "Edit Program from the Bank"},
        {C::Button, "but_Lib_SAVE", 0, {799, 3, 56, 18}, "Save"},
        {C::Button, "but_Lib_IMPORT", 0, {859, 3, 56, 18}, "Import"},
        {C::BankButton, "ButB", 4, {183, -62, 38, 18}},
        {C::Switch,
         "AutoBLD",
         0,
         {122, 24, 130, 16},
         "Use Loaded Data",
         "If enabled, selected programs in the bank will be automatically sent to the edit buffer instead of "
         "changing programs in the bank."},
        {C::Switch,
         "AutoLAA",
         0,
         {689, 26, 116, 16},
         "Auto Audition",
         "If enabled, selected library programs will be sent to automatically to the edit buffer."},
        {C::Arrow, "but_ARROW_toLib", 1, {405, 87, 34, 141}},
        {C::Arrow, "but_ARROW_toBank", 0, {405, 245, 34, 141}},
        {C::Label, "CurCLab", 0, {714, 44, 354, 20}, "-"},
    };
    // The split and order match the program layout, using the combo place table.
    for (const auto& t : tiles(kComboTiles, 0, 16)) c.push_back(t);
    c.push_back({C::Label, "NotifyT", 0, {485, 26, 172, 14}, "-"});
    c.push_back({C::BankButton, "ButB", 5, {225, -62, 38, 18}});
    c.push_back({C::BankButton, "ButB", 6, {267, -62, 38, 18}});
    c.push_back({C::BankButton, "ButB", 7, {309, -62, 38, 18}});
    c.push_back({C::TextField, "CatText", 0, {479, -66, 80, 22}});
    for (const auto& t : tiles(kComboTiles, 17, 23)) c.push_back(t);
    return l;
}

// There is one pointer per window type for the whole run. QPointer becomes null when its window is
// destroyed, so a destroyed window is made again on the next show.
template <class Window>
QPointer<Window>& instance() {
    static QPointer<Window> window;
    return window;
}

template <class Window>
Window* showInstance() {
    auto& w = instance<Window>();
    if (!w) {
        // Kept only once whole: a failing control leaves nothing behind.
        auto made = std::make_unique<Window>();
        // Release comes only after the constructor has returned; if the constructor throws, for
        // example create's logic_error for a button with no handler, unique_ptr frees the partly
        // made window and w stays null.
        w = made.release();
    }
    // Every call shows, raises and activates the window, so a hidden or covered window comes back
    // to the front.
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

}  // namespace

// Each kind's table is built once, on first use, and every window of that kind reads the same one.
template <>
const LibrarianLayout& LibrarianWindow<ProgramLibrarian>::layout() {
    static const LibrarianLayout l = programLayout();
    return l;
}

template <>
const LibrarianLayout& LibrarianWindow<ComboLibrarian>::layout() {
    static const LibrarianLayout l = comboLayout();
    return l;
}

template <class Kind>
LibrarianWindow<Kind>::LibrarianWindow() : QMainWindow(nullptr) {
    setWindowTitle(QString::fromLatin1(Kind::kTitle));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint);
    menuBar()->setVisible(true);

    auto* area = new Content(this);
    area->setAutoFillBackground(true);
    QPalette pal = area->palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(kBackground));
    area->setPalette(pal);
    // The content may shrink to 400 x 200; the menu bar is not part of this size.
    area->setMinimumSize(kMinWidth, kMinHeight);
    area->setMaximumSize(kMaxSize, kMaxSize);
    setCentralWidget(area);

    // Controls come first: the panel, the logic and the event filters below all need the grids,
    // tiles, text field and labels that createControls makes.
    createControls();
    // std::copy writes tiles_.size() entries, so the layout must make no more tiles than Tiles
    // holds.
    typename CategoryTilesPanel<typename Kind::LibraryKind>::Tiles tiles{};
    std::copy(tiles_.begin(), tiles_.end(), tiles.begin());
    panel_ = std::make_unique<CategoryTilesPanel<typename Kind::LibraryKind>>(tiles, catText_, label("NotifyT"),
                                                                              label("CurCLab"));
    // LibrarianView is a private base; the cast inside the class hands the logic that interface
    // and nothing else of the window.
    logic_ = std::make_unique<Logic>(static_cast<LibrarianView&>(*this), prgGrid_->grid(), libGrid_->grid());
    panel_->bind(logic_->Tiles());
    // With these filters, eventFilter sees the pointer entering either grid.
    prgGrid_->installEventFilter(this);
    libGrid_->installEventFilter(this);
    // The bank pane's status line follows a drop writing slots until the last.
    logic_->ShowDropProgress = [this](const std::string& text) {
        QLabel* stat = label("Stat");
        // An empty text puts back "-", the layout's first caption; any other text reads as
        // "Writing " followed by that text.
        stat->setText(text.empty() ? QStringLiteral("-") : "Writing " + QString::fromStdString(text));
        // Shown while the slots are written, between scheduler turns.
        stat->repaint();
    };
    // The bar renders once the handlers are in, so that every item starts enabled.
    Menu_Bank::AddMenuHandlers(this, *logic_);
    renderMenuBar(menuBar(), Menu_Bank::barOf<Kind>(), this);
    // The grids are opened here; the logic's own Event_Open waits for the first show.
    prgGrid_->grid().Event_Open();
    libGrid_->grid().Event_Open();
    // A resize or paint before this point finds no callback and does nothing, so the logic is
    // never reached before it exists.
    area->resized = [this] { logic_->ResizeMe(); };
    area->painted = [this](QPainter& g) { paintLegend(g); };
    // StrongFocus lets focusWindow give the content keyboard focus.
    area->setFocusPolicy(Qt::StrongFocus);

    // The given size is the content's; the bar sits above it inside the window.
    resize(layout().width, layout().height + menuBar()->sizeHint().height());
}

template <class Kind>
LibrarianWindow<Kind>::~LibrarianWindow() {
    // Handlers registered under this window are removed before the logic they call is destroyed.
    MenuHandlers::RemoveWindowHandlers(this);
    // The tiles and grids go with the content, after the panel and logic that answer them.
    panel_.reset();
    logic_.reset();
}

template <class Kind>
void LibrarianWindow<Kind>::createControls() {
    // Each new control tabs from the one before it, so the tab order follows the table.
    QWidget* previous = nullptr;
    for (const LibrarianControl& c : layout().controls) {
        QWidget* made = nullptr;
        // create sets made for every control type, or throws for a button it has no handler for.
        create(c, made);
        // A negative top, as several table entries use, puts the control above the content's
        // visible area.
        made->setGeometry(c.place);
        if (previous) setTabOrder(previous, made);
        previous = made;
    }
}

template <class Kind>
void LibrarianWindow<Kind>::create(const LibrarianControl& c, QWidget*& made) {
    // Every control is a child of the content area, so the table's rectangles are in content
    // coordinates.
    QWidget* area = centralWidget();
    const std::string name = c.name;
    switch (c.type) {
        case C::Label: {
            auto* l = new QLabel(QString::fromLatin1(c.caption), area);
            QColor colour = Qt::white;
            QFont font = systemFontPixels(10);
            Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
            // Stat is drawn blue and centred and CurCLab centred in a 16-pixel font; every other
            // label is white, left-aligned and 10 pixels.
            if (name == "Stat") {
                colour = QColor::fromRgb(0x0000FF);
                align = Qt::AlignCenter;
            } else if (name == "CurCLab") {
                font = systemFontPixels(16, true);
                align = Qt::AlignCenter;
            }
            l->setFont(font);
            l->setAlignment(align);
            QPalette pal = l->palette();
            pal.setColor(QPalette::WindowText, colour);
            l->setPalette(pal);
            made = l;
            break;
        }
        case C::LibraryGrid:
            libGrid_ = new LibraryGridView<typename Kind::LibraryKind>(area);
            libGrid_->setRowHeight(30);
            made = libGrid_;
            break;
        case C::BankGrid:
            prgGrid_ = new BankGridView<typename Kind::BankKind>(area);
            prgGrid_->setRowHeight(60);
            made = prgGrid_;
            break;
        case C::BankButton:
        case C::Button: {
            auto* b = new ZvkBut(area);
            // Every button starts with the "BANKS" placeholder, and its OpenMe handler sets the
            // real caption.
            b->Caption(QString::fromLatin1(kCreatedCaption));
            b->TextColor = Qt::white;
            b->altTextColor = Qt::black;
            b->TextSize = 11;
            b->RC = b->GC = b->BC = 96;
            b->setFocusPolicy(Qt::NoFocus);
            // An empty tooltip string leaves the tooltip unset.
            if (*c.toolTip) b->setToolTip(QString::fromLatin1(c.toolTip));
            const int index = c.index;
            if (c.type == C::BankButton) {
                // The program table makes bank buttons 0 to 7, the combo table only 4 to 7, so
                // ButB(0) is null in the combo window.
                bankButtons_[index] = b;
                QObject::connect(b, &ZvkBut::OpenMe, b, [b, index] {
                    // A bank button's caption comes from the logic for its index at the moment it
                    // opens.
                    b->SetNewGen(QString::fromStdString(Logic::ButB_Caption(index)), 0, 0);
                });
                QObject::connect(b, &ZvkBut::Changed, this,
                                 [this, index] { atBoundary([&] { logic_->ButB_Changed(index); }); });
            } else {
                const QString caption = QString::fromLatin1(c.caption);
                QObject::connect(b, &ZvkBut::OpenMe, b, [b, caption] { b->SetNewGen(caption, 0, 0); });
                // The button's name picks its handler; a layout name that matches none of these
                // throws, which ends the window's construction.
                std::function<void(Logic&)> changed;
                if (name == "but_Bank_LOAD") changed = &Logic::but_Bank_LOAD_Changed;
                if (name == "but_Bank_SAVE") changed = &Logic::but_Bank_SAVE_Changed;
                if (name == "but_Bank_REC") changed = &Logic::but_Bank_REC_Changed;
                if (name == "but_Bank_TRAN") changed = &Logic::but_Bank_TRAN_Changed;
                if (name == "but_Lib_LOAD") changed = &Logic::but_Lib_LOAD_Changed;
                if (name == "but_Lib_AddCur") changed = &Logic::but_Lib_AddCur_Changed;
                if (name == "but_Lib_NEW") changed = &Logic::but_Lib_NEW_Changed;
                if (name == "PushEdL") changed = &Logic::PushEdL_Changed;
                if (name == "PushEdB") changed = &Logic::PushEdB_Changed;
                if (name == "but_Lib_SAVE") changed = &Logic::but_Lib_SAVE_Changed;
                if (name == "but_Lib_IMPORT") changed = &Logic::but_Lib_IMPORT_Changed;
                if (!changed) throw std::logic_error("no handler for button " + name);
                // The handler is captured by value, so it outlives this call.
                QObject::connect(b, &ZvkBut::Changed, this, [this, changed] { atBoundary([&] { changed(*logic_); }); });
            }
            made = b;
            break;
        }
        case C::Switch: {
            auto* s = new LedCheckClassLb(area);
            s->setFocusPolicy(Qt::NoFocus);
            s->setToolTip(QString::fromLatin1(c.toolTip));
            const QString caption = QString::fromLatin1(c.caption);
            QObject::connect(s, &LedCheckClassLb::OpenMe, s, [s, caption] {
                s->Caption(caption);
                s->tSize = 10;
            });
            // "Use Loaded Data" is only read when the bank grid asks.
            if (name == "AutoLAA")
                QObject::connect(s, &LedCheckClassLb::Clicked, this,
                                 [this] { atBoundary([&] { logic_->AutoLAA_Clicked(); }); });
            made = s;
            break;
        }
        case C::Arrow: {
            auto* a = new ArrowButton(area);
            // The table's index sets the direction: 1 for the arrow toward the library, 0 for the
            // one toward the bank.
            a->Facing = c.index;
            a->setFocusPolicy(Qt::NoFocus);
            const bool toLib = name == "but_ARROW_toLib";
            QObject::connect(a, &ArrowButton::Action, this, [this, toLib] {
                atBoundary([&] { toLib ? logic_->but_ARROW_toLib_Action() : logic_->but_ARROW_toBank_Action(); });
            });
            made = a;
            break;
        }
        case C::Tile: {
            // Each tile is given its number and the bank kind's drag kind. Tiles are created 0 to
            // 23 in order, so CatBox(i) reads tiles_[i].
            auto* t = new CatBox_Class(c.index, Kind::BankKind::kDragKind, area);
            t->setFocusPolicy(Qt::NoFocus);
            tiles_.push_back(t);
            made = t;
            break;
        }
        case C::PushButton: {
            auto* p = new QPushButton(QString::fromLatin1(c.caption), area);
            p->setFont(systemFontPixels(12));
            p->setFocusPolicy(Qt::NoFocus);
            // Both tables have a single PushButton, the move-to-category button, so every
            // PushButton is wired to that action.
            QObject::connect(p, &QPushButton::clicked, this,
                             [this] { atBoundary([&] { logic_->but_ARROW_LibtoCatx_Action(); }); });
            made = p;
            break;
        }
        case C::TextField: {
            // Its look comes with the tiles' panel.
            auto* f = new QLineEdit(area);
            // The text field stays hidden until a move shows it.
            f->hide();
            catText_ = f;
            made = f;
            break;
        }
    }
    made->setObjectName(QString::fromLatin1(c.name));
    // Bank buttons and tiles share a name across entries, so the index is appended: bank button 4
    // becomes ButB4, tile 0 CatBox0.
    if (c.type == C::BankButton || c.type == C::Tile)
        made->setObjectName(QStringLiteral("%1%2").arg(QString::fromLatin1(c.name)).arg(c.index));
    named_[made->objectName().toStdString()] = made;
}

template <class Kind>
QWidget* LibrarianWindow<Kind>::control(const std::string& name, int index) const {
    // The exact name is tried first, then the name with the index appended, so control("Stat")
    // finds the label and control("ButB", 4) finds ButB4; an unknown name gives null.
    auto it = named_.find(name);
    if (it == named_.end()) it = named_.find(name + std::to_string(index));
    return it == named_.end() ? nullptr : it->second;
}

template <class Kind>
QLabel* LibrarianWindow<Kind>::label(const std::string& name) const {
    // qobject_cast returns null both for a missing name and for a widget of another type.
    return qobject_cast<QLabel*>(control(name));
}

template <class Kind>
ZvkBut* LibrarianWindow<Kind>::button(const std::string& name) const {
    return qobject_cast<ZvkBut*>(control(name));
}

template <class Kind>
LedCheckClassLb* LibrarianWindow<Kind>::ledSwitch(const std::string& name) const {
    return qobject_cast<LedCheckClassLb*>(control(name));
}

template <class Kind>
ArrowButton* LibrarianWindow<Kind>::arrow(const std::string& name) const {
    return qobject_cast<ArrowButton*>(control(name));
}

template <class Kind>
void LibrarianWindow<Kind>::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The logic's Event_Open runs on the first show only; later shows after a hide skip it.
    if (opened_) return;
    opened_ = true;
    atBoundary([this] { logic_->Event_Open(); });
}

template <class Kind>
void LibrarianWindow<Kind>::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // logic_ is null before the constructor makes it and after the destructor resets it, so
    // activation changes in those spans are dropped.
    if (event->type() != QEvent::ActivationChange || !logic_) return;
    atBoundary([this] { isActiveWindow() ? logic_->Event_Activate() : logic_->Event_Deactivate(); });
}

template <class Kind>
void LibrarianWindow<Kind>::keyPressEvent(QKeyEvent* event) {
    // Only the key's Latin-1 text reaches the logic; keys with no text, such as the arrows, send
    // an empty string. The event is always accepted.
    const QByteArray text = event->text().toLatin1();
    atBoundary([&] { logic_->Event_KeyDown(std::string(text.constData(), std::size_t(text.size()))); });
    event->accept();
}

template <class Kind>
void LibrarianWindow<Kind>::closeEvent(QCloseEvent* event) {
    bool cancel = false;
    // The logic decides first; when it cancels, the window stays open and Event_Close does not
    // run.
    atBoundary([&] { cancel = logic_->Event_CancelClose(); });
    if (cancel) {
        event->ignore();
        return;
    }
    atBoundary([this] { logic_->Event_Close(); });
    event->accept();
}

template <class Kind>
bool LibrarianWindow<Kind>::eventFilter(QObject* watched, QEvent* event) {
    // This is the same null check on logic_ as in changeEvent; other watched objects and event
    // types pass straight through.
    if (event->type() == QEvent::Enter && logic_ && (watched == prgGrid_ || watched == libGrid_))
        atBoundary([this] { logic_->CatText_Hide(); });
    return QMainWindow::eventFilter(watched, event);
}

template <class Kind>
void LibrarianWindow<Kind>::setMenuCaption(const std::string& item, const std::string& text) {
    // The shared bar keeps the caption; the rendered action follows it.
    Menu_Bank::barOf<Kind>().setCaption(item, text);
}

template <class Kind>
void LibrarianWindow<Kind>::setToolTip(const std::string& control, const std::string& text) {
    // An unknown control name changes nothing.
    if (QWidget* w = this->control(control)) w->setToolTip(NameBytes::shown(text));
}

template <class Kind>
bool LibrarianWindow<Kind>::useLoadedData() const {
    const auto* s = ledSwitch("AutoBLD");
    // Off when the switch is missing or its value is off.
    return s && s->Value();
}

template <class Kind>
bool LibrarianWindow<Kind>::autoAudition() const {
    const auto* s = ledSwitch("AutoLAA");
    return s && s->Value();
}

template <class Kind>
long long LibrarianWindow<Kind>::windowLeft() const {
    // This is the global screen position of the content's top-left corner, below the menu bar, not
    // of the window frame.
    return centralWidget()->mapToGlobal(QPoint(0, 0)).x();
}

template <class Kind>
long long LibrarianWindow<Kind>::windowTop() const {
    return centralWidget()->mapToGlobal(QPoint(0, 0)).y();
}

template <class Kind>
long long LibrarianWindow<Kind>::contentHeight() const {
    // The height is the content's only, without the menu bar.
    return centralWidget()->height();
}

template <class Kind>
LibrarianView::Box LibrarianWindow<Kind>::place(const std::string& control, int index) const {
    const QWidget* w = this->control(control, index);
    // A missing control gives an empty Box.
    if (!w) return {};
    const QRect r = w->geometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

template <class Kind>
void LibrarianWindow<Kind>::moveControl(const std::string& control, int index, int left, int top) {
    if (QWidget* w = this->control(control, index)) {
        w->move(left, top);
        // Moving also shows the control, so a hidden one such as CatText appears once the logic
        // places it.
        w->show();
    }
}

template <class Kind>
void LibrarianWindow<Kind>::setBackground(unsigned rgb) {
    QPalette pal = centralWidget()->palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(rgb));
    centralWidget()->setPalette(pal);
}

template <class Kind>
void LibrarianWindow<Kind>::focusWindow() {
    centralWidget()->setFocus(Qt::ActiveWindowFocusReason);
}

template <class Kind>
void LibrarianWindow<Kind>::paintLegend(QPainter& g) {
    // The legend is drawn only when the kind enables it, 6 pixels above bank button 0; a window
    // without that button draws nothing.
    if constexpr (Kind::kLegend) {
        const ZvkBut* a = ButB(0);
        if (!a) return;
        g.setFont(systemFontPixels(Logic::kLegendPixels));
        g.setPen(QColor::fromRgb(Logic::kLegendColour));
        g.drawText(QPoint(a->x(), a->y() - 6), QString::fromLatin1(Logic::kLegend));
    }
}

template <class Kind>
void LibrarianWindow<Kind>::repaintLibraryGrid() {
    // A repaint only: the keyboard focus stays where it is.
    libGrid_->viewport()->update();
}

// These instantiations match the extern template declarations in the header, so other files link
// against them rather than building their own.
template class LibrarianWindow<ProgramLibrarian>;
template class LibrarianWindow<ComboLibrarian>;

namespace P_BANK {
// window() makes the window when needed and shows it; existing() only reads the pointer.
ProgramLibrarianWindow* window() { return showInstance<ProgramLibrarianWindow>(); }
ProgramLibrarianWindow* existing() { return instance<ProgramLibrarianWindow>(); }
}  // namespace P_BANK

namespace C_BANK {
ComboLibrarianWindow* window() { return showInstance<ComboLibrarianWindow>(); }
ComboLibrarianWindow* existing() { return instance<ComboLibrarianWindow>(); }
}  // namespace C_BANK

namespace LibrarianWindows {
namespace {
template <class Window>
void act(const std::string& action, Window* (*window)(), Window* (*existing)()) {
    // Both show actions go through window(), which makes the window on first use and then brings
    // it to the front.
    if (action == Windows::kShow || action == Windows::kShowCentred) {
        window();
    } else if (action == Windows::kHide || action == Windows::kClose) {
        // Closing only hides: the window keeps its state for the run.
        if (Window* w = existing()) w->hide();
    }
}
}  // namespace

std::unique_ptr<NoticeSubscription> listenForShow() {
    // Notices on other topics or with other window ids are ignored; the notice's text chooses the
    // action.
    return std::make_unique<NoticeSubscription>([](const Notice& n) {
        if (n.topic != Windows::kTopic) return;
        if (n.index == static_cast<int>(Windows::Id::P_BANK))
            act(n.text, P_BANK::window, P_BANK::existing);
        else if (n.index == static_cast<int>(Windows::Id::C_BANK))
            act(n.text, C_BANK::window, C_BANK::existing);
    });
}
}  // namespace LibrarianWindows

}  // namespace vx

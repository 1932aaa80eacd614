/*
 * Builds the Qt windows for program and combo snapshots and routes their events to SNAP_P or
 * SNAP_C. The widget never names the record type: it talks through the Events interface, and
 * EventsOf forwards each call to one SnapWindow. At most one window per kind is kept, in a
 * QPointer array. accessor creates a window on first use and centres it, and listenForShow does
 * the same when the show topic arrives. The constructor lends the list and two hooks to the core
 * last, after every widget exists, and the destructor takes the hooks back.
 */
#include "snapshots/ui/snapshot_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <array>

#include "app/ui/appearance.h"
#include "app/ui/failure_boundary.h"
#include "base/quit_request.h"
#include "snapshots/q_snap_shots.h"
#include "snapshots/snap_window.h"
#include "widgets/ui/list_box_class.h"
#include "widgets/ui/list_box_rows.h"
#include "widgets/ui/name_bytes.h"
#include "widgets/ui/system_font.h"

namespace vx {

// The window's only way into the core; each method maps to one SnapWindow event, so the widget
// code is compiled once for both record kinds.
struct SnapshotWindow::Events {
    virtual ~Events() = default;
    // Lends the list, sets the hooks and opens the core's side.
    virtual void open(PhantomList& list, std::function<void()> statChanged, std::function<void()> hide) = 0;
    // Called by the destructor; afterwards the core's hooks no longer call back into this window.
    virtual void release() = 0;
    virtual std::string stat() const = 0;
    virtual bool cellClick(long long row, int column, bool contextual) = 0;
    virtual void change() = 0;
    virtual void doubleClick() = 0;
    virtual void cellTextChange(long long row, int column) = 0;
    virtual void lostFocus() = 0;
    virtual void mouseDown(bool contextual) = 0;
    virtual void edit() = 0;
    virtual void send() = 0;
    virtual void file() = 0;
    virtual bool keyDown(const std::string& key) = 0;
    virtual bool cancelClose(bool quitting) = 0;
};

namespace {

constexpr int kButtonPixels = 11;
constexpr int kStatPixels = 10;
constexpr std::array<int, 4> kColumnWidths{38, 160, 0, 55};  // column 2 takes the rest

template <class Record>
struct EventsOf final : SnapshotWindow::Events {
    explicit EventsOf(SnapWindow<Record>& w) : w(w) {}
    // The list pointer is stored before Event_Open, so the fill it does lands in this window's
    // list.
    void open(PhantomList& list, std::function<void()> statChanged, std::function<void()> hide) override {
        w.SnGrid = PhantomListRef(&list);
        w.statChanged = std::move(statChanged);
        w.hideWindow = std::move(hide);
        w.Event_Open();
    }
    // Only the hooks are dropped; SnGrid is left as it is.
    void release() override {
        w.statChanged = nullptr;
        w.hideWindow = nullptr;
    }
    std::string stat() const override { return w.Stat; }
    bool cellClick(long long row, int column, bool contextual) override {
        return w.SnGrid_CellClick(row, column, contextual);
    }
    void change() override { w.SnGrid_Change(); }
    void doubleClick() override { w.SnGrid_DoubleClick(); }
    void cellTextChange(long long row, int column) override { w.SnGrid_CellTextChange(row, column); }
    void lostFocus() override { w.SnGrid_LostFocus(); }
    void mouseDown(bool contextual) override { w.SnGrid_MouseDown(contextual); }
    void edit() override { w.PushEdit_Action(); }
    void send() override { w.PushSend_Action(); }
    void file() override { w.PushEdit1_Action(); }
    bool keyDown(const std::string& key) override { return w.Event_KeyDown(key); }
    bool cancelClose(bool quitting) override { return w.Event_CancelClose(quitting); }

    SnapWindow<Record>& w;
};

// The list as the snapshot windows use it: a press goes to the window's
// handlers before the list selects, and typed keys go on to the window.
class SnapGrid : public List_BoxClass {
public:
    SnapGrid(SnapshotWindow::Events& events, QWidget* parent) : List_BoxClass(parent), events_(events) {
        setTypedKeysPassOn(true);  // the window's note player decides
    }

protected:
    // The press is handled before the base class, so a consumed click never selects the row.
    void mousePressEvent(QMouseEvent* event) override {
        const bool contextual = event->button() == Qt::RightButton;
        const QModelIndex cell = indexAt(event->position().toPoint());
        bool consumed = false;
        atBoundary([&] {
            // mouseDown comes first, so a right press pops the menu here. cellClick then moves
            // CurSnap and consumes a right press on a row, so the list keeps its selection.
            events_.mouseDown(contextual);
            // A press outside any cell passes -1 for both row and column.
            consumed = events_.cellClick(cell.isValid() ? cell.row() : -1, cell.isValid() ? cell.column() : -1,
                                         contextual);
        });
        if (consumed) {
            event->accept();
            return;
        }
        List_BoxClass::mousePressEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        List_BoxClass::focusOutEvent(event);
        // The cell editor taking the focus is not the list losing it.
        const QWidget* now = QApplication::focusWidget();
        if (now && isAncestorOf(now)) return;
        atBoundary([this] { events_.lostFocus(); });
    }

private:
    SnapshotWindow::Events& events_;
};

QPushButton* button(QWidget* parent, const char* name, const char* caption, QRect place) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFont(systemFontPixels(kButtonPixels));
    b->setGeometry(place);
    b->setFocusPolicy(Qt::NoFocus);  // typed keys stay with the note player
    b->setAutoDefault(false);
    return b;
}

// QPointer clears itself when a window is destroyed, so accessor then makes a new window instead
// of returning a dangling pointer.
std::array<QPointer<SnapshotWindow>, 2> windows;

std::size_t slot(SnapshotWindow::Kind kind) { return kind == SnapshotWindow::Kind::Program ? 0 : 1; }

}  // namespace

SnapshotWindow::SnapshotWindow(Kind kind, std::unique_ptr<Events> events)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinMaxButtonsHint),
      kind_(kind),
      events_(std::move(events)) {
    const bool program = kind == Kind::Program;
    setObjectName(program ? "SNAP_P" : "SNAP_C");
    setWindowTitle("Snapshots");
    resize(kWidth, kHeight);
    // The width is fixed; only the height can change, between kMinHeight and kMaxHeight.
    setMinimumSize(kWidth, kMinHeight);
    setMaximumSize(kWidth, kMaxHeight);

    SnGrid_ = new SnapGrid(*events_, this);
    SnGrid_->setObjectName("SnGrid");
    SnGrid_->setGeometry(kGridLeft, kGridTop, kWidth - 2 * kGridLeft, program ? 349 : 355);
    rows_ = new ListBoxRows(SnGrid_, {"No.", program ? "Program" : "Combo", "Category", "Send"});
    SnGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SnGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SnGrid_->setSortingEnabled(false);
    SnGrid_->setDragEnabled(false);
    SnGrid_->setAttribute(Qt::WA_MacShowFocusRect, false);
    // Only a double click or the edit key opens a cell editor; SnGrid_DoubleClick sets which cells
    // are editable, one cell at a time.
    SnGrid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    QHeaderView* header = SnGrid_->horizontalHeader();
    header->show();
    header->setSectionsClickable(false);  // a header click never sorts
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    // A zero width in kColumnWidths makes that column stretch, so column 2 takes whatever the
    // three fixed columns leave.
    for (int c = 0; c < 4; ++c) {
        const int width = kColumnWidths[static_cast<std::size_t>(c)];
        header->setSectionResizeMode(c, width > 0 ? QHeaderView::Fixed : QHeaderView::Stretch);
        if (width > 0) header->resizeSection(c, width);
    }

    auto* edit = button(this, "PushEdit", "Edit", {256, 4, 56, 20});
    connect(edit, &QPushButton::clicked, this, [this] { atBoundary([this] { events_->edit(); }); });
    PushSend_ = button(this, "PushSend", "Send", {322, 4, 56, 20});
    // Send is the default button, which keyPressEvent presses for Return and Enter.
    PushSend_->setDefault(true);
    connect(PushSend_, &QPushButton::clicked, this, [this] { atBoundary([this] { events_->send(); }); });
    auto* file = button(this, program ? "PushEdit1" : "PushFile", "File", {8, 4, 56, 20});
    connect(file, &QPushButton::clicked, this, [this] { atBoundary([this] { events_->file(); }); });

    Stat_ = new QLabel("-", this);
    Stat_->setObjectName("Stat");
    Stat_->setGeometry(80, 1, 172, 20);
    Stat_->setFont(systemFontPixels(kStatPixels));
    Stat_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // White text, to stand on the black that paintEvent fills when the appearance is not dark.
    QPalette white = Stat_->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Stat_->setPalette(white);
    Stat_->setAutoFillBackground(false);

    // Selection changes come through the rows object's own hook rather than a Qt signal; the
    // destructor clears it.
    rows_->selectionChanged = [this] { atBoundary([this] { events_->change(); }); };
    connect(SnGrid_, &QAbstractItemView::doubleClicked, this,
            [this] { atBoundary([this] { events_->doubleClick(); }); });
    connect(SnGrid_, &List_BoxClass::cellTextEdited, this,
            [this](int row, int column) { atBoundary([&] { events_->cellTextChange(row, column); }); });
    // Closing the cell editor counts as losing the focus, so the name cell is made read-only
    // again.
    connect(SnGrid_, &List_BoxClass::cellEditorClosed, this, [this] { atBoundary([this] { events_->lostFocus(); }); });

    // The hooks hold a QPointer, so a call after the window is gone does nothing.
    QPointer<SnapshotWindow> self(this);
    // Opened last, once the list and Stat exist, because Event_Open fills the list at once.
    events_->open(
        *rows_,
        [self] {
            if (self) self->showStat();
        },
        [self] {
            if (self) self->hide();
        });
}

SnapshotWindow::~SnapshotWindow() {
    // The hooks are released first so the core does not call back during teardown; the list is
    // then silenced so its signals reach no half-destroyed handler.
    events_->release();
    rows_->selectionChanged = nullptr;
    SnGrid_->blockSignals(true);
}

// Null when no window of that kind exists; unlike accessor, this never creates one.
SnapshotWindow* SnapshotWindow::existing(Kind kind) { return windows[slot(kind)]; }

SnapshotWindow* SnapshotWindow::accessor(Kind kind) {
    QPointer<SnapshotWindow>& w = windows[slot(kind)];
    if (w) return w;
    std::unique_ptr<Events> events;
    if (kind == Kind::Program)
        events = std::make_unique<EventsOf<T4_Program>>(vx::SNAP_P);
    else
        events = std::make_unique<EventsOf<T4_Combo>>(vx::SNAP_C);
    w = new SnapshotWindow(kind, std::move(events));
    // Centred on the screen of the window it is opened from.
    const QWidget* from = QApplication::activeWindow();
    // Falls back to the primary screen when no window is active; with no screen at all, the window
    // keeps its default position.
    QScreen* screen = from && from->screen() ? from->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect frame = w->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        w->move(frame.topLeft());
    }
    return w;
}

SnapshotWindow* SnapshotWindow::SNAP_P() { return accessor(Kind::Program); }
SnapshotWindow* SnapshotWindow::SNAP_C() { return accessor(Kind::Combo); }

std::unique_ptr<NoticeSubscription> SnapshotWindow::listenForShow() {
    return std::make_unique<NoticeSubscription>([](const Notice& n) {
        // Other topics, and any index but 0 and 1, are ignored.
        if (n.topic != kShowSnapshotsTopic || (n.index != 0 && n.index != 1)) return;
        accessor(n.index == 0 ? Kind::Program : Kind::Combo)->bringBack();
    });
}

void SnapshotWindow::bringBack() {
    // Show, raise and activate, so a hidden or buried window comes to the front and takes the
    // keys.
    show();
    raise();
    activateWindow();
}

// Reads Stat afresh from the core each time the statChanged hook fires.
void SnapshotWindow::showStat() { Stat_->setText(NameBytes::shown(events_->stat())); }

void SnapshotWindow::ResizeMe() {
    // The list fills the window less the fixed margins; since the width is fixed, only its height
    // follows the window.
    SnGrid_->setGeometry(kGridLeft, kGridTop, width() - 2 * kGridLeft, height() - kGridTop - kGridBottomMargin);
}

void SnapshotWindow::paintEvent(QPaintEvent*) {
    // The white status line needs the black; the dark appearance brings its own.
    if (Appearance::isDark()) return;
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

void SnapshotWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The size given at creation arrives without an old size: the list keeps its own until a real resize.
    if (event->oldSize().isValid()) ResizeMe();
}

void SnapshotWindow::closeEvent(QCloseEvent* event) {
    // cancel starts true, so the close is refused and the window only hides unless cancelClose
    // answers false.
    bool cancel = true;
    atBoundary([&] { cancel = events_->cancelClose(Additions_Module::QUITED); });
    if (cancel)
        event->ignore();
    else
        event->accept();
}

void SnapshotWindow::keyPressEvent(QKeyEvent* event) {
    // Not a dialog: Return presses the default button here.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        PushSend_->click();
        event->accept();
        return;
    }
    bool used = false;
    // The typed text as Latin-1; keys without text give an empty string and skip the note player.
    const std::string key = event->text().toLatin1().toStdString();
    if (!key.empty()) atBoundary([&] { used = events_->keyDown(key); });
    // Keys the note player did not use go on to QWidget's handler.
    if (used)
        event->accept();
    else
        QWidget::keyPressEvent(event);
}

}  // namespace vx

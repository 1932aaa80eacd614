/*
 * Qt dialogs that draw a bank collection model and pass user input back to it. The base window
 * builds its controls with the make helpers and subscribes to the notices whose topic and index
 * match its model. render copies the model's captions, states, visibility and list rows into the
 * widgets. Keys, presses on the contents list, clicks and closing go to the model inside
 * atBoundary, holding their own copy of its shared pointer. The loader and saver windows lay out
 * their own controls. Their listenForShow makes a window on each "show" notice and records the
 * newest one per kind in a static table.
 */
#include "files/ui/bank_collection_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <algorithm>
#include <array>

#include "app/ui/failure_boundary.h"
#include "widgets/parameter_control/ui/parameter_host.h"
#include "widgets/ui/fitted_text.h"
#include "widgets/ui/list_box_class.h"
#include "widgets/ui/name_bytes.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

constexpr int kControlPixels = 11;
constexpr int kListPixels = 12;
constexpr int kListRowHeight = 18;
// Used for both maximum dimensions, so the dialog can be enlarged up to this many pixels each way.
constexpr int kLargest = 32000;

QFont listFont() {
    QFont f(QStringLiteral("Arial"));
    // A pixel size, unlike a point size, does not change with the screen's DPI.
    f.setPixelSize(kListPixels);
    return f;
}

// Both lists: three columns, several rows at a time, fixed columns, a vertical
// scroll bar only when needed.
void setUpList(QTableView* list) {
    list->setFont(listFont());
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSortingEnabled(false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A minimum of 1 lets column widths narrower than Qt's default minimum section size take
    // effect.
    list->horizontalHeader()->setMinimumSectionSize(1);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->horizontalHeader()->setSectionsClickable(false);
    list->verticalHeader()->hide();
    list->verticalHeader()->setMinimumSectionSize(1);
    // Every row is 18 pixels high and fixed, so the user cannot resize it.
    list->verticalHeader()->setDefaultSectionSize(kListRowHeight);
    list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

}  // namespace

// The summary list's cells.

void SummaryCellDelegate::textColour(QColor& colour, bool selected, int column) {
    if (selected)
        colour = QColor(0x00, 0x00, 0x00);
    else if (column == 0)
        colour = QColor(0xB5, 0x8B, 0x0F);
    else if (column == 1)
        colour = QColor(0x0A, 0xD2, 0xF5);
    else if (column == 2)
        colour = QColor(0x60, 0x98, 0xD7);
}

void SummaryCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const auto* view = qobject_cast<const QAbstractItemView*>(opt.widget);
    // The current row is matched by row number, so every cell of it gets the selected text colour
    // even when the selection model does not mark it selected.
    const bool current = view && view->currentIndex().isValid() && view->currentIndex().row() == index.row();
    const bool selected = current || (opt.state & QStyle::State_Selected);

    painter->save();
    // Black is painted first, and the highlight goes over it only on selected cells.
    painter->fillRect(opt.rect, Qt::black);
    if (opt.state & QStyle::State_Selected) painter->fillRect(opt.rect, opt.palette.color(QPalette::Highlight));
    QColor text = opt.palette.color(QPalette::Text);
    textColour(text, selected, index.column());
    painter->setFont(opt.font);
    painter->setPen(text);
    // The text is drawn inside the cell narrowed by 2 pixels on each side.
    drawFittedText(*painter, opt.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, opt.text);
    // Restoring keeps the pen and font set here from carrying over to the next cell painted.
    painter->restore();
}

// The frame.

BankCollectionWindow::BankCollectionWindow(std::shared_ptr<BankCollectionFrame> frame, QWidget* parent)
    : QDialog(parent), frame_(std::move(frame)) {
    setModal(false);
    // Closing deletes the window, and the QPointer tables below then read null for it.
    setAttribute(Qt::WA_DeleteOnClose);
    setMaximumSize(kLargest, kLargest);
    setFont(systemFontPixels(kControlPixels));
    // The topic and index filter makes sure a window reacts only to its own model's notices, not
    // to those of another kind's instance.
    subscription_ = std::make_unique<NoticeSubscription>([this](const Notice& n) {
        if (n.topic == frame_->topic && n.index == frame_->noticeIndex()) onNotice(n.text);
    });
}

BankCollectionWindow::~BankCollectionWindow() = default;

QToolButton* BankCollectionWindow::PushL(int i) const {
    // Any index outside the created toggles gives null instead of reading past the vector.
    return i >= 0 && i < static_cast<int>(PushL_.size()) ? PushL_[static_cast<std::size_t>(i)] : nullptr;
}

QLabel* BankCollectionWindow::NoP(int i) const {
    return i >= 0 && i < static_cast<int>(NoP_.size()) ? NoP_[static_cast<std::size_t>(i)] : nullptr;
}

QToolButton* BankCollectionWindow::makeToggle(const char* name, const QRect& place) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(name));
    b->setCheckable(true);
    // Clicking a toggle leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setGeometry(place);
    return b;
}

QLabel* BankCollectionWindow::makeLabel(const char* name, const QString& text, const QRect& place,
                                        Qt::Alignment align) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setGeometry(place);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

QPushButton* BankCollectionWindow::makeButton(const char* name, const QString& text, const QRect& place) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(place);
    // Without auto-default, focusing a button does not make it the default, so Return keeps going
    // to the button marked default.
    b->setAutoDefault(false);
    return b;
}

QTableView* BankCollectionWindow::makeSummaryList(const QRect& place) {
    auto* list = new QTableView(this);
    list->setObjectName(QStringLiteral("ContList"));
    // The model is parented to the list and is deleted with it. It starts with 0 rows and 3
    // columns.
    contRows_ = new QStandardItemModel(0, 3, list);
    list->setModel(contRows_);
    setUpList(list);
    list->horizontalHeader()->hide();
    list->setItemDelegate(new SummaryCellDelegate(list));
    list->setGeometry(place);
    return list;
}

List_BoxClass* BankCollectionWindow::makeContentList(const QRect& place) {
    auto* list = new List_BoxClass(this);
    list->setObjectName(QStringLiteral("LDbank"));
    list->setColumnCount(3);
    list->standardModel()->setHorizontalHeaderLabels(
        {QStringLiteral("No."), QStringLiteral("Program"), QStringLiteral("Category")});
    setUpList(list);
    list->horizontalHeader()->show();
    list->setGeometry(place);
    list->hide();
    // Mouse presses arrive at the viewport, not at the table, so the filter is installed there.
    list->viewport()->installEventFilter(this);
    // The list opens with its window, before the contents display fills it.
    atBoundary([this] { frame_->LDbank_OpenMe(); });
    return list;
}

void BankCollectionWindow::showRows(QStandardItemModel* model, const CollectionList& list,
                                    std::vector<CollectionList::Row>& shown, std::vector<int>& shownWidths,
                                    QTableView* view) {
    // Widths are pushed to the view only when they changed. Entry c sets column c, so widths {40,
    // 200, 90} size the first three columns.
    if (list.widths != shownWidths) {
        for (std::size_t c = 0; c < list.widths.size(); ++c) view->setColumnWidth(static_cast<int>(c), list.widths[c]);
        shownWidths = list.widths;
    }
    // Unchanged rows leave the model, and with it the list's selection, untouched.
    if (list.rows == shown) return;
    model->removeRows(0, model->rowCount());
    model->setRowCount(static_cast<int>(list.rows.size()));
    for (std::size_t r = 0; r < list.rows.size(); ++r)
        for (std::size_t c = 0; c < list.rows[r].size() && c < 3; ++c)
            model->setItem(static_cast<int>(r), static_cast<int>(c),
                           new QStandardItem(NameBytes::shown(list.rows[r][c])));
    // The cached copy is what the next call compares against, so it is updated only after the
    // model is rebuilt.
    shown = list.rows;
}

void BankCollectionWindow::render() {
    StatC_->setText(NameBytes::shown(frame_->StatC));
    // PushL_ and NoP_ are indexed without checks. Both constructors create one of each per model
    // row, so the counts match.
    for (int i = 0; i < frame_->rows(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        PushL_[k]->setText(NameBytes::shown(frame_->PushL[k].caption));
        PushL_[k]->setChecked(frame_->PushL[k].pressed);
        PushL_[k]->setVisible(frame_->PushL[k].visible);
        NoP_[k]->setText(NameBytes::shown(frame_->NoP[k].text));
        NoP_[k]->setVisible(frame_->NoP[k].visible);
    }
    showRows(LDbank_->standardModel(), frame_->LDbank, shownContent_, shownContentWidths_, LDbank_);
    showRows(contRows_, frame_->ContList, shownSummary_, shownSummaryWidths_, ContList_);
    LDbank_->setVisible(frame_->LDbank.visible);
    LDbank_->setEnabled(frame_->LDbank.enabled);
    ContList_->setVisible(frame_->ContList.visible);
    // Window-specific controls are updated after the shared ones.
    renderOwn();
}

void BankCollectionWindow::onNotice(const std::string& what) {
    if (what == "closed") {
        if (!closing_) {
            // closing_ is set before close() so that closeEvent does not hand a Close back to the
            // model that sent "closed".
            closing_ = true;
            close();
        }
        return;
    }
    // Every other notice repaints. "front" also shows the window, raises it and gives it
    // activation.
    render();
    if (what == "front") {
        show();
        raise();
        activateWindow();
    }
}

bool BankCollectionWindow::keyDown(const std::string& text) {
    // The local copy keeps the model alive through the call even if the window's own pointer is
    // released meanwhile.
    auto keep = frame_;
    bool answer = false;
    atBoundary([&] { answer = keep->Event_KeyDown(text); });
    return answer;
}

void BankCollectionWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // QDialog handles these keys, which press the default button.
            QDialog::keyPressEvent(event);  // the default button
            return;
        case Qt::Key_Home:
            event->setAccepted(keyDown("\x01"));
            return;
        case Qt::Key_Escape:
            event->setAccepted(keyDown("\x1b"));
            return;
        default:
            // Keys without text pass an empty string. The event is accepted only when the model
            // answers true, otherwise it propagates further.
            event->setAccepted(keyDown(event->text().toStdString()));
    }
}

std::vector<long long> BankCollectionWindow::selectedContentRows() const {
    std::vector<long long> rows;
    if (!LDbank_->selectionModel()) return rows;
    for (const QModelIndex& i : LDbank_->selectionModel()->selectedRows()) rows.push_back(i.row());
    // selectedRows lists rows in selection order, so they are sorted before being handed to the
    // model.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool BankCollectionWindow::eventFilter(QObject* watched, QEvent* event) {
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    // Only presses and double-clicks on the contents list's viewport are intercepted. Everything
    // else goes through unchanged.
    if (!press || !LDbank_ || watched != LDbank_->viewport()) return QDialog::eventFilter(watched, event);
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The model receives screen coordinates, not viewport ones.
    const QPoint at = mouse->globalPosition().toPoint();
    const bool contextual = ParameterHost::isContextual(*mouse);
    auto keep = frame_;
    // The selection is stored before the call, so the model sees it as it was before this press.
    keep->LDbank.selected = selectedContentRows();
    bool consumed = false;
    atBoundary([&] { consumed = keep->LDbank_MouseDown(contextual, at.x(), at.y()); });
    if (consumed) event->accept();
    // Returning true stops the list from handling the press, so its selection does not change.
    // False lets it select normally.
    return consumed;
}

void BankCollectionWindow::closeEvent(QCloseEvent* event) {
    // The model is told to close only once, and only while it is open. The "closed" notice it then
    // sends finds closing_ already set.
    if (!closing_ && frame_->Open) {
        closing_ = true;
        auto keep = frame_;
        atBoundary([&] { keep->Close(); });
    }
    // The base handler accepts the close, and the window is then deleted because of
    // WA_DeleteOnClose.
    QDialog::closeEvent(event);
}

// The loader.

BankLoaderWindow::BankLoaderWindow(std::shared_ptr<BankLoader> model, QWidget* parent)
    : BankCollectionWindow(model, parent), model_(std::move(model)) {
    setWindowTitle(QStringLiteral("Bank Loader"));
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    resize(kWidth, kHeight);
    setMinimumSize(kWidth, kHeight);

    StatC_ = makeLabel("StatC", QStringLiteral("-"), {11, 8, 655, 16});
    StaticText1_ = makeLabel("StaticText1", QStringLiteral("Data:"), {11, 36, 75, 16});
    StaticText2_ = makeLabel("StaticText2", QStringLiteral("Contents:"), {145, 36, 117, 16});
    StaticText3_ = makeLabel("StaticText3", QStringLiteral("Load to:"), {511, 36, 75, 16});
    ContList_ = makeSummaryList({140, 59, 346, 245});
    // The summary and contents lists overlap. The contents list starts hidden, and render shows
    // whichever list the model marks visible.
    LDbank_ = makeContentList({145, 56, 350, 249});
    for (int i = 0; i < model_->rows(); ++i) {
        const int top = model_->PushL[static_cast<std::size_t>(i)].top;
        PushL_.push_back(makeToggle("PushL", {11, top, 80, 18}));
        NoP_.push_back(makeLabel("NoP", QStringLiteral("0"), {100, top, 35, 18}, Qt::AlignHCenter));
        // The destination toggle of row 3 sits one pixel further right than the others.
        PushA_.push_back(makeToggle("PushA", {i == 3 ? 512 : 511, top, 80, 18}));
        connect(PushL_.back(), &QToolButton::clicked, this, [this, i] {
            atBoundary([&] { model_->button_Source(i); });
            // Repaints right after the model acts instead of waiting for a notice.
            render();
        });
        connect(PushA_.back(), &QToolButton::clicked, this, [this, i] {
            atBoundary([&] { model_->button_Destination(i); });
            render();
        });
    }
    PushSend_ = makeToggle("PushSend", {617, BankLoader::kFirstRowTop, 80, 18});
    // Made as a toggle but then turned back into a plain push button.
    PushSend_->setCheckable(false);
    PushAll_ = makeButton("PushAll", QStringLiteral("Send to Oridinal Locations"), {392, 312, 200, 24});
    ButClose_ = makeButton("ButClose", QStringLiteral("Done"), {617, 312, 80, 24});
    // Return and Enter press "Done", which closes the window.
    ButClose_->setDefault(true);
    connect(ButClose_, &QPushButton::clicked, this, [this] { close(); });
    connect(PushSend_, &QToolButton::clicked, this, [this] {
        auto keep = model_;
        atBoundary([&] { keep->PushSend_Action(); });
    });
    connect(PushAll_, &QPushButton::clicked, this, [this] {
        auto keep = model_;
        atBoundary([&] { keep->PushAll_Action(); });
    });
    // Fills every control from the model before the window is first shown.
    render();
}

QToolButton* BankLoaderWindow::PushA(int i) const {
    return i >= 0 && i < static_cast<int>(PushA_.size()) ? PushA_[static_cast<std::size_t>(i)] : nullptr;
}

void BankLoaderWindow::renderOwn() {
    for (int i = 0; i < model_->rows(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        PushA_[k]->setText(NameBytes::shown(model_->PushA[k].caption));
        PushA_[k]->setChecked(model_->PushA[k].pressed);
        PushA_[k]->setVisible(model_->PushA[k].visible);
    }
    PushSend_->setText(NameBytes::shown(model_->PushSend.caption));
    // Only the vertical position follows the model. The x coordinate stays where the constructor
    // put it.
    PushSend_->move(PushSend_->x(), model_->PushSend.top);
    PushSend_->setVisible(model_->PushSend.visible);
    // PushAll is a plain flag on the model, not a control state like the others.
    PushAll_->setVisible(model_->PushAll);
}

void BankLoaderWindow::ResizeMe() {
    const int w = width();
    const int h = height();
    // At the minimum size of 710 by 348, "Done" goes to (620, 312) and the contents list becomes
    // 348 - 96 = 252 pixels high.
    ButClose_->move(w - 90, h - 36);
    PushAll_->move(PushAll_->x(), h - 36);
    LDbank_->resize(LDbank_->width(), h - 96);
}

void BankLoaderWindow::resizeEvent(QResizeEvent* event) {
    // The base handler runs first, so width() and height() already report the new size.
    QDialog::resizeEvent(event);
    ResizeMe();
}

namespace {
std::array<QPointer<BankLoaderWindow>, 2>& loaderWindows() {
    // Slot 0 holds the program window and slot 1 the combo window. QPointer turns null once a
    // window is deleted.
    static std::array<QPointer<BankLoaderWindow>, 2> open{};
    return open;
}
}  // namespace

BankLoaderWindow* BankLoaderWindow::current(CollectionKind kind) {
    // Gives null when no window of the kind was made or it has since closed.
    return loaderWindows()[kind == CollectionKind::Program ? 0 : 1];
}

std::unique_ptr<NoticeSubscription> BankLoaderWindow::listenForShow() {
    return std::make_unique<NoticeSubscription>([](const Notice& n) {
        if (n.topic != BankLoader::kTopic || n.text != "show") return;
        // Index 0 means programs, and any other index means combos.
        const auto kind = n.index == 0 ? CollectionKind::Program : CollectionKind::Combo;
        auto model = existingLoader(kind);
        // No window is made for a missing loader or one that is no longer open.
        if (!model || !model->Open) return;
        auto* w = new BankLoaderWindow(model);
        // Each "show" makes a new parentless window, and the slot keeps only the newest one.
        loaderWindows()[n.index == 0 ? 0 : 1] = w;
        w->show();
        w->raise();
    });
}

// The saver.

SysexSaverWindow::SysexSaverWindow(std::shared_ptr<SysexSaver> model, QWidget* parent)
    : BankCollectionWindow(model, parent), model_(std::move(model)) {
    setWindowTitle(QString::fromLatin1(SysexSaver::kTitle));
    // Replacing the flags leaves a title and a close button but no minimize or maximize button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(kWidth, kHeight);
    // The width can shrink to 500, while the height cannot go below 680.
    setMinimumSize(kMinWidth, kHeight);

    for (int i = 0; i < model_->rows(); ++i) {
        const int top = model_->PushL[static_cast<std::size_t>(i)].top;
        // Row 3 sits one pixel further left, and these toggles use a 10-pixel font.
        PushL_.push_back(makeToggle("PushL", {i == 3 ? 10 : 11, top, 80, 17}));
        PushL_.back()->setFont(systemFontPixels(10));
        NoP_.push_back(makeLabel("NoP", QStringLiteral("0"), {i == 3 ? 99 : 100, top, 35, 17}, Qt::AlignHCenter));
        connect(PushL_.back(), &QToolButton::clicked, this, [this, i] {
            atBoundary([&] { model_->button_Source(i); });
            render();
        });
    }
    LDbank_ = makeContentList({145, 38, 350, 608});
    StaticText2_ = makeLabel("StaticText2", QStringLiteral("Contents:"), {145, 19, 117, 16});
    StaticText3_ = makeLabel("StaticText3", QStringLiteral("Include in SysEx File:"), {10, 19, 125, 16});
    ButClose_ = makeButton("ButClose", QStringLiteral("Save Selected Banks"), {352, 653, 143, 24});
    ButClose_->setDefault(true);
    StatC_ = makeLabel("StatC", QStringLiteral("-"), {11, 3, 655, 14});
    ContList_ = makeSummaryList({140, SysexSaver::kContListTop, 346, 605});
    // Hidden from the start, until render applies the model's visibility.
    ContList_->hide();
    // Unlike the loader's "Done", this button hands its click to the model rather than closing the
    // window.
    connect(ButClose_, &QPushButton::clicked, this, [this] {
        auto keep = model_;
        atBoundary([&] { keep->ButClose_Action(); });
    });
    render();
}

namespace {
std::array<QPointer<SysexSaverWindow>, 2>& saverWindows() {
    static std::array<QPointer<SysexSaverWindow>, 2> open{};
    return open;
}
}  // namespace

SysexSaverWindow* SysexSaverWindow::current(CollectionKind kind) {
    return saverWindows()[kind == CollectionKind::Program ? 0 : 1];
}

std::unique_ptr<NoticeSubscription> SysexSaverWindow::listenForShow() {
    return std::make_unique<NoticeSubscription>([](const Notice& n) {
        if (n.topic != SysexSaver::kTopic || n.text != "show") return;
        const auto kind = n.index == 0 ? CollectionKind::Program : CollectionKind::Combo;
        auto model = existingSaver(kind);
        if (!model || !model->Open) return;
        // Like the loader, each "show" makes a new top-level window whose slot keeps the newest
        // one.
        auto* w = new SysexSaverWindow(model);
        saverWindows()[n.index == 0 ? 0 : 1] = w;
        w->show();
        w->raise();
    });
}

}  // namespace vx

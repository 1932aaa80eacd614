/*
 * Builds and drives the import dialog, one window kept in a guarded static pointer and created
 * when the model's show notice arrives. The source pop-up picks a bank: SelectBank tells the
 * model, fills either the program list or the combo list, parks the other out of view and sets the
 * layer or voice buttons from the model's captions. A row choice, a button or Cancel each calls
 * the current ImportV model inside atBoundary, and a close that goes through discards the model.
 * Every key but Return goes to the note player.
 */
#include "editor/ui/import_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "app/ui/failure_boundary.h"
#include "app/ui/notice_subscription.h"
#include "editor/import_v.h"
#include "performance/key_play_module.h"
#include "performance/ui/typed_key.h"
#include "widgets/prefer_module.h"
#include "widgets/ui/name_bytes.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

constexpr int kButtonPixels = 11;
constexpr int kListLeft = 94;
constexpr int kProgramListTop = 35;
constexpr int kComboListTop = 33;
constexpr QRgb kComboText = 0x00FFFF;

QColor rgb(Prefer_Module::Colour c) { return QColor::fromRgb(static_cast<QRgb>(c)); }

// Each cell on the grid colour; the list still draws its selection highlight
// and the text in the colour chosen here.
class CellColours : public QStyledItemDelegate {
public:
    CellColours(bool combo, QObject* parent) : QStyledItemDelegate(parent), combo_(combo) {}

    // The grid colour is filled first and the base paint draws the selection and text over it;
    // giving HighlightedText the same colour keeps a selected row's text in the colour chosen here
    // instead of the style's.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->fillRect(option.rect, rgb(Prefer_Module::PFR_Grid_Back));
        const bool selected = option.state & QStyle::State_Selected;
        QColor text;
        if (combo_)
            text = selected ? QColor(Qt::black) : QColor::fromRgb(kComboText);
        else if (selected)
            text = rgb(Prefer_Module::PFR_Grid_Sel);
        else
            text = rgb(index.column() == 0 ? Prefer_Module::PFR_Grid_Num : Prefer_Module::PFR_Grid_Name);
        QStyleOptionViewItem o(option);
        o.palette.setColor(QPalette::Text, text);
        o.palette.setColor(QPalette::HighlightedText, text);
        QStyledItemDelegate::paint(p, o, index);
    }

private:
    bool combo_;
};

// Buttons never take the focus and are never auto default, so the keys stay with the dialog and
// Return only reaches the default OK.
QPushButton* pushButton(QWidget* parent, const char* name, const char* caption, const QRect& place) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(name);
    b->setFont(systemFontPixels(kButtonPixels));
    b->setGeometry(place);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// QPointer turns null once the dialog is deleted, which WA_DeleteOnClose does after a close
// returns to the event loop.
QPointer<ImportDialog>& instance() {
    static QPointer<ImportDialog> dialog;
    return dialog;
}

}  // namespace

// Two columns, number and name, with no headers, single whole-row selection and no editing;
// without focus the list leaves every key to the dialog.
ImportList::ImportList(bool combo, QWidget* parent) : QTableWidget(0, 2, parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setColumnWidth(0, 40);
    setColumnWidth(1, 300);
    setShowGrid(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::NoFocus);
    setTabKeyNavigation(false);
    setItemDelegate(new CellColours(combo, this));
}

ImportDialog::ImportDialog()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                           Qt::WindowMinimizeButtonHint) {
    setObjectName("ImportV");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Import"));
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);
    // Centred once on the primary screen's free area; with no screen it stays where Qt places it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    cancel_ = pushButton(this, "Cancel", "Cancel", {394, 229, 80, 20});
    ok_ = pushButton(this, "OK", "OK", {394, 258, 80, 20});
    ok_->setDefault(true);
    auto* label = new QLabel(QStringLiteral("Import from:"), this);
    label->setGeometry(12, 4, 83, 20);
    const char* captions[] = {"Layer A", "Layer B", "Voice 3", "Voice 4"};
    for (int i = 0; i < 4; ++i) {
        pvc_[static_cast<std::size_t>(i)] = pushButton(this, "PVC", captions[i], {394, 50 + 30 * i, 80, 20});
        // i is captured by value, so each button pumps its own index, 0 to 3.
        connect(pvc_[static_cast<std::size_t>(i)], &QPushButton::clicked, this, [i] {
            atBoundary([i] {
                if (ImportV* m = ImportV::current()) m->Pump(i);
            });
        });
    }
    source_ = new QComboBox(this);
    source_->setObjectName("ComboB");
    source_->setGeometry(kListLeft, 3, 272, 20);
    source_->setFocusPolicy(Qt::NoFocus);
    combos_ = new ImportList(true, this);
    combos_->setObjectName("CCombo");
    combos_->setGeometry(583, kComboListTop, 272, 245);
    programs_ = new ImportList(false, this);
    programs_->setObjectName("PCombo");
    programs_->setGeometry(kListLeft, kProgramListTop, 272, 245);

    // OK only closes: the imports already made stay, as with the close box.
    connect(ok_, &QPushButton::clicked, this, [this] { close(); });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        atBoundary([] {
            if (ImportV* m = ImportV::current()) m->Cancel();
        });
        close();
    });
    for (ImportList* list : {programs_, combos_})
        connect(list, &QTableWidget::itemSelectionChanged, this, [this, list] { chosen(list); });

    {
        // Rows are added with the pop-up's signals blocked; the first addItem would otherwise
        // already emit currentIndexChanged.
        const QSignalBlocker quiet(source_);
        for (const auto& row : ImportV::sourceRows()) source_->addItem(NameBytes::shown(row));
    }
    connect(source_, &QComboBox::currentIndexChanged, this, [this](int row) { SelectBank(row); });
    // When addItem has already made row 0 current, setCurrentIndex(0) emits no change, so the
    // first bank is listed by the direct call below.
    source_->setCurrentIndex(0);
    SelectBank(0);
}

// A dialog closed but still awaiting deletion counts as gone.
ImportDialog* ImportDialog::current() {
    ImportDialog* dialog = instance();
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

std::unique_ptr<NoticeSubscription> ImportDialog::listenForShow() {
    return std::make_unique<NoticeSubscription>([](const Notice& n) {
        if (n.topic != ImportV::kShowTopic) return;
        QPointer<ImportDialog>& dialog = instance();
        // One closed but not yet deleted is gone for its callers.
        if (dialog && !dialog->isVisible()) dialog = nullptr;
        if (!dialog) dialog = new ImportDialog();
        // Modal without a nested event loop: the opener returns at once.
        dialog->show();
        dialog->raise();
        dialog->activateWindow();
        dialog->setFocus();
    });
}

QPushButton* ImportDialog::PVC(int index) const {
    return index >= 0 && index < 4 ? pvc_[static_cast<std::size_t>(index)] : nullptr;
}

// The model hears every row, even one outside 0 to kComboBank; only rows in that range change the
// lists. Example: row kComboBank moves the program list to x = -1000 and shows the combo list at x
// = kListLeft, each keeping its y.
void ImportDialog::SelectBank(int row) {
    atBoundary([&] {
        if (ImportV* m = ImportV::current()) m->SelectBank(row);
        if (row < 0 || row > ImportV::kComboBank) return;
        const bool combo = row == ImportV::kComboBank;
        ImportList* shown = combo ? combos_ : programs_;
        ImportList* hidden = combo ? programs_ : combos_;
        hidden->move(kOutOfView, hidden->y());
        fill(shown, row);
        shown->move(kListLeft, shown->y());
        const auto captions = ImportV::buttonCaptions(row);
        // Buttons beyond the model's caption count are hidden: with two captions only the first
        // two buttons show, carrying those captions.
        for (std::size_t i = 0; i < pvc_.size(); ++i) {
            pvc_[i]->setVisible(i < captions.size());
            if (i < captions.size()) pvc_[i]->setText(NameBytes::shown(captions[i]));
        }
    });
}

// Existing items are retitled and new ones made only for added rows, while setRowCount drops any
// surplus. The list's signals stay blocked, so refilling reports no selection to the model.
void ImportDialog::fill(ImportList* list, int bank) {
    const QSignalBlocker quiet(list);
    list->clearSelection();
    list->setCurrentItem(nullptr);
    const auto rows = ImportV::bankRows(bank);
    list->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < 2; ++c) {
            const std::string& text = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            if (QTableWidgetItem* item = list->item(r, c))
                item->setText(NameBytes::shown(text));
            else
                list->setItem(r, c, new QTableWidgetItem(NameBytes::shown(text)));
        }
    list->clearSelection();
    list->scrollToTop();
}

// The first selected row goes to the model, or -1 once the selection is empty; single selection
// leaves at most one row.
void ImportDialog::chosen(ImportList* list) {
    const auto rows = list->selectionModel()->selectedRows();
    const long long row = rows.isEmpty() ? -1 : rows.first().row();
    atBoundary([row] {
        if (ImportV* m = ImportV::current()) m->Choose(row);
    });
}

void ImportDialog::keyPressEvent(QKeyEvent* event) {
    // Return presses OK; every other key, Escape too, goes to the note player.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    event->setAccepted(playTypedKey(*event));
}

// The model is discarded only when the base handler lets the close go through.
void ImportDialog::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    if (event->isAccepted()) ImportV::discard();
}

void ImportDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // No control holds the focus: typed keys reach the dialog.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) setFocus();
}

}  // namespace vx

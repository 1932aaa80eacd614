/*
 * Builds the two pages that the write dialogs show. WritePageBase gives both pages a name field,
 * three captions and a clickable category label. It also holds a WritePage state record from the
 * core, whose refresh hook points at the page's category display for as long as the page lives.
 * WriteInstrumentPage lists banks and slots for programs, or slots alone for combos; it fills them
 * from WritePages row tables and reads their selections for its write. WritePhantomPage shows the
 * phantom collection's banks and slots, which the collection fills through bind and empties
 * through release, and mirrors slot choices back into the collection. Both pages lay out their
 * lists from WritePages layout functions whenever their height changes.
 */
#include "files/ui/write_pages.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <functional>

#include "app/ui/appearance.h"
#include "librarian/pop_menus.h"
#include "librarian/ui/qt_draw_surface.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "phantom/ui/phan_bank_list.h"
#include "widgets/ui/list_box_class.h"
#include "widgets/ui/list_box_rows.h"
#include "widgets/ui/name_bytes.h"
#include "widgets/ui/placed_label.h"

namespace vx {
namespace {

// Used for the category label in the light appearance only; the dark appearance takes the
// application's text colour.
const QColor kCategoryOrange(0xFF, 0x92, 0x00);
constexpr int kLabelPixels = 12;
constexpr int kFieldPixels = 14;

QFont helvetica(int pixels, bool bold) {
    QFont f(QStringLiteral("Helvetica"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QLabel* pageLabel(QWidget* parent, const char* name, const char* text, const QRect& place, bool bold,
                  const QColor& colour) {
    // placedLabel receives the size and colour, then the font is replaced with Helvetica at the
    // same size and weight.
    QLabel* l = placedLabel(parent, name, QString::fromLatin1(text), place, kLabelPixels, bold, colour,
                            Qt::AlignLeft | Qt::AlignVCenter);
    l->setFont(helvetica(kLabelPixels, bold));
    return l;
}

// A label that answers a mouse press.
class PressLabel : public QLabel {
public:
    PressLabel(QWidget* parent, std::function<void()> pressed) : QLabel(parent), pressed_(std::move(pressed)) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // Accepting the press keeps it from passing on to the page underneath; with no callback,
        // the press is still swallowed.
        e->accept();
        if (pressed_) pressed_();
    }

private:
    std::function<void()> pressed_;
};

// A list with fixed column widths, the last column taking the rest.
void shapeList(List_BoxClass* list, std::initializer_list<int> widths) {
    // Widths are set from column 0 upward. For example, {60, 170} sets the first two columns and
    // leaves the third to stretch, and rows take WritePages::kRowHeight, with sections allowed
    // down to 1 pixel.
    int c = 0;
    for (int w : widths) list->setColumnWidth(c++, w);
    list->horizontalHeader()->setStretchLastSection(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setShowGrid(false);
    list->verticalHeader()->setMinimumSectionSize(1);
    list->verticalHeader()->setDefaultSectionSize(WritePages::kRowHeight);
}

// A list of the page: its rows are a table of texts, typed keys go on.
ListBoxRows* pageList(List_BoxClass* list, const char* name, const QStringList& columns,
                      QAbstractItemView::SelectionMode mode) {
    list->setObjectName(name);
    auto* rows = new ListBoxRows(list, columns);
    list->setSelectionMode(mode);
    // With no edit triggers, the rows are read-only.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setTypedKeysPassOn(true);
    return rows;
}

template <std::size_t N>
std::vector<std::vector<std::string>> asRows(const std::vector<std::array<std::string, N>>& rows) {
    std::vector<std::vector<std::string>> out;
    out.reserve(rows.size());
    for (const auto& r : rows) out.emplace_back(r.begin(), r.end());
    return out;
}

// Only the top and height change; x and width keep the values set in the constructors.
void place(QWidget* list, int top, int height) { list->setGeometry(list->x(), top, list->width(), height); }

WritePage& instrumentState(WriteKind kind) {
    // Any kind other than Program maps to the combo state.
    return kind == WriteKind::Program ? write_p::WriteProg : write_c::WriteProg;
}

}  // namespace

// ---- both pages

WritePageBase::WritePageBase(WriteKind kind, WritePage& state, const Colours& colours, QWidget* parent)
    : QWidget(parent), kind_(kind), state_(state) {
    resize(kWidth, kHeight);
    setAutoFillBackground(false);

    sper_ = new QLineEdit(this);
    sper_->setObjectName("sper");
    sper_->setGeometry(100, 0, 288, 24);
    sper_->setFont(helvetica(kFieldPixels, true));
    sper_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sper_->setToolTip("Enter new patch name here");
    sper_->setFrame(true);
    QPalette p = sper_->palette();
    p.setColor(QPalette::Text, colours.fieldText);
    p.setColor(QPalette::Base, colours.fieldBack);
    sper_->setPalette(p);

    pageLabel(this, "Label3", "New Name:", {20, 4, 70, 16}, false, colours.label3);
    pageLabel(this, "Categ11", "Program Category:", {20, 29, 115, 22}, false, colours.categ11);
    label1_ = pageLabel(this, "Label1", "Destination:", {20, 61, 72, 15}, false, colours.label1);
    categ_ = new PressLabel(this, [this] { Categ_MouseDown(); });
    categ_->setObjectName("Categ");
    categ_->setGeometry(155, 29, 155, 22);
    categ_->setTextFormat(Qt::PlainText);
    categ_->setFont(helvetica(kLabelPixels, true));
    categ_->setText("Category");
    // Lets the core redraw the category; the destructor clears this hook, so it is never called on
    // a deleted page.
    state_.refresh = [this] { showCategory(); };
    // The label opens with the page: its colour follows the appearance then.
    QPalette lp = categ_->palette();
    lp.setColor(QPalette::WindowText,
                Appearance::isDark() ? QApplication::palette().color(QPalette::WindowText) : kCategoryOrange);
    categ_->setPalette(lp);
}

WritePageBase::~WritePageBase() { state_.refresh = nullptr; }

std::string WritePageBase::nameBytes() const { return NameBytes::bytes(sper_->text()); }

template <class Record>
void WritePageBase::setFrom(const Record& record) {
    // A record whose Data is missing, or is not exactly kBlockSize long, clears the name and sets
    // the category to categX 0 with an empty Categ.
    const bool whole = record.Data && record.Data->size() == Record::kBlockSize;
    sper_->setText(NameBytes::shown(whole ? record.trimName() : std::string()));
    state_.categX = whole ? record.Cat() : 0;
    state_.Categ = whole ? record.Category() : std::string();
    showCategory();
}
// Instantiated for the two record types the pages load from the edit buffer.
template void WritePageBase::setFrom(const T4_Program&);
template void WritePageBase::setFrom(const T4_Combo&);

void WritePageBase::showCategory() { categ_->setText(NameBytes::shown(state_.Categ)); }

void WritePageBase::Categ_MouseDown() {
    // Opens the core's category menu, tagged "WRP" for programs or "WRC" for combos, with both
    // numeric arguments 0.
    Program_Module::CategoryPop(kind_ == WriteKind::Program ? "WRP" : "WRC", 0, 0);
}

void WritePageBase::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Every size change lays the lists out again through resizeMe.
    resizeMe();
}

// ---- the instrument page

WriteInstrumentPage::WriteInstrumentPage(WriteKind kind, QWidget* parent)
    : WritePageBase(kind, instrumentState(kind),
                    {QColor(0xF5, 0xF5, 0xF5), QColor(0x0C, 0x0C, 0x0C), QColor(0xF4, 0xF4, 0xF4),
                     QColor(0xF4, 0xF4, 0xF4), QColor(0xF4, 0xF4, 0xF4)},
                    parent) {
    setObjectName(kind == WriteKind::Program ? "Write_P_Container" : "Write_C_Container");
    slots_ = new List_BoxClass(this);
    slotRows_ = pageList(slots_, "Combo_PRG", {"Slot", "Name", "Category"}, QAbstractItemView::SingleSelection);
    shapeList(slots_, {60, 170});
    // Programs get a bank list above the slots; combos have only the slot list, placed higher and
    // taller.
    if (kind == WriteKind::Program) {
        banks_ = new List_BoxClass(this);
        bankRows_ = pageList(banks_, "Combo_BNK", {"No.", "Bank"}, QAbstractItemView::SingleSelection);
        shapeList(banks_, {38});
        banks_->setGeometry(100, 60, 288, 106);
        slots_->setGeometry(20, 165, 368, 327);
        // Choosing a bank refills the slot list for that bank.
        bankRows_->selectionChanged = [this] { Combo_BNK_Change(); };
    } else {
        slots_->setGeometry(20, 61, 368, 413);
    }
    Event_Open();
}

void WriteInstrumentPage::Event_Open() {
    if (bankRows_) {
        // Programs fill only the banks here; their slots wait for a bank to be selected.
        bankRows_->fillRows(asRows(WritePages::bankRows()));
    } else {
        slotRows_->fillRows(asRows(WritePages::comboSlotRows()));
        // Combos select the current combo slot, Cur_CPr, straight away.
        slotRows_->selectRow(Program_Module::Cur_CPr);
    }
    resizeMe();
}

void WriteInstrumentPage::Combo_BNK_Change() {
    const long long bank = bankRows_->selectedIndex();
    // A negative index means no bank is selected, and the slot list is left as it was.
    if (bank < 0) return;
    slotRows_->fillRows(asRows(WritePages::programSlotRows(bank)));
    // After each refill, the same slot Cur_SPr is reselected, whatever the bank.
    slotRows_->selectRow(Program_Module::Cur_SPr);
}

void WriteInstrumentPage::resizeMe() {
    if (banks_) {
        // The layout comes from the page's own height, so it follows the height ResizeMe gives the
        // page.
        const WritePageLayout l = WritePages::layoutUnderBanks(height());
        place(banks_, l.bankTop, l.bankHeight);
        place(slots_, l.slotTop, l.slotHeight);
    } else {
        const WritePageLayout l = WritePages::layoutSlotsOnly(height());
        place(slots_, l.slotTop, l.slotHeight);
    }
}

bool WriteInstrumentPage::Action() {
    // Whether a bank list exists tells programs from combos; the selected indexes are passed on as
    // they are.
    if (bankRows_)
        return write_p::Action(nameBytes(), categX(), bankRows_->selectedIndex(), slotRows_->selectedIndex());
    return write_c::Action(nameBytes(), categX(), slotRows_->selectedIndex());
}

void WriteInstrumentPage::loadFromEditBuffer() {
    if (banks_) {
        // With no edit program on the current channel, the name and category stay as they were;
        // the bank is selected before the slot, because slots are filled per bank.
        if (const T4_Program* e = Declaration_Module::editProgram(Program_Module::CUR_CHANNEL)) setFrom(*e);
        bankRows_->selectRow(Program_Module::Cur_SBn);
        slotRows_->selectRow(Program_Module::Cur_SPr);
    } else {
        // The combo edit record is always present, so the combo page always loads it.
        setFrom(Declaration_Module::T4_CMBE);
        slotRows_->selectRow(Program_Module::Cur_CPr);
    }
}

// ---- the phantom page

namespace {
// Maps each collection type to its core state, its global collection, its write call and its edit
// record; the combo's edit record is never null.
template <class Collection>
struct PhantomPageKind;
template <>
struct PhantomPageKind<Phantom_P_Class> {
    static constexpr WriteKind kKind = WriteKind::Program;
    static WritePage& state() { return write_p::WritePhan; }
    static Phantom_P_Class* collection() { return FileH::Ph_P.get(); }
    static bool action(const std::string& name, long long cat) { return write_p::action(name, cat); }
    static const T4_Program* edit() { return Declaration_Module::editProgram(Program_Module::CUR_CHANNEL); }
};
template <>
struct PhantomPageKind<Phantom_C_Class> {
    static constexpr WriteKind kKind = WriteKind::Combo;
    static WritePage& state() { return write_c::WritePhan; }
    static Phantom_C_Class* collection() { return FileH::Ph_C.get(); }
    static bool action(const std::string& name, long long cat) { return write_c::action(name, cat); }
    static const T4_Combo* edit() { return &Declaration_Module::T4_CMBE; }
};
}  // namespace

template <class Collection>
Collection* WritePhantomPage<Collection>::collection() {
    // Null when the global collection is absent, and every caller checks for that.
    return PhantomPageKind<Collection>::collection();
}

template <class Collection>
WritePhantomPage<Collection>::WritePhantomPage(QWidget* parent)
    : WritePageBase(PhantomPageKind<Collection>::kKind, PhantomPageKind<Collection>::state(),
                    {QColor(0xFD, 0xFD, 0xFD), QColor(0x08, 0x08, 0x08), QColor(0xF4, 0xF4, 0xF4),
                     QColor(0xF7, 0xF7, 0xF7), QColor(0xF0, 0xF0, 0xF0)},
                    parent) {
    setObjectName(PhantomPageKind<Collection>::kKind == WriteKind::Program ? "WritePhantom_P_Container"
                                                                           : "WritePhantom_C_Container");
    // The Destination caption sits at y 62 on this page, against 61 on the instrument page.
    Label1()->move(20, 62);
    slots_ = new List_BoxClass(this);
    // Extended selection allows several slots, but only selectedIndex reaches the collection.
    slotRows_ = pageList(slots_, "Combo_Prog", {"No.", "Name", "Category"}, QAbstractItemView::ExtendedSelection);
    shapeList(slots_, {38, 200});
    slots_->setGeometry(20, 168, 368, 254);
    banks_ = new Phan_BankListClass<Collection>(this);
    banks_->setObjectName("Combo_Bank");
    shapeList(banks_, {38});
    banks_->setGeometry(100, 60, 288, 106);
    // The collection handles bank changes itself through Select_Bank.
    bankRows().selectionChanged = [] {
        if (Collection* c = collection()) c->Select_Bank();
    };
    slotRows_->selectionChanged = [this] {
        // Each slot choice is written into the collection's phan_PROG, which loadFromEditBuffer
        // reads back later.
        if (Collection* c = collection()) c->phan_PROG = slotRows_->selectedIndex();
    };
    // Lays the lists out once from the page's starting height.
    resizeMe();
}

template <class Collection>
ListBoxRows& WritePhantomPage<Collection>::bankRows() const {
    return banks_->rows();
}

template <class Collection>
WritePhantomPage<Collection>::~WritePhantomPage() {
    // The collection must never reach these lists once they are gone.
    release();
    // The handlers are cleared as well, so a selection change during teardown calls nothing.
    bankRows().selectionChanged = nullptr;
    slotRows_->selectionChanged = nullptr;
}

template <class Collection>
void WritePhantomPage<Collection>::bind() {
    // Hands both lists to the collection to fill; release undoes this pairing.
    if (Collection* c = collection()) c->populate(bankRows(), *slotRows_);
}

template <class Collection>
void WritePhantomPage<Collection>::release() {
    if (Collection* c = collection()) c->release(bankRows(), *slotRows_);
}

template <class Collection>
void WritePhantomPage<Collection>::resizeMe() {
    // This page always has a bank list, so it always uses the layout with banks.
    const WritePageLayout l = WritePages::layoutUnderBanks(height());
    place(banks_, l.bankTop, l.bankHeight);
    place(slots_, l.slotTop, l.slotHeight);
}

template <class Collection>
bool WritePhantomPage<Collection>::action() {
    // Only the name and category are passed here; the slot choice is already in the collection's
    // phan_PROG.
    return PhantomPageKind<Collection>::action(nameBytes(), categX());
}

template <class Collection>
void WritePhantomPage<Collection>::loadFromEditBuffer() {
    // A null edit program leaves the name and category as they were; without a collection, nothing
    // further happens.
    if (const auto* e = PhantomPageKind<Collection>::edit()) setFrom(*e);
    Collection* c = collection();
    if (!c) return;
    // The bank's change handler selects a slot of its own: the slot chosen
    // before is read first.
    const long long slot = c->phan_PROG;
    bankRows().selectRow(c->phan_BANK);
    slotRows_->selectRow(slot);
}

// Instantiated for the two collection types the dialogs use.
template class WritePhantomPage<Phantom_P_Class>;
template class WritePhantomPage<Phantom_C_Class>;

}  // namespace vx

/*
 * Builds and lays out the controls both phantom panels share, while the templated Phantom_control
 * binds its three lists to a program or combo collection. Its constructor creates the lists and
 * wires the buttons; open fills the fixed factory rows, installs the selection handlers and the
 * caption callback, has the collection populate the bank and entry lists, and shows the phantom
 * view. SwitchPhan sets the collection's ACTIVE flag, swaps which bank list is on screen and has
 * the collection select again. The destructor clears the lists' handlers and releases the lists,
 * so the collection keeps nothing from a destroyed panel.
 */
#include "phantom/ui/phantom_panel.h"

#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <type_traits>

#include "app/ui/appearance.h"
#include "app/ui/failure_boundary.h"
#include "librarian/more_fun_module.h"
#include "phantom/phantom_layout.h"
#include "phantom/ui/phan_bank_list.h"
#include "phantom/ui/phan_prog_list.h"
#include "widgets/ui/list_box_rows.h"
#include "widgets/ui/name_bytes.h"
#include "widgets/ui/skinned_buttons.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

namespace L = PhantomLayout;

const QColor kBackground(11, 11, 11);
const QColor kLabelText(247, 247, 247);

QFont helvetica(int pixels) {
    QFont f(QStringLiteral("Helvetica"));
    f.setPixelSize(pixels);
    return f;
}

// The label paints no background of its own, so the panel's fill shows through; only the text
// colour is set in its palette.
QLabel* label(QWidget* parent, const char* name, const char* text, QRect place, const QFont& font,
              const QColor& colour) {
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(name);
    l->setGeometry(place);
    l->setFont(font);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    l->setAutoFillBackground(false);
    return l;
}

ZvkBut* button(QWidget* parent, const char* name, const char* caption, QRect place) {
    auto* b = new ZvkBut(parent);
    b->setObjectName(name);
    b->TextColor = Qt::white;
    b->TextSize = 11;
    b->RC = b->GC = b->BC = 96;
    b->setFocusPolicy(Qt::NoFocus);  // typed keys stay with the note player
    b->setGeometry(place);
    const QString text = QString::fromLatin1(caption);
    // On OpenMe the button is reset through SetNewGen and given back the caption passed here.
    QObject::connect(b, &ZvkBut::OpenMe, b, [b, text] {
        b->SetNewGen(QString(), -1, 0);
        b->SetCaption(text);
    });
    return b;
}

// Fixed columns but one, which takes the rest of the width.
void columns(List_BoxClass* list, std::initializer_list<int> widths) {
    QHeaderView* header = list->horizontalHeader();
    // The last section must not stretch too, or the column given 0 would not be the only one
    // taking the slack.
    header->setStretchLastSection(false);
    int c = 0;
    // A width of 0 or less marks the stretching column: with {38, 240, 0, 55}, columns 0, 1 and 3
    // stay fixed and column 2 takes the rest of the list's width.
    for (int w : widths) {
        header->setSectionResizeMode(c, w > 0 ? QHeaderView::Fixed : QHeaderView::Stretch);
        if (w > 0) header->resizeSection(c, w);
        ++c;
    }
    // Every row gets the layout's row height, which ResizeMe relies on to size the entry list in
    // whole rows.
    list->verticalHeader()->setDefaultSectionSize(L::kRowHeight);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// The panel whose factory list answers the collection's caption question: a
// window closed but not yet deleted may outlive its successor's opening.
template <class Collection>
const PhantomPanel*& captionOwner() {
    static const PhantomPanel* owner = nullptr;
    return owner;
}

}  // namespace

// The status timer clears the status line when it fires; updateStatus starts it again with each
// message.
PhantomPanel::PhantomPanel(QWidget* parent) : QWidget(parent), TimerStat_(L::kStatusMs, [this] { Stat_->clear(); }) {
    setObjectName("PCON");
}

// The status timer is switched off as the panel is destroyed, so no clear is left pending.
PhantomPanel::~PhantomPanel() { TimerStat_.off(); }

// Only places, names and styles the lists it is given; the bank and factory lists share one size
// and column layout, the factory list starting off-screen until placeView shows it.
void PhantomPanel::build(List_BoxClass* bankList, List_BoxClass* facList, List_BoxClass* entryList) {
    ButPhantomBanks_ = button(this, "ButPhantomBanks", "PHANTOM BANKS", {8, 3, 120, 18});
    But_Factory_ = button(this, "But_Factory", "FACTORY BANKS", {132, 3, 120, 18});
    But_Edit_ = button(this, "But_Edit", "EDIT", {405, 3, 50, 18});
    But_Edit_->setToolTip("Edit Current Program");
    Stat_ = label(this, "Stat", "-", {10, 25, 543, 16}, systemFontPixels(11), Qt::white);
    Stat_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    LabelB_ = label(this, "LabelB", "Banks:", {10, 50, 106, 20}, helvetica(12), kLabelText);
    LabelP_ = label(this, "LabelP", "Programs:", {10, 176, 106, 20}, helvetica(12), kLabelText);

    Combo_Bank_ = bankList;
    Combo_Bank_->setObjectName("Combo_Bank");
    Combo_Bank_->setGeometry(10, 64, 445, 106);
    FacList_ = facList;
    FacList_->setObjectName("FacList");
    FacList_->setGeometry(565, -115, 445, 106);
    for (List_BoxClass* l : {Combo_Bank_, FacList_}) {
        l->setFont(systemFontPixels(12));
        columns(l, {38, 0});
    }
    Combo_Prog_ = entryList;
    Combo_Prog_->setObjectName("Combo_Prog");
    Combo_Prog_->setGeometry(10, 203, 445, 254);
    Combo_Prog_->setFont(helvetica(11));
    columns(Combo_Prog_, {38, 240, 0, 55});
}

void PhantomPanel::ResizeMe() {
    // Stacks the controls from the banks label down, the entry list ending in whole rows plus 2
    // pixels: if entryTop were 220, the bottom margin 10, the row height 16 and the panel 500
    // high, (500-220-10)/16 gives 16 rows, so 258 pixels.
    LabelB_->move(LabelB_->x(), L::kBanksLabelTop);
    const int bankTop = LabelB_->y() + LabelB_->height();
    Combo_Bank_->setGeometry(Combo_Bank_->x(), bankTop, Combo_Bank_->width(), L::kBankHeight);
    FacList_->setGeometry(FacList_->x(), bankTop, FacList_->width(), L::kBankHeight);
    LabelP_->move(LabelP_->x(), bankTop + L::kBankHeight);
    const int entryTop = LabelP_->y() + LabelP_->height();
    // A panel too short for one row gives 0 rows rather than a negative count, leaving the entry
    // list 2 pixels tall.
    const int rows = std::max(0, (height() - entryTop - L::kBottomMargin) / L::kRowHeight);
    Combo_Prog_->setGeometry(Combo_Prog_->x(), entryTop, Combo_Prog_->width(), rows * L::kRowHeight + 2);
}

void PhantomPanel::updateStatus(const std::string& text) {
    // Each message restarts the timer, so the line clears a fixed time after the latest one.
    TimerStat_.single();
    Stat_->setText(NameBytes::shown(text));
}

// No caption while the factory list is hidden, when its model is not a PhantomList, or when no row
// is selected; otherwise column 1 of the row selectedIndex reports.
std::optional<std::string> PhantomPanel::factoryCaption() const {
    if (FacList_->isHidden()) return std::nullopt;
    const auto* rows = dynamic_cast<const PhantomList*>(FacList_->model());
    if (!rows) return std::nullopt;
    const long long row = rows->selectedIndex();
    if (row < 0) return std::nullopt;
    return rows->cell(row, 1);
}

void PhantomPanel::placeView(bool phantom) {
    // The entry list is pinned to the left edge; the unused bank list is hidden and moved to the
    // hidden column, and the chosen one moves under the banks label before it is shown.
    Combo_Prog_->move(L::kLeft, Combo_Prog_->y());
    List_BoxClass* shown = phantom ? Combo_Bank_ : FacList_;
    List_BoxClass* other = phantom ? FacList_ : Combo_Bank_;
    other->hide();
    other->move(L::kHiddenLeft, other->y());
    shown->move(Combo_Prog_->x(), LabelB_->y() + LabelB_->height());
    shown->show();
}

void PhantomPanel::paintEvent(QPaintEvent*) {
    // The dark appearance brings its own background.
    if (Appearance::isDark()) return;
    QPainter p(this);
    p.fillRect(rect(), kBackground);
}

void PhantomPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Layout runs through atBoundary, as the button and selection handlers do.
    atBoundary([this] { ResizeMe(); });
}

template <class Collection>
Phantom_control<Collection>::Phantom_control(Collection& collection, QWidget* parent)
    : PhantomPanel(parent), c_(collection) {
    using BankList = Phan_BankListClass<Collection>;
    using EntryList = Phan_ProgListClass<Collection>;
    // The entry list keeps its own type so its updateStatus can be wired below; both bank lists
    // share one class, one for the collection's banks and one for the factory banks.
    auto* entries = new EntryList(this);
    build(new BankList(this), new BankList(this), entries);
    // Phantom banks shows the collection's banks, factory banks the factory list; EDIT asks the
    // collection to send the current entry for editing.
    connect(ButPhantomBanks_, &ZvkBut::Changed, this, [this] { atBoundary([this] { SwitchPhan(true); }); });
    connect(But_Factory_, &ZvkBut::Changed, this, [this] { atBoundary([this] { SwitchPhan(false); }); });
    connect(But_Edit_, &ZvkBut::Changed, this, [this] { atBoundary([this] { c_.Send_and_edit(); }); });
    // Sends made from the entry list's icons land in this panel's status line.
    entries->updateStatus = [this](const std::string& text) { updateStatus(text); };
}

template <class Collection>
Phantom_control<Collection>::~Phantom_control() {
    // Handlers are cleared first, so changes made while the lists are released reach no handler of
    // this panel.
    bankRows().selectionChanged = nullptr;
    factoryRows().selectionChanged = nullptr;
    entryRows().selectionChanged = nullptr;
    // The collection must not keep lists that go with this panel.
    c_.release(bankRows(), entryRows());
    // The caption callback is cleared only if this panel installed the latest one, so a newer
    // window's callback survives an older panel's late destruction.
    if (captionOwner<Collection>() == this) {
        c_.factoryListCaption = nullptr;
        captionOwner<Collection>() = nullptr;
    }
}

template <class Collection>
ListBoxRows& Phantom_control<Collection>::bankRows() const {
    // The constructor builds Combo_Bank_ as this kind's bank list, which the static cast relies
    // on.
    return static_cast<Phan_BankListClass<Collection>*>(Combo_Bank_)->rows();
}
template <class Collection>
ListBoxRows& Phantom_control<Collection>::factoryRows() const {
    return static_cast<Phan_BankListClass<Collection>*>(FacList_)->rows();
}
template <class Collection>
ListBoxRows& Phantom_control<Collection>::entryRows() const {
    return static_cast<Phan_ProgListClass<Collection>*>(Combo_Prog_)->rows();
}

template <class Collection>
void Phantom_control<Collection>::open() {
    // The factory rows: the row number is the factory bank number.
    constexpr bool kProgram = std::is_same_v<Collection, Phantom_P_Class>;
    std::vector<std::vector<std::string>> factory;
    if constexpr (kProgram) {
        // A program collection gets four factory rows numbered 0 to 3 and captioned through
        // FormatBank; a combo collection gets a single row; column 0 stays empty.
        for (long long n = 0; n < 4; ++n) factory.push_back({"", "Bank " + more_fun_Module::FormatBank(n)});
    } else {
        factory.push_back({"", "Zezu4 Combo Bank "});
    }
    factoryRows().fillRows(factory);

    // Handlers go in before populate, so any selection made while the lists are filled already
    // reaches the collection.
    bankRows().selectionChanged = [this] { atBoundary([this] { c_.Select_Bank(); }); };
    factoryRows().selectionChanged = [this] {
        atBoundary([this] { c_.Change_FactoryList(factoryRows().selectedIndex()); });
    };
    c_.factoryListCaption = [this] { return factoryCaption(); };
    // The callback and its owner are set together, matching the destructor's check.
    captionOwner<Collection>() = this;
    c_.populate(bankRows(), entryRows());
    SwitchPhan(true);
    ResizeMe();
}

template <class Collection>
void Phantom_control<Collection>::SwitchPhan(bool phantom) {
    // ACTIVE is set before the selection calls, so the collection sees the new view while handling
    // them.
    c_.ACTIVE = phantom;
    placeView(phantom);
    if (phantom)
        c_.Select_Bank();
    else
        c_.Change_FactoryList(0);  // the factory list keeps its own selection
    // The entry list shows in both views.
    Combo_Prog_->show();
    // Switch_Panels is raised before the final layout, so the host can change its bar items first.
    if (Switch_Panels) Switch_Panels();
    ResizeMe();
}

template <class Collection>
void Phantom_control<Collection>::bindAgain() {
    // In the factory view nothing is rebound, and what the factory selection put in the lists
    // stays.
    if (c_.ACTIVE) c_.populate(bankRows(), entryRows());
}

template class Phantom_control<Phantom_P_Class>;
template class Phantom_control<Phantom_C_Class>;

}  // namespace vx

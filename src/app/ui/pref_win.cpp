/*
 * Builds the single modeless preferences window: a tab panel, labels and three combo boxes at
 * fixed pixel places, plus an OK button that closes it. Each box's change is passed to
 * PrefChoices. Whenever the window is shown or activated, the boxes are reset from PrefChoices
 * with their signals blocked. Closing saves the preferences, and WA_DeleteOnClose then deletes the
 * window, which nulls the static QPointer so the next ShowMe makes a fresh one.
 */
#include "app/ui/pref_win.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>

#include "app/pref_choices.h"
#include "app/ui/failure_boundary.h"
#include "base/app_module.h"
#include "base/services.h"
#include "widgets/ui/fitted_text.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

constexpr int kTextPixels = 12;
constexpr int kButtonPixels = 11;

QPointer<PrefWin>& instance() {
    static QPointer<PrefWin> window;
    return window;
}

QLabel* label(QWidget* parent, const char* name, const char* text, QRect place) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(name);
    l->setFont(systemFontPixels(kTextPixels));
    l->setGeometry(place);
    return l;
}

}  // namespace

PrefWin* PrefWin::ShowMe() {
    if (!instance()) instance() = new PrefWin();
    PrefWin* w = instance();
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

PrefWin* PrefWin::current() { return instance(); }

PrefWin::PrefWin()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Preferences");
    setFixedSize(kWidth, kHeight);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("TabPanel1");
    tabs_->setFont(systemFontPixels(kTextPixels));
    tabs_->setGeometry(20, 14, 452, 269);
    tabs_->addTab(new QWidget, "Editor Controls");

    // Placed in window coordinates like every other control, above the tab panel.
    label(this, "ST4", "Mouse wheel value adjustment:", {43, 79, 201, 20});
    label(this, "ST5", "Knob value adjustments", {43, 111, 201, 20});
    // Beyond the window's width, so unseen at its fixed size; filled all the same.
    label(this, "ST12", "Sequencer Contol", {546, 8, 201, 20});

    // The three places and item lists line up with box index i, so PrefChoices::kBoxes may be at
    // most three.
    const std::array<QRect, 3> places{QRect(256, 79, 202, 20), QRect(256, 111, 202, 20), QRect(545, 32, 202, 20)};
    const std::array<QStringList, 3> items{
        QStringList{"Scroll Down to Increase values", "Scroll Up to Increase values"},
        QStringList{"Circular motion", "Linear - vertical motion"},
        QStringList{"Use MIDI song START/STOP commands", "Use SYSEX commands"}};
    for (int i = 0; i < PrefChoices::kBoxes; ++i) {
        auto* box = new QComboBox(this);
        box->setObjectName(QString("ECcom%1").arg(i));
        box->setFont(systemFontPixels(kTextPixels));
        box->setGeometry(places[static_cast<std::size_t>(i)]);
        box->addItems(items[static_cast<std::size_t>(i)]);
        // Set before the change signal is connected below, so building the box reports no choice.
        box->setCurrentIndex(0);
        // Every choice shows whole in the box's text field.
        QStyleOptionComboBox field;
        field.initFrom(box);
        // The edit field's width less four pixels of margin is the room each choice must fit in.
        const int room =
            box->style()->subControlRect(QStyle::CC_ComboBox, &field, QStyle::SC_ComboBoxEditField, box).width() - 4;
        box->setFont(narrowedToFit(box->font(), items[static_cast<std::size_t>(i)], room));
        connect(box, &QComboBox::currentIndexChanged, this,
                [i](int item) { atBoundary([&] { PrefChoices::ECcom_Change(i, item); }); });
        boxes_[static_cast<std::size_t>(i)] = box;
    }

    ok_ = new QPushButton("OK", this);
    ok_->setObjectName("PushButton1");
    ok_->setFont(systemFontPixels(kButtonPixels));
    ok_->setGeometry(361, 286, 80, 20);
    // OK goes through close, so it takes the same save path as the title-bar close button.
    connect(ok_, &QPushButton::clicked, this, &QWidget::close);
}

void PrefWin::Event_Activate() {
    for (int i = 0; i < PrefChoices::kBoxes; ++i) {
        // Showing the table's value is no choice of the user's.
        QSignalBlocker quiet(ECcom(i));
        ECcom(i)->setCurrentIndex(PrefChoices::ItemFor(i));
    }
}

bool PrefWin::event(QEvent* e) {
    // Refreshes on every activation, so the boxes show the table's current values whenever the
    // window comes forward.
    if (e->type() == QEvent::WindowActivate) Event_Activate();
    return QWidget::event(e);
}

void PrefWin::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Also refreshes on show, after the base handler, for a show that brings no activation.
    Event_Activate();
}

void PrefWin::closeEvent(QCloseEvent* e) {
    // A failed write keeps the old file and is told; the choices stay in force
    // for the run.
    atBoundary([] {
        if (auto failed = App_Module::SavePreferences()) dialogs().message(*failed);
    });
    // Accepted whatever the save's outcome, so the window always closes.
    e->accept();
}

}  // namespace vx

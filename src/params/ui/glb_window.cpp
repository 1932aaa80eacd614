/*
 * Builds the global settings window from fixed tables of labels, sliders, pop-ups and check boxes,
 * keeping each control in a map by slot. Every user change goes through atBoundary to a Glb
 * handler, and the store writes values back through the view setters. One window exists at a time:
 * Glb() builds it, the constructor makes it PG::view, and closing deletes it. forget hands
 * Event_Close to the core once, whichever of closeEvent or the destructor comes first.
 */
#include "params/ui/glb_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <algorithm>

#include "app/ui/failure_boundary.h"
#include "base/windows.h"
#include "params/glb.h"
#include "params/ui/center_with_size.h"
#include "performance/ui/typed_key.h"
#include "widgets/ui/ms_controls.h"
#include "widgets/ui/placed_button.h"
#include "widgets/ui/placed_label.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

namespace PG = PGlobals_Module;

constexpr int kFontPixels = 12;
constexpr int kButtonFontPixels = 11;

// index only names the label, as SText plus index; place is its rectangle.
struct NameLabel {
    int index;
    const char* text;
    QRect place;
};
const NameLabel kNames[] = {
    {0, "Master Transpose", {10, 6, 112, 20}},    {1, "Master Fine Tune", {10, 36, 112, 20}},
    {6, "MIDI Channel", {18, 66, 77, 20}},        {13, "Audio Out", {295, 68, 79, 20}},
    {12, "Poly Chain", {18, 94, 113, 20}},        {14, "Pot Mode", {295, 98, 113, 20}},
    {5, "MIDI Clock Select", {18, 123, 100, 20}}, {7, "MIDI Out Select: ", {292, 125, 106, 20}},
    {9, "Parameter Send:", {10, 181, 100, 20}},   {8, "Parameter Receive:", {10, 214, 119, 20}},
    {2, "Balance Voice 1", {10, 248, 100, 20}},   {3, "Balance Voice 2", {10, 276, 100, 20}},
    {4, "Balance Voice 3", {10, 304, 100, 20}},   {10, "Balance Voice 4", {10, 332, 100, 20}},
};

// A slider's range is 0 to maximum; label is the rectangle of its value label in Qsp_.
struct Slider {
    int slot;
    QRect place;
    int maximum;
    QRect label;
};
const Slider kSliders[] = {
    {0, {134, 6, 148, 23}, 24, {295, 6, 59, 20}},      {1, {134, 36, 148, 23}, 100, {295, 36, 59, 20}},
    {30, {124, 248, 148, 23}, 28, {292, 248, 40, 20}}, {31, {124, 276, 148, 23}, 28, {292, 276, 40, 20}},
    {32, {124, 304, 148, 23}, 28, {292, 304, 40, 20}}, {33, {124, 332, 148, 23}, 28, {292, 332, 40, 20}},
};

struct Placed {
    int slot;
    QRect place;
};
// Table heights are a floor: each pop-up grows to its minimum size hint if that is taller.
const Placed kPopUps[] = {
    {2, {125, 65, 150, 16}},  {16, {407, 65, 149, 16}},  {3, {125, 93, 150, 16}},  {20, {407, 93, 149, 16}},
    {4, {125, 122, 150, 16}}, {22, {407, 122, 149, 16}}, {6, {125, 180, 150, 16}}, {7, {124, 213, 150, 16}},
};

struct CheckBox {
    int slot;
    const char* text;
    QRect place;
};
const CheckBox kCheckBoxes[] = {
    {23, "Multi Mode On/Off", {410, 30, 136, 18}},
    {5, "Local Control", {16, 152, 258, 18}},
    {10, "MIDI Controller Send/Receive Off/On", {306, 184, 258, 18}},
    {11, "MIDI Sysex Send/Receive Off/On", {306, 211, 258, 18}},
};

template <class Control>
Control* inSet(const std::map<int, Control*>& set, int slot) {
    auto it = set.find(slot);
    return it == set.end() ? nullptr : it->second;
}

// Typed keys must reach the window's key handler: a focused pop-up would take
// a note letter for a row and send a global change.
template <class Control>
Control* unfocused(Control* c) {
    c->setFocusPolicy(Qt::NoFocus);
    c->setFont(systemFontPixels(kFontPixels));
    return c;
}

}  // namespace

// QPointer clears itself when the window is deleted, so Glb() builds a new window after a close.
QPointer<GlbWindow> GlbWindow::instance_;

GlbWindow::GlbWindow() : QWidget(nullptr, Qt::Dialog) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    // Every close deletes the window, so each open starts with fresh controls.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Glb::kTitle);
    setObjectName(Glb::kTitle);
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(Glb::kWidth, Glb::kHeight);
    CreateControls();
    // This is set last, after every control exists, so store writes through the setters find their
    // controls.
    PG::view = this;
}

GlbWindow::~GlbWindow() { forget(); }

// The store writes into this window no more.
void GlbWindow::forget() {
    // closeEvent and the destructor both call this. closed_ lets Event_Close run once, and only
    // while this window is still the view.
    if (closed_) return;
    closed_ = true;
    if (PG::view == this) atBoundary([] { Glb::Event_Close(); });
}

GlbWindow* GlbWindow::current() { return instance_; }

GlbWindow* GlbWindow::Glb() {
    if (!instance_) {
        instance_ = new GlbWindow();
        // Event_Open runs on the new window before CenterWithSize first shows it.
        atBoundary([] { Glb::Event_Open(); });
        Declaration_Module::CenterWithSize(instance_);
    } else {
        instance_->show();
    }
    // The window is raised and activated whether it is new or already open.
    instance_->raise();
    instance_->activateWindow();
    return instance_;
}

std::unique_ptr<NoticeSubscription> GlbWindow::listenForShow() {
    return std::make_unique<NoticeSubscription>([](const Notice& n) {
        // Notices of other topics or window ids are ignored. Show and show-centred both take the
        // Glb() path, while hide and close both close an existing window, which deletes it.
        if (n.topic != Windows::kTopic || n.index != static_cast<int>(Windows::Id::Glb)) return;
        if (n.text == Windows::kShow || n.text == Windows::kShowCentred)
            Glb();
        else if ((n.text == Windows::kHide || n.text == Windows::kClose) && instance_)
            instance_->close();
    });
}

void GlbWindow::CreateControls() {
    const QColor text = palette().color(QPalette::WindowText);
    for (const NameLabel& n : kNames) {
        auto* l = placedLabel(this, "SText", n.text, n.place, kFontPixels, false, text,
                              Qt::AlignLeft | Qt::AlignVCenter);
        l->setObjectName(QString("SText%1").arg(n.index));
    }
    for (const Slider& s : kSliders) {
        auto* slider = unfocused(new QSlider(Qt::Horizontal, this));
        slider->setObjectName(QString("VS%1").arg(s.slot));
        slider->setGeometry(s.place);
        slider->setRange(0, s.maximum);
        slider->setSingleStep(1);
        slider->setPageStep(20);
        slider->setTickPosition(QSlider::NoTicks);
        slider->setTracking(true);
        VS_[s.slot] = slider;
        // The label starts with the text sliderLabel gives for value 0.
        auto* label = placedLabel(this, "Qsp", QString::fromStdString(PG::sliderLabel(s.slot, 0)), s.label, kFontPixels,
                                  false, text, Qt::AlignCenter);
        label->setObjectName(QString("Qsp%1").arg(s.slot));
        Qsp_[s.slot] = label;
        // Qt emits valueChanged for setValue too, as it does currentIndexChanged and toggled
        // below. So a setter call that changes a value also reaches its handler.
        connect(slider, &QSlider::valueChanged, this,
                [slot = s.slot](int v) { atBoundary([&] { Glb::VS_ValueChanged(slot, v); }); });
    }
    for (const Placed& p : kPopUps) {
        auto* popUp = unfocused(new QComboBox(this));
        popUp->setObjectName(QString("qSc%1").arg(p.slot));
        // The rows are there before the open handler selects one.
        for (const std::string& row : PG::popUpRows(p.slot)) popUp->addItem(QString::fromStdString(row));
        QRect place = p.place;
        place.setHeight(std::max(place.height(), popUp->minimumSizeHint().height()));
        popUp->setGeometry(place);
        qSc_[p.slot] = popUp;
        connect(popUp, &QComboBox::currentIndexChanged, this,
                [slot = p.slot](int row) { atBoundary([&] { Glb::qSc_Change(slot, row); }); });
    }
    for (const CheckBox& c : kCheckBoxes) {
        auto* box = unfocused(new QCheckBox(c.text, this));
        box->setObjectName(QString("qSk%1").arg(c.slot));
        box->setGeometry(c.place);
        qSk_[c.slot] = box;
        // The caption is copied into the lambda so the handler gets the box's text.
        connect(box, &QCheckBox::toggled, this, [slot = c.slot, caption = std::string(c.text)](bool ticked) {
            atBoundary([&] { Glb::qSk_Action(slot, ticked, caption); });
        });
    }
    // Each label's font is refitted to its text and width once all controls are placed.
    for (auto* l : findChildren<QLabel*>()) l->setFont(fittedFont(l->font(), l->text(), l->width()));
    // "Parameter Receive:" reaches under its pop-up: its text stops short of it.
    if (auto* receive = findChild<QLabel*>("SText8"))
        receive->setFont(fittedFont(receive->font(), receive->text(), qSc(7)->x() - receive->x() - 2));
    // Check box fonts are fitted to the box width less 22 pixels.
    for (auto& [slot, box] : qSk_) box->setFont(fittedFont(box->font(), box->text(), box->width() - 22));

    auto* get = placedButton(this, "PushButton2", Glb::kGet, {386, 310, 80, 20}, kButtonFontPixels);
    get->setToolTip(Glb::kGetTip);
    get->setFocusPolicy(Qt::NoFocus);
    // Like the other controls, Get takes no focus; it runs PushButton2_Action.
    connect(get, &QPushButton::clicked, this, [] { atBoundary([] { Glb::PushButton2_Action(); }); });
    auto* ok = placedButton(this, "PushButton1", Glb::kOk, {476, 310, 80, 20}, kButtonFontPixels);
    ok->setFocusPolicy(Qt::NoFocus);
    ok->setDefault(true);
    // OK only closes the window; closeEvent then does the rest.
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    // The window's default button: Return presses it.
    for (auto key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, ok, &QPushButton::click);
}

QSlider* GlbWindow::VS(int slot) const { return inSet(VS_, slot); }
QLabel* GlbWindow::Qsp(int slot) const { return inSet(Qsp_, slot); }
QComboBox* GlbWindow::qSc(int slot) const { return inSet(qSc_, slot); }
QCheckBox* GlbWindow::qSk(int slot) const { return inSet(qSk_, slot); }

void GlbWindow::setSlider(int slot, int value) {
    // Each setter does nothing for a slot with no control of its kind.
    if (auto* s = VS(slot)) s->setValue(value);
}
void GlbWindow::setLabel(int slot, const std::string& text) {
    if (auto* l = Qsp(slot)) l->setText(QString::fromStdString(text));
}
void GlbWindow::setPopUpRow(int slot, int row) {
    // A row outside the pop-up's rows gives -1, which clears the selection.
    if (auto* p = qSc(slot)) p->setCurrentIndex(row >= 0 && row < p->count() ? row : -1);
}
void GlbWindow::setCheckBox(int slot, bool ticked) {
    if (auto* b = qSk(slot)) b->setChecked(ticked);
}
bool GlbWindow::checkBox(int slot) const {
    auto* b = qSk(slot);
    // Answers false for a slot without a check box.
    return b && b->isChecked();
}

bool GlbWindow::event(QEvent* e) {
    // Taking focus on activation keeps typed keys with this window, since its controls take none.
    // After forget the core is no longer told.
    if (e->type() == QEvent::WindowActivate && !closed_) {
        setFocus();
        atBoundary([] { Glb::Event_Activate(); });
    }
    return QWidget::event(e);
}

void GlbWindow::keyPressEvent(QKeyEvent* e) {
    // A typed key that gets played is consumed first, so Escape closes only when it is not played.
    // Any other key goes to QWidget.
    if (!typedKey(*e).empty() && playTypedKey(*e)) {
        e->accept();
    } else if (e->key() == Qt::Key_Escape) {
        // A dialog's Escape: as the close box.
        e->accept();
        close();
    } else {
        QWidget::keyPressEvent(e);
    }
}

void GlbWindow::closeEvent(QCloseEvent* e) {
    // forget runs before the close is accepted, so the destructor's later call does nothing.
    forget();
    e->accept();
}

}  // namespace vx

/*
 * Builds the MIDI setup window by hand and keeps it a mirror of the core's MIDI_IO instance. A
 * notice on the core's topic saying the instance changed rereads every control; one saying it
 * ended closes the window unless it is already closing. Control events go straight to the core's
 * static handlers, and the window changes its controls only through refresh. The two views share
 * one window: switching views moves each view-specific control to its shown or away rectangle,
 * found by name in a table. showWindow reuses the window held in a guarded pointer and makes a new
 * one only when none is open.
 */
#include "midi/ui/midi_io_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QStringList>

#include "app/ui/appearance.h"
#include "midi/midi_io.h"
#include "midi/ui/port_list_view.h"
#include "widgets/ui/ms_controls.h"

namespace vx {
namespace {

// The guarded pointer becomes null once the window deletes itself on close, so the next showWindow
// builds a new window.
QPointer<MidiIoWindow> openWindow;

const QColor kLightBackground(65, 65, 65);
const QColor kSettingsText(213, 213, 255);

// Where the controls of one view stand, and where they wait outside the
// window while the other view is shown.
struct Place {
    const char* name;
    QRect shown;
    // Away rectangles lie outside the window, mostly at negative coordinates; applyView also hides
    // the control there.
    QRect away;
};

// View numbers come from the core; the window only compares them with the instance's view.
constexpr int kPortsView = MIDI_IO::kPortsView;
constexpr int kKeyboardView = MIDI_IO::kKeyboardView;

struct ViewPlace {
    int view;
    Place place;
};

// Controls are looked up by object name, so every name here must match an object name that build()
// sets.
const ViewPlace kViewPlaces[] = {
    {kPortsView, {"cbi_LB", {20, 44, 270, 20}, {20, -176, 270, 20}}},
    {kPortsView, {"cbo_LB", {302, 44, 270, 20}, {302, -176, 270, 20}}},
    {kPortsView, {"cbi", {20, 70, 270, 100}, {20, -156, 270, 100}}},
    {kPortsView, {"Cbo", {302, 70, 270, 100}, {302, -156, 270, 100}}},
    {kKeyboardView, {"cbk", {20, 70, 270, 100}, {20, -1156, 270, 100}}},
    {kKeyboardView, {"cbk_LB", {20, 44, 270, 20}, {20, -196, 270, 20}}},
    {kKeyboardView, {"ChKbd", {350, 90, 20, 20}, {-1350, 90, 20, 20}}},
    {kKeyboardView, {"MIDIClock1", {350, 128, 20, 20}, {350, -1128, 20, 20}}},
    {kKeyboardView, {"ChKbd_LB", {380, 90, 213, 20}, {-1350, 90, 213, 20}}},
    {kKeyboardView, {"MIDIClock1_LB", {380, 128, 213, 20}, {380, -1128, 213, 20}}},
};

// Controls shown in both views.
const std::pair<const char*, QRect> kCommonPlaces[] = {
    {"Welcl", {494, 295, 69, 20}},     {"Gtt", {408, 295, 69, 20}},         {"StatC", {5, 3, 579, 18}},
    {"StatVIP", {27, 214, 523, 19}},   {"StaticText2", {27, 249, 245, 74}}, {"MSButton1", {5, 24, 198, 16}},
    {"MSButton2", {206, 24, 198, 16}}, {"MSButton3", {407, 24, 198, 16}},   {"MChannel", {152, 180, 110, 18}},
    {"mSChanCap", {27, 180, 122, 20}}, {"JoinsC", {268, 174, 337, 39}},
};

// Makes a child label with a pixel-sized font and a palette text colour; vertical centring is
// always added to the alignment given.
QLabel* label(QWidget* parent, const char* name, const QString& text, int pixels, Qt::Alignment align,
              const QColor& colour = Qt::white) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setPixelSize(pixels);
    l->setFont(f);
    l->setAlignment(align | Qt::AlignVCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

// fromRgb ignores the top byte of a packed value, so the colour is always opaque.
QColor rgb(std::uint32_t c) { return QColor::fromRgb(static_cast<QRgb>(c)); }

// "OK" and "Poll" are plain push buttons.
QPushButton* pushButton(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    QFont f = b->font();
    f.setPixelSize(11);
    b->setFont(f);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A view header: Style 16, FontSize 12.
MSButton* viewHeader(QWidget* parent, const char* name, const QString& caption, long long commandFlag) {
    auto* b = new MSButton(parent);
    b->setObjectName(name);
    b->Style = 16;
    b->FontSize = 12;
    b->CommandFlag = commandFlag;
    b->Caption = caption;
    return b;
}

}  // namespace

MidiIoWindow::MidiIoWindow(QWidget* parent) : QWidget(parent) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Closing deletes the window, which clears openWindow and ends the subscription with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(MIDI_IO::kTitle);
    setFixedSize(kWidth, kHeight);
    build();
    // Created only after build(), since refresh dereferences the control pointers that build()
    // sets.
    subscription_ = std::make_unique<NoticeSubscription>([this](const Notice& n) {
        if (n.topic != MIDI_IO::kTopic) return;
        // closing_ keeps an end notice that arrives while the window is already closing from
        // calling close() a second time.
        if (n.text == MIDI_IO::kChanged)
            refresh();
        else if (n.text == MIDI_IO::kEnded && !closing_)
            close();
    });
    // Brings every control to the instance's state; it does nothing while no instance exists.
    refresh();
}

MidiIoWindow::~MidiIoWindow() = default;

MidiIoWindow* MidiIoWindow::current() { return openWindow.data(); }

MidiIoWindow* MidiIoWindow::showWindow() {
    MIDI_IO::MIDI_IO();
    if (!openWindow) openWindow = new MidiIoWindow;
    openWindow->show();
    openWindow->raise();
    openWindow->activateWindow();
    return openWindow;
}

// Each show notice reuses the open window if there is one, or opens a new one.
std::unique_ptr<NoticeSubscription> MidiIoWindow::listenForShow() {
    return std::make_unique<NoticeSubscription>([](const Notice& n) {
        if (n.topic == MIDI_IO::kTopic && n.text == MIDI_IO::kShow) showWindow();
    });
}

// Found by object name: "cbi", "cbk" and "Cbo" are the lists; other names give null.
PortListView* MidiIoWindow::list(const char* name) const { return findChild<PortListView*>(name); }

void MidiIoWindow::build() {
    auto* ok = pushButton(this, "Welcl", MIDI_IO::kOk);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
    // The window's default button: Return presses it. Escape closes the
    // window as the editor's dialogs close.
    for (auto key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, ok, &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    auto* poll = pushButton(this, "Gtt", MIDI_IO::kPoll);
    poll->setToolTip(MIDI_IO::kPollTip);
    // Poll and the other handlers are static core functions, so these lambdas capture nothing from
    // the window.
    connect(poll, &QPushButton::clicked, this, [] { MIDI_IO::Gtt_Action(); });

    StatC_ = label(this, "StatC", MIDI_IO::kFirstStatus, 12, Qt::AlignHCenter);
    // A line a port, each cut to the width; the whole text as its tooltip.
    JoinsC_ = label(this, "JoinsC", QString(), 10, Qt::AlignLeft);
    // Replaces the vertical centring that label() added with top alignment, so the port lines
    // start at the top.
    JoinsC_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* vip = label(this, "StatVIP", MIDI_IO::kGlobalSettingsHint, 11, Qt::AlignLeft);
    vip->setWordWrap(true);
    QStringList settings;
    for (const char* line : MIDI_IO::kGlobalSettings) settings << line;
    // The settings lines become one wrapped label in the settings colour, joined by newlines.
    auto* settingsText = label(this, "StaticText2", settings.join('\n'), 11, Qt::AlignLeft, kSettingsText);
    settingsText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    settingsText->setWordWrap(true);

    auto* ports = viewHeader(this, "MSButton1", MIDI_IO::kPortsButton, 0);
    connect(ports, &MSButton::Changed, this, [] { MIDI_IO::MSButton1_Changed(); });
    auto* keyboard = viewHeader(this, "MSButton2", MIDI_IO::kKeyboardButton, 1);
    connect(keyboard, &MSButton::Changed, this, [] { MIDI_IO::MSButton2_Changed(); });

    label(this, "cbi_LB", MIDI_IO::kInPortCaption, 12, Qt::AlignHCenter);
    label(this, "cbo_LB", MIDI_IO::kOutPortCaption, 12, Qt::AlignHCenter);
    label(this, "cbk_LB", MIDI_IO::kKeyboardPortCaption, 12, Qt::AlignHCenter);

    // Makes, for each list member of the instance, a getter that returns null while no instance
    // exists; a list view reloading then shows no rows.
    auto source = [](MIDI_IO::PortList MIDI_IO::Instance::*member) {
        return [member]() -> const MIDI_IO::PortList* {
            return MIDI_IO::exists() ? &(MIDI_IO::MIDI_IO().*member) : nullptr;
        };
    };
    cbk_ = new PortListView(source(&MIDI_IO::Instance::cbk), this);
    cbk_->setObjectName("cbk");
    cbi_ = new PortListView(source(&MIDI_IO::Instance::cbi), this);
    cbi_->setObjectName("cbi");
    Cbo_ = new PortListView(source(&MIDI_IO::Instance::Cbo), this);
    Cbo_->setObjectName("Cbo");
    // Row choices go to the core by row index; each view keeps its own reload-time selection
    // changes from reaching these handlers.
    connect(cbi_, &PortListView::rowChosen, this, [](int row) { MIDI_IO::cbi_Change(row); });
    connect(cbk_, &PortListView::rowChosen, this, [](int row) { MIDI_IO::cbk_Change(row); });
    connect(Cbo_, &PortListView::rowChosen, this, [](int row) { MIDI_IO::Cbo_Change(row); });

    label(this, "ChKbd_LB", MIDI_IO::kKeyboardSwitchCaption, 12, Qt::AlignLeft);
    label(this, "MIDIClock1_LB", MIDI_IO::kClockSwitchCaption, 12, Qt::AlignLeft);

    ChKbd_ = new msCheckClass(this);
    ChKbd_->setObjectName("ChKbd");
    // The box's value is read after the click, so the core receives the new state.
    connect(ChKbd_, &msCheckClass::Clicked, this, [this] { MIDI_IO::ChKbd_Clicked(ChKbd_->mValue()); });
    MIDIClock1_ = new msCheckClass(this);
    MIDIClock1_->setObjectName("MIDIClock1");
    connect(MIDIClock1_, &msCheckClass::Clicked, this, [this] { MIDI_IO::MIDIClock1_Clicked(MIDIClock1_->mValue()); });

    MChannel_ = new MChannelClass(this);
    MChannel_->setObjectName("MChannel");
    connect(MChannel_, &MChannelClass::Changed, this, [](int n) { MIDI_IO::MChannel_Changed(n); });
    label(this, "mSChanCap", MIDI_IO::kChannelCaption, 12, Qt::AlignLeft);

    // The third button has no caption and no handler.
    viewHeader(this, "MSButton3", QString(), 1);

    // Placement runs after every control exists, because it finds them by name. Both views start
    // in their shown places until the first refresh applies the instance's view.
    for (const auto& [name, rect] : kCommonPlaces) findChild<QWidget*>(name)->setGeometry(rect);
    for (const auto& vp : kViewPlaces) findChild<QWidget*>(vp.place.name)->setGeometry(vp.place.shown);
    // One-line captions keep their place and size: a wide font shrinks to fit.
    for (auto* l : findChildren<QLabel*>())
        if (!l->wordWrap() && l != StatC_ && l != JoinsC_) l->setFont(fittedFont(l->font(), l->text(), l->width()));
    // Buttons fit their caption to the width less 4 pixels: 65 for the 69-pixel OK and Poll
    // buttons.
    for (auto* b : {ok, poll}) b->setFont(fittedFont(b->font(), b->text(), b->width() - 4));
}

// Controls of other views move to their away rectangles and are hidden; a view number found in no
// entry hides all of them.
void MidiIoWindow::applyView(int view) {
    for (const auto& vp : kViewPlaces) {
        auto* w = findChild<QWidget*>(vp.place.name);
        bool shown = vp.view == view;
        w->setGeometry(shown ? vp.place.shown : vp.place.away);
        w->setVisible(shown);
    }
}

// Copies the core's status line whole: text, colour, weight and visibility.
void MidiIoWindow::applyStatus() {
    const MIDI_IO::StatusLine& s = MIDI_IO::MIDI_IO().StatC;
    StatC_->setText(QString::fromStdString(s.caption));
    QPalette p = StatC_->palette();
    p.setColor(QPalette::WindowText, rgb(s.colour));
    StatC_->setPalette(p);
    QFont f = StatC_->font();
    f.setBold(s.bold);
    StatC_->setFont(f);
    StatC_->setVisible(s.visible);
}

// Without an instance nothing changes, so the window keeps showing its last state.
void MidiIoWindow::refresh() {
    if (!MIDI_IO::exists()) return;
    const MIDI_IO::Instance& w = MIDI_IO::MIDI_IO();
    applyView(w.view);
    ChKbd_->SetValue(w.ChKbd);
    MIDIClock1_->SetValue(w.MIDIClock1);
    MChannel_->SetChannel(w.MChannel);
    applyStatus();
    const QString joins = QString::fromStdString(w.joins);
    // Empty lines are dropped and each line is elided to the label's width; the tooltip keeps the
    // full text, empty lines included.
    QStringList lines = joins.split('\n', Qt::SkipEmptyParts);
    for (QString& line : lines) line = JoinsC_->fontMetrics().elidedText(line, Qt::ElideRight, JoinsC_->width());
    JoinsC_->setText(lines.join('\n'));
    JoinsC_->setToolTip(joins);
    // The lists reload last, each setting its selection with syncing_ on, so no choice goes back
    // to the core.
    cbi_->reload();
    cbk_->reload();
    Cbo_->reload();
}

bool MidiIoWindow::event(QEvent* e) {
    // Activation reaches the core only while an instance exists and the window is not closing.
    if (e->type() == QEvent::WindowActivate && MIDI_IO::exists() && !closing_) MIDI_IO::Event_Activate();
    return QWidget::event(e);
}

void MidiIoWindow::paintEvent(QPaintEvent*) {
    // In the dark appearance the system's background shows.
    if (Appearance::isDark()) return;
    QPainter p(this);
    p.fillRect(rect(), kLightBackground);
}

void MidiIoWindow::closeEvent(QCloseEvent* e) {
    // Set before the core hears the cancel, so an end notice or activation arriving from then on
    // is ignored.
    closing_ = true;
    if (MIDI_IO::exists()) MIDI_IO::Event_CancelClose();
    // The close is always accepted; WA_DeleteOnClose then deletes the window.
    e->accept();
}

}  // namespace vx

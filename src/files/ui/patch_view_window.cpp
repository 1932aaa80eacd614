/*
 * Builds the non-modal Patch View main window and the PatchView functions that find or open it. A
 * guarded static pointer holds the single window. ShowMe makes a new window when there is none, or
 * when the one it holds is hidden and closing; current() reports the window only while it is
 * visible. The buttons forward to the window's actions, which ask the PatchView core for a bank's
 * text or an export's text and show it in the text area. The File menu items are registered with
 * MenuHandlers and removed again in the destructor. A Content central widget calls placeText on
 * every resize, so the text area fills the space to the right of the buttons.
 */
#include "files/ui/patch_view_window.h"

#include <QFontDatabase>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <functional>

#include "app/ui/failure_boundary.h"
#include "base/menu_handlers.h"
#include "editor/ui/menu_bar_view.h"
#include "files/patch_view.h"
#include "widgets/ui/name_bytes.h"
#include "widgets/ui/placed_button.h"

namespace vx {
namespace {

constexpr int kButtonPixels = 11;
constexpr int kTextPixels = 8;

QPointer<PatchViewWindow>& instance() {
    static QPointer<PatchViewWindow> window;
    return window;
}

// Uses Arial when it is installed, otherwise the system's general font family, always at 8 pixels.
QFont textFont() {
    QFont f(QFontDatabase::hasFamily(QStringLiteral("Arial"))
                ? QStringLiteral("Arial")
                : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    f.setPixelSize(kTextPixels);
    return f;
}

// The content area: it places the text area whenever it changes size.
class Content : public QWidget {
public:
    Content(std::function<void()> onResize, QWidget* parent) : QWidget(parent), onResize_(std::move(onResize)) {}

protected:
    // The event is not used; placeText reads the central widget's current size itself.
    void resizeEvent(QResizeEvent*) override { onResize_(); }

private:
    std::function<void()> onResize_;
};

}  // namespace

PatchViewWindow* PatchView::ShowMe() {
    QPointer<PatchViewWindow>& window = instance();
    // A window closed but not yet deleted is gone for its callers.
    if (window && !window->isVisible()) window = nullptr;
    if (!window) window = new PatchViewWindow();
    window->show();
    // show alone can leave an existing window behind others; raising and activating it brings it
    // to the front.
    window->raise();
    window->activateWindow();
    return window;
}

PatchViewWindow* PatchView::current() {
    PatchViewWindow* window = instance();
    return window && window->isVisible() ? window : nullptr;
}

PatchViewWindow::PatchViewWindow() : QMainWindow(nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromLatin1(PatchView::kTitle));
    auto* content = new Content([this] { placeText(); }, this);
    setCentralWidget(content);

    bankA_ = placedButton(content, "BnkM0", QStringLiteral("Bank A"), {39, 15, 86, 20}, kButtonPixels);
    bankB_ = placedButton(content, "BnkM1", QStringLiteral("Bank B"), {39, 43, 86, 20}, kButtonPixels);
    command1_ = placedButton(content, "Command1", QStringLiteral("Create Cubase Script"), {14, 132, 140, 20},
                             kButtonPixels);
    command2_ = placedButton(content, "Command2", QStringLiteral("Create Cakewalk INS"), {14, 165, 140, 20},
                             kButtonPixels);
    text1_ = new QPlainTextEdit(content);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setFont(textFont());
    text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    // Bank A and Bank B share one action and are told apart by member 0 or 1.
    connect(bankA_, &QPushButton::clicked, this, [this] { atBoundary([&] { BnkM_Action(0); }); });
    connect(bankB_, &QPushButton::clicked, this, [this] { atBoundary([&] { BnkM_Action(1); }); });
    connect(command1_, &QPushButton::clicked, this, [this] { atBoundary([&] { Command1_Action(); }); });
    connect(command2_, &QPushButton::clicked, this, [this] { atBoundary([&] { Command2_Action(); }); });

    // Each handler runs the path setter and then, through the comma operator, returns true.
    MenuHandlers::AddWindowHandler(this, PatchView::kSetCubaseItem, [] { return PatchView::SetCubasePath(), true; });
    MenuHandlers::AddWindowHandler(this, PatchView::kSetCakeItem, [] { return PatchView::SetCakePath(), true; });
    renderMenuBar(menuBar(), PatchView::Menu_PatchView(), this);

    setMinimumSize(kMinimum, kMinimum);
    // The given size is the content's; the bar sits above it inside the window.
    resize(kWidth, kHeight + menuBar()->sizeHint().height());
    // Places the text area once now, without waiting for the first resize event.
    placeText();
}

PatchViewWindow::~PatchViewWindow() { MenuHandlers::RemoveWindowHandlers(this); }

void PatchViewWindow::placeText() {
    // Falls back to the nominal content size when there is no central widget. For example, a 501
    // by 332 content area gives the text area x 170, width 501−170−11 = 320 and height 332−14 =
    // 318; max with 0 keeps the sizes from going negative near the 64-pixel minimum.
    const QSize area = centralWidget() ? centralWidget()->size() : QSize(kWidth, kHeight);
    text1_->setGeometry(kTextLeft, 0, std::max(0, area.width() - kTextLeft - kTextRightMargin),
                        std::max(0, area.height() - kTextBottomMargin));
}

// The core's byte strings are converted to display text through NameBytes::shown.
void PatchViewWindow::showText(const std::string& text) { text1_->setPlainText(NameBytes::shown(text)); }

void PatchViewWindow::BnkM_Action(int member) {
    // Every bank press also retitles the window with that bank's title.
    setWindowTitle(QString::fromStdString(PatchView::BankTitle(member)));
    showText(PatchView::BnkM_Text(member));
}

void PatchViewWindow::Command1_Action() {
    // An empty result from the core leaves the text as it was; otherwise the text passes through
    // PatchView::Cut before it is shown.
    if (auto text = PatchView::Command1_Action()) showText(PatchView::Cut(*text));
}

void PatchViewWindow::Command2_Action() {
    if (auto text = PatchView::Command2_Action()) showText(PatchView::Cut(*text));
}

}  // namespace vx

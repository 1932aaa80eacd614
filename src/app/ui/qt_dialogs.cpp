#include "app/ui/qt_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "editor/ui/main_window.h"
#include "widgets/ui/mes_q.h"
#include "widgets/ui/name_bytes.h"

namespace vx {
namespace {
QString joinFilters(const std::vector<std::string>& filters) {
    QStringList list;
    for (auto& f : filters) list << QString::fromStdString(f);
    return list.join(";;");
}

// Menu captions are shown as given: in a QAction's text "&" would mark a
// mnemonic, and record names are bytes, one character each (Latin-1).
QString menuCaption(const std::string& caption) {
    return NameBytes::shown(caption).replace(QLatin1Char('&'), QLatin1String("&&"));
}

// Fills a menu with items; each action carries its answer.
void addItems(QMenu& menu, const std::vector<MenuItem>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MenuItem& item = items[i];
        if (item.kind == MenuItem::Kind::Absent) continue;
        if (item.kind == MenuItem::Kind::Separator) {
            menu.addSeparator();
            continue;
        }
        if (!item.children.empty()) {
            addItems(*menu.addMenu(menuCaption(item.text)), item.children);
            continue;
        }
        QAction* entry = menu.addAction(menuCaption(item.text));
        entry->setData(QVariant::fromValue<qint64>(item.tag ? *item.tag : static_cast<std::int64_t>(i)));
    }
}

// The windows that were active, the latest first.
std::vector<QPointer<QWidget>>& activeBefore() {
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

void noteActive(QWidget* window) {
    auto& windows = activeBefore();
    std::erase_if(windows, [window](const QPointer<QWidget>& w) { return !w || w == window; });
    if (window) windows.insert(windows.begin(), window);
}

bool takesInput(const QWidget* w) {
    return w && w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip;
}

// A window deleted as it closes, or inside one, can go while a box it owns
// is open (it closes itself when its work ends, on a notice or a timer) and
// would take the box with it.
bool goesWhenClosed(const QWidget* w) {
    for (; w; w = w->parentWidget())
        if (w->testAttribute(Qt::WA_DeleteOnClose)) return true;
    return false;
}

bool canOwnADialog(const QWidget* w) { return takesInput(w) && !goesWhenClosed(w); }

// The active window that fits, else the one active last that still does.
QWidget* latestActive(bool (*fits)(const QWidget*)) {
    if (QWidget* active = QApplication::activeWindow(); fits(active)) return active;
    for (const QPointer<QWidget>& w : activeBefore())
        if (fits(w)) return w;
    return nullptr;
}

// As a window manager does when a box closes and no other window has taken
// the input: back to the window in use when the box opened, else to its
// owner, else to the next window still there.
void handBackInput(QWidget* inUse, QWidget* owner, const QWidget* box) {
    QWidget* active = QApplication::activeWindow();
    if (active && active != box && active->isVisible()) return;
    for (QWidget* w : {inUse, owner, dialogOwner()})
        if (takesInput(w)) {
            w->activateWindow();
            return;
        }
}

// The question or message in a box of its own on the heap: an owner that
// goes while it is open (deleted some other way than by closing) takes the
// box with it, and the answer is then none.
int runMessageBox(QMessageBox* made, const std::vector<QPushButton*>& buttons = {}) {
    const QPointer<QMessageBox> box = made;
    execOverOwner(*box);
    int answer = -1;
    if (box)
        for (size_t i = 0; i < buttons.size(); ++i)
            if (box->clickedButton() == buttons[i]) answer = static_cast<int>(i);
    delete box.data();
    return answer;
}

// The answer that changes nothing, which Escape and the close button give;
// -1 for none. A question's first answer (its Yes) is no such answer.
int unchangingAnswer(const std::vector<std::string>& buttons, AskStyle style) {
    for (const char* keeps : {"Cancel", "No"})
        for (std::size_t i = 0; i < buttons.size(); ++i)
            if (QString::fromStdString(buttons[i]).remove(QLatin1Char('&')) == QLatin1String(keeps))
                return static_cast<int>(i);
    return style == AskStyle::PlainWithDefault && !buttons.empty() ? 0 : -1;
}
}  // namespace

QtDialogs::QtDialogs() : follower_(std::make_unique<QObject>()) {
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QObject::connect(app, &QGuiApplication::focusWindowChanged, follower_.get(),
                         [] { noteActive(QApplication::activeWindow()); });
    noteActive(QApplication::activeWindow());
}

QtDialogs::~QtDialogs() = default;

QWidget* dialogOwner() {
    if (QWidget* w = latestActive(canOwnADialog)) return w;
    MainWindow* editor = MainWindow::current();
    return editor && editor->isVisible() ? editor : nullptr;
}

int execOverOwner(QDialog& box) {
    const QPointer<QWidget> inUse = latestActive(takesInput);
    const QPointer<QWidget> owner = box.parentWidget();
    const QPointer<QDialog> shown = &box;
    const int result = box.exec();
    handBackInput(inUse, owner, shown);
    return result;
}

void QtDialogs::message(const std::string& text) {
    auto* box = new QMessageBox(dialogOwner());
    box->setText(QString::fromStdString(text));
    box->setStandardButtons(QMessageBox::Ok);
    // Without a window manager nothing stacks a box over its owner: raise it.
    QTimer::singleShot(0, box, [box] {
        box->raise();
        box->activateWindow();
    });
    runMessageBox(box);
}

int QtDialogs::ask(const std::string& text, const std::vector<std::string>& buttons, AskStyle style) {
    // The box shows its own three buttons, not the list passed.
    if (style == AskStyle::ThreeAnswers)
        return MesQ::ask(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    auto* box = new QMessageBox(dialogOwner());
    box->setText(QString::fromStdString(text));
    if (style == AskStyle::Question) {
        box->setIcon(QMessageBox::Question);
        box->setWindowTitle(QString());
    }
    std::vector<QPushButton*> made;
    for (auto& b : buttons) made.push_back(box->addButton(QString::fromStdString(b), QMessageBox::ActionRole));
    // A question's first answer is the one Return gives.
    const bool firstIsDefault = style == AskStyle::Question || style == AskStyle::PlainWithDefault;
    if (firstIsDefault && !made.empty()) box->setDefaultButton(made.front());
    // Every button has the action role (so the box keeps their order), and
    // the box then finds no answer for Escape of its own.
    if (const int keeps = unchangingAnswer(buttons, style); keeps >= 0)
        box->setEscapeButton(made[static_cast<std::size_t>(keeps)]);
    return runMessageBox(box, made);
}

std::optional<std::string> QtDialogs::openFile(const std::string& title, const std::vector<std::string>& filters) {
    const QPointer<QWidget> inUse = latestActive(takesInput);
    const QPointer<QWidget> owner = dialogOwner();
    QString f = QFileDialog::getOpenFileName(owner, QString::fromStdString(title), QString(), joinFilters(filters));
    handBackInput(inUse, owner, nullptr);
    if (f.isEmpty()) return std::nullopt;
    return f.toStdString();
}

std::optional<std::string> QtDialogs::saveFile(const std::string& title, const std::string& suggestedName,
                                               const std::vector<std::string>& filters) {
    const QPointer<QWidget> inUse = latestActive(takesInput);
    const QPointer<QWidget> owner = dialogOwner();
    QString f = QFileDialog::getSaveFileName(owner, QString::fromStdString(title),
                                             QString::fromStdString(suggestedName), joinFilters(filters));
    handBackInput(inUse, owner, nullptr);
    if (f.isEmpty()) return std::nullopt;
    return f.toStdString();
}

int QtDialogs::popupMenu(const std::vector<std::string>& items, int x, int y) {
    QMenu menu(dialogOwner());
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] == "-") {
            menu.addSeparator();
            continue;
        }
        QAction* entry = menu.addAction(menuCaption(items[i]));
        entry->setData(static_cast<int>(i) + 1);  // tag: index + 1, so 0 means none
    }
    const QPoint at = x == kAtCursor || y == kAtCursor ? QCursor::pos() : QPoint(x, y);
    QAction* chosen = menu.exec(at);
    const int tag = chosen ? chosen->data().toInt() : 0;
    return tag > 0 ? tag - 1 : -1;
}

std::optional<std::int64_t> QtDialogs::popupItems(const std::vector<MenuItem>& items, int dx, int dy) {
    QMenu menu(dialogOwner());
    addItems(menu, items);
    QAction* chosen = menu.exec(QCursor::pos() + QPoint(dx, dy));
    if (!chosen || !chosen->data().isValid()) return std::nullopt;
    return chosen->data().value<qint64>();
}

void QtDialogs::openUrl(const std::string& url) {
    // Without a browser the system only writes a line on the terminal.
    if (!QDesktopServices::openUrl(QUrl(QString::fromStdString(url)))) message(std::string(kNoBrowser) + "\n" + url);
}

}  // namespace vx

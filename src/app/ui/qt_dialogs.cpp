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

bool canOwnADialog(const QWidget* w) {
    if (!w || !w->isVisible()) return false;
    switch (w->windowType()) {
        case Qt::Popup:
        case Qt::ToolTip:
            return false;
        case Qt::Tool:
            return !w->testAttribute(Qt::WA_DeleteOnClose);
        default:
            return true;
    }
}

void handBackInput(QWidget* owner, const QWidget* box) {
    QWidget* active = QApplication::activeWindow();
    if (owner && owner->isVisible() && (!active || active == box)) owner->activateWindow();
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
    if (QWidget* active = QApplication::activeWindow(); canOwnADialog(active)) return active;
    for (const QPointer<QWidget>& w : activeBefore())
        if (canOwnADialog(w)) return w;
    MainWindow* editor = MainWindow::current();
    return editor && editor->isVisible() ? editor : nullptr;
}

int execOverOwner(QDialog& box) {
    const QPointer<QWidget> owner = box.parentWidget();
    const QPointer<QDialog> shown = &box;
    const int result = box.exec();
    handBackInput(owner, shown);
    return result;
}

void QtDialogs::message(const std::string& text) {
    QMessageBox box(dialogOwner());
    box.setText(QString::fromStdString(text));
    box.setStandardButtons(QMessageBox::Ok);
    // Without a window manager nothing stacks a box over its owner: raise it.
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
    });
    execOverOwner(box);
}

int QtDialogs::ask(const std::string& text, const std::vector<std::string>& buttons, AskStyle style) {
    // The box shows its own three buttons, not the list passed.
    if (style == AskStyle::ThreeAnswers)
        return MesQ::ask(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    QMessageBox box(dialogOwner());
    box.setText(QString::fromStdString(text));
    if (style == AskStyle::Question) {
        box.setIcon(QMessageBox::Question);
        box.setWindowTitle(QString());
    }
    std::vector<QPushButton*> made;
    for (auto& b : buttons) made.push_back(box.addButton(QString::fromStdString(b), QMessageBox::ActionRole));
    // A question's first answer is the one Return gives.
    const bool firstIsDefault = style == AskStyle::Question || style == AskStyle::PlainWithDefault;
    if (firstIsDefault && !made.empty()) box.setDefaultButton(made.front());
    execOverOwner(box);
    for (size_t i = 0; i < made.size(); ++i)
        if (box.clickedButton() == made[i]) return static_cast<int>(i);
    return -1;
}

std::optional<std::string> QtDialogs::openFile(const std::string& title, const std::vector<std::string>& filters) {
    const QPointer<QWidget> owner = dialogOwner();
    QString f = QFileDialog::getOpenFileName(owner, QString::fromStdString(title), QString(), joinFilters(filters));
    handBackInput(owner, nullptr);
    if (f.isEmpty()) return std::nullopt;
    return f.toStdString();
}

std::optional<std::string> QtDialogs::saveFile(const std::string& title, const std::string& suggestedName,
                                               const std::vector<std::string>& filters) {
    const QPointer<QWidget> owner = dialogOwner();
    QString f = QFileDialog::getSaveFileName(owner, QString::fromStdString(title),
                                             QString::fromStdString(suggestedName), joinFilters(filters));
    handBackInput(owner, nullptr);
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

/*
 * Turns a MenuBar model into Qt menus and keeps them in step with it. renderMenus builds one QMenu
 * per top-level item, recursing into submenus, names each action after its model item and connects
 * it to the handler lookup. It then enables each action by whether a window or application handler
 * exists, again whenever a menu is about to show, and attaches a CaptionFollower that copies
 * caption and visibility notices onto the actions. showMenus puts prepared menus onto a bar;
 * installMenu_Edit_X registers the editor's handlers before building its bar, so the first
 * enabling pass already sees them.
 */
#include "editor/ui/menu_bar_view.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "app/ui/menu_actions.h"
#include "app/ui/notice_subscription.h"
#include "base/menu_handlers.h"
#include "editor/menu_edit_x.h"

namespace vx {
namespace {

// Quit and the two about names get their own roles, and every other app-menu item is treated as
// preferences; on macOS Qt moves actions with these roles into the application menu.
QAction::MenuRole roleOf(const MenuBar::Item& item) {
    if (item.kind == MenuBar::Kind::Quit) return QAction::QuitRole;
    if (item.kind == MenuBar::Kind::AppMenu)
        return item.name == "AppleAbout" || item.name == "Help_About" ? QAction::AboutRole : QAction::PreferencesRole;
    return QAction::NoRole;
}

// Separators and submenus carry the item's name too, so lookups by name reach them; only plain
// items get a shortcut, a role, data and a handler.
void fill(QMenu* menu, const std::vector<MenuBar::Item>& items, const QWidget* window) {
    for (const MenuBar::Item& item : items) {
        if (item.kind == MenuBar::Kind::Separator) {
            QAction* s = menu->addSeparator();
            s->setObjectName(QString::fromStdString(item.name));
            s->setMenuRole(QAction::NoRole);
            s->setVisible(item.visible);
            continue;
        }
        if (item.kind == MenuBar::Kind::Menu) {
            QMenu* sub = menu->addMenu(QString::fromStdString(item.caption));
            sub->setObjectName(QString::fromStdString(item.name));
            sub->menuAction()->setObjectName(QString::fromStdString(item.name));
            sub->menuAction()->setMenuRole(QAction::NoRole);
            sub->menuAction()->setVisible(item.visible);
            fill(sub, item.items, window);
            continue;
        }
        QAction* a = menu->addAction(QString::fromStdString(item.caption));
        a->setObjectName(QString::fromStdString(item.name));
        a->setShortcut(keySequenceOf(item.shortcut));
        a->setMenuRole(roleOf(item));
        a->setVisible(item.visible);
        // Only items with an index store it; items without one connect with index 0.
        if (item.index >= 0) a->setData(item.index);
        connectMenuAction(a, item.name, window, item.index >= 0 ? item.index : 0);
    }
}

// An item is enabled while the window or the application has a handler for
// its name; a disabled action also ignores its shortcut.
void refreshEnabled(QMenu* menu, const QWidget* window) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        if (QMenu* sub = a->menu()) {
            refreshEnabled(sub, window);
            continue;
        }
        const std::string name = a->objectName().toStdString();
        a->setEnabled(MenuHandlers::HasWindowHandler(window, name) || MenuHandlers::HasApplicationHandler(name));
    }
}

// Enabling is refreshed now and before each showing, so a shortcut acts on whatever state the last
// refresh left.
void followHandlers(QMenu* menu, const QWidget* window) {
    refreshEnabled(menu, window);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, window] { refreshEnabled(menu, window); });
    for (QAction* a : menu->actions())
        if (QMenu* sub = a->menu()) followHandlers(sub, window);
}

// Keeps the actions' texts and visibility with the model while the menus live.
class CaptionFollower : public QObject {
public:
    // A notice counts only when its index is this bar's id and its text names a model item;
    // actions of that object name are then sought recursively in every menu still alive.
    CaptionFollower(QObject* parent, const QList<QMenu*>& menus, int barId)
        : QObject(parent), listening_([menus = guarded(menus), barId](const Notice& n) {
              const bool caption = n.topic == MenuBar::kCaptionTopic;
              if ((!caption && n.topic != MenuBar::kVisibleTopic) || n.index != barId) return;
              const MenuBar::Bar* model = MenuBar::barOf(barId);
              const MenuBar::Item* item = model ? model->find(n.text) : nullptr;
              if (!item) return;
              // QPointer skips menus deleted since the follower was made.
              for (const QPointer<QMenu>& menu : menus) {
                  if (!menu) continue;
                  for (QAction* a : menu->findChildren<QAction*>(QString::fromStdString(n.text))) {
                      if (caption)
                          a->setText(QString::fromStdString(item->caption));
                      else
                          a->setVisible(n.value != 0);
                  }
              }
          }) {}

private:
    static QList<QPointer<QMenu>> guarded(const QList<QMenu*>& menus) {
        QList<QPointer<QMenu>> out;
        for (QMenu* m : menus) out << m;
        return out;
    }
    NoticeSubscription listening_;
};

// Submenus are closed deepest first, each before its parent.
void closeOpenMenus(const QList<QAction*>& actions) {
    for (QAction* a : actions)
        if (QMenu* menu = a->menu()) {
            closeOpenMenus(menu->actions());
            if (menu->isVisible()) menu->hide();
        }
}

}  // namespace

// Example: a shortcut parsed as key 'S' with cmd and shift gives Ctrl+Shift+S, which Qt shows as
// Command on macOS; an unparsable one gives an empty sequence, so the action has no shortcut.
QKeySequence keySequenceOf(const std::string& shortcut) {
    const auto s = MenuBar::parseShortcut(shortcut);
    if (!s) return {};
    int keys = s->key == '\'' ? Qt::Key_Apostrophe : static_cast<int>(s->key);
    if (s->cmd) keys |= Qt::CTRL;
    if (s->shift) keys |= Qt::SHIFT;
    if (s->option) keys |= Qt::ALT;
    return QKeySequence(keys);
}

QList<QMenu*> renderMenus(const MenuBar::Bar& model, QWidget* parent, const QWidget* window) {
    QList<QMenu*> menus;
    for (const MenuBar::Item& top : model.menus()) {
        auto* menu = new QMenu(QString::fromStdString(top.caption), parent);
        menu->setObjectName(QString::fromStdString(top.name));
        menu->menuAction()->setObjectName(QString::fromStdString(top.name));
        menu->menuAction()->setMenuRole(QAction::NoRole);
        fill(menu, top.items, window);
        followHandlers(menu, window);
        menus << menu;
    }
    // The follower is parented to parent, so it lives, and keeps listening, as long as parent
    // does.
    new CaptionFollower(parent, menus, model.id());
    return menus;
}

void showMenus(QMenuBar* bar, const QList<QMenu*>& menus, const QWidget* window) {
    // Open menus are closed before clear takes them off the bar, and each is enabled afresh for
    // this window as it goes back on.
    closeOpenMenus(bar->actions());
    bar->clear();  // the menus stay; only their places on the bar go
    for (QMenu* menu : menus) {
        bar->addMenu(menu);
        refreshEnabled(menu, window);
    }
}

void renderMenuBar(QMenuBar* bar, const MenuBar::Bar& model, const QWidget* window) {
    for (QMenu* menu : renderMenus(model, bar, window)) bar->addMenu(menu);
}

void installMenu_Edit_X(QMenuBar* bar, const QWidget* window) {
    EditX::AddMenuHandlers(window);
    renderMenuBar(bar, Menu_Edit_X::Menu_Edit_X(), window);
}

}  // namespace vx

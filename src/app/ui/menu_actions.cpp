/*
 * Wires menu actions to name-based dispatch through MenuHandlers, with each call wrapped in the
 * failure boundary. It also walks a bar depth-first to connect every named leaf action and to
 * strip repeated shortcuts.
 */
#include "app/ui/menu_actions.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <functional>

#include "app/ui/failure_boundary.h"
#include "base/menu_handlers.h"

namespace vx {
namespace {

// Every action of the bar in bar order, submenus' items after their title.
void eachAction(const QList<QAction*>& actions, const std::function<void(QAction*)>& fn) {
    for (QAction* a : actions) {
        fn(a);
        if (QMenu* sub = a->menu()) eachAction(sub->actions(), fn);
    }
}

}  // namespace

void connectMenuAction(QAction* action, const std::string& name, const QWidget* window, long long index) {
    // The action is the context object, so the connection ends when the action is deleted; name,
    // window and index are copied into the lambda.
    QObject::connect(action, &QAction::triggered, action,
                     [name, window, index] { atBoundary([&] { MenuHandlers::Dispatch(name, window, index); }); });
}

void installBarActions(QMenuBar* bar, const QWidget* window) {
    eachAction(bar->actions(), [window](QAction* a) {
        if (a->isSeparator() || a->menu() || a->objectName().isEmpty()) return;
        connectMenuAction(a, a->objectName().toStdString(), window);
    });
    dropRepeatedShortcuts(bar);
}

void dropRepeatedShortcuts(QMenuBar* bar) {
    QSet<QKeySequence> taken;
    eachAction(bar->actions(), [&taken](QAction* a) {
        QList<QKeySequence> kept;
        for (const QKeySequence& k : a->shortcuts()) {
            // taken spans the whole bar, so when two items both have Ctrl+O, the one met first in
            // the walk keeps it.
            if (k.isEmpty() || taken.contains(k)) continue;
            taken.insert(k);
            kept << k;
        }
        // setShortcuts is called only when something was dropped.
        if (kept != a->shortcuts()) a->setShortcuts(kept);
    });
}

}  // namespace vx

#pragma once
// Plays keys on a real pop-up menu while its exec runs: each step picks an
// action by caption and presses a key, once the menu it needs is up.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace vx::test {

// One step on the menu in front: pick an action (by caption) and press a key.
struct Step {
    QString caption;  // empty: keep the active action
    Qt::Key key;
    std::function<void(QMenu&)> look = {};  // sees the menu before the step acts
};

// Plays the steps; stops when the player goes.
class MenuPlayer {
public:
    explicit MenuPlayer(std::vector<Step> steps) {
        const std::weak_ptr<Play> weak = play_;
        auto later = [weak](int ms, std::size_t i) {
            QTimer::singleShot(ms, [weak, i] {
                if (auto play = weak.lock()) (*play)(i);
            });
        };
        *play_ = [steps, later](std::size_t i) {
            if (i >= steps.size()) return;
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                later(10, i);
                return;
            }
            if (steps[i].look) steps[i].look(*menu);
            if (!steps[i].caption.isEmpty()) {
                for (QAction* a : menu->actions())
                    if (a->text() == steps[i].caption) menu->setActiveAction(a);
                if (!menu->activeAction() || menu->activeAction()->text() != steps[i].caption) {
                    ADD_FAILURE() << "no item " << steps[i].caption.toStdString();
                    menu->close();
                    return;
                }
            }
            QTest::keyClick(menu, steps[i].key);
            later(10, i + 1);
        };
        later(0, 0);
        // Whatever happens, no menu outlives a few seconds.
        QTimer::singleShot(5000, [weak] {
            if (weak.expired()) return;
            ADD_FAILURE() << "the menu was still up";
            while (QWidget* w = QApplication::activePopupWidget()) w->close();
        });
    }
    MenuPlayer(const MenuPlayer&) = delete;
    MenuPlayer& operator=(const MenuPlayer&) = delete;

private:
    using Play = std::function<void(std::size_t)>;
    // Timers hold it weakly: once the player is gone, they do nothing.
    std::shared_ptr<Play> play_ = std::make_shared<Play>();
};

}  // namespace vx::test

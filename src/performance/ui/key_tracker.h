#pragma once
// Which keys are held, by the note player's hardware key codes (the ANSI
// positions: z is 6, m is 46), fed by the application's key presses and
// releases. Installed as the note player's key-state source.
#include <QObject>
#include <set>

#include "performance/key_play_module.h"

class QKeyEvent;

namespace vx {

class KeyTracker : public QObject, public Key_Play_Module::KeyStateSource {
    Q_OBJECT
public:
    // Watches every key event of the application and installs itself as the
    // key-state source; uninstalls itself when destroyed.
    explicit KeyTracker(QObject* parent = nullptr);
    ~KeyTracker() override;

    bool isDown(int keyCode) const override { return held_.count(keyCode) != 0; }
    // The key code of a Qt key, or -1 for a key the player does not know.
    static int keyCodeOf(int qtKey);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::set<int> held_;
};

}  // namespace vx

#pragma once
// The phantom bank windows: "Phantom Program Banks" and "Phantom Combo Banks",
// at most one of each. Each is a thin host around its panel: it installs its
// bar, shows the phantom-only items in the phantom view, keeps the panel as
// large as its content area, gives the panel's lists back to the collection
// when activated in the phantom view, and plays typed keys. Closing destroys
// it; hiding keeps it as it was.
#include <QMainWindow>
#include <QPointer>
#include <memory>

#include "app/ui/notice_subscription.h"
#include "base/timer.h"

namespace vx {

class PhantomPanel;

class PhantomWindow : public QMainWindow {
public:
    enum class Kind { Program, Combo };

    // The window of the kind, made (and shown) on the first call; null while
    // the kind's collection does not exist.
    static PhantomWindow* Phan_PRG();
    static PhantomWindow* Phan_CMB();
    static PhantomWindow* accessor(Kind kind);
    // The window of the kind while it exists, hidden or not; else null.
    static PhantomWindow* existing(Kind kind);
    // Opens, hides and closes the windows on the core's window notices; keep
    // it for the application's life.
    static std::unique_ptr<NoticeSubscription> listenForShow();
    // Deletes both windows at once (the application quits).
    static void destroyAll();

    ~PhantomWindow() override;

    Kind kind() const { return kind_; }
    PhantomPanel* PCON() const { return PCON_; }
    // The panel takes the content area's size.
    void ResizeMe();
    // Shows the window and brings it to the front.
    void bringBack();
    // Closes the window: hidden and its flag down at once, deleted once the
    // event loop it was closed from has ended (a question of its own may be
    // waiting in a loop of its own).
    void closeSafely();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PhantomWindow(Kind kind);
    void setOpen(bool open);

    Kind kind_;
    PhantomPanel* PCON_ = nullptr;
    Timer Timer1_;
    bool closed_ = false;  // closed, to be deleted
    bool sized_ = false;   // Timer1 has fired
};

}  // namespace vx

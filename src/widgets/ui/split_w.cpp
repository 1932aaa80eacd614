/*
 * Keeps at most one key picker, held in a guarded pointer: the core's ShowMe hook builds it
 * through instance() when none exists, retargets it and shows it. Key presses and releases from
 * the keyboard pass straight to SplitPick, and a release that SplitPick answers true closes the
 * window. Win_split is set to 1 whenever a picker is built. Win_split goes back to 0, and
 * openPicker is cleared, when the current picker closes or is destroyed, so the next request
 * builds a fresh one.
 */
#include "widgets/ui/split_w.h"

#include <QCloseEvent>
#include <QPointer>
#include <limits>

#include "params/declaration_module.h"
#include "performance/ui/grand_piano_cl.h"

namespace vx {
namespace {

// Cleared as the picker closes, before Qt deletes it, so that a request in
// between gets a new one.
QPointer<SplitW> openPicker;

// Clamps a 64-bit screen coordinate to ±(INT_MAX / 2) so that move() gets an int with room to
// spare; for example 5,000,000,000 becomes 1,073,741,823 and -5,000,000,000 becomes
// -1,073,741,823.
int onScreen(std::int64_t v) {
    constexpr std::int64_t kFar = std::numeric_limits<int>::max() / 2;
    return static_cast<int>(v < -kFar ? -kFar : (v > kFar ? kFar : v));
}

}  // namespace

SplitW::SplitW() {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Split Point");
    setFixedSize(kWidth, kHeight);
    // The keyboard covers the whole window, so every click inside the picker lands on a key.
    GrandPiano_Cl1_ = new GrandPiano_Cl(this);
    GrandPiano_Cl1_->setObjectName("GrandPiano_Cl1");
    GrandPiano_Cl1_->setGeometry(0, 0, kWidth, kHeight);
    connect(GrandPiano_Cl1_, &GrandPiano_Cl::KeyON, this, &SplitW::GrandPiano_Cl1_KeyON);
    connect(GrandPiano_Cl1_, &GrandPiano_Cl::KeyOFF, this, &SplitW::GrandPiano_Cl1_KeyOFF);
    Declaration_Module::Win_split = 1;
}

SplitW::~SplitW() {
    // A picker deleted without a close event still clears openPicker and Win_split, but only while
    // it is the current one; after a normal close openPicker is already null, so this does
    // nothing.
    if (openPicker == this) Event_Close();
}

SplitW* SplitW::instance() {
    // The QPointer turns null as soon as a picker is deleted, so a destroyed picker is never
    // handed out.
    if (!openPicker) openPicker = new SplitW;
    return openPicker;
}

SplitW* SplitW::current() { return openPicker.data(); }

void SplitW::closeIfOpen() {
    if (openPicker) openPicker->close();
}

void SplitW::installHook() {
    // The hook goes through instance(), so a request while a picker is open retargets and moves
    // that one instead of making a second.
    SplitPick::hooks.ShowMe = [](std::int64_t parameter, std::int64_t left, std::int64_t top) {
        instance()->ShowMe(parameter, left, top);
    };
}

void SplitW::ShowMe(std::int64_t parameter, std::int64_t left, std::int64_t top) {
    pick_.ParAdj = parameter;
    move(onScreen(left), onScreen(top));
    show();
    raise();
}

void SplitW::GrandPiano_Cl1_KeyON(qint64 key) { pick_.KeyON(key); }

void SplitW::GrandPiano_Cl1_KeyOFF(qint64 key) {
    // Only SplitPick decides when to close; closing then deletes the window because of
    // WA_DeleteOnClose.
    if (pick_.KeyOFF(key)) close();
}

void SplitW::closeEvent(QCloseEvent* event) {
    // Accepting lets the close go ahead, so Qt deletes the picker afterwards.
    event->accept();
    if (openPicker == this) Event_Close();
}

void SplitW::Event_Close() {
    openPicker = nullptr;
    Declaration_Module::Win_split = 0;
}

}  // namespace vx

#pragma once
// The split-key picker: a borderless window holding one 128-key keyboard.
// Each key pressed sets the parameter it was opened for at once; a second
// click on the key released last closes it, and so does activating the main
// editor window. Closing destroys it; the next request makes a new one.
#include <QWidget>

#include "widgets/split_pick.h"

namespace vx {

class GrandPiano_Cl;

class SplitW : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 676;
    static constexpr int kHeight = 48;

    // The open picker, or a new hidden one (which sets Win_split).
    static SplitW* instance();
    // The open picker, or null.
    static SplitW* current();
    // Closes the open picker, if any.
    static void closeIfOpen();
    // Lets the core open the picker; call once at start-up.
    static void installHook();

    ~SplitW() override;

    // Retargets the picker to the parameter, moves it to the screen position
    // and shows it in front.
    void ShowMe(std::int64_t parameter, std::int64_t left, std::int64_t top);

    std::int64_t ParAdj() const { return pick_.ParAdj; }
    std::int64_t mValue() const { return pick_.mValue; }
    GrandPiano_Cl* GrandPiano_Cl1() const { return GrandPiano_Cl1_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    SplitW();
    void GrandPiano_Cl1_KeyON(qint64 key);
    void GrandPiano_Cl1_KeyOFF(qint64 key);
    void Event_Close();

    SplitPick pick_;
    GrandPiano_Cl* GrandPiano_Cl1_ = nullptr;
};

}  // namespace vx

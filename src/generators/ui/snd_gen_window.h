#pragma once
// The sound-generator windows, one per record kind: a genetics page and a
// morpher page, one shown at a time and filling the window. Each page's
// filter and pad settings are read from its file at its first showing in a
// run and written whenever it is put away: at a page switch, when the window
// hides and at the quit. Made by the first opening command; the close
// control only hides it until the quit.
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/notice_subscription.h"

namespace vx {

class GenPageBase;

class SndGenWindow : public QWidget {
public:
    enum class Kind { Program, Combo };
    static constexpr int kWidth = 1100;
    static constexpr int kHeight = 640;

    // The window of a kind, or null while none was made.
    static SndGenWindow* existing(Kind kind);
    // Answers the "windows" notices of the two ids.
    static std::unique_ptr<NoticeSubscription> listenForShow();
    static void destroyAll();
    // Writes the shown page's settings of each window that exists; answers
    // the message of each write that failed.
    static std::vector<std::string> saveShownPages();

    // Shows the window on the morpher (true) or genetics page, in front.
    void ShowGen(bool morpher);
    // Hides the window, its shown page's settings written first (a failed
    // write told).
    void hideWindow();

    Kind kind() const { return kind_; }
    GenPageBase* SndMut() const { return sndMut_; }
    GenPageBase* MorpherC() const { return morpherC_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    explicit SndGenWindow(Kind kind);
    static SndGenWindow& make(Kind kind);

    // Puts a page away: its settings written when they were read this run
    // (a failed write told), then parked.
    void putAway(GenPageBase* page, std::int64_t code);
    void showPage(GenPageBase* page, GenPageBase* other, std::int64_t code, const char* title);
    // The failed write's message, or nothing.
    std::optional<std::string> saveSettings(GenPageBase* page, std::int64_t code);
    std::optional<std::string> saveShownPage();

    Kind kind_;
    GenPageBase* sndMut_ = nullptr;
    GenPageBase* morpherC_ = nullptr;
    // The page shown last: true the morpher; none before the first showing.
    std::optional<bool> shownMorpher_;
};

}  // namespace vx

#pragma once
// Dialog service for tests: answers come from a script, and every question is
// recorded. An unscripted question fails the test and answers -1 / nothing.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "base/dialog_service.h"

namespace vx::test {

class ScriptedDialogs : public DialogService {
public:
    struct Asked {
        std::string kind;  // "message", "ask", "open", "save", "menu", "menu tree", "items", "url"
        std::string text;
        std::vector<std::string> options;
        AskStyle style = AskStyle::Plain;  // how a question ("ask") was to be shown
        std::string suggested;             // a save dialog's proposed file name
        MenuItem tree;                     // the tree of a "menu tree" pop-up
        std::vector<MenuItem> items;       // a structured pop-up menu ("items")
    };

    void answer(int button) { buttons_.push_back(button); }
    void answerFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }
    // What the next pop-up menu answers: the index of a flat menu's item, or
    // the tag of a tree's value item or of a structured
    // menu's item (or its position when it has no tag); -1 dismisses either,
    // unless a tree offers an item tagged -1, which it then chooses. A tag
    // the tree does not offer fails the test.
    void answerMenu(std::int64_t answer) { menus_.push_back(answer); }

    // Runs the action while the next dialog of any kind is open, before it is
    // answered: as MIDI input handled in a modal box's event loop would run.
    // Queued actions go to the following dialogs, one each.
    void whileOpen(std::function<void()> action) { whileOpen_.push_back(std::move(action)); }

    const std::vector<Asked>& asked() const { return asked_; }
    std::vector<std::string> messages() const;  // texts of every message() call
    void clear() { asked_.clear(); }

    void message(const std::string& text) override;
    int ask(const std::string& text, const std::vector<std::string>& buttons,
            AskStyle style = AskStyle::Plain) override;
    std::optional<std::string> openFile(const std::string& title, const std::vector<std::string>& filters) override;
    std::optional<std::string> saveFile(const std::string& title, const std::string& suggestedName,
                                        const std::vector<std::string>& filters) override;
    int popupMenu(const std::vector<std::string>& items, int x, int y) override;
    // Recorded with text "dx,dy" and the tree.
    std::optional<std::int64_t> popupMenuTree(const MenuItem& root, int dx, int dy) override;
    std::optional<std::int64_t> popupItems(const std::vector<MenuItem>& items, int dx = 0, int dy = 0) override;
    void openUrl(const std::string& url) override;

private:
    void runWhileOpen();

    std::deque<std::function<void()>> whileOpen_;
    std::deque<std::int64_t> menus_;
    std::deque<int> buttons_;
    std::deque<std::optional<std::string>> files_;
    std::vector<Asked> asked_;
};

}  // namespace vx::test

#pragma once
// Dialog service for tests: answers come from a script, and every question is
// recorded. An unscripted question fails the test and answers -1 / nothing.
#include <deque>
#include <string>
#include <vector>

#include "app/dialog_service.h"

namespace vx::test {

class ScriptedDialogs : public DialogService {
public:
    struct Asked {
        std::string kind;  // "message", "ask", "open", "save", "menu", "url"
        std::string text;
        std::vector<std::string> options;
        AskStyle style = AskStyle::Plain;  // how a question ("ask") was to be shown
        std::string suggested;             // the name a save dialog suggested
    };

    void answer(int button) { buttons_.push_back(button); }
    void answerFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }
    // The index a pop-up menu answers (-1: dismissed).
    void answerMenu(int index) { menus_.push_back(index); }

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
    void openUrl(const std::string& url) override;

private:
    std::deque<int> menus_;
    std::deque<int> buttons_;
    std::deque<std::optional<std::string>> files_;
    std::vector<Asked> asked_;
};

}  // namespace vx::test

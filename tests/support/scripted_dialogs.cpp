#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace vx::test {

std::vector<std::string> ScriptedDialogs::messages() const {
    std::vector<std::string> out;
    for (auto& a : asked_)
        if (a.kind == "message") out.push_back(a.text);
    return out;
}

void ScriptedDialogs::message(const std::string& text) { asked_.push_back({"message", text, {}}); }

int ScriptedDialogs::ask(const std::string& text, const std::vector<std::string>& buttons, AskStyle style) {
    asked_.push_back({"ask", text, buttons, style});
    if (buttons_.empty()) {
        ADD_FAILURE() << "unscripted question: " << text;
        return -1;
    }
    int b = buttons_.front();
    buttons_.pop_front();
    return b;
}

std::optional<std::string> ScriptedDialogs::openFile(const std::string& title,
                                                     const std::vector<std::string>& filters) {
    asked_.push_back({"open", title, filters});
    if (files_.empty()) {
        ADD_FAILURE() << "unscripted open dialog: " << title;
        return std::nullopt;
    }
    auto f = files_.front();
    files_.pop_front();
    return f;
}

std::optional<std::string> ScriptedDialogs::saveFile(const std::string& title, const std::string& suggestedName,
                                                     const std::vector<std::string>& filters) {
    asked_.push_back({"save", title, filters, AskStyle::Plain, suggestedName});
    if (files_.empty()) {
        ADD_FAILURE() << "unscripted save dialog: " << title;
        return std::nullopt;
    }
    auto f = files_.front();
    files_.pop_front();
    return f;
}

int ScriptedDialogs::popupMenu(const std::vector<std::string>& items, int x, int y) {
    std::string at = x == kAtCursor ? "cursor" : std::to_string(x) + "," + std::to_string(y);
    asked_.push_back({"menu", at, items});
    if (menus_.empty()) {
        ADD_FAILURE() << "unscripted pop-up menu at " << at;
        return -1;
    }
    int i = menus_.front();
    menus_.pop_front();
    return i;
}

void ScriptedDialogs::openUrl(const std::string& url) { asked_.push_back({"url", url, {}}); }

}  // namespace vx::test

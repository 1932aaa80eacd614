/*
 * Every dialog call first records what was asked in asked_ and runs at most one queued whileOpen
 * action, then takes its answer from the queue for its kind. ask uses buttons_, open and save
 * share files_, and all three pop-up kinds share menus_. An empty queue fails the test through
 * ADD_FAILURE and answers -1 or nullopt. message and openUrl consume no answer.
 */
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace vx::test {

std::vector<std::string> ScriptedDialogs::messages() const {
    std::vector<std::string> out;
    for (auto& a : asked_)
        if (a.kind == "message") out.push_back(a.text);
    return out;
}

void ScriptedDialogs::runWhileOpen() {
    if (whileOpen_.empty()) return;
    // The action is moved out and popped before it runs, so a dialog opened by the action itself
    // gets the next queued action rather than this one again.
    auto action = std::move(whileOpen_.front());
    whileOpen_.pop_front();
    action();
}

void ScriptedDialogs::message(const std::string& text) {
    asked_.push_back({"message", text, {}});
    runWhileOpen();
}

int ScriptedDialogs::ask(const std::string& text, const std::vector<std::string>& buttons, AskStyle style) {
    asked_.push_back({"ask", text, buttons, style});
    runWhileOpen();
    // The question is recorded before this check, so an unscripted one still shows in asked() for
    // the failure's diagnosis.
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
    runWhileOpen();
    // A scripted nullopt from answerFile is returned as a cancelled dialog without failing, since
    // only an empty queue fails.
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
    runWhileOpen();
    if (files_.empty()) {
        ADD_FAILURE() << "unscripted save dialog: " << title;
        return std::nullopt;
    }
    auto f = files_.front();
    files_.pop_front();
    return f;
}

int ScriptedDialogs::popupMenu(const std::vector<std::string>& items, int x, int y) {
    // For example, x = 10, y = 20 is recorded as "10,20", while kAtCursor in x records "cursor"
    // and ignores y.
    std::string at = x == kAtCursor ? "cursor" : std::to_string(x) + "," + std::to_string(y);
    asked_.push_back({"menu", at, items});
    runWhileOpen();
    if (menus_.empty()) {
        ADD_FAILURE() << "unscripted pop-up menu at " << at;
        return -1;
    }
    const std::int64_t i = menus_.front();
    menus_.pop_front();
    // kDismiss turns into -1, and every other scripted value is narrowed to int and returned as
    // the item's index.
    return i == kDismiss ? -1 : static_cast<int>(i);
}

std::optional<std::int64_t> ScriptedDialogs::popupMenuTree(const MenuItem& root, int dx, int dy) {
    const std::string at = std::to_string(dx) + "," + std::to_string(dy);
    Asked a{"menu tree", at, {}};
    a.tree = root;
    asked_.push_back(std::move(a));
    runWhileOpen();
    if (menus_.empty()) {
        ADD_FAILURE() << "unscripted pop-up menu tree at " << at;
        return std::nullopt;
    }
    const std::int64_t tag = menus_.front();
    menus_.pop_front();
    if (tag == kDismiss) return std::nullopt;
    // -1 chooses an item tagged -1 where the tree offers one, else dismisses.
    for (const MenuItem* item : root.valueItems())
        if (item->tag == tag) return tag;
    // An answer of -1 that the tree does not offer dismisses quietly, but any other absent tag
    // fails; with value tags 3 and 5, an answer of 4 fails and returns nullopt.
    if (tag == -1) return std::nullopt;
    ADD_FAILURE() << "the menu tree offers no item with tag " << tag;
    return std::nullopt;
}

std::optional<std::int64_t> ScriptedDialogs::popupItems(const std::vector<MenuItem>& items, int dx, int dy) {
    const bool atPointer = dx == 0 && dy == 0;
    // For example, dx = 4, dy = -2 records "cursor+4,-2". Separators add an empty option, so the
    // options stay aligned with items by position.
    Asked a{"items", atPointer ? "cursor" : "cursor+" + std::to_string(dx) + "," + std::to_string(dy), {}};
    for (auto& item : items) a.options.push_back(item.kind == MenuItem::Kind::Separator ? "" : item.text);
    a.items = items;
    asked_.push_back(std::move(a));
    runWhileOpen();
    if (menus_.empty()) {
        ADD_FAILURE() << "unscripted structured pop-up menu";
        return std::nullopt;
    }
    const std::int64_t answer = menus_.front();
    menus_.pop_front();
    // Any negative answer dismisses, and unlike popupMenuTree the answer is not checked against
    // the items.
    if (answer < 0) return std::nullopt;
    return answer;
}

// Only recorded: no answer is consumed and no whileOpen action runs.
void ScriptedDialogs::openUrl(const std::string& url) { asked_.push_back({"url", url, {}}); }

}  // namespace vx::test

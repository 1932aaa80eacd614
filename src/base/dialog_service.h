#pragma once
// Modal questions and file dialogs, asked by the core and answered by the UI
// (or, in tests, by a script).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vx {

// One item of a pop-up menu. Its text is shown as given: "&" is no access
// letter and "-" is an entry like any other. An entry with children is a
// submenu (a section of a menu tree) and cannot be chosen itself.
struct MenuItem {
    enum class Kind {
        Entry,
        Separator,
        Absent,  // not shown, but keeps the positions of the items after it
    };
    Kind kind = Kind::Entry;
    std::string text;
    // Answered when the item is chosen; without one, the item's position
    // among its siblings is answered.
    std::optional<std::int64_t> tag;
    std::vector<MenuItem> children;

    static MenuItem value(std::string text, std::int64_t tag) { return {Kind::Entry, std::move(text), tag, {}}; }
    static MenuItem section(std::string text) { return {Kind::Entry, std::move(text), std::nullopt, {}}; }
    // Value items under this one and under its sections, in menu order.
    std::vector<const MenuItem*> valueItems() const;
};

// How a question is shown.
enum class AskStyle {
    Plain,             // a message box with the given buttons
    PlainWithDefault,  // the same, its first button the one Return gives
    Question,          // the same with the question icon and no title
    ThreeAnswers,      // the editor's own box: buttons 0 "&Cancel", 1 "&OK", 2 "&NO"
};

class DialogService {
public:
    virtual ~DialogService() = default;

    // A modal message with a single OK button.
    virtual void message(const std::string& text) = 0;
    // A modal question; returns the index of the chosen button, or -1 when
    // the question ended without one. Escape and the window's close button
    // choose the answer that changes nothing: "Cancel" where there is one,
    // else "No", else the first of a PlainWithDefault box (its caller makes
    // Return's answer the one that keeps things as they are).
    virtual int ask(const std::string& text, const std::vector<std::string>& buttons,
                    AskStyle style = AskStyle::Plain) = 0;
    // File dialogs; nothing when the user cancels. Filters are "Label (*.ext)".
    virtual std::optional<std::string> openFile(const std::string& title, const std::vector<std::string>& filters) = 0;
    virtual std::optional<std::string> saveFile(const std::string& title, const std::string& suggestedName,
                                                const std::vector<std::string>& filters) = 0;

    // Pass as x and y to show a pop-up menu at the mouse pointer.
    static constexpr int kAtCursor = -0x7FFFFFFF;
    // A modal pop-up menu at screen position (x, y): each item an entry, the
    // exact text "-" a separator. Returns the index of the chosen item, or -1
    // when the menu was dismissed.
    virtual int popupMenu(const std::vector<std::string>& items, int x, int y) = 0;
    // A modal pop-up menu of items at the mouse pointer moved by (dx, dy).
    // Answers the chosen item's tag (or position), nothing when the menu was
    // dismissed or could not be shown.
    virtual std::optional<std::int64_t> popupItems(const std::vector<MenuItem>& items, int dx = 0, int dy = 0) = 0;
    // The same for a tree whose root's children are the menu.
    virtual std::optional<std::int64_t> popupMenuTree(const MenuItem& root, int dx, int dy) {
        return popupItems(root.children, dx, dy);
    }

    // Opens the address in the user's web browser.
    virtual void openUrl(const std::string& url) = 0;
};

}  // namespace vx

#pragma once
// Modal questions and file dialogs, asked by the core and answered by the UI
// (or, in tests, by a script).
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vx {

// One item of a pop-up menu tree: a value item carries a tag and no
// children; a section header carries children and no tag and cannot be
// chosen itself. The root's caption is not shown.
struct MenuItem {
    std::string caption;
    std::optional<std::int64_t> tag;
    std::vector<MenuItem> children;

    static MenuItem value(std::string caption, std::int64_t tag) { return {std::move(caption), tag, {}}; }
    static MenuItem section(std::string caption) { return {std::move(caption), std::nullopt, {}}; }
    // Value items under this one and under its sections, in menu order.
    std::vector<const MenuItem*> valueItems() const;
};

// How a question is shown.
enum class AskStyle {
    Plain,         // a message box with the given buttons
    Question,      // the same with the question icon and no title
    ThreeAnswers,  // the editor's own box: buttons 0 "&Cancel", 1 "&OK", 2 "&NO"
};

class DialogService {
public:
    virtual ~DialogService() = default;

    // A modal message with a single OK button.
    virtual void message(const std::string& text) = 0;
    // A modal question; returns the index of the chosen button, or -1 when
    // the question ended without one.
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
    // A modal pop-up menu of the root's children, its top-left corner at the
    // mouse pointer moved by (dx, dy). Returns the chosen value item's tag,
    // or nothing when the menu was dismissed or could not be shown.
    virtual std::optional<std::int64_t> popupMenuTree(const MenuItem& root, int dx, int dy) = 0;

    // Opens the address in the user's web browser.
    virtual void openUrl(const std::string& url) = 0;
};

}  // namespace vx

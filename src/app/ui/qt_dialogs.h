#pragma once
#include <memory>

#include "base/dialog_service.h"

class QDialog;
class QObject;
class QWidget;

namespace vx {

// Dialogs as Qt message boxes and file dialogs; three-answer questions in the
// editor's own question box.
class QtDialogs : public DialogService {
public:
    // Told, with the address, when no web browser opens a page.
    static constexpr const char* kNoBrowser = "No web browser could open the page:";

    // Follows which window is active, for dialogOwner.
    QtDialogs();
    ~QtDialogs() override;

    void message(const std::string& text) override;
    int ask(const std::string& text, const std::vector<std::string>& buttons,
            AskStyle style = AskStyle::Plain) override;
    std::optional<std::string> openFile(const std::string& title, const std::vector<std::string>& filters) override;
    std::optional<std::string> saveFile(const std::string& title, const std::string& suggestedName,
                                        const std::vector<std::string>& filters) override;
    int popupMenu(const std::vector<std::string>& items, int x, int y) override;
    std::optional<std::int64_t> popupItems(const std::vector<MenuItem>& items, int dx = 0, int dy = 0) override;
    void openUrl(const std::string& url) override;

private:
    std::unique_ptr<QObject> follower_;
};

// The window a dialog belongs to, the one the musician works in: the active
// window, unless that is a pop-up or a window deleted as it closes (the
// receive and transmit windows, the self-closing status window, the split
// picker), which could close itself when its work ends and take the dialog
// with it. With none such active (a file dialog has just closed and the
// window under it is not active again yet) the one active last that is still
// shown and stays; before any, the editor's window.
QWidget* dialogOwner();

// Runs a modal box and, as it closes, hands the input back, when no other
// window has taken it, to the window in use when it opened, else to its
// owner, else to the next window still shown, as a window manager does;
// without that the window activated next could be another, whose activation
// may ask the instrument for its sound. Returns the box's result; the box may
// delete itself as it closes.
int execOverOwner(QDialog& box);

}  // namespace vx

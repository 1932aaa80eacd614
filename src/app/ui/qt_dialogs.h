#pragma once
#include "base/dialog_service.h"

class QWidget;

namespace vx {

// Dialogs as Qt message boxes and file dialogs; three-answer questions in the
// editor's own question box.
class QtDialogs : public DialogService {
public:
    // Told, with the address, when no web browser opens a page.
    static constexpr const char* kNoBrowser = "No web browser could open the page:";

    void message(const std::string& text) override;
    int ask(const std::string& text, const std::vector<std::string>& buttons,
            AskStyle style = AskStyle::Plain) override;
    std::optional<std::string> openFile(const std::string& title, const std::vector<std::string>& filters) override;
    std::optional<std::string> saveFile(const std::string& title, const std::string& suggestedName,
                                        const std::vector<std::string>& filters) override;
    int popupMenu(const std::vector<std::string>& items, int x, int y) override;
    std::optional<std::int64_t> popupItems(const std::vector<MenuItem>& items, int dx = 0, int dy = 0) override;
    void openUrl(const std::string& url) override;
};

// The window a dialog belongs to: the active one, unless that is a tool
// window (the self-closing status window, a pop-up), which could take the
// dialog with it when it goes.
QWidget* dialogOwner();

}  // namespace vx

#pragma once
// Modal questions and file dialogs, asked by the core and answered by the UI
// (or, in tests, by a script).
#include <optional>
#include <string>
#include <vector>

namespace vx {

class DialogService {
public:
    virtual ~DialogService() = default;

    // A modal message with a single OK button.
    virtual void message(const std::string& text) = 0;
    // A modal question; returns the index of the chosen button.
    virtual int ask(const std::string& text, const std::vector<std::string>& buttons) = 0;
    // File dialogs; nothing when the user cancels. Filters are "Label (*.ext)".
    virtual std::optional<std::string> openFile(const std::string& title,
                                                const std::vector<std::string>& filters) = 0;
    virtual std::optional<std::string> saveFile(const std::string& title, const std::string& suggestedName,
                                                const std::vector<std::string>& filters) = 0;
};

}  // namespace vx

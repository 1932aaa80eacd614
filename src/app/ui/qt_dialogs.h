#pragma once
#include "app/dialog_service.h"

namespace vx {

// Dialogs as Qt message boxes and file dialogs.
class QtDialogs : public DialogService {
public:
    void message(const std::string& text) override;
    int ask(const std::string& text, const std::vector<std::string>& buttons) override;
    std::optional<std::string> openFile(const std::string& title, const std::vector<std::string>& filters) override;
    std::optional<std::string> saveFile(const std::string& title, const std::string& suggestedName,
                                        const std::vector<std::string>& filters) override;
    int popupMenu(const std::vector<std::string>& items, int x, int y) override;
};

}  // namespace vx

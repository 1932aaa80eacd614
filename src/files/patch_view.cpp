/*
 * Answers the Patch View window: the name list of a bank, the cut of a long export text, and the
 * Cubase and Cakewalk export paths. Each export kind is an ExportPath pointing at its stored path
 * in Declaration_Module. choose asks with a save dialog, adds the kind's extension when the name
 * has none, stores the path and writes the paths through CubCake. The Command actions ask only
 * when no path is stored, then build the text.
 */
#include "files/patch_view.h"

#include <cstdio>
#include <filesystem>

#include "base/file_helpers.h"
#include "base/services.h"
#include "files/cub_cake.h"
#include "params/declaration_module.h"

namespace vx::PatchView {
namespace {

constexpr const char* kLineEnd = "\n";  // the platform's line end
constexpr int kListed = 128;

struct ExportPath {
    std::string* path;
    const char* title;
    const char* suggested;
    const char* filter;
    const char* extension;
};

ExportPath cubase() {
    return {&Declaration_Module::CubasePatchFileName, "Set Cubase Script File", "VUV Doviz.txt",
            "Cubase Script (*.txt)", ".txt"};
}
ExportPath cake() {
    return {&Declaration_Module::CakePatchFileName, "Set Cakewalk INS File", "VUV Doviz.ins",
            "Cakewalk Instrument Definition (*.ins)", ".ins"};
}

bool choose(const ExportPath& e) {
    const auto chosen = dialogs().saveFile(e.title, e.suggested, {e.filter});
    // A cancelled dialog or an empty name leaves the stored path as it was.
    if (!chosen || chosen->empty()) return false;
    const std::string given = Migration_Module::GetFolderPath(*chosen);
    // The test is on the chosen name: "names" becomes "names.txt", while "names.doc" stays as
    // given.
    const std::string path = std::filesystem::path(given).has_extension() ? given : given + e.extension;
    // When this check refuses, nothing is stored or written.
    if (!mayReplaceCompleted(given, path)) return false;
    *e.path = path;
    CubCake::WritePaths();
    return true;
}

// A stored path skips the dialog entirely.
bool havePath(const ExportPath& e) { return !e.path->empty() || choose(e); }

}  // namespace

MenuBar::Bar& Menu_PatchView() {
    static MenuBar::Bar bar("Menu_PatchView",
                            {MenuBar::menu("FileMenu", "File",
                                           {MenuBar::item(kSetCubaseItem, "Set Cubase Script File..."),
                                            MenuBar::item(kSetCakeItem, "Set Cakewalk INS File...")})});
    return bar;
}

std::string BankCaption(int member) { return member == 1 ? "Bank B" : "Bank A"; }

std::string BankTitle(int member) { return std::string(kTitle) + " - " + BankCaption(member); }

std::string BnkM_Text(int member) {
    // Every member other than 1 reads bank 0, matching BankCaption's "Bank A".
    const int bank = member == 1 ? 1 : 0;
    const std::string caption = BankCaption(member);
    std::string text = caption + kLineEnd + kLineEnd;
    for (int p = 0; p < kListed; ++p) {
        char number[16];
        std::snprintf(number, sizeof number, "%03d", p + 1);
        // The caption's last letter gives the prefix: member 0, p = 4 gives "A005".
        text += caption.back() + std::string(number) + "  " + CubCake::SlotName(bank, p) + kLineEnd;
    }
    return text;
}

std::string Cut(const std::string& text) {
    // A 32001-byte text gives its first 32000 bytes, a line end and the mark.
    if (text.size() <= kCutBytes) return text;
    return text.substr(0, kCutBytes) + kLineEnd + kCutMark;
}

bool SetCubasePath() { return choose(cubase()); }
bool SetCakePath() { return choose(cake()); }

std::optional<std::string> Command1_Action() {
    if (!havePath(cubase())) return std::nullopt;
    std::string text;
    CubCake::CreateCubFile(text, true);
    return text;
}

std::optional<std::string> Command2_Action() {
    if (!havePath(cake())) return std::nullopt;
    return CubCake::CreateCakeFile();
}

}  // namespace vx::PatchView

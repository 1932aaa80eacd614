/*
 * Turns the stored program names of banks A-C into two patch-name texts and writes each one to the
 * path held in Declaration_Module. CreateCubFile and CreateCakeFile build the complete text first
 * and then go through writeExport, which refuses files the user made read-only. Both record the
 * outcome in Declaration_Module::BULL and report it in a dialog. ReadPaths fills the two path
 * fields from the paths file in the data folder, and WritePaths stores them again in the order
 * pathLines gives. WebAddress is a function-local static read by the script header; reset puts it
 * back.
 */
#include "files/cub_cake.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "base/app_module.h"
#include "base/file_helpers.h"
#include "base/kept_files.h"
#include "base/services.h"
#include "base/version.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"

namespace vx::CubCake {
namespace {

namespace fs = std::filesystem;

// Banks are used as indices 0-2, and letterOf turns them into letters.
constexpr int kExportedBanks = 3;  // A-C; bank D is not exported
constexpr int kBankPrograms = 128;
// The script lists only items 0-99, as four groups of kGroupSize.
constexpr int kScriptPrograms = 100;
constexpr int kGroupSize = 25;
// Longer lines in the paths file are no path a dialog hands over.
constexpr std::size_t kLongestPath = 4096;

// For example, bank 2 gives "C".
std::string letterOf(int bank) { return std::string(1, static_cast<char>('A' + bank)); }

std::string threeDigits(int n) {
    char buf[16];
    // The value is zero-padded to three digits: 7 gives "007".
    std::snprintf(buf, sizeof buf, "%03d", n);
    return buf;
}

// The replace itself is atomic, so it would also go through over a file the
// user made read-only (the folder allows the rename): refuse that here.
bool readOnlyFile(const std::string& path) {
    struct stat st {};
    // A missing path or one that is not a regular file (a folder, for example) is not refused
    // here, so the write itself decides.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // The file counts as read-only when no write bit is set, or when access denies writing to this
    // process.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

bool writeExport(const std::string& path, const std::string& text) {
    // Any exception from Save_File becomes false, so callers only have to show the "Invalid Path"
    // message.
    if (readOnlyFile(path)) return false;
    try {
        return Migration_Module::Save_File(path, text);
    } catch (...) {
        return false;
    }
}

std::string invalidPath(const std::string& what) {
    return "Invalid Path\nUse PatchView's File Menu to set new path to " + what;
}

bool usablePath(const std::string& line) {
    // A usable line is non-empty, absolute and no longer than kLongestPath; any control character
    // or DEL rejects it.
    if (line.empty() || line.size() > kLongestPath || line.front() != '/') return false;
    for (unsigned char c : line)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

std::vector<std::string> pathLines() {
    return {Declaration_Module::CubasePatchFileName, Declaration_Module::CakePatchFileName};
}

std::optional<fs::path> pathsFile() {
    try {
        // EDITOR_FOLDER can throw when there is no data folder; that becomes nullopt, which
        // ReadPaths and WritePaths both check.
        return fs::path(App_Module::EDITOR_FOLDER()) / kPathsFile;
    } catch (...) {
        return std::nullopt;  // no data folder
    }
}

}  // namespace

std::string SlotName(int bank, int program) {
    const T4_Program* p = Declaration_Module::bankProgram(bank, program);
    // A missing slot, or data too short to reach the end of the name, gives kNameLength blanks
    // instead of an error.
    if (!p || !p->Data || p->Data->size() < kNamePos + kNameLength) return std::string(kNameLength, ' ');
    return p->Name();
}

std::string& WebAddress() {
    // The static is initialised on the first call; reset assigns the support page again.
    static std::string address = App::kSupportPage;
    return address;
}

std::string CubPSHead() {
    return "[cubase parse file]\n"
           "[parser version 0001]\n"
           "\n"
           "[creators first name]Quennadrol Doviz\n"
           "[creators last name]" +
           WebAddress() +
           "\n"
           "[device manufacturer]VUV\n"
           "[device name]VUV Doviz\n"
           "[script name]VUV Doviz\n"
           "[script version]version 1.00\n"
           "\n"
           "[define patchnames]\n"
           "\n";
}

std::string CUB_SEGMENT(const std::string& bankTitle, const std::string& letter, int msb, int lsb,
                        const std::vector<std::string>& items) {
    std::string out = "[g1] " + bankTitle + "\n";
    // first takes the values 0, 25, 50 and 75, which give the group lines "A001 - A025" through
    // "A076 - A100".
    for (int first = 0; first < kScriptPrograms; first += kGroupSize) {
        // Only the first group line is set off by eight blanks.
        out += first == 0 ? "[g2]        " : "[g2] ";
        out += letter + threeDigits(first + 1) + " - " + letter + threeDigits(first + kGroupSize) + "\n";
        for (int k = first; k < first + kGroupSize; ++k) {
            // If items runs short, the entry is still written, holding only the letter.
            const std::string& item = static_cast<std::size_t>(k) < items.size() ? items[static_cast<std::size_t>(k)]
                                                                                 : std::string{};
            // The item index is zero-based. With letter "B", msb 0 and lsb 1, item 0 reads "[p3,
            // 0, 0, 1] B001  name".
            out += "[p3, " + std::to_string(k) + ", " + std::to_string(msb) + ", " + std::to_string(lsb) + "] " +
                   letter + item + "\n";
        }
    }
    return out;
}

std::string CubPSProgramBn() {
    std::string out = "[mode] Programs\n";
    for (int b = 0; b < kExportedBanks; ++b) {
        std::vector<std::string> items;
        items.reserve(kBankPrograms);
        for (int p = 0; p < kBankPrograms; ++p) items.push_back(threeDigits(p + 1) + "  " + SlotName(b, p));
        // The bank index travels as the lsb, and the msb stays 0.
        out += CUB_SEGMENT("Programs " + letterOf(b), letterOf(b), 0, b, items);
    }
    return out;
}

std::string CreateCubScr() { return CubPSHead() + CubPSProgramBn() + "[end]\n"; }

bool CreateCubFile(std::string& text, bool announce) {
    text = CreateCubScr();
    const std::string& path = Declaration_Module::CubasePatchFileName;
    // BULL is cleared first so that an empty path leaves it false.
    Declaration_Module::BULL = false;
    if (path.empty()) return false;
    Declaration_Module::BULL = writeExport(path, text);
    if (!Declaration_Module::BULL)
        dialogs().message(invalidPath("Cubase script"));
    else if (announce)
        dialogs().message("Cubase script created in: \n" + path);
    return Declaration_Module::BULL;
}

std::string CAKEBRAKE() { return "; " + std::string(70, '-') + "\n"; }

std::string CakePSProgramBn() {
    std::string out = "\n";
    for (int b = 0; b < kExportedBanks; ++b) {
        const std::string letter = letterOf(b);
        out += "[VUV Doviz Program Bank " + letter + "]\n";
        for (int p = 0; p < kBankPrograms; ++p)
            out += std::to_string(p) + "=" + letter + threeDigits(p + 1) + " " + SlotName(b, p) + "\n";
        out += "\n";
    }
    return out + "\n";
}

std::string CakeInsDefBnk() {
    // The multi bank is named without a list of its own, as the file has always been.
    return ".Instrument Definitions\n"
           "\n"
           "[VUV Doviz Programs]\n"
           "Patch[0]=VUV Doviz Program Bank A\n"
           "Patch[1]=VUV Doviz Program Bank B\n"
           "Patch[2]=VUV Doviz Program Bank C\n"
           "[VUV Doviz Multies]\n"
           "Patch[4192]=VUV Doviz Multi Bank\n"
           "\n";
}

std::string CreateCakeScr() {
    return CAKEBRAKE() + "\n\n.Patch Names\n" + CakePSProgramBn() + CAKEBRAKE() + "\n\n" + CakeInsDefBnk() + "\n";
}

std::string CreateCakeFile() {
    std::string text = CreateCakeScr();
    const std::string& path = Declaration_Module::CakePatchFileName;
    Declaration_Module::BULL = false;
    // An empty path answers empty text, while a failed write still answers the text, so callers
    // can tell the two cases apart.
    if (path.empty()) return {};
    Declaration_Module::BULL = writeExport(path, text);
    if (Declaration_Module::BULL)
        dialogs().message("Cakewalk Instrument File created in: \n" + path);
    else
        dialogs().message(invalidPath("Cakewalk INS"));
    return text;
}

void ReadPaths() {
    // Both fields are cleared first, so a missing folder or file leaves them empty.
    Declaration_Module::CubasePatchFileName.clear();
    Declaration_Module::CakePatchFileName.clear();
    const auto file = pathsFile();
    if (!file) return;
    KeptFiles::describe(*file, "the patch-name export paths");
    if (const auto lines = App_Module::READ_T_FILE(*file)) {
        auto take = [&](std::size_t i, std::string& into) {
            // A line is taken only if it exists and passes usablePath; otherwise its field stays
            // empty.
            if (i < lines->size() && usablePath((*lines)[i])) into = (*lines)[i];
        };
        take(0, Declaration_Module::CubasePatchFileName);
        take(1, Declaration_Module::CakePatchFileName);
    } else {
        // An unreadable file is handed to setSettingsAside.
        setSettingsAside(*file);
    }
    // What the run starts from: only what changes after is saved.
    KeptFiles::loadedAs(*file, App_Module::lineListBytes(pathLines()));
}

bool WritePaths(std::string* why) {
    const auto file = pathsFile();
    // The reason is written only when the caller passed somewhere to put it; with no folder the
    // answer is false and nothing is written.
    if (!file && why) *why = "No data folder";
    return file && App_Module::WRITE_T_FILE(pathLines(), *file, why);
}

void reset() { WebAddress() = App::kSupportPage; }

}  // namespace vx::CubCake

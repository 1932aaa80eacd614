#include "base/file_helpers.h"

#include <algorithm>
#include <string_view>
#include <system_error>

#include "base/atomic_file.h"
#include "base/kept_files.h"
#include "base/services.h"

namespace vx {

RenameFunction renameAside = [](const std::filesystem::path& from, const std::filesystem::path& to,
                                std::error_code& ec) {
    if (const int err = renameWhereNothingIs(from, to)) ec.assign(err, std::generic_category());
};

std::optional<std::filesystem::path> moveAsideUnreadable(const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (!fs::exists(status)) return std::nullopt;
    // A link stays where it is, and so does its file: nothing writes through
    // it. A file still being saved stays too, so that save ends where it began.
    if (!fs::is_symlink(status) && KeptFiles::seen(file).kind != Seen::StillSaving) {
        if (const auto target = freeAsideName(file, ".unreadable")) {
            renameAside(file, *target, ec);
            if (!ec) {
                KeptFiles::movedAway(file);
                return target;
            }
        }
    }
    KeptFiles::keep(file);
    return std::nullopt;
}

std::optional<std::filesystem::path> freeAsideName(const std::filesystem::path& file, const std::string& suffix) {
    namespace fs = std::filesystem;
    fs::path base = file;
    base += suffix;
    // Everything runs on the main thread, so a name found free stays free until the rename.
    for (int n = 0; n < 1000; ++n) {
        fs::path target = base;
        if (n > 0) target += "." + std::to_string(n);
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(target, ec))) return target;
    }
    return std::nullopt;
}

void tellWhenRunning(const std::string& message) {
    scheduler().singleShot(0, [message] { dialogs().message(message); });
}

void setSettingsAside(const std::filesystem::path& file) {
    const auto movedTo = moveAsideUnreadable(file);
    tellWhenRunning(settingsSetAside(KeptFiles::whatIs(file), file.string(), movedTo.value_or(std::filesystem::path{}),
                                     KeptFiles::seen(file)));
}

namespace {

constexpr const char* kElsewhere = "another program or another copy of the editor";

// "The program library (<path>)", or the path alone.
std::string named(const std::string& what, const std::string& path) {
    if (what.empty()) return path;
    std::string text = what + " (" + path + ")";
    if (text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

// "To use that version instead, ...": how to put another version in the run's place.
std::string useInstead(const std::string& path) {
    return " To use that version instead, quit the editor, then put it in place of " + path + ".";
}

// A data file that did not load, kept as `keptAs` or left in place, and what the run uses instead.
std::string setAsideAtStart(const std::string& what, const std::string& path, const std::filesystem::path& keptAs,
                            const std::string& instead, const Seen& seen) {
    std::string text = named(what, path);
    if (seen.kind == Seen::StillSaving)
        return text + " was still being saved by " + kElsewhere +
               ": it kept changing while the editor read it. It is left as it is and not saved over, and " + instead +
               ". " + kChangesGoBeside + " To read it once that save has ended, quit the editor and start it again.";
    if (seen.kind == Seen::Unreadable)
        text += " could not be read: " + seen.reason + ". ";
    else
        text += std::string(" does not load: ") + kElsewhere + " may have damaged it or been saving it. ";
    if (keptAs.empty())
        return text + "It could not be moved aside, so it stays and is not saved over, and " + instead + ". " +
               kChangesGoBeside;
    return text + "It was kept as " + keptAs.string() + ", and " + instead +
           ". To read it again, quit the editor, then put it in place of " + path + ".";
}

}  // namespace

std::string settingsSetAside(const std::string& what, const std::string& path, const std::filesystem::path& keptAs,
                             const Seen& seen) {
    return setAsideAtStart(what, path, keptAs, "the defaults are used", seen);
}

std::string collectionSetAside(const std::string& what, const std::string& path, const std::filesystem::path& keptAs,
                               const std::string& startsAs, const Seen& seen) {
    return setAsideAtStart(what, path, keptAs, what + " starts " + startsAs, seen);
}

std::string foundEmpty(const std::string& what, const std::string& path) {
    return named(what, path) + " was empty, and stayed empty while it was read again: " + kElsewhere +
           " may have begun to save it. The editor goes on without it, as on a first run.";
}

std::string changedElsewhere(const std::string& what, const std::string& path, const std::filesystem::path& keptAs) {
    return named(what, path) + " was changed by " + kElsewhere + " while the editor ran. That version was kept as " +
           keptAs.string() + ", and this run's changes were saved." + useInstead(path);
}

std::string savedAgain(const std::string& what, const std::string& path, const std::filesystem::path& keptAs,
                       const Seen& seen, bool placed) {
    const std::string name = named(what, path);
    const std::string by = kElsewhere;
    const std::string kept = "It was kept as " + keptAs.string();
    const std::string saved = placed ? ", and this run's copy was saved in its place."
                                     : ", and this run's copy was not put in its place.";
    switch (seen.kind) {
        case Seen::Removed:
            break;
        case Seen::Empty:
            return name + " was empty, and stayed empty while it was read again: " + by +
                   " may have begun to save it. " + kept + ", where the rest of such a save goes" + saved +
                   useInstead(path);
        case Seen::StillSaving:
            return name + " was still being saved by " + by +
                   ": it kept changing while the editor read it as it quit. " + kept +
                   ", where the rest of that save goes" + saved + useInstead(path);
        case Seen::CutLoads:
        case Seen::Cut:
            return name + " was cut short by " + by +
                   " while the editor ran: what is left is the start of this run's " + "copy, and it " +
                   (seen.kind == Seen::CutLoads ? "still loads, without the rest. " : "no longer loads. ") + kept +
                   saved + (seen.kind == Seen::CutLoads ? useInstead(path) : "");
        case Seen::DoesNotLoad:
            return name + " was changed by " + by + " while the editor ran, and no longer loads. " + kept + saved;
        case Seen::Unreadable:
            return name + " could not be read as the editor quit: " + seen.reason + ". " + kept + saved +
                   useInstead(path);
        case Seen::Whole:
            if (placed) return changedElsewhere(what, path, keptAs);
            return name + " was changed by " + by + " while the editor ran. That version was kept as " +
                   keptAs.string() + saved + useInstead(path);
    }
    return name + " was removed by " + by + " while the editor ran. This run's copy was saved in its place.";
}

namespace {

// The system's reason at the end of what an atomic save answered, after the path it names.
std::string reasonOf(const std::string& why) {
    const auto cut = why.rfind(": ");
    return cut == std::string::npos ? why : why.substr(cut + 2);
}

}  // namespace

std::string savedBeside(const std::string& what, const std::string& path, const std::filesystem::path& beside) {
    return named(what, path) + " was left as it was, so this run's changes to it were saved beside it, as " +
           beside.string() + ". To use them instead, quit the editor, then put " + beside.string() + " in place of " +
           path + ".";
}

std::string notSavedBeside(const std::string& what, const std::string& path, const std::string& why) {
    const std::string reason = reasonOf(why);
    return named(what, path) + " was left as it was, and this run's changes to it could not be saved beside it" +
           (reason.empty() ? "" : ": " + reason) + ". Quitting now loses them.";
}

std::string couldNotSave(const std::string& path, const std::string& why) {
    const std::string reason = reasonOf(why);
    return "Could not save " + path + (reason.empty() ? "." : ": " + reason + ".");
}

bool mayReplaceCompleted(const std::filesystem::path& chosen, const std::filesystem::path& completed) {
    if (completed == chosen) return true;
    std::error_code ec;
    // A link there, even one leading nowhere, is what the save would replace.
    if (!std::filesystem::exists(std::filesystem::symlink_status(completed, ec))) return true;
    const std::string question = completed.filename().string() + " already exists. Do you want to replace it?";
    // Return keeps the file: Cancel is the box's default.
    return dialogs().ask(question, {"Cancel", "Replace"}, AskStyle::PlainWithDefault) == 1;
}

std::string couldNotRead(const std::string& path, const std::string& reason) {
    return "Could not read " + path + ": " + reason + ". Nothing was loaded.";
}

ReadFile readChosenFile(const std::filesystem::path& path) {
    ReadFile file;
    try {
        file.bytes = readWholeFile(path, &file.why);
    } catch (const std::exception& e) {
        file.why = e.what();
    }
    if (file.bytes && file.bytes->empty()) {
        file.bytes.reset();
        file.why = "The file is empty";
        file.empty = true;
    }
    return file;
}

namespace Migration_Module {

std::string GetFolderPath(const std::filesystem::path& item) { return std::filesystem::absolute(item).string(); }

bool Save_File(const std::filesystem::path& path, const std::string& data, std::string* why) {
    return saveFileAtomically(path, data, why);
}

}  // namespace Migration_Module

namespace Additions_Module {

std::string checkFileName(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (std::string_view("/\\|.,:;").find(c) != std::string_view::npos) c = ' ';
    auto space = [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    auto first = std::find_if_not(out.begin(), out.end(), [&](char c) { return space(static_cast<unsigned char>(c)); });
    auto last = std::find_if_not(out.rbegin(), out.rend(),
                                 [&](char c) { return space(static_cast<unsigned char>(c)); });
    if (first == out.end()) return {};
    return std::string(first, last.base());
}

}  // namespace Additions_Module

}  // namespace vx

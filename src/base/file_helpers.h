#pragma once
// Small file helpers shared by the data folder, the file dialogs and the exports.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace vx {

// Moves a file that exists but cannot be read (or does not load) out of the
// way, so that the next save cannot replace it: "name.unreadable", or
// "name.unreadable.1", ".2" ... when that is taken. Answers where it went, or
// nothing when there was nothing to move, it could not be moved, it is a link
// (a link stays), or it was still being saved when its read gave up (moving
// it would take the rest of that save along): a file left in place is kept
// (KeptFiles), so no save of the run writes it or through it.
std::optional<std::filesystem::path> moveAsideUnreadable(const std::filesystem::path& file);
// The first name of "name<suffix>", "name<suffix>.1", ".2" ... that nothing
// holds; nothing when all are taken.
std::optional<std::filesystem::path> freeAsideName(const std::filesystem::path& file, const std::string& suffix);
// What another program's version of a data file becomes when this run saves
// its own changes over it: "name.other", "name.other.1" ...
inline constexpr const char* kOtherVersionSuffix = ".other";
// Where the run's copy of a data file left in place goes, beside it:
// "name.edited", "name.edited.1" ...
inline constexpr const char* kRunCopySuffix = ".edited";
// How moveAsideUnreadable and the save of a data file rename a file aside
// (renameWhereNothingIs); tests put in one that refuses, as a folder that
// refuses the rename does.
using RenameFunction = void (*)(const std::filesystem::path& from, const std::filesystem::path& to,
                                std::error_code& ec);
extern RenameFunction renameAside;

// A data file's failed load told once the event loop runs: start-up goes on
// at once, and the editor's window owns the box.
void tellWhenRunning(const std::string& message);

// The wordings below name a data file by what it holds, as KeptFiles::describe
// says, with its path: "The program library (<path>)"; by its path alone when
// `what` is empty.

// What was seen of a data file that did not load, or that another program
// changed while the editor ran, as the messages tell it.
struct Seen {
    enum Kind {
        DoesNotLoad,  // read whole and standing still, its bytes do not load
        Unreadable,   // the system refused the read: `reason`
        StillSaving,  // still changing when the reads' window ended
        Removed,
        Empty,     // empty, and stayed so while it was read again
        CutLoads,  // what is left is the start of the run's copy, and loads
        Cut,       // what is left is the start of the run's copy, and does not load
        Whole,     // another version, standing still, that loads
    };
    Kind kind = DoesNotLoad;
    std::string reason;
};

// The one wording of a settings file of the data folder that did not load and
// was moved aside (`keptAs`; empty when it was left in place, and then no
// save may replace it): what was seen ("<The preferences> (<path>) does not
// load: another program or another copy of the editor may have damaged it or
// been saving it."; "could not be read: <reason>."; "was still being saved
// ..."), where it is, that the defaults are used, and how to read it again.
std::string settingsSetAside(const std::string& what, const std::string& path, const std::filesystem::path& keptAs,
                             const Seen& seen = {});
// A settings file that did not load, moved aside (or kept in place) and told
// once the event loop runs in settingsSetAside's wording. Its loader notes
// what the run starts from, as after any load.
void setSettingsAside(const std::filesystem::path& file);
// The one wording of a collection of the data folder (a library, a phantom
// bank collection) that did not load: as settingsSetAside's, ending "and the
// <what> starts <startsAs>."
std::string collectionSetAside(const std::string& what, const std::string& path, const std::filesystem::path& keptAs,
                               const std::string& startsAs, const Seen& seen = {});
// The one wording of a data file found empty that stayed empty while it was
// read again: "<The program library> (<path>) was empty, and stayed empty
// while it was read again: another program or another copy of the editor may
// have begun to save it. The editor goes on without it, as on a first run."
std::string foundEmpty(const std::string& what, const std::string& path);

// The one wording of another program's whole version of a data file, kept
// aside by a save of this run's changes: "<The program library> (<path>) was
// changed by another program or another copy of the editor while the editor
// ran. That version was kept as <keptAs>, and this run's changes were
// saved.", and how to use that version instead.
std::string changedElsewhere(const std::string& what, const std::string& path, const std::filesystem::path& keptAs);
// The one wording of a data file the quit saved again from the run's copy
// because of what it saw there (`seen`): removed (`keptAs` empty), emptied,
// cut short, not loading, still being saved, or unreadable, what was there
// kept as `keptAs`; and how to use that version instead where it may be
// whole. Another whole version is told as changedElsewhere tells it. Not
// `placed`: the run's copy did not take the file's place after all (another
// program's save landed there first, or the save failed).
std::string savedAgain(const std::string& what, const std::string& path, const std::filesystem::path& keptAs,
                       const Seen& seen, bool placed = true);

// What the start says of a data file it left in place, after what the run uses instead.
inline constexpr const char* kChangesGoBeside =
    "Changes this run makes to it are saved in a new file beside it, which the editor names as it quits.";
// The one wording of the run's copy of a data file left in place, saved beside
// it as `beside`: "<The program library> (<path>) was left as it was, so this
// run's changes to it were saved beside it, as <beside>.", and how to use them.
std::string savedBeside(const std::string& what, const std::string& path, const std::filesystem::path& beside);
// The one wording of that copy when nothing could be written beside it:
// "<The program library> (<path>) was left as it was, and this run's changes
// to it could not be saved beside it: <reason>. Quitting now loses them."
// `why` as couldNotSave takes it.
std::string notSavedBeside(const std::string& what, const std::string& path, const std::string& why);

// The one wording of a save that failed: "Could not save <path>: <reason>."
// `why` is what the atomic save answered; only the system's reason after the
// path it names is kept.
std::string couldNotSave(const std::string& path, const std::string& why);
// A save dialog asks only about the name as typed. Before a save replaces a
// file at the name the editor completed from it (an extension added), the
// musician is asked: "<name> already exists. Do you want to replace it?",
// Cancel (Return's answer) or Replace. True when the save may go on: the name
// is the one the dialog gave, nothing is there, or the answer was Replace.
bool mayReplaceCompleted(const std::filesystem::path& chosen, const std::filesystem::path& completed);

// The one wording of a file a load could not read: "Could not read <path>:
// <reason>. Nothing was loaded."
std::string couldNotRead(const std::string& path, const std::string& reason);

// A file the user chose to load: its bytes, or nothing with the reason. An
// empty file counts as unreadable ("The file is empty").
struct ReadFile {
    std::optional<std::vector<std::uint8_t>> bytes;
    std::string why;
    bool empty = false;  // read, and empty
};
ReadFile readChosenFile(const std::filesystem::path& path);

namespace Migration_Module {

// The absolute form of a path a dialog or the platform handed over (no trailing "/").
std::string GetFolderPath(const std::filesystem::path& item);

// Replaces the file at a full path with the text's bytes, atomically. False on
// failure, with the reason in `why`; the old file then stays as it was.
bool Save_File(const std::filesystem::path& path, const std::string& data, std::string* why = nullptr);

}  // namespace Migration_Module

namespace Additions_Module {

// A suggested file name made safe: each of / \ | . , : ; becomes one blank,
// then blanks and other white space are trimmed from both ends.
std::string checkFileName(const std::string& text);

}  // namespace Additions_Module

}  // namespace vx

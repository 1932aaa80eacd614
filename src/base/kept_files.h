#pragma once
// The data files of the run and what it knows of each: the digest and stamp
// of what it read from the file or last wrote to it, and the digest of what
// the file's save would write right after its load. Every save of a data file
// goes through save(): a run writes a file only when it changed what the file
// holds, or when the file lost what the run holds of it (cut, emptied,
// removed), and never over another program's version of it without keeping
// that version aside.
//
// A file that did not load stays where it is when it could not be moved aside
// (a link: it stays a link, and the file it leads to is the musician's; a file
// the folder would not let be moved; or one still being saved): it is kept. No
// save of the run writes one; what the run changed of its data is saved
// beside it under a free name ("name.edited"), named at the quit.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/file_helpers.h"

namespace vx::KeptFiles {

// Whether bytes load whole as a file of a kind; no side effects.
using LoadCheck = std::function<bool(const std::vector<std::uint8_t>& bytes)>;
// What the data file is, as messages name it ("the program library"), and
// the check of its loader's own parsing. Each loader says so before its read.
// A file without a check loads when it holds anything.
void describe(const std::filesystem::path& file, const std::string& what, LoadCheck loads = {});
// What describe said; empty for a file not described.
std::string whatIs(const std::filesystem::path& file);

// Keeps the file for the rest of the run (moveAsideUnreadable does, for a
// file it could not move).
void keep(const std::filesystem::path& file);
bool isKept(const std::filesystem::path& file);

// A data file read for its load, noted for its save (readAs): its bytes
// (once seen changing, those it stood still on, which may not load); empty
// when it is absent, or when it was empty and stayed so while it was read
// again as a save just begun (then told once the event loop runs); nothing,
// with the reason, when it cannot be read or kept changing (seen() says which).
// `changing`: already seen changing (readChangedFile).
std::optional<std::vector<std::uint8_t>> readDataFile(const std::filesystem::path& file, std::string* why = nullptr,
                                                      bool changing = false);
// What the file's last read saw when it gave nothing: still being saved, or
// refused with the system's reason; otherwise Seen::DoesNotLoad.
Seen seen(const std::filesystem::path& file);

// What the run read from a data file it loads: its digest and the file's
// stamp as read, or nothing when the file was absent. A read thrown away (the
// file changed under it) is not noted.
void readAs(const std::filesystem::path& file, std::optional<Digest> held,
            std::optional<FileStamp> stamp = std::nullopt);
// A data file moved out of the way: nothing of it is held any more.
void movedAway(const std::filesystem::path& file);

// What the file's save would write right after its load, the state the run
// starts from: a later save of the same bytes changed nothing. Each loader
// notes it, after a failed load too.
void loadedAs(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
void loadedAs(const std::filesystem::path& file, Digest bytes);

// The save of a data file. A kept file is never written: once `bytes` differ
// from what its load left, they are saved beside it, in the run's own file
// there (the save succeeds; one that could not be written is named by
// unsavedChanges).
//
// Bytes the run started from, or last wrote: the run changed nothing. The save
// then looks at the file's stamp only, and writes nothing while it is the one
// the run read or wrote. When it moved, the file is read as the start reads
// one it sees changing, until it stands still and loads, within the window
// (and an open ChangedReadBudget's time). Another whole version that loads
// stays (another program's save). A file removed gets the run's copy again.
// One cut short in place (the file the run read or wrote, what is left
// beginning the run's copy, loading or not), holding bytes that do not load,
// that cannot be read, that is empty, or that is still changing when the
// window ends is moved aside under a free name ("name.unreadable", or
// "name.other" for a version that loads or a save that may be under way: the
// same file, so the rest of that save lands there) and the run's copy saved in
// its place; the quit names what was seen and where each version is.
//
// Changed bytes are written atomically over the run's own version; over
// another whole version (another program replaced or rewrote it), that version
// is first moved aside as "name.other", and named at the quit (a new file
// there, another program's save by rename, is never taken as cut: it is
// another version, whatever it begins with); a file in any other trouble is
// moved aside as above. Nothing is renamed over a file the run did not find
// its own: the run's copy goes where nothing is, and a save another program
// lands there meanwhile is judged again. A file the run never read nor wrote
// is written unless it already holds the bytes. False when not written, with
// the reason in `why`; the file then stays.
bool save(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, std::string* why = nullptr);

// One line for each kept file whose changes its last save could not write
// beside it (notSavedBeside's wording).
std::vector<std::string> unsavedChanges();
// One line for each version a save moved aside, or file it saved again,
// since the last call (changedElsewhere's and savedAgain's wordings), then one
// for each kept file whose run's copy was saved beside it since
// (savedBeside's); each is told once.
std::vector<std::string> takeSetAside();

void reset();

}  // namespace vx::KeptFiles

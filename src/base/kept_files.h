#pragma once
// The data files of the run and what it knows of each: the digest of what it
// read from the file or last wrote to it, and of what the file's save would
// write right after its load. Every save of a data file goes through save():
// a run writes a file only when it changed what the file holds, and never
// over another program's version of it without keeping that version aside.
//
// A file that did not load stays where it is when it could not be moved aside
// (a link: it stays a link, and the file it leads to is the musician's; or a
// file the folder would not let be moved): it is kept. No save of the run
// writes one; what the run changed in its place is named at the quit.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/atomic_file.h"

namespace vx::KeptFiles {

// What the data file is, as messages name it ("the program library"). Each
// loader says so before its read.
void describe(const std::filesystem::path& file, const std::string& what);
// What describe said; empty for a file not described.
std::string whatIs(const std::filesystem::path& file);

// Keeps the file for the rest of the run (moveAsideUnreadable does, for a
// file it could not move).
void keep(const std::filesystem::path& file);
bool isKept(const std::filesystem::path& file);

// What the run read from a data file it loads: its digest, or nothing when
// the file was absent. A read thrown away (the file changed under it) is not
// noted.
void readAs(const std::filesystem::path& file, std::optional<Digest> held);
// A data file moved out of the way: nothing of it is held any more.
void movedAway(const std::filesystem::path& file);

// What the file's save would write right after its load, the state the run
// starts from: a later save of the same bytes changed nothing and writes
// nothing. Each loader notes it, after a failed load too.
void loadedAs(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);
void loadedAs(const std::filesystem::path& file, Digest bytes);

// The save of a data file. A kept file is never written (the save succeeds;
// whether `bytes` differ from what its load left is noted for the quit).
// Bytes the run started from, or last wrote, write nothing, whatever another
// program did to the file meanwhile; only a file absent or empty when read,
// and still so, is written. Changed bytes are written atomically; when the file no longer
// holds what the run read or last wrote (another program replaced or rewrote
// it), that version is first moved aside, and named at the quit. A file the
// run never read nor wrote is written unless it already holds the bytes.
// False when not written, with the reason in `why`; the file then stays.
bool save(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes, std::string* why = nullptr);

// One line for each kept file whose last held-back save would have changed
// it: "<file> was left as it was, so this run's changes to it are not saved."
std::vector<std::string> unsavedChanges();
// One line for each other version a save moved aside since the last call, in
// changedElsewhere's wording; each is told once.
std::vector<std::string> takeSetAside();

void reset();

}  // namespace vx::KeptFiles

#include "base/kept_files.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "base/file_helpers.h"

namespace vx::KeptFiles {
namespace {

namespace fs = std::filesystem;
using ByteBlock = std::vector<std::uint8_t>;

struct Known {
    std::string shown;  // the path as the run first named it, as messages name it
    std::string what;
    LoadCheck loads;
    bool kept = false;
    bool changed = false;        // kept: the last held-back save would have changed it
    bool read = false;           // the run read the file, or wrote it
    std::optional<Digest> held;  // what it held then; nothing: absent
    std::optional<FileStamp> stamp;
    std::optional<Digest> startsAs;
};

// By the path's plain form, so "folder/name" and "folder//name" are one file.
std::map<std::string, Known>& files() {
    static std::map<std::string, Known> known;
    return known;
}

std::vector<std::string>& setAside() {
    static std::vector<std::string> lines;
    return lines;
}

std::string key(const fs::path& file) { return file.lexically_normal().string(); }

Known* find(const fs::path& file) {
    const auto it = files().find(key(file));
    return it == files().end() ? nullptr : &it->second;
}

Known& note(const fs::path& file) {
    const auto [it, added] = files().try_emplace(key(file));
    if (added) it->second.shown = file.string();
    return it->second;
}

// Absent, or an empty file (a link followed).
bool holdsNothing(const fs::path& file) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (status.type() == fs::file_type::not_found) return true;
    return fs::is_regular_file(status) && fs::file_size(file, ec) == 0 && !ec;
}

// The file itself, where a link leads: what another program wrote there.
fs::path behindLinks(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(file, ec))) return file;
    fs::path real = fs::canonical(file, ec);
    return ec ? file : real;
}

void wrote(Known& known, const fs::path& file, Digest ours, std::optional<FileStamp> stamp) {
    known.read = true;
    known.held = ours;
    known.startsAs = ours;
    known.stamp = stamp ? stamp : stampAt(file);
}

bool write(Known& known, const fs::path& file, const ByteBlock& bytes, Digest ours, std::string* why) {
    FileStamp stamp;
    if (!saveFileAtomically(file, bytes, why, &stamp)) return false;
    wrote(known, file, ours, stamp);
    return true;
}

// Moves the version at the file's place out of the way of this run's save,
// as "name<suffix>"; back when the save fails, so the file stays as it was.
std::optional<fs::path> writeOver(Known& known, const fs::path& file, const ByteBlock& bytes, Digest ours,
                                  const char* suffix, std::string* why) {
    const fs::path other = behindLinks(file);
    const auto aside = freeAsideName(other, suffix);
    std::error_code ec;
    if (aside) renameAside(other, *aside, ec);
    if (!aside || ec) {
        if (why) *why = "Cannot keep " + other.string() + " aside: " + (ec ? ec.message() : "no free name");
        return std::nullopt;
    }
    if (!write(known, file, bytes, ours, why)) {
        renameAside(*aside, other, ec);
        return std::nullopt;
    }
    return aside;
}

// A save of bytes the run started from or last wrote.
bool saveUnchanged(Known& known, const fs::path& file, const ByteBlock& bytes, Digest ours, std::string* why) {
    const bool heldSomething = known.held && known.held->size > 0;
    if (holdsNothing(file)) {
        if (!write(known, file, bytes, ours, why)) return false;
        // Found without anything, and still so: a first run, nothing to tell.
        if (heldSomething) setAside().push_back(savedAgain(known.what, known.shown, {}));
        return true;
    }
    // The cost of a quit that changed nothing: one look at each file.
    const auto now = stampAt(file);
    if (heldSomething && now && now == known.stamp) return true;
    const auto onDisk = readWholeFile(file);
    if (onDisk) {
        const Digest theirs = digestOf(*onDisk);
        if (theirs == ours || theirs == known.held) {
            known.stamp = now;  // touched, not changed: not read again
            return true;
        }
        // Cut short, it may still load (without a library's labels, a bank's
        // name): what is left is the start of the run's copy.
        const bool cut = onDisk->size() < bytes.size() && std::equal(onDisk->begin(), onDisk->end(), bytes.begin());
        // Another program's save, whole: it stays.
        if (!cut && (known.loads ? known.loads(*onDisk) : !onDisk->empty())) return true;
    }
    // Cut or damaged: this run holds the only whole copy.
    const auto aside = writeOver(known, file, bytes, ours, ".unreadable", why);
    if (!aside) return false;
    setAside().push_back(savedAgain(known.what, known.shown, *aside));
    return true;
}

}  // namespace

void describe(const fs::path& file, const std::string& what, LoadCheck loads) {
    Known& known = note(file);
    known.what = what;
    known.loads = std::move(loads);
}

std::string whatIs(const fs::path& file) {
    const Known* known = find(file);
    return known ? known->what : std::string{};
}

void keep(const fs::path& file) { note(file).kept = true; }

bool isKept(const fs::path& file) {
    const Known* known = find(file);
    return known && known->kept;
}

std::optional<ByteBlock> readDataFile(const fs::path& file, std::string* why, bool changing) {
    std::error_code ec;
    if (!changing && !fs::exists(fs::symlink_status(file, ec))) {
        readAs(file, std::nullopt);
        return ByteBlock{};
    }
    const LoadCheck& loads = note(file).loads;
    StampedRead read = readStamped(file, changing, loads);
    // The editor never writes an empty data file: another program's save has
    // just begun, and only its end is taken.
    if (read.bytes && read.bytes->empty()) read = readStamped(file, true, loads);
    if (read.bytes) {
        readAs(file, digestOf(*read.bytes), read.stamp);
        return std::move(read.bytes);
    }
    if (read.stayedEmpty) {
        readAs(file, digestOf(ByteBlock{}), read.stamp);
        const Known& known = note(file);
        tellWhenRunning(foundEmpty(known.what, known.shown));
        return ByteBlock{};
    }
    if (why) *why = read.why;
    return std::nullopt;
}

void readAs(const fs::path& file, std::optional<Digest> held, std::optional<FileStamp> stamp) {
    Known& known = note(file);
    known.read = true;
    known.held = held;
    known.stamp = held ? stamp : std::nullopt;
}

void movedAway(const fs::path& file) { readAs(file, std::nullopt); }

void loadedAs(const fs::path& file, const ByteBlock& bytes) { loadedAs(file, digestOf(bytes)); }

void loadedAs(const fs::path& file, Digest bytes) { note(file).startsAs = bytes; }

bool save(const fs::path& file, const ByteBlock& bytes, std::string* why) {
    const Digest ours = digestOf(bytes);
    Known* known = find(file);
    if (known && known->kept) {
        known->changed = !known->startsAs || *known->startsAs != ours;
        return true;
    }
    if (!known || (!known->read && !known->startsAs)) {
        if (!saveFileIfChanged(file, bytes, why)) return false;
        wrote(note(file), file, ours, std::nullopt);
        return true;
    }
    const std::optional<Digest>& unchanged = known->startsAs ? known->startsAs : known->held;
    if (unchanged == ours) return saveUnchanged(*known, file, bytes, ours, why);
    bool absent = false;
    const auto onDisk = digestOfFile(file, &absent);
    if (onDisk == ours) {
        wrote(*known, file, ours, std::nullopt);
        return true;
    }
    // Emptied, like removed, leaves nothing to keep.
    const bool ownVersion = absent || !known->read || (onDisk && (onDisk == known->held || onDisk->size == 0));
    if (ownVersion) return write(*known, file, bytes, ours, why);
    const auto aside = writeOver(*known, file, bytes, ours, kOtherVersionSuffix, why);
    if (!aside) return false;
    setAside().push_back(changedElsewhere(known->what, known->shown, *aside));
    return true;
}

std::vector<std::string> unsavedChanges() {
    std::vector<std::string> lines;
    for (const auto& [path, known] : files())
        if (known.kept && known.changed)
            lines.push_back(known.shown + " was left as it was, so this run's changes to it are not saved.");
    return lines;
}

std::vector<std::string> takeSetAside() {
    std::vector<std::string> lines;
    lines.swap(setAside());
    return lines;
}

void reset() {
    files().clear();
    setAside().clear();
}

}  // namespace vx::KeptFiles

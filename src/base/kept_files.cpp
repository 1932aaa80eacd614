#include "base/kept_files.h"

#include <algorithm>
#include <cerrno>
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
    // Kept: the run's copy saved beside it, that copy's stamp and digest as
    // written, whether the quit has yet to name it, and why the last save
    // could not write it (empty when it did, or had nothing to write).
    std::optional<fs::path> beside;
    std::optional<FileStamp> besideStamp;
    std::optional<Digest> besideHolds;
    bool besideUntold = false;
    std::string besideFailed;
    bool read = false;           // the run read the file, or wrote it
    std::optional<Digest> held;  // what it held then; nothing: absent
    std::optional<FileStamp> stamp;
    std::optional<Digest> startsAs;
    Seen seen;  // what its last read saw, when that read gave nothing to load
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

// `over`: Nothing where the place was found empty of any file, or cleared for
// the save: a save another program lands there meanwhile is not replaced.
bool write(Known& known, const fs::path& file, const ByteBlock& bytes, Digest ours, Over over, std::string* why,
           const std::function<bool(std::string*)>& clearPlace = {}) {
    FileStamp stamp;
    if (!saveFileAtomically(file, bytes, why, &stamp, over, clearPlace)) return false;
    wrote(known, file, ours, stamp);
    return true;
}

// What stands at a data file's place when the run saves it.
struct Look {
    enum Verdict {
        Absent,
        Ours,      // what the run read or last wrote there, or what it would write (`holdsOurs`)
        Whole,     // another version, standing still, that loads as the file's kind
        Troubled,  // as `seen` says: it goes aside before the run's copy is saved
    } verdict = Absent;
    bool holdsOurs = false;
    Seen seen;
    std::optional<FileStamp> stamp;  // as it was judged, when it stood still
};

bool startOf(const ByteBlock& whole, const ByteBlock& part) {
    return part.size() < whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

// The file the run read or wrote, cut short where it lies: what is left begins
// the run's copy. A new file at the place (another program's save by rename)
// is another version, whatever it begins with.
bool cutInPlace(const Known& known, const ByteBlock& ours, const StampedRead& read) {
    return read.bytes && known.stamp && known.stamp->inode == read.stamp.inode && startOf(ours, *read.bytes);
}

// Judges the file as the start judges one it sees changing: once its stamp
// moved, it is read again until it stands still and loads as its kind, within
// the window (and what is left of an open budget). Untouched, it is not read.
Look look(Known& known, const fs::path& file, const ByteBlock& bytes, Digest ours) {
    Look at;
    const auto now = stampAt(file);
    std::error_code ec;
    if (!now && fs::status(file, ec).type() == fs::file_type::not_found) return at;
    if (now && known.held && now == known.stamp) {
        at.stamp = now;
        if (known.held->size > 0) {
            at.verdict = Look::Ours;
            at.holdsOurs = known.held == ours;
        } else {
            // Found empty as the run read it, and empty still: a save may have begun.
            at.verdict = Look::Troubled;
            at.seen.kind = Seen::Empty;
        }
        return at;
    }
    using Ended = StampedRead::Ended;
    StampedRead read = readStamped(file, true, known.loads);
    // Others being saved took the time: judged by one read, as it stands.
    if (read.ended == Ended::NoTime && !read.bytes) read = readStamped(file, false, known.loads);
    at.verdict = Look::Troubled;
    switch (read.ended) {
        case Ended::Taken:
        case Ended::NoTime: {
            // Taken by two reads that agree it loads, or by one read, as it stands.
            if (!read.bytes) {
                at.seen.kind = Seen::StillSaving;
                return at;
            }
            const ByteBlock& got = *read.bytes;
            const Digest theirs = digestOf(got);
            at.stamp = read.stamp;
            if (got.empty()) {
                at.seen.kind = Seen::Empty;
            } else if (theirs == ours || theirs == known.held) {
                known.stamp = read.stamp;  // touched, not changed: not read again
                at.verdict = Look::Ours;
                at.holdsOurs = theirs == ours;
            } else if (known.loads && !known.loads(got)) {
                at.seen.kind = cutInPlace(known, bytes, read) ? Seen::Cut : Seen::DoesNotLoad;
            } else if (cutInPlace(known, bytes, read)) {
                // Cut short, it may still load (without a library's labels, a bank's name).
                at.seen.kind = Seen::CutLoads;
            } else {
                at.verdict = Look::Whole;
                at.seen.kind = Seen::Whole;
            }
            return at;
        }
        case Ended::StoodStill:
            at.stamp = read.stamp;
            at.seen.kind = cutInPlace(known, bytes, read) ? Seen::Cut : Seen::DoesNotLoad;
            return at;
        case Ended::StayedEmpty:
            at.seen.kind = Seen::Empty;
            return at;
        case Ended::KeptChanging:
            at.seen.kind = Seen::StillSaving;
            return at;
        case Ended::Refused:
            break;
    }
    if (read.missing) {
        at.verdict = Look::Absent;
        return at;
    }
    at.seen = Seen{Seen::Unreadable, read.why};
    return at;
}

// How many times a save looks again when another program's save lands at the
// place between the look and the rename.
constexpr int kLooks = 3;

enum class Saved {
    Placed,           // the run's bytes are at the file's place
    LeftAsIs,         // the place holds them already, or another's save that stays
    No,               // `why` says why
    LandedMeanwhile,  // another program's save came to the cleared place first
};

Saved placedOrLanded(bool saved) {
    if (saved) return Saved::Placed;
    return errno == EEXIST ? Saved::LandedMeanwhile : Saved::No;
}

// A version a save moved out of the run's way, told once the save ends.
struct MovedAside {
    fs::path keptAs;
    Seen seen;
};

// Moves what stands at the file's place aside under a free name (the same
// file, never renamed over: whatever another program still writes into it
// lands there) once the run's copy is written beside it, then puts that copy
// where nothing is. A version that moved since it was judged was still being
// saved. A failed save puts it back.
Saved setAsideThenSave(Known& known, const fs::path& file, const ByteBlock& bytes, Digest ours, const Look& at,
                       std::string* why, std::vector<MovedAside>& moved) {
    // A save that may still be under way is another's version in the making;
    // one that loads is never called unreadable.
    const bool another = at.seen.kind == Seen::Whole || at.seen.kind == Seen::Empty ||
                         at.seen.kind == Seen::StillSaving || at.seen.kind == Seen::CutLoads;
    const fs::path other = behindLinks(file);
    std::optional<fs::path> aside;
    const auto clearPlace = [&](std::string* reason) {
        std::error_code ec;
        aside = freeAsideName(other, another ? kOtherVersionSuffix : ".unreadable");
        if (aside) renameAside(other, *aside, ec);
        if (aside && !ec) return true;
        if (reason) *reason = "Cannot keep " + other.string() + " aside: " + (ec ? ec.message() : "no free name");
        aside.reset();
        errno = 0;  // not a save that landed meanwhile
        return false;
    };
    const Saved saved = placedOrLanded(write(known, file, bytes, ours, Over::Nothing, why, clearPlace));
    if (!aside) return saved;
    if (saved == Saved::No) {
        std::error_code ec;
        renameAside(*aside, other, ec);
        if (!ec) return saved;
    }
    Seen seen = at.seen;
    if (at.stamp && stampAt(*aside) != at.stamp) seen = Seen{Seen::StillSaving, {}};
    moved.push_back({*aside, seen});
    return saved;
}

// The save of a file the run read or wrote: `unchanged` when it holds the
// bytes the run started from or last wrote.
Saved saveKnown(Known& known, const fs::path& file, const ByteBlock& bytes, Digest ours, bool unchanged,
                std::string* why, std::vector<MovedAside>& moved) {
    const Look at = look(known, file, bytes, ours);
    switch (at.verdict) {
        case Look::Absent: {
            // Absent or empty when read, and absent still: a first run, nothing to tell.
            const bool heldSomething = known.held && known.held->size > 0;
            const Saved saved = placedOrLanded(write(known, file, bytes, ours, Over::Nothing, why));
            if (saved == Saved::Placed && unchanged && heldSomething) moved.push_back({{}, Seen{Seen::Removed, {}}});
            return saved;
        }
        case Look::Ours:
            if (at.holdsOurs) {
                if (!unchanged) wrote(known, file, ours, at.stamp);
                return Saved::LeftAsIs;
            }
            if (unchanged) return Saved::LeftAsIs;
            // The run's own earlier version, untouched since: nothing of another's to keep.
            return placedOrLanded(write(known, file, bytes, ours, Over::Anything, why));
        case Look::Whole:
            // Another program's save stays, unless the run has changes of its own.
            if (unchanged) return Saved::LeftAsIs;
            break;
        case Look::Troubled:
            break;
    }
    return setAsideThenSave(known, file, bytes, ours, at, why, moved);
}

// A kept file stays as it is: what the run changed of its data goes to a
// file of its own beside it, under a free name, written again at each save
// while it is the run's own, and named at the quit.
void saveBeside(Known& known, const fs::path& file, const ByteBlock& bytes, Digest ours) {
    known.besideFailed.clear();
    const bool changed = !known.startsAs || *known.startsAs != ours;
    if (!changed && !known.beside) return;
    std::string why = "no free name beside it";
    for (int looks = 1; looks <= kLooks; ++looks) {
        const bool own = known.beside && known.besideStamp && stampAt(*known.beside) == known.besideStamp;
        const std::optional<fs::path> to = own ? known.beside : freeAsideName(file, kRunCopySuffix);
        if (!to) break;
        if (own && known.besideHolds == ours) {
            known.besideUntold = true;
            return;
        }
        FileStamp stamp;
        // A free name another program takes meanwhile keeps what it put there.
        if (saveFileAtomically(*to, bytes, &why, &stamp, own ? Over::Anything : Over::Nothing)) {
            known.beside = to;
            known.besideStamp = stamp;
            known.besideHolds = ours;
            known.besideUntold = true;
            return;
        }
        if (errno != EEXIST) break;
    }
    known.besideFailed = why;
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
    Known& known = note(file);
    known.seen = {};
    using Ended = StampedRead::Ended;
    StampedRead read = readStamped(file, changing, known.loads);
    // The editor never writes an empty data file: another program's save has
    // just begun, and only its end is taken.
    if (read.taken() && read.bytes->empty()) read = readStamped(file, true, known.loads);
    switch (read.ended) {
        case Ended::Taken:
        case Ended::StoodStill:  // whole, and its loader tells why it does not load
            readAs(file, digestOf(*read.bytes), read.stamp);
            return std::move(read.bytes);
        case Ended::StayedEmpty:
            readAs(file, digestOf(ByteBlock{}), read.stamp);
            tellWhenRunning(foundEmpty(known.what, known.shown));
            return ByteBlock{};
        case Ended::KeptChanging:
        case Ended::NoTime:  // seen changing, with no time left to wait for it
            known.seen = Seen{Seen::StillSaving, {}};
            break;
        case Ended::Refused:
            // Removed while it was read, and not back: as absent.
            if (read.missing && changing) {
                readAs(file, std::nullopt);
                return ByteBlock{};
            }
            known.seen = Seen{Seen::Unreadable, read.why};
            break;
    }
    if (why) *why = read.why;
    return std::nullopt;
}

Seen seen(const fs::path& file) {
    const Known* known = find(file);
    return known ? known->seen : Seen{};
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
        // The data stays safe in memory until the quit, which asks before dropping it.
        saveBeside(*known, file, bytes, ours);
        return true;
    }
    if (!known || (!known->read && !known->startsAs)) {
        if (!saveFileIfChanged(file, bytes, why)) return false;
        wrote(note(file), file, ours, std::nullopt);
        return true;
    }
    const std::optional<Digest>& unchanged = known->startsAs ? known->startsAs : known->held;
    std::vector<MovedAside> moved;
    Saved saved = Saved::No;
    for (int looks = 1; looks <= kLooks; ++looks) {
        saved = saveKnown(*known, file, bytes, ours, unchanged == ours, why, moved);
        if (saved != Saved::LandedMeanwhile) break;
    }
    // Each told once the save has ended: whether the run's copy took the place.
    for (const MovedAside& m : moved)
        setAside().push_back(savedAgain(known->what, known->shown, m.keptAs, m.seen, saved == Saved::Placed));
    return saved == Saved::Placed || saved == Saved::LeftAsIs;
}

std::vector<std::string> unsavedChanges() {
    std::vector<std::string> lines;
    for (const auto& [path, known] : files())
        if (known.kept && !known.besideFailed.empty())
            lines.push_back(notSavedBeside(known.what, known.shown, known.besideFailed));
    return lines;
}

std::vector<std::string> takeSetAside() {
    std::vector<std::string> lines;
    lines.swap(setAside());
    for (auto& [path, known] : files()) {
        if (!known.besideUntold || !known.beside) continue;
        lines.push_back(savedBeside(known.what, known.shown, *known.beside));
        known.besideUntold = false;
    }
    return lines;
}

void reset() {
    files().clear();
    setAside().clear();
}

}  // namespace vx::KeptFiles

#include "base/kept_files.h"

#include <map>
#include <system_error>

#include "base/file_helpers.h"

namespace vx::KeptFiles {
namespace {

namespace fs = std::filesystem;

struct Known {
    std::string shown;  // the path as the run first named it, as messages name it
    std::string what;
    bool kept = false;
    bool changed = false;        // kept: the last held-back save would have changed it
    bool read = false;           // the run read the file, or wrote it
    std::optional<Digest> held;  // what it held then; nothing: absent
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

// Moves another program's version out of the way of this run's save; back
// when the save fails, so the file stays as it was.
bool saveOverOther(Known& known, const fs::path& file, const std::vector<std::uint8_t>& bytes, std::string* why) {
    const fs::path other = behindLinks(file);
    const auto aside = freeAsideName(other, kOtherVersionSuffix);
    std::error_code ec;
    if (aside) renameAside(other, *aside, ec);
    if (!aside || ec) {
        if (why) *why = "Cannot keep " + other.string() + " aside: " + (ec ? ec.message() : "no free name");
        return false;
    }
    if (!saveFileAtomically(file, bytes, why)) {
        renameAside(*aside, other, ec);
        return false;
    }
    setAside().push_back(changedElsewhere(known.what, known.shown, *aside));
    return true;
}

}  // namespace

void describe(const fs::path& file, const std::string& what) { note(file).what = what; }

std::string whatIs(const fs::path& file) {
    const Known* known = find(file);
    return known ? known->what : std::string{};
}

void keep(const fs::path& file) { note(file).kept = true; }

bool isKept(const fs::path& file) {
    const Known* known = find(file);
    return known && known->kept;
}

void readAs(const fs::path& file, std::optional<Digest> held) {
    Known& known = note(file);
    known.read = true;
    known.held = held;
}

void movedAway(const fs::path& file) { readAs(file, std::nullopt); }

void loadedAs(const fs::path& file, const std::vector<std::uint8_t>& bytes) { loadedAs(file, digestOf(bytes)); }

void loadedAs(const fs::path& file, Digest bytes) { note(file).startsAs = bytes; }

bool save(const fs::path& file, const std::vector<std::uint8_t>& bytes, std::string* why) {
    const Digest ours = digestOf(bytes);
    Known* known = find(file);
    if (known && known->kept) {
        known->changed = !known->startsAs || *known->startsAs != ours;
        return true;
    }
    auto wrote = [&] {
        Known& k = note(file);
        k.read = true;
        k.held = ours;
        k.startsAs = ours;
        return true;
    };
    if (!known || (!known->read && !known->startsAs)) {
        if (!saveFileIfChanged(file, bytes, why)) return false;
        return wrote();
    }
    const std::optional<Digest>& unchanged = known->startsAs ? known->startsAs : known->held;
    if (unchanged == ours) {
        // The run changed nothing: only a file it found without anything in
        // it, and still without, is written.
        if ((known->held && known->held->size > 0) || !holdsNothing(file)) return true;
        return saveFileAtomically(file, bytes, why) && wrote();
    }
    bool absent = false;
    const auto onDisk = digestOfFile(file, &absent);
    if (onDisk == ours) return wrote();
    const bool ownVersion = absent || !known->read || (onDisk && onDisk == known->held);
    if (ownVersion ? !saveFileAtomically(file, bytes, why) : !saveOverOther(*known, file, bytes, why)) return false;
    return wrote();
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

#include "base/app_module.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "base/atomic_file.h"
#include "base/file_helpers.h"
#include "base/kept_files.h"
#include "base/paths.h"
#include "base/pref_module.h"
#include "base/services.h"

namespace vx::App_Module {
namespace {

namespace fs = std::filesystem;
using ByteBlock = std::vector<std::uint8_t>;

// Ends every line of a line-list file, the last one too, on every platform, so
// the files stay interchangeable.
constexpr std::string_view kLineEnd = "\n\n";
// What a line-list reader answers for a file without any line.
constexpr std::size_t kEmptyListLines = 101;
// The preferences reader keeps this many lines and ignores the rest.
constexpr std::size_t kPrefLinesRead = 41;
constexpr std::size_t kPrefColorLines = 6;

}  // namespace

bool isMode(const std::string& mode, char letter) {
    return mode.size() == 1 && std::toupper(static_cast<unsigned char>(mode[0])) == letter;
}

std::int64_t number(const std::string& line) {
    std::size_t i = 0;
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    std::int64_t v = 0;
    auto [ptr, ec] = std::from_chars(line.data() + i, line.data() + line.size(), v);
    (void)ptr;
    return ec == std::errc() ? v : 0;
}

int smallNumber(const std::string& line) {
    return static_cast<int>(std::clamp<std::int64_t>(number(line), -1000000, 1000000));
}

namespace {

// The file's bytes: empty when nothing is there (KeptFiles::readDataFile),
// nothing when it exists but cannot be read (a link in a loop or to nothing
// among them). What was there is noted for the file's save.
std::optional<ByteBlock> readFile(const fs::path& path) {
    try {
        return KeptFiles::readDataFile(path);
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

fs::path dataFile(const std::string& name) { return fs::path(EDITOR_FOLDER()) / name; }

std::string dataFilePath(const std::string& name) {
    try {
        return dataFile(name).string();
    } catch (...) {
        return name;
    }
}

namespace {

// As readFile; a file that exists but cannot be read is moved aside before
// the read answers nothing, so the next save cannot replace it.
std::optional<ByteBlock> readOrSetAside(const fs::path& path, SetAside* aside) {
    auto bytes = readFile(path);
    if (!bytes) {
        SetAside report{true, moveAsideUnreadable(path).value_or(fs::path{})};
        if (aside) *aside = report;
    }
    return bytes;
}

std::optional<ByteBlock> loadDataFile(const std::string& name, SetAside* aside) {
    fs::path path;
    try {
        path = dataFile(name);
    } catch (...) {
        return ByteBlock{};  // no data folder, so no such file
    }
    return readOrSetAside(path, aside);
}

// Written only when the run changed what the file holds (KeptFiles::save).
bool saveDataFile(const std::string& name, const ByteBlock& data, std::string* why = nullptr) {
    try {
        return KeptFiles::save(dataFile(name), data, why);
    } catch (const std::exception& e) {
        if (why) *why = e.what();
        return false;
    }
}

// Lines end at "\n"; the line that reaches the end of the file is the last,
// so an empty file is one empty line. Lines past the table are ignored.
std::vector<std::string> prefLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (lines.size() < kPrefLinesRead) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(at));
            break;
        }
        lines.emplace_back(text.substr(at, end - at));
        at = end + 1;
        if (at == text.size()) break;
    }
    return lines;
}

ByteBlock prefsBytes() {
    using namespace Pref_Module;
    std::string text;
    for (std::size_t j = 0; j < kPrefColorLines; ++j) text += PrefColor[j] + "\n";
    for (std::int64_t v : Pref_Control) text += std::to_string(v) + "\n";
    return ByteBlock(text.begin(), text.end());
}

void takePrefs(const fs::path& path) {
    KeptFiles::describe(path, "the preferences");
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        KeptFiles::readAs(path, std::nullopt);
        return;  // no file: nothing changes
    }
    SetAside aside;
    auto bytes = readOrSetAside(path, &aside);
    if (!bytes) {
        tellWhenRunning(settingsSetAside(KeptFiles::whatIs(path), path.string(), aside.movedTo, KeptFiles::seen(path)));
        return;
    }
    auto lines = prefLines(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    lines.resize(std::max(lines.size(), kPrefColorLines + Pref_Module::kEntries));
    using namespace Pref_Module;
    for (std::size_t j = 0; j < kPrefColorLines; ++j) PrefColor[j] = lines[j];
    for (std::size_t k = 0; k < kEntries; ++k) Pref_Control[k] = number(lines[k + kPrefColorLines]);
    // A hand-edited value the controls cannot use would stop the wheel or the knobs.
    auto& wheel = Pref_Control[kWheelStep];
    if (wheel != 1 && wheel != -1) wheel = 1;
    for (std::size_t k : {kKnobDrag, kSeqControl})
        if (Pref_Control[k] != 0 && Pref_Control[k] != 1) Pref_Control[k] = 0;
}

void readPrefs() {
    fs::path path;
    try {
        path = dataFile(kPrefsFile);
    } catch (...) {
        return;
    }
    takePrefs(path);
    // Whatever the file gave, the run starts from here: only what changes after is saved.
    KeptFiles::loadedAs(path, prefsBytes());
}

void writePrefs() {
    std::string why;
    if (!saveDataFile(kPrefsFile, prefsBytes(), &why)) throw std::runtime_error(why);
}

}  // namespace

std::string FILE_SEP() { return "/"; }

std::string app_Pref_Path() { return Migration_Module::GetFolderPath(dataFolder().parent_path()) + FILE_SEP(); }

std::string EDITOR_FOLDER() {
    std::string folder = Migration_Module::GetFolderPath(dataFolder());
    CREATE_FOLDER(folder);
    return folder + FILE_SEP();
}

void CREATE_FOLDER(const fs::path& path) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec))) return;
    fs::create_directories(path);
}

void ReadWrite_Pref(const std::string& mode) {
    if (isMode(mode, 'R'))
        readPrefs();
    else if (isMode(mode, 'W'))
        writePrefs();
}

std::optional<std::string> SavePreferences() {
    try {
        writePrefs();
        return std::nullopt;
    } catch (const std::exception& e) {
        return couldNotSave(dataFilePath(kPrefsFile), e.what());
    }
}

std::optional<std::vector<std::string>> READ_T_FILE(const fs::path& path) {
    auto bytes = readFile(path);
    if (!bytes) return std::nullopt;
    return lineListOf(*bytes);
}

std::vector<std::string> lineListOf(const std::vector<std::uint8_t>& b) {
    std::vector<std::string> lines;
    std::string line;
    // A pair ends a line; the last byte is only ever the second of a pair, and
    // text after the last pair is not a line.
    for (std::size_t j = 0; j + 1 < b.size();) {
        if (b[j] == '\n' && b[j + 1] == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            j += 2;
        } else {
            line += static_cast<char>(b[j]);
            ++j;
        }
    }
    if (lines.empty()) lines.assign(kEmptyListLines, std::string{});
    return lines;
}

std::vector<std::uint8_t> lineListBytes(const std::vector<std::string>& lines) {
    ByteBlock bytes;
    for (const std::string& line : lines) {
        bytes.insert(bytes.end(), line.begin(), line.end());
        bytes.insert(bytes.end(), kLineEnd.begin(), kLineEnd.end());
    }
    return bytes;
}

bool WRITE_T_FILE(const std::vector<std::string>& lines, const fs::path& path, std::string* why) {
    const ByteBlock bytes = lineListBytes(lines);
    try {
        return KeptFiles::save(path, bytes, why);
    } catch (const std::exception& e) {
        if (why) *why = e.what();
        return false;
    }
}

std::string Load_PREFER(const std::string& name, SetAside* aside) {
    auto bytes = loadDataFile(name, aside);
    return bytes ? std::string(bytes->begin(), bytes->end()) : std::string{};
}

bool Save_PREFER(const std::string& name, const std::vector<std::uint8_t>& data, std::string* why) {
    return saveDataFile(name, data, why);
}

std::optional<std::vector<std::uint8_t>> Preference_File_Load_Bin(const std::string& name, SetAside* aside) {
    return loadDataFile(name, aside);
}

std::optional<std::vector<std::uint8_t>> Settings_File_Load_Bin(const std::string& name, const std::string& what,
                                                                std::size_t smallest, SetAside* aside) {
    describe(name, what, [smallest](const std::vector<std::uint8_t>& bytes) { return bytes.size() >= smallest; });
    SetAside report;
    auto bytes = loadDataFile(name, &report);
    if (bytes && bytes->size() >= smallest) return bytes;
    if (bytes && !bytes->empty()) {
        report.unreadable = true;
        try {
            report.movedTo = moveAsideUnreadable(dataFile(name)).value_or(fs::path{});
        } catch (...) {
            // No data folder: no file to move.
        }
    }
    if (aside) *aside = report;
    if (report.unreadable) {
        Seen seen;
        try {
            seen = KeptFiles::seen(dataFile(name));
        } catch (...) {
        }
        dialogs().message(settingsSetAside(what, dataFilePath(name), report.movedTo, seen));
    }
    return std::nullopt;
}

void describe(const std::string& name, const std::string& what, KeptFiles::LoadCheck loads) {
    try {
        KeptFiles::describe(dataFile(name), what, std::move(loads));
    } catch (...) {
        // No data folder: nothing to read.
    }
}

void loadedAs(const std::string& name, const std::vector<std::uint8_t>& bytes) { loadedAs(name, digestOf(bytes)); }

void loadedAs(const std::string& name, Digest bytes) {
    try {
        KeptFiles::loadedAs(dataFile(name), bytes);
    } catch (...) {
        // No data folder: no file to save.
    }
}

bool Preference_File_Save_Bin(const std::string& name, const std::vector<std::uint8_t>& data, std::string* why) {
    return saveDataFile(name, data, why);
}

}  // namespace vx::App_Module

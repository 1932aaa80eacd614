#pragma once
// The data folder and its files: the preferences "t4prf.ini", the name of the
// MIDI settings "zvkvuvT4.ini" (a line-list file, read and written by
// midi/midi_settings.h), and whole-file access for the modules that
// keep their own files there. Every write replaces its file atomically, and
// only when the run changed what the file holds; never to a file a failed
// load left in place, nor silently over another program's version
// (KeptFiles::save).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/kept_files.h"

namespace vx::App_Module {

inline constexpr const char* kPrefsFile = "t4prf.ini";
inline constexpr const char* kMidiSettingsFile = "zvkvuvT4.ini";

// "/": paths are built as text with it between folder names.
std::string FILE_SEP();
// The user's preferences folder (the one holding the data folder), absolute, ending in "/".
std::string app_Pref_Path();
// The data folder, absolute, ending in "/"; made on every call when missing, so
// a folder deleted while the editor runs comes back at the next access. Throws
// std::filesystem::filesystem_error when it cannot be made.
std::string EDITOR_FOLDER();
// Makes a folder (and its missing parents) when nothing exists at the path.
void CREATE_FOLDER(const std::filesystem::path& path);

// "R" reads "t4prf.ini" into Pref_Module, "W" writes it (27 lines); the letter's
// case does not matter and any other mode does nothing. A missing, unreadable or
// damaged file leaves the table as it was (an unreadable one is moved aside and
// told once the event loop runs), and values out of range read as the
// defaults (wheel step 1, drag and sequencer control 0). A failed write throws
// std::runtime_error and leaves the old file as it was.
void ReadWrite_Pref(const std::string& mode);
// Writes the preferences as "W" does; answers nothing when written, else the
// message naming the file and the system's reason.
std::optional<std::string> SavePreferences();

// True when mode is the one letter (either case), as "R" or "w".
bool isMode(const std::string& mode, char letter);
// A decimal number of a settings file: empty or non-numeric text reads as 0, a
// fraction is cut toward zero, a number too large for 64 bits reads as 0.
std::int64_t number(const std::string& line);
// As number, kept well inside an int's range (the MIDI globals).
int smallNumber(const std::string& line);
// The data folder's file of that bare name.
std::filesystem::path dataFile(const std::string& name);
// Its path as messages name it; the bare name when there is no data folder
// (the failure's own reason then says why).
std::string dataFilePath(const std::string& name);

// The lines of a line-list file (each line followed by two line feeds), read
// as a data file (KeptFiles::readDataFile). Text after the last pair is
// dropped; a missing or empty file or one without any pair gives 101 empty
// lines; nothing when the file exists but cannot be read.
std::optional<std::vector<std::string>> READ_T_FILE(const std::filesystem::path& path);
// The lines of a line-list file's bytes, as READ_T_FILE reads them.
std::vector<std::string> lineListOf(const std::vector<std::uint8_t>& bytes);
// The lines, each followed by two line feeds: a line-list file's bytes.
std::vector<std::uint8_t> lineListBytes(const std::vector<std::string>& lines);
// Replaces the file with the lines' bytes. False on failure, with the reason in `why`.
bool WRITE_T_FILE(const std::vector<std::string>& lines, const std::filesystem::path& path, std::string* why = nullptr);

// What a load did with a data-folder file that exists but could not be read.
struct SetAside {
    bool unreadable = false;
    std::filesystem::path movedTo;  // empty when it could not be moved aside
};

// Whole files of the data folder, by bare file name, read as data files
// (KeptFiles::readDataFile). A load answers empty for a missing or empty
// file. A file that exists but cannot be read is moved aside
// (see moveAsideUnreadable) before the load answers, so the next save cannot
// replace it; `aside` tells where it went.
std::string Load_PREFER(const std::string& name, SetAside* aside = nullptr);
// Replaces the file atomically; false on any failure, the old file then stays
// and `why` holds the reason.
bool Save_PREFER(const std::string& name, const std::vector<std::uint8_t>& data, std::string* why = nullptr);
// As Load_PREFER, but nothing (rather than an empty block) when the file could not be read.
std::optional<std::vector<std::uint8_t>> Preference_File_Load_Bin(const std::string& name, SetAside* aside = nullptr);
// A settings file of the data folder that holds at least `smallest` bytes:
// its bytes. It is described as `what` (KeptFiles::describe), loading when
// that long. Nothing for a missing or empty file (the defaults), nor for one
// that is shorter or cannot be read: that one is moved aside, so the next save
// writes a new file beside it, and the dialog service tells it once in
// settingsSetAside's wording; `aside` tells where it went.
std::optional<std::vector<std::uint8_t>> Settings_File_Load_Bin(const std::string& name, const std::string& what,
                                                                std::size_t smallest, SetAside* aside = nullptr);
// What the data file is, as messages name it, and whether bytes load as it
// (KeptFiles::describe); nothing without a data folder.
void describe(const std::string& name, const std::string& what, KeptFiles::LoadCheck loads = {});
// What the data file's save would write right after its load, failed or not
// (KeptFiles::loadedAs): a save of the same bytes writes nothing.
void loadedAs(const std::string& name, const std::vector<std::uint8_t>& bytes);
void loadedAs(const std::string& name, Digest bytes);
// As Save_PREFER: false when the file was not written (the old one then
// stays), with the reason in `why`.
[[nodiscard]] bool Preference_File_Save_Bin(const std::string& name, const std::vector<std::uint8_t>& data,
                                            std::string* why = nullptr);

}  // namespace vx::App_Module

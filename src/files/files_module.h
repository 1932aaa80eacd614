#pragma once
// The open and save dialogs of the editor's files, chosen by a file-type code,
// and whole-file access by full path: one read (with the whole-file reader's
// size ceiling) and one atomic replace. The last dialog's state stays in the
// globals below for the callers that read it afterwards.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "base/midi_backend.h"

namespace vx {

struct FileType;

namespace Files_Module {

// File-type codes of the dialogs.
inline constexpr int kProgram = 1;
inline constexpr int kProgramBank = 3;
inline constexpr int kAllData = 13;
inline constexpr int kRawSysex = 15;
inline constexpr int kTemplates = 16;
inline constexpr int kCombo = 25;
inline constexpr int kComboBank = 27;
inline constexpr int kProgramSnaps = 31;
inline constexpr int kComboSnaps = 33;

// After an open dialog: the chosen file's content, an empty block when the
// dialog was cancelled or the file is empty, nothing when it could not be read. After a save
// that built a content: that content. Nothing at start.
inline std::optional<Bytes> FILEMANData;
// The default extension of the last dialog, with its dot.
inline std::string DefExt;

// Who reads and builds each code's content. The defaults are the editor's
// readers and writers; tests put recorders in. A reader answers whether it
// loaded anything.
struct Handlers {
    std::function<bool(const Bytes&)> loadProgram;                // 1
    std::function<bool(const Bytes&, int bank)> loadProgramBank;  // 3
    std::function<bool(const Bytes&)> loadAllData;                // 13
    std::function<bool(const Bytes&)> loadTemplates;              // 16
    std::function<bool(const Bytes&)> loadCombo;                  // 25
    std::function<bool(const Bytes&, int bank)> loadComboBank;    // 27
    std::function<void(const Bytes&)> loadProgramSnaps;           // 31
    std::function<void(const Bytes&)> loadComboSnaps;             // 33
    std::function<Bytes(int bank)> saveProgramBank;
    std::function<Bytes()> saveAllData;
    std::function<Bytes()> saveTemplates;
    std::function<Bytes(int bank)> saveComboBank;
    std::function<Bytes()> saveProgramSnaps;
    std::function<Bytes()> saveComboSnaps;
};
Handlers defaultHandlers();
inline Handlers handlers = defaultHandlers();

// The file type and default extension of a code; nothing for a code the
// dialogs do not take.
const FileType* typeOf(int code);
std::string defaultExtension(int code);

// Whether the text is one of the editor's known extensions, regardless of case.
bool CheckExtensions(const std::string& extension);
// The path a save writes: the chosen path as it is when its file name ends in
// a known extension, else with the default extension appended.
std::string withExtension(const std::string& path, const std::string& defExt);

// Shows the open dialog of the code, reads the chosen file whole and, for 10
// bytes or more, hands it to the code's reader (codes 3 and 27 with the bank;
// code 15 to nobody: the caller reads FILEMANData). A file that cannot be read
// (or is empty) is told with the system's reason, for every code; for codes 1,
// 3, 25 and 27 a file that gives nothing is told in one message. Answers whether a reader
// took the content (code 15: whether a file was read).
bool F_LOAD(int code, const std::string& text = "", int bank = 0, int unused = 0);
// Builds the code's content (codes 1 and 25: the caller's), and when it is not
// empty shows the save dialog with the name cleaned and writes the chosen file
// atomically. A failed write is told. Answers whether the file was written.
bool F_SAVE(int code, const std::string& name = "", int bank = 0, const Bytes& text = {});

// The whole file: an empty block when nothing is at the path, nothing when it
// cannot be read, is not a regular file or is beyond the ceiling.
std::optional<Bytes> Load_File(const std::filesystem::path& path);

// The edit-buffer purpose "save as a single file" of both kinds goes to F_SAVE.
void installTargets();

// Back to the load values.
void reset();

}  // namespace Files_Module

namespace ZZZZZ {

// The whole file as bytes; empty when nothing is there, the file is empty or
// it cannot be read.
std::string Open_File(const std::filesystem::path& path);
// Replaces the file atomically: on failure the old file stays whole. False on
// failure, with the reason in `why`.
bool Save_Settings(const std::filesystem::path& path, const Bytes& data, std::string* why = nullptr);

}  // namespace ZZZZZ

}  // namespace vx

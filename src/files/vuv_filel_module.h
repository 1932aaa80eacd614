#pragma once
// Marker-framed sections of the editor's data files and the factory banks, the
// all-data file that keeps the editor's banks between runs ("durivezov.dat"
// in the data folder, and the user's own .tt4 files), and the message list of
// the last SysEx file split.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "base/midi_backend.h"

namespace vx::VUV_FileL_Module {

// The all-data file in the data folder.
inline constexpr const char* kAllDataFile = "durivezov.dat";

inline constexpr const char* kAllDataStart = "Doviz  Data >";
inline constexpr const char* kAllDataEnd = "< Doviz  Data";

// Banks as the all-data file holds them: program banks A-D are 0-3, the combo
// bank is kComboBank.
inline constexpr int kProgramBanks = 4;
inline constexpr int kComboBank = 4;
// "Program Bank A" ... "Program Bank D", "Combo Bank".
std::string bankTitle(int bank);
// The titles joined as a sentence: "Program Bank A, Program Bank D and Combo Bank".
std::string bankTitles(const std::vector<int>& banks);

// The messages of the last split: one item per F0 run, whole or damaged, in
// file order, so that readers taking messages by position keep their slots.
// Empty until the first split.
inline std::vector<Bytes> SysexCol;

// The last file dialog's path: before it, the suggested name (save) or the
// caller's text (open); after a confirmed one, the chosen file's absolute path.
inline std::string FILEMANFileName;
// The last file dialog's title.
inline std::string FILEMANDialogTitle;

// Replaces SysexCol with the SysEx runs of the data (bytes outside them are
// skipped) and answers how many there are.
int SortSysexFile(const Bytes& data);

// The bytes strictly between the first start marker and the first end marker
// found from the 15th byte on (index 14), or the empty string when either is
// missing or the end marker does not lie after the start marker. The end marker
// is looked for there whatever the start marker's place, so a short header
// cannot hold it.
Bytes GET_DATA_FROM_FILE(const Bytes& startMarker, const Bytes& endMarker, const Bytes& data);
std::string GET_DATA_FROM_FILE(const std::string& startMarker, const std::string& endMarker, const std::string& data);

// The whole records of a marker-framed file of records of `recordSize` bytes:
// the start marker at offset 0 only, the end marker only at a record-aligned
// offset (start length + k x recordSize), the first such offset that holds it
// and ends the file or is followed by the label section ("CATEGORY00"). So a
// name holding the end marker never cuts the records short. Nothing when the
// file has no such end marker.
struct MarkedRecords {
    std::size_t first = 0;  // offset of the first record
    std::size_t count = 0;  // whole records before the end marker
};
inline constexpr const char* kLabelSectionStart = "CATEGORY00";
std::optional<MarkedRecords> findMarkedRecords(const Bytes& data, const std::string& startMarker,
                                               const std::string& endMarker, std::size_t recordSize);

// One bank's section (start marker, the raw blocks in slot order, end marker),
// or empty when a record in the bank is not complete. The combo digit is 0.
std::string Set_Program_Bank(int bank);
std::string Set_Combo_Bank(int digit);
// Every complete bank's section in order (program banks 0-3, the combo bank).
std::string FormatDoviz();
// FormatDoviz between the outer markers: the all-data file's content.
Bytes Collect_Doviz();
// The same content for the user's save; a bank left out because a record in
// it is incomplete is named in one message.
Bytes Save_Doviz_All();

// Fills one bank from the first section of that bank in the text that is whole:
// its own start marker, exactly 128 blocks, its own end marker. False, and
// the bank unchanged, when the text holds no such section.
bool Get_Program_Bank(const std::string& text, int bank);
bool Get_Combo_Bank(const std::string& text, int digit);

// Fills program banks A-D and the combo bank with fresh records: each bank
// from its whole section of the content, else from the same bank of the
// factory data, else with initialised records, so every slot holds a
// complete record. Answers the banks that did not come from the content.
std::vector<int> PreLoad_App(const std::string& content);

// Replaces the all-data file in the data folder with Collect_Doviz's content,
// atomically: a failed write leaves the old file whole. Banks left out because
// a record in them is incomplete are named in one message. False when the
// file was not written, with the reason in `why`.
bool PreSave_App(std::string* why = nullptr);

// True when the content holds a whole section of every bank: the start-up
// takes no bank of it from the factory data.
bool allDataLoads(const Bytes& content);

// A user's all-data file: when it holds a whole section of every bank, each
// replaces the editor's bank and its views are refreshed. A damaged file
// (a bank without a whole section, as the start-up read judges it) changes nothing and says so, naming the banks.
// Answers whether the banks were loaded.
bool Load_Doviz_All(const Bytes& content);

// A single-program file (one Program Edit Buffer or Program Data message, or
// a raw 400-byte block): the program goes into the current part's edit
// buffer, is shown and is sent as its edit-buffer message. A message is taken
// only when it passes its dump test. False, with nothing changed or sent,
// when the content holds no such program.
bool Filter_Program_Single(const Bytes& content);
// The combo twin, for the combo edit buffer.
bool Load_Combo_Single(const Bytes& content);

// A bank file: the bank's 128 Program Data messages (57,088 bytes) or the
// combo bank's 128 Combo Data messages (150,656 bytes). Empty, with "Program
// Bank not complete!" or "Combo Bank not complete!", when a record is not
// complete.
Bytes Save_Program_Bank(int bank);
Bytes Save_Combo_Bank(int bank);
// Message k + 1 of the file goes to slot k of the target bank when it is a
// whole data dump of the kind; a file of other than 128 (or 256) messages
// changes nothing. The bank's views are refreshed once. Nothing is sent.
// Damaged dumps of the kind leave their slots as they were and are told in
// damagedDumpsNotice's wording. Answers whether a slot changed.
bool Load_Program_Bank(const Bytes& content, int target);
bool Load_Combo_Bank(const Bytes& content, int bank);

// The template list between the outer markers; empty, saying "Nothing to
// save." when the list exists but is empty, and nothing when it was never made.
Bytes Save_Sequence_Templates();
// Replaces the template list and the grid rows with the file's templates.
// A file that yields none leaves both as they were and says so.
bool Load_Sequence_Templates(const Bytes& content);

// Back to the load values (an empty message list, no dialog state).
void reset();

}  // namespace vx::VUV_FileL_Module

#pragma once
// The program names of banks A-C as patch-name files for sequencer hosts: a
// Cubase patch-name script (programs 1-100 of each bank) and a Cakewalk
// instrument definition (all 128). Both texts use LF line ends, carry no
// byte-order mark and copy the 16-byte names byte for byte. Each text is built
// to its end before it is written, so a dump arriving meanwhile cannot mix two
// states of a bank into one file. The paths live in
// Declaration_Module::CubasePatchFileName and CakePatchFileName and are kept
// in "t4export.ini" in the data folder.
#include <string>
#include <vector>

namespace vx::CubCake {

inline constexpr const char* kPathsFile = "t4export.ini";

// Line 5 of the script names the maker's web address: the project's support
// page, which tests replace with an address of their own.
std::string& WebAddress();

// The 16-byte name of a program of bank 0-3 as stored; a slot never filled
// reads as 16 blanks rather than failing an export or a list.
std::string SlotName(int bank, int program);

// The Cubase script: header, banks A-C, "[end]".
std::string CreateCubScr();
// Header lines 1-12.
std::string CubPSHead();
// "[mode] Programs" and the segments of banks A-C.
std::string CubPSProgramBn();
// One bank's 105 lines: the bank line, four group lines of 25 entries each.
// items holds the bank's 128 program items ("001  " + name ...), item 1 first.
std::string CUB_SEGMENT(const std::string& bankTitle, const std::string& letter, int msb, int lsb,
                        const std::vector<std::string>& items);
// Builds the script into text and writes it to CubasePatchFileName; BULL and
// the answer tell whether the file was written. An empty path writes nothing
// and says nothing; a path that cannot be written (a missing folder, a
// read-only file, a folder) says "Invalid Path" and keeps any file there
// whole. With announce, a written file is confirmed in a message.
bool CreateCubFile(std::string& text, bool announce);

// The Cakewalk instrument definition.
std::string CreateCakeScr();
// The rule line "; " + 70 hyphens, with its line end.
std::string CAKEBRAKE();
// The patch-name lists of banks A-C.
std::string CakePSProgramBn();
// The instrument definitions section.
std::string CakeInsDefBnk();
// Builds the text and writes it to CakePatchFileName, confirming a written
// file in a message. Answers the text, or the empty text for an empty path
// (nothing written, nothing said). An unwritable path says "Invalid Path" and
// still answers the text; BULL tells whether the file was written.
std::string CreateCakeFile();

// The two paths from "t4export.ini"; a missing, unreadable or garbled file,
// or a line that is no absolute path, gives empty paths. An unreadable one is
// moved aside (or kept in place) and told once the event loop runs.
void ReadPaths();
// Writes both paths to "t4export.ini" (KeptFiles::save); false when the file
// could not be written, with the reason in `why`.
bool WritePaths(std::string* why = nullptr);

void reset();

}  // namespace vx::CubCake

#pragma once
// The kinds of documents the open and save dialogs offer: a display name, the
// extensions that belong to it and, for some, a creator code. Two fixed sets,
// made once on first use and never changed: the editor's own documents and
// those of the phantom bank collections. Every accessor hands out the same
// object each time.
#include <filesystem>
#include <string>
#include <vector>

namespace vx {

struct FileType {
    std::string Name;
    // Each with its leading dot (one entry lacks it, as the stored table has
    // it), ";" between entries; empty for a type without extensions.
    std::string Extensions;
    std::string MacType;
    std::string MacCreator;
    std::string MIMEType;
    std::string ConformsTo;
    bool Imported = true;

    // The entries of Extensions, each with a leading dot.
    std::vector<std::string> extensionList() const;
    // Whether the file name's extension (after the last dot of its last
    // component) is one of the type's, regardless of letter case.
    bool matches(const std::string& fileName) const;
};

// An ordered list of file types, as a dialog offers them.
using FileFilter = std::vector<const FileType*>;

// "Name (*.a *.b)" for each entry; an entry without extensions is "Name (*)".
std::vector<std::string> filterTexts(const FileFilter& filter);
// The same for one type.
std::string dialogFilter(const FileType& type);
// The path with the type's first extension added, unless its suffix already
// is one of the type's extensions (any letter case).
std::filesystem::path withTypeExtension(const std::filesystem::path& path, const FileType& type);

namespace T4_FileTypes {
const FileType& ApplicationVuvT4m();
const FileType& ApplicationVuvT4b();
const FileType& ApplicationVuvT4l();
const FileType& ApplicationVuvT4s();
const FileType& ApplicationVuvTt4();
const FileType& ApplicationVuvbSyx();
const FileType& ApplicationVuvT4C();
const FileType& ApplicationVuvT4cb();
const FileType& ApplicationVuvT4cl();
const FileType& ApplicationVuvT4p();
const FileType& ApplicationVuvT4ps();
const FileType& ApplicationVuvT4cs();
const FileType& BankCollection();
const FileType& ApplicationVuvSyx();
// Every type of the set in its order.
std::vector<const FileType*> all();
}  // namespace T4_FileTypes

namespace Ph_FileTypes {
const FileType& Bank_P_Collection();
const FileType& RawSysexData();
const FileType& ProgramBank();
const FileType& Program_Banks();
const FileType& Bank_C_Collection();
const FileType& Combo_Banks();
const FileType& ComboBank();
std::vector<const FileType*> all();
}  // namespace Ph_FileTypes

// The combined filters of the import and export dialogs.
FileFilter programLibraryImportFilter();
FileFilter comboLibraryImportFilter();
FileFilter programPhantomExportFilter();
FileFilter comboPhantomExportFilter();

// The editor's own extensions as the desktop is told of them: the first entry
// of each type, the first type naming it wins, in the sets' order.
struct DesktopType {
    std::string mimeType;   // "application/x-vexaloom-program"
    std::string comment;    // the type's Name
    std::string extension;  // ".t4p"
    int weight = 50;        // a shared extension (".syx") yields to more specific declarations
};
std::vector<DesktopType> desktopTypes();
// The shared-mime-info package and the launcher, made from the tables above.
std::string mimePackageXml();
std::string desktopEntry();

}  // namespace vx

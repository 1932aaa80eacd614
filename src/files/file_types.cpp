/*
 * Defines the fixed file-type tables and the text built from them. Each accessor builds its
 * FileType with make on first use and keeps it in a function-local static, so pointers to it stay
 * valid for the whole run. extensionList splits the semicolon-separated extensions and adds any
 * missing dot. matches, filterTexts and withTypeExtension all work from that list. desktopTypes
 * walks both sets in order, T4 first, to give one MIME entry per distinct first extension, and
 * mimePackageXml writes those entries out.
 */
#include "files/file_types.h"

#include <algorithm>
#include <cctype>

namespace vx {
namespace {

// Only Name, Extensions and MacCreator are set; every other field keeps its default.
FileType make(std::string name, std::string extensions, std::string creator = "") {
    FileType t;
    t.Name = std::move(name);
    t.Extensions = std::move(extensions);
    t.MacCreator = std::move(creator);
    return t;
}

std::string lower(std::string s) {
    // Each char is converted to unsigned char before tolower, which requires a value in that
    // range.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The extension of the last path component, from its last dot, with the dot;
// empty when it has none.
std::string extensionOf(const std::string& fileName) {
    const std::size_t slash = fileName.find_last_of('/');
    const std::size_t from = slash == std::string::npos ? 0 : slash + 1;
    const std::size_t dot = fileName.find_last_of('.');
    // A dot before the last slash belongs to a folder: "/a.b/c" gives "", while "/x/.t4b" gives
    // ".t4b".
    if (dot == std::string::npos || dot < from) return {};
    return fileName.substr(dot);
}

}  // namespace

std::vector<std::string> FileType::extensionList() const {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < Extensions.size()) {
        // The string is split at each ';'; empty pieces such as in ";;" are skipped, and
        // "t4cl;.t4cb" gives ".t4cl" and ".t4cb".
        std::size_t end = Extensions.find(';', at);
        if (end == std::string::npos) end = Extensions.size();
        std::string entry = Extensions.substr(at, end - at);
        if (!entry.empty()) out.push_back(entry.front() == '.' ? entry : "." + entry);
        at = end + 1;
    }
    return out;
}

bool FileType::matches(const std::string& fileName) const {
    // Both sides are lowercased, so "X.T4B" matches ".t4b".
    const std::string ext = lower(extensionOf(fileName));
    if (ext.empty()) return false;
    const auto list = extensionList();
    return std::any_of(list.begin(), list.end(), [&](const std::string& e) { return lower(e) == ext; });
}

std::vector<std::string> filterTexts(const FileFilter& filter) {
    std::vector<std::string> out;
    for (const FileType* type : filter) {
        std::string patterns;
        // The first pattern gets "*" and later ones " *": ".t4b;.syx" gives "Doviz Program Bank
        // (*.t4b *.syx)".
        for (const std::string& e : type->extensionList()) patterns += (patterns.empty() ? "*" : " *") + e;
        out.push_back(type->Name + " (" + (patterns.empty() ? "*" : patterns) + ")");
    }
    return out;
}

// filterTexts gives one text per type, so front is the text for this type.
std::string dialogFilter(const FileType& type) { return filterTexts({&type}).front(); }

std::filesystem::path withTypeExtension(const std::filesystem::path& path, const FileType& type) {
    const auto extensions = type.extensionList();
    // A type without extensions, or a name that already matches, leaves the path unchanged.
    if (extensions.empty() || type.matches(path.filename().string())) return path;
    std::filesystem::path out = path;
    // += appends to the file name with no separator: "bank" becomes "bank.t4b".
    out += extensions.front();
    return out;
}

namespace T4_FileTypes {
// clang-format off
const FileType& ApplicationVuvT4m()  { static const FileType t = make("Doviz Main Settings", ".t4m"); return t; }
const FileType& ApplicationVuvT4b()  { static const FileType t = make("Doviz Program Bank", ".t4b;.syx"); return t; }
const FileType& ApplicationVuvT4l()  { static const FileType t = make("Program Library", ".t4l", "PE00"); return t; }
const FileType& ApplicationVuvT4s()  { static const FileType t = make("Sequence Templates", ".t4s", "PE01"); return t; }
const FileType& ApplicationVuvTt4()  { static const FileType t = make("Doviz Data", ".tt4", "PE01"); return t; }
const FileType& ApplicationVuvbSyx() { static const FileType t = make("Raw Sysex Data", ".syx", "PE01"); return t; }
const FileType& ApplicationVuvT4C()  { static const FileType t = make("Doviz Combo", ".t4_c;.syx"); return t; }
const FileType& ApplicationVuvT4cb() { static const FileType t = make("Doviz Combo Bank", ".t4cb;.syx"); return t; }
const FileType& ApplicationVuvT4cl() { static const FileType t = make("Doviz Combo Library", ".t4cl"); return t; }
const FileType& ApplicationVuvT4p()  { static const FileType t = make("Doviz Program", ".t4p;.syx"); return t; }
const FileType& ApplicationVuvT4ps() { static const FileType t = make("Doviz Programs", ".t4l;.t4b;.t4p;.syx"); return t; }
const FileType& ApplicationVuvT4cs() { static const FileType t = make("Doviz Combos", "t4cl;.t4cb;.t4_c;.syx"); return t; }
const FileType& BankCollection()     { static const FileType t = make("Doviz Bank Collection", ".t4_banks"); return t; }
// This type has no extensions, so its filter reads "Raw Sysex Data (*)" and desktopTypes skips it.
const FileType& ApplicationVuvSyx()  { static const FileType t = make("Raw Sysex Data", ""); return t; }
// clang-format on

std::vector<const FileType*> all() {
    // The order matters: in desktopTypes the first type naming an extension claims it.
    return {&ApplicationVuvT4m(),  &ApplicationVuvT4b(),  &ApplicationVuvT4l(),  &ApplicationVuvT4s(),
            &ApplicationVuvTt4(),  &ApplicationVuvbSyx(), &ApplicationVuvT4C(),  &ApplicationVuvT4cb(),
            &ApplicationVuvT4cl(), &ApplicationVuvT4p(),  &ApplicationVuvT4ps(), &ApplicationVuvT4cs(),
            &BankCollection(),     &ApplicationVuvSyx()};
}
}  // namespace T4_FileTypes

namespace Ph_FileTypes {
// clang-format off
const FileType& Bank_P_Collection() { static const FileType t = make("Doviz Program Bank Collection", ".t4_pbanks"); return t; }
const FileType& RawSysexData()      { static const FileType t = make("Raw Sysex Data", ".syx"); return t; }
const FileType& ProgramBank()       { static const FileType t = make("Doviz Program Bank", ".t4b"); return t; }
const FileType& Program_Banks()     { static const FileType t = make("Doviz Program Banks", ".t4b;.syx"); return t; }
const FileType& Bank_C_Collection() { static const FileType t = make("Doviz Combo Bank Collection", ".t4_cbanks"); return t; }
const FileType& Combo_Banks()       { static const FileType t = make("Doviz Combo Banks", ".t4cb;.syx"); return t; }
const FileType& ComboBank()         { static const FileType t = make("Doviz Combo Bank", ".t4cb"); return t; }
// clang-format on

std::vector<const FileType*> all() {
    return {&Bank_P_Collection(), &RawSysexData(), &ProgramBank(), &Program_Banks(),
            &Bank_C_Collection(), &Combo_Banks(),  &ComboBank()};
}
}  // namespace Ph_FileTypes

FileFilter programLibraryImportFilter() {
    using namespace T4_FileTypes;
    return {&ApplicationVuvT4b(), &ApplicationVuvT4l(), &ApplicationVuvT4p(), &ApplicationVuvSyx()};
}
FileFilter comboLibraryImportFilter() {
    using namespace T4_FileTypes;
    return {&ApplicationVuvT4cb(), &ApplicationVuvT4cl(), &ApplicationVuvT4C(), &ApplicationVuvbSyx()};
}
FileFilter programPhantomExportFilter() { return {&Ph_FileTypes::RawSysexData(), &Ph_FileTypes::ProgramBank()}; }
FileFilter comboPhantomExportFilter() { return {&Ph_FileTypes::RawSysexData(), &Ph_FileTypes::ComboBank()}; }

std::vector<DesktopType> desktopTypes() {
    std::vector<const FileType*> types = T4_FileTypes::all();
    // The phantom set comes after the T4 set, so its ".t4b" and ".syx" entries lose to the earlier
    // T4 types.
    for (const FileType* t : Ph_FileTypes::all()) types.push_back(t);
    std::vector<DesktopType> out;
    for (const FileType* t : types) {
        const auto list = t->extensionList();
        if (list.empty()) continue;
        // Each type is keyed by its first extension only: the "Doviz Programs" type starts with
        // ".t4l", which the library type already holds, so it is skipped.
        const std::string ext = lower(list.front());
        if (std::any_of(out.begin(), out.end(), [&](const DesktopType& d) { return d.extension == ext; })) continue;
        // "Doviz Program Bank" -> "program-bank"
        std::string sub = t->Name.rfind("Doviz ", 0) == 0 ? t->Name.substr(6) : t->Name;
        sub = lower(sub);
        std::replace(sub.begin(), sub.end(), ' ', '-');
        // Every instrument's SysEx files end in ".syx": a low weight lets a
        // more specific declaration elsewhere win.
        out.push_back({"application/x-vexaloom-" + sub, t->Name, ext, ext == ".syx" ? 10 : 50});
    }
    return out;
}

std::string mimePackageXml() {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    for (const DesktopType& d : desktopTypes()) {
        out += "  <mime-type type=\"" + d.mimeType + "\">\n";
        out += "    <comment>" + d.comment + "</comment>\n";
        out += "    <sub-class-of type=\"application/octet-stream\"/>\n";
        // For example, the program-bank entry gives the glob "*.t4b" with weight 50.
        out += "    <glob pattern=\"*" + d.extension + "\" weight=\"" + std::to_string(d.weight) + "\"/>\n";
        out += "  </mime-type>\n";
    }
    out += "</mime-info>\n";
    return out;
}

std::string desktopEntry() {
    // A launcher: the editor opens no file named on its command line, so the
    // types are declared by the package above, not claimed here.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Vexaloom\n"
           "GenericName=Synthesizer Editor\n"
           "Comment=Edit and organise the programs and combos of the VUV Doviz synthesizer\n"
           "Exec=vexaloom\n"
           "Icon=vexaloom\n"
           "Terminal=false\n"
           "Categories=AudioVideo;Audio;Midi;\n"
           "Keywords=synthesizer;MIDI;SysEx;librarian;\n";
}

}  // namespace vx

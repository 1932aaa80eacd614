#pragma once
// The editor's file types: a name and the extensions it carries, used as the
// file dialogs' filters and to complete a saved name. Until the whole table
// of file types exists: the rows the libraries use.
#include <filesystem>
#include <string>

namespace vx {

struct FileType {
    std::string Name;
    std::string Extensions;  // ".a;.b", the first one given to saved names
};

namespace T4_FileTypes {
const FileType& ApplicationVuvT4l();   // "Program Library", ".t4l"
const FileType& ApplicationVuvT4cl();  // "Doviz Combo Library", ".t4cl"
}  // namespace T4_FileTypes

// The dialog filter of a type: "Name (*.a *.b)".
std::string dialogFilter(const FileType& type);
// The path with the type's first extension added, unless its suffix already
// is one of the type's extensions (case-insensitive).
std::filesystem::path withTypeExtension(const std::filesystem::path& path, const FileType& type);

}  // namespace vx

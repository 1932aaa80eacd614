/*
 * Keeps a library of fixed-size records in categories, each category one byte vector with its
 * records back to back, together with an editable label per category. Records are filed with their
 * category byte set to the category that holds them. The file format is built piece by piece by
 * one routine that serves saving and digesting alike: a start marker, each category's bytes, an
 * end marker, then a labels section of "CATEGORYnn" headers, each followed by its label. Loading
 * checks every record's category byte before anything is filed. At start-up the auto file is read
 * through a mapping, rolled back if the read is cut, and otherwise read into memory or set aside.
 */
#include "librarian/library_store.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "base/app_module.h"
#include "base/atomic_file.h"
#include "base/file_helpers.h"
#include "base/kept_files.h"
#include "base/services.h"
#include "files/file_h.h"
#include "librarian/library_file.h"
#include "librarian/module_list.h"
#include "params/parameter_module.h"

namespace vx {

// Indexed by category number; `makeEmpty` copies them into Cat_Label, and `Default_Category`
// answers empty past the table's end.
const DefaultLabels ProgramLibraryKind::kDefaults = {
    "- Not Assigned -",
    "Keys",
    "Organs",
    "Strings",
    "Soft Lead",
    "Bright Lead",
    "Res Lead",
    "Sync",
    "Soft Bass",
    "Bright Bass",
    "Res Bass",
    "Sub Bass",
    "Brass",
    "Instruments",
    "Evolution",
    "Motion",
    "Synth",
    "Vox",
    "Bells",
    "Sound FX",
    "Sequence",
    "Percussion",
    "Noise",
    "Sound FX",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};

// Indexed by category like the program table, but with more labels filled; `makeEmpty` still
// clears label 31.
const DefaultLabels ComboLibraryKind::kDefaults = {
    "- Not Assigned -",
    "Keys",
    "Organs",
    "Strings",
    "Soft Lead",
    "Bright Lead",
    "Res Lead",
    "Sync",
    "Soft Bass",
    "Bright Bass",
    "Res Bass",
    "Sub Bass",
    "Brass",
    "Instruments",
    "Evolution",
    "Motion",
    "Synth",
    "Vox",
    "Bells",
    "Sound FX",
    "Sequence",
    "Percussion",
    "Noise",
    "Sound FX",
    "Harmonics",
    "Ring",
    "Noise",
    "",
    "Bright Bass",
    "Res Bass",
    "Sub Bass",
    "Sound FX",
};

namespace {

// Offsets inside one record of the bytes read for the UNI and BPM row marks.
constexpr std::size_t kUnisonByte = LayerOffset::kUnison;
constexpr std::size_t kTempoByte = LayerOffset::kTempo;

}  // namespace

// The number always has at least two digits: 7 gives "CATEGORY07" and 12 gives "CATEGORY12", so
// categories 0 to 99 all give ten characters. Negative gives "".
std::string categoryHeader(long long cat) {
    if (cat < 0) return {};
    return (cat < 10 ? "CATEGORY0" : "CATEGORY") + std::to_string(cat);
}

// Checks every occurrence, not just the first: "CATEGORYXCATEGORY05" is found through its second
// occurrence. `setLabel` refuses such labels, so no stored label can read as a header when the
// labels section is parsed.
bool holdsCategoryHeader(const std::string& text) {
    static const std::string kWord = "CATEGORY";
    for (auto at = text.find(kWord); at != std::string::npos; at = text.find(kWord, at + 1)) {
        const std::size_t digits = at + kWord.size();
        if (digits + 2 <= text.size() && std::isdigit(static_cast<unsigned char>(text[digits])) &&
            std::isdigit(static_cast<unsigned char>(text[digits + 1])))
            return true;
    }
    return false;
}

template <class Kind>
LibraryClass<Kind>::LibraryClass() {
    makeEmpty();
}

template <class Kind>
void LibraryClass<Kind>::makeEmpty() {
    for (auto& category : DATAS) category.clear();
    for (long long c = 0; c < kLibraryCategories; ++c) Cat_Label[static_cast<std::size_t>(c)] = Default_Category(c);
    Cat_Label[31].clear();
}

template <class Kind>
void LibraryClass<Kind>::Constructor() {
    makeEmpty();
    PreLoad_Lib();
    // What the run starts from: the quit saves only what changes after.
    App_Module::loadedAs(kAutoFile, file_Digest());
}

// --- the record store ---

template <class Kind>
long long LibraryClass<Kind>::position(long long cat, long long index, std::size_t offset) const {
    // Byte offset of field `offset` in record `index`, or -1 when the index is outside 0..count-1.
    // An invalid category has count 0, so it always gives -1. For a record size S, index 2 with
    // offset 5 gives 2S + 5.
    if (index < 0 || index >= getCatSize(cat)) return -1;
    return index * ItemSize + static_cast<long long>(offset);
}

template <class Kind>
bool LibraryClass<Kind>::AddItem(Bytes& record, long long cat) {
    // Refuses a wrong-size record or an invalid category. The caller's record has its category
    // byte overwritten before it is appended.
    if (!validCat(cat) || static_cast<std::int64_t>(record.size()) != ItemSize) return false;
    record[kCategoryByte] = static_cast<std::uint8_t>(cat);
    Bytes& category = DATAS[static_cast<std::size_t>(cat)];
    category.insert(category.end(), record.begin(), record.end());
    return true;
}

template <class Kind>
bool LibraryClass<Kind>::DeleteItem(long long index, long long cat) {
    // Going through `position` rejects a bad category or index before DATAS is indexed.
    if (position(cat, index, 0) < 0) return false;
    Bytes& category = DATAS[static_cast<std::size_t>(cat)];
    const auto from = category.begin() + index * ItemSize;
    category.erase(from, from + ItemSize);
    return true;
}

template <class Kind>
bool LibraryClass<Kind>::DeleteItemS(const std::vector<long long>& indices, long long cat) {
    // Out-of-range and repeated indices are ignored. Kept records are copied down in one pass in
    // their order, then the vector is cut. For five records and indices {1, 3, 3}, records 0, 2
    // and 4 end in slots 0, 1 and 2. The result is false when the category is empty or no index is
    // valid.
    const long long count = getCatSize(cat);
    if (count == 0) return false;
    std::vector<bool> gone(static_cast<std::size_t>(count), false);
    bool any = false;
    for (long long i : indices)
        if (i >= 0 && i < count) any = gone[static_cast<std::size_t>(i)] = true;
    if (!any) return false;
    Bytes& category = DATAS[static_cast<std::size_t>(cat)];
    std::size_t kept = 0;
    const auto size = static_cast<std::size_t>(ItemSize);
    for (std::size_t i = 0; i < gone.size(); ++i) {
        if (gone[i]) continue;
        if (kept != i)
            std::copy_n(category.begin() + static_cast<std::ptrdiff_t>(i * size), size,
                        category.begin() + static_cast<std::ptrdiff_t>(kept * size));
        ++kept;
    }
    category.resize(kept * size);
    return true;
}

template <class Kind>
Bytes LibraryClass<Kind>::getItem(long long index, long long cat) const {
    const long long at = position(cat, index, 0);
    if (at < 0) return {};
    const auto& category = DATAS[static_cast<std::size_t>(cat)];
    return Bytes(category.begin() + at, category.begin() + at + ItemSize);
}

template <class Kind>
std::string LibraryClass<Kind>::get_Name(long long cat, long long index) {
    // Bytes below 20 in the name field are replaced by spaces in the stored record itself, not
    // only in the returned string. The result is always kNameLength characters.
    const long long at = position(cat, index, kNamePos);
    if (at < 0) return {};
    auto name = DATAS[static_cast<std::size_t>(cat)].begin() + at;
    std::replace_if(
        name, name + kNameLength, [](std::uint8_t b) { return b < 20; }, std::uint8_t{' '});
    return std::string(name, name + kNameLength);
}

template <class Kind>
bool LibraryClass<Kind>::set_Name(long long cat, long long index, const std::string& name) {
    const long long at = position(cat, index, kNamePos);
    if (at < 0) return false;
    // Longer names are cut and shorter ones padded with spaces, so the field is always fully
    // overwritten.
    std::string field = name.substr(0, kNameLength);
    field.resize(kNameLength, ' ');
    std::copy(field.begin(), field.end(), DATAS[static_cast<std::size_t>(cat)].begin() + at);
    return true;
}

template <class Kind>
bool LibraryClass<Kind>::ReplaceItem(long long cat, long long index, const Bytes& record) {
    const long long at = position(cat, index, 0);
    // Overwrites in place without touching the category byte, so the stored byte may then differ
    // from the category that holds the record.
    if (at < 0 || static_cast<std::int64_t>(record.size()) != ItemSize) return false;
    std::copy(record.begin(), record.end(), DATAS[static_cast<std::size_t>(cat)].begin() + at);
    return true;
}

template <class Kind>
long long LibraryClass<Kind>::getCatSize(long long cat) const {
    if (!validCat(cat)) return 0;
    // Integer division: any trailing bytes short of a whole record are not counted.
    return static_cast<long long>(DATAS[static_cast<std::size_t>(cat)].size()) / ItemSize;
}

template <class Kind>
bool LibraryClass<Kind>::ClearCat(long long cat) {
    if (!validCat(cat)) return false;
    // Swapping with an empty vector also frees the capacity, which clear() would keep.
    Bytes().swap(DATAS[static_cast<std::size_t>(cat)]);
    return true;
}

template <class Kind>
void LibraryClass<Kind>::ClearAll() {
    for (long long c = 0; c < kLibraryCategories; ++c) ClearCat(c);
}

template <class Kind>
bool LibraryClass<Kind>::hasData() const {
    // Only categories 0 to 25 count here, while `file_Save_Library_As` looks at every category.
    for (long long c = 0; c <= 25; ++c)
        if (getCatSize(c) > 0) return true;
    return false;
}

template <class Kind>
int LibraryClass<Kind>::get_Cat(long long cat, long long index) const {
    // A missing row answers 0, the same as a record filed under category 0.
    const long long at = position(cat, index, kCategoryByte);
    return at < 0 ? 0 : DATAS[static_cast<std::size_t>(cat)][static_cast<std::size_t>(at)];
}

template <class Kind>
bool LibraryClass<Kind>::getPar_Arp(long long cat, long long index) const {
    // The offset comes from the parameter module and is checked against the record size before any
    // byte is read.
    if constexpr (!Kind::kRowMarks) return false;
    const std::int64_t offset = Parameter_Module::Par_Arp_onoff;
    if (offset < 0 || offset >= ItemSize) return false;
    const long long at = position(cat, index, static_cast<std::size_t>(offset));
    return at >= 0 && DATAS[static_cast<std::size_t>(cat)][static_cast<std::size_t>(at)] > 0;
}

template <class Kind>
bool LibraryClass<Kind>::getPar_Uni(long long cat, long long index) const {
    if constexpr (!Kind::kRowMarks) return false;
    const long long at = position(cat, index, kUnisonByte);
    return at >= 0 && DATAS[static_cast<std::size_t>(cat)][static_cast<std::size_t>(at)] > 0;
}

template <class Kind>
std::string LibraryClass<Kind>::get_BPM(long long cat, long long index) const {
    // The byte prints as a decimal number: 120 gives "BPM 120".
    if constexpr (!Kind::kRowMarks) return {};
    const long long at = position(cat, index, kTempoByte);
    if (at < 0) return {};
    return "BPM " + std::to_string(DATAS[static_cast<std::size_t>(cat)][static_cast<std::size_t>(at)]);
}

// --- category labels ---

template <class Kind>
std::string LibraryClass<Kind>::Default_Category(long long cat) {
    if (cat < 0 || cat >= static_cast<long long>(Kind::kDefaults.size())) return {};
    return Kind::kDefaults[static_cast<std::size_t>(cat)];
}

template <class Kind>
std::string LibraryClass<Kind>::cat_FormatHeader(long long cat) const {
    // Header and label with no separator: category 3 labelled "Strings" gives "CATEGORY03Strings".
    if (cat < 0 || cat >= static_cast<long long>(Cat_Label.size())) return {};
    return categoryHeader(cat) + Cat_Label[static_cast<std::size_t>(cat)];
}

template <class Kind>
Bytes LibraryClass<Kind>::cat_getCategories() const {
    Bytes section;
    for (long long c = 0; c < kLibraryCategories; ++c) {
        const std::string entry = cat_FormatHeader(c);
        section.insert(section.end(), entry.begin(), entry.end());
    }
    return section;
}

template <class Kind>
std::string LibraryClass<Kind>::get_CategoryName(long long cat) const {
    if (!validCat(cat)) return Default_Category(cat);
    // The headers are looked for in category order, each after the previous
    // one found, so a label that holds another category's header text cannot
    // move the entries before it.
    std::size_t from = 0;
    std::size_t start = std::string::npos;
    std::size_t next = std::string::npos;
    // Headers 0 through cat + 1 are searched in order. The label is the text between header `cat`
    // and header `cat + 1`: in "CATEGORY00…CATEGORY01KeysCATEGORY02", category 1 gets "Keys".
    for (long long c = 0; c <= cat + 1; ++c) {
        const std::size_t at = CAT_DATA.find(categoryHeader(c), from);
        if (c == cat) start = at;
        if (c == cat + 1) next = at;
        if (at != std::string::npos) from = at + kCategoryHeaderLength;
    }
    // A missing own header, a missing next header, or an empty label falls back to the default. A
    // category with no header after it in the section therefore always gets its default.
    if (start == std::string::npos || next == std::string::npos || next <= start + kCategoryHeaderLength)
        return Default_Category(cat);
    const std::size_t begin = start + kCategoryHeaderLength;
    return CAT_DATA.substr(begin, next - begin);
}

template <class Kind>
bool LibraryClass<Kind>::setLabel(long long cat, const std::string& label) {
    // Header-like labels are refused so the labels section can always be parsed back.
    if (!validCat(cat) || holdsCategoryHeader(label)) return false;
    Cat_Label[static_cast<std::size_t>(cat)] = label;
    return true;
}

template <class Kind>
long long LibraryClass<Kind>::pop_Category() const {
    // Offers the first kMenuCategories labels, empty ones included; a cancel or out-of-range
    // choice gives -1.
    std::vector<MenuItem> items;
    for (long long c = 0; c < kMenuCategories; ++c)
        items.push_back({MenuItem::Kind::Entry, Cat_Label[static_cast<std::size_t>(c)], c, {}});
    const auto chosen = dialogs().popupItems(items);
    if (!chosen || *chosen < 0 || *chosen >= kMenuCategories) return -1;
    return *chosen;
}

template <class Kind>
long long LibraryClass<Kind>::pop_LabelledCategory() const {
    // Empty labels are left out, but each item carries its category number, so the gaps do not
    // shift the answer.
    std::vector<MenuItem> items;
    for (long long c = 0; c < kLibraryCategories; ++c) {
        const std::string& label = Cat_Label[static_cast<std::size_t>(c)];
        if (!label.empty()) items.push_back(MenuItem::value(label, c));
    }
    const auto chosen = dialogs().popupItems(items);
    if (!chosen || *chosen < 0 || *chosen >= kLibraryCategories) return -1;
    return *chosen;
}

// --- files ---

template <class Kind>
template <class Take>
void LibraryClass<Kind>::eachFilePiece(Take&& take) const {
    // The single description of the file layout. `file_Collect` and `file_Digest` both walk it, so
    // the digest is always taken over exactly the bytes a save writes.
    take(LibraryFile::kStartMarker);
    for (long long c = 0; c < kLibraryCategories; ++c) {
        const Bytes& category = DATAS[static_cast<std::size_t>(c)];
        take(std::string_view(reinterpret_cast<const char*>(category.data()), category.size()));
    }
    take(LibraryFile::kEndMarker);
    const Bytes labels = cat_getCategories();
    take(std::string_view(reinterpret_cast<const char*>(labels.data()), labels.size()));
}

template <class Kind>
Bytes LibraryClass<Kind>::file_Collect() const {
    // The sizes are summed in a first pass, so the file is built in one allocation.
    std::size_t size = 0;
    eachFilePiece([&](std::string_view piece) { size += piece.size(); });
    Bytes file;
    file.reserve(size);
    eachFilePiece([&](std::string_view piece) { file.insert(file.end(), piece.begin(), piece.end()); });
    return file;
}

template <class Kind>
Digest LibraryClass<Kind>::file_Digest() const {
    Digester digest;
    eachFilePiece([&](std::string_view piece) { digest.add(piece); });
    return digest.digest();
}

template <class Kind>
std::optional<typename LibraryClass<Kind>::Checked> LibraryClass<Kind>::checked(std::string_view text) {
    const auto sections = LibraryFile::findSections(text, static_cast<std::size_t>(ItemSize));
    if (!sections) return std::nullopt;
    const auto size = static_cast<std::size_t>(ItemSize);
    Checked found{*sections, {}};
    for (std::size_t k = 0; k < sections->recordCount; ++k) {
        const auto cat = static_cast<std::uint8_t>(text[sections->records + k * size + kCategoryByte]);
        if (cat >= kLibraryCategories) return std::nullopt;
        ++found.counts[cat];
    }
    return found;
}

template <class Kind>
bool LibraryClass<Kind>::fileLoads(std::string_view text) {
    // The test `KeptFiles::describe` is given for the auto file: at least kSmallestAutoFile bytes
    // and all records acceptable.
    return text.size() >= kSmallestAutoFile && checked(text).has_value();
}

template <class Kind>
bool LibraryClass<Kind>::file_Load(std::string_view text) {
    // All or nothing: a refused category byte anywhere adds no record at all.
    const auto found = checked(text);
    if (!found) return false;
    const LibraryFile::Sections& sections = found->sections;
    const auto size = static_cast<std::size_t>(ItemSize);
    auto recordAt = [&](std::size_t k) {
        return reinterpret_cast<const std::uint8_t*>(text.data() + sections.records + k * size);
    };
    // Counted first, so each category grows once.
    for (std::size_t c = 0; c < found->counts.size(); ++c)
        if (found->counts[c] > 0) DATAS[c].reserve(DATAS[c].size() + found->counts[c] * size);
    for (std::size_t k = 0; k < sections.recordCount; ++k) {
        const auto* record = recordAt(k);
        // Read again: a mapped file another program rewrites may hold another byte by now.
        const std::uint8_t cat = record[kCategoryByte];
        if (cat >= kLibraryCategories) continue;
        Bytes& category = DATAS[cat];
        category.insert(category.end(), record, record + size);
    }
    // A file without labels (a snapshot file) leaves the labels as they are.
    if (sections.labels == text.size()) {
        CAT_DATA.clear();
        return true;
    }
    CAT_DATA.assign(text.substr(sections.labels));
    // Only the first kLabelsRead labels are taken. A label holding header text is refused by
    // `setLabel` and keeps its current value.
    for (long long c = 0; c < kLabelsRead; ++c) setLabel(c, get_CategoryName(c));
    return true;
}

template <class Kind>
bool LibraryClass<Kind>::loadMapped(const std::filesystem::path& path, bool& changed) {
    const auto mapped = MappedFile::open(path);
    if (!mapped || mapped->text().size() < kSmallestAutoFile) return false;
    // Category sizes, labels and CAT_DATA are saved first. Loading only appends, so cutting each
    // category back to its old size removes exactly what the failed read added.
    std::array<std::size_t, 32> sizes{};
    for (std::size_t c = 0; c < DATAS.size(); ++c) sizes[c] = DATAS[c].size();
    const CategoryLabels labels = Cat_Label;
    const std::string catData = CAT_DATA;
    bool loaded = false;
    try {
        Digest read;
        const auto outcome = mapped->readWhole([&](std::string_view text) {
            loaded = file_Load(text);
            // The digest is taken inside the callback, while the mapped text is still valid.
            if (loaded) read = digestOf(text);
        });
        if (outcome == MappedFile::Read::Whole) {
            // `KeptFiles` is told the digest and stamp of the bytes that actually loaded.
            if (loaded) KeptFiles::readAs(path, read, mapped->stamp());
            return loaded;
        }
        // `changed` is set only when the read reports the file changed, and it tells the in-memory
        // read below.
        changed = outcome == MappedFile::Read::Changed;
    } catch (...) {
        // Out of memory half-way: as below.
    }
    // Cut or changed while it was read: what it gave goes.
    for (std::size_t c = 0; c < DATAS.size(); ++c) {
        if (DATAS[c].size() == sizes[c]) continue;
        DATAS[c].resize(sizes[c]);
        // Also frees the room `file_Load` reserved for the dropped records.
        DATAS[c].shrink_to_fit();
    }
    Cat_Label = labels;
    CAT_DATA = catData;
    return false;
}

template <class Kind>
void LibraryClass<Kind>::PreLoad_Lib() {
    namespace fs = std::filesystem;
    fs::path path;
    try {
        // The folder lookup can throw; without a folder there is nothing to load.
        path = fs::path(App_Module::EDITOR_FOLDER()) / kAutoFile;
    } catch (...) {
        return;  // no data folder, so no file
    }
    const std::string what = std::string("the ") + Kind::kWhat + " library";
    // Registers how a copy of this file is judged loadable, using the same test as the loaders.
    KeptFiles::describe(path, what, [](const Bytes& bytes) {
        return fileLoads(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    });
    // The file is filed straight from where it lies, with no copy of it in
    // memory; one that cannot be mapped, does not load or changed while it
    // was read takes the road below, which reads it as it now is (once it
    // stands still, when it changed) and tells why it does not load.
    bool changed = false;
    if (loadMapped(path, changed)) return;
    std::optional<Bytes> file;
    try {
        file = KeptFiles::readDataFile(path, nullptr, changed);
    } catch (...) {
        // Out of memory: told below.
    }
    // Absent, or empty for good (told): a first run.
    if (file && file->empty()) return;
    // A file that is too short or fails the check falls through to being set aside.
    if (file && file->size() >= kSmallestAutoFile && file_Load(*file)) return;
    // Kept aside, or kept in place, so the empty library's save at quit cannot replace it.
    const fs::path kept = moveAsideUnreadable(path).value_or(fs::path{});
    const std::string where = kept.empty() ? std::string(kAutoFile) : kept.string();
    std::fprintf(stderr, "vexaloom: the %s library file did not load; kept as %s\n", Kind::kWhat, where.c_str());
    tellWhenRunning(collectionSetAside(what, path.string(), kept, "empty", KeptFiles::seen(path)));
}

template <class Kind>
bool LibraryClass<Kind>::PreSave_Lib(std::string* why) {
    // The whole library is saved; `why` receives the reason when the save fails.
    return App_Module::Save_PREFER(kAutoFile, file_Collect(), why);
}

template <class Kind>
bool LibraryClass<Kind>::file_Save_Library_As(const std::string& name) {
    bool any = false;
    // Every category counts here, so a library holding records only above category 25 is still
    // saved.
    for (long long c = 0; c < kLibraryCategories && !any; ++c) any = getCatSize(c) > 0;
    if (!any) {
        dialogs().message("Nothing to save.");
        return false;
    }
    return FileH::File_Save_As(file_Collect(), Kind::kSaveTitle, Kind::fileType(), name);
}

template <class Kind>
bool LibraryClass<Kind>::file_Load_Library_As() {
    const auto file = Module_List::File_Load_As(Kind::kLoadTitle, {dialogFilter(Kind::fileType())}, "");
    // A file that was chosen but could not be read is named in a message. A cancel, or a file
    // under kSmallestLoadAs bytes, answers false with no message.
    if (file.path && !file.bytes) {
        dialogs().message(couldNotRead(*file.path, file.why));
        return false;
    }
    if (!file.bytes || file.bytes->size() < kSmallestLoadAs) return false;
    // Loading appends to the records already present instead of replacing them.
    return file_Load(*file.bytes);
}

// The member definitions live in this file, so both library kinds are instantiated here.
template class LibraryClass<ProgramLibraryKind>;
template class LibraryClass<ComboLibraryKind>;

}  // namespace vx

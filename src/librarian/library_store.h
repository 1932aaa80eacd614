#pragma once
// The program and combo libraries: any number of records filed in categories
// 0-30, each category one buffer of whole records end to end, with a label
// per category. The twins differ only in their Kind: record type and size,
// category byte, default labels and whether rows answer arpeggiator, unison
// and tempo. Each library also holds the clipboard of its kind
// (librarian/copy_buffer.h).
//
// Argument order: getItem and DeleteItem take (index, cat); every other
// per-record operation takes (cat, index). A category outside 0-30 or an
// index outside the category is never an error: queries answer their
// "missing" value, writers change nothing and answer false.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/atomic_file.h"
#include "files/file_types.h"
#include "librarian/copy_buffer.h"
#include "librarian/drag_registry.h"
#include "librarian/library_file.h"
#include "records/record_sources.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"
#include "sysex/bytes.h"
#include "widgets/draw_surface.h"

namespace vx {

inline constexpr long long kLibraryCategories = 31;  // 0-30
inline constexpr long long kMenuCategories = 24;     // the category menu offers 0-23
inline constexpr long long kCategoryHeaderLength = 10;
inline constexpr long long kLabelsRead = 26;  // a loaded file sets labels 0-25
inline constexpr std::size_t kSmallestAutoFile = 100;
inline constexpr std::size_t kSmallestLoadAs = 400;

using DefaultLabels = std::array<const char*, 32>;

struct ProgramLibraryKind {
    using Record = T4_Program;
    using RecordKind = ProgramKind;
    static constexpr const char* kAutoFile = "t4proglib.ini";
    static constexpr bool kRowMarks = true;
    static const DefaultLabels kDefaults;
    static constexpr const char* kWhat = "program";
    static constexpr const char* kSaveTitle = "Save Zezu4 Program Library";
    static constexpr const char* kLoadTitle = "Load Zezu4 Program Library";
    static const FileType& fileType() { return T4_FileTypes::ApplicationVuvT4l(); }
};

struct ComboLibraryKind {
    using Record = T4_Combo;
    using RecordKind = ComboKind;
    static constexpr const char* kAutoFile = "t4comblib.ini";
    static constexpr bool kRowMarks = false;
    static const DefaultLabels kDefaults;
    static constexpr const char* kWhat = "combo";
    static constexpr const char* kSaveTitle = "Save Zezu4 Combo Library";
    static constexpr const char* kLoadTitle = "Load Zezu4 Combo Library";
    static const FileType& fileType() { return T4_FileTypes::ApplicationVuvT4cl(); }
};

// "CATEGORY00" ... "CATEGORY30": "CATEGORY" and the number, a leading zero
// below 10. Empty for a negative number.
std::string categoryHeader(long long cat);
// True when the text holds "CATEGORY" followed by two digits: a label section
// cannot carry such a label.
bool holdsCategoryHeader(const std::string& text);

template <class Kind>
class LibraryClass : public LibraryClipboard<Kind> {
public:
    using Record = typename Kind::Record;
    static constexpr std::int64_t ItemSize = static_cast<std::int64_t>(Kind::RecordKind::kBlockSize);
    static constexpr std::size_t kCategoryByte = Kind::RecordKind::kCategoryPos;
    static constexpr const char* kAutoFile = Kind::kAutoFile;

    // Empty categories and the default labels.
    LibraryClass();

    // The start-up step: an empty library with default labels, then the
    // library's automatic file.
    void Constructor();

    // --- files ---

    // The whole library file: start marker, categories 0-30 end to end, end
    // marker, label section.
    Bytes file_Collect() const;
    // The digest of file_Collect's bytes, made with no copy of them.
    Digest file_Digest() const;
    // Appends the records of a library file, each to the category its own
    // byte names, and takes labels 0-25 from its label section. All or
    // nothing: a file not of the format, or holding a category byte above 30,
    // changes nothing and answers false. A file without a label section
    // keeps the labels. Read in place: only the label section is kept.
    bool file_Load(std::string_view text);
    bool file_Load(const Bytes& file) {
        return file_Load(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
    }
    // True when the bytes are a whole automatic file, as the start loads it:
    // at least kSmallestAutoFile bytes that file_Load takes.
    static bool fileLoads(std::string_view text);
    // Start-up: loads the automatic file, described to KeptFiles as the
    // library with fileLoads. One that another program is saving meanwhile,
    // or found empty, is read again once it stands still
    // (KeptFiles::readDataFile). One that exists but does not load, or does
    // not settle, is moved aside, or else kept in place (KeptFiles), and the
    // user is told once, so the quit cannot replace it.
    void PreLoad_Lib();
    // Quit: replaces the automatic file, an empty library's included.
    // False when the automatic file could not be written, with the reason in `why`.
    bool PreSave_Lib(std::string* why = nullptr);
    // Save As: "Nothing to save." when no category holds a record; else the
    // save dialog and an atomic write. True when the file was written.
    bool file_Save_Library_As(const std::string& name);
    // Load As with the library's own open dialog; true when a file loaded.
    bool file_Load_Library_As();

    // Labels of categories 0-30; slot 31 stays empty. Read directly by the
    // records, lists and tiles.
    CategoryLabels Cat_Label{};
    // The category the library list shows; set and read by the lists.
    std::int64_t Current_Cat = 0;
    // The label section of the library file last loaded.
    std::string CAT_DATA;

    // --- the record store ---

    // Stamps cat into the record's category byte and files a copy of it. A
    // category outside 0-30 or a record that is not one item long is refused
    // before anything, the caller's record included, changes.
    bool AddItem(Bytes& record, long long cat);
    bool DeleteItem(long long index, long long cat);
    // Each listed index goes once; repeats and indices outside the category
    // remove nothing more.
    bool DeleteItemS(const std::vector<long long>& indices, long long cat);
    // A copy of the stored record; empty when there is none.
    Bytes getItem(long long index, long long cat) const;
    // The 16-byte name, untrimmed. Name bytes below 20 become blanks in the
    // stored record first.
    std::string get_Name(long long cat, long long index);
    // Writes bytes 184-199 only: padded with blanks, cut to 16 bytes.
    bool set_Name(long long cat, long long index, const std::string& name);
    // Overwrites a stored record with a whole record; its category byte is
    // kept as given.
    bool ReplaceItem(long long cat, long long index, const Bytes& record);
    long long getCatSize(long long cat) const;
    bool ClearCat(long long cat);
    // Empties categories 0-30; labels stay.
    void ClearAll();
    // True when one of categories 0-25 holds a record.
    bool hasData() const;

    // Row queries; 0, false, false and "" for a missing record. The combo
    // library answers false, false and "" for every record.
    int get_Cat(long long cat, long long index) const;
    bool getPar_Arp(long long cat, long long index) const;
    bool getPar_Uni(long long cat, long long index) const;
    std::string get_BPM(long long cat, long long index) const;

    // --- category labels ---

    // The default label of the kind's table; empty outside it.
    static std::string Default_Category(long long cat);
    // The header of cat followed by its label; empty for a number outside 0-31.
    std::string cat_FormatHeader(long long cat) const;
    // The label section: cat_FormatHeader of 0 to 30 end to end.
    Bytes cat_getCategories() const;
    // The label of cat in CAT_DATA (between its header and the next one),
    // or the default label when CAT_DATA holds none for it.
    std::string get_CategoryName(long long cat) const;
    // Sets one label (the category tiles' rename and reset). Refused for a
    // category outside 0-30 and for a label holding a category header.
    bool setLabel(long long cat, const std::string& label);
    // The category menu at the mouse pointer: labels 0-23. Answers the chosen
    // category, or -1.
    long long pop_Category() const;
    // The menu of every labelled category 0-30 at the mouse pointer: one item
    // per non-empty label, tagged with its number. Answers the chosen
    // category, or -1.
    long long pop_LabelledCategory() const;

    // --- the drag list: copies of the records a drag carries ---

    // Entries 0 to DRAG_COUNT - 1, each a copy with a block of its own.
    std::vector<Record> DRAG;
    long long DRAG_COUNT = 0;
    // The live drag (the registry's id) the list was last started for; 0 for none.
    std::int64_t DRAG_ID = 0;

    // restart starts the list afresh, tied to the live drag; otherwise the
    // records are appended. A record without a block of the kind's size is
    // skipped.
    void drag_Add_Program(const Record& record, bool restart);
    void drag_Add_Programs(const std::vector<Record>& records, bool restart);
    // Into category cat (each record stamped with it), or, for a negative
    // cat, each into its own category. All or nothing: a category above 30
    // adds nothing and keeps the list.
    void drag_ToLib(long long cat);
    // Into the genetics' top offspring store, in order; the first refusal
    // stops the drop and keeps the list.
    void drag_ToTopOffsptring();
    // The phantom collection's drop has read the list: it is emptied.
    void drag_ToPhantom();
    // Writes the list into consecutive bank slots from slot on (to 127 at
    // most) after one Yes/No question, each record written and sent at
    // once. Only from the live drag that filled the list, with the text
    // "drag t4 prog2" or "drag to lib"; No keeps the list.
    void drag_ToBankProgram(const DragItem& item, long long bank, long long slot);
    void drag_ToBankProgram(const DragItem& item, long long slot) { drag_ToBankProgram(item, 0, slot); }
    // The picture of several dragged records (the window layer makes the
    // one-record picture from the record's own row): width x 48, the first
    // and the last record named with their row numbers counted from first.
    void drag_PaintSeveral(DrawSurface& g, long long first) const;

    // --- the library list's rows, read afresh at every call ---

    // Expanded (48-pixel rows), names and categories (any other height) and
    // names only (20): row of category cat, width x height pixels.
    void f_ROW_BOX_exp(DrawSurface& g, bool selected, long long cat, long long row, long long width, long long height);
    void f_ROW_BOX_ncat(DrawSurface& g, bool selected, long long cat, long long row, long long width, long long height);
    void f_ROW_BOX_nn(DrawSurface& g, bool selected, long long cat, long long row, long long width, long long height);

private:
    static bool validCat(long long cat) { return cat >= 0 && cat < kLibraryCategories; }
    // Byte position of offset in record index of cat, or -1 when outside.
    long long position(long long cat, long long index, std::size_t offset) const;
    void makeEmpty();
    // The automatic file filed straight from a read-only mapping of it. False,
    // with the library as it was, when the file cannot be mapped, does not
    // load, or was cut or changed while it was read (`changed` then set).
    bool loadMapped(const std::filesystem::path& path, bool& changed);
    // A library file's sections, and each category's records, when every
    // record's category byte is 0-30: the one check of file_Load and fileLoads.
    struct Checked {
        LibraryFile::Sections sections;
        std::array<std::size_t, kLibraryCategories> counts;
    };
    static std::optional<Checked> checked(std::string_view text);
    // Hands file_Collect's pieces to `take`, in order.
    template <class Take>
    void eachFilePiece(Take&& take) const;

    std::array<Bytes, 32> DATAS{};
};

using Library_pClass = LibraryClass<ProgramLibraryKind>;
using Library_cClass = LibraryClass<ComboLibraryKind>;

extern template class LibraryClipboard<ProgramLibraryKind>;
extern template class LibraryClipboard<ComboLibraryKind>;
extern template class LibraryClass<ProgramLibraryKind>;
extern template class LibraryClass<ComboLibraryKind>;

}  // namespace vx

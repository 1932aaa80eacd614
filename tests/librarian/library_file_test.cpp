// Library files: the bytes written, what loads back, the crafted files that
// must not load (or must load whole), the automatic files at start and quit,
// and Save As / Load As through the scripted dialogs.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include "app/app_open.h"
#include "base/app_module.h"
#include "base/atomic_file.h"
#include "base/file_helpers.h"
#include "base/kept_files.h"
#include "base/paths.h"
#include "base/quit_request.h"
#include "librarian/library_file.h"
#include "librarian/module_list.h"
#include "support/file_size_limit.h"
#include "support/record_blocks.h"
#include "support/start_up_fixture.h"
#include "support/temp_folder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using Module_List::C_LIB;
using Module_List::P_LIB;

// The label section of the default program labels, written out by hand.
const std::string kProgramLabels =
    "CATEGORY00- Not Assigned -CATEGORY01KeysCATEGORY02OrgansCATEGORY03StringsCATEGORY04Soft Lead"
    "CATEGORY05Bright LeadCATEGORY06Res LeadCATEGORY07SyncCATEGORY08Soft BassCATEGORY09Bright Bass"
    "CATEGORY10Res BassCATEGORY11Sub BassCATEGORY12BrassCATEGORY13InstrumentsCATEGORY14Evolution"
    "CATEGORY15MotionCATEGORY16SynthCATEGORY17VoxCATEGORY18BellsCATEGORY19Sound FXCATEGORY20Sequence"
    "CATEGORY21PercussionCATEGORY22NoiseCATEGORY23Sound FXCATEGORY24CATEGORY25CATEGORY26CATEGORY27"
    "CATEGORY28CATEGORY29CATEGORY30";
const std::string kComboTail =
    "CATEGORY24HarmonicsCATEGORY25RingCATEGORY26NoiseCATEGORY27CATEGORY28Bright BassCATEGORY29Res Bass"
    "CATEGORY30Sub Bass";
const std::string kStart = "Doviz  Libr >";
const std::string kEnd = "< Doviz  Libr";

std::string text(const Bytes& b) { return std::string(b.begin(), b.end()); }

template <class Library>
Bytes recordOf(std::uint8_t seed, long long cat, const std::string& name) {
    Bytes r = test::counting(static_cast<std::size_t>(Library::ItemSize), seed);
    std::string field = name;
    field.resize(kNameLength, ' ');
    std::copy(field.begin(), field.end(), r.begin() + kNamePos);
    r[Library::kCategoryByte] = static_cast<std::uint8_t>(cat);
    return r;
}

// A program library's file of that many programs, spread over five categories.
std::string libraryOf(int programs, std::uint8_t seed) {
    Library_pClass lib;
    for (int i = 0; i < programs; ++i) {
        Bytes r = recordOf<Library_pClass>(static_cast<std::uint8_t>(seed + i), 0, "P" + std::to_string(i));
        lib.AddItem(r, i % 5);
    }
    return text(lib.file_Collect());
}

class LibraryFiles : public test::StartUpFixture {
protected:
    // Every stored record, category by category, and labels 0-30.
    template <class Library>
    static std::vector<Bytes> contentsOf(const Library& lib) {
        std::vector<Bytes> all;
        for (long long c = 0; c <= 30; ++c) {
            for (long long i = 0; i < lib.getCatSize(c); ++i) all.push_back(lib.getItem(i, c));
            all.emplace_back(lib.Cat_Label[static_cast<std::size_t>(c)].begin(),
                             lib.Cat_Label[static_cast<std::size_t>(c)].end());
        }
        return all;
    }
};

TEST_F(LibraryFiles, WritesTheMarkerFramedFormatByteForByte) {
    EXPECT_EQ(text(P_LIB.file_Collect()), kStart + kEnd + kProgramLabels);
    EXPECT_EQ(P_LIB.file_Collect().size(), 520u);
    std::string comboLabels = kProgramLabels.substr(0, kProgramLabels.find("CATEGORY24")) + kComboTail;
    EXPECT_EQ(text(C_LIB.file_Collect()), kStart + kEnd + comboLabels);
    EXPECT_EQ(C_LIB.file_Collect().size(), 565u);

    Bytes one = recordOf<Library_pClass>(1, 3, "One");
    P_LIB.AddItem(one, 3);
    EXPECT_EQ(P_LIB.file_Collect().size(), 920u);
    EXPECT_EQ(text(P_LIB.file_Collect()), kStart + text(one) + kEnd + kProgramLabels);
    Bytes two = recordOf<Library_pClass>(2, 0, "Two");
    P_LIB.AddItem(two, 0);
    EXPECT_EQ(text(P_LIB.file_Collect()), kStart + text(two) + text(one) + kEnd + kProgramLabels)
        << "records go category by category";
    EXPECT_EQ(P_LIB.file_Collect().size(), 1320u);
    Bytes combo = recordOf<Library_cClass>(3, 24, "Combo");
    C_LIB.AddItem(combo, 24);
    EXPECT_EQ(C_LIB.file_Collect().size(), 1589u);
    // Its digest is the collected file's, made without collecting it.
    EXPECT_EQ(P_LIB.file_Digest(), digestOf(P_LIB.file_Collect()));
    EXPECT_EQ(C_LIB.file_Digest(), digestOf(C_LIB.file_Collect()));
    EXPECT_NE(P_LIB.file_Digest(), Library_pClass{}.file_Digest());
}

template <class Library>
class LibraryRoundTrip : public LibraryFiles {};
using Twins = ::testing::Types<Library_pClass, Library_cClass>;
TYPED_TEST_SUITE(LibraryRoundTrip, Twins);

template <class Library>
Library& theLibrary() {
    if constexpr (std::is_same_v<Library, Library_pClass>)
        return P_LIB;
    else
        return C_LIB;
}

TYPED_TEST(LibraryRoundTrip, ASavedLibraryLoadsBackWholeIntoAnEmptyOne) {
    auto& lib = theLibrary<TypeParam>();
    const std::pair<std::uint8_t, long long> placed[] = {{1, 0}, {2, 5}, {3, 5}, {4, 26}, {5, 30}, {6, 5}, {7, 29}};
    for (auto [seed, cat] : placed) {
        Bytes r = recordOf<TypeParam>(seed, 0, "Rec " + std::to_string(seed));
        ASSERT_TRUE(lib.AddItem(r, cat));
    }
    ASSERT_TRUE(lib.setLabel(3, "Changed"));
    ASSERT_TRUE(lib.setLabel(4,
                             "Gr\xC3\xB6\xC3\x9F"
                             "e \xE2\x99\xAA"));
    ASSERT_TRUE(lib.setLabel(6, ""));
    ASSERT_TRUE(lib.setLabel(27, "Not read back"));
    auto expected = this->contentsOf(lib);

    ASSERT_TRUE(saveFileAtomically(this->file("lib"), lib.file_Collect()));
    Module_List::reset();
    const auto bytes = readWholeFile(this->file("lib"));
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(lib.file_Load(text(*bytes)));

    // An empty label comes back as its default; 26-30 keep the constructor's.
    const auto at = [](long long cat) { return static_cast<std::size_t>(cat); };
    (void)at;
    EXPECT_EQ(lib.Cat_Label[6], TypeParam::Default_Category(6));
    EXPECT_EQ(lib.Cat_Label[27], TypeParam::Default_Category(27));
    lib.Cat_Label[6] = "";
    lib.Cat_Label[27] = "Not read back";
    EXPECT_EQ(this->contentsOf(lib), expected);
    EXPECT_EQ(lib.getItem(1, 5), recordOf<TypeParam>(3, 5, "Rec 3")) << "order within a category kept";

    // Loading appends: a second load holds every record twice.
    EXPECT_TRUE(lib.file_Load(text(*bytes)));
    EXPECT_EQ(lib.getCatSize(5), 6);
    EXPECT_EQ(lib.getItem(3, 5), recordOf<TypeParam>(2, 5, "Rec 2"));
}

TEST_F(LibraryFiles, CraftedFilesLoadWholeOrNotAtAll) {
    const std::size_t R = 400;
    auto rec = [](std::uint8_t seed, long long cat, const std::string& name = "") {
        return text(recordOf<Library_pClass>(seed, cat, name));
    };
    auto withLabel2 = [](const std::string& label) {
        std::string s = kProgramLabels;
        const auto at = s.find("CATEGORY02") + 10;
        return s.replace(at, std::string("Organs").size(), label);
    };
    std::string oddCat = rec(9, 4);
    oddCat[117] = 31;
    std::string recordWithMarker = rec(2, 6, kEnd);
    std::string recordWithHeader = rec(3, 6, "CATEGORY00xxxxxx");

    struct Row {
        const char* what;
        std::string file;
        bool loads;
        long long added;     // records added to category 6
        std::string label2;  // after the load
    };
    const Row rows[] = {
        {"a name holding the end marker", kStart + rec(1, 6) + recordWithMarker + rec(4, 6) + kEnd + withLabel2("Two"),
         true, 3, "Two"},
        {"a label holding the end marker", kStart + rec(1, 6) + kEnd + withLabel2(kEnd), true, 1, kEnd},
        {"a record named like a header", kStart + recordWithHeader + kEnd + withLabel2("Two"), true, 1, "Two"},
        {"a partial record", kStart + rec(1, 6) + rec(2, 6) + std::string(200, 'x') + kEnd + kProgramLabels, false, 0,
         "Mine"},
        {"a category byte of 31 last", kStart + rec(1, 6) + oddCat + kEnd + withLabel2("Two"), false, 0, "Mine"},
        {"one blank in the start marker", "Doviz Libr >" + rec(1, 6) + kEnd + kProgramLabels, false, 0, "Mine"},
        {"truncated before the end marker", kStart + rec(1, 6) + rec(2, 6).substr(0, 100), false, 0, "Mine"},
        {"records without labels", kStart + rec(1, 6) + rec(2, 6) + kEnd, true, 2, "Mine"},
        {"an empty library with changed labels", kStart + kEnd + withLabel2("Two"), true, 0, "Two"},
        {"shorter than two markers", kStart + kEnd.substr(0, 12), false, 0, "Mine"},
        {"nothing", "", false, 0, "Mine"},
        {"an end marker followed by other bytes", kStart + rec(1, 6) + kEnd + "garbage", false, 0, "Mine"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Module_List::reset();
        P_LIB.setLabel(2, "Mine");
        Bytes kept = recordOf<Library_pClass>(50, 6, "Kept");
        P_LIB.AddItem(kept, 6);
        EXPECT_EQ(P_LIB.file_Load(row.file), row.loads);
        EXPECT_EQ(P_LIB.getCatSize(6), 1 + row.added);
        EXPECT_EQ(P_LIB.getItem(0, 6), kept) << "records already there stay first";
        EXPECT_EQ(P_LIB.Cat_Label[2], row.label2);
        EXPECT_EQ(P_LIB.Cat_Label[1], "Keys");
        for (long long c = 0; c <= 30; ++c)
            if (c != 6) {
                EXPECT_EQ(P_LIB.getCatSize(c), 0) << c;
            }
    }
    (void)R;
}

TEST_F(LibraryFiles, TheOldMarkerCutterIsKeptWithItsMeaning) {
    using LibraryFile::GET_DATA_FROM_BLOCK;
    EXPECT_EQ(GET_DATA_FROM_BLOCK("<<", ">>", "ab<<inner>>cd"), "inner");
    EXPECT_EQ(GET_DATA_FROM_BLOCK("<<", ">>", ">>ab<<x"), "");     // end found before start: empty
    EXPECT_EQ(GET_DATA_FROM_BLOCK("<<", "->", "<<->x->"), "->x");  // the end is looked for from offset 4
    EXPECT_EQ(GET_DATA_FROM_BLOCK("<<", ">>", "no markers"), "");
}

// A well-formed file of exactly `size` bytes whose label 1 fills the rest.
std::string autoFileOf(std::size_t size) {
    const std::string frame = kStart + kEnd + "CATEGORY00" + "CATEGORY01";
    return frame + std::string(size - frame.size() - 10, 'L') + "CATEGORY02";
}

TEST_F(LibraryFiles, AutomaticFilesLoadAtStartAndUnloadableOnesAreKeptAside) {
    const std::string name = Library_pClass::kAutoFile;
    const std::string aside = name + ".unreadable";
    struct Row {
        const char* what;
        std::string file;
        bool loads;
    } const rows[] = {
        {"100 bytes", autoFileOf(100), true},
        {"99 bytes", autoFileOf(99), false},
        {"not a library file", std::string(600, 'x'), false},
        {"a refused category byte", kStart + text(recordOf<Library_pClass>(1, 40, "Bad")) + kEnd + kProgramLabels,
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        resetAll();
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        put(name, row.file);
        dialogs.clear();

        testing::internal::CaptureStderr();
        P_LIB.Constructor();
        const std::string said = testing::internal::GetCapturedStderr();
        clock.advance(0);
        if (row.loads) {
            EXPECT_EQ(P_LIB.Cat_Label[1], std::string(100 - 56, 'L'));
            EXPECT_TRUE(said.empty());
            EXPECT_TRUE(dialogs.messages().empty());
            EXPECT_FALSE(fs::exists(file(aside)));
            continue;
        }
        EXPECT_EQ(P_LIB.Cat_Label[1], "Keys");
        EXPECT_EQ(contents(aside), row.file) << "the file is kept whole beside";
        EXPECT_FALSE(fs::exists(file(name)));
        EXPECT_NE(said.find(file(aside).string()), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_NE(dialogs.messages()[0].find(file(aside).string()), std::string::npos);
        clock.advance(100);
        EXPECT_EQ(dialogs.messages().size(), 1u) << "told once";

        // The next quit writes a fresh file beside the kept one.
        P_LIB.PreSave_Lib();
        EXPECT_EQ(contents(name), kStart + kEnd + kProgramLabels);
        EXPECT_EQ(contents(aside), row.file);
    }
}

// Another program rewrites the automatic file while the start loads it (cp,
// a restore, a sync tool): between the file's opening and its read. The
// library loads whole, as the file was or as it now is, or the start tells
// it could not be read, or that it stayed empty; nothing stops the editor.
TEST_F(LibraryFiles, ALibraryChangedWhileTheStartLoadsItLoadsWholeOrIsTold) {
    // 50 programs: the file spans several pages, so a cut leaves whole pages behind.
    const std::string was = libraryOf(50, 1);
    const std::string now = libraryOf(3, 100);
    const fs::path path = file(Library_pClass::kAutoFile);
    struct Row {
        const char* what;
        std::function<void()> meanwhile;
        std::optional<std::string> loaded;  // the library's file afterwards; nothing when told
        const char* told = "";
    } const rows[] = {
        {"cut inside the records", [&] { ASSERT_EQ(::truncate(path.c_str(), was.size() / 2), 0); }, std::nullopt,
         "does not load"},
        {"cut to nothing", [&] { ASSERT_EQ(::truncate(path.c_str(), 0), 0); }, std::nullopt, "stayed empty"},
        {"rewritten in place, smaller", [&] { test::rewriteInPlace(path, now); }, now},
        {"rewritten in place with the same bytes", [&] { test::rewriteInPlace(path, was); }, was},
        {"removed", [&] { fs::remove(path); }, was},
        {"replaced by a save", [&] { ASSERT_TRUE(saveFileAtomically(path, now)); }, was},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        resetAll();
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        put(Library_pClass::kAutoFile, was);
        dialogs.clear();
        beforeMappedRead = row.meanwhile;
        testing::internal::CaptureStderr();
        P_LIB.Constructor();
        testing::internal::GetCapturedStderr();
        beforeMappedRead = nullptr;
        clock.advance(0);
        if (row.loaded) {
            EXPECT_TRUE(text(P_LIB.file_Collect()) == *row.loaded) << "loaded whole";
            EXPECT_TRUE(dialogs.messages().empty());
            continue;
        }
        EXPECT_EQ(text(P_LIB.file_Collect()), libraryOf(0, 0)) << "starts empty";
        ASSERT_EQ(dialogs.messages().size(), 1u);
        EXPECT_NE(dialogs.messages()[0].find(row.told), std::string::npos) << dialogs.messages()[0];
    }
}

// Another program saves the library in place just as the start reads it, or
// had just begun to when the start came: the file cut to nothing, then
// written again, soon or late, whole or in pieces. The start reads it again
// for a while on the scheduler's clock, until it loads: it loads the whole
// library; or a part that does not load by then is kept aside, and its late
// pieces land in the kept file; or it stays empty and the start says so, and the other
// program's save, when it comes, stays. The quit never puts an empty library
// over the other program's.
TEST_F(LibraryFiles, ALibraryCutToNothingAsTheStartReadsItLoadsWholeOrIsKeptOrToldEmpty) {
    const std::string was = libraryOf(50, 1);
    const std::string name = Library_pClass::kAutoFile;
    const std::string aside = name + ".unreadable";
    using Pieces = std::vector<test::SlowInPlaceSave::Piece>;
    enum class Start { Loads, KeptAside, FoundEmpty };
    struct Row {
        const char* what;
        bool cutBeforeStart;
        Pieces pieces;
        Start start;
    } const rows[] = {
        {"written whole 300 ms later", false, {{300, was.size()}}, Start::Loads},
        {"written in two pieces 100 ms apart", false, {{200, was.size() / 2}, {300, was.size()}}, Start::Loads},
        // Two reads that agree on a half that does not load take nothing.
        {"half written, the rest only after a second",
         false,
         {{200, was.size() / 2}, {1200, was.size()}},
         Start::Loads},
        {"half written, the rest only after 2 s", false, {{200, was.size() / 2}, {2000, was.size()}}, Start::KeptAside},
        {"written only after 5 s", false, {{5000, was.size()}}, Start::FoundEmpty},
        {"never written again", false, {}, Start::FoundEmpty},
        {"found empty at the start, written whole 300 ms later", true, {{300, was.size()}}, Start::Loads},
        {"found empty at the start for good", true, {}, Start::FoundEmpty},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        resetAll();
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        put(name, was);
        dialogs.clear();
        test::SlowInPlaceSave save(was, row.pieces);
        if (row.cutBeforeStart) save.begin(file(name));
        const std::int64_t start = clock.nowMs();
        const auto pausedBefore = clock.pausedMs();
        beforeMappedRead = [&] { save.begin(file(name)); };
        beforeWholeFileRead = [&] { save.writeBy(clock.nowMs() - start); };
        testing::internal::CaptureStderr();
        P_LIB.Constructor();
        const std::string said = testing::internal::GetCapturedStderr();
        beforeMappedRead = nullptr;
        beforeWholeFileRead = nullptr;
        EXPECT_LE(clock.pausedMs() - pausedBefore, kChangedReadWindowMs);
        clock.advance(0);
        switch (row.start) {
            case Start::Loads:
                EXPECT_TRUE(text(P_LIB.file_Collect()) == was) << "loaded whole";
                EXPECT_TRUE(said.empty()) << said;
                EXPECT_TRUE(dialogs.messages().empty());
                break;
            case Start::KeptAside:
                EXPECT_EQ(text(P_LIB.file_Collect()), libraryOf(0, 0)) << "starts empty";
                EXPECT_EQ(dialogs.messages(), std::vector<std::string>{collectionSetAside(
                                                  "the program library", file(name).string(), file(aside), "empty")});
                break;
            case Start::FoundEmpty:
                EXPECT_EQ(text(P_LIB.file_Collect()), libraryOf(0, 0)) << "starts empty";
                EXPECT_TRUE(said.empty()) << said;
                EXPECT_EQ(dialogs.messages(),
                          std::vector<std::string>{foundEmpty("the program library", file(name).string())});
                break;
        }
        // The other program ends its save, then the editor quits.
        save.writeBy(std::numeric_limits<std::int64_t>::max());
        ASSERT_TRUE(P_LIB.PreSave_Lib());
        if (row.start == Start::KeptAside) {
            EXPECT_TRUE(contents(aside) == save.whole()) << "the other program's save is kept whole";
            EXPECT_EQ(contents(name), libraryOf(0, 0)) << "the empty library is written beside it";
            continue;
        }
        EXPECT_FALSE(fs::exists(file(aside)));
        // The other program's save stays; with none, the run's empty library is written.
        EXPECT_TRUE(contents(name) == (row.pieces.empty() ? libraryOf(0, 0) : was));
    }
}

// Another program saves the library in place again and again as the editor
// starts, its last save coming before, about or after the end of the start's
// window: the start loads that library once it stands still, or else leaves
// the file in its place, where that program's saves go on, and never saves
// over it; the quit never puts an empty library there.
TEST_F(LibraryFiles, ALibraryAnotherProgramKeepsSavingAcrossTheEndOfTheStartsWindowStaysInItsPlace) {
    const std::string was = libraryOf(50, 1);
    const std::string theirs = libraryOf(300, 7);
    const std::string name = Library_pClass::kAutoFile;
    int loaded = 0;
    int leftInPlace = 0;
    for (std::int64_t lastSaveMs = kChangedReadWindowMs - 500; lastSaveMs <= kChangedReadWindowMs + 500;
         lastSaveMs += 25) {
        SCOPED_TRACE(lastSaveMs);
        resetAll();
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        put(name, was);
        dialogs.clear();
        test::RepeatedInPlaceSaves saves(theirs, lastSaveMs + 1);
        saves.begin(file(name));
        const std::int64_t start = clock.nowMs();
        beforeMappedRead = [&] { saves.saveBy(clock.nowMs() - start); };
        beforeWholeFileRead = beforeMappedRead;
        testing::internal::CaptureStderr();
        P_LIB.Constructor();
        testing::internal::GetCapturedStderr();
        beforeMappedRead = nullptr;
        beforeWholeFileRead = nullptr;
        clock.advance(0);
        if (text(P_LIB.file_Collect()) == theirs) {
            ++loaded;
            EXPECT_TRUE(dialogs.messages().empty());
        } else {
            ++leftInPlace;
            EXPECT_EQ(text(P_LIB.file_Collect()), libraryOf(0, 0)) << "starts empty";
            EXPECT_EQ(dialogs.messages(),
                      std::vector<std::string>{collectionSetAside("the program library", file(name).string(), {},
                                                                  "empty", Seen{Seen::StillSaving, {}})});
        }
        ASSERT_TRUE(P_LIB.PreSave_Lib());
        EXPECT_TRUE(contents(name) == theirs) << "the other program's library stays in its place";
        EXPECT_FALSE(fs::exists(file(name + ".unreadable")));
    }
    EXPECT_GT(loaded, 0);
    EXPECT_GT(leftInPlace, 0) << "last saves on both sides of the window's end";
}

// Another program replaces the library by rename with its own version: the
// same programs without their category labels, so its bytes begin the run's
// copy. A new file that loads is that program's save, never a cut one: it
// stays when the run changed nothing, and is kept as another version when it did.
TEST_F(LibraryFiles, ALabelLessLibraryArrivingByRenameStaysOrIsKeptAsAnotherVersionNeverAsCut) {
    const std::string name = Library_pClass::kAutoFile;
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed ? "changed in the run" : "unchanged");
        resetAll();
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        put(name, libraryOf(50, 1));
        P_LIB.Constructor();
        clock.advance(0);
        const std::string mine = text(P_LIB.file_Collect());
        const std::string labelLess = mine.substr(0, mine.rfind(kEnd) + kEnd.size());
        ASSERT_LT(labelLess.size(), mine.size());
        {
            Library_pClass probe;
            ASSERT_TRUE(probe.file_Load(Bytes(labelLess.begin(), labelLess.end()))) << "it loads";
        }
        put(name, labelLess);
        Bytes added = recordOf<Library_pClass>(200, 0, "Added");
        if (changed) ASSERT_TRUE(P_LIB.AddItem(added, 2));
        dialogs.clear();
        ASSERT_TRUE(P_LIB.PreSave_Lib());
        const std::vector<std::string> told = KeptFiles::takeSetAside();
        EXPECT_FALSE(fs::exists(file(name + ".unreadable")));
        if (!changed) {
            EXPECT_TRUE(contents(name) == labelLess) << "the other program's save stays";
            EXPECT_FALSE(fs::exists(file(name + kOtherVersionSuffix)));
            EXPECT_EQ(told, std::vector<std::string>{});
        } else {
            EXPECT_TRUE(contents(name) == text(P_LIB.file_Collect()));
            EXPECT_TRUE(contents(name + kOtherVersionSuffix) == labelLess);
            EXPECT_EQ(told, std::vector<std::string>{changedElsewhere("the program library", file(name).string(),
                                                                      file(name + kOtherVersionSuffix))});
        }
    }
}

TEST_F(LibraryFiles, AnEmptyAutomaticFileIsToldAndKeptAsideAtQuit) {
    put(Library_cClass::kAutoFile, "");
    C_LIB.Constructor();
    clock.advance(0);
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{foundEmpty("the combo library", file(Library_cClass::kAutoFile).string())});
    C_LIB.PreSave_Lib();
    EXPECT_EQ(contents(Library_cClass::kAutoFile).size(), 565u);
    // Moved aside first, never renamed over: a save begun in it goes on there.
    EXPECT_EQ(contents(std::string(Library_cClass::kAutoFile) + kOtherVersionSuffix), "");
    EXPECT_FALSE(fs::exists(file(std::string(Library_cClass::kAutoFile) + ".unreadable")));
}

TEST_F(LibraryFiles, RecordsAndLabelsComeBackAfterQuitAndStart) {
    App::Event_Open();
    Bytes p = recordOf<Library_pClass>(1, 0, "Kept Program");
    Bytes c = recordOf<Library_cClass>(2, 0, "Kept Combo");
    P_LIB.AddItem(p, 8);
    C_LIB.AddItem(c, 28);
    P_LIB.setLabel(8, "Low End");
    C_LIB.setLabel(0, "Unsorted");
    Additions_Module::QuitConfirmed();

    resetAll();
    EXPECT_EQ(P_LIB.getCatSize(8), 0);
    App::Event_Open();
    EXPECT_EQ(P_LIB.getItem(0, 8), p);
    EXPECT_EQ(C_LIB.getItem(0, 28), c);
    EXPECT_EQ(P_LIB.Cat_Label[8], "Low End");
    EXPECT_EQ(C_LIB.Cat_Label[0], "Unsorted");
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(LibraryFiles, SaveAsOffersTheDialogOnlyForALibraryWithRecords) {
    // Nothing to save: no dialog at all.
    EXPECT_FALSE(P_LIB.file_Save_Library_As(""));
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Nothing to save."});
    EXPECT_EQ(dialogs.asked().size(), 1u);

    // One program in a category the new-library question ignores still saves.
    Bytes one = recordOf<Library_pClass>(1, 0, "Solo");
    P_LIB.AddItem(one, 27);
    dialogs.answerFile((folder / "mine").string());
    EXPECT_TRUE(P_LIB.file_Save_Library_As(""));
    const auto& save = dialogs.asked().back();
    EXPECT_EQ(save.kind, "save");
    EXPECT_EQ(save.text, "Save Zezu4 Program Library");
    EXPECT_EQ(save.options, std::vector<std::string>{"Program Library (*.t4l)"});
    EXPECT_EQ(contents("mine.t4l"), text(P_LIB.file_Collect()));

    // The extension is the real suffix, in any case.
    struct {
        const char* chosen;
        const char* written;
    } const names[] = {{"a.t4l", "a.t4l"}, {"b.T4L", "b.T4L"}, {"ct4l", "ct4l.t4l"}, {"d.t4l.bak", "d.t4l.bak.t4l"}};
    for (const auto& n : names) {
        dialogs.answerFile((folder / n.chosen).string());
        EXPECT_TRUE(P_LIB.file_Save_Library_As("x"));
        EXPECT_TRUE(fs::exists(file(n.written))) << n.chosen;
    }

    // Cancel.
    dialogs.answerFile(std::nullopt);
    EXPECT_FALSE(P_LIB.file_Save_Library_As(""));

    // A failed write says so with the system's reason, in the wording of
    // every save, and leaves the old file whole.
    const std::string before = contents("mine.t4l");
    P_LIB.AddItem(one, 3);
    dialogs.answerFile((folder / "mine.t4l").string());
    {
        test::FileSizeLimit full(before.size());
        EXPECT_FALSE(P_LIB.file_Save_Library_As(""));
    }
    EXPECT_EQ(contents("mine.t4l"), before);
    ASSERT_EQ(dialogs.messages().size(), 2u);
    EXPECT_EQ(dialogs.messages()[1], "Could not save " + (folder / "mine.t4l").string() + ": File too large.");

    // The combo library's own title and type.
    Bytes combo = recordOf<Library_cClass>(1, 0, "Combo");
    C_LIB.AddItem(combo, 1);
    dialogs.answerFile((folder / "combos").string());
    EXPECT_TRUE(C_LIB.file_Save_Library_As(""));
    EXPECT_EQ(dialogs.asked().back().text, "Save Zezu4 Combo Library");
    EXPECT_EQ(dialogs.asked().back().options, std::vector<std::string>{"Doviz Combo Library (*.t4cl)"});
    EXPECT_EQ(contents("combos.t4cl"), text(C_LIB.file_Collect()));
}

TEST_F(LibraryFiles, LoadAsReadsTheChosenFileAndRefusesWhatCannotBeALibrary) {
    Bytes one = recordOf<Library_cClass>(1, 0, "Combo");
    C_LIB.AddItem(one, 2);
    const std::string whole = text(C_LIB.file_Collect());
    put("whole.t4cl", whole);
    put("short.t4cl", whole.substr(0, 399));
    put("empty.t4cl", "");
    Module_List::reset();

    struct {
        std::optional<std::string> chosen;
        bool loads;
    } const rows[] = {
        {std::nullopt, false},
        {(folder / "short.t4cl").string(), false},
        {(folder / "empty.t4cl").string(), false},
        {(folder / "missing.t4cl").string(), false},
        {folder.path().string(), false},  // a folder
        {(folder / "whole.t4cl").string(), true},
    };
    for (const auto& row : rows) {
        dialogs.clear();
        dialogs.answerFile(row.chosen);
        EXPECT_EQ(C_LIB.file_Load_Library_As(), row.loads) << row.chosen.value_or("cancel");
        EXPECT_EQ(dialogs.asked().front().text, "Load Zezu4 Combo Library");
        EXPECT_EQ(dialogs.asked().front().options, std::vector<std::string>{"Doviz Combo Library (*.t4cl)"});
    }
    // What could not be read is named with the reason.
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{});  // the whole file, last
    for (const auto& [chosen, reason] :
         {std::pair<std::string, std::string>{(folder / "empty.t4cl").string(), "The file is empty"},
          {(folder / "missing.t4cl").string(), "No such file or directory"},
          {folder.path().string(), "Is a directory"}}) {
        dialogs.clear();
        dialogs.answerFile(chosen);
        EXPECT_FALSE(C_LIB.file_Load_Library_As());
        EXPECT_EQ(dialogs.messages(),
                  std::vector<std::string>{"Could not read " + chosen + ": " + reason + ". Nothing was loaded."});
    }
    EXPECT_EQ(C_LIB.getCatSize(2), 1);
    EXPECT_EQ(C_LIB.getItem(0, 2), one);

    // The open routine itself tells a cancel from a file that gives nothing.
    struct Open {
        std::optional<std::string> chosen;
        std::optional<Bytes> bytes;
    };
    const std::vector<Open> opens = {
        {std::nullopt, std::nullopt},
        {(folder / "empty.t4cl").string(), std::nullopt},
        {(folder / "whole.t4cl").string(), Bytes(whole.begin(), whole.end())},
        {(folder / "missing.t4cl").string(), std::nullopt},
    };
    for (const Open& o : opens) {
        SCOPED_TRACE(o.chosen.value_or("cancel"));
        dialogs.answerFile(o.chosen);
        const auto file = Module_List::File_Load_As("T", {"F (*.x)", "G (*.y)"}, "");
        EXPECT_EQ(file.path, o.chosen);
        EXPECT_EQ(file.bytes, o.bytes);
        EXPECT_EQ(dialogs.asked().back().options, (std::vector<std::string>{"F (*.x)", "G (*.y)"}));
    }
}

TEST_F(LibraryFiles, PrintsTheTimeToSaveAndLoadTenThousandPrograms) {
    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < 10000; ++i) {
        Bytes r = recordOf<Library_pClass>(static_cast<std::uint8_t>(i), 0, "P" + std::to_string(i));
        P_LIB.AddItem(r, i % 31);
    }
    const auto start = Clock::now();
    ASSERT_TRUE(saveFileAtomically(file("big.t4l"), P_LIB.file_Collect()));
    const auto saved = Clock::now();
    Module_List::reset();
    const auto bytes = readWholeFile(file("big.t4l"));
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(P_LIB.file_Load(text(*bytes)));
    const auto loaded = Clock::now();
    long long total = 0;
    for (long long c = 0; c <= 30; ++c) total += P_LIB.getCatSize(c);
    EXPECT_EQ(total, 10000);
    auto ms = [](auto d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::printf("10,000 programs: collect and save %.1f ms; read and load %.1f ms\n", ms(saved - start),
                ms(loaded - saved));
}

}  // namespace
}  // namespace vx

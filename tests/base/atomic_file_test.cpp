#include "base/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "base/paths.h"
#include "support/process_io.h"
#include "support/services_fixture.h"
#include "support/temp_folder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

fs::path freshDir(const std::string& name) {
    auto dir = fs::path(::testing::TempDir()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string contents(const fs::path& file) {
    auto back = readWholeFile(file);
    return back ? std::string(back->begin(), back->end()) : std::string("<nothing>");
}

int openDescriptors() { return static_cast<int>(std::distance(fs::directory_iterator("/proc/self/fd"), {})); }

TEST(AtomicFile, SaveReplacesTheWholeFileAndLeavesNoTemporary) {
    auto dir = freshDir("vx_atomic");
    auto file = dir / "durivezov.dat";
    ASSERT_TRUE(saveFileAtomically(file, std::string("old contents, longer")));
    ASSERT_TRUE(saveFileAtomically(file, std::string("new")));
    auto back = readWholeFile(file);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::string(back->begin(), back->end()), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
}

TEST(AtomicFile, FailedSaveKeepsTheOldFileAndSaysWhy) {
    auto dir = fs::path(::testing::TempDir()) / "vx_atomic_missing" / "no" / "such";
    std::string why;
    EXPECT_FALSE(saveFileAtomically(dir / "x.ini", std::string("data"), &why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(readWholeFile(dir / "x.ini"));
}

// A save or a rename that may go only where nothing is never replaces what
// arrived there: a file, a folder, or a link to nothing.
TEST(AtomicFile, WhereNothingIsASaveOrARenameNeverReplacesWhatIsThere) {
    auto dir = freshDir("vx_atomic_nothing");
    const fs::path place = dir / "t4proglib.ini";
    const fs::path moved = dir / "t4proglib.ini.other";
    ASSERT_TRUE(
        saveFileAtomically(place, std::vector<std::uint8_t>{'o', 'u', 'r', 's'}, nullptr, nullptr, Over::Nothing));
    EXPECT_EQ(contents(place), "ours") << "nothing was there";
    std::string why;
    errno = 0;
    EXPECT_FALSE(saveFileAtomically(place, std::vector<std::uint8_t>{'n', 'e', 'w'}, &why, nullptr, Over::Nothing));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_NE(why.find("File exists"), std::string::npos) << why;
    EXPECT_EQ(contents(place), "ours");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1) << "no temporary left";

    ASSERT_TRUE(saveFileAtomically(moved, std::string("theirs")));
    fs::create_directory(dir / "folder");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    for (const fs::path& taken : {moved, dir / "folder", dir / "dangling"}) {
        SCOPED_TRACE(taken.filename().string());
        EXPECT_EQ(renameWhereNothingIs(place, taken), EEXIST);
        EXPECT_EQ(contents(place), "ours");
    }
    EXPECT_EQ(contents(moved), "theirs");
    EXPECT_EQ(renameWhereNothingIs(place, dir / "free"), 0);
    EXPECT_EQ(contents(dir / "free"), "ours");
    EXPECT_FALSE(fs::exists(place));
    EXPECT_EQ(renameWhereNothingIs(dir / "folder", dir / "folder.unreadable"), 0) << "a folder moves too";
    EXPECT_TRUE(fs::is_directory(dir / "folder.unreadable"));
}

TEST(AtomicFile, SavesKeepModeFollowLinksAndNeverLeakAndReadsRefuseWhatIsNoFile) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir)> check;
    };
    const Case cases[] = {
        {"a private file stays private, and readable by its owner",
         [](const fs::path& dir) {
             auto file = dir / "t4prf.ini";
             ASSERT_TRUE(saveFileAtomically(file, std::string("old")));
             ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
             ASSERT_TRUE(saveFileAtomically(file, std::string("new")));
             struct stat st {};
             ASSERT_EQ(::stat(file.c_str(), &st), 0);
             EXPECT_EQ(st.st_mode & 07777, 0600u);
             EXPECT_EQ(contents(file), "new");
             // One its owner may not read is saved so that the owner can read it back.
             ASSERT_EQ(::chmod(file.c_str(), 0040), 0);
             ASSERT_TRUE(saveFileAtomically(file, std::string("again")));
             ASSERT_EQ(::stat(file.c_str(), &st), 0);
             EXPECT_EQ(st.st_mode & 07777, 0640u);
         }},
        {"a link's target gets the new bytes and the link stays a link",
         [](const fs::path& dir) {
             fs::create_directories(dir / "real");
             auto target = dir / "real" / "zvkvuvT4.ini";
             ASSERT_TRUE(saveFileAtomically(target, std::string("old")));
             fs::create_symlink("real/zvkvuvT4.ini", dir / "link.ini");
             fs::create_symlink("link.ini", dir / "link2.ini");  // a chain of links
             ASSERT_TRUE(saveFileAtomically(dir / "link2.ini", std::string("new")));
             EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link.ini")));
             EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link2.ini")));
             EXPECT_EQ(contents(target), "new");
             EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), {}), 1);  // no temporary left
         }},
        {"a link to a file not there yet creates the file, not a new plain file over the link",
         [](const fs::path& dir) {
             fs::create_symlink("later.ini", dir / "link.ini");
             ASSERT_TRUE(saveFileAtomically(dir / "link.ini", std::string("first")));
             EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link.ini")));
             EXPECT_EQ(contents(dir / "later.ini"), "first");
         }},
        {"a folder, a FIFO and a missing file read as nothing, at once",
         [](const fs::path& dir) {
             auto fifo = dir / "fifo";
             ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
             for (const fs::path& p : {dir, fifo, dir / "missing"}) {
                 auto read = std::async(std::launch::async, [p] { return readWholeFile(p); });
                 if (read.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
                     ADD_FAILURE() << p << " blocked";
                     // A writer lets a reader stuck in open go, so the test ends.
                     int w = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
                     if (w >= 0) ::close(w);
                 }
                 EXPECT_FALSE(read.get()) << p;
             }
         }},
        {"a failing sync closes the descriptor, keeps the old file and says why",
         [](const fs::path& dir) {
             auto file = dir / "bank.dat";
             ASSERT_TRUE(saveFileAtomically(file, std::string("old")));
             const int before = openDescriptors();
             std::string why;
             {
                 test::FailingSync failing;
                 for (int i = 0; i < 20; ++i) EXPECT_FALSE(saveFileAtomically(file, std::string("new"), &why));
             }
             EXPECT_EQ(openDescriptors(), before);
             EXPECT_NE(why.find("bank.dat"), std::string::npos) << why;
             EXPECT_EQ(contents(file), "old");
             EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(freshDir("vx_atomic_case"));
    }
}

// Whatever another program put ahead at a name a save or the data folder's
// write check tries (a link to a file elsewhere, a link to nothing, a file of
// its own, also at the pid-named temporary of before) is never opened: the
// next name is tried, and the place gets a plain file of the editor's own.
TEST(AtomicFile, ASaveOrTheFoldersWriteCheckNeverOpensWhatLiesAtANameItTries) {
    test::TempFolder dir;
    fs::create_directories(dir / "elsewhere");
    const fs::path victim = dir / "elsewhere" / "victim";
    ASSERT_TRUE(saveFileAtomically(victim, std::string("not the editor's")));
    const fs::path place = dir / "t4prf.ini";
    ASSERT_TRUE(saveFileAtomically(place, std::string("old")));
    auto plant = [&](const std::string& stem) {
        fs::create_symlink(victim, stem + "a");
        fs::create_symlink(dir / "elsewhere" / "new", stem + "b");
        ASSERT_TRUE(saveFileAtomically(stem + "c", std::string("theirs")));
    };
    plant(place.string() + ".tmp-");
    fs::create_symlink(victim, place.string() + ".tmp-" + std::to_string(::getpid()));
    const auto before = std::distance(fs::directory_iterator(dir.path()), {});
    auto untouched = [&] {
        EXPECT_EQ(contents(victim), "not the editor's");
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "elsewhere" / "new")));
        EXPECT_EQ(fs::read_symlink(place.string() + ".tmp-a"), victim);
        EXPECT_EQ(fs::read_symlink(place.string() + ".tmp-" + std::to_string(::getpid())), victim);
        EXPECT_EQ(contents(place.string() + ".tmp-c"), "theirs");
    };
    {
        test::ScriptedTempSuffixes names({"a", "b", "c", "d"});
        for (const char* bytes : {"new", "newer"}) {
            SCOPED_TRACE(bytes);
            ASSERT_TRUE(saveFileAtomically(place, std::string(bytes)));
            EXPECT_EQ(contents(place), bytes);
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(place)));
            untouched();
            EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), before) << "no temporary left";
        }
    }
    {
        // Every name taken: the save fails and says so, the old file whole.
        test::ScriptedTempSuffixes names({"a", "b", "c"});
        std::string why;
        errno = 0;
        EXPECT_FALSE(saveFileAtomically(place, std::string("lost?"), &why));
        EXPECT_EQ(errno, EEXIST);
        EXPECT_NE(why.find("t4prf.ini: File exists"), std::string::npos) << why;
        EXPECT_EQ(contents(place), "newer");
        untouched();
    }
    {
        const fs::path data = dir / "data";
        fs::create_directories(data);
        fs::create_symlink(victim, data / ".write-test");
        plant((data / ".write-test-").string());
        test::ScriptedTempSuffixes names({"a", "b", "c", "d"});
        setDataFolder(data);
        std::string why;
        EXPECT_TRUE(prepareDataFolder(why)) << why;
        setDataFolder({});
        EXPECT_EQ(contents(victim), "not the editor's");
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "elsewhere" / "new")));
        EXPECT_EQ(fs::read_symlink(data / ".write-test"), victim);
        EXPECT_EQ(std::distance(fs::directory_iterator(data), {}), 4) << "the check left nothing";
    }
}

// A save of the bytes the file already holds leaves it alone; any difference,
// or no file at all, writes it as a save always does.
TEST(AtomicFile, ASaveIfChangedWritesOnlyWhenTheFileDoesNotHoldTheBytes) {
    const std::vector<std::uint8_t> bytes(200000, 0x41);  // more than one read's piece
    auto differing = [&](std::size_t at) {
        auto other = bytes;
        other[at] = 0x42;
        return std::string(other.begin(), other.end());
    };
    struct Case {
        const char* name;
        std::optional<std::string> before;  // nothing: no file
        bool written;
    };
    const Case cases[] = {
        {"the same bytes", std::string(bytes.begin(), bytes.end()), false},
        {"no file", std::nullopt, true},
        {"an empty file", std::string(), true},
        {"one byte short", std::string(bytes.begin(), bytes.end() - 1), true},
        {"one byte more", std::string(bytes.begin(), bytes.end()) + "A", true},
        {"the first byte differs", differing(0), true},
        {"a byte in the second piece differs", differing(70000), true},
        {"the last byte differs", differing(bytes.size() - 1), true},
    };
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dir = freshDir("vx_atomic_if_changed");
        auto file = dir / "t4proglib.ini";
        if (c.before) {
            ASSERT_TRUE(saveFileAtomically(file, *c.before));
            fs::last_write_time(file, old);
        }
        std::string why;
        EXPECT_TRUE(saveFileIfChanged(file, bytes, &why)) << why;
        EXPECT_EQ(contents(file), std::string(bytes.begin(), bytes.end()));
        if (c.before) EXPECT_EQ(fs::last_write_time(file) != old, c.written);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), {}), 1);
    }

    // Through a link: the target is compared, and the link stays a link.
    auto dir = freshDir("vx_atomic_if_changed_link");
    ASSERT_TRUE(saveFileAtomically(dir / "real.ini", std::string("old")));
    fs::create_symlink("real.ini", dir / "link.ini");
    fs::last_write_time(dir / "real.ini", old);
    const std::vector<std::uint8_t> same{'o', 'l', 'd'}, changed{'n', 'e', 'w'};
    ASSERT_TRUE(saveFileIfChanged(dir / "link.ini", same));
    EXPECT_EQ(fs::last_write_time(dir / "real.ini"), old);
    ASSERT_TRUE(saveFileIfChanged(dir / "link.ini", changed));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir / "link.ini")));
    EXPECT_EQ(contents(dir / "real.ini"), "new");
}

TEST(AtomicFile, ADigestIsTheSameHoweverTheBytesComeAndChangesWithAnyByte) {
    std::vector<std::uint8_t> bytes(200000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>((i * 131 + i / 7) & 0xFF);
    const Digest whole = digestOf(bytes);
    EXPECT_EQ(whole.size, bytes.size());
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{7}, std::size_t{31}, std::size_t{32}, std::size_t{33}, std::size_t{65539}}) {
        SCOPED_TRACE(piece);
        Digester d;
        d.add(bytes.data(), 0);
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            d.add(bytes.data() + at, std::min(piece, bytes.size() - at));
        EXPECT_EQ(d.digest(), whole);
    }
    auto changed = [&](auto change) {
        auto other = bytes;
        change(other);
        return digestOf(other);
    };
    EXPECT_NE(changed([](auto& b) { b.pop_back(); }), whole);
    EXPECT_NE(changed([](auto& b) { b.push_back(0); }), whole);
    EXPECT_NE(changed([](auto& b) { b[0] ^= 1; }), whole);
    EXPECT_NE(changed([](auto& b) { b[70000] ^= 0x80; }), whole);
    EXPECT_NE(changed([](auto& b) { b.back() ^= 1; }), whole);
    EXPECT_NE(changed([](auto& b) { std::swap(b[100], b[101]); }), whole);
    EXPECT_NE(digestOf(std::string_view("a")), digestOf(std::string_view("b"))) << "a short tail counts too";
    EXPECT_NE(digestOf(std::string_view()), digestOf(std::string_view("", 1)));

    // A file's digest, read in pieces, a link followed; an absent file is told apart from one that is no file.
    auto dir = freshDir("vx_atomic_digest");
    ASSERT_TRUE(saveFileAtomically(dir / "real.ini", bytes));
    fs::create_symlink("real.ini", dir / "link.ini");
    fs::create_directory(dir / "folder");
    bool absent = true;
    EXPECT_EQ(digestOfFile(dir / "real.ini", &absent), whole);
    EXPECT_FALSE(absent);
    EXPECT_EQ(digestOfFile(dir / "link.ini"), whole);
    EXPECT_EQ(digestOfFile(dir / "gone.ini", &absent), std::nullopt);
    EXPECT_TRUE(absent);
    EXPECT_EQ(digestOfFile(dir / "folder", &absent), std::nullopt);
    EXPECT_FALSE(absent);
}

TEST(AtomicFile, ASaveSyncsTheFileAndThenItsFolder) {
    static std::vector<bool> synced;  // true: a folder
    synced.clear();
    syncDescriptor = [](int fd) {
        struct stat st {};
        ::fstat(fd, &st);
        synced.push_back(S_ISDIR(st.st_mode));
        return ::fsync(fd);
    };
    bool saved = saveFileAtomically(freshDir("vx_atomic_sync") / "x.ini", std::string("data"));
    syncDescriptor = ::fsync;
    EXPECT_TRUE(saved);
    EXPECT_EQ(synced, (std::vector<bool>{false, true}));
}

TEST(AtomicFile, AMappedFileHoldsTheFilesBytesAndRefusesWhatAReadRefuses) {
    auto dir = freshDir("vx_mapped");
    const std::string big(3 * 65536 + 17, 'k');
    for (const std::string& text : {std::string(), std::string("labels"), big}) {
        ASSERT_TRUE(saveFileAtomically(dir / "lib.ini", text));
        const int before = openDescriptors();
        {
            auto mapped = MappedFile::open(dir / "lib.ini");
            ASSERT_TRUE(mapped) << text.size();
            EXPECT_EQ(mapped->text(), text);
            // Replacing the file leaves the mapping as it was read.
            ASSERT_TRUE(saveFileAtomically(dir / "lib.ini", std::string("other")));
            EXPECT_EQ(mapped->text(), text);
        }
        EXPECT_EQ(openDescriptors(), before);
    }
    auto fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& p : {dir, fifo, dir / "missing"}) {
        std::string why;
        EXPECT_FALSE(MappedFile::open(p, &why)) << p;
        EXPECT_FALSE(why.empty()) << p;
    }
}

// What another program may do to a mapped file between its opening and its
// read: a cut page reads as zeros instead of raising a bus error, and any
// change answers false.
TEST(AtomicFile, AMappedFileCutOrChangedBeforeItsReadIsToldAndStopsNothing) {
    auto dir = freshDir("vx_mapped_cut");
    const fs::path file = dir / "lib.ini";
    std::string original(5 * 4096 + 300, ' ');
    for (std::size_t i = 0; i < original.size(); ++i) original[i] = static_cast<char>('a' + i % 26);
    const std::size_t cutAt = 4096 + 100;
    const std::string zeros(original.size(), '\0');
    struct Row {
        const char* what;
        std::function<void()> meanwhile;
        bool whole;
        std::string seen;
    } const rows[] = {
        {"left alone", [] {}, true, original},
        {"cut inside a page", [&] { ASSERT_EQ(::truncate(file.c_str(), cutAt), 0); }, false,
         original.substr(0, cutAt) + zeros.substr(cutAt)},
        {"cut to nothing", [&] { ASSERT_EQ(::truncate(file.c_str(), 0), 0); }, false, zeros},
        {"rewritten in place at the same size", [&] { test::rewriteInPlace(file, std::string(original.size(), 'z')); },
         false, std::string(original.size(), 'z')},
        {"grown", [&] { test::rewriteInPlace(file, original + "more"); }, false, original},
        {"removed", [&] { fs::remove(file); }, true, original},
        {"replaced by a save", [&] { ASSERT_TRUE(saveFileAtomically(file, std::string("other"))); }, true, original},
    };
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGBUS, nullptr, &before), 0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(saveFileAtomically(file, original));
        // An old modification time, so a change made now always shows.
        const struct timespec old[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), old, 0), 0);
        auto mapped = MappedFile::open(file);
        ASSERT_TRUE(mapped);
        beforeMappedRead = row.meanwhile;
        std::string seen;
        const bool whole = mapped->readWhole([&](std::string_view text) { seen.assign(text); }) ==
                           MappedFile::Read::Whole;
        beforeMappedRead = nullptr;
        EXPECT_EQ(whole, row.whole);
        EXPECT_TRUE(seen == row.seen);
        struct sigaction after {};
        ASSERT_EQ(::sigaction(SIGBUS, nullptr, &after), 0);
        EXPECT_EQ(after.sa_sigaction, before.sa_sigaction) << "the handler before the read is back";
        EXPECT_EQ(after.sa_flags, before.sa_flags);
    }
}

// Another program saving a file in place while it is read (cut to nothing,
// then written): the read is made again, on the scheduler's clock, until two
// reads agree on a file that is not empty, or refused after about 1.5 s.
class ChangedRead : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        savedClock_ = readClockUs;
        usPerMb = 0;
        readClockUs = [] {
            return usPerMb == 0 ? std::int64_t{0} : static_cast<std::int64_t>(test::processIo().read * usPerMb / kMb);
        };
    }
    void TearDown() override {
        readClockUs = savedClock_;
        beforeWholeFileRead = nullptr;
        ServicesFixture::TearDown();
    }

    static constexpr std::uint64_t kMb = 1024 * 1024;
    // The disk: a read takes this long for each MB this process reads; 0, no time at all.
    static inline std::uint64_t usPerMb = 0;

private:
    ClockFunction savedClock_ = nullptr;
};

// The pauses of a file that never settles: a last one would leave no time for a read.
constexpr int kWaitMs = kChangedReadWindowMs - kChangedReadPauseMs;

TEST_F(ChangedRead, AFileSavedWhileItIsReadIsReadAgainOnceItStandsStill) {
    test::TempFolder dir;
    const fs::path file = dir / "t4prf.ini";
    const std::string was(70000, 'w');
    const std::string now(90000, 'n');
    // A piece every pause, for longer than the reads wait.
    std::vector<test::SlowInPlaceSave::Piece> longSave;
    for (int at = 0; at <= kWaitMs + 500; at += kChangedReadPauseMs)
        longSave.push_back({at, static_cast<std::size_t>(10 + at)});
    struct Row {
        const char* what;
        std::optional<std::vector<test::SlowInPlaceSave::Piece>> save;  // nothing: the file is left alone
        std::optional<std::string> read;                                // nothing: refused as still changing
        int pausedMs;
    } const rows[] = {
        {"left alone", std::nullopt, was, 0},
        {"written whole during the read", std::vector<test::SlowInPlaceSave::Piece>{{0, now.size()}}, now, 200},
        {"written whole 300 ms later", std::vector<test::SlowInPlaceSave::Piece>{{300, now.size()}}, now, 500},
        {"written in three pieces",
         std::vector<test::SlowInPlaceSave::Piece>{{100, 1000}, {200, 70000}, {400, now.size()}}, now, 600},
        {"cut to nothing for good", std::vector<test::SlowInPlaceSave::Piece>{}, std::nullopt, kWaitMs},
        {"still being written when the wait ends", longSave, std::nullopt, kWaitMs},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(saveFileAtomically(file, was));
        test::SlowInPlaceSave save(now, row.save.value_or(std::vector<test::SlowInPlaceSave::Piece>{}));
        const std::int64_t start = clock.nowMs();
        const int pausedBefore = static_cast<int>(clock.pausedMs());
        if (row.save)
            beforeWholeFileRead = [&] {
                save.begin(file);
                save.writeBy(clock.nowMs() - start);
            };
        std::string why;
        const auto read = readWholeFile(file, &why);
        beforeWholeFileRead = nullptr;
        if (row.read) {
            ASSERT_TRUE(read) << why;
            EXPECT_TRUE(std::string(read->begin(), read->end()) == *row.read) << read->size();
        } else {
            EXPECT_FALSE(read);
            EXPECT_EQ(why, "The file kept changing while it was read");
        }
        EXPECT_EQ(static_cast<int>(clock.pausedMs()) - pausedBefore, row.pausedMs);
    }
}

TEST_F(ChangedRead, AFileSeenChangingIsTakenOnlyOnceTwoReadsAgreeAndNeverEmpty) {
    test::TempFolder dir;
    const fs::path file = dir / "lib.ini";
    for (const std::string& bytes : {std::string("settled"), std::string()}) {
        SCOPED_TRACE(bytes.size());
        ASSERT_TRUE(saveFileAtomically(file, bytes));
        const auto pausedBefore = clock.pausedMs();
        const auto read = readChangedFile(file);
        EXPECT_EQ(read.has_value(), !bytes.empty());
        EXPECT_EQ(clock.pausedMs() - pausedBefore, bytes.empty() ? kWaitMs : kChangedReadPauseMs);
    }
    EXPECT_FALSE(readWholeFile(dir / "missing"));
    EXPECT_FALSE(readChangedFile(dir / "missing"));
}

// A read of a file seen changing that takes nothing says what it saw last:
// a file empty at every read stayed empty; one emptied and written again by
// turns, or written on and on, kept changing, even when the last read found it
// empty; bytes that stand still but do not load stood still; a folder, or a
// file gone for good, is refused with the system's reason, the folder at once.
TEST_F(ChangedRead, AReadThatTakesNothingSaysWhatItSawLast) {
    test::TempFolder dir;
    const fs::path file = dir / "t4proglib.ini";
    using Ended = StampedRead::Ended;
    int reads = 0;
    struct Row {
        const char* what;
        std::function<void()> before;  // the file before the reads
        std::function<void()> meanwhile;
        Ended ended;
        std::string why;
        bool atOnce = false;
    } const rows[] = {
        {"empty at every read", [&] { ASSERT_TRUE(saveFileAtomically(file, std::string())); }, nullptr,
         Ended::StayedEmpty, "The file stayed empty while it was read"},
        {"emptied and written again by turns, empty at the last read",
         [&] { ASSERT_TRUE(saveFileAtomically(file, std::string())); },
         [&] {
             if (++reads % 2)
                 test::rewriteInPlace(file, "whole");
             else
                 test::rewriteInPlace(file, "");
         },
         Ended::KeptChanging, "The file kept changing while it was read"},
        {"written on and on", [&] { ASSERT_TRUE(saveFileAtomically(file, std::string("a"))); },
         [&] { test::rewriteInPlace(file, std::string(static_cast<std::size_t>(++reads), 'a')); }, Ended::KeptChanging,
         "The file kept changing while it was read"},
        {"standing still, not loading", [&] { ASSERT_TRUE(saveFileAtomically(file, std::string("cut"))); }, nullptr,
         Ended::StoodStill, "The file does not load"},
        {"a folder", [&] { fs::create_directory(file); }, nullptr, Ended::Refused, std::strerror(EISDIR), true},
        {"gone for good", [] {}, nullptr, Ended::Refused, std::strerror(ENOENT)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove_all(file);
        reads = 0;
        row.before();
        beforeWholeFileRead = row.meanwhile;
        const auto pausedBefore = clock.pausedMs();
        const StampedRead read = readStamped(file, true, [](const auto& bytes) { return bytes.size() > 5; });
        beforeWholeFileRead = nullptr;
        EXPECT_EQ(read.ended, row.ended);
        EXPECT_EQ(read.why, row.why);
        EXPECT_EQ(read.ended == Ended::StoodStill, read.bytes.has_value());
        // Gone is told apart from refused: a file removed is absent, not unreadable.
        EXPECT_EQ(read.missing, row.why == std::strerror(ENOENT));
        EXPECT_EQ(clock.pausedMs() - pausedBefore, row.atOnce ? 0 : kWaitMs);
    }
}

// Sets the file's modification time a second after the last time it did.
void touch(const fs::path& file) {
    static std::int64_t seconds = 1'000'000'000;
    ++seconds;
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// Another program saves the file again and again, touching it before every
// read: the reads end within the window however large the file is, and each
// gives up as soon as the file's stamp moved instead of reading on.
TEST_F(ChangedRead, AFileChangingBeforeEveryReadIsRefusedWithinTheWindowAfterReadingLittleOfItWhateverItsSize) {
    test::TempFolder dir;
    const fs::path file = dir / "durivezov.dat";
    constexpr int kMostReads = kChangedReadWindowMs / kChangedReadPauseMs;
    struct Row {
        const char* what;
        std::uint64_t size;
        std::uint64_t mostRead;
    } const rows[] = {
        {"64 KB: each read whole", 64 * 1024, kMostReads * 64 * 1024},
        {"40 MB: less than one whole read in all", 40 * kMb, 40 * kMb},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        ASSERT_TRUE(saveFileAtomically(file, std::string("x")));
        fs::resize_file(file, row.size);
        int reads = 0;
        beforeWholeFileRead = [&] {
            ++reads;
            touch(file);
        };
        const auto pausedBefore = clock.pausedMs();
        const auto ioBefore = test::processIo();
        std::string why;
        const auto read = readWholeFile(file, &why);
        const auto io = test::ioBetween(ioBefore, test::processIo());
        beforeWholeFileRead = nullptr;
        EXPECT_FALSE(read);
        EXPECT_EQ(why, "The file kept changing while it was read");
        EXPECT_LE(clock.pausedMs() - pausedBefore, kChangedReadWindowMs);
        EXPECT_LE(reads, kMostReads);
        EXPECT_LE(io.read, row.mostRead);
    }
}

// On a disk so slow that one read of the file takes longer than the window,
// the read of a file seen changing stops at the window's end: the reads and
// the pauses between them together take no longer than the window.
TEST_F(ChangedRead, AReadOfAChangingFileNeverGoesOnPastTheWindow) {
    test::TempFolder dir;
    const fs::path file = dir / "t4proglib.ini";
    constexpr std::uint64_t kSize = 40 * kMb;
    ASSERT_TRUE(saveFileAtomically(file, std::string("x")));
    fs::resize_file(file, kSize);
    struct Row {
        const char* what;
        std::uint64_t wholeReadMs;
        bool taken;
    } const rows[] = {
        {"half a second a read: two reads agree", 500, true},
        {"two seconds a read", 2000, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        usPerMb = row.wholeReadMs * 1000 / (kSize / kMb);
        const auto pausedBefore = clock.pausedMs();
        const auto ioBefore = test::processIo();
        std::string why;
        const auto read = readChangedFile(file, &why);
        const auto io = test::ioBetween(ioBefore, test::processIo());
        const std::uint64_t tookMs = io.read * row.wholeReadMs / kSize + (clock.pausedMs() - pausedBefore);
        EXPECT_EQ(read.has_value(), row.taken) << why;
        EXPECT_LE(tookMs, kChangedReadWindowMs + 10u);
        if (!row.taken) EXPECT_LT(io.read, kSize) << "the read was given up before its end";
    }
}

// The guard takes only the bus errors of its own read: any other still stops
// the editor, as it would without the guard.
TEST(AtomicFileDeathTest, ABusErrorOutsideTheGuardedReadStillStops) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto dir = freshDir("vx_mapped_other");
    const std::string bytes(3 * 4096, 'x');
    ASSERT_TRUE(saveFileAtomically(dir / "read.ini", bytes));
    ASSERT_TRUE(saveFileAtomically(dir / "other.ini", bytes));
    EXPECT_DEATH(
        {
            auto other = MappedFile::open(dir / "other.ini");
            auto read = MappedFile::open(dir / "read.ini");
            if (other && read && ::truncate((dir / "other.ini").c_str(), 0) == 0)
                read->readWhole([&](std::string_view) {
                    volatile char c = other->text()[2 * 4096];
                    (void)c;
                });
        },
        "");
}

// How a bus error that no guard takes ends the process: by its signal, or,
// under a sanitizer that keeps SIGBUS to itself, by the sanitizer's report.
bool endedByTheBusError(int status) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return WIFEXITED(status) && WEXITSTATUS(status) != 0;
#else
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGBUS;
#endif
}

// Guarded reads that overlap, nested on one thread or on two threads, put
// back the handler that was there before the first of them: a bus error
// after them ends the process, instead of coming back to the guard for ever.
TEST(AtomicFileDeathTest, ABusErrorAfterOverlappingGuardedReadsEndsTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto dir = freshDir("vx_mapped_overlap");
    const std::string bytes(3 * 4096, 'x');
    ASSERT_TRUE(saveFileAtomically(dir / "first.ini", bytes));
    ASSERT_TRUE(saveFileAtomically(dir / "second.ini", bytes));
    using Overlap = std::function<void(const MappedFile&, const MappedFile&)>;
    const Overlap nested = [](const MappedFile& first, const MappedFile& second) {
        first.readWhole([&](std::string_view) { second.readWhole([](std::string_view) {}); });
    };
    // The first read ends while the second, begun inside it, still runs.
    const Overlap onTwoThreads = [](const MappedFile& first, const MappedFile& second) {
        std::promise<void> secondBegun;
        std::promise<void> firstEnded;
        std::thread other;
        first.readWhole([&](std::string_view) {
            other = std::thread([&] {
                second.readWhole([&](std::string_view) {
                    secondBegun.set_value();
                    firstEnded.get_future().wait();
                });
            });
            secondBegun.get_future().wait();
        });
        firstEnded.set_value();
        other.join();
    };
    for (const auto& [what, overlap] :
         {std::pair{"nested on one thread", nested}, std::pair{"on two threads", onTwoThreads}}) {
        SCOPED_TRACE(what);
        ASSERT_TRUE(saveFileAtomically(dir / "other.ini", bytes));
        EXPECT_EXIT(
            {
                // A handler that takes the fault for ever is ended by another signal.
                ::alarm(10);
                auto first = MappedFile::open(dir / "first.ini");
                auto second = MappedFile::open(dir / "second.ini");
                auto other = MappedFile::open(dir / "other.ini");
                if (first && second && other) {
                    overlap(*first, *second);
                    if (::truncate((dir / "other.ini").c_str(), 0) == 0) {
                        volatile char c = other->text()[2 * 4096];
                        (void)c;
                    }
                }
                std::_Exit(0);
            },
            endedByTheBusError, "");
    }
}

}  // namespace
}  // namespace vx

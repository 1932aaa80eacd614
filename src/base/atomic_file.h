#pragma once
// Whole-file reads and atomic writes: a save goes to a new temporary file of
// its own beside the real file (a symbolic link is followed, not replaced),
// takes the old file's permissions, is flushed to disk, renamed over the old
// file, and the folder is flushed too, so a crash or power cut mid-save leaves
// the old file or the new one whole.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

// What tells a file changed: its size, modification time and inode (a save
// that renames over it gives a new one).
struct FileStamp {
    std::int64_t size = 0;
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileStamp&) const = default;
};
// The file's stamp now (a link followed); nothing when it is absent or cannot be looked at.
std::optional<FileStamp> stampAt(const std::filesystem::path& path);

// What a save may put its file over: anything at the path, or nothing (a
// file that arrived meanwhile, another program's save, stays: the save then
// fails with errno EEXIST).
enum class Over { Anything, Nothing };
// `written`, when given, gets the stamp of the file as written.
// `beforePlace` runs once the bytes are safe on disk, right before the
// rename, so what it clears the way of stays in place while they are written;
// false stops the save, with the reason it put in `why`.
bool saveFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                        std::string* why = nullptr, FileStamp* written = nullptr, Over over = Over::Anything,
                        const std::function<bool(std::string* why)>& beforePlace = {});
bool saveFileAtomically(const std::filesystem::path& path, const std::string& text, std::string* why = nullptr);
// As saveFileAtomically, but a file (a link followed) that already holds
// exactly these bytes is left alone, untouched, and the save answers true:
// the data folder's files are saved at every quit, mostly unchanged.
bool saveFileIfChanged(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
                       std::string* why = nullptr);
// Creates a file of our own for writing, `stem` followed by a fresh random
// suffix: exclusively, so a file or a link already at the name (one another
// program planted ahead) is never opened, and another name is tried then.
// The descriptor, the path in `made`; -1 with errno otherwise.
int createNewFile(const std::filesystem::path& stem, std::filesystem::path& made);
// The suffixes createNewFile tries, each new and hard to guess; tests script them.
using TempSuffixFunction = std::string (*)();
extern TempSuffixFunction tempSuffix;
// Renames `from` to `to` only where nothing has that name: 0, or the errno
// (EEXIST when something has). Never renames over a file another program may
// still be writing.
int renameWhereNothingIs(const std::filesystem::path& from, const std::filesystem::path& to);

// What a data file's save compares with instead of a copy of its bytes: their
// count and a 64-bit hash of them.
struct Digest {
    std::uint64_t size = 0;
    std::uint64_t hash = 0;
    bool operator==(const Digest&) const = default;
};

// A Digest of bytes added in pieces: the pieces of one byte string give the
// digest of the whole, however it was cut.
class Digester {
public:
    Digester();
    void add(const void* data, std::size_t size);
    void add(std::string_view text) { add(text.data(), text.size()); }
    Digest digest() const;

private:
    void stripe(const unsigned char* at);
    std::uint64_t lanes_[4];
    unsigned char pending_[32] = {};
    std::size_t pendingSize_ = 0;
    std::uint64_t total_ = 0;
};
Digest digestOf(std::string_view bytes);
Digest digestOf(const std::vector<std::uint8_t>& bytes);
// What the file (a link followed) holds now, read in pieces: nothing when it
// is absent (then `absent` is set) or cannot be read.
std::optional<Digest> digestOfFile(const std::filesystem::path& path, bool* absent = nullptr);

// Far beyond any file the editor reads; a larger file is refused as unreadable.
inline constexpr std::uintmax_t kWholeFileCeiling = 256u * 1024 * 1024;

// Nothing when the file is missing or unreadable, larger than the ceiling, or
// not a regular file (a folder, a FIFO, a device: answered at once, never
// waited on, as is any refusal but a missing file's); `why` then holds the
// system's reason.
// A read that gave more or fewer bytes than the file's size, or during which
// its stamp moved, is a changed read: another program is saving the file. A
// read looks at the stamp every few MB and gives up as soon as it moved. The
// file is read again after short pauses on the scheduler's clock (such a save
// mostly ends within a second), until two reads in a row give the same
// non-empty file; one that has not settled within kChangedReadWindowMs,
// pauses and reads together, is refused ("The file kept changing while it
// was read"). No read starts, or goes on, past that.
std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path, std::string* why = nullptr);
// As readWholeFile, for a file already seen changing (a mapped read that
// answered Changed): even the first read waits for a second to agree, and an
// empty file is a save just begun, never taken.
std::optional<std::vector<std::uint8_t>> readChangedFile(const std::filesystem::path& path, std::string* why = nullptr);
// How long readWholeFile waits between two reads of a file being saved, and
// how long it reads such a file in all.
inline constexpr int kChangedReadPauseMs = 100;
inline constexpr int kChangedReadWindowMs = 1500;

// While one is open, the waits for files that keep changing share its time,
// so such files hold the start-up or the quit that long at most in all, each
// within its own window still. Per thread; the innermost counts.
class ChangedReadBudget {
public:
    explicit ChangedReadBudget(int ms);
    ~ChangedReadBudget();
    ChangedReadBudget(const ChangedReadBudget&) = delete;
    ChangedReadBudget& operator=(const ChangedReadBudget&) = delete;

private:
    friend struct ReadWindow;
    std::int64_t leftUs_;
    ChangedReadBudget* outer_;
};
// The start-up and the quit each hold one open this long.
inline constexpr int kChangedReadsInAllMs = 2000;

// A whole file mapped read-only, refused as readWholeFile refuses: a big file
// read once (a library at start-up) is used where it lies, with no copy of it
// in memory.
class MappedFile {
public:
    static std::optional<MappedFile> open(const std::filesystem::path& path, std::string* why = nullptr);
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&&) = delete;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    std::string_view text() const { return {static_cast<const char*>(data_), size_}; }

    enum class Read {
        Whole,      // `read` saw the file whole, as it was when opened
        Changed,    // cut or rewritten meanwhile: what `read` made of it is to be thrown away
        Unguarded,  // not read: without the guard a cut file would stop the editor
    };
    // Runs `read` over text(). Another program may cut or rewrite the file
    // meanwhile: pages it cut off then read as zeros (instead of stopping the
    // editor with a bus error), and the answer is Changed, as it is when the
    // file's size or modification time moved. Reads may overlap, on one thread
    // or several.
    Read readWhole(const std::function<void(std::string_view)>& read) const;

    using Stamp = FileStamp;
    static std::optional<Stamp> stampOf(int fd);
    // The file's stamp as it was opened: a read answered Whole saw it so.
    const Stamp& stamp() const { return opened_; }

private:
    MappedFile(void* data, std::size_t size, int fd, Stamp opened)
        : data_(data), size_(size), fd_(fd), opened_(opened) {}
    void* data_ = nullptr;
    std::size_t size_ = 0;
    int fd_ = -1;  // kept open to see whether the file changed under the mapping
    Stamp opened_;
};

// A whole read (readWholeFile's, or readChangedFile's when `changing`) with
// the stamp of the file as the read taken began. With `loads`, a file seen
// changing is taken only once it loads: a save may pause half written for
// longer than two reads take. Not taken, `ended` says what the reads saw last,
// and `why` says it in words.
struct StampedRead {
    enum class Ended {
        Taken,
        StayedEmpty,   // every read found the file whole and empty (a save that began and stays)
        StoodStill,    // the last two reads agreed on bytes that do not load: `bytes` holds them
        KeptChanging,  // still changing when the window ended
        NoTime,        // no time left to see the file stand still, and these reads saw no change:
                       // `bytes` holds the last read's when it was whole
        Refused,       // the system refused the read: `why` is its reason, `missing` when the file is gone
    };
    std::optional<std::vector<std::uint8_t>> bytes;
    FileStamp stamp;
    std::string why;
    Ended ended = Ended::Taken;
    bool missing = false;
    bool taken() const { return ended == Ended::Taken; }
};
StampedRead readStamped(const std::filesystem::path& path, bool changing,
                        const std::function<bool(const std::vector<std::uint8_t>&)>& loads = {});

// Called by MappedFile::readWhole once the text is guarded, right before it is
// read, and by readWholeFile between each opening of the file and its read:
// tests cut or rewrite the file there.
extern std::function<void()> beforeMappedRead;
extern std::function<void()> beforeWholeFileRead;

// The steady clock the reads of a changing file are timed on, in
// microseconds; tests put in a slow disk's.
using ClockFunction = std::int64_t (*)();
extern ClockFunction readClockUs;

// How a save flushes a descriptor to disk (fsync); tests put a failing one in.
using SyncFunction = int (*)(int fd);
extern SyncFunction syncDescriptor;

}  // namespace vx

#include "base/atomic_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <system_error>

#include "base/services.h"

namespace vx {

SyncFunction syncDescriptor = ::fsync;
ClockFunction readClockUs = [] {
    return static_cast<std::int64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
};
std::function<void()> beforeMappedRead;
std::function<void()> beforeWholeFileRead;

namespace {

namespace fs = std::filesystem;

// The file a save must replace: a symbolic link is followed (a chain too, and
// one whose target does not exist yet), so the link stays a link.
// Nothing for a loop (or a chain too long to follow): writing beside its last
// link would replace that link with a plain file.
std::optional<fs::path> realFile(const fs::path& path) {
    fs::path p = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec)) || ec) return p;
        fs::path target = fs::read_symlink(p, ec);
        if (ec) return p;
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return std::nullopt;
}

// The folder's entry for the renamed file reaches the disk too. File systems
// that cannot sync a folder say EINVAL; there is nothing more to do then.
int syncFolder(const fs::path& file) {
    fs::path folder = file.parent_path();
    if (folder.empty()) folder = ".";
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = syncDescriptor(fd) != 0 ? errno : 0;
    ::close(fd);
    return (err == EINVAL || err == ENOTSUP) ? 0 : err;
}

// A descriptor of a regular file no larger than the ceiling, its size in
// `size`; -1 with the reason in `refused` otherwise.
int openWholeFile(const std::filesystem::path& path, std::size_t& size, const char*& refused) {
    // Not blocking: a FIFO would otherwise wait for a writer at open.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        refused = std::strerror(errno);
        return -1;
    }
    struct stat st {};
    refused = nullptr;
    if (::fstat(fd, &st) != 0)
        refused = std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        refused = std::strerror(EISDIR);
    else if (!S_ISREG(st.st_mode))
        refused = "Not a regular file";
    else if (static_cast<std::uintmax_t>(st.st_size) > kWholeFileCeiling)
        refused = std::strerror(EFBIG);
    if (refused) {
        ::close(fd);
        return -1;
    }
    size = static_cast<std::size_t>(st.st_size);
    return fd;
}

// Reads the descriptor to its end in pieces, handing each to `take`, which
// answers false to stop there. False on a read error (errno tells it) or a
// stop: a large file is never held whole for it.
template <class Take>
bool readPieces(int fd, Take&& take) {
    std::uint8_t buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) return true;
        if (!take(buf, static_cast<std::size_t>(n))) return false;
    }
}

// A mapping being read, guarded against the bus error its pages raise once
// another program cuts the file under it.
struct GuardedPages {
    std::uintptr_t begin = 0;
    std::uintptr_t end = 0;  // page-aligned
    std::uintptr_t pageSize = 0;
    volatile std::sig_atomic_t cut = 0;
    GuardedPages* outer = nullptr;  // the read this one runs inside, on the same thread
};

// The guarded reads of this thread, innermost first, seen by the handler on
// the faulting thread.
thread_local GuardedPages* guardedPages = nullptr;

// Reads under way on every thread, and the handler that was there before the
// first of them, put back when the last ends.
std::mutex guardMutex;
int guardedReads = 0;
bool guardInstalled = false;
struct sigaction busActionBefore {};

void onBusError(int signal, siginfo_t* info, void*);

// What the handler hands a bus error it does not take to: never itself, or
// the fault would come back to it for ever.
void putBackActionBefore() {
    if ((busActionBefore.sa_flags & SA_SIGINFO) != 0 && busActionBefore.sa_sigaction == onBusError) {
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        sigemptyset(&fallback.sa_mask);
        ::sigaction(SIGBUS, &fallback, nullptr);
        return;
    }
    ::sigaction(SIGBUS, &busActionBefore, nullptr);
}

// Reading past a file's new end raises SIGBUS at the first missing page. The
// pages from there to the mapping's end (a cut takes the file's tail) become
// zeros and the read goes on; the reader throws its result away. Jumping out
// of the read instead would leave whatever it was filling half done. A bus
// error anywhere else goes to the handler that was there before ours.
void onBusError(int signal, siginfo_t* info, void*) {
    const auto at = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (GuardedPages* pages = guardedPages; pages && info->si_code > 0; pages = pages->outer) {
        if (at < pages->begin || at >= pages->end) continue;
        const std::uintptr_t from = at & ~(pages->pageSize - 1);
        void* zeros = ::mmap(reinterpret_cast<void*>(from), pages->end - from, PROT_READ,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            pages->cut = 1;
            return;
        }
        break;
    }
    putBackActionBefore();
    // A fault happens again on return, now for that handler; a sent signal is sent again.
    if (info->si_code <= 0) ::raise(signal);
}

// Our SIGBUS handler for the lifetime of the reads, installed by the first of
// overlapping reads and the one before it restored by the last. Not in place
// when a sanitizer keeps SIGBUS to itself (AddressSanitizer's handle_sigbus=2
// refuses it without a word).
class BusErrorGuard {
public:
    explicit BusErrorGuard(GuardedPages& pages) : pages_(pages) {
        {
            std::lock_guard<std::mutex> lock(guardMutex);
            if (guardedReads++ == 0) guardInstalled = install();
            installed_ = guardInstalled;
        }
        if (!installed_) return;
        pages.outer = guardedPages;
        guardedPages = &pages;
    }
    ~BusErrorGuard() {
        if (installed_) guardedPages = pages_.outer;
        std::lock_guard<std::mutex> lock(guardMutex);
        if (--guardedReads == 0 && guardInstalled) {
            ::sigaction(SIGBUS, &busActionBefore, nullptr);
            guardInstalled = false;
        }
    }
    BusErrorGuard(const BusErrorGuard&) = delete;
    BusErrorGuard& operator=(const BusErrorGuard&) = delete;
    bool installed() const { return installed_; }

private:
    static bool install() {
        struct sigaction ours {};
        ours.sa_sigaction = onBusError;
        ours.sa_flags = SA_SIGINFO;
        sigemptyset(&ours.sa_mask);
        struct sigaction before {};
        if (::sigaction(SIGBUS, &ours, &before) != 0) return false;
        busActionBefore = before;
        struct sigaction now {};
        const bool ok = ::sigaction(SIGBUS, nullptr, &now) == 0 && (now.sa_flags & SA_SIGINFO) != 0 &&
                        now.sa_sigaction == onBusError;
        if (!ok) ::sigaction(SIGBUS, &before, nullptr);
        return ok;
    }

    GuardedPages& pages_;
    bool installed_ = false;
};

// True when the file is a regular file holding exactly the bytes. Read in
// pieces, so a large file is never held twice; any doubt answers false.
bool holdsExactly(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::size_t size = 0;
    const char* refused = nullptr;
    const int fd = openWholeFile(path, size, refused);
    if (fd < 0) return false;
    std::size_t done = 0;
    const bool same = size == bytes.size() &&
                      readPieces(fd,
                                 [&](const std::uint8_t* piece, std::size_t got) {
                                     if (got > bytes.size() - done || std::memcmp(piece, bytes.data() + done, got) != 0)
                                         return false;
                                     done += got;
                                     return true;
                                 }) &&
                      done == bytes.size();
    ::close(fd);
    return same;
}

constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t kPrime3 = 0x165667B19E3779F9ULL;
constexpr std::uint64_t kPrime4 = 0x85EBCA77C2B2AE63ULL;
constexpr std::uint64_t kPrime5 = 0x27D4EB2F165667C5ULL;

constexpr std::uint64_t rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
constexpr std::uint64_t mix(std::uint64_t acc, std::uint64_t word) { return rotl(acc + word * kPrime2, 31) * kPrime1; }
std::uint64_t word64(const unsigned char* at) {
    std::uint64_t w;
    std::memcpy(&w, at, sizeof w);
    return w;
}

}  // namespace

// Four lanes of 64-bit words over 32-byte stripes, then a tail and a final
// avalanche: fast over a mapped library, and a changed byte anywhere changes
// every bit of the hash as likely as not.
Digester::Digester() : lanes_{kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1} {}

void Digester::stripe(const unsigned char* at) {
    lanes_[0] = mix(lanes_[0], word64(at));
    lanes_[1] = mix(lanes_[1], word64(at + 8));
    lanes_[2] = mix(lanes_[2], word64(at + 16));
    lanes_[3] = mix(lanes_[3], word64(at + 24));
}

void Digester::add(const void* data, std::size_t size) {
    if (size == 0) return;  // an empty piece may come without bytes to point at
    auto at = static_cast<const unsigned char*>(data);
    total_ += size;
    if (pendingSize_ > 0) {
        const std::size_t take = std::min(size, sizeof pending_ - pendingSize_);
        std::memcpy(pending_ + pendingSize_, at, take);
        pendingSize_ += take;
        at += take;
        size -= take;
        if (pendingSize_ < sizeof pending_) return;
        stripe(pending_);
        pendingSize_ = 0;
    }
    for (; size >= sizeof pending_; at += sizeof pending_, size -= sizeof pending_) stripe(at);
    if (size > 0) std::memcpy(pending_, at, size);
    pendingSize_ = size;
}

Digest Digester::digest() const {
    std::uint64_t h = 0;
    if (total_ >= sizeof pending_) {
        h = rotl(lanes_[0], 1) + rotl(lanes_[1], 7) + rotl(lanes_[2], 12) + rotl(lanes_[3], 18);
        for (const std::uint64_t lane : lanes_) h = (h ^ mix(0, lane)) * kPrime1 + kPrime4;
    } else {
        h = kPrime5;
    }
    h += total_;
    std::size_t i = 0;
    for (; i + 8 <= pendingSize_; i += 8) h = rotl(h ^ mix(0, word64(pending_ + i)), 27) * kPrime1 + kPrime4;
    for (; i < pendingSize_; ++i) h = rotl(h ^ (pending_[i] * kPrime5), 11) * kPrime1;
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return Digest{total_, h};
}

Digest digestOf(std::string_view bytes) {
    Digester d;
    d.add(bytes);
    return d.digest();
}

Digest digestOf(const std::vector<std::uint8_t>& bytes) {
    Digester d;
    d.add(bytes.data(), bytes.size());
    return d.digest();
}

std::optional<Digest> digestOfFile(const std::filesystem::path& path, bool* absent) {
    if (absent) *absent = false;
    std::size_t size = 0;
    const char* refused = nullptr;
    errno = 0;
    const int fd = openWholeFile(path, size, refused);
    if (fd < 0) {
        if (absent && errno == ENOENT) *absent = true;
        return std::nullopt;
    }
    Digester d;
    const bool whole = readPieces(fd, [&](const std::uint8_t* piece, std::size_t got) {
        d.add(piece, got);
        return true;
    });
    ::close(fd);
    if (!whole) return std::nullopt;
    return d.digest();
}

bool saveFileIfChanged(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string* why) {
    if (holdsExactly(path, bytes)) return true;
    return saveFileAtomically(path, bytes, why);
}

bool saveFileAtomically(const std::filesystem::path& path, const std::string& text, std::string* why) {
    return saveFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end()), why);
}

TempSuffixFunction tempSuffix = [] {
    std::uint64_t n = 0;
    std::size_t got = 0;
    while (got < sizeof n) {
        const ssize_t r = ::getrandom(reinterpret_cast<char*>(&n) + got, sizeof n - got, 0);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += static_cast<std::size_t>(r);
    }
    // Without the kernel's source the name is only harder to guess; the
    // exclusive open keeps it safe all the same.
    static std::uint64_t count = 0;
    if (got < sizeof n) n ^= static_cast<std::uint64_t>(readClockUs()) * kPrime1 + ++count * kPrime3;
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string suffix;
    for (int i = 0; i < 12; ++i, n /= 36) suffix += kDigits[n % 36];
    return suffix;
};

int createNewFile(const std::filesystem::path& stem, std::filesystem::path& made) {
    // O_EXCL: nothing at the name is opened, a link (even a dangling one) included.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    for (int tries = 0; tries < 100; ++tries) {
        std::filesystem::path name = stem;
        name += tempSuffix();
        const int fd = ::open(name.c_str(), kFlags, 0644);
        if (fd >= 0) {
            made = std::move(name);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

int renameWhereNothingIs(const std::filesystem::path& from, const std::filesystem::path& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Other than a file system that cannot do it, the answer stands.
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
#endif
    // A hard link is made only where nothing is.
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno == EEXIST) return EEXIST;
    // A folder, or a file system without links: looked at, then renamed.
    struct stat st {};
    if (::lstat(to.c_str(), &st) == 0) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

bool saveFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string* why,
                        FileStamp* written, Over over, const std::function<bool(std::string*)>& beforePlace) {
    auto fail = [&](const std::string& what, int err) {
        if (why) *why = what + path.string() + ": " + std::strerror(err);
        errno = err;
        return false;
    };
    const auto real = realFile(path);
    if (!real) return fail("Cannot write ", ELOOP);
    const fs::path& target = *real;
    fs::path stem = target;
    stem += ".tmp-";
    fs::path tmp;
    int fd = createNewFile(stem, tmp);
    if (fd < 0) return fail("Cannot write ", errno);
    // Whatever goes wrong from here, the descriptor is closed and the first
    // error is the one reported.
    int err = 0;
    // The old file's permissions, but never so that the editor cannot read
    // back what it saved (an unreadable file's place is saved into too).
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(fd, (old.st_mode & 07777) | S_IRUSR | S_IWUSR) != 0)
        err = errno;
    for (std::size_t done = 0; !err && done < bytes.size();) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            err = errno;
        else
            done += static_cast<std::size_t>(n);
    }
    if (!err && syncDescriptor(fd) != 0) err = errno;
    // Taken from the descriptor, after the last write: a rename keeps it.
    std::optional<FileStamp> stamp;
    if (!err && written && !(stamp = MappedFile::stampOf(fd))) err = errno;
    if (::close(fd) != 0 && !err) err = errno;
    if (err) {
        ::unlink(tmp.c_str());
        return fail("Cannot write ", err);
    }
    if (beforePlace && !beforePlace(why)) {
        ::unlink(tmp.c_str());
        return false;
    }
    err = over == Over::Nothing ? renameWhereNothingIs(tmp, target)
                                : (::rename(tmp.c_str(), target.c_str()) ? errno : 0);
    if (err) {
        ::unlink(tmp.c_str());
        return fail("Cannot replace ", err);
    }
    if (int folderErr = syncFolder(target)) return fail("Cannot write ", folderErr);
    if (written) *written = *stamp;
    return true;
}

std::optional<FileStamp> stampAt(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    auto stamp = MappedFile::stampOf(fd);
    ::close(fd);
    return stamp;
}

// How long the reads of one changing file have taken, pauses and reads
// together, and how long they may: kChangedReadWindowMs, or what is left of
// an open budget, which they draw from once the file was seen changing.
struct ReadWindow {
    ReadWindow() : budget(openBudget) {
        if (budget) limitUs = std::min(limitUs, std::max<std::int64_t>(budget->leftUs_, 0));
    }
    ~ReadWindow() {
        if (budget && changing) budget->leftUs_ -= spentUs;
    }
    ReadWindow(const ReadWindow&) = delete;
    ReadWindow& operator=(const ReadWindow&) = delete;

    bool over(std::int64_t moreUs = 0) const { return spentUs + moreUs >= limitUs; }
    // Past the end while a read is under way.
    bool overNow() const { return over(readClockUs() - readStartUs); }
    void beginRead() { readStartUs = readClockUs(); }
    void endRead() { spentUs += std::max<std::int64_t>(readClockUs() - readStartUs, 0); }

    static thread_local ChangedReadBudget* openBudget;
    ChangedReadBudget* budget;
    std::int64_t limitUs = std::int64_t{kChangedReadWindowMs} * 1000;
    std::int64_t spentUs = 0;
    std::int64_t readStartUs = 0;
    bool changing = false;
};

thread_local ChangedReadBudget* ReadWindow::openBudget = nullptr;

ChangedReadBudget::ChangedReadBudget(int ms) : leftUs_(std::int64_t{ms} * 1000), outer_(ReadWindow::openBudget) {
    ReadWindow::openBudget = this;
}

ChangedReadBudget::~ChangedReadBudget() { ReadWindow::openBudget = outer_; }

namespace {

enum class OneRead { Read, Changed, OutOfTime, Refused };

// A read of a large file being saved is given up at the first look after its
// stamp moved, rather than read to its end.
constexpr std::size_t kStampLookBytes = 2u * 1024 * 1024;

// One read of the whole file into `bytes`, and the file's stamp as the read
// began: Changed when it gave other than the file's size, or the stamp moved.
// With a window, OutOfTime as soon as the window has passed.
OneRead readOnce(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, FileStamp& stamp,
                 const char*& refused, bool& missing, const ReadWindow* window) {
    std::size_t size = 0;
    errno = 0;
    const int fd = openWholeFile(path, size, refused);
    missing = fd < 0 && errno == ENOENT;
    if (fd < 0) return OneRead::Refused;
    const auto before = MappedFile::stampOf(fd);
    if (beforeWholeFileRead) beforeWholeFileRead();
    bytes.clear();
    bytes.reserve(size);
    OneRead outcome = OneRead::Read;
    std::size_t unlooked = 0;
    if (!readPieces(fd,
                    [&](const std::uint8_t* piece, std::size_t got) {
                        bytes.insert(bytes.end(), piece, piece + got);
                        if ((unlooked += got) >= kStampLookBytes) {
                            unlooked = 0;
                            if (MappedFile::stampOf(fd) != before) outcome = OneRead::Changed;
                        }
                        if (outcome == OneRead::Read && window && window->overNow()) outcome = OneRead::OutOfTime;
                        return outcome == OneRead::Read;
                    }) &&
        outcome == OneRead::Read) {
        refused = std::strerror(errno);
        outcome = OneRead::Refused;
    }
    const auto after = MappedFile::stampOf(fd);
    const int err = errno;
    ::close(fd);
    if (outcome != OneRead::Read) return outcome;
    if (!before || !after) {
        refused = std::strerror(err);
        return OneRead::Refused;
    }
    stamp = *before;
    return bytes.size() == size && *after == *before ? OneRead::Read : OneRead::Changed;
}

}  // namespace

// Reads until the file stands still; `changing` when it was already seen changing.
StampedRead readStamped(const std::filesystem::path& path, bool changing,
                        const std::function<bool(const std::vector<std::uint8_t>&)>& loads) {
    using Ended = StampedRead::Ended;
    StampedRead read;
    std::vector<std::uint8_t> bytes;
    std::optional<FileStamp> lastRead;  // the stamp of the read before, when it was whole
    const char* refused = nullptr;
    bool missing = false;
    bool stoodStill = false;  // the last two reads agreed on bytes that do not load
    bool onlyEmpty = true;    // no read has found anything in the file yet
    bool sawChange = false;   // cut, written or removed between or during these reads
    ReadWindow window;
    window.changing = changing;
    constexpr std::int64_t kPauseUs = std::int64_t{kChangedReadPauseMs} * 1000;
    for (;;) {
        // Past the window no read begins.
        if (changing && window.over()) break;
        FileStamp stamp;
        const char* reason = nullptr;
        window.beginRead();
        const OneRead outcome = readOnce(path, bytes, stamp, reason, missing, changing ? &window : nullptr);
        window.endRead();
        stoodStill = false;
        switch (outcome) {
            case OneRead::Read:
                refused = nullptr;
                // A file being saved may pause half written: only two reads
                // that agree, of a file not just cut to nothing, are taken.
                if (!changing || (!bytes.empty() && lastRead == stamp && (!loads || loads(bytes)))) {
                    read.bytes = std::move(bytes);
                    read.stamp = stamp;
                    return read;
                }
                stoodStill = !bytes.empty() && lastRead == stamp;
                sawChange = sawChange || (lastRead && lastRead != stamp);
                onlyEmpty = onlyEmpty && bytes.empty();
                lastRead = stamp;
                break;
            case OneRead::Changed:
            case OneRead::OutOfTime:
                refused = nullptr;
                sawChange = sawChange || outcome == OneRead::Changed;
                changing = true;
                onlyEmpty = false;
                lastRead.reset();
                break;
            case OneRead::Refused:
                // A file refused from the start is simply that, and so is one
                // refused for anything but being missing: one that was changing
                // may be between its removal and its save.
                if (!changing || !missing) {
                    read.why = reason;
                    read.ended = Ended::Refused;
                    read.missing = missing;
                    return read;
                }
                refused = reason;
                sawChange = true;
                lastRead.reset();
                break;
        }
        window.changing = changing;
        // No pause without the time for a read after it.
        if (window.over(kPauseUs)) break;
        if (Scheduler* clock = services().scheduler) {
            const std::int64_t before = clock->nowMs();
            clock->pause(kChangedReadPauseMs);
            window.spentUs += (clock->nowMs() - before) * 1000;
        } else {
            window.spentUs += kPauseUs;
        }
    }
    if (refused) {
        read.ended = Ended::Refused;
        read.why = refused;
        read.missing = missing;
    } else if (stoodStill) {
        read.ended = Ended::StoodStill;
        read.bytes = std::move(bytes);
        read.stamp = *lastRead;
        read.why = "The file does not load";
    } else if (onlyEmpty && lastRead) {
        read.ended = Ended::StayedEmpty;
        read.why = "The file stayed empty while it was read";
    } else if (!sawChange) {
        // The window ended before the file could be seen to stand still.
        read.ended = Ended::NoTime;
        if (lastRead) {
            read.bytes = std::move(bytes);
            read.stamp = *lastRead;
        }
        read.why = "No time was left to read the file again";
    } else {
        read.ended = Ended::KeptChanging;
        read.why = "The file kept changing while it was read";
    }
    return read;
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path, std::string* why) {
    StampedRead read = readStamped(path, false);
    if (!read.taken() && why) *why = read.why;
    return read.taken() ? std::move(read.bytes) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> readChangedFile(const std::filesystem::path& path, std::string* why) {
    StampedRead read = readStamped(path, true);
    if (!read.taken() && why) *why = read.why;
    return read.taken() ? std::move(read.bytes) : std::nullopt;
}

std::optional<MappedFile::Stamp> MappedFile::stampOf(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return Stamp{static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
                 static_cast<std::int64_t>(st.st_mtim.tv_nsec), static_cast<std::uint64_t>(st.st_ino)};
}

std::optional<MappedFile> MappedFile::open(const std::filesystem::path& path, std::string* why) {
    std::size_t size = 0;
    const char* refused = nullptr;
    const int fd = openWholeFile(path, size, refused);
    if (fd < 0) {
        if (why) *why = refused;
        return std::nullopt;
    }
    // Taken before the mapping: a change after it shows in readWhole.
    const auto opened = stampOf(fd);
    if (!opened) {
        const int err = errno;
        ::close(fd);
        if (why) *why = std::strerror(err);
        return std::nullopt;
    }
    void* data = nullptr;
    if (size > 0) {
        // Populated at once: one fault per page of a big file costs more than its read.
#ifdef MAP_POPULATE
        constexpr int kFlags = MAP_PRIVATE | MAP_POPULATE;
#else
        constexpr int kFlags = MAP_PRIVATE;
#endif
        data = ::mmap(nullptr, size, PROT_READ, kFlags, fd, 0);
        if (data == MAP_FAILED) {
            const int err = errno;
            ::close(fd);
            if (why) *why = std::strerror(err);
            return std::nullopt;
        }
    }
    return MappedFile(data, size, fd, *opened);
}

MappedFile::Read MappedFile::readWhole(const std::function<void(std::string_view)>& read) const {
    const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    GuardedPages pages;
    pages.begin = reinterpret_cast<std::uintptr_t>(data_);
    pages.end = pages.begin + ((size_ + pageSize - 1) / pageSize) * pageSize;
    pages.pageSize = pageSize;
    {
        BusErrorGuard guard(pages);
        // Unguarded, a cut file would stop the editor: the caller reads it instead.
        if (!guard.installed()) return Read::Unguarded;
        if (beforeMappedRead) beforeMappedRead();
        read(text());
    }
    const bool whole = !pages.cut && opened_.size == static_cast<std::int64_t>(size_) && stampOf(fd_) == opened_;
    return whole ? Read::Whole : Read::Changed;
}

MappedFile::MappedFile(MappedFile&& other) noexcept
    : data_(other.data_), size_(other.size_), fd_(other.fd_), opened_(other.opened_) {
    other.data_ = nullptr;
    other.size_ = 0;
    other.fd_ = -1;
}

MappedFile::~MappedFile() {
    if (data_) ::munmap(data_, size_);
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace vx

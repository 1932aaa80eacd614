#pragma once
// A fresh folder for one test, named after the test and the process so that
// parallel runs never share it; removed again at the end of the scope.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "base/atomic_file.h"

namespace vx::test {

class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "vx";
        for (char& c : name)
            if (c == '/') c = '_';
        path_ = std::filesystem::temp_directory_path() / ("vx_" + name + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Set for one scope: every save's sync fails with EIO, as on a full or failing disk.
struct FailingSync {
    FailingSync() {
        syncDescriptor = [](int) { return errno = EIO, -1; };
    }
    ~FailingSync() { syncDescriptor = ::fsync; }
    FailingSync(const FailingSync&) = delete;
    FailingSync& operator=(const FailingSync&) = delete;
};

// Set for one scope: the names of new files (temporary files, the folder's
// write check) end in these suffixes, tried in turn and round again, so a
// test can plant something ahead at every name a save tries.
class ScriptedTempSuffixes {
public:
    explicit ScriptedTempSuffixes(std::vector<std::string> suffixes) : saved_(tempSuffix) {
        script() = std::move(suffixes);
        next() = 0;
        tempSuffix = [] { return script()[next()++ % script().size()]; };
    }
    ~ScriptedTempSuffixes() { tempSuffix = saved_; }
    ScriptedTempSuffixes(const ScriptedTempSuffixes&) = delete;
    ScriptedTempSuffixes& operator=(const ScriptedTempSuffixes&) = delete;

private:
    static std::vector<std::string>& script() {
        static std::vector<std::string> suffixes;
        return suffixes;
    }
    static std::size_t& next() {
        static std::size_t n = 0;
        return n;
    }
    TempSuffixFunction saved_;
};

// Rewrites the file in place as another program does it (cp, a restore, a
// sync tool): cut to nothing, then written, the same file all along.
inline void rewriteInPlace(const std::filesystem::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0) << file;
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())) << file;
    ::close(fd);
}

// Another program saving the file in place over a while, as cp does: begin()
// opens it cut to nothing, writeBy() writes the pieces due by a moment, each
// through the same descriptor, so they reach the file wherever it has been
// moved to meanwhile.
class SlowInPlaceSave {
public:
    struct Piece {
        std::int64_t atMs;
        std::size_t upTo;  // the bytes written by then
    };
    SlowInPlaceSave(std::string bytes, std::vector<Piece> pieces)
        : bytes_(std::move(bytes)), pieces_(std::move(pieces)) {}
    ~SlowInPlaceSave() {
        if (fd_ >= 0) ::close(fd_);
    }
    SlowInPlaceSave(const SlowInPlaceSave&) = delete;
    SlowInPlaceSave& operator=(const SlowInPlaceSave&) = delete;

    void begin(const std::filesystem::path& file) {
        if (fd_ >= 0) return;
        fd_ = ::open(file.c_str(), O_WRONLY | O_TRUNC);
        ASSERT_GE(fd_, 0) << file;
    }
    void writeBy(std::int64_t nowMs) {
        for (const Piece& piece : pieces_) {
            if (fd_ < 0 || piece.atMs > nowMs || piece.upTo <= written_) continue;
            const std::size_t n = piece.upTo - written_;
            ASSERT_EQ(::write(fd_, bytes_.data() + written_, n), static_cast<ssize_t>(n));
            written_ = piece.upTo;
        }
    }
    // The save's bytes once every piece is written.
    std::string whole() const { return pieces_.empty() ? std::string() : bytes_.substr(0, pieces_.back().upTo); }

private:
    std::string bytes_;
    std::vector<Piece> pieces_;
    int fd_ = -1;
    std::size_t written_ = 0;
};

// Another program saving its whole version of the file in place again and
// again through one descriptor (cut to nothing, then written), each save
// stamped a second after the one before, at every saveBy() until a moment.
// Each save leaves the file whole, so its last one stays whole wherever the
// file has been moved to.
class RepeatedInPlaceSaves {
public:
    RepeatedInPlaceSaves(std::string bytes, std::int64_t untilMs) : bytes_(std::move(bytes)), untilMs_(untilMs) {}
    ~RepeatedInPlaceSaves() {
        if (fd_ >= 0) ::close(fd_);
    }
    RepeatedInPlaceSaves(const RepeatedInPlaceSaves&) = delete;
    RepeatedInPlaceSaves& operator=(const RepeatedInPlaceSaves&) = delete;

    void begin(const std::filesystem::path& file) {
        if (fd_ >= 0) return;
        fd_ = ::open(file.c_str(), O_WRONLY);
        ASSERT_GE(fd_, 0) << file;
        saveBy(0);
    }
    void saveBy(std::int64_t nowMs) {
        if (fd_ < 0 || nowMs >= untilMs_) return;
        static std::int64_t seconds = 1'500'000'000;
        const struct timespec times[2] = {{++seconds, 0}, {seconds, 0}};
        ASSERT_EQ(::ftruncate(fd_, 0), 0);
        ASSERT_EQ(::pwrite(fd_, bytes_.data(), bytes_.size(), 0), static_cast<ssize_t>(bytes_.size()));
        ASSERT_EQ(::futimens(fd_, times), 0);
    }

private:
    std::string bytes_;
    std::int64_t untilMs_;
    int fd_ = -1;
};

}  // namespace vx::test

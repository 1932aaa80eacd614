/*
 * Saves a byte buffer by writing it to a sibling file named after the target plus ".tmp-" and the
 * process id, then renaming that file over the target. A short write is resumed and an interrupted
 * one retried. Any failure removes the temporary file and returns false, with a message in why
 * when one is asked for. readWholeFile refuses files above the ceiling before opening them, and
 * otherwise returns every byte.
 */
#include "files/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace vx {

bool saveFileAtomically(const std::filesystem::path& path, const std::string& text, std::string* why) {
    // The text's characters are copied into a byte vector and saved unchanged.
    return saveFileAtomically(path, std::vector<std::uint8_t>(text.begin(), text.end()), why);
}

bool saveFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes, std::string* why) {
    auto fail = [&](const std::string& what) {
        if (why) *why = what;
        return false;
    };
    std::filesystem::path tmp = path;
    // The process id in the name keeps two processes saving the same path from sharing one
    // temporary file.
    tmp += ".tmp-" + std::to_string(::getpid());
    // O_TRUNC empties a leftover temporary file of the same name before writing.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("Cannot write " + path.string() + ": " + std::strerror(errno));
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // errno is copied before close and unlink, which may overwrite it.
            std::string err = std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail("Cannot write " + path.string() + ": " + err);
        }
        // A partial write moves the offset forward and the loop writes the rest.
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(tmp.c_str());
        return fail("Cannot write " + path.string() + ": " + std::strerror(errno));
    }
    std::error_code ec;
    // The rename happens only after fsync, so the target is replaced only by a complete, flushed
    // file.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        ::unlink(tmp.c_str());
        return fail("Cannot replace " + path.string() + ": " + ec.message());
    }
    return true;
}

std::optional<std::vector<std::uint8_t>> readWholeFile(const std::filesystem::path& path) {
    std::error_code ec;
    // When the size cannot be read, the check is skipped and opening the file decides.
    if (auto size = std::filesystem::file_size(path, ec); !ec && size > kWholeFileCeiling) return std::nullopt;
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    std::vector<std::uint8_t> out((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // Reaching end of file is normal; only bad() counts as a read failure.
    if (f.bad()) return std::nullopt;
    return out;
}

}  // namespace vx

#pragma once
// What this process has read and written through system calls so far
// (/proc/self/io): a test sees how much a step read or wrote, without timing it.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace vx::test {

struct ProcessIo {
    std::uint64_t read = 0;
    std::uint64_t written = 0;
    std::uint64_t ownRead = 0;  // what this look itself read, counted by the next one
};

inline ProcessIo processIo() {
    std::string text;
    const int fd = ::open("/proc/self/io", O_RDONLY | O_CLOEXEC);
    char buf[512];
    for (ssize_t n; fd >= 0 && (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    if (fd >= 0) ::close(fd);
    auto field = [&](const char* name) -> std::uint64_t {
        const auto at = text.find(name);
        return at == std::string::npos ? 0 : std::stoull(text.substr(at + std::string(name).size()));
    };
    return {field("rchar: "), field("wchar: "), text.size()};
}

// What was read and written between two looks, the looks' own reads left out.
inline ProcessIo ioBetween(const ProcessIo& before, const ProcessIo& after) {
    return {after.read - before.read - before.ownRead, after.written - before.written, 0};
}

}  // namespace vx::test

#pragma once
// Runs a shell command and collects what it prints (standard output and
// error), for the tests that start the real executable.
#include <chrono>
#include <cstdio>
#include <string>

namespace vx::test {

struct CommandResult {
    int status = -1;  // as pclose gives it; 0 for a clean exit
    std::string output;
    long long seenAfterMs = -1;      // when the watched text first came, from the start; -1 never
    long long alsoSeenAfterMs = -1;  // the same for the second watched text
};

// With `watchFor` (and `watchAlso`), notes when a line holding it first arrives.
inline CommandResult runCommand(const std::string& command, const std::string& watchFor = "",
                                const std::string& watchAlso = "") {
    CommandResult r;
    const auto start = std::chrono::steady_clock::now();
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[512];
    auto note = [&](long long& at, const std::string& text, const char* line) {
        if (at < 0 && !text.empty() && std::string(line).find(text) != std::string::npos)
            at =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    };
    while (fgets(buf, sizeof buf, p)) {
        r.output += buf;
        note(r.seenAfterMs, watchFor, buf);
        note(r.alsoSeenAfterMs, watchAlso, buf);
    }
    r.status = pclose(p);
    return r;
}

}  // namespace vx::test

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
    long long seenAfterMs = -1;  // when the watched text first came, from the start; -1 never
};

// With `watchFor`, notes when a line holding it first arrives.
inline CommandResult runCommand(const std::string& command, const std::string& watchFor = "") {
    CommandResult r;
    const auto start = std::chrono::steady_clock::now();
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) {
        r.output += buf;
        if (r.seenAfterMs < 0 && !watchFor.empty() && std::string(buf).find(watchFor) != std::string::npos)
            r.seenAfterMs =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    }
    r.status = pclose(p);
    return r;
}

}  // namespace vx::test

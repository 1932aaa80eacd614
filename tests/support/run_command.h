#pragma once
// Runs a shell command and collects what it prints (standard output and
// error), for the tests that start the real executable.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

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

// Runs the command through /bin/sh, which `exec`s it so that the process
// signalled is the program itself, with SIGTERM, SIGINT and SIGHUP at their
// defaults (as a terminal gives them). Once a line holding `watchFor` arrives
// it is sent `toSend`, one after the other, and the output is collected to
// the end.
inline CommandResult runCommandSignalled(const std::string& command, const std::string& watchFor,
                                         const std::vector<int>& toSend) {
    CommandResult r;
    int out[2];
    if (::pipe(out) != 0) return r;
    const std::string line = "exec " + command;
    const pid_t pid = ::fork();
    if (pid < 0) return r;
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::close(out[1]);
        for (int s : {SIGTERM, SIGINT, SIGHUP}) ::signal(s, SIG_DFL);
        ::execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    FILE* p = ::fdopen(out[0], "r");
    const auto start = std::chrono::steady_clock::now();
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) {
        r.output += buf;
        if (r.seenAfterMs < 0 && std::string(buf).find(watchFor) != std::string::npos) {
            r.seenAfterMs =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
            for (int signal : toSend) ::kill(pid, signal);
        }
    }
    if (p) ::fclose(p);
    ::waitpid(pid, &r.status, 0);
    return r;
}

}  // namespace vx::test

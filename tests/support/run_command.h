#pragma once
// Runs a shell command and collects what it prints (standard output and
// error), for the tests that start the real executable.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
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

// What to do once a line holding `text` arrives, given the program's process id.
struct OnLine {
    std::string text;
    std::function<void(pid_t)> act;
};

// Runs the command through /bin/sh, which `exec`s it so that the process
// signalled is the program itself, with SIGTERM, SIGINT and SIGHUP at their
// defaults (as a terminal gives them). The lines are watched for in turn:
// each act runs once a line holding its text arrives after the one before
// it. The output is collected to the end; seenAfterMs is when the first text
// came.
inline CommandResult runCommandWatched(const std::string& command, const std::vector<OnLine>& watches) {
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
    std::size_t next = 0;
    while (p && fgets(buf, sizeof buf, p)) {
        r.output += buf;
        if (next < watches.size() && std::string(buf).find(watches[next].text) != std::string::npos) {
            if (next == 0)
                r.seenAfterMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                                      start)
                                    .count();
            watches[next++].act(pid);
        }
    }
    if (p) ::fclose(p);
    ::waitpid(pid, &r.status, 0);
    return r;
}

// Waits, a few seconds at most, until `signal` sent to the process is no
// longer pending: a thread of it has taken it, and its handler has run or
// runs now. False when it is still pending, or the process is gone.
inline bool waitTillTaken(pid_t pid, int signal) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
        std::ifstream status("/proc/" + std::to_string(pid) + "/status");
        std::string field;
        bool pending = false, seen = false;
        while (status >> field) {
            if (field != "ShdPnd:") continue;
            std::string mask;
            status >> mask;
            pending = (std::stoull(mask, nullptr, 16) >> (signal - 1)) & 1u;
            seen = true;
            break;
        }
        if (!seen) return false;
        if (!pending) return true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return false;
}

// Once a line holding `watchFor` arrives the program is sent `toSend`, one
// after the other; with `eachOnceTaken`, each after the one before it was
// taken by the program's handler (as a supervisor that signals a program and
// then its process group does).
inline CommandResult runCommandSignalled(const std::string& command, const std::string& watchFor,
                                         const std::vector<int>& toSend, bool eachOnceTaken = false) {
    return runCommandWatched(command, {{watchFor, [&](pid_t pid) {
                                            for (std::size_t i = 0; i < toSend.size(); ++i) {
                                                if (eachOnceTaken && i > 0) waitTillTaken(pid, toSend[i - 1]);
                                                ::kill(pid, toSend[i]);
                                            }
                                        }}});
}

}  // namespace vx::test

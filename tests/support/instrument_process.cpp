/*
 * Runs the simulator program as a child whose standard input and output are pipes. start() reads
 * its handshake lines until "ready". command() writes one line and waits for an "ok" line, and
 * readLine() holds any bytes beyond the first line for the next read. stop() asks the child to
 * quit and kill() ends it with SIGKILL; both close the pipes. arrivals() reads the log file the
 * child writes, separate from the pipes.
 */
#include "support/instrument_process.h"

#include "support/instrument_core.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

// posix_spawn passes this environment on to the child.
extern char** environ;

namespace vx::test {
namespace {

using Clock = std::chrono::steady_clock;

// Clamps to 0 because poll() with a negative timeout would wait forever, whereas 0 returns at
// once.
int msLeft(Clock::time_point deadline) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

InstrumentProcess::~InstrumentProcess() { kill(); }

bool InstrumentProcess::start(const std::string& program, const Options& o, int timeoutMs) {
    // Any previous child is ended and all state from its run cleared, so an object can be started
    // again.
    kill();
    error_.clear();
    source_.clear();
    destination_.clear();
    buffered_.clear();
    logPath_ = o.logPath;
    // A child that dies must not take the test with it on the next write.
    ::signal(SIGPIPE, SIG_IGN);

    int in[2], out[2];
    // O_CLOEXEC keeps the parent's pipe ends out of the child. The dup2 copies onto 0 and 1 do not
    // carry the flag, so the child keeps its standard input and output.
    if (::pipe2(in, O_CLOEXEC) != 0) return error_ = "no pipe", false;
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        return error_ = "no pipe", false;
    }
    // The program is passed as argv[0], and every option is given as a flag followed by its value.
    std::vector<std::string> args{program,      "--name", o.name, "--reply-delay", std::to_string(o.replyDelayMs),
                                  "--lifetime", "120"};
    if (!o.logPath.empty()) args.insert(args.end(), {"--log", o.logPath});
    if (o.chunk > 0) args.insert(args.end(), {"--chunk", std::to_string(o.chunk)});
    // -1 means no limit; the flag is passed only for 0 and above.
    if (o.dieAfterBytes >= 0) args.insert(args.end(), {"--die-after-bytes", std::to_string(o.dieAfterBytes)});
    if (o.activateAfterMs > 0) args.insert(args.end(), {"--activate-after", std::to_string(o.activateAfterMs)});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    // posix_spawn takes the program as a path and does not search PATH.
    int rc = ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    // The child's ends are closed before this, so a read sees end of file once the child exits.
    toChild_ = in[1];
    fromChild_ = out[0];
    if (rc != 0) {
        // No child exists, so kill() only closes the pipes.
        pid_ = -1;
        kill();
        return error_ = "cannot start " + program, false;
    }

    // One deadline covers the whole handshake, however many lines come before "ready".
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string line;
    // readLine() fails on timeout or end of file. Either way the loop ends, the child is killed
    // and start() returns false.
    while (readLine(line, msLeft(deadline))) {
        if (line.rfind("source ", 0) == 0)
            source_ = line.substr(7);
        else if (line.rfind("destination ", 0) == 0)
            destination_ = line.substr(12);
        else if (line == "ready")
            return true;
        else if (line.rfind("error ", 0) == 0) {
            error_ = line.substr(6);
            break;
        }
    }
    // An "error" line keeps its own text; otherwise the failure is the lack of a "ready".
    if (error_.empty()) error_ = "no answer from " + program;
    kill();
    return false;
}

// A line is returned only with its line feed; text left without one at end of file is never
// returned.
bool InstrumentProcess::readLine(std::string& line, int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (auto nl = buffered_.find('\n'); nl != std::string::npos) {
            line = buffered_.substr(0, nl);
            buffered_.erase(0, nl + 1);
            return true;
        }
        if (fromChild_ < 0) return false;
        pollfd p{fromChild_, POLLIN, 0};
        int ready = ::poll(&p, 1, msLeft(deadline));
        if (ready <= 0) return false;
        char buf[512];
        ssize_t n = ::read(fromChild_, buf, sizeof buf);
        if (n <= 0) return false;
        buffered_.append(buf, static_cast<std::size_t>(n));
    }
}

// A short write fails the command. Any answer other than "ok" becomes error().
bool InstrumentProcess::command(const std::string& line, int timeoutMs) {
    if (toChild_ < 0) return false;
    std::string text = line + "\n";
    if (::write(toChild_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) return false;
    std::string answer;
    if (!readLine(answer, timeoutMs)) return false;
    if (answer != "ok") error_ = answer;
    return answer == "ok";
}

// WNOHANG checks without blocking. Once the child is reaped pid_ becomes -1, so later calls skip
// waitpid.
bool InstrumentProcess::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return false;
    }
    return true;
}

// Polls every 5 ms until the child has been reaped or the deadline passes.
void InstrumentProcess::reap(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (running() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

// The quit line is sent only to a live child with an open pipe, and the write's result is ignored.
// kill() follows in every case to close the pipes and end a child that stayed.
void InstrumentProcess::stop(int timeoutMs) {
    if (running() && toChild_ >= 0) {
        const char quit[] = "quit\n";
        (void)!::write(toChild_, quit, sizeof quit - 1);
        reap(timeoutMs);
    }
    kill();
}

// After SIGKILL the child is reaped for up to 5 seconds so that it does not remain a zombie.
void InstrumentProcess::kill() {
    if (running()) {
        ::kill(pid_, SIGKILL);
        reap(5000);
    }
    pid_ = -1;
    if (toChild_ >= 0) ::close(toChild_);
    if (fromChild_ >= 0) ::close(fromChild_);
    toChild_ = fromChild_ = -1;
}

// Each log line is a time in milliseconds followed by hex bytes. Lines whose time or bytes do not
// parse are skipped. An empty or missing log gives an empty list.
std::vector<InstrumentProcess::Arrival> InstrumentProcess::arrivals() const {
    std::vector<Arrival> out;
    std::ifstream in(logPath_);
    std::string line;
    // A last line without its line feed is still being written.
    while (std::getline(in, line) && !in.eof()) {
        std::istringstream words(line);
        Arrival a{};
        if (!(words >> a.ms)) continue;
        std::string rest;
        std::getline(words, rest);
        if (auto bytes = fromHex(rest)) out.push_back({a.ms, std::move(*bytes)});
    }
    return out;
}

}  // namespace vx::test

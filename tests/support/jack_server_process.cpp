#include "support/jack_server_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

#include "support/jack_skip.h"

namespace vx::test {
namespace {

using Clock = std::chrono::steady_clock;

std::string onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t at = 0; at <= dirs.size();) {
        std::size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        std::string candidate = dirs.substr(at, end - at) + "/" + program;
        if (end > at && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        at = end + 1;
    }
    return {};
}

// What jackd says when dead servers' entries fill JACK's shared-memory
// registry: no server starts until that is cleared.
constexpr const char* kRegistryFull = "Too many servers already active";

std::string fileText(const std::string& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) text.append(buffer, n);
        std::fclose(f);
    }
    return text;
}

// A server killed without stopping leaves its entry in JACK's registry of
// servers, which holds eight; only a server started under the same name frees
// it. The names of our servers' entries whose processes are gone: each entry
// is the server's process id, then "jack-<uid>:<name>:".
std::vector<std::string> deadEntries() {
    const std::string data = fileText("/dev/shm/jack-shm-registry");
    const std::string owner = "jack-" + std::to_string(::getuid()) + ":";
    const std::string ours = owner + "vexaloom-";
    std::vector<std::string> out;
    for (std::size_t at = data.find(ours); at != std::string::npos; at = data.find(ours, at + 1)) {
        const std::size_t name = at + owner.size();
        const std::size_t end = data.find(':', name);
        if (at < sizeof(std::int32_t) || end == std::string::npos || end + 1 >= data.size() || data[end + 1] != '\0')
            continue;
        std::int32_t pid = 0;
        std::memcpy(&pid, data.data() + at - sizeof pid, sizeof pid);
        if (pid > 0 && ::kill(pid, 0) != 0 && errno == ESRCH) out.push_back(data.substr(name, end - name));
    }
    return out;
}

std::string uniqueName() {
    static int n = 0;
    return "vexaloom-own-" + std::to_string(::getpid()) + "-" + std::to_string(++n);
}

}  // namespace

JackServerName::JackServerName(const std::string& name) {
    if (const char* old = std::getenv("JACK_DEFAULT_SERVER")) old_ = old, had_ = true;
    ::setenv("JACK_DEFAULT_SERVER", name.c_str(), 1);
}

JackServerName::~JackServerName() {
    if (had_)
        ::setenv("JACK_DEFAULT_SERVER", old_.c_str(), 1);
    else
        ::unsetenv("JACK_DEFAULT_SERVER");
}

JackServerProcess::JackServerProcess(int framesPerPeriod) : JackServerProcess(framesPerPeriod, uniqueName()) {}

JackServerProcess::JackServerProcess(int framesPerPeriod, std::string name)
    : name_(std::move(name)), frames_(framesPerPeriod), scope_(name_) {}

JackServerProcess::~JackServerProcess() {
    stop();
    if (!log_.empty()) ::unlink(log_.c_str());
}

bool JackServerProcess::running() {
    if (pid_ <= 0) return false;
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) pid_ = -1;
    return pid_ > 0;
}

void JackServerProcess::reap(int timeoutMs) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (running() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

bool JackServerProcess::start(int timeoutMs) {
    // A busy machine can end a server at start or keep it from answering for a
    // while: it is started again until the deadline.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (bool freed = false;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (startOnce(static_cast<int>(std::max<long long>(left, 0)))) return true;
        if (registryFull_ && !freed) {
            // Each is started and stopped as a user would: that frees its entry.
            for (const std::string& name : deadEntries()) JackServerProcess(frames_, name).startOnce(5000);
            freed = true;
            continue;
        }
        // Full with servers that run, it frees as other tests end.
        if (!registryFull_ && error_ != "the JACK server ended at start" && error_ != "the JACK server does not answer")
            return false;  // jackd is missing or cannot be run: waiting changes nothing
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

bool JackServerProcess::startOnce(int timeoutMs) {
    stop();
    error_.clear();
    registryFull_ = false;
    const std::string program = onPath("jackd");
    if (program.empty()) return error_ = "jackd is not installed", false;
    std::vector<std::string> args{"jackd", "--name", name_, "-d", "dummy", "-p", std::to_string(frames_)};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (log_.empty()) {
        std::string path = (std::filesystem::temp_directory_path() / "vx_jackd_XXXXXX").string();
        const int fd = ::mkstemp(path.data());
        if (fd >= 0) ::close(fd), log_ = path;
    }
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
        // The server ends with the test, even one that crashes.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(1);
        const int quiet = ::open("/dev/null", O_RDWR);
        const int log = log_.empty() ? -1 : ::open(log_.c_str(), O_WRONLY | O_TRUNC);
        if (quiet >= 0) ::dup2(quiet, 0);
        if (log >= 0 || quiet >= 0) {
            ::dup2(log >= 0 ? log : quiet, 1);
            ::dup2(log >= 0 ? log : quiet, 2);
        }
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    if (pid_ < 0) {
        pid_ = -1;
        return error_ = "jackd cannot be started", false;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (running() && Clock::now() < deadline) {
        if (test::jackServerAnswersNow()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    error_ = running() ? "the JACK server does not answer" : "the JACK server ended at start";
    stop();
    registryFull_ = !log_.empty() && fileText(log_).find(kRegistryFull) != std::string::npos;
    if (registryFull_)
        error_ = std::string("jackd says \"") + kRegistryFull +
                 "\": JACK's registry holds eight servers, those running and those of other "
                 "programs killed without stopping; with no jackd running, `rm -f /dev/shm/jack*` clears it";
    return false;
}

void JackServerProcess::signalStop() {
    if (running()) ::kill(pid_, SIGTERM);
}

void JackServerProcess::stop(int timeoutMs) {
    if (!running()) return;
    ::kill(pid_, SIGTERM);
    reap(timeoutMs);
    if (running()) {
        ::kill(pid_, SIGKILL);
        reap(5000);
    }
}

}  // namespace vx::test

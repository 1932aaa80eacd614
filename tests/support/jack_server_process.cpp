#include "support/jack_server_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "midi/rtmidi/jack_server.h"

extern char** environ;

namespace vx::test {
namespace {

using Clock = std::chrono::steady_clock;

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

JackServerProcess::JackServerProcess(int framesPerPeriod)
    : name_(uniqueName()), frames_(framesPerPeriod), scope_(name_) {}

JackServerProcess::~JackServerProcess() { stop(); }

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
    stop();
    error_.clear();
    std::vector<std::string> args{"jackd", "--name", name_, "-d", "dummy", "-p", std::to_string(frames_)};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    int rc = ::posix_spawnp(&pid_, "jackd", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        pid_ = -1;
        return error_ = "jackd cannot be started", false;
    }
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    while (running() && Clock::now() < deadline) {
        if (jackServerRuns()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    error_ = running() ? "the JACK server does not answer" : "the JACK server ended at start";
    stop();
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

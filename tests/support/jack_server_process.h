#pragma once
// A JACK server on the dummy driver that a test starts, stops and starts
// again itself, under a name of its own that JACK_DEFAULT_SERVER carries for
// the object's lifetime (restored afterwards), so the test's clients and the
// processes it starts join it. Every wait has a deadline; the server is
// killed when the object goes.
#include <sys/types.h>

#include <string>

namespace vx::test {

// JACK_DEFAULT_SERVER set for one scope, as it was afterwards.
class JackServerName {
public:
    explicit JackServerName(const std::string& name);
    ~JackServerName();
    JackServerName(const JackServerName&) = delete;
    JackServerName& operator=(const JackServerName&) = delete;

private:
    std::string old_;
    bool had_ = false;
};

class JackServerProcess {
public:
    // `framesPerPeriod`: JACK's period; short ones make many cycles a second.
    explicit JackServerProcess(int framesPerPeriod = 4096);
    ~JackServerProcess();
    JackServerProcess(const JackServerProcess&) = delete;
    JackServerProcess& operator=(const JackServerProcess&) = delete;

    // Starts the server and waits until it answers, starting it again when it
    // ends or stays silent, until the deadline (a busy machine). When JACK's
    // registry of servers is full, the entries our servers killed without
    // stopping left are freed first. False, with the reason in error(), when
    // jackd is missing or cannot be run, or does not answer in time.
    bool start(int timeoutMs = 30000);
    // Stops it as a user would (SIGTERM), killing it if it has not ended
    // within the deadline; returns once it has ended.
    void stop(int timeoutMs = 5000);
    // Sends the SIGTERM and returns at once; stop() waits for the end.
    void signalStop();
    bool running();
    pid_t pid() const { return pid_; }

    const std::string& name() const { return name_; }
    const std::string& error() const { return error_; }

private:
    JackServerProcess(int framesPerPeriod, std::string name);
    void reap(int timeoutMs);
    bool startOnce(int timeoutMs);

    std::string name_;
    int frames_;
    JackServerName scope_;
    pid_t pid_ = -1;
    std::string error_;
    std::string log_;  // the server's output, read when it fails to start
    bool registryFull_ = false;
};

}  // namespace vx::test

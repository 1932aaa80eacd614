#pragma once
// Runs the simulated instrument program (tests/tools/instrument_sim.cpp) as a
// child process and talks to it over its standard input and output. Every
// wait has a deadline; the child is killed when this object goes.
#include <sys/types.h>

#include <string>
#include <vector>

#include "base/midi_backend.h"

namespace vx::test {

class InstrumentProcess {
public:
    struct Options {
        std::string name;     // the JACK client name
        std::string logPath;  // where it logs what arrives; empty for no log
        int chunk = 0;        // SysEx answers in events of this many bytes; 0 whole
        long long dieAfterBytes = -1;
        int replyDelayMs = 20;
        int activateAfterMs = 0;  // its ports stand registered but inactive this long
    };
    // One event as the instrument logged it.
    struct Arrival {
        double ms;
        Bytes bytes;
    };

    InstrumentProcess() = default;
    ~InstrumentProcess();
    InstrumentProcess(const InstrumentProcess&) = delete;
    InstrumentProcess& operator=(const InstrumentProcess&) = delete;

    // Starts the program and waits until its ports are up. On failure the
    // reason is in error() and no child is left running.
    bool start(const std::string& program, const Options& options, int timeoutMs = 5000);
    // Sends one command line and waits for its "ok".
    bool command(const std::string& line, int timeoutMs = 2000);
    // Asks it to quit, then kills it if it has not gone within the deadline.
    void stop(int timeoutMs = 2000);
    // Kills it at once.
    void kill();
    // True while the child has not ended.
    bool running();

    const std::string& source() const { return source_; }            // its "MIDI Out" port
    const std::string& destination() const { return destination_; }  // its "MIDI In" port
    const std::string& error() const { return error_; }
    // Everything it has logged so far.
    std::vector<Arrival> arrivals() const;

private:
    bool readLine(std::string& line, int timeoutMs);
    void reap(int timeoutMs);

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffered_;
    std::string source_, destination_, error_, logPath_;
};

}  // namespace vx::test

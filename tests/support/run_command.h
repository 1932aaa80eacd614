#pragma once
// Runs a shell command and collects what it prints (standard output and
// error), for the tests that start the real executable.
#include <cstdio>
#include <string>

namespace vx::test {

struct CommandResult {
    int status = -1;  // as pclose gives it; 0 for a clean exit
    std::string output;
};

inline CommandResult runCommand(const std::string& command) {
    CommandResult r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    r.status = pclose(p);
    return r;
}

}  // namespace vx::test

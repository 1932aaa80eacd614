#pragma once
// A fixed sequence of named steps, such as start-up's or a confirmed quit's,
// where one failing step must not keep the later ones from running.
#include <functional>
#include <string>
#include <vector>

namespace vx {

struct Step {
    std::string name;
    std::function<void()> run;
};

// Runs the steps in order, each under its own catch. Answers "name: reason"
// for every step that threw, in order; empty when all went through.
std::vector<std::string> runEachStep(const std::vector<Step>& steps);

}  // namespace vx

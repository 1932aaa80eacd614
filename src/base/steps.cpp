/*
 * Runs every step in order, each under its own catch, and collects "name: reason" for each one
 * that threw. A step whose run is empty is skipped and not counted as failed.
 */
#include "base/steps.h"

#include <exception>

namespace vx {

std::vector<std::string> runEachStep(const std::vector<Step>& steps) {
    std::vector<std::string> failed;
    for (const Step& step : steps) {
        try {
            if (step.run) step.run();
        } catch (const std::exception& e) {
            failed.push_back(step.name + ": " + e.what());
        } catch (...) {
            // A throw that is not a std::exception carries no message, so a fixed reason is
            // reported.
            failed.push_back(step.name + ": unexpected failure");
        }
    }
    return failed;
}

}  // namespace vx

/*
 * Stores the new status text, then announces it under that line's topic with index -1.
 */
#include "midi/status_lines.h"

#include "base/services.h"

namespace vx::TMAIN {

void SetStatR(std::string text) {
    StatR = std::move(text);
    notifier().notify(kStatRTopic, -1, 0, StatR);
}

void SetStatP(std::string text) {
    StatP = std::move(text);
    notifier().notify(kStatPTopic, -1, 0, StatP);
}

}  // namespace vx::TMAIN

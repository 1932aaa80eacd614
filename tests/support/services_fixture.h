#pragma once
// Installs test services for one test: virtual time, the loopback MIDI system,
// scripted dialogs and a notifier that records every notice. Tests that touch
// module state reset it in their own SetUp.
#include <gtest/gtest.h>

#include <vector>

#include "base/notifier.h"
#include "base/services.h"
#include "base/virtual_scheduler.h"
#include "midi/loopback_backend.h"
#include "support/scripted_dialogs.h"

namespace vx::test {

class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Notices of one topic, in order.
    std::vector<Notice> noticesOf(const std::string& topic) const;
    // Every byte sent on the loopback back end, pieces joined.
    Bytes wire() const;

    VirtualScheduler clock;
    LoopbackBackend midi;
    ScriptedDialogs dialogs;
    Notifier notifier;
    std::vector<Notice> notices;

private:
    Services saved_;
    bool installed_ = false;
};

}  // namespace vx::test

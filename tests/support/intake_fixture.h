#pragma once
// The editor joined to a simulated instrument on the loopback, with every
// module the dump intake, the receive window and the category menu touch
// back at its start values, and the intake's purpose targets recording.
#include <memory>
#include <string>
#include <vector>

#include "support/recording_views.h"
#include "support/services_fixture.h"
#include "support/simulated_instrument.h"
#include "transfer/transmit_support.h"

namespace vx::test {

// Start values (as after start-up's flag set-up) for every module the editor
// core keeps: the transport, edit state, intake, receive window, category
// menu, views, the preference table and the control route. Fixtures call this
// on both sides of a test.
void resetIntakeState();

// The services on the loopback, with every module back at its start values
// on both sides of a test.
class ResetStateFixture : public ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        resetIntakeState();
    }
    void TearDown() override {
        resetIntakeState();
        ServicesFixture::TearDown();
    }
};

class IntakeFixture : public ServicesFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    static void resetAll();
    // Each purpose target of the kind writes "<kind> <purpose> <arguments>".
    template <class Record>
    void recordTargets(Transmit_Support::Targets<Record>& targets, const std::string& kind);

    // The purpose targets write here, one line per call.
    std::vector<std::string> purposes;
    std::unique_ptr<RecordingViews> views;
    std::unique_ptr<SimulatedInstrument> instrument;
};

}  // namespace vx::test

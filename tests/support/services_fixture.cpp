#include "support/services_fixture.h"

namespace vx::test {

void ServicesFixture::SetUp() {
    // Table tests start afresh by calling SetUp again: only the first call may
    // save what was installed before, or TearDown would leave this fixture's
    // members installed after the fixture is gone.
    if (!installed_) {
        saved_ = services();
        notifier.subscribe([this](const Notice& n) { notices.push_back(n); });
        installed_ = true;
    }
    services() = Services{&clock, &midi, &dialogs, &notifier};
}

void ServicesFixture::TearDown() {
    services() = saved_;
    installed_ = false;
}

std::vector<Notice> ServicesFixture::noticesOf(const std::string& topic) const {
    std::vector<Notice> out;
    for (auto& n : notices)
        if (n.topic == topic) out.push_back(n);
    return out;
}

Bytes ServicesFixture::wire() const {
    Bytes all;
    for (const auto& p : midi.sent()) all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace vx::test

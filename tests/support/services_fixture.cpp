#include "support/services_fixture.h"

namespace vx::test {

void ServicesFixture::SetUp() {
    saved_ = services();
    services() = Services{&clock, &midi, &dialogs, &notifier};
    notifier.subscribe([this](const Notice& n) { notices.push_back(n); });
}

void ServicesFixture::TearDown() { services() = saved_; }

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

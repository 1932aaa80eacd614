// What the application's start-up installs before any module runs, done once
// when a test program starts, so every test sees the modules joined as the
// editor does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/links.h"
#include "base/random_source.h"

namespace vx::test {
namespace {

// The links are filled once every static object exists: an inline link
// variable initialised after a static call here would empty it again.
class Links : public ::testing::Environment {
public:
    void SetUp() override {
        installLinks();
        // Draws repeat from run to run; tests that need exact draws script them.
        setRandomSource(&seeded_);
    }

private:
    SeededRandomSource seeded_{20261214};
};
::testing::Environment* const installed = ::testing::AddGlobalTestEnvironment(new Links);

// ctest hands a JACK test one of the servers tools/with_jack_server.sh
// starts, as "id:<n>,slots:1"; the test's clients join server <prefix><n>.
// When that one did not start, they share one that did (VX_JACK_SERVERS_UP).
const bool joinedHandedServer = [] {
    const char* prefix = std::getenv("VX_JACK_SERVER_PREFIX");
    const char* handed = std::getenv("CTEST_RESOURCE_GROUP_0_JACK");
    if (!prefix || !handed) return false;
    const std::string slot = handed;
    if (slot.rfind("id:", 0) != 0) return false;
    std::string id = slot.substr(3, slot.find(',') - 3);
    if (const char* up = std::getenv("VX_JACK_SERVERS_UP")) {
        std::vector<std::string> started;
        std::istringstream list(up);
        for (std::string s; list >> s;) started.push_back(s);
        if (!started.empty() && std::find(started.begin(), started.end(), id) == started.end())
            id = started[static_cast<std::size_t>(std::atoi(id.c_str())) % started.size()];
    }
    ::setenv("JACK_DEFAULT_SERVER", (prefix + id).c_str(), 1);
    return true;
}();

}  // namespace
}  // namespace vx::test

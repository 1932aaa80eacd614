// The stand-in windows on the offscreen platform: made on their first show
// notice, one per id, and hidden on hide.
#include "app/ui/placeholder_windows.h"

#include <QLabel>

#include "app/ui/notice_subscription.h"
#include "base/commands.h"
#include "editor/access_module.h"
#include "params/declaration_module.h"
#include "params/program_module.h"
#include "support/intake_fixture.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

using Windows::Id;

class Placeholders : public test::ResetStateFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        ResetStateFixture::SetUp();
        listening = PlaceholderWindows::listenForShow();
    }
    void TearDown() override {
        listening.reset();
        PlaceholderWindows::destroyAll();
        ResetStateFixture::TearDown();
    }
    std::unique_ptr<NoticeSubscription> listening;
};

TEST_F(Placeholders, EveryWindowIsRealSoNoShowMakesAStandIn) {
    for (Id id : Windows::kAll) {
        Windows::show(id);
        EXPECT_EQ(PlaceholderWindows::existing(id), nullptr) << Windows::title(id);
    }
}

}  // namespace
}  // namespace vx

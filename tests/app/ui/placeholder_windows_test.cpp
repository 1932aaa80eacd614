// The stand-in windows on the offscreen platform: made on their first show
// notice, one per id, and hidden on hide.
#include "app/ui/placeholder_windows.h"

#include "app/ui/notice_subscription.h"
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

TEST_F(Placeholders, AShowMakesOneTitledWindowPerIdAndAHideOnlyHidesIt) {
    // Hiding or closing a window never shown does nothing.
    Windows::hide(Id::DozarEzado);
    Windows::close(Id::DozarEzado);
    EXPECT_EQ(PlaceholderWindows::existing(Id::DozarEzado), nullptr);

    for (Id id : Windows::kAll) {
        Windows::show(id);
        QWidget* w = PlaceholderWindows::existing(id);
        // Only the patch maker still has a placeholder.
        if (id != Id::DozarEzado) {
            EXPECT_EQ(w, nullptr);
            continue;
        }
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle().toStdString(), Windows::title(id));
    }
    QWidget* settings = PlaceholderWindows::existing(Id::DozarEzado);
    Windows::hide(Id::DozarEzado);
    EXPECT_FALSE(settings->isVisible());
    Windows::show(Id::DozarEzado);
    EXPECT_EQ(PlaceholderWindows::existing(Id::DozarEzado), settings);
    EXPECT_TRUE(settings->isVisible());
}

}  // namespace
}  // namespace vx

#include "base/quit_request.h"

#include <gtest/gtest.h>

#include "support/services_fixture.h"

namespace vx {
namespace {

class QuitRequest : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        App::reset();
        App::hooks.Quit = [this] { ++quits; };
    }
    void TearDown() override {
        App::reset();
        ServicesFixture::TearDown();
    }
    int quits = 0;
};

TEST_F(QuitRequest, NoCarriesOnAndAsksAgainNextTime) {
    dialogs.answer(1);
    App::requestQuit();
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(Additions_Module::QUITED);
    dialogs.answer(0);
    App::requestQuit();
    EXPECT_EQ(quits, 1);
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[1].text, "Are you sure you want to exit?");
    EXPECT_EQ(dialogs.asked()[1].options, (std::vector<std::string>{"Yes", "No"}));
}

TEST_F(QuitRequest, AfterYesALaterRequestAsksNothing) {
    dialogs.answer(0);
    App::requestQuit();
    App::requestQuit();
    EXPECT_EQ(quits, 2);
    EXPECT_EQ(dialogs.asked().size(), 1u);
}

}  // namespace
}  // namespace vx

#include "base/quit_request.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/file_helpers.h"
#include "base/kept_files.h"
#include "support/services_fixture.h"
#include "support/temp_folder.h"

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

// The system's end (a shutdown, a signal) quits as the musician's Yes does,
// asking nothing: every save once, then the close steps. A quit whose box is
// open as the end comes is not run twice, and goes on as answered Quit.
TEST_F(QuitRequest, TheSystemsEndSavesAndClosesOnceAskingNothingWhateverBoxIsOpen) {
    struct Case {
        const char* when;
        std::function<void()> setUp;  // what is under way as the end comes
        bool quitFirst;               // the musician asked for the quit before
        bool toldBack;                // the failure comes back, no box having shown it
    };
    int saves = 0;
    int closes = 0;
    std::vector<std::string> told;
    const Case cases[] = {
        {"nothing under way", [] {}, false, true},
        {"the closing question open",
         [&] {
             dialogs.whileOpen([&] { told = App::endAsked(); });
             dialogs.answer(-1);  // the box ended without an answer
         },
         true, true},
        {"the quit's own failure box open",
         [&] {
             dialogs.answer(0);  // Yes, exit
             dialogs.whileOpen([] {});
             dialogs.whileOpen([&] { told = App::endAsked(); });
             dialogs.answer(-1);
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        App::reset();
        quits = 0;
        saves = closes = 0;
        told.clear();
        dialogs.clear();
        App::hooks.Quit = [this] { ++quits; };
        Additions_Module::QuitSteps = {{"banks",
                                        [&] {
                                            ++saves;
                                            throw std::runtime_error("Cannot write durivezov.dat: No space left");
                                        }},
                                       {"library", [&] { ++saves; }}};
        Additions_Module::QuitCloseSteps = {{"MIDI ports", [&] { ++closes; }}};
        c.setUp();
        if (c.quitFirst)
            App::requestQuit();
        else
            told = App::endAsked();
        EXPECT_EQ(saves, 2);
        EXPECT_EQ(closes, 1);
        EXPECT_TRUE(Additions_Module::QUITED);
        EXPECT_EQ(quits, c.quitFirst ? 1 : 0) << "the shell ends the run itself";
        if (c.toldBack) {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_NE(told[0].find("No space left"), std::string::npos) << told[0];
        }
        // Whatever comes after asks nothing and saves nothing again.
        EXPECT_TRUE(App::endAsked().empty());
        App::requestQuit();
        EXPECT_EQ(saves, 2);
        EXPECT_EQ(closes, 1);
    }
}

// The musician's own quit shows a box (the versions kept aside, or "Quit
// anyway?"); the system's end closes it before anyone may have read it. What
// it held goes to the terminal, as the boxes after it would.
TEST_F(QuitRequest, ABoxOfTheQuitThatTheSystemsEndCutsShortIsToldOnTheTerminal) {
    test::TempFolder folder;
    const std::filesystem::path kept = folder / "lib.dat";
    const std::string besideLine = savedBeside("", kept.string(), folder / "lib.dat.edited");
    const std::string failure = "Cannot write durivezov.dat: No space left";
    const std::string failedLine = "banks: " + failure;  // the step names what it saves
    struct Case {
        const char* box;
        bool setAside;      // a save kept a version aside: a message names it first
        bool fails;         // a save failed: "Quit anyway?" follows
        bool endInMessage;  // the end comes while the message is open, else while "Quit anyway?" is
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {"the message naming a version kept aside", true, false, true, {besideLine}},
        {"Quit anyway?", false, true, false, {failedLine}},
        {"the message, with Quit anyway? still to come", true, true, true, {besideLine, failedLine}},
        {"Quit anyway?, the message before it closed by the musician", true, true, false, {failedLine}},
    };
    const std::function<void()> end = [] { EXPECT_TRUE(App::endAsked().empty()) << "the quit under way tells it"; };
    const std::function<void()> read = [] {};  // the musician reads the box
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        App::reset();
        KeptFiles::reset();
        dialogs.clear();
        quits = 0;
        App::hooks.Quit = [this] { ++quits; };
        KeptFiles::keep(kept);
        if (c.setAside)
            Additions_Module::QuitSteps.push_back(
                {"library", [&] { ASSERT_TRUE(KeptFiles::save(kept, std::vector<std::uint8_t>{'x'})); }});
        if (c.fails) Additions_Module::QuitSteps.push_back({"banks", [&] { throw std::runtime_error(failure); }});
        int closes = 0;
        Additions_Module::QuitCloseSteps = {{"MIDI ports", [&] { ++closes; }}};
        dialogs.answer(0);        // Yes, exit
        dialogs.whileOpen(read);  // the closing question
        std::size_t boxes = 1;
        if (c.setAside) {
            dialogs.whileOpen(c.endInMessage ? end : read);
            ++boxes;
        }
        if (c.fails && !c.endInMessage) {
            dialogs.whileOpen(end);
            dialogs.answer(-1);  // the box ended without an answer
            ++boxes;
        }

        testing::internal::CaptureStderr();
        App::requestQuit();
        const std::string terminal = testing::internal::GetCapturedStderr();

        std::string expected;
        for (const std::string& line : c.told) expected += "vexaloom: " + line + "\n";
        EXPECT_EQ(terminal, expected);
        EXPECT_EQ(quits, 1);
        EXPECT_EQ(closes, 1);
        EXPECT_TRUE(Additions_Module::QUITED);
        EXPECT_EQ(dialogs.asked().size(), boxes) << "nothing asked after the end";
        std::filesystem::remove(folder / "lib.dat.edited");
    }
    KeptFiles::reset();
}

}  // namespace
}  // namespace vx

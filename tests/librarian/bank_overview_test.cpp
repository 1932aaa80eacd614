// The bank overview's buttons and View items on the loopback: which mode
// switch, message and window each one reaches, by the editor's mode.
#include "librarian/bank_overview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/windows.h"
#include "librarian/librarian_windows.h"
#include "librarian/new_library_module.h"
#include "support/editor_fixture.h"
#include "support/wire_messages.h"

namespace vx {
namespace {

namespace PM = Program_Module;

// These tests run with the instrument silent, so the messages heard are only what the buttons
// send.
class BankOverviewButtons : public test::EditorTest {
protected:
    void SetUp() override {
        test::EditorTest::SetUp();
        instrument->silent = true;
    }
    // Gives the bytes of each sent message, in order.
    std::vector<Bytes> heard() const {
        std::vector<Bytes> out;
        for (const auto& m : test::sentMessages(midi)) out.push_back(m.bytes);
        return out;
    }
    // The windows shown, by their show notices.
    std::vector<std::string> windows() const {
        std::vector<std::string> out;
        // Notices that are not shows, and shows of windows other than these four, are skipped.
        for (const auto& n : noticesOf(Windows::kTopic)) {
            if (n.text != Windows::kShow) continue;
            if (n.index == static_cast<int>(Windows::Id::P_BANK)) out.push_back("P_BANK");
            if (n.index == static_cast<int>(Windows::Id::C_BANK)) out.push_back("C_BANK");
            if (n.index == static_cast<int>(Windows::Id::Phan_PRG)) out.push_back("Phan_PRG");
            if (n.index == static_cast<int>(Windows::Id::Phan_CMB)) out.push_back("Phan_CMB");
        }
        return out;
    }
};

// Each row starts from mode 0 with an empty log and no dialogs; buttons 0, 1 and 2 set program,
// combo and multi mode.
TEST_F(BankOverviewButtons, ModeButtonsSwitchTheModeAndTellTheInstrumentMultiAfterItsMessage) {
    struct Row {
        int index;
        int mode;
        std::vector<Bytes> wire;
        std::vector<std::string> messages;
    };
    // The multi-mode slot goes first, as one NRPN on part 0's channel.
    const Bytes single{0xB0, 0x63, 0x03, 0xB0, 0x62, 0x17, 0xB0, 0x06, 0x00, 0xB0, 0x26, 0x00};
    // The two multi-mode slot messages differ only in their last byte, which is 0 for program and
    // combo mode and 1 for multi mode.
    const Bytes multi{0xB0, 0x63, 0x03, 0xB0, 0x62, 0x17, 0xB0, 0x06, 0x00, 0xB0, 0x26, 0x01};
    const std::vector<Row> rows{
        {1, PM::kComboMode, {single, {0xF0, 0x01, 0x26, 0x31, 0xF7}}, {}},
        {0, PM::kProgramMode, {single, {0xF0, 0x01, 0x26, 0x30, 0xF7}}, {}},
        // Multi mode has no message of its own: it asks for the global settings.
        {2, PM::kMultiMode, {multi, {0xF0, 0x01, 0x26, 0x0E, 0xF7}}, {TMAIN::kMultiMessage}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.index);
        PM::Doviz_Mode = 0;
        midi.clearLog();
        dialogs.clear();
        // Only the multi button raises a message.
        TMAIN::ButtM_Click(r.index);
        EXPECT_EQ(PM::Doviz_Mode, r.mode);
        EXPECT_EQ(heard(), r.wire);
        EXPECT_EQ(dialogs.messages(), r.messages);
    }
    midi.clearLog();
    // Button 3 leaves the editor in multi mode, where the previous row left it, and sends nothing.
    TMAIN::ButtM_Click(3);
    EXPECT_EQ(PM::Doviz_Mode, PM::kMultiMode);
    EXPECT_TRUE(heard().empty());
}

TEST_F(BankOverviewButtons, LibrarianAndPhantomOpenTheWindowOfTheModeAndNothingInMultiMode) {
    struct Row {
        int mode;
        std::vector<std::string> librarian;
        std::vector<std::string> phantom;
    };
    // Modes 0 and 47 match no mode and, like multi mode, open no window.
    const std::vector<Row> rows{
        {PM::kProgramMode, {"P_BANK"}, {"Phan_PRG"}},
        {PM::kComboMode, {"C_BANK"}, {"Phan_CMB"}},
        {PM::kMultiMode, {}, {}},
        {0, {}, {}},
        {47, {}, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mode);
        PM::Doviz_Mode = r.mode;
        notices.clear();
        TMAIN::ButtLIB_Click();
        EXPECT_EQ(windows(), r.librarian);
        notices.clear();
        TMAIN::ButtPH_Click();
        EXPECT_EQ(windows(), r.phantom);
        // Neither button sends anything in any mode.
        EXPECT_TRUE(heard().empty());
    }
}

TEST_F(BankOverviewButtons, ViewItemsChangeTheListsOfTheVisiblePanelsKindOnly) {
    struct Row {
        long long mode;
        bool programVisible;
        bool comboVisible;
        long long programHeight;
        long long comboHeight;
    };
    // Each View item sets the height of the visible panel's kind only (48, 20 or 32). A hidden
    // kind keeps the 48 for programs or the 60 for combos that the reset gives it.
    const std::vector<Row> rows{
        {TMAIN::kViewExpanded, true, false, 48, 60},           {TMAIN::kViewNameOnly, true, false, 20, 60},
        {TMAIN::kViewNamesAndCategories, true, false, 32, 60}, {TMAIN::kViewExpanded, false, true, 48, 48},
        {TMAIN::kViewNameOnly, false, true, 48, 20},           {TMAIN::kViewNamesAndCategories, false, true, 48, 32},
        {TMAIN::kViewNameOnly, false, false, 48, 60},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.mode << " " << r.programVisible << r.comboVisible);
        // The reset before each row keeps a height from the previous row from carrying over.
        NewLibrary_Module::reset();
        notices.clear();
        // ViewChange reports true even when neither panel is visible, and it raises one view-mode
        // notice per visible panel, so none in that case.
        EXPECT_TRUE(TMAIN::ViewChange(r.mode, r.programVisible, r.comboVisible));
        EXPECT_EQ(NewLibrary_Module::RowsHeight_P, r.programHeight);
        EXPECT_EQ(NewLibrary_Module::RowsHeight_C, r.comboHeight);
        EXPECT_EQ(noticesOf(NewLibrary_Module::kViewModeTopic).size(),
                  std::size_t(r.programVisible) + std::size_t(r.comboVisible));
    }
}

}  // namespace
}  // namespace vx

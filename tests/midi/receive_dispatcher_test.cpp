/*
 * Tests MIDIExclRec, which takes one complete system-exclusive message and routes it by its
 * manufacturer, device and command bytes. The Dispatcher fixture swaps every intake hook for a
 * recorder. Each recorder logs the hook's name, the bytes it got and the GONOT busy flag at call
 * time. Tests then check which owner was reached, whether ON_LINE was set and that GONOT ends
 * clear. The Identity fixture also records quit requests and status captions, to check how
 * universal identity replies become status text, refusal messages and quit prompts. The last test
 * feeds prefixes and random noise to show no input leaves the busy flag set.
 */
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "midi/vuv_midi_module.h"
#include "sysex/codec_fixture.h"

namespace vx {
namespace {

using VUV_MIDI_Module::MIDIExclRec;

// Fills the body with 0x11 and puts F0 first and F7 last. Header bytes are written only if the
// length reaches them, and the closing F7 can overwrite one. For example, message(0x7F, 4) gives
// F0 01 26 F7, so the command byte never appears.
Bytes message(std::uint8_t command, std::size_t length, std::uint8_t manufacturer = 0x01, std::uint8_t device = 0x26) {
    Bytes m(length, 0x11);
    m[0] = 0xF0;
    if (length > 1) m[1] = manufacturer;
    if (length > 2) m[2] = device;
    if (length > 3) m[3] = command;
    m.back() = 0xF7;
    return m;
}

// Every hook records what reached it and whether the busy flag was set then.
class Dispatcher : public test::CodecTest {
protected:
    // One recorded hook call. busy is the value of Declarations::GONOT when the hook ran, not
    // after the dispatch returned.
    struct Call {
        std::string who;
        Bytes bytes;
        bool busy;
    };
    void SetUp() override {
        CodecTest::SetUp();
        // rec builds a recorder named who. GONOT is read inside the inner lambda, so it reflects
        // the flag during the call.
        auto rec = [this](const char* who) {
            return [this, who](const Bytes& m) { calls.push_back({who, m, Declarations::GONOT}); };
        };
        // The four recorders are given in order, so each fills the matching member of dumpIntake.
        Program_Module::dumpIntake = {rec("Rec_Sound_Dump"), rec("Rec_SPanel_Dump"), rec("Rec_Combo_Dump"),
                                      rec("Rec_CPanel_Dump")};
        PGlobals_Module::hooks.Main_Dump = rec("Main_Dump");
        // SetOnLine takes no message, so its call records empty bytes.
        MIDI_IO::hooks.SetOnLine = [this] { calls.push_back({"SetOnLine", {}, Declarations::GONOT}); };
    }
    std::vector<Call> calls;
};

// Every case starts from ON_LINE false and multi mode. A mode of 0 means the mode must stay at
// kMultiMode; commands 0x30 and 0x31 switch it to 48 and 49. Commands with no owner (0x05, 0x44,
// 0x7F) still set ON_LINE, because their header matches the instrument.
TEST_F(Dispatcher, EachCommandReachesItsOwnerWithAllItsBytesWhileBusy) {
    struct Case {
        std::uint8_t command;
        std::size_t length;
        const char* who;  // nullptr: no hook reached
        int mode = 0;     // the mode switched to; 0: none
    };
    const Case cases[] = {
        {0x02, 446, "Rec_Sound_Dump"},
        {0x03, 444, "Rec_SPanel_Dump"},
        {0x22, 1177, "Rec_Combo_Dump"},
        {0x37, 1176, "Rec_CPanel_Dump"},
        {0x02, 12, "Rec_Sound_Dump"},  // the intake checks lengths, not the dispatcher
        {0x0F, 55, "Main_Dump"},
        {0x0F, 6, "Main_Dump"},
        {0x30, 5, nullptr, 48},
        {0x31, 5, nullptr, 49},
        {0x31, 9, nullptr, 49},
        {0x05, 7, nullptr},
        {0x44, 5, nullptr},
        {0x7F, 4, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.command) + "/" + std::to_string(c.length));
        calls.clear();
        on_line_module::ON_LINE = false;
        Program_Module::Doviz_Mode = Program_Module::kMultiMode;
        const Bytes m = message(c.command, c.length);
        MIDIExclRec(m);
        EXPECT_TRUE(on_line_module::ON_LINE);
        EXPECT_FALSE(Declarations::GONOT);
        EXPECT_EQ(Program_Module::Doviz_Mode, c.mode ? c.mode : Program_Module::kMultiMode);
        if (!c.who) {
            EXPECT_TRUE(calls.empty());
            continue;
        }
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].who, c.who);
        EXPECT_TRUE(calls[0].busy);
        EXPECT_EQ(calls[0].bytes, m);
    }
    // No case makes the dispatcher send anything back to the instrument.
    EXPECT_TRUE(midi.sent().empty());
}

// Messages from another maker or device, or too short to hold a command byte, reach no hook and
// leave ON_LINE unset. GONOT is still cleared.
TEST_F(Dispatcher, MessagesOfOthersChangeNothing) {
    struct Case {
        const char* what;
        Bytes m;
    };
    const Case cases[] = {
        {"another device", message(0x02, 446, 0x01, 0x25)},
        {"another maker with the same device byte", message(0x02, 446, 0x00, 0x26)},
        {"universal message with device 0x26", message(0x03, 444, 0x7E, 0x26)},
        {"empty", {}},
        {"F0 F7", {0xF0, 0xF7}},
        {"three bytes", {0xF0, 0x01, 0x26}},
    };
    for (const auto& c : cases) {
        calls.clear();
        on_line_module::ON_LINE = false;
        Declarations::GONOT = true;  // a single flag: the dispatch clears it whatever it was
        MIDIExclRec(c.m);
        EXPECT_TRUE(calls.empty()) << c.what;
        EXPECT_FALSE(on_line_module::ON_LINE) << c.what;
        EXPECT_FALSE(Declarations::GONOT) << c.what;
    }
    EXPECT_TRUE(dialogs.asked().empty());
    // A message that is ignored never touches the setup window, so none is created.
    EXPECT_FALSE(MIDI_IO::exists());  // no caption was written: no window was made
}

// The handler's exception reaches the caller. GONOT is still cleared, and ON_LINE was set before
// the handler ran.
TEST_F(Dispatcher, AFailingHandlerPassesItsErrorOnAndLeavesTheBusyFlagClear) {
    Program_Module::dumpIntake.Rec_Combo_Dump = [](const Bytes&) { throw std::runtime_error("intake failed"); };
    EXPECT_THROW(MIDIExclRec(message(0x22, 1177)), std::runtime_error);
    EXPECT_FALSE(Declarations::GONOT);
    EXPECT_TRUE(on_line_module::ON_LINE);
}

// With a setup window present (Win_MIDI_IO nonzero), SetOnLine is called before Main_Dump. With
// none, only Main_Dump runs.
TEST_F(Dispatcher, GlobalDumpMarksAnExistingSetupWindowOnLineFirst) {
    MIDI_Module::Win_MIDI_IO = 1;
    MIDIExclRec(message(0x0F, 55));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].who, "SetOnLine");
    EXPECT_EQ(calls[1].who, "Main_Dump");

    calls.clear();
    MIDI_Module::Win_MIDI_IO = 0;
    MIDIExclRec(message(0x0F, 55));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].who, "Main_Dump");
}

// Command 0x30 switches to mode 48, zeroes Layer_ID and clears all four SyncV flags. Command 0x31
// switches to mode 49 with Layer_ID 512.
TEST_F(Dispatcher, AModeMessageSwitchesTheModeAndSendsNothingBack) {
    Program_Module::Doviz_Mode = 49;
    Program_Module::Layer_ID = 768;
    Program_Module::SyncV = {true, true, false, false};
    MIDIExclRec(message(0x30, 5));
    EXPECT_EQ(Program_Module::Doviz_Mode, 48);
    EXPECT_EQ(Program_Module::Layer_ID, 0);
    EXPECT_EQ(Program_Module::SyncV, (std::array<bool, 4>{}));
    MIDIExclRec(message(0x31, 5));
    EXPECT_EQ(Program_Module::Doviz_Mode, 49);
    EXPECT_EQ(Program_Module::Layer_ID, 512);
    // Arriving under the busy flag, the multi-mode slot is only recorded.
    PGlobals_Module::MAIN_PAR[PGlobals_Module::kMultiModeSlot] = 1;
    MIDIExclRec(message(0x30, 5));
    EXPECT_EQ(PGlobals_Module::MAIN_PAR[PGlobals_Module::kMultiModeSlot], 0);
    // Even after the clock runs on, no reply has been sent and the on-line timer was never
    // started.
    clock.advance(1000);
    EXPECT_TRUE(midi.sent().empty());
    EXPECT_FALSE(clock.isActive(EditX::TimerONLINE));
}

class Identity : public Dispatcher {
protected:
    // Builds a universal identity reply of 15 bytes: F0 7E, device 00, sub-ID 06, kind (02 by
    // default), maker, family, three zeros, then version bytes v10 to v13 and F7.
    static Bytes reply(std::uint8_t family, std::uint8_t v10, std::uint8_t v11, std::uint8_t v12 = 0,
                       std::uint8_t v13 = 0, std::uint8_t kind = 0x02, std::uint8_t maker = 0x01) {
        return {0xF0, 0x7E, 0x00, 0x06, kind, maker, family, 0x00, 0x00, 0x00, v10, v11, v12, v13, 0xF7};
    }
    void SetUp() override {
        Dispatcher::SetUp();
        App::hooks.Quit = [this] { ++quits; };
        // The caption comes last: record how many questions were asked by then.
        MIDI_IO::hooks.SetStatC = [this](const std::string& text) {
            captions.push_back(text);
            askedBeforeCaption = dialogs.asked().size();
        };
    }
    // Counts App quit calls, which the fixture's Quit hook records in place of leaving.
    int quits = 0;
    std::vector<std::string> captions;
    std::size_t askedBeforeCaption = 0;
};

TEST_F(Identity, EachFamilyGetsItsStatusTextRefusalAndQuitRequest) {
    struct Case {
        Bytes reply;
        std::string status;
        std::string refusal;  // empty: no message
        bool asksQuit;
    };
    const std::string quillo = "This version cannot work with the Quillo";
    const std::string ruzarur = "This version cannot work with the Ruzarur";
    const std::string varkon = "This version cannot work with the Varkon";
    const Case cases[] = {
        {reply(0x26, 0x41, 0x12), " VUV - Doviz Desktop- Main Software version: 4.1 Voice Software version: 1.2", "",
         false},
        {reply(0x20, 5, 2, 7, 3), " VUV - Varkon Rom Software Version : PIC 2.5 / DSP 3.7", varkon, false},
        {reply(0x22, 10, 200, 0, 255), " VUV - Varkon Rom Software Version : PIC 200.10 / DSP 255.0", varkon, false},
        {reply(0x21, 0x23, 0), " VUV - Poly-Varkon - Main Software version: 2.3",
         "This version cannot work with the PolyVarkon", true},
        {reply(0x23, 0xFF, 0), " VUV - Ruzarur - Main Software version: 15.15", ruzarur, true},
        {reply(0x24, 0x01, 0), " VUV - Ruzarur SE - Main Software version: 0.1", ruzarur, true},
        {reply(0x25, 0x10, 0), " VUV - Quillo Desktop - Main Software version: 1.0", quillo, true},
        {reply(0x27, 0x31, 0), " VUV - Quillo Keyboard - Main Software version: 3.1", quillo, true},
        {reply(0x30, 0x10, 0), "Connected - Device Unknown", "", false},
        {reply(0x25, 0x10, 0, 0, 0, 0x02, 0x40), "Connected - Device Unknown", "", false},  // another maker
        {reply(0x25, 0x10, 0, 0, 0, 0x01), "Connected - Device Unknown", "", false},        // not a reply
    };
    for (const auto& c : cases) {
        for (bool accept : {true, false}) {
            SCOPED_TRACE(c.status + (accept ? " / quit accepted" : " / quit declined"));
            dialogs.clear();
            captions.clear();
            quits = 0;
            Additions_Module::QUITED = false;
            // Only families that ask to quit need a prepared answer.
            if (c.asksQuit) dialogs.answer(accept ? 0 : 1);
            MIDIExclRec(c.reply);
            ASSERT_EQ(captions.size(), 1u);
            EXPECT_EQ(captions[0], c.status);
            std::vector<std::string> expectedAsked;
            if (!c.refusal.empty()) expectedAsked.push_back(c.refusal);
            if (c.asksQuit) expectedAsked.push_back("Are you sure you want to exit?");
            std::vector<std::string> asked;
            for (const auto& a : dialogs.asked()) asked.push_back(a.text);
            EXPECT_EQ(asked, expectedAsked);
            if (!c.refusal.empty()) {
                // The refusal is a plain message, asked before any quit question.
                EXPECT_EQ(dialogs.asked()[0].kind, "message");
            }
            // Every question was asked before the caption was written, so the status text comes
            // last.
            EXPECT_EQ(askedBeforeCaption, expectedAsked.size());
            EXPECT_EQ(quits, c.asksQuit && accept ? 1 : 0);
            EXPECT_FALSE(on_line_module::ON_LINE);  // an identity reply is not the instrument's message
            EXPECT_FALSE(Declarations::GONOT);
        }
    }
}

// After reset there is no window. An identity reply creates one (Win_MIDI_IO becomes 1) and writes
// the status into its StatC caption.
TEST_F(Identity, TheStatusGoesToAWindowCreatedHiddenWhenThereIsNone) {
    MIDI_IO::reset();  // no window
    EXPECT_EQ(MIDI_Module::Win_MIDI_IO, 0);
    MIDIExclRec(reply(0x26, 0x41, 0x12));
    EXPECT_EQ(MIDI_Module::Win_MIDI_IO, 1);
    EXPECT_EQ(MIDI_IO::MIDI_IO().StatC.caption,
              " VUV - Doviz Desktop- Main Software version: 4.1 Voice Software version: 1.2");
}

TEST_F(Identity, AShortGeneralInformationMessageIsIgnored) {
    // An identity request echoed back, and every cut of a refused instrument's reply.
    MIDIExclRec({0xF0, 0x7E, 0x00, 0x06, 0x01, 0xF7});
    // The cuts run from 0 to 14 bytes, so the complete 15-byte reply is never sent.
    const Bytes full = reply(0x25, 0x10, 0);
    for (std::size_t n = 0; n < full.size(); ++n)
        MIDIExclRec(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n)));
    EXPECT_TRUE(captions.empty());
    EXPECT_TRUE(dialogs.asked().empty());
    EXPECT_EQ(quits, 0);
}

// Each message is sent cut at every length from empty to whole. ASSERT stops at the first failure
// and reports the cut length.
TEST_F(Dispatcher, PrefixesAndNoiseNeverCrashAndLeaveTheBusyFlagClear) {
    std::vector<Bytes> wholes = {
        message(0x02, 446),  message(0x03, 444),
        message(0x22, 1177), message(0x37, 1176),
        message(0x0F, 55),   message(0x30, 5),
        message(0x31, 5),    {0xF0, 0x7E, 0x00, 0x06, 0x02, 0x01, 0x26, 0, 0, 0, 0x41, 0x12, 0, 0, 0xF7}};
    for (const auto& whole : wholes)
        for (std::size_t n = 0; n <= whole.size(); ++n) {
            MIDIExclRec(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));
            ASSERT_FALSE(Declarations::GONOT) << n;
        }
    // The fixed seed makes the noise the same on every run.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 40);
    for (int i = 0; i < 2000; ++i) {
        Bytes noise(static_cast<std::size_t>(length(rng)));
        for (auto& b : noise) b = static_cast<std::uint8_t>(byte(rng));
        // Odd runs get a universal 0x7E byte, and every fourth run also gets sub-ID 06, so noise
        // reaches the identity-reply path.
        if (noise.size() > 1 && i % 2) noise[1] = 0x7E;  // often a universal message
        if (noise.size() > 3 && i % 4 == 1) noise[3] = 0x06;
        MIDIExclRec(noise);
        ASSERT_FALSE(Declarations::GONOT);
    }
}

}  // namespace
}  // namespace vx

// The instrument's global settings: the global dump decoded into the slots,
// one change sent as NRPN, the global channel the parts follow, and what the
// open global settings window is shown, on the loopback with the simulated
// instrument.
#include "params/pglobals_module.h"

#include <gtest/gtest.h>

#include <map>

#include "editor/module_conf.h"
#include "midi/midi_io.h"
#include "midi/midi_output.h"
#include "midi/status_lines.h"
#include "midi/vuv_midi_module.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/part_channels.h"
#include "params/program_module.h"
#include "support/intake_fixture.h"

namespace vx {
namespace {

namespace PG = PGlobals_Module;

// The window's controls as the store writes them, one line per call.
class RecordingGlobalsView : public PG::GlobalSettingsView {
public:
    // Checks PGlobals_Module, the store of the instrument's global settings. A global dump handed
    // to VUV_MIDI_Module::MIDIExclRec is decoded value by value into the MAIN_PAR slots; slot 2
    // also sets the four part channels in Key_Piano_Module::MIDI_CH and, when it exists, the setup
    // window's channel. RecordingGlobalsView logs what the store writes to an open window, which
    // needs both Declaration_Module::Win_Main set and PG::view pointing at the view.
    // MAIN_Parameter stores one slot and sends it as an NRPN unless busy. SetMidiChan, Switch_Mode
    // and a dump round trip with the simulated instrument are covered too.
    void setSlider(int slot, int value) override { log.push_back("slider " + n(slot) + " " + n(value)); }
    void setLabel(int slot, const std::string& text) override { log.push_back("label " + n(slot) + " " + text); }
    void setPopUpRow(int slot, int row) override { log.push_back("row " + n(slot) + " " + n(row)); }
    void setCheckBox(int slot, bool ticked) override { log.push_back("box " + n(slot) + " " + n(ticked)); }
    // Always reports unticked, so any box the store reads back from the window reads as off.
    bool checkBox(int) const override { return false; }
    // Looks for one line anywhere in the log, so tests using it do not check the order of calls.
    bool has(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    std::vector<std::string> log;

private:
    static std::string n(int v) { return std::to_string(v); }
};

// A global dump carrying the given values, low nibble byte first.
Bytes globalDump(const std::vector<int>& values) {
    // Each value v becomes two bytes, v % 16 then v / 16, so 21 gives 05 01. With 25 values the
    // message is 4 + 50 + 1 = 55 bytes. Values above 255 give a high byte over 15.
    Bytes m{0xF0, 0x01, 0x26, 0x0F};
    for (int v : values) {
        m.push_back(static_cast<std::uint8_t>(v % 16));
        m.push_back(static_cast<std::uint8_t>(v / 16));
    }
    m.push_back(0xF7);
    return m;
}

// 25 values, value k = k + 1.
std::vector<int> distinctValues() {
    // Value k is k + 1, so each filled slot tells which dump value it came from; value 2, the
    // channel, is 3.
    std::vector<int> v;
    for (int k = 0; k < 25; ++k) v.push_back(k + 1);
    return v;
}

// Copied into an array so EXPECT_EQ can compare all four part channels at once.
std::array<int, 4> partChannels() {
    const auto& ch = Key_Piano_Module::MIDI_CH;
    return {ch[0], ch[1], ch[2], ch[3]};
}

class GlobalSettings : public test::IntakeFixture {
protected:
    // Part channels are reset on both sides, because these tests both set and read them.
    void SetUp() override {
        IntakeFixture::SetUp();
        Key_Piano_Module::reset();
    }
    void TearDown() override {
        Key_Piano_Module::reset();
        IntakeFixture::TearDown();
    }
    void openWindow() {
        Declaration_Module::Win_Main = 1;
        PG::view = &window;
    }
    // Every slot preset to 99, the parts on 5-8 (as read from the settings).
    void presetStore() {
        // No dump in these tests carries 99, so a slot still holding it was not written.
        PG::MAIN_PAR.fill(99);
        Key_Piano_Module::MIDI_CH[0] = 5;
        Key_Piano_Module::MIDI_CH[1] = 6;
        Key_Piano_Module::MIDI_CH[2] = 7;
        Key_Piano_Module::MIDI_CH[3] = 8;
    }
    // The dump as the instrument's reply reaches the store.
    static void receive(const Bytes& m) { VUV_MIDI_Module::MIDIExclRec(m); }

    RecordingGlobalsView window;
};

// The slot each dump value goes to, in dump order. Value 8 goes to slot 22, 9 to slot 3, 13 to
// slot 20, and 15-18 to slots 30-33; value 14 has no slot.
constexpr std::array<int, 18> kUsedSlots{0, 1, 2, 4, 6, 7, 10, 11, 22, 3, 23, 5, 16, 20, 30, 31, 32, 33};

TEST_F(GlobalSettings, ADumpFillsEachUsedSlotFromItsValueAndNoOtherSlot) {
    presetStore();
    receive(globalDump(distinctValues()));
    // Slot of each value 0-18 (14 dropped), value k = k + 1.
    const std::map<int, int> want{{0, 1},   {1, 2},   {2, 3},   {4, 4},   {6, 5},   {7, 6},
                                  {10, 7},  {11, 8},  {22, 9},  {3, 10},  {23, 11}, {5, 12},
                                  {16, 13}, {20, 14}, {30, 16}, {31, 17}, {32, 18}, {33, 19}};
    for (int slot = 0; slot < PG::kSlots; ++slot) {
        SCOPED_TRACE(slot);
        auto it = want.find(slot);
        EXPECT_EQ(PG::MAIN_PAR[static_cast<std::size_t>(slot)], it == want.end() ? 99 : it->second);
    }
    // Channel value 3 puts the parts on 2-5: part 0 gets the channel minus one and each next part
    // one more.
    EXPECT_EQ(partChannels(), (std::array<int, 4>{2, 3, 4, 5}));
    EXPECT_TRUE(midi.sent().empty());

    presetStore();
    receive(globalDump(std::vector<int>(25, 1)));
    for (int slot : kUsedSlots) EXPECT_EQ(PG::MAIN_PAR[static_cast<std::size_t>(slot)], 1) << slot;
    // Slot 8 takes no value, so it keeps the preset.
    EXPECT_EQ(PG::MAIN_PAR[8], 99);
}

TEST_F(GlobalSettings, AnOpenWindowShowsTheDumpInItsControls) {
    openWindow();
    Bytes m = globalDump(std::vector<int>(25, 0));
    m[4] = 0x05;  // value 0 = 5 + 16 x 1 = 21
    m[5] = 0x01;
    m[4 + 2 * 11] = 1;  // local control on
    m[4 + 2 * 9] = 2;   // poly chain "Out 4"
    m[4 + 2 * 2] = 9;   // channel 9
    receive(m);
    EXPECT_EQ(PG::MAIN_PAR[0], 21);
    for (const char* line : {"slider 0 21", "label 0 9", "label 1 -50", "label 30 -14", "box 5 1", "box 23 0",
                             "row 3 2", "row 2 9", "row 22 0"})
        EXPECT_TRUE(window.has(line)) << line;
    // Channel 9 moves the parts to 8-11.
    EXPECT_EQ(partChannels(), (std::array<int, 4>{8, 9, 10, 11}));

    // Closed: the store alone changes.
    Declaration_Module::Win_Main = 0;
    // The view pointer is still set, so the empty log shows that Win_Main alone decides whether
    // the window is drawn.
    window.log.clear();
    receive(globalDump(distinctValues()));
    EXPECT_TRUE(window.log.empty());
    EXPECT_EQ(PG::MAIN_PAR[0], 1);
}

TEST_F(GlobalSettings, OnlyADumpWithValuesZeroToEighteenWholeBeforeItsEndIsDecoded) {
    const Bytes whole = globalDump(distinctValues());  // 55 bytes
    // cut(n) keeps the first n - 1 bytes and ends them with F7, giving an n-byte message. After
    // the 4-byte header, 42 bytes leave 37 data bytes, only half of value 18, and are refused. 43
    // bytes hold values 0-18 whole and are decoded, as are longer messages.
    auto cut = [&](std::size_t length) {
        Bytes m(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length - 1));
        m.push_back(0xF7);
        return m;
    };
    Bytes longer(whole.begin(), whole.end() - 1);
    for (std::uint8_t b : {0x01, 0x02, 0x03, 0x04, 0x05}) longer.push_back(b);
    longer.push_back(0xF7);
    Bytes highByte = whole;
    // Puts 0x90, a byte with its top bit set, in value 7's high byte.
    highByte[4 + 2 * 7 + 1] = 0x90;
    Bytes noEnd = whole;
    noEnd.back() = 0x00;
    struct Case {
        const char* name;
        Bytes message;
        bool decoded;
    } cases[] = {
        {"42 bytes", cut(42), false},
        {"43 bytes", cut(43), true},
        {"44 bytes", cut(44), true},
        {"45 bytes", cut(45), true},
        {"55 bytes", whole, true},
        {"60 bytes", longer, true},
        {"a pair byte 0x90", highByte, false},
        {"no F7", noEnd, false},
        {"header only", Bytes{0xF0, 0x01, 0x26, 0x0F}, false},
    };
    MIDI_IO::MIDI_IO();  // the setup window exists
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        presetStore();
        // The setup window is on channel 12, so a decoded dump must move it to 3 and a refused one
        // leave it there.
        MIDI_IO::SetChannel(12);
        // Cleared for each case so a refused message can be seen not to set it.
        PG::dumpDecoded = false;
        openWindow();
        window.log.clear();
        receive(c.message);
        if (c.decoded) {
            EXPECT_EQ(PG::MAIN_PAR[33], 19);  // value 18, never the F7
            EXPECT_EQ(PG::MAIN_PAR[2], 3);
            EXPECT_EQ(partChannels(), (std::array<int, 4>{2, 3, 4, 5}));
            EXPECT_EQ(MIDI_IO::MIDI_IO().MChannel, 3);
            EXPECT_FALSE(window.log.empty());
        } else {
            // ASSERT stops at the first changed slot instead of reporting every one.
            for (int slot : PG::MAIN_PAR) ASSERT_EQ(slot, 99);
            EXPECT_EQ(partChannels(), (std::array<int, 4>{5, 6, 7, 8}));
            EXPECT_EQ(MIDI_IO::MIDI_IO().MChannel, 12);
            EXPECT_TRUE(window.log.empty());
            EXPECT_FALSE(PG::dumpDecoded);
        }
    }
}

TEST_F(GlobalSettings, ThePartsFollowTheDumpedChannelWithoutWrappingAndOnlyForAChannel) {
    // Channel c (0 acts as 1) puts part 0 on c - 1. Parts 1-3 follow on c to c + 2 only when all
    // of them fit within 0-15, so 13 gives 12-15 while 14 moves part 0 alone. Above 16 the parts
    // and the setup window's channel stay put, though slot 2 still stores the value.
    struct Case {
        int channel;
        std::array<int, 4> parts;
    } cases[] = {
        {0, {0, 1, 2, 3}},   {1, {0, 1, 2, 3}},  {13, {12, 13, 14, 15}}, {14, {13, 7, 8, 9}},
        {16, {15, 7, 8, 9}}, {17, {6, 7, 8, 9}}, {2159, {6, 7, 8, 9}},
    };
    for (bool setupWindow : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.channel) + (setupWindow ? " setup window" : ""));
            // Removes the setup window, so the runs without it also check that a dump does not
            // create one.
            MIDI_IO::reset();
            if (setupWindow) MIDI_IO::MIDI_IO().MChannel = 4;
            Key_Piano_Module::MIDI_CH = {6, 7, 8, 9};
            Bytes m = globalDump(std::vector<int>(25, 0));
            // 2,159 is the largest pair, 7F 7F.
            m[8] = static_cast<std::uint8_t>(c.channel == 2159 ? 0x7F : c.channel % 16);
            m[9] = static_cast<std::uint8_t>(c.channel == 2159 ? 0x7F : c.channel / 16);
            receive(m);
            EXPECT_EQ(PG::MAIN_PAR[2], c.channel);
            EXPECT_EQ(partChannels(), c.parts);
            EXPECT_EQ(MIDI_IO::exists(), setupWindow);
            if (setupWindow) EXPECT_EQ(MIDI_IO::MIDI_IO().MChannel, c.channel <= 16 ? c.channel : 4);
        }
    }
}

TEST_F(GlobalSettings, AChangeIsStoredAlwaysSentWhenNotBusyAndShownWhenBusyInAnOpenWindow) {
    midi.clearSent();
    for (bool busy : {false, true}) {
        for (bool open : {false, true}) {
            SCOPED_TRACE(std::string(busy ? "busy" : "not busy") + (open ? ", open" : ", closed"));
            PG::reset();
            window.log.clear();
            if (open) openWindow();
            midi.clearSent();
            {
                // The busy scope exists only in the busy runs and ends with the block, before the
                // checks.
                std::optional<Declarations::BusyScope> scope;
                if (busy) scope.emplace();
                PG::MAIN_Parameter(0, 20);
                PG::MAIN_Parameter(5, 2);
                PG::MAIN_Parameter(23, 1);
                PG::MAIN_Parameter(30, 20);
                // Slots 41 and -1 lie outside the store. The 16 messages expected when not busy
                // are four controllers for each of the four valid slots.
                PG::MAIN_Parameter(41, 7);
                PG::MAIN_Parameter(-1, 7);
            }
            EXPECT_EQ(PG::MAIN_PAR[0], 20);
            EXPECT_EQ(PG::MAIN_PAR[5], 2);
            EXPECT_EQ(PG::MAIN_PAR[23], 1);
            EXPECT_EQ(PG::MAIN_PAR[30], 20);
            const bool shown = busy && open;
            const std::vector<std::string> shownLines{"slider 0 20", "label 0 8",    "box 5 0",
                                                      "box 23 1",    "slider 30 20", "label 30 6"};
            EXPECT_EQ(window.log, shown ? shownLines : std::vector<std::string>{});
            EXPECT_EQ(midi.sent().size(), busy ? 0u : 16u);
        }
    }

    // Slot 30 travels as NRPN 403 on the current part's channel.
    PG::reset();
    midi.clearSent();
    PG::MAIN_Parameter(30, 20);
    // 0x03 and 0x13 give 3 * 128 + 19 = 403, and 0x00 and 0x14 give value 20. Status B0 is channel
    // 0, which the status line shows as 1.
    EXPECT_EQ(midi.sent(),
              (std::vector<Bytes>{{0xB0, 0x63, 0x03}, {0xB0, 0x62, 0x13}, {0xB0, 0x06, 0x00}, {0xB0, 0x26, 0x14}}));
    EXPECT_EQ(TMAIN::StatP, "Send (403)  Chn: 1 Value: 20");
    for (auto [slot, nrpn] : {std::pair{31, 408}, {32, 409}, {33, 410}, {0, 384}, {22, 406}})
        EXPECT_EQ(PG::slotNrpn(slot), nrpn);
}

TEST_F(GlobalSettings, TheModeSwitchReachesTheMultiModeSlot) {
    openWindow();
    {
        Declarations::BusyScope reported;  // a mode the instrument reports
        // Under the busy scope the switch records the mode: slot 23 becomes 1 and the open window
        // ticks its box.
        Module_Conf::Switch_Mode(Program_Module::kMultiMode, false);
    }
    EXPECT_EQ(PG::MAIN_PAR[23], 1);
    EXPECT_TRUE(window.has("box 23 1"));
    midi.clearSent();
    // Outside the busy state the switch sends slot 23 as NRPN 3 * 128 + 23 = 407 with value 0.
    Module_Conf::Switch_Mode(Program_Module::kProgramMode, false);
    EXPECT_EQ(PG::MAIN_PAR[23], 0);
    EXPECT_EQ(midi.sent(), (std::vector<Bytes>{{0xB0, 99, 3}, {0xB0, 98, 23}, {0xB0, 6, 0}, {0xB0, 38, 0}}));
}

TEST_F(GlobalSettings, ANewGlobalChannelLeavesSlotTwoAndLetsNoTimedSendBetweenItsPairs) {
    PG::MAIN_PAR[2] = 9;
    Key_Piano_Module::MIDI_CH = {0, 1, 2, 3};
    // Due while the pairs go out: an NRPN select on channel 3 must not be cut
    // by a bare pair sent after it.
    clock.singleShot(0, [] { MIDI_Module::Send_CC(true, 0xB3, 99, 3); });
    midi.clearSent();
    PG::SetMidiChan(5);
    // Runs the timed send. It must come after every message of SetMidiChan, not among them.
    clock.runDue();
    const auto sent = midi.sent();
    ASSERT_EQ(sent.size(), 39u);
    EXPECT_EQ(sent.back(), (Bytes{0xB3, 99, 3}));
    // The last message of SetMidiChan is a value low byte of 5 on channel 15 (status BF).
    EXPECT_EQ(sent[sent.size() - 2], (Bytes{0xBF, 38, 5}));
    // SetMidiChan leaves slot 2 at 9 yet moves the parts to 4-7 for channel 5.
    EXPECT_EQ(PG::MAIN_PAR[2], 9);
    EXPECT_EQ(partChannels(), (std::array<int, 4>{4, 5, 6, 7}));
}

TEST_F(GlobalSettings, BeforeTheFirstDumpTheWindowShowsSlotTwoButMovesNoChannel) {
    presetStore();
    PG::MAIN_PAR.fill(0);
    openWindow();
    PG::Display_Main();  // busy flag clear: nothing
    EXPECT_TRUE(window.log.empty());
    {
        Declarations::BusyScope opening;
        // Opening under the busy state draws every control, from slot 0's slider to slot 33's
        // label. Yet the parts stay on 5-8, although slot 2 holds 0.
        PG::Display_Main();
    }
    EXPECT_TRUE(window.has("row 2 0"));
    EXPECT_EQ(window.log.front(), "slider 0 0");
    EXPECT_EQ(window.log.back(), "label 33 -14");
    EXPECT_EQ(partChannels(), (std::array<int, 4>{5, 6, 7, 8}));

    std::vector<int> values(25, 0);
    values[2] = 9;
    // A dump carrying channel 9 moves the parts to 8-11.
    receive(globalDump(values));
    EXPECT_EQ(partChannels(), (std::array<int, 4>{8, 9, 10, 11}));
    // Afterwards each opening applies the dumped channel again.
    Key_Piano_Module::MIDI_CH = {0, 1, 2, 3};
    {
        Declarations::BusyScope opening;
        PG::Display_Main();
    }
    EXPECT_EQ(partChannels(), (std::array<int, 4>{8, 9, 10, 11}));
}

TEST_F(GlobalSettings, TheInstrumentsGlobalsComeInAndAChangeIsReadBack) {
    // globals[2] is the channel; globals[15] is dump value 15, which lands in slot 30.
    instrument->globals[2] = 9;
    instrument->globals[15] = 3;
    VUV_MIDI_Module::Dump_Request(VUV_MIDI_Module::kRequestGlobals, 0, 0);
    // Lets the request reach the simulated instrument and its dump come back.
    clock.advance(100);
    EXPECT_EQ(PG::MAIN_PAR[2], 9);
    EXPECT_EQ(PG::MAIN_PAR[30], 3);
    EXPECT_EQ(partChannels(), (std::array<int, 4>{8, 9, 10, 11}));

    PG::MAIN_Parameter(30, 20);
    clock.advance(100);
    ASSERT_FALSE(instrument->nrpnChanges().empty());
    // Channel 8 is part 0's channel after the dumped channel 9, and slot 30 goes out as NRPN 403.
    EXPECT_EQ(instrument->nrpnChanges().back(), (test::InstrumentCore::Nrpn{8, 403, 20}));

    // SetMidiChan changes the instrument's channel. The store's slot 2 shows it only once the
    // globals are read back.
    PG::SetMidiChan(5);
    VUV_MIDI_Module::Dump_Request(VUV_MIDI_Module::kRequestGlobals, 0, 0);
    clock.advance(100);
    EXPECT_EQ(PG::MAIN_PAR[30], 20);
    EXPECT_EQ(PG::MAIN_PAR[2], 5);
    EXPECT_EQ(partChannels(), (std::array<int, 4>{4, 5, 6, 7}));
}

}  // namespace
}  // namespace vx

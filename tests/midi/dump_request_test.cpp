/*
 * Checks Dump_Request. Each known code with numbers in range builds one short request, stores it
 * in MIDIOutXBuffer, clears ON_LINE, flashes the lamp and starts the on-line timer before sending.
 * Unknown codes, code 100 and out-of-range numbers change none of this. The lamp is painted 500 ms
 * after the latest request, reading ON-LINE only if a reply set ON_LINE in that time.
 */
#include "midi/vuv_midi_module.h"

#include <gtest/gtest.h>

#include "sysex/codec_fixture.h"

namespace vx {
namespace {

using VUV_MIDI_Module::Dump_Request;

class DumpRequest : public test::CodecTest {};

TEST_F(DumpRequest, EachCodeSendsItsMessageAfterStoringItAndStartingTheTest) {
    struct Case {
        long long code, first, second;
        Bytes bytes;
    };
    // Code 5 carries bank and program. Code 33 carries only the second number as the combo, so a
    // first of 999 is ignored. Codes 6, 14, 48, 49 and 56 carry no number, and 300 and -4 give the
    // same bytes as 0 and 0.
    const Case cases[] = {
        {5, 2, 127, {0xF0, 0x01, 0x26, 0x05, 0x02, 0x7F, 0xF7}},
        {5, 0, 0, {0xF0, 0x01, 0x26, 0x05, 0x00, 0x00, 0xF7}},
        {6, 0, 0, {0xF0, 0x01, 0x26, 0x06, 0xF7}},
        {6, 300, -4, {0xF0, 0x01, 0x26, 0x06, 0xF7}},
        {14, 1, 1, {0xF0, 0x01, 0x26, 0x0E, 0xF7}},
        {33, 7, 12, {0xF0, 0x01, 0x26, 0x21, 0x0C, 0xF7}},
        {33, 999, 0, {0xF0, 0x01, 0x26, 0x21, 0x00, 0xF7}},
        {48, 0, 0, {0xF0, 0x01, 0x26, 0x30, 0xF7}},
        {49, 0, 0, {0xF0, 0x01, 0x26, 0x31, 0xF7}},
        {56, 0, 0, {0xF0, 0x01, 0x26, 0x38, 0xF7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        midi.clearSent();
        midiOutLamp = 0;
        on_line_module::ON_LINE = true;
        bool onLineClearedBeforeSend = false;
        // The peer's callback sees the state at the moment of sending, which proves that buffer,
        // flag, lamp and timer were all set beforehand.
        midi.setDestinationPeer(synth, [&](const Bytes&) {
            onLineClearedBeforeSend = !on_line_module::ON_LINE && midiOutLamp == 1 &&
                                      clock.isActive(EditX::TimerONLINE) &&
                                      Declaration_Module::MIDIOutXBuffer == c.bytes;
        });
        Dump_Request(c.code, c.first, c.second);
        ASSERT_EQ(midi.sent().size(), 1u);  // one packet: every request is short
        EXPECT_EQ(midi.sent()[0], c.bytes);
        EXPECT_EQ(Declaration_Module::MIDIOutXBuffer, c.bytes);
        EXPECT_FALSE(on_line_module::ON_LINE);
        EXPECT_EQ(midiOutLamp, 2);  // the request's own flash, then the packet sender's
        EXPECT_TRUE(clock.isActive(EditX::TimerONLINE));
        EXPECT_TRUE(onLineClearedBeforeSend);
    }
}

TEST_F(DumpRequest, MultiModeUnknownCodesAndWideNumbersLeaveEverythingUntouched) {
    struct Case {
        const char* what;
        long long code, first, second;
    };
    const Case cases[] = {
        {"multi mode", 100, 0, 0},     {"unknown 0", 0, 0, 0},     {"unknown 7", 7, 0, 0},
        {"unknown -1", -1, 0, 0},      {"unknown 255", 255, 0, 0}, {"bank 128", 5, 128, 0},
        {"negative bank", 5, -1, 0},   {"program 200", 5, 0, 200}, {"combo 128", 33, 0, 128},
        {"negative combo", 33, 0, -3},
    };
    const Bytes before{0xF0, 0x01, 0x26, 0x06, 0xF7};
    for (const auto& c : cases) {
        Declaration_Module::MIDIOutXBuffer = before;
        on_line_module::ON_LINE = true;
        Dump_Request(c.code, c.first, c.second);
        EXPECT_TRUE(midi.sent().empty()) << c.what;
        EXPECT_EQ(Declaration_Module::MIDIOutXBuffer, before) << c.what;
        EXPECT_TRUE(on_line_module::ON_LINE) << c.what;
        EXPECT_EQ(midiOutLamp, 0) << c.what;
        // A zero timer id and no active timers show that no on-line watch was started.
        EXPECT_EQ(EditX::TimerONLINE, 0u) << c.what;
        EXPECT_EQ(clock.activeCount(), 0u) << c.what;
    }
}

TEST_F(DumpRequest, TheLampShowsWhetherTheInstrumentAnsweredWithin500Ms) {
    struct Case {
        const char* what;
        std::int64_t replyAtMs;  // -1: no reply
        std::int64_t secondRequestAtMs;
        std::vector<Paint> paints;
    };
    // A reply after 500 ms comes too late. A second request at 300 ms moves the paint to 800 ms. A
    // reply at 100 ms is undone by the second request clearing ON_LINE, so the later paint reads
    // OFF-LINE.
    const Case cases[] = {
        {"no reply", -1, -1, {{500, "OFF-LINE"}}},
        {"reply at 200 ms", 200, -1, {{500, "ON-LINE"}}},
        {"reply at 600 ms comes after the repaint", 600, -1, {{500, "OFF-LINE"}}},
        {"second request at 300 ms restarts the 500 ms", -1, 300, {{800, "OFF-LINE"}}},
        {"reply to the first request, then a second request clears it", 100, 300, {{800, "OFF-LINE"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        lampPaints.clear();
        on_line_module::ON_LINE = false;
        const std::int64_t start = clock.nowMs();
        Dump_Request(6, 0, 0);
        // The reply and the second request are scheduled relative to the first request, since the
        // clock has not moved since start.
        if (c.replyAtMs >= 0) clock.singleShot(static_cast<int>(c.replyAtMs), [] { on_line_module::ON_LINE = true; });
        if (c.secondRequestAtMs >= 0)
            clock.singleShot(static_cast<int>(c.secondRequestAtMs), [] { Dump_Request(56, 0, 0); });
        clock.advance(1000);
        std::vector<Paint> relative;
        // Paint times are made relative to the first request so each case compares the same
        // offsets.
        for (const auto& p : lampPaints) relative.push_back({p.atMs - start, p.text});
        EXPECT_EQ(relative, c.paints);
    }
}

}  // namespace
}  // namespace vx

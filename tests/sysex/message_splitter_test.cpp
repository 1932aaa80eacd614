/*
 * Tests MessageSplitter, which cuts received bytes into MIDI messages, and Sysex::splitFile, which
 * keeps only the SysEx pieces of a file. It also tests the dump checks isDump and damagedDumpKind.
 * The feed form hands out only whole messages as Bytes. The split form reports every Piece with
 * its kind and its offset in all bytes fed so far, and finish reports a SysEx still open as
 * damaged. Case tables, seeded random files and a throughput run check that byte-by-byte or
 * chunked feeding gives the same pieces as one delivery.
 */
#include "sysex/message_splitter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <random>
#include <stdexcept>
#include <vector>

#include "sysex/dump_tests.h"
#include "sysex/sysex_catalogue.h"

namespace vx {
namespace {

using Sysex::DumpKind;

// All four dump kinds, used to loop over kinds.
constexpr DumpKind kKinds[] = {DumpKind::Program, DumpKind::ProgramEdit, DumpKind::Combo, DumpKind::ComboEdit};

// A dump of the kind's length and command whose other bytes are random data bytes.
Bytes dumpOf(DumpKind kind, std::mt19937& rng) {
    // dumpOf picks a row by the kind's integer value, so the rows follow DumpKind's order.
    static constexpr std::pair<std::uint8_t, std::size_t> shapes[] = {
        {Sysex::kProgramData, Sysex::kProgramDataLength},
        {Sysex::kProgramEditData, Sysex::kProgramEditDataLength},
        {Sysex::kComboData, Sysex::kComboDataLength},
        {Sysex::kComboEditData, Sysex::kComboEditDataLength}};
    const auto [command, length] = shapes[static_cast<int>(kind)];
    // Header F0 01 26 and the kind's command; data bytes 00 to 7F are then added until one short
    // of the length, and F7 makes it exactly the length.
    Bytes d{0xF0, 0x01, 0x26, command};
    while (d.size() + 1 < length) d.push_back(static_cast<std::uint8_t>(rng() % 0x80));
    d.push_back(0xF7);
    return d;
}

// Seeded, so a seed always gives the same dump; seeds 1 and 2 give the distinct p and q below.
Bytes dumpOf(DumpKind kind, unsigned seed = 1) {
    std::mt19937 rng(seed);
    return dumpOf(kind, rng);
}

Bytes join(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Bytes [from, to).
Bytes slice(const Bytes& b, std::size_t from, std::size_t to) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(to));
}

// One splitter with the given cap over the deliveries in order; finish flushes a SysEx left open
// as damaged.
std::vector<Piece> splitAll(const std::vector<Bytes>& fed, bool finish, std::size_t cap) {
    MessageSplitter splitter(cap);
    std::vector<Piece> out;
    for (const Bytes& b : fed) splitter.split(b, out);
    if (finish) splitter.finish(out);
    return out;
}

TEST(MessageSplitter, ReceivedBytesAreCutIntoWholeMessages) {
    struct Case {
        const char* name;
        std::vector<Bytes> fed;
        std::vector<Bytes> out;
    };
    const Bytes dump{0xF0, 0x01, 0x26, 0x03, 0x10, 0x20, 0xF7};
    // A non-real-time status byte inside an open SysEx drops it and starts its own message;
    // real-time bytes come out at once and the dump after them; garbage, a stray F7, the undefined
    // F4 and a note missing its last byte give nothing.
    const Case cases[] = {
        {"one message each", {{0xB0, 99, 1}, dump, {0xC0, 5}, {0xF8}}, {{0xB0, 99, 1}, dump, {0xC0, 5}, {0xF8}}},
        {"a SysEx left open swallowed a knob turn and a reply",
         {{0xF0, 0x01, 0x26, 0x03, 0x05, 0x05, 0xB0, 99, 0, 0xB0, 98, 5, 0xF0, 0x7E, 0x00, 0xF7}},
         {{0xB0, 99, 0}, {0xB0, 98, 5}, {0xF0, 0x7E, 0x00, 0xF7}}},
        {"real-time bytes inside a dump stand alone",
         {{0xF0, 0x01, 0x26, 0xF8, 0x03, 0x10, 0xFE, 0x20, 0xF7}},
         {{0xF8}, {0xFE}, dump}},
        {"a dump over two deliveries", {{0xF0, 0x01, 0x26}, {0x03, 0x10, 0x20, 0xF7}}, {dump}},
        {"garbage, a stray end, an undefined status, a short note",
         {{0x12, 0x34}, {0xF7}, {0xF4, 0x01}, {0x90, 0x40}, {0xF6}},
         {{0xF6}}},
        {"two messages in one delivery",
         {{0xB0, 6, 0, 0xB0, 38, 64, 0xE0, 0, 64}},
         {{0xB0, 6, 0}, {0xB0, 38, 64}, {0xE0, 0, 64}}},
        {"a new F0 drops the unfinished SysEx", {{0xF0, 0x01, 0x02}, dump}, {dump}},
    };
    for (const auto& c : cases) {
        MessageSplitter splitter;
        std::vector<Bytes> out;
        for (const Bytes& bytes : c.fed) splitter.feed(bytes, out);
        EXPECT_EQ(out, c.out) << c.name;
    }

    // Past kMaxMessageBytes the open SysEx is dropped, so 0x22 and F7 are strays and only C0 01
    // comes out.
    MessageSplitter splitter;  // a stream that never ends is let go
    std::vector<Bytes> out;
    splitter.feed(Bytes{0xF0}, out);
    splitter.feed(Bytes(Sysex::kMaxMessageBytes + 10, 0x11), out);
    splitter.feed(Bytes{0x22, 0xF7, 0xC0, 1}, out);
    EXPECT_EQ(out, (std::vector<Bytes>{{0xC0, 1}}));
}

// Unlike feed, split reports damaged pieces too, each with the offset of its first byte in the
// whole stream.
TEST(MessageSplitter, ReportsEveryPieceWithItsKindAndOffset) {
    using K = PieceKind;
    const Bytes p = dumpOf(DumpKind::Program, 1);
    const Bytes q = dumpOf(DumpKind::Program, 2);
    const std::size_t n = p.size();
    Bytes status90 = p;
    // A status byte at 200 ends the dump there: 0..199 is damaged and 90 with the next two data
    // bytes forms a note.
    status90[200] = 0x90;
    Bytes clocked = p;
    // The second insert comes after the first, so 301 is an index in the already lengthened dump;
    // the real-time pieces carry their stream offsets and the dump piece, reported after them, has
    // p's bytes at offset 0.
    clocked.insert(clocked.begin() + 10, 0xF8);
    clocked.insert(clocked.begin() + 301, 0xFE);
    // F0 and 70000 data bytes; the live case relies on this being longer than the cap.
    Bytes endless{0xF0};
    endless.insert(endless.end(), 70000, 0x11);
    // F0 and cap - 1 data bytes: what the live cap keeps of endless before dropping the rest.
    Bytes capped(Sysex::kMaxMessageBytes, 0x11);
    capped[0] = 0xF0;
    const std::size_t live = Sysex::kMaxMessageBytes;
    const std::size_t file = Sysex::kNoCap;

    struct Case {
        const char* name;
        std::vector<Bytes> fed;
        bool finish;
        std::size_t cap;
        std::vector<Piece> pieces;
    };
    // Offsets: 0x12 skipped, C0 05 at 1, p at 3, then 05 F7 F4 skipped so 90 40 7F sits at 3 + n +
    // 3 and q at 3 + n + 6; 0x33 skipped, F8 at 3 + 2n + 7; B0 07 never completes and finish drops
    // it.
    const Case cases[] = {
        {"two dumps with junk before, between and after",
         {join({{0x12, 0xC0, 0x05}, p, {0x05, 0xF7, 0xF4, 0x90, 0x40, 0x7F}, q, {0x33, 0xF8, 0xB0, 0x07}})},
         true,
         file,
         {{K::Channel, 1, {0xC0, 0x05}},
          {K::Sysex, 3, p},
          {K::Channel, 3 + n + 3, {0x90, 0x40, 0x7F}},
          {K::Sysex, 3 + n + 6, q},
          {K::RealTime, 3 + 2 * n + 7, {0xF8}}}},
        {"a truncated dump followed by a whole dump",
         {slice(p, 0, 200), q},
         true,
         file,
         {{K::DamagedSysex, 0, slice(p, 0, 200)}, {K::Sysex, 200, q}}},
        {"an F0 inside a message",
         {{0xF0, 0x01, 0xF0, 0x02, 0x03, 0xF7}},
         true,
         file,
         {{K::DamagedSysex, 0, {0xF0, 0x01}}, {K::Sysex, 2, {0xF0, 0x02, 0x03, 0xF7}}}},
        {"a dump with a status byte at 200",
         {status90},
         true,
         file,
         {{K::DamagedSysex, 0, slice(p, 0, 200)}, {K::Channel, 200, {0x90, p[201], p[202]}}}},
        {"real-time bytes inside a dump",
         {clocked},
         true,
         file,
         {{K::RealTime, 10, {0xF8}}, {K::RealTime, 301, {0xFE}}, {K::Sysex, 0, p}}},
        {"a stray F7", {{0xF7, 0x01}, p}, true, file, {{K::Sysex, 2, p}}},
        {"an F0 at the very end", {p, {0xF0}}, false, file, {{K::Sysex, 0, p}}},
        {"an F0 at the very end, finished", {p, {0xF0}}, true, file, {{K::Sysex, 0, p}, {K::DamagedSysex, n, {0xF0}}}},
        {"an unfinished channel message at the end", {{0x90, 0x40}}, true, file, {}},
        {"F0 F7 alone", {{0xF0}, {0xF7}}, false, file, {{K::Sysex, 0, {0xF0, 0xF7}}}},
        {"the live cap cuts a stream that never ends",
         {endless, {0xF7, 0xC0, 0x01}},
         true,
         live,
         {{K::DamagedSysex, 0, capped}, {K::Channel, endless.size() + 1, {0xC0, 0x01}}}},
        {"a message of exactly the cap is whole",
         {slice(capped, 0, live - 1), {0xF7}},
         false,
         live,
         {{K::Sysex, 0, join({slice(capped, 0, live - 1), {0xF7}})}}},
        {"the file form has no cap", {endless, {0xF7}}, false, file, {{K::Sysex, 0, join({endless, {0xF7}})}}},
        {"no F7 on the file form: one damaged piece", {endless}, true, file, {{K::DamagedSysex, 0, endless}}},
    };
    // Each case runs with its deliveries as given and again one byte per delivery.
    for (const Case& c : cases) {
        EXPECT_EQ(splitAll(c.fed, c.finish, c.cap), c.pieces) << c.name;
        // The same bytes one at a time give the same pieces.
        std::vector<Bytes> bytes;
        for (const Bytes& b : c.fed)
            for (std::uint8_t x : b) bytes.push_back({x});
        EXPECT_EQ(splitAll(bytes, c.finish, c.cap), c.pieces) << c.name << ", byte by byte";
    }
}

// The handler throws on the first piece, F0 01 F7; the splitter stops there, never enters the
// SysEx at F0 02, and the later 03 F7 is a stray.
TEST(MessageSplitter, AHandlerThatThrowsLeavesTheSplitterBetweenMessages) {
    MessageSplitter splitter;
    const Bytes data{0xF0, 0x01, 0xF7, 0xF0, 0x02};
    EXPECT_THROW(splitter.split(data.data(), data.size(), [](Piece&&) { throw std::runtime_error("failed"); }),
                 std::runtime_error);
    EXPECT_FALSE(splitter.inSysex());
    std::vector<Piece> out;
    splitter.split(Bytes{0x03, 0xF7}, out);
    EXPECT_TRUE(out.empty());  // the rest of the data was not read
}

// splitFile keeps the SysEx pieces with their offsets and finishes the data: p starts after 5
// bytes, and the trailing F0 01 is damaged at 5 + p.size() + 4.
TEST(SplitFile, ReturnsTheSysexPiecesInDataOrder) {
    const Bytes p = dumpOf(DumpKind::Combo);
    const Bytes data = join({{0x90, 0x40, 0x7F, 0xF8, 0x11}, p, {0x22, 0xF7, 0xC0, 0x01, 0xF0, 0x01}});
    const std::vector<Piece> expected{{PieceKind::Sysex, 5, p},
                                      {PieceKind::DamagedSysex, 5 + p.size() + 4, {0xF0, 0x01}}};
    EXPECT_EQ(Sysex::splitFile(data), expected);

    // No complete F0 message anywhere gives no pieces.
    for (const Bytes& empty : std::vector<Bytes>{{}, {0x01, 0x02, 0x90, 0x40, 0x7F}, {0xF7, 0x01, 0xF7}, {0xF8, 0xFE}})
        EXPECT_TRUE(Sysex::splitFile(empty).empty());
}

// whole: the kind isDump accepts; damaged: the kind damagedDumpKind names, or none.
TEST(DumpTests, AcceptOnlyTheFourDumpsAndNameTheDamagedOnes) {
    struct Case {
        const char* name;
        Bytes message;
        std::optional<DumpKind> whole;
        std::optional<DumpKind> damaged;
    };
    // A seed-1 dump of the kind with one edit applied.
    auto edited = [](DumpKind kind, auto&& edit) {
        Bytes d = dumpOf(kind);
        edit(d);
        return d;
    };
    std::vector<Case> cases;
    for (DumpKind kind : kKinds) {
        cases.push_back({"whole", dumpOf(kind), kind, std::nullopt});
        // Header and command kept: one byte short or long, a byte of 80, or a lost F7 makes it a
        // damaged dump of the same kind.
        cases.push_back(
            {"one byte short", edited(kind, [](Bytes& d) { d.erase(d.begin() + 10); }), std::nullopt, kind});
        cases.push_back(
            {"one byte long", edited(kind, [](Bytes& d) { d.insert(d.begin() + 10, 0x00); }), std::nullopt, kind});
        cases.push_back(
            {"a data byte of 80", edited(kind, [](Bytes& d) { d[d.size() / 2] = 0x80; }), std::nullopt, kind});
        cases.push_back({"a missing F7", edited(kind, [](Bytes& d) { d.back() = 0x00; }), std::nullopt, kind});
        // A message without F0 01 26 is no dump, whole or damaged.
        cases.push_back(
            {"another maker's one-byte ID", edited(kind, [](Bytes& d) { d[1] = 0x02; }), std::nullopt, std::nullopt});
        cases.push_back(
            {"a universal message", edited(kind, [](Bytes& d) { d[1] = 0x7E; }), std::nullopt, std::nullopt});
        cases.push_back({"a three-byte maker ID",
                         edited(kind,
                                [](Bytes& d) {
                                    // Three ID bytes in and three bytes off the end keep the
                                    // length and the F7, yet the header no longer matches.
                                    d.insert(d.begin() + 1, {0x00, 0x20, 0x33});
                                    d.resize(d.size() - 3);
                                    d.back() = 0xF7;
                                }),
                         std::nullopt, std::nullopt});
        cases.push_back({"device 25", edited(kind, [](Bytes& d) { d[2] = 0x25; }), std::nullopt, std::nullopt});
    }
    // The other command: a program dump's length with the edit buffer's
    // command is a damaged edit-buffer dump, and so on.
    cases.push_back({"program dump, edit command",
                     edited(DumpKind::Program, [](Bytes& d) { d[3] = Sysex::kProgramEditData; }), std::nullopt,
                     DumpKind::ProgramEdit});
    cases.push_back({"edit dump, program command",
                     edited(DumpKind::ProgramEdit, [](Bytes& d) { d[3] = Sysex::kProgramData; }), std::nullopt,
                     DumpKind::Program});
    cases.push_back({"combo dump, edit command",
                     edited(DumpKind::Combo, [](Bytes& d) { d[3] = Sysex::kComboEditData; }), std::nullopt,
                     DumpKind::ComboEdit});
    cases.push_back({"combo edit dump, combo command",
                     edited(DumpKind::ComboEdit, [](Bytes& d) { d[3] = Sysex::kComboData; }), std::nullopt,
                     DumpKind::Combo});
    // Four header bytes alone count as a damaged program dump; a request, with its own command, is
    // neither.
    cases.push_back({"a header alone", {0xF0, 0x01, 0x26, Sysex::kProgramData}, std::nullopt, DumpKind::Program});
    cases.push_back({"a request", {0xF0, 0x01, 0x26, Sysex::kRequestProgram, 0, 1, 0xF7}, std::nullopt, std::nullopt});
    cases.push_back({"empty", {}, std::nullopt, std::nullopt});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (DumpKind kind : kKinds)
            EXPECT_EQ(Sysex::isDump(kind, c.message), c.whole == kind) << static_cast<int>(kind);
        // The four single-kind checks agree with isDump.
        EXPECT_EQ(Sysex::isProgramDump(c.message), c.whole == DumpKind::Program);
        EXPECT_EQ(Sysex::isProgramEditDump(c.message), c.whole == DumpKind::ProgramEdit);
        EXPECT_EQ(Sysex::isComboDump(c.message), c.whole == DumpKind::Combo);
        EXPECT_EQ(Sysex::isComboEditDump(c.message), c.whole == DumpKind::ComboEdit);
        EXPECT_EQ(Sysex::damagedDumpKind(c.message), c.damaged);
    }
}

// Files from a random mix of whole dumps, foreign messages, junk that may
// hold any byte, real-time bytes and cut dumps.
TEST(SplitFile, PropertiesHoldOnRandomFiles) {
    // 3000 seeds, each in the trace so a failing file can be rebuilt.
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        Bytes data;
        std::vector<Bytes> placed;
        // 0 to 9 parts per file.
        const int parts = static_cast<int>(rng() % 10);
        for (int i = 0; i < parts; ++i) {
            switch (rng() % 5) {
                case 0: {  // a whole dump, maybe with real-time bytes recorded between its bytes
                    Bytes d = dumpOf(kKinds[rng() % 4], rng);
                    // Kept before real-time bytes go in: the splitter must hand back exactly these
                    // bytes.
                    placed.push_back(d);
                    // Insert positions run from 1 to size - 1, so each real-time byte lands after
                    // F0 and before F7.
                    for (int k = static_cast<int>(rng() % 3); k > 0; --k)
                        d.insert(d.begin() + 1 + static_cast<std::ptrdiff_t>(rng() % (d.size() - 1)),
                                 static_cast<std::uint8_t>(0xF8 + rng() % 8));
                    data.insert(data.end(), d.begin(), d.end());
                    break;
                }
                case 1: {  // a foreign message
                    // A universal header, a three-byte maker ID and another one-byte ID: never
                    // dumps, so they are not placed.
                    static const Bytes heads[] = {
                        {0xF0, 0x7E, 0x00, 0x06, 0x02}, {0xF0, 0x00, 0x20, 0x33}, {0xF0, 0x02}};
                    Bytes m = heads[rng() % 3];
                    for (int k = static_cast<int>(rng() % 40); k > 0; --k)
                        m.push_back(static_cast<std::uint8_t>(rng() % 0x80));
                    m.push_back(0xF7);
                    data.insert(data.end(), m.begin(), m.end());
                    break;
                }
                case 2:  // junk: any byte
                    for (int k = static_cast<int>(rng() % 30); k > 0; --k)
                        data.push_back(static_cast<std::uint8_t>(rng()));
                    break;
                case 3:  // real time
                    data.push_back(static_cast<std::uint8_t>(0xF8 + rng() % 8));
                    break;
                default: {  // a dump cut off, ended by a status byte so that junk cannot complete it
                    const Bytes d = dumpOf(kKinds[rng() % 4], rng);
                    // Keeps 1 to size - 1 bytes: at least F0, never the F7.
                    const std::size_t cut = 1 + rng() % (d.size() - 1);
                    data.insert(data.end(), d.begin(), d.begin() + static_cast<std::ptrdiff_t>(cut));
                    // 0x80 to 0xEF, a channel status and not real time, so it ends the open SysEx.
                    data.push_back(static_cast<std::uint8_t>(0x80 + rng() % 0x70));
                    break;
                }
            }
        }

        // Each piece must be a SysEx kind, in order without overlap, start with F0 at its offset
        // in data, hold only data bytes inside and, when whole, end with F7.
        const std::vector<Piece> pieces = Sysex::splitFile(data);
        std::uint64_t next = 0;
        std::vector<Bytes> dumps;
        Bytes wholes;
        for (const Piece& piece : pieces) {
            ASSERT_TRUE(piece.kind == PieceKind::Sysex || piece.kind == PieceKind::DamagedSysex);
            ASSERT_GE(piece.offset, next);  // in order, no overlap
            ASSERT_LT(piece.offset, data.size());
            ASSERT_EQ(data[piece.offset], 0xF0);
            ASSERT_FALSE(piece.bytes.empty());
            ASSERT_EQ(piece.bytes.front(), 0xF0);
            // A damaged piece has no closing F7, so all its bytes after the first are checked.
            const std::size_t inner = piece.kind == PieceKind::Sysex ? piece.bytes.size() - 1 : piece.bytes.size();
            if (piece.kind == PieceKind::Sysex) {
                ASSERT_EQ(piece.bytes.back(), 0xF7);
            }
            for (std::size_t i = 1; i < inner; ++i) ASSERT_LT(piece.bytes[i], 0x80);
            next = piece.offset + piece.bytes.size();
            if (piece.kind == PieceKind::Sysex) {
                wholes.insert(wholes.end(), piece.bytes.begin(), piece.bytes.end());
                for (DumpKind kind : kKinds)
                    if (Sysex::isDump(kind, piece.bytes)) dumps.push_back(piece.bytes);
            }
        }
        // Exactly the placed dumps come out whole, in the order they were placed.
        EXPECT_EQ(dumps, placed);

        // Splitting the whole pieces joined together gives the same pieces again.
        std::vector<Bytes> again;
        for (const Piece& piece : Sysex::splitFile(wholes)) again.push_back(piece.bytes);
        std::vector<Bytes> first;
        for (const Piece& piece : pieces)
            if (piece.kind == PieceKind::Sysex) first.push_back(piece.bytes);
        EXPECT_EQ(again, first);

        // Chunks of 1 to 64 bytes, cut with the same rng, must give what one delivery gives.
        std::vector<Bytes> chunks;
        for (std::size_t at = 0; at < data.size();) {
            const std::size_t n = std::min<std::size_t>(1 + rng() % 64, data.size() - at);
            chunks.push_back(slice(data, at, at + n));
            at += n;
        }
        EXPECT_EQ(splitAll(chunks, true, Sysex::kNoCap), splitAll({data}, true, Sysex::kNoCap));
    }
}

// Prints the rate; asserts only the pieces.
TEST(MessageSplitter, ThroughputOnLargeData) {
    // Prints MB per second; a zero duration counts as 1e-9 s to avoid dividing by zero.
    auto rate = [](const char* name, std::size_t bytes, auto&& run) {
        const auto start = std::chrono::steady_clock::now();
        run();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("[ splitter ] %s: %.1f MB/s\n", name, bytes / 1e6 / (seconds > 0 ? seconds : 1e-9));
    };
#ifdef NDEBUG
    constexpr std::size_t kSize = 64u << 20;
#else
    constexpr std::size_t kSize = 1u << 20;  // sanitizer builds run a few hundred times slower
#endif

    // Each F0 ends the one before, so every byte is a one-byte damaged piece, the last one flushed
    // by finish: kSize in all.
    const Bytes starts(kSize, 0xF0);
    std::size_t damaged = 0, other = 0;
    rate(kSize > (1u << 20) ? "64 MiB of F0" : "1 MiB of F0", kSize, [&] {
        MessageSplitter splitter(Sysex::kNoCap);
        auto count = [&](Piece&& p) { (p.kind == PieceKind::DamagedSysex && p.bytes.size() == 1 ? damaged : other)++; };
        splitter.split(starts.data(), starts.size(), count);
        splitter.finish(count);
    });
    EXPECT_EQ(damaged, kSize);
    EXPECT_EQ(other, 0u);

    // Random bytes: whole pieces must still be framed, and since bytes are only dropped, the
    // pieces hold no more than the input.
    std::mt19937 rng(99);
    Bytes noise(kSize);
    for (auto& b : noise) b = static_cast<std::uint8_t>(rng());
    std::size_t pieceBytes = 0;
    bool wellFormed = true;
    rate(kSize > (1u << 20) ? "64 MiB of random bytes" : "1 MiB of random bytes", kSize, [&] {
        MessageSplitter splitter(Sysex::kNoCap);
        auto check = [&](Piece&& p) {
            pieceBytes += p.bytes.size();
            if (p.kind == PieceKind::Sysex) wellFormed &= p.bytes.front() == 0xF0 && p.bytes.back() == 0xF7;
        };
        splitter.split(noise.data(), noise.size(), check);
        splitter.finish(check);
    });
    EXPECT_TRUE(wellFormed);
    EXPECT_LE(pieceBytes, kSize);

    Bytes file;
    for (unsigned i = 0; i < 5000; ++i) {
        const Bytes d = dumpOf(DumpKind::Program, rng);
        file.insert(file.end(), d.begin(), d.end());
        for (int k = static_cast<int>(rng() % 8); k > 0; --k) file.push_back(static_cast<std::uint8_t>(rng()));
        file.push_back(0xB0);  // junk may leave a SysEx open: a status byte closes it
    }
    std::vector<Piece> pieces;
    rate("5,000 program dumps with junk", file.size(), [&] { pieces = Sysex::splitFile(file); });
    std::size_t dumps = 0;
    // isProgramDump returns bool, so this counts the pieces that are program dumps: all 5000 must
    // survive the junk.
    for (const Piece& p : pieces) dumps += Sysex::isProgramDump(p.bytes);
    EXPECT_EQ(dumps, 5000u);
}

}  // namespace
}  // namespace vx

#pragma once
// A key held on a list, on virtual time: the presses come 20 ms apart, and
// those that fall due while a paced send holds the main thread arrive in a
// burst after it, as queued key events do. And what the edit-buffer dumps
// sent meanwhile must be: whole, one on the line at a time, the latest
// step's last and soon after it.
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "base/services.h"
#include "base/virtual_scheduler.h"
#include "midi/midi_output.h"
#include "support/wire_messages.h"

namespace vx::test {

// Presses key on the widget `steps` times, 20 ms apart from now, and runs the
// clock a while after; answers the time the last press was due.
inline std::int64_t holdKey(VirtualScheduler& clock, QWidget& widget, Qt::Key key, int steps) {
    const std::int64_t first = clock.nowMs();
    for (int step = 0; step < steps; ++step)
        clock.singleShot(20 * step, [&widget, key] { QTest::keyClick(&widget, key); });
    clock.advance(20 * steps + 3000);
    return first + 20 * (steps - 1);
}

// What is wrong with the dumps of dumpSize bytes sent during a series of
// user steps, the last at lastStepMs: a dump cut or started while the one
// before it was still on the line, or a last dump that is not `last` or
// starts later than withinMs after the last step. Empty: paced.
inline std::vector<std::string> seriesFaults(const LoopbackBackend& midi, std::size_t dumpSize, const Bytes& last,
                                             std::int64_t lastStepMs, std::int64_t withinMs) {
    std::vector<std::string> faults;
    std::vector<Sent> dumps;
    for (const Sent& m : sentMessages(midi))
        if (m.bytes.size() == dumpSize && m.bytes.back() == 0xF7)
            dumps.push_back(m);
        else if (!m.bytes.empty() && m.bytes[0] == 0xF0)
            faults.push_back("a cut dump at " + std::to_string(m.start) + " ms");
    if (dumps.empty()) return {"no dump"};
    const std::int64_t wireMs = static_cast<std::int64_t>(dumpSize) * MIDI_Module::kWireByteUs / 1000;
    for (std::size_t i = 1; i < dumps.size(); ++i)
        if (dumps[i].start < dumps[i - 1].start + wireMs)
            faults.push_back("dump " + std::to_string(i) + " at " + std::to_string(dumps[i].start) +
                             " ms while the one of " + std::to_string(dumps[i - 1].start) + " ms was on the line");
    if (dumps.back().bytes != last) faults.push_back("the last dump is not the last step's");
    if (dumps.back().start > lastStepMs + withinMs)
        faults.push_back("the last dump starts " + std::to_string(dumps.back().start - lastStepMs) +
                         " ms after the last step");
    return faults;
}

}  // namespace vx::test

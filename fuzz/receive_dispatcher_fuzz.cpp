// Arbitrary whole messages through the receive dispatcher and everything it
// reaches (dump intakes, global dump, mode switches, identity replies), on the
// editor joined to recording views and a loopback MIDI system, with the
// editor's state reset before each run and its timers run out after it.
//
// The first input byte picks the mode (program, combo, multi); the rest is cut
// into messages as the intake cuts them, as if framed by F0 and F7, so every
// message dispatched is one the intake could hand over.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>

#include "app/links.h"
#include "base/notifier.h"
#include "base/quit_request.h"
#include "base/services.h"
#include "base/virtual_scheduler.h"
#include "editor/module_conf.h"
#include "fuzz_editor.h"
#include "midi/loopback_backend.h"
#include "midi/midi_io.h"
#include "midi/vuv_midi_module.h"
#include "params/declaration_module.h"
#include "params/pglobals_module.h"
#include "params/program_module.h"
#include "support/intake_fixture.h"
#include "support/recording_views.h"
#include "support/scripted_dialogs.h"
#include "sysex/message_splitter.h"
#include "transfer/bank_queue.h"

namespace {

using namespace vx;

constexpr std::int64_t kRunOutMs = 2000;
using fuzz::Editor;

void resetEditor() {
    test::resetIntakeState();
    PGlobals_Module::reset();
    Module_Conf::reset();
    MIDI_IO::reset();
    App::reset();
    VUV_Format::reset();
}

void prepare(int mode) {
    using namespace Declaration_Module;
    Program_Module::Doviz_Mode = mode;
    for (auto& p : T4_PRGE) p.SetData(Bytes(400, 0));
    T4_CMBE.SetData(Bytes(1024, 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool installed = (installLinks(), true);
    (void)installed;
    if (size == 0) return 0;
    Editor editor;
    resetEditor();
    static constexpr int kModes[] = {Program_Module::kProgramMode, Program_Module::kComboMode,
                                     Program_Module::kMultiMode};
    prepare(kModes[data[0] % 3]);
    auto views = std::make_unique<test::RecordingViews>();

    Bytes framed{Sysex::kStart};
    framed.insert(framed.end(), data + 1, data + size);
    framed.push_back(Sysex::kEnd);
    MessageSplitter splitter;
    splitter.split(framed.data(), framed.size(), [](Piece&& piece) {
        if (piece.kind != PieceKind::Sysex) return;
        try {
            VUV_MIDI_Module::MIDIExclRec(piece.bytes);
        } catch (const std::exception&) {
            // A handler's failure reaches the intake's read loop, which drops it.
        }
    });
    try {
        editor.clock.advance(kRunOutMs);
    } catch (const std::exception&) {
    }
    views.reset();
    resetEditor();
    return 0;
}

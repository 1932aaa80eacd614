#include "midi/midi_intake.h"

#include "base/commands.h"
#include "base/services.h"
#include "midi/keyboard_thru.h"
#include "midi/midi_module.h"
#include "midi/received_changes.h"
#include "midi/vuv_midi_module.h"
#include "params/editor_links.h"
#include "params/part_channels.h"
#include "params/program_module.h"
#include "sysex/message_splitter.h"
#include "transfer/list_module.h"

namespace vx::MIDI_Module {
namespace {

template <typename Fn, typename... Args>
void call(const Fn& hook, Args... args) {
    if (hook) hook(args...);
}

// Every packet goes through the input's splitter, so a status byte ends an
// open SysEx there too; each whole SysEx goes to the receive dispatcher
// (hooks.MIDIExclRec), damaged ones are dropped.
void collectSysex(const Bytes& packet) {
    MIDIMes.split(packet.data(), packet.size(), [](Piece&& piece) {
        if (piece.kind == PieceKind::Sysex) call(hooks.MIDIExclRec, piece.bytes);
    });
}

void queueChange(int status, int value) {
    PAR_ON = 1;
    VAL_LSB = value;
    // A full queue drops the newest change; the rest of the packet goes on.
    (void)PRMC.Add(PAR_MSB * 128 + PAR_LSB, VAL_MSB * 128 + VAL_LSB, status & 0x0F);
    startPArMIDITimer();
}

// A program (2) or combo (3) to load from the editor's banks.
void requestLoad(int code) {
    PAR_ON = code;
    LoadPending = code;
    LoadAfter = PRMC.Count();
    startPArMIDITimer();
}

void bankSelect(int value) {
    switch (Program_Module::Doviz_Mode) {
        case Program_Module::kProgramMode:
            if (value > 3) return;  // no such bank: keep the current one
            List_Module::setCurrentBank(value);
            requestLoad(2);
            break;
        case Program_Module::kComboMode:
            List_Module::setCurrentBank(0);
            requestLoad(3);
            break;
        default:
            break;
    }
}

void controller(int status, int number, int value) {
    switch (number) {
        case 99:
            PAR_MSB = value;
            break;
        case 98:
            PAR_LSB = value;
            break;
        case 6:
            VAL_MSB = value;
            break;
        case 38:
            queueChange(status, value);
            break;
        case 32:
            bankSelect(value);
            break;
        default:
            break;
    }
}

void programChange(int program) {
    switch (Program_Module::Doviz_Mode) {
        case Program_Module::kProgramMode:
            Program_Module::Cur_SPr = program;
            requestLoad(2);
            break;
        case Program_Module::kComboMode:
            Program_Module::Cur_CPr = program;
            requestLoad(3);
            break;
        default:
            break;
    }
}

void noteOff(int status, int note) {
    if (OnScreenKeyboardShows(status)) call(hooks.NoteOFF_tm, note);
}

void noteOn(int status, int note, int velocity) {
    if (velocity == 0) {
        noteOff(status, note);
        return;
    }
    if (OnScreenKeyboardShows(status)) call(hooks.NoteON_tm, note);
    if (Module_Conf::SeqEdit_Win) call(hooks.ChangeByKey, note);
}

// A channel message whose data bytes are all below 0x80; anything else is not
// a message and is ignored.
bool complete(const Bytes& p, std::size_t at, std::size_t dataBytes) {
    if (p.size() < at + 1 + dataBytes) return false;
    for (std::size_t i = 1; i <= dataBytes; ++i)
        if (p[at + i] & 0x80) return false;
    return true;
}

}  // namespace

bool OnScreenKeyboardShows(int status) {
    if (!Key_Piano_Module::VPiano_Win) return false;
    return (status & 0x0F) == Key_Piano_Module::currentPartChannel();
}

Hooks defaultHooks() {
    Hooks h;
    h.MIDIExclRec = VUV_MIDI_Module::MIDIExclRec;
    h.PArMIDITimer_Action = MIDI_IO::PArMIDITimer_Action;
    h.KbdRead = KbdRead;
    // The dispatcher itself once start-up has linked it; before that, a
    // forwarder that finds it then.
    if (Access_Module::links.Access)
        h.Access = Access_Module::links.Access;
    else
        h.Access = Access_Module::dispatch;
    h.Trigger_IN = [] { ToolBarClass::M_INDI.Trigger_IN(); };
    h.Trigger_OUT = [] { ToolBarClass::M_INDI.Trigger_OUT(); };
    h.Trigger_KBD = [] { ToolBarClass::M_INDI.Trigger_KBD(); };
    h.SetOffLine = MIDI_IO::SetOffLine;
    return h;
}

void installIntake() {
    midiBackend().setInputHandler([](InputPort port, const std::vector<Bytes>& packets) {
        if (port == InputPort::Synth)
            SynthRead(packets);
        else
            call(hooks.KbdRead, packets);
    });
}

bool ReadPacketList(const std::vector<Bytes>& packets, void (*handle)(const Bytes&)) {
    try {
        for (const Bytes& packet : packets) {
            handle(packet);
            scheduler().yield();
        }
    } catch (...) {
        return false;
    }
    return true;
}

void SynthRead(const std::vector<Bytes>& packets) { ReadPacketList(packets, SysexFilter); }

void SysexFilter(const Bytes& p) {
    if (p.empty()) return;
    const int s = p[0];
    const std::size_t n = p.size();
    collectSysex(p);
    bool lamp = true;
    if (s >= 0xB0 && s <= 0xBF && n > 3) {
        SepMess(p);
        lamp = false;
    } else if (s >= 0xB0 && s <= 0xBF) {
        if (complete(p, 0, 2)) controller(s, p[1], p[2]);
    } else if (s >= 0xC0 && s <= 0xCF) {
        if (complete(p, 0, 1)) programChange(p[1]);
    } else if (s >= 0x80 && s <= 0x8F) {
        if (complete(p, 0, 2)) noteOff(s, p[1]);
    } else if (s >= 0x90 && s <= 0x9F) {
        if (complete(p, 0, 2)) noteOn(s, p[1], p[2]);
    } else if (s == 0xF8 || s == 0xFA || s == 0xFC) {
        lamp = false;
    } else if (s == 0xF0) {
        // collected above
    } else if (s <= 0x7F || s == 0xF7) {
        lamp = false;  // a SysEx continuation, collected above
    } else if (s >= 0xF1) {
        lamp = false;  // other system messages
    }
    // A0-AF, D0-DF, E0-EF: nothing to do, but they light the lamp.
    if (lamp) call(hooks.Trigger_IN);
}

void SepMess(const Bytes& p) {
    for (std::size_t k = 0; k + 2 < p.size(); k += 3) {
        int number = p[k + 1];
        bool used = number == 99 || number == 98 || number == 6 || number == 38 || number == 32;
        if (used && complete(p, k, 2)) controller(p[k], number, p[k + 2]);
        scheduler().yield();
    }
}

void startPArMIDITimer() {
    MIDI_IO::MIDI_IO();  // the timer's home is the setup window: reaching it creates the window
    if (PArMIDITimer) scheduler().cancel(PArMIDITimer);
    PArMIDITimer = scheduler().singleShot(1, [] {
        PArMIDITimer = 0;
        call(hooks.PArMIDITimer_Action);
    });
}

void Poll() {
    call(hooks.SetOffLine);
    call(hooks.Access, Cmd::RequestGlobals, 0, 0);
}

}  // namespace vx::MIDI_Module

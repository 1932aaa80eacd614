/*
 * Plays the on-screen keyboard and wheels out on the current part's channel, and lights keys for
 * notes that arrive. A key index plus Transp gives the note. Key_ON records the channel of each
 * note it starts in sounding_, and endNote sends a note-off only for notes recorded there, then
 * clears the entry. Incoming notes reach the model through the MIDI_Module hooks that the
 * constructor installs and the destructor clears. mirror collects them in pending_, and the
 * Mirror_ timer's action paints them through the view.
 */
#include "performance/vpiano.h"

#include "midi/midi_module.h"
#include "midi/midi_output.h"
#include "params/part_channels.h"

namespace vx {
namespace {

namespace KP = Key_Piano_Module;

constexpr int kModulationWheel = 1;
constexpr int kPitchCentre = 64;

bool isNote(int note) { return note >= 0 && note <= 127; }

}  // namespace

VPianoModel::VPianoModel(VPianoView& view) : view_(view), Mirror_(kMirrorMs, [this] { Mirror_Action(); }) {
    // No note counts as sounding until Key_ON sends one.
    sounding_.fill(-1);
    MIDI_Module::hooks.NoteON_tm = [this](int note) { NoteON_tm(note); };
    MIDI_Module::hooks.NoteOFF_tm = [this](int note) { NoteOFF_tm(note); };
}

VPianoModel::~VPianoModel() {
    Mirror_.off();
    MIDI_Module::hooks.NoteON_tm = {};
    MIDI_Module::hooks.NoteOFF_tm = {};
}

void VPianoModel::endNote(int note) {
    int& channel = sounding_[static_cast<std::size_t>(note)];
    if (channel < 0) return;
    // 0x80 + channel is a note-off status, sent with velocity 0.
    MIDI_Module::Send_CC(true, 0x80 + channel, note, 0);
    channel = -1;
}

std::optional<std::string> VPianoModel::Key_ON(int key) {
    // With Transp 36, key 60 plays note 96; any key above 91 gives a note over 127 and sends
    // nothing.
    const int note = key + Transp;
    const int channel = KP::currentPartChannel();
    if (!isNote(note) || channel < 0) return std::nullopt;
    // A glissando back onto a key still sounding: one note-off per note-on.
    endNote(note);
    const int velocity = KP::MIDIVolume;
    MIDI_Module::Send_CC(true, 0x90 + channel, note, velocity);
    sounding_[static_cast<std::size_t>(note)] = channel;
    return "Play Chn: " + std::to_string(channel + 1) + " Key: " + KP::KeyListCol[static_cast<std::size_t>(note)] +
           " Vel: " + std::to_string(velocity);
}

void VPianoModel::Key_OFF(int key) {
    const int note = key + Transp;
    if (isNote(note)) endNote(note);
}

std::string VPianoModel::ModC11_ValueChanged(int value) {
    const int channel = KP::currentPartChannel();
    if (channel >= 0) MIDI_Module::Send_CC(true, 0xB0 + channel, kModulationWheel, value);
    return "Modul: " + std::to_string(value);
}

std::string VPianoModel::WheelC11_ValueChanged(int value) {
    const int channel = KP::currentPartChannel();
    // Pitch bend goes out with an LSB of 0 and the value as its MSB, so 64 is the centre.
    if (channel >= 0) MIDI_Module::Send_CC(true, 0xE0 + channel, 0, value);
    return "Pitch: " + std::to_string(value);
}

void VPianoModel::WheelC11_MouseUp() {
    const int channel = KP::currentPartChannel();
    if (channel >= 0) MIDI_Module::Send_CC(true, 0xE0 + channel, 0, kPitchCentre);
}

std::string VPianoModel::channelText() {
    // An out-of-range channel shows as the raw entry would.
    const int channel = KP::currentPartChannel();
    return channel < 0 ? "Chn. -" : "Chn. " + std::to_string(channel + 1);
}

std::string VPianoModel::velocityText() { return "Vel." + std::to_string(KP::MIDIVolume); }

// The slider keeps Transp a multiple of 12: 36 shows " Oct + 3".
std::string VPianoModel::octaveText() const { return " Oct + " + std::to_string(Transp / 12); }

VPianoModel::SliderSetup VPianoModel::LabVol_MouseUp() {
    // Adj goes back to kNothing, so a slider move sets nothing until Adj names a target.
    Adj = kNothing;
    return {0, 127, KP::MIDIVolume};
}

VPianoModel::SliderSetup VPianoModel::LabOct_MouseUp() {
    Adj = kNothing;
    return {0, 6, Transp / 12};
}

VPianoModel::Adjust VPianoModel::Slid_ValueChanged(int value) {
    switch (Adj) {
        case kVelocity:
            if (value < 0 || value > 127) return kNothing;
            KP::MIDIVolume = value;
            return kVelocity;
        case kOctave:
            if (value < 0 || value > 6) return kNothing;
            // Octave 0-6 maps to Transp 0-72.
            Transp = value * 12;
            return kOctave;
        default:
            return kNothing;
    }
}

void VPianoModel::mirror(int note, Pending event) {
    if (!isNote(note)) return;
    Pending& p = pending_[static_cast<std::size_t>(note)];
    // waiting_ counts notes, not events: a note already pending only has its event replaced, so On
    // then Off paints it up once.
    if (p == Pending::None) ++waiting_;
    p = event;
    // Armed by the first note waiting, never pushed back by later ones, so a
    // steady stream still paints every 10 ms.
    if (!Mirror_.running()) Mirror_.single();
}

void VPianoModel::NoteON_tm(int note) { mirror(note, Pending::On); }

void VPianoModel::NoteOFF_tm(int note) { mirror(note, Pending::Off); }

int VPianoModel::waiting() const { return waiting_; }

void VPianoModel::Mirror_Action() {
    // Copied and cleared before painting, so notes mirrored during the paint wait for the next
    // tick.
    const auto pending = pending_;
    pending_.fill(Pending::None);
    waiting_ = 0;
    for (int note = 0; note < 128; ++note) {
        const Pending p = pending[static_cast<std::size_t>(note)];
        if (p == Pending::None) continue;
        // Notes outside the shown keys are dropped: with Transp 36, note 30 gives key -6.
        const int key = note - Transp;
        if (key < 0 || key > 127) continue;
        if (p == Pending::On)
            view_.PaintKeyDN(key);
        else
            view_.PaintKeyUP(key);
    }
}

}  // namespace vx

#pragma once
// The "D-Oduza" window's logic without its widgets: the notes, controllers
// and pitch bend the on-screen keyboard and its wheels send, the texts of its
// labels and status line, the pop-up slider's target, and the keys lit for
// notes arriving on the current part's channel. The window lends the view
// that paints keys and hands in its controls' events.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "base/timer.h"

namespace vx {

// What the model asks of the window: show a key of the on-screen keyboard
// (index 0-127) down or up now.
class VPianoView {
public:
    virtual ~VPianoView() = default;
    virtual void PaintKeyDN(int key) = 0;
    virtual void PaintKeyUP(int key) = 0;
};

class VPianoModel {
public:
    static constexpr int kOpenTransp = 36;
    static constexpr int kMirrorMs = 10;
    // What the pop-up slider sets.
    enum Adjust { kNothing = 0, kVelocity = 2, kOctave = 3 };

    // Takes the incoming-note hooks of the transport for as long as it lives.
    explicit VPianoModel(VPianoView& view);
    ~VPianoModel();
    VPianoModel(const VPianoModel&) = delete;
    VPianoModel& operator=(const VPianoModel&) = delete;

    int Transp = kOpenTransp;  // added to a key index to give the note
    int Adj = kNothing;

    // The on-screen keyboard. A key down sends its note-on and answers the
    // status line's text; nothing (and nothing sent) for a note above 127 or
    // a part channel out of range. A key up ends the note only if this window
    // started it, on the channel it was started on.
    std::optional<std::string> Key_ON(int key);
    void Key_OFF(int key);

    // The wheels: each sends and answers the status line's text.
    std::string ModC11_ValueChanged(int value);
    std::string WheelC11_ValueChanged(int value);
    // The pitch wheel let go: the centre goes out (the wheel shows 64).
    void WheelC11_MouseUp();

    // The labels' texts.
    static std::string channelText();
    static std::string velocityText();
    std::string octaveText() const;

    // A click on the velocity or octave label: the slider's range and value.
    struct SliderSetup {
        int minimum, maximum, value;
    };
    SliderSetup LabVol_MouseUp();
    SliderSetup LabOct_MouseUp();
    // The slider moved: the label whose text changed (velocity or octave), or
    // nothing while the slider sets nothing.
    Adjust Slid_ValueChanged(int value);

    // Notes arriving on the part's channel: each note's latest event waits
    // for the next tick, 10 ms after the first one waiting, which paints all
    // of them in note order.
    void NoteON_tm(int note);
    void NoteOFF_tm(int note);
    void Mirror_Action();
    // Notes waiting for the tick; never more than 128.
    int waiting() const;

    // Notes this window has sent note-ons for and not yet ended: the channel
    // of each, or -1.
    const std::array<int, 128>& sounding() const { return sounding_; }

private:
    enum class Pending : std::int8_t { None, On, Off };
    void mirror(int note, Pending event);
    void endNote(int note);

    VPianoView& view_;
    std::array<Pending, 128> pending_{};
    int waiting_ = 0;
    Timer Mirror_;
    std::array<int, 128> sounding_;
};

}  // namespace vx

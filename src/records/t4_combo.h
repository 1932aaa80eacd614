#pragma once
// The editor's record of one combo: a 1024-byte block of four 256-byte voice
// blocks (a layer, a 16-byte voice name at offset 184, 56 further bytes). The
// combo's name is voice 1's name; its category is byte 629.
#include <string>

#include "records/t4_record.h"

namespace vx {

class DrawSurface;

// Display, transmit, the slot write and the row painters act on the editor:
// they are defined with the state they touch, in editor/record_display.cpp,
// transfer/record_write.cpp and librarian/record_rows.cpp, and a program that
// links the codec alone cannot call them.

class T4_Combo : public T4_Record<ComboKind> {
public:
    // Parameter bases of voices 1-4; a voice's block starts at base - 512.
    static constexpr int kVoice1 = 512;
    static constexpr int kVoice2 = 768;
    static constexpr int kVoice3 = 1024;
    static constexpr int kVoice4 = 1280;

    // Per-voice sequencer (offsets 120-183), tempo (offset 101) and clock
    // divide byte (offset 92, as in the program record).
    Bytes Sequence1() const { return sequence(0); }
    Bytes Sequence2() const { return sequence(1); }
    Bytes Sequence3() const { return sequence(2); }
    Bytes Sequence4() const { return sequence(3); }
    int BPM1() const { return tempo(0); }
    int BPM2() const { return tempo(1); }
    int BPM3() const { return tempo(2); }
    int BPM4() const { return tempo(3); }
    int ClockDiv1() const { return clockDiv(0); }
    int ClockDiv2() const { return clockDiv(1); }
    int ClockDiv3() const { return clockDiv(2); }
    int ClockDiv4() const { return clockDiv(3); }

    // The 184-byte layer of the voice with this parameter base; voice 1's for
    // any base other than 768, 1024 and 1280.
    Bytes GetVoice(int base) const;
    // Copies a 184-byte layer into a voice in place, keeping the voice's
    // split point, A-B mode, knobs and category bytes (offsets 99, 100,
    // 111-119). Any other base or layer size does nothing.
    void SetVoice(int base, const Bytes& layer);

    // Voice 1's name is the combo's name (Name/SetName); these reach voices
    // 2-4. SetVoiceName does nothing for 512 or any other base.
    void SetVoiceName(int base, const std::string& name);
    // 16 bytes, blanks kept; empty for a base that names no voice.
    std::string VoiceName(int base) const;
    // Index 0-3: the names of voices 1-4; empty for any other index.
    std::string getVoiceName(int index) const;

    // Shows the record on the editor under the current combo number: the
    // overview display and, while the editor shows combo voices, the voice
    // panels or the sequencer panel. Nothing reaches the instrument.
    void Display();

    // Writes the combo to combo slot number (0-127) of the instrument, the
    // editor's side first: the Combo Data message is kept as the last message,
    // the slot becomes a new record holding a copy, the combo lists redraw,
    // then the message goes out. Returns the trimmed name. A slot outside the
    // bank or a block of the wrong size stores and sends nothing and returns
    // the empty text.
    std::string transmit(long long number);
    // As transmit, but the slot's own record takes the copy; the bank is not
    // used. With select the slot becomes the selection after the send.
    void cWrite(long long bank, long long number, bool select);
    // The Combo Data message only, built without a length check.
    Bytes Format_Program_ROM(long long number) const;

    // One list row, as the program's; labelled row + 1, bank unread.
    void ROW_DRAW_exp(bool selected, long long bank, long long row, DrawSurface& g) const;
    void ROW_DRAW_ncat(bool selected, long long bank, long long row, DrawSurface& g) const;
    void ROW_DRAW_nn(bool selected, long long bank, long long row, DrawSurface& g) const;

private:
    friend class T4_Record<ComboKind>;
    void Display_P();
    Bytes sequence(int voice) const;
    int tempo(int voice) const;
    int clockDiv(int voice) const;
};

}  // namespace vx

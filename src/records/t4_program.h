#pragma once
// The editor's record of one program: a 400-byte block of two layers (A at
// 0-183, B at 200-383), the name at 184-199 and a second name slot at 384-399.
#include <string>

#include "records/t4_record.h"

namespace vx {

class DrawSurface;

// Display, transmit, the slot write and the row painters act on the editor:
// they are defined with the state they touch, in editor/record_display.cpp,
// transfer/record_write.cpp and librarian/record_rows.cpp, and a program that
// links the codec alone cannot call them.

class T4_Program : public T4_Record<ProgramKind> {
public:
    static constexpr int kLayerA = 0;
    static constexpr int kLayerB = 200;

    Bytes Sequence1() const;  // bytes 120-183
    Bytes Sequence2() const;  // bytes 320-383
    int BPM1() const;         // byte 101
    int BPM2() const;         // byte 301
    // Byte 92 of each layer: the sequence-template files store this byte.
    int ClockDiv1() const;
    int ClockDiv2() const;

    // The 184 bytes of layer A (base 0) or B (base 200); base is a byte position.
    Bytes GetLayer(int base) const;
    Bytes GetVoice(int base) const { return GetLayer(base); }
    // Copies a 184-byte layer into layer A or B in place, keeping the
    // destination's split point, A-B mode, knobs and category. Any other
    // base or layer size does nothing.
    void SetLayer(int base, const Bytes& layer);

    // 0 the name, 1 the second name slot (384-399), untrimmed; else empty.
    std::string getLayerName(int layer) const;
    std::string Name2() const { return {}; }

    bool Arp_ON() const;     // the arpeggiator byte of layer A
    bool SEQ_ON() const;     // the sequencer on/off byte of layer A
    bool is_Unison() const;  // byte 95
    // "NOR", "STK", "SPL" for A-B mode 0-2, else empty.
    std::string AB_MODE() const;

    // Shows the record on the editor under the current bank and program:
    // the overview display and, while the editor shows program layers, the
    // layer panels or the sequencer panel. Nothing reaches the instrument.
    void Display();

    // Writes the program to slot (bank 0-3, number 0-127) of the instrument,
    // the editor's side first: the Program Data message, kept as the last
    // message, loops back through the receive dispatcher (the slot and the
    // current part's edit buffer take it and show it), the bank's lists
    // redraw, then the message goes out. Returns the trimmed name. A slot
    // outside the banks or a block of the wrong size stores and sends nothing
    // and returns the empty text.
    std::string transmit(long long bank, long long number);
    // As transmit, and the slot then takes a copy of the whole 400-byte block
    // (bytes 384-399 too); with select the slot becomes the selection after
    // the send (bank select and program change, no request).
    void pWrite(long long bank, long long number, bool select);
    // The Program Data message only, built without a length check.
    Bytes Format_Program_ROM(long long bank, long long number) const;

    // One list row: expanded (48-pixel rows), name and category (32) or name
    // only (20). A bank below 0 labels the row with row + 1 alone.
    void ROW_DRAW_exp(bool selected, long long bank, long long row, DrawSurface& g) const;
    void ROW_DRAW_ncat(bool selected, long long bank, long long row, DrawSurface& g) const;
    void ROW_DRAW_nn(bool selected, long long bank, long long row, DrawSurface& g) const;

private:
    friend class T4_Record<ProgramKind>;
    void Display_P();
};

}  // namespace vx

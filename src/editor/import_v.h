#pragma once
// The import dialog's model: a layer of a stored program or a voice of a
// stored combo goes in place of the layer or voice being edited and is sent at
// once, so each candidate is heard as it is picked; Cancel puts back the bytes
// the target held at opening. The target (layer base and part) is fixed when
// the dialog opens. One model while the dialog is open; a new one each time it
// opens.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "sysex/bytes.h"

namespace vx {

class ImportV {
public:
    // Raised by ShowME; the dialog window shows itself for the current model.
    static constexpr const char* kShowTopic = "import.show";
    static constexpr int kComboBank = 4;
    static constexpr int kRows = 128;

    // The pop-up's rows, in order; row 4 is the combo bank.
    static const std::vector<std::string>& sourceRows();
    // The list rows of a source bank (pop-up row 0-4): number text and the 16
    // stored name characters; no rows for any other bank. A slot without a
    // whole name field shows an empty name.
    static std::vector<std::array<std::string, 2>> bankRows(int bank);
    // The layer or voice buttons a source bank shows: two for program banks,
    // four for the combo bank.
    static std::vector<std::string> buttonCaptions(int bank);

    // Fixes the target (layer base, its bytes as they stand, and the current
    // part) and asks for the dialog. Makes the model when none is open.
    static void ShowME(int layerId, const Bytes& layerBytes);
    // The 184 bytes of the layer or voice shown at Layer_ID: of the current
    // part's program edit buffer (program) or of the combo edit buffer; empty
    // when the base names no layer of that kind or the buffer is not whole.
    static Bytes layerShown(bool program);
    // The open dialog's model; null while none is open.
    static ImportV* current();
    // The dialog has closed: the model goes.
    static void discard();
    static void reset() { discard(); }

    // The target: 0 or 200 a program layer, 512-1280 a combo voice.
    int LayerID = -1;
    // The target's bytes at opening, a value of its own.
    Bytes uLayer;
    // The part whose program edit buffer is the target, taken at opening.
    long long Part = 0;
    // The source: pop-up row 0-3 a program bank, 4 the combo bank; else none.
    int BankX = -1;
    // The selected row of the list shown; -1 for none.
    long long Selected = -1;

    // A pop-up change: the bank becomes the source, its list starts without a
    // selection and nothing is imported.
    void SelectBank(int row);
    // A change of the list's selection: a newly chosen row imports its first
    // layer or voice; the row already selected imports nothing more.
    void Choose(long long row);
    // Imports layer k (0 A, 1 B) of the selected program, or voice k + 1 of
    // the selected combo, into the target and sends the edit buffer once.
    // Without a source or a valid target nothing is written or sent.
    void Pump(int k);
    // Cancel: writes the saved bytes back into the target and sends once.
    void Cancel();

private:
    Bytes sourceBytes(int k) const;
    void writeTarget(const Bytes& layer);
};

}  // namespace vx

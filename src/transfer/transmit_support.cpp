#include "transfer/transmit_support.h"

#include "base/services.h"
#include "midi/vuv_midi_module.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "sysex/zzzzz.h"

namespace vx::Transmit_Support {
namespace {

constexpr int kSaveProgramFile = 1;
constexpr int kSaveComboFile = 25;

// What differs between programs and combos.
template <class Record>
struct Kind;

template <>
struct Kind<T4_Program> {
    static Purposes& flags() { return program; }
    static Targets<T4_Program>& targets() { return programTargets; }
    static Bytes editMessage(const T4_Program& r) { return ZZZZZ::Format_Doviz_Program_Edit(r); }
    static constexpr int kSaveCode = kSaveProgramFile;
};

template <>
struct Kind<T4_Combo> {
    static Purposes& flags() { return combo; }
    static Targets<T4_Combo>& targets() { return comboTargets; }
    static Bytes editMessage(const T4_Combo& r) { return ZZZZZ::Format_Doviz_Combo_Edit(r); }
    static constexpr int kSaveCode = kSaveComboFile;
};

void request(bool& flag, int code) {
    flag = true;
    VUV_MIDI_Module::Dump_Request(code, 0, 0);
    EditX::TimerED.single();
}

void requestProgram(bool Purposes::*which) { request(program.*which, VUV_MIDI_Module::kRequestProgramEdit); }
void requestCombo(bool Purposes::*which) { request(combo.*which, VUV_MIDI_Module::kRequestComboEdit); }

// An incomplete record formats to nothing: then nothing is saved.
template <class Record>
void save(const Record& record) {
    auto& t = Kind<Record>::targets();
    const Bytes message = Kind<Record>::editMessage(record);
    if (!message.empty() && t.save) t.save(Kind<Record>::kSaveCode, record.Name(), 0, message);
}

// Serves from flags already taken and cleared, and from a copy of the record
// just received: the phantom question and the save dialog run a nested event
// loop, and a second reply handled inside it must neither serve a purpose
// again nor change the sound the later purposes store.
template <class Record>
void serveArrivedKind(Record& buffer) {
    Purposes& pending = Kind<Record>::flags();
    const Purposes f = pending;
    if (!f.any()) return;
    pending = Purposes{};
    const Record received = buffer;
    auto& t = Kind<Record>::targets();
    if (f.toPHAN && t.addToPhantom) t.addToPhantom(received.trimName(), received.Cat(), true);
    if (f.toWRITE && t.showWriteDialog) t.showWriteDialog();
    if (f.toLIB && t.addToLibraryGrid) t.addToLibraryGrid(received.GetData(), received.Cat());
    if (f.toCOPY && t.copyToLibrary) t.copyToLibrary(received, true);
    if (f.toSNAP && t.addSnapshot) t.addSnapshot(received);
    if (f.toSAVE) save(received);
}

// One half of the time-out, from flags already taken and cleared: a box or
// dialog opened here runs a nested event loop, and a reply handled inside it
// must find nothing left to serve.
template <class Record>
void serveTimedOutKind(const Purposes& f) {
    if (f.toLIB || f.toPHAN || f.toCOPY) dialogs().message(kCheckConnection);
    if (f.toSAVE || f.toWRITE) dialogs().message(kCheckConnection);
    Record* buffer = editBuffer<Record>();
    if (!buffer) return;
    auto& t = Kind<Record>::targets();
    if (f.toWRITE && t.showWriteDialog) t.showWriteDialog();
    if (f.toLIB && t.addToLibraryGrid) t.addToLibraryGrid(buffer->GetData(), buffer->Cat());
    if (f.toSNAP && t.addSnapshot) t.addSnapshot(*buffer);
    if (f.toSAVE) save(*buffer);
    // Phantom and copy are dropped: the editor's copy may not be the sound meant.
}

}  // namespace

template <>
T4_Program* editBuffer<T4_Program>() {
    return Declaration_Module::editProgram(Program_Module::CUR_CHANNEL);
}
template <>
T4_Combo* editBuffer<T4_Combo>() {
    return &Declaration_Module::T4_CMBE;
}

void req_DUMP_P_toPHAN() { requestProgram(&Purposes::toPHAN); }
void req_DUMP_P_toWRITE() { requestProgram(&Purposes::toWRITE); }
void req_DUMP_P_toLIB() { requestProgram(&Purposes::toLIB); }
void req_DUMP_P_toCOPY() { requestProgram(&Purposes::toCOPY); }
void req_DUMP_P_toSNAP() { requestProgram(&Purposes::toSNAP); }
void req_DUMP_P_toSAVE() { requestProgram(&Purposes::toSAVE); }
void req_DUMP_C_toPHAN() { requestCombo(&Purposes::toPHAN); }
void req_DUMP_C_toWRITE() { requestCombo(&Purposes::toWRITE); }
void req_DUMP_C_toLIB() { requestCombo(&Purposes::toLIB); }
void req_DUMP_C_toCOPY() { requestCombo(&Purposes::toCOPY); }
void req_DUMP_C_toSNAP() { requestCombo(&Purposes::toSNAP); }
void req_DUMP_C_toSAVE() { requestCombo(&Purposes::toSAVE); }

void serveArrived(T4_Program& received) { serveArrivedKind(received); }
void serveArrived(T4_Combo& received) { serveArrivedKind(received); }

void serveTimedOut() {
    const Purposes p = program;
    const Purposes c = combo;
    program = Purposes{};
    combo = Purposes{};
    serveTimedOutKind<T4_Program>(p);
    serveTimedOutKind<T4_Combo>(c);
}

}  // namespace vx::Transmit_Support

namespace vx::EditX {

void TimerED_Action() { Transmit_Support::serveTimedOut(); }

}  // namespace vx::EditX

// Arbitrary file contents through one of the editor's file readers
// (fuzz/file_reader_target.cpp makes one target per reader). Beyond the sanitizers, each run checks what a musician
// relies on: a load that fails changes nothing stored, a library or collection that loads saves and reloads to the same
// bytes, and settings read back within the ranges the controls can use. The editor's state is reset around each run.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/links.h"
#include "base/app_module.h"
#include "base/atomic_file.h"
#include "base/paths.h"
#include "base/pref_module.h"
#include "file_reader_fuzz.h"
#include "files/bank_collection.h"
#include "files/sysex_class.h"
#include "files/vuv_filel_module.h"
#include "fuzz_editor.h"
#include "librarian/library_store.h"
#include "librarian/module_list.h"
#include "midi/midi_module.h"
#include "midi/midi_settings.h"
#include "params/declaration_module.h"
#include "params/part_channels.h"
#include "params/seq_module.h"
#include "phantom/collection_file.h"
#include "snapshots/q_snap_shots.h"
#include "snapshots/snap_window.h"
#include "support/intake_fixture.h"
#include "transfer/bank_objects.h"

namespace {

using namespace vx;
namespace fs = std::filesystem;

void require(bool ok) {
    if (!ok) std::abort();
}

// One data folder per process, emptied before each run. Its files need not
// reach the disk: a run never outlives the process.
const fs::path& dataFolderOnce() {
    static const fs::path folder = [] {
        syncDescriptor = [](int) { return 0; };
        fs::path f = fs::temp_directory_path() / ("vx_fuzz_" + std::to_string(::getpid()));
        fs::create_directories(f);
        setDataFolder(f);
        return f;
    }();
    return folder;
}

void emptyFolder(const fs::path& folder) {
    std::error_code ec;
    for (auto& e : fs::directory_iterator(folder, ec)) fs::remove_all(e.path(), ec);
}

// Banks A-D, the combo bank and the edit buffers hold distinct whole records.
void fillBanks() {
    using namespace Declaration_Module;
    for (std::size_t b = 0; b < VUV_FileL_Module::kProgramBanks; ++b)
        for (std::size_t i = 0; i < T4_PROG[b].size(); ++i)
            T4_PROG[b][i].SetData(Bytes(400, static_cast<std::uint8_t>((b * 31 + i) & 0x7F)));
    for (std::size_t i = 0; i < T4_COMB[0].size(); ++i)
        T4_COMB[0][i].SetData(Bytes(1024, static_cast<std::uint8_t>(i & 0x7F)));
    for (auto& p : T4_PRGE) p.SetData(Bytes(400, 1));
    T4_CMBE.SetData(Bytes(1024, 2));
}

Bytes editBuffers() {
    Bytes out;
    for (auto& p : Declaration_Module::T4_PRGE) {
        const Bytes b = p.GetData();
        out.insert(out.end(), b.begin(), b.end());
    }
    const Bytes c = Declaration_Module::T4_CMBE.GetData();
    out.insert(out.end(), c.begin(), c.end());
    return out;
}

void allData(const Bytes& content) {
    // Start-up: every slot ends up holding a whole record.
    VUV_FileL_Module::PreLoad_App(std::string(content.begin(), content.end()));
    for (std::size_t b = 0; b < VUV_FileL_Module::kProgramBanks; ++b)
        for (const auto& r : Declaration_Module::T4_PROG[b]) require(r.GetData().size() == 400);
    for (const auto& r : Declaration_Module::T4_COMB[0]) require(r.GetData().size() == 1024);
    // The user's load: all or nothing.
    fillBanks();
    const Bytes before = VUV_FileL_Module::Collect_Doviz();
    if (!VUV_FileL_Module::Load_Doviz_All(content)) require(VUV_FileL_Module::Collect_Doviz() == before);
}

template <class Library>
void library(Library& lib, const Bytes& content) {
    const std::string text(content.begin(), content.end());
    // A library holding a record already: a failed load keeps it as it was.
    Bytes held(static_cast<std::size_t>(Library::ItemSize), 0x21);
    held[Library::kCategoryByte] = 3;
    lib.AddItem(held, 3);
    const Bytes before = lib.file_Collect();
    if (!lib.file_Load(text)) {
        require(lib.file_Collect() == before);
    } else {
        const Bytes saved = lib.file_Collect();
        Library again;
        require(again.file_Load(std::string(saved.begin(), saved.end())));
        require(again.file_Collect() == saved);
    }
    // The automatic file at start-up.
    require(saveFileAtomically(App_Module::dataFile(Library::kAutoFile), content));
    Library automatic;
    automatic.PreLoad_Lib();
}

void record(const Bytes& content) {
    fillBanks();
    Bytes before = editBuffers();
    if (!VUV_FileL_Module::Filter_Program_Single(content)) require(editBuffers() == before);
    before = editBuffers();
    if (!VUV_FileL_Module::Load_Combo_Single(content)) require(editBuffers() == before);
}

// A bank file holds 128 messages: a short input is also tried repeated to
// that count, so that the whole-bank paths are reached.
void bank(const Bytes& content) {
    auto tryBoth = [](const Bytes& file) {
        fillBanks();
        Bytes before = VUV_FileL_Module::Collect_Doviz();
        if (!VUV_FileL_Module::Load_Program_Bank(file, 1)) require(VUV_FileL_Module::Collect_Doviz() == before);
        before = VUV_FileL_Module::Collect_Doviz();
        if (!VUV_FileL_Module::Load_Combo_Bank(file, 0)) require(VUV_FileL_Module::Collect_Doviz() == before);
    };
    tryBoth(content);
    if (content.empty() || content.size() > 1200) return;
    Bytes repeated;
    for (int i = 0; i < 128; ++i) repeated.insert(repeated.end(), content.begin(), content.end());
    tryBoth(repeated);
}

void templates(const Bytes& content) {
    const Bytes before = VUV_FileL_Module::Save_Sequence_Templates();
    if (!VUV_FileL_Module::Load_Sequence_Templates(content)) {
        require(VUV_FileL_Module::Save_Sequence_Templates() == before);
    } else {
        for (const Bytes& t : *Seq_Module::SEQ_COL) require(t.size() == Seq_Module::kTemplateSize);
    }
}

void settings(const Bytes& content) {
    using namespace Pref_Module;
    require(saveFileAtomically(App_Module::dataFile(App_Module::kPrefsFile), content));
    App_Module::ReadWrite_Pref("R");
    const auto wheel = Pref_Control[kWheelStep];
    require(wheel == 1 || wheel == -1);
    for (std::size_t k : {kKnobDrag, kSeqControl}) require(Pref_Control[k] == 0 || Pref_Control[k] == 1);
    // What was read is written and read back the same.
    const auto controls = Pref_Control;
    App_Module::ReadWrite_Pref("W");
    Pref_Module::reset();
    App_Module::ReadWrite_Pref("R");
    require(Pref_Control == controls);

    require(saveFileAtomically(App_Module::dataFile(App_Module::kMidiSettingsFile), content));
    App_Module::ReadWrite_MIDI("R");
    using Key_Piano_Module::MIDI_CH;
    require(Key_Piano_Module::MIDIVolume >= 20 && Key_Piano_Module::MIDIVolume <= 127);
    for (std::size_t p = 0; p < 4; ++p) require(MIDI_CH[p] >= 0 && MIDI_CH[p] <= 15);
    const int volume = Key_Piano_Module::MIDIVolume, base = MIDI_CH[0];
    App_Module::ReadWrite_MIDI("W");
    Key_Piano_Module::reset();
    App_Module::ReadWrite_MIDI("R");
    require(Key_Piano_Module::MIDIVolume == volume && MIDI_CH[0] == base);
}

template <class Record>
void snapshotsOf(SnapWindow<Record>& window, const Bytes& content) {
    Bytes before = window.Save_Snaps();
    const long long count = QSnapShots::Store<Record>::count();
    if (!window.Load_Program_Snaps(content)) {
        require(QSnapShots::Store<Record>::count() == count && window.Save_Snaps() == before);
    }
    before = window.Save_Snaps();
    const long long again = QSnapShots::Store<Record>::count();
    window.Load_Snaps(content);
    if (QSnapShots::Store<Record>::count() == again) require(window.Save_Snaps() == before);
}

void snapshots(const Bytes& content) {
    snapshotsOf(SNAP_P, content);
    snapshotsOf(SNAP_C, content);
}

void collection(const Bytes& content) {
    constexpr std::size_t kBankSize = 400 * 128;
    const auto read = CollectionFile::read(content, kBankSize);
    if (!read) return;
    require(read->banks.size() == read->names.size());
    for (const Bytes& b : read->banks) require(b.size() == kBankSize);
    const Bytes written = CollectionFile::write(read->banks, read->names);
    const auto again = CollectionFile::read(written, kBankSize);
    require(again && again->banks == read->banks);
    require(CollectionFile::write(again->banks, again->names) == written);
}

// The SysEx import into either library, and the bank loaders' reading of a
// SysEx file or of raw banks.
void sysexImport(const Bytes& content) {
    auto intoLibrary = [&](auto& lib, bool programs) {
        const Bytes before = lib.file_Collect();
        SysexClass import;
        const bool took = programs ? import.Load_To_PrgLibrary_P(content) : import.Load_To_PrgLibrary_C(content);
        if (!took) require(lib.file_Collect() == before);
    };
    intoLibrary(Module_List::P_LIB, true);
    intoLibrary(Module_List::C_LIB, false);

    VUV_FileL_Module::SortSysexFile(content);
    for (CollectionKind kind : {CollectionKind::Program, CollectionKind::Combo}) {
        BankLoader loader(kind);
        loader.LoadSysexColection();
        const auto programs = LoaderBanks::programs;
        const auto combo = LoaderBanks::combo;
        if (!loader.LoadBankColection(content))
            require(LoaderBanks::programs == programs && LoaderBanks::combo == combo);
    }
}

}  // namespace

namespace vx::fuzz {

int readFile(int reader, const std::uint8_t* data, std::size_t size) {
    static const bool installed = (installLinks(), true);
    (void)installed;
    const fs::path& folder = dataFolderOnce();
    emptyFolder(folder);
    fuzz::Editor editor;
    test::resetIntakeState();
    const Bytes content(data, data + size);
    switch (reader) {
        case kAllData:
            allData(content);
            break;
        case kLibrary:
            library(Module_List::P_LIB, content);
            library(Module_List::C_LIB, content);
            break;
        case kRecord:
            record(content);
            break;
        case kBank:
            bank(content);
            break;
        case kTemplates:
            templates(content);
            break;
        case kSettings:
            settings(content);
            break;
        case kSnapshots:
            snapshots(content);
            break;
        case kCollection:
            collection(content);
            break;
        case kSysexImport:
            sysexImport(content);
            break;
        default:
            std::abort();
    }
    test::resetIntakeState();
    return 0;
}

}  // namespace vx::fuzz

// Seed corpora for the fuzz targets, from the simulated instrument's dumps:
// make_fuzz_seeds <folder> writes <folder>/<target>/<n> for each target.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/links.h"
#include "base/app_module.h"
#include "base/paths.h"
#include "files/vuv_filel_module.h"
#include "fuzz_editor.h"
#include "librarian/library_store.h"
#include "librarian/module_list.h"
#include "midi/midi_settings.h"
#include "params/declaration_module.h"
#include "params/seq_module.h"
#include "phantom/collection_file.h"
#include "snapshots/snap_window.h"
#include "support/instrument_core.h"
#include "support/intake_fixture.h"

namespace {

using vx::Bytes;
namespace fs = std::filesystem;

// Creates the folder and any missing parents, then writes each seed to a file named by its index
// (0, 1, 2, …), truncating a file of that name so a rerun replaces its content instead of
// appending.
void write(const fs::path& folder, const std::vector<Bytes>& seeds) {
    fs::create_directories(folder);
    int n = 0;
    for (const Bytes& s : seeds) {
        std::ofstream out(folder / std::to_string(n++), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(s.data()), static_cast<std::streamsize>(s.size()));
    }
}

// Packets in the split target's form: a length byte, then the packet.
Bytes asPackets(const std::vector<Bytes>& messages, std::size_t packetSize) {
    // Cuts each message into chunks of at most packetSize bytes, each chunk preceded by its
    // length. For example, a 10-byte message with packetSize 3 becomes 3 abc 3 def 3 ghi 1 j,
    // which is 14 bytes. The length is cast to one byte, so packetSize must stay below 255, the
    // value the split target reads as a long run.
    Bytes out;
    for (const Bytes& m : messages)
        for (std::size_t at = 0; at < m.size(); at += packetSize) {
            const std::size_t n = std::min(packetSize, m.size() - at);
            out.push_back(static_cast<std::uint8_t>(n));
            out.insert(out.end(), m.begin() + static_cast<std::ptrdiff_t>(at),
                       m.begin() + static_cast<std::ptrdiff_t>(at + n));
        }
    return out;
}

// The receive dispatcher target reads the first byte modulo 3 as its mode, so modes 0, 1 and 2
// pick program, combo and multi in its kModes order.
Bytes withMode(std::uint8_t mode, const Bytes& message) {
    Bytes out{mode};
    out.insert(out.end(), message.begin(), message.end());
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1];
    using vx::test::InstrumentCore;
    const InstrumentCore synth;
    // The order matters below: dumps[0] and dumps[2] are the stored program and combo dumps, and
    // dumps[1] and dumps[3] are their edit-buffer forms.
    const std::vector<Bytes> dumps = {synth.programDump(1, 17), synth.programEditDump(), synth.comboDump(9),
                                      synth.comboEditDump()};
    // Messages that are not program or combo dumps, so the targets also meet valid SysEx that
    // their dump tests reject.
    std::vector<Bytes> others = {synth.globalDump(), InstrumentCore::modeMessage(InstrumentCore::kProgramMode),
                                 InstrumentCore::modeMessage(InstrumentCore::kComboMode),
                                 InstrumentCore::identityReply(0x26, 0x12, 0x34),
                                 InstrumentCore::identityReply(0x23, 0x10, 0x01)};

    write(root / "record_unpack_fuzz", dumps);

    std::vector<Bytes> split;
    // The same four dumps as one packet list each at 3, 64 and 254 bytes per packet, all below the
    // 255 run marker. This makes the split target's packet boundaries fall at different places.
    for (std::size_t size : {3, 64, 254}) split.push_back(asPackets(dumps, size));
    split.push_back(asPackets(others, 3));
    // Each NRPN message becomes its own packet list, so channel messages appear alone rather than
    // between SysEx.
    for (const Bytes& n : InstrumentCore::nrpn(0, 205, 64)) split.push_back(asPackets({n}, 3));
    // An F0, then a run of 65536 data bytes: past the cap without an F7.
    split.push_back({1, 0xF0, 255, 0x11, 0x80, 0x00, 2, 0x11, 0xF7});
    write(root / "sysex_split_fuzz", split);

    // Files: the dumps back to back, with junk, a cut dump and real-time bytes.
    std::vector<Bytes> files;
    Bytes all;
    for (const Bytes& d : dumps) all.insert(all.end(), d.begin(), d.end());
    files.push_back(all);
    // A second F0 arrives before any F7, so the first message is interrupted by the start of
    // another.
    files.push_back({0xF0, 0x01, 0xF0, 0x02, 0x03, 0xF7});
    // The first 200 bytes of the program dump with no end, then a whole program edit dump. This
    // needs dumps[0] to hold at least 200 bytes.
    Bytes cut(dumps[0].begin(), dumps[0].begin() + 200);
    cut.insert(cut.end(), dumps[1].begin(), dumps[1].end());
    files.push_back(cut);
    // The F8 goes in at index 10 and the FE at index 300 of the already grown copy. Then five
    // bytes are put in front (a lone data byte, a note-on and a stray F7), which moves the F8 to
    // index 15 and the FE to index 305. This needs dumps[3] to hold at least 299 bytes.
    Bytes clocked = dumps[3];
    clocked.insert(clocked.begin() + 10, 0xF8);
    clocked.insert(clocked.begin() + 300, 0xFE);
    clocked.insert(clocked.begin(), {0x12, 0x90, 0x40, 0x7F, 0xF7});
    files.push_back(clocked);
    for (const Bytes& o : others) files.push_back(o);
    write(root / "file_split_fuzz", files);

    std::vector<Bytes> dispatched;
    // Every dump and every other message under each of the three mode bytes: 3 × (4 + 5) = 27
    // seeds.
    for (std::uint8_t mode = 0; mode < 3; ++mode) {
        for (const Bytes& d : dumps) dispatched.push_back(withMode(mode, d));
        for (const Bytes& o : others) dispatched.push_back(withMode(mode, o));
    }
    write(root / "receive_dispatcher_fuzz", dispatched);

    // The file readers' own formats, written by the editor's own writers from
    // the factory banks, with a damaged variant or two.
    vx::installLinks();
    // The writers below run against this Editor's services. Its destructor clears them again when
    // main returns.
    vx::fuzz::Editor editor;
    vx::test::resetIntakeState();
    // The folder name holds the process id, so two runs at once do not share a data folder. It is
    // removed again at the end.
    const fs::path data = fs::temp_directory_path() / ("vx_seeds_" + std::to_string(::getpid()));
    fs::create_directories(data);
    vx::setDataFolder(data);
    namespace F = vx::VUV_FileL_Module;
    F::PreLoad_App("");
    auto text = [](const std::string& s) { return Bytes(s.begin(), s.end()); };
    auto prefix = [](const Bytes& b, std::size_t n) { return Bytes(b.begin(), b.begin() + std::min(n, b.size())); };
    // The seeds are the full all-data file, its first half, and the start and end markers with
    // nothing between them.
    const Bytes allData = F::Collect_Doviz();
    write(root / "all_data_file_fuzz",
          {allData, prefix(allData, allData.size() / 2), text(std::string(F::kAllDataStart) + F::kAllDataEnd)});

    for (long long i = 0; i < 3; ++i) {
        Bytes p = vx::Declaration_Module::T4_PROG[0][static_cast<std::size_t>(i)].GetData();
        vx::Module_List::P_LIB.AddItem(p, i);
        Bytes c = vx::Declaration_Module::T4_COMB[0][static_cast<std::size_t>(i)].GetData();
        vx::Module_List::C_LIB.AddItem(c, i);
    }
    // The third seed is the file of a freshly constructed Library_pClass, with no items added.
    write(root / "library_file_fuzz", {vx::Module_List::P_LIB.file_Collect(), vx::Module_List::C_LIB.file_Collect(),
                                       vx::Library_pClass{}.file_Collect()});

    write(root / "record_file_fuzz",
          {dumps[0], dumps[1], dumps[2], dumps[3], vx::Declaration_Module::T4_PROG[1][5].GetData(),
           vx::Declaration_Module::T4_COMB[0][7].GetData()});

    // The seeds are both banks, the program bank with its last 100 bytes cut off, and two single
    // dumps that are not in bank form.
    const Bytes programBank = F::Save_Program_Bank(0), comboBank = F::Save_Combo_Bank(0);
    write(root / "bank_file_fuzz",
          {programBank, comboBank, prefix(programBank, programBank.size() - 100), dumps[0], dumps[2]});

    // Two templates of the fixed size, filled with 0x10 and 0x33, so the written templates file
    // has known content.
    vx::Seq_Module::SEQ_COL = std::vector<Bytes>{Bytes(vx::Seq_Module::kTemplateSize, 0x10),
                                                 Bytes(vx::Seq_Module::kTemplateSize, 0x33)};
    write(root / "templates_file_fuzz",
          {F::Save_Sequence_Templates(), text(std::string(F::kAllDataStart) + F::kAllDataEnd)});

    // Both files are written into the data folder set above, then read back as raw bytes for the
    // seeds.
    vx::App_Module::ReadWrite_Pref("W");
    vx::App_Module::ReadWrite_MIDI("W");
    // Reads a whole file in binary mode. A file that cannot be opened gives an empty byte string.
    auto file = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    write(root / "settings_file_fuzz",
          {file(vx::App_Module::dataFile(vx::App_Module::kPrefsFile)),
           file(vx::App_Module::dataFile(vx::App_Module::kMidiSettingsFile)), text("\n\n\n\n\n\n-1\n1\n0\n1\n")});

    // The same program dump is loaded twice before saving; the combo dump is loaded once.
    vx::SNAP_P.Load_Snap_Sysex_File(dumps[0]);
    vx::SNAP_P.Load_Snap_Sysex_File(dumps[0]);
    vx::SNAP_C.Load_Snap_Sysex_File(dumps[2]);
    write(root / "snapshot_file_fuzz", {vx::SNAP_P.Save_Snaps(), vx::SNAP_C.Save_Snaps(), dumps[0], dumps[2]});

    // Takes 51200 bytes starting at offset 25 of the all-data file, which needs allData to hold at
    // least 51225 bytes. The same bytes serve again as a sysex_import seed.
    const Bytes bankBytes(allData.begin() + 25, allData.begin() + 25 + 51200);
    // The seeds are a collection of one bank named "BANK 1", a collection of none, and a bare text
    // line.
    write(root / "collection_file_fuzz", {vx::CollectionFile::write({bankBytes}, {"BANK 1"}),
                                          vx::CollectionFile::write({}, {}), text("endofbanksBANK 1\r\n")});

    // Eight copies of the stored program dump, then one combo dump, back to back.
    Bytes sysexBank;
    for (int i = 0; i < 8; ++i) sysexBank.insert(sysexBank.end(), dumps[0].begin(), dumps[0].end());
    sysexBank.insert(sysexBank.end(), dumps[2].begin(), dumps[2].end());
    // The data of every combo record in bank 0, joined with no SysEx framing. The last
    // sysex_import seed cuts this to its first 60000 bytes.
    Bytes rawCombos;
    for (const auto& r : vx::Declaration_Module::T4_COMB[0]) {
        const Bytes b = r.GetData();
        rawCombos.insert(rawCombos.end(), b.begin(), b.end());
    }
    write(root / "sysex_import_fuzz", {sysexBank, bankBytes, rawCombos, prefix(rawCombos, 60000)});
    // Clears intake state and the temporary folder. The Editor's destructor then clears the
    // services as main returns.
    vx::test::resetIntakeState();
    fs::remove_all(data);
    return 0;
}

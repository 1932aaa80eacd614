// The X-Y pad window's setting in "soundPad.prfn": read once when the window
// first opens, written once by a confirmed quit of a run that opened it.
#include "performance/mouse_pad.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/paths.h"
#include "base/quit_request.h"
#include "params/parameter_module.h"
#include "support/file_size_limit.h"
#include "support/intake_fixture.h"
#include "support/temp_folder.h"

namespace vx {
namespace {

namespace fs = std::filesystem;
using Record = PadPresetClass::Record;

// Reads the stored record for a factory preset from the source tree; if the file is missing, the
// stream fails and the iterator range gives an empty record.
Record padGolden(int preset) {
    std::ifstream in(fs::path(VX_SOURCE_DIR) / "tests" / "performance" / "golden" /
                         ("pad_preset_" + std::to_string(preset) + ".bin"),
                     std::ios::binary);
    return Record(std::istreambuf_iterator<char>(in), {});
}

// Each test points the data folder at a fresh temporary folder, so kFile is the only file a quit
// can write there. SetUp saves the previous data folder and TearDown puts it back.
class PadSetting : public test::ResetStateFixture {
protected:
    void SetUp() override {
        ResetStateFixture::SetUp();
        Parameter_Module::ContructPar();
        saved = dataFolder();
        setDataFolder(folder.path());
        // With only this one named step in the quit sequence, a quit saves nothing but the pad,
        // and a failed save is reported under the "X-Y pad setting" label.
        Additions_Module::QuitSteps = {{"X-Y pad setting", MousePad::File_Save_Pad}};
    }
    void TearDown() override {
        setDataFolder(saved);
        ResetStateFixture::TearDown();
    }
    fs::path file() const { return folder / MousePad::kFile; }
    // Gives an empty record when the file does not exist, because the stream fails to open.
    Record onDisk() const {
        std::ifstream in(file(), std::ios::binary);
        return Record(std::istreambuf_iterator<char>(in), {});
    }
    void write(const Record& bytes) const {
        std::ofstream out(file(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // A later run: the window not yet opened, nothing quit.
    void nextRun() {
        // Clears the pad's once-per-run state so the next Event_Open reads the file again, and
        // clears QUITED so a new quit runs its steps.
        MousePad::reset();
        Parameter_Module::MousePad_ON = false;
        Additions_Module::QUITED = false;
    }
    void quit(bool yes) {
        // The answer is queued before requestQuit because the exit question is taken from the
        // queue (0 is yes, 1 is no).
        dialogs.answer(yes ? 0 : 1);
        App::requestQuit();
    }

    test::TempFolder folder;
    fs::path saved;
};

TEST_F(PadSetting, AQuitWritesTheCurrentPresetAndTheNextRunLoadsItAsPresetSix) {
    PadControl& pad = MousePad::Event_Open();
    EXPECT_TRUE(Parameter_Module::MousePad_ON);
    EXPECT_FALSE(fs::exists(file()));
    // Size is the last preset index, so 5 means only the six factory presets, with no user preset
    // loaded.
    EXPECT_EQ(pad.PadPC->Size(), 5);
    pad.Set_Preset(1);
    quit(true);
    EXPECT_EQ(onDisk(), padGolden(1));

    nextRun();
    PadControl& again = MousePad::Event_Open();
    EXPECT_EQ(again.PadPC->Size(), 6);
    EXPECT_EQ(again.presetTag, 6);
    EXPECT_EQ(again.PadPC->get_Pad_Name(), "LPF Feedback");
    EXPECT_EQ(again.slotTag, (std::array<std::int64_t, 4>{19, 17, 20, -1}));
    // Opening again reads nothing more.
    std::filesystem::remove(file());
    EXPECT_EQ(&MousePad::Event_Open(), &again);
    EXPECT_EQ(again.PadPC->Size(), 6);
}

TEST_F(PadSetting, AShortFileIsMovedAsideAndALongOneGivesItsFirstHundredBytes) {
    write(Record(99, 'x'));
    EXPECT_EQ(MousePad::Event_Open().PadPC->Size(), 5);
    EXPECT_FALSE(fs::exists(file()));
    // A 99-byte file is one byte short of a record, so it is renamed with ".unreadable" and the
    // list stays at the factory presets.
    EXPECT_TRUE(fs::exists(folder / (std::string(MousePad::kFile) + ".unreadable")));

    nextRun();
    Record longer = padGolden(3);
    // Pads the 100-byte record to 150 bytes with 0xEE; only the first 100 bytes are read, so
    // saving gives back the plain record.
    longer.resize(150, 0xEE);
    write(longer);
    PadControl& pad = MousePad::Event_Open();
    EXPECT_EQ(pad.PadPC->Size(), 6);
    EXPECT_EQ(pad.SavePad(), padGolden(3));
    EXPECT_EQ(MousePad::GF_PADSET, padGolden(3));

    nextRun();
    write({});
    EXPECT_EQ(MousePad::Event_Open().PadPC->Size(), 5) << "an empty file loads nothing";
}

TEST_F(PadSetting, ARunWithoutTheWindowOrARefusedQuitLeavesTheFileAsItWas) {
    const Record stored = padGolden(4);
    write(stored);
    // QuitSteps still holds the pad step here, but the window never opened in this run, so nothing
    // is written.
    quit(true);
    EXPECT_EQ(onDisk(), stored) << "the window never opened";

    nextRun();
    MousePad::Event_Open().Set_Preset(0);
    quit(false);
    EXPECT_EQ(onDisk(), stored) << "the quit was refused";
    quit(true);
    EXPECT_EQ(onDisk(), padGolden(0));
}

// A full disk at the quit: the pad's save is named with the file and the
// system's reason and the quit asks; either answer keeps the old file whole,
// and after Cancel the next quit writes the preset.
TEST_F(PadSetting, AFailedWriteAtTheQuitIsNamedAndAskedAndKeepsTheOldFile) {
    // The same failing quit is run for both answers to the second question; nextRun and
    // dialogs.clear reset the state left by the previous pass.
    for (const bool quitAnyway : {false, true}) {
        SCOPED_TRACE(quitAnyway ? "Quit anyway" : "Cancel");
        nextRun();
        dialogs.clear();
        const Record stored = padGolden(4);
        write(stored);
        MousePad::Event_Open().Set_Preset(2);
        dialogs.answer(0);                   // Yes, exit
        dialogs.answer(quitAnyway ? 0 : 1);  // Quit anyway, or Cancel
        {
            // The size limit holds only inside this block, so the later quit after Cancel can
            // write again. It makes the save fail with the system's "File too large" reason.
            test::FileSizeLimit full(1);
            App::requestQuit();
        }
        // Two questions: the exit question, then the one about the failed save.
        ASSERT_EQ(dialogs.asked().size(), 2u);
        EXPECT_EQ(dialogs.asked()[1].text, "Not everything could be saved:\nX-Y pad setting: Could not save " +
                                               file().string() + ": File too large.\n\nQuit anyway?");
        EXPECT_EQ(dialogs.asked()[1].options, (std::vector<std::string>{"Quit", "Cancel"}));
        EXPECT_EQ(onDisk(), stored);
        EXPECT_EQ(Additions_Module::QUITED, quitAnyway);
        std::size_t files = 0;
        // Exactly one entry, the old file, means the failed write left no partial or temporary
        // file behind.
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(folder.path())) ++files;
        EXPECT_EQ(files, 1u) << "no temporary left behind";
        // After "Quit anyway" the run has quit, so only the Cancel pass tries a second quit.
        if (quitAnyway) continue;
        quit(true);
        EXPECT_EQ(onDisk(), padGolden(2));
    }
}

}  // namespace
}  // namespace vx

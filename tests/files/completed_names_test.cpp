// Every save dialog whose name the editor completes with its file type's
// extension: the dialog asked only about the name as typed, so the editor asks
// before the completed name replaces a file there.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "files/bank_collection.h"
#include "files/files_module.h"
#include "files/patch_view.h"
#include "librarian/module_list.h"
#include "params/declaration_module.h"
#include "phantom/phantom_collection.h"
#include "support/record_blocks.h"
#include "support/start_up_fixture.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

class CompletedNames : public test::StartUpFixture {
protected:
    void SetUp() override {
        // The base setup runs first, then the folder the dialog will point into is created.
        StartUpFixture::SetUp();
        fs::create_directory(chosen);
        // Each bank and data save returns fixed bytes, so every row has content to write without
        // real editor state.
        auto& h = Files_Module::handlers;
        h.saveProgramBank = [](int) { return bytesOf("program bank"); };
        h.saveComboBank = [](int) { return bytesOf("combo bank"); };
        h.saveAllData = [] { return bytesOf("all data"); };
        h.saveTemplates = [] { return bytesOf("templates"); };
        h.saveProgramSnaps = [] { return bytesOf("program snaps"); };
        h.saveComboSnaps = [] { return bytesOf("combo snaps"); };
    }
    void TearDown() override {
        // Restores the save handlers replaced in SetUp.
        Files_Module::reset();
        StartUpFixture::TearDown();
    }
    std::string at(const std::string& name) const { return (chosen / name).string(); }
    std::string held(const std::string& name) const {
        const auto bytes = readWholeFile(chosen / name);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }

    const fs::path chosen = folder / "mine";
};

TEST_F(CompletedNames, AFileAtTheCompletedNameIsReplacedOnlyWhenTheMusicianSaysReplace) {
    namespace F = Files_Module;
    Phantom_P_Class phantom;
    // Builds a row action that saves one record of the given kind through F_SAVE with an empty
    // name.
    const auto fileSave = [](int code) { return [code] { F::F_SAVE(code, "", 0, bytesOf("record")); }; };
    struct Row {
        const char* save;
        const char* extension;  // what the editor adds to "mybank"
        std::function<void()> run;
    };
    const Row rows[] = {
        {"the program library's Save As", ".t4l",
         [] {
             // The library gets one record so its Save As has something to write.
             Bytes record = test::counting(static_cast<std::size_t>(Library_pClass::ItemSize), 1);
             Module_List::P_LIB.AddItem(record, 3);
             Module_List::P_LIB.file_Save_Library_As("");
         }},
        {"the combo library's Save As", ".t4cl",
         [] {
             Bytes record = test::counting(static_cast<std::size_t>(Library_cClass::ItemSize), 1);
             Module_List::C_LIB.AddItem(record, 3);
             Module_List::C_LIB.file_Save_Library_As("");
         }},
        {"a single program", ".t4p", fileSave(F::kProgram)},
        {"a single combo", ".t4_c", fileSave(F::kCombo)},
        {"a program bank", ".t4b", fileSave(F::kProgramBank)},
        {"a combo bank", ".t4cb", fileSave(F::kComboBank)},
        {"the all-data file", ".tt4", fileSave(F::kAllData)},
        {"the sequence templates", ".t4s", fileSave(F::kTemplates)},
        {"the program snapshots", ".t4l", fileSave(F::kProgramSnaps)},
        {"the combo snapshots", ".t4cl", fileSave(F::kComboSnaps)},
        {"a phantom bank collection", ".t4_pbanks",
         [&] {
             // The collection is made active, and a bank is added only while it has none, so
             // repeated runs reuse the same bank.
             phantom.ACTIVE = true;
             if (phantom.uCount() < 0) phantom.add_Bank(Bytes(Phantom_P_Class::kBankSize, 0x11), "Pads");
             phantom.File_Save_Set();
         }},
        {"the raw SysEx export of the editor's banks", ".syx",
         [] {
             // Every program of bank 0 gets data; choosing source 0 and closing the saver is the
             // path that writes the export in this row.
             for (int n = 0; n < 128; ++n)
                 Declaration_Module::bankProgram(0, n)->SetData(test::counting(400, static_cast<std::uint8_t>(n)));
             auto saver = Pst_pSaver::Pst_pSaver();
             saver->ShowMe();
             saver->button_Source(0);
             saver->ButClose_Action();
         }},
        {"the script export of the program names", ".txt",
         [] {
             // Clearing the stored path makes the export ask for a file name.
             Declaration_Module::CubasePatchFileName.clear();
             PatchView::Command1_Action();
         }},
        {"the instrument definition export of the program names", ".ins",
         [] {
             Declaration_Module::CakePatchFileName.clear();
             PatchView::Command2_Action();
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.save);
        const std::string completed = std::string("mybank") + row.extension;
        const std::string question = completed + " already exists. Do you want to replace it?";
        // Keeps only the questions put to the musician, leaving out file dialogs and messages.
        const auto questions = [&] {
            std::vector<test::ScriptedDialogs::Asked> out;
            for (const auto& a : dialogs.asked())
                if (a.kind == "ask") out.push_back(a);
            return out;
        };
        const auto asked = [&] {
            std::vector<std::string> texts;
            for (const auto& a : questions()) texts.push_back(a.text);
            return texts;
        };
        // Each row runs once answering Cancel and once Replace; answer 1 picks Replace because it
        // is the second option.
        for (const bool replace : {false, true}) {
            SCOPED_TRACE(replace ? "Replace" : "Cancel");
            // A file stands at the completed name before each run, while the dialog returns the
            // name without its extension.
            ASSERT_TRUE(saveFileAtomically(chosen / completed, std::string("an earlier file")));
            dialogs.clear();
            dialogs.answerFile(at("mybank"));
            dialogs.answer(replace ? 1 : 0);
            row.run();
            // Exactly one question about the completed name, whatever the answer.
            EXPECT_EQ(asked(), std::vector<std::string>{question});
            for (const auto& q : questions()) {
                EXPECT_EQ(q.options, (std::vector<std::string>{"Cancel", "Replace"}));
                EXPECT_EQ(q.style, AskStyle::PlainWithDefault) << "Return keeps the file";
            }
            if (replace)
                EXPECT_NE(held(completed), "an earlier file");
            else
                EXPECT_EQ(held(completed), "an earlier file");
            EXPECT_FALSE(fs::exists(chosen / "mybank")) << "nothing at the name as typed";
        }
        // A name typed whole was asked about by the dialog, and a completed
        // name where nothing is replaces nothing: neither is asked again.
        for (const std::string& name : {completed, std::string("fresh")}) {
            SCOPED_TRACE(name);
            // Removes any file at the completed "fresh" name left by an earlier row, so nothing
            // stands there.
            fs::remove(chosen / (std::string("fresh") + row.extension));
            ASSERT_TRUE(saveFileAtomically(chosen / completed, std::string("an earlier file")));
            dialogs.clear();
            dialogs.answerFile(at(name));
            row.run();
            EXPECT_EQ(asked(), std::vector<std::string>{});
            // A typed "fresh" is completed with the row's extension, while the typed completed
            // name is used as it is.
            const std::string written = name == completed ? completed : name + row.extension;
            EXPECT_NE(held(written), "an earlier file") << "the dialog asked about it";
            EXPECT_NE(held(written), "<none>");
        }
    }
}

}  // namespace
}  // namespace vx

// The main editor's keys as Qt delivers them: the navigation keys named by
// their bytes whatever text they carry, repeats of a held key passed on to
// the note player, and the main window handing its keys to the handler.
#include "editor/ui/editor_keys.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/picture_pack.h"
#include "editor/editx.h"
#include "editor/tool_bar.h"
#include "editor/ui/main_window.h"
#include "librarian/ui/bank_overview_window.h"
#include "midi/midi_module.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/par_module.h"
#include "params/program_module.h"
#include "params/t4_module.h"
#include "performance/key_play_module.h"
#include "performance/ui/key_tracker.h"
#include "support/intake_fixture.h"
#include "support/recording_panel_canvas.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

namespace PM = Program_Module;
namespace TB = ToolBarClass;

class EditorKeys : public test::IntakeFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        IntakeFixture::SetUp();
        EditX::panels.PEA[0] = &program;
        MIDI_Module::hooks.Access = [this](long long code, long long param, long long) {
            calls.push_back(std::to_string(code) + "(" + std::to_string(param) + ")");
        };
    }
    void TearDown() override {
        EditX::panels = EditX::Panels{};
        IntakeFixture::TearDown();
    }

    test::RecordingCanvas programCanvas;
    Voice_Class program{programCanvas};
    std::vector<std::string> calls;
};

// Reports the keys the editor's handler would get, as the main window passes them.
class KeyTarget : public QWidget {
public:
    std::vector<bool> answers;

protected:
    void keyPressEvent(QKeyEvent* e) override { answers.push_back(editorKeyPressed(*e)); }
};

TEST_F(EditorKeys, TheKeyAdapterNamesTheNavigationKeysAndPassesRepeatsOnToTheNotePlayer) {
    std::vector<std::string> played;
    Key_Play_Module::hooks.PlayNoteON = [&played](const std::string& key, bool repeat) {
        played.push_back(key + (repeat ? " repeat" : ""));
        return key == "z";
    };
    KeyTracker tracker;
    KeyTarget target;
    target.show();
    PM::Doviz_Mode = PM::kProgramMode;
    PM::Layer_ID = 0;

    // Home: to the sequencer panel and back.
    QTest::keyClick(&target, Qt::Key_Home);
    EXPECT_EQ(Declarations::Panel_Mode, 1);
    QTest::keyClick(&target, Qt::Key_Home);
    EXPECT_EQ(Declarations::Panel_Mode, 0);
    // Page Up, layer A: to layer B.
    QTest::keyClick(&target, Qt::Key_PageUp);
    EXPECT_EQ(calls, std::vector<std::string>{"900(1)"});
    // Ctrl+D types byte 4, which is not End.
    QKeyEvent ctrlD(QEvent::KeyPress, Qt::Key_D, Qt::ControlModifier, QString(QChar(4)));
    EXPECT_EQ(editorKeyText(ctrlD), "");
    QApplication::sendEvent(&target, &ctrlD);
    EXPECT_EQ(TB::state.TBarArrPicture, TB::kArrowDown) << "the arrow did not run";
    EXPECT_EQ(editorKeyText(QKeyEvent(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier)), std::string(1, '\x04'));

    // A held z: one press, then repeats flagged, the key held until the real release.
    played.clear();
    const int z = KeyTracker::keyCodeOf(Qt::Key_Z);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z");
    QApplication::sendEvent(&target, &press);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Z, Qt::NoModifier, "z", true);
        QApplication::sendEvent(&target, &release);
        EXPECT_TRUE(Key_Play_Module::KeyIsDown(z)) << "held across the repeat's release";
        QKeyEvent again(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z", true);
        QApplication::sendEvent(&target, &again);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Z, Qt::NoModifier, "z");
    QApplication::sendEvent(&target, &release);
    EXPECT_FALSE(Key_Play_Module::KeyIsDown(z));
    EXPECT_EQ(played, (std::vector<std::string>{"z", "z repeat", "z repeat", "z repeat"}));
    EXPECT_EQ(target.answers.back(), true);
}

TEST_F(EditorKeys, TheMainWindowHandsItsKeysToTheHandler) {
    EditX::panels = EditX::Panels{};
    Par_Module::reset();
    T4_Module::InitializeParameters();
    for (auto& r : Declaration_Module::T4_PRGE) r.SetData(Bytes(400, 0));
    Declaration_Module::T4_CMBE.SetData(Bytes(1024, 0));
    std::vector<std::string> played;
    Key_Play_Module::hooks.PlayNoteON = [&played](const std::string& key, bool) {
        played.push_back(key);
        return true;
    };
    {
        auto window = std::make_unique<MainWindow>();
        Declarations::Panel_Mode = 0;
        QTest::keyClick(window.get(), Qt::Key_Home);
        EXPECT_EQ(Declarations::Panel_Mode, 1) << "Home: the sequencer panel";
        QTest::keyClick(window.get(), Qt::Key_Z);
        EXPECT_EQ(played, std::vector<std::string>{"z"});
    }
    BankOverviewWindow::destroy();
    _x_tnapslpak::reset();
}

}  // namespace
}  // namespace vx

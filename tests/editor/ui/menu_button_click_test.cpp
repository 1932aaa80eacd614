// A toolbar menu button's click through the real pop-up menu, offscreen: the
// menu opens at the button's bottom-left, a chosen row runs its tag, Escape
// does nothing, and record names show as stored.
#include "editor/ui/menu_button_click.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QWidget>
#include <memory>

#include "app/app_menu_handlers.h"
#include "app/ui/qt_dialogs.h"
#include "librarian/module_list.h"
#include "support/editor_fixture.h"
#include "support/ui/menu_player.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

namespace PM = Program_Module;
using test::MenuPlayer;

// Runs MBar_Click on a real QPushButton inside a shown window, with MenuPlayer picking a row and a
// key in the pop-up menu, and checks which tag the chosen row runs. SetUp installs the Qt dialogs
// as the services' dialogs and records each MIDI_Module Access hook call as a line of text in
// calls. TearDown deletes the window, which also deletes the button it parents, before putting the
// fixture's own dialogs back. The window at (100, 100) and the button at (30, 4) give the button's
// bottom-left a distinct global point to compare.
class MenuButtonClick : public test::EditorTest {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        EditorTest::SetUp();
        services().dialogs = &qtDialogs;
        // Only the code and the first argument are kept, so a call reads as a string like "Access
        // 506 0" and the third argument never shows.
        MIDI_Module::hooks.Access = [this](int code, int a, int) {
            calls.push_back("Access " + std::to_string(code) + " " + std::to_string(a));
        };
        window = std::make_unique<QWidget>();
        window->setGeometry(100, 100, 400, 60);
        button = new QPushButton("Snap", window.get());
        button->setGeometry(30, 4, 80, 20);
        window->show();
    }
    void TearDown() override {
        window.reset();
        services().dialogs = &dialogs;
        EditorTest::TearDown();
    }

    QtDialogs qtDialogs;
    std::unique_ptr<QWidget> window;
    QPushButton* button = nullptr;
    std::vector<std::string> calls;
};

TEST_F(MenuButtonClick, TheMenuOpensBelowTheButtonAndTheChosenRowRuns) {
    QPoint at;
    {
        // The player exists only inside this block, so its script covers just the one click in it;
        // the lambda keeps where the menu opened.
        MenuPlayer player({{"View Snapshots", Qt::Key_Return, [&](QMenu& m) { at = m.pos(); }}});
        MBar_Click(*button, 2);
    }
    // The menu's top-left must be the button's bottom-left corner, mapped to global coordinates.
    EXPECT_EQ(at, button->mapToGlobal(QPoint(0, button->height())));
    EXPECT_EQ(calls, std::vector<std::string>{"Access 506 0"});

    calls.clear();
    {
        // Escape closes the menu with no row chosen: no tag runs and no pop-up stays active.
        MenuPlayer player({{"Add Snapshot", Qt::Key_Escape}});
        MBar_Click(*button, 2);
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST_F(MenuButtonClick, ACopiedComboNameShowsAsStoredInItsPasteRow) {
    T4_Combo copied;
    copied.SetData(test::counting(1024, 3));
    copied.SetName("R&B \xE9t\xE9");
    Module_List::C_LIB.copy_Add_Programs({copied}, true);
    PM::Layer_ID = 768;
    {
        // Qt menus take a single & as a mnemonic marker, so a row that shows the stored name's
        // literal ampersand is labelled with &&; the two spaces after Paste are part of the
        // expected row text.
        MenuPlayer player({{QString::fromUtf8("Paste  Combo: R&&B \u00E9t\u00E9"), Qt::Key_Return}});
        MBar_Click(*button, 1);
    }
    EXPECT_EQ(calls, std::vector<std::string>{"Access 1200 0"});
}

}  // namespace
}  // namespace vx

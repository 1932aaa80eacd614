// The preferences window on the offscreen platform: it shows the table, stores
// a choice at once and writes the file as it closes.
#include "app/ui/pref_win.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "app/app_menu_handlers.h"
#include "app/pref_choices.h"
#include "base/app_module.h"
#include "base/menu_handlers.h"
#include "base/pref_module.h"
#include "support/file_size_limit.h"
#include "support/start_up_fixture.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Teardown deletes the window that ShowMe keeps as its one instance, so every test starts with no
// preferences window.
class Preferences : public test::StartUpFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void TearDown() override {
        delete PrefWin::current();
        StartUpFixture::TearDown();
    }
    // Counts newline characters in the named file's contents, so a final line without a newline is
    // not counted.
    int lines(const std::string& name) const {
        std::string text = contents(name);
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }
    // Needs a window to exist, since it reads the current index of box 0, 1 or 2 through the
    // current instance.
    static int shown(int box) { return PrefWin::current()->ECcom(box)->currentIndex(); }
};

TEST_F(Preferences, TheWindowIsFixedModelessAndLaidOutAsGiven) {
    PrefWin* w = PrefWin::ShowMe();
    EXPECT_EQ(w->windowTitle(), "Preferences");
    EXPECT_EQ(w->size(), QSize(492, 311));
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    EXPECT_EQ(w->windowModality(), Qt::NonModal);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    auto* tabs = w->findChild<QTabWidget*>("TabPanel1");
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->tabText(0), "Editor Controls");
    EXPECT_EQ(w->findChild<QLabel*>("ST4")->text(), "Mouse wheel value adjustment:");
    EXPECT_EQ(w->findChild<QLabel*>("ST5")->text(), "Knob value adjustments");
    auto* seq = w->findChild<QLabel*>("ST12");
    EXPECT_EQ(seq->text(), "Sequencer Contol");
    EXPECT_GE(seq->x(), w->width());  // beyond the window, as placed
    EXPECT_EQ(w->ECcom(0)->itemText(1), "Scroll Up to Increase values");
    EXPECT_EQ(w->ECcom(1)->itemText(1), "Linear - vertical motion");
    EXPECT_EQ(w->ECcom(2)->itemText(0), "Use MIDI song START/STOP commands");
    EXPECT_EQ(w->ECcom(2)->itemText(1), "Use SYSEX commands");
    EXPECT_EQ(w->PushButton1()->text(), "OK");
    EXPECT_EQ(w->PushButton1()->geometry(), QRect(361, 286, 80, 20));
    EXPECT_EQ(w->ECcom(0)->font().pixelSize(), 12);
    EXPECT_EQ(w->PushButton1()->font().pixelSize(), 11);
    // The one instance: asking again brings the same window.
    EXPECT_EQ(PrefWin::ShowMe(), w);
}

TEST_F(Preferences, DefaultsShowTheFirstItemInEveryBox) {
    PrefWin::ShowMe();
    for (int box = 0; box < 3; ++box) EXPECT_EQ(shown(box), 0) << box;
}

// Room is the width of the combo box's edit field from the style, and every item's text advance at
// the box's 12-pixel font must fit inside it.
TEST_F(Preferences, EveryChoiceShowsWholeInItsBoxAtTheGivenSize) {
    PrefWin* w = PrefWin::ShowMe();
    for (int box = 0; box < 3; ++box) {
        QComboBox* b = w->ECcom(box);
        QStyleOptionComboBox field;
        field.initFrom(b);
        const int room =
            b->style()->subControlRect(QStyle::CC_ComboBox, &field, QStyle::SC_ComboBoxEditField, b).width();
        EXPECT_EQ(b->font().pixelSize(), 12);
        for (int i = 0; i < b->count(); ++i)
            EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->itemText(i)), room) << b->itemText(i).toStdString();
    }
}

// Index to stored value, traced: box 0 at index 1 stores -1 and at index 0 stores 1; box 1 and box
// 2 at index 1 each store 1.
TEST_F(Preferences, AChoiceIsStoredAtOnceBeforeTheWindowCloses) {
    PrefWin* w = PrefWin::ShowMe();
    w->ECcom(0)->setCurrentIndex(1);
    EXPECT_EQ(Pref_Module::Pref_Control[0], -1);
    w->ECcom(1)->setCurrentIndex(1);
    EXPECT_EQ(Pref_Module::Pref_Control[1], 1);
    w->ECcom(2)->setCurrentIndex(1);
    EXPECT_EQ(Pref_Module::Pref_Control[2], 1);
    w->ECcom(0)->setCurrentIndex(0);
    EXPECT_EQ(Pref_Module::Pref_Control[0], 1);
    EXPECT_FALSE(fs::exists(file(App_Module::kPrefsFile)));  // only closing writes
}

// The reverse mapping on showing: -1 selects index 1, 1 selects index 1, and an untouched 0 in box
// 2 selects index 0.
TEST_F(Preferences, ActivationShowsTheStoredValues) {
    Pref_Module::Pref_Control[0] = -1;
    Pref_Module::Pref_Control[1] = 1;
    PrefWin::ShowMe();
    EXPECT_EQ(shown(0), 1);
    EXPECT_EQ(shown(1), 1);
    EXPECT_EQ(shown(2), 0);
    delete PrefWin::current();
    // A wheel step of 0 (an empty file) shows as scrolling up, and showing it stores nothing.
    Pref_Module::Pref_Control[0] = 0;
    PrefWin::ShowMe();
    EXPECT_EQ(shown(0), 1);
    EXPECT_EQ(Pref_Module::Pref_Control[0], 0);
}

// Closing writes a 27-line file; resetting and reading it back gives -1 again, which shows the
// choice made the round trip.
TEST_F(Preferences, ClosingByTheCloseBoxOrOkWritesTheWholeFile) {
    PrefWin* w = PrefWin::ShowMe();
    w->ECcom(0)->setCurrentIndex(1);
    EXPECT_TRUE(w->close());
    EXPECT_EQ(lines(App_Module::kPrefsFile), 27);
    Pref_Module::reset();
    App_Module::ReadWrite_Pref("R");
    EXPECT_EQ(Pref_Module::Pref_Control[0], -1);

    // The window went with its close; the next opening is a new one showing the table.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Only once deferred deletes are delivered is the closed window gone and current() null; the
    // next ShowMe builds a new one from the table.
    EXPECT_EQ(PrefWin::current(), nullptr);
    w = PrefWin::ShowMe();
    EXPECT_EQ(shown(0), 1);
    w->ECcom(0)->setCurrentIndex(0);
    w->PushButton1()->click();
    EXPECT_EQ(lines(App_Module::kPrefsFile), 27);
    Pref_Module::reset();
    App_Module::ReadWrite_Pref("R");
    EXPECT_EQ(Pref_Module::Pref_Control[0], 1);
}

// An index of -1 leaves boxes 1 and 0 as they were, and box 3, beyond the three boxes, stores
// nothing.
TEST_F(Preferences, NoSelectionChangesNothing) {
    Pref_Module::Pref_Control[1] = 1;
    PrefChoices::ECcom_Change(1, -1);
    PrefChoices::ECcom_Change(0, -1);
    PrefChoices::ECcom_Change(3, 1);
    EXPECT_EQ(Pref_Module::Pref_Control[0], 1);
    EXPECT_EQ(Pref_Module::Pref_Control[1], 1);
    EXPECT_EQ(Pref_Module::Pref_Control[3], 0);
}

TEST_F(Preferences, AFailedWriteIsToldClosesTheWindowAndKeepsTheChoicesAndTheOldFile) {
    put(App_Module::kPrefsFile, "old\n");
    PrefWin* w = PrefWin::ShowMe();
    w->ECcom(1)->setCurrentIndex(1);
    bool closed = false;
    {
        // The size limit lasts only for this scope, so the 4-byte cap covers just the write done
        // on close.
        test::FileSizeLimit full(4);
        closed = w->close();
    }
    // Even with the write failed, the close succeeds, the choice stays in memory, the old file
    // keeps its one line and one message names the file and the error.
    EXPECT_TRUE(closed);
    EXPECT_EQ(Pref_Module::Pref_Control[1], 1);
    EXPECT_EQ(contents(App_Module::kPrefsFile), "old\n");
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Could not save " + file(App_Module::kPrefsFile).string() +
                                                           ": File too large."});
}

TEST_F(Preferences, ThePreferencesItemShowsTheWindow) {
    App::_ApplicationAddMenuHandlers();
    App::menuCallees.PrefWin = [] { PrefWin::ShowMe(); };
    // The application handler table takes the dispatch with no window in front, and the callee set
    // just above opens the window.
    EXPECT_TRUE(MenuHandlers::Dispatch("FilePreferences", nullptr));
    ASSERT_NE(PrefWin::current(), nullptr);
    EXPECT_TRUE(PrefWin::current()->isVisible());
}

// Keeps a picture of the window for the closing note.
TEST_F(Preferences, APictureOfTheWindow) {
    PrefWin* w = PrefWin::ShowMe();
    const char* out = std::getenv("VX_PREFWIN_PICTURE");
    QPixmap picture = w->grab();
    EXPECT_EQ(picture.size(), QSize(492, 311) * picture.devicePixelRatio());
    // The picture is written only when the variable is set and not empty; its size is the window's
    // 492 by 311 scaled by the device pixel ratio.
    if (out && *out) EXPECT_TRUE(picture.save(QString::fromLocal8Bit(out)));
}

}  // namespace
}  // namespace vx

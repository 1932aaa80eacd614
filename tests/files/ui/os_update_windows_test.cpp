// The two operating-system update windows offscreen: their layout, captions
// and default buttons, Start hiding Cancel, and the close box ignored while
// the update runs.
#include "files/ui/os_update_windows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

#include "files/os_update.h"
#include "midi/midi_module.h"
#include "support/intake_fixture.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class OsUpdateWindows : public test::IntakeFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void TearDown() override {
        delete chooser;
        delete update;
        settle();
        IntakeFixture::TearDown();
    }
    void openUpdate(const Bytes& file) {
        VUV_FileL_Module::OSUPDATER();
        MIDI_Module::SYSEXSTR = file;
        M_UP::Event_Open();
        update = new OsUpdateWindow();
        update->show();
    }

    QPointer<OsUpdateChooser> chooser;
    QPointer<OsUpdateWindow> update;
};

const Bytes kFile{0xF0, 0x01, 0x26, 0x7F, 0x01, 0x02, 0xF7};

TEST_F(OsUpdateWindows, TheChooserOffersTheFileAndCancel) {
    VUV_FileL_Module::OSUPDATER();
    chooser = new OsUpdateChooser();
    chooser->show();
    EXPECT_EQ(chooser->windowTitle(), "Doviz OS Update");
    EXPECT_EQ(chooser->size(), QSize(399, 111));
    EXPECT_TRUE(chooser->isModal());
    EXPECT_EQ(chooser->PushBut()->text(), "OS Update From File...");
    EXPECT_EQ(chooser->PushBut()->geometry(), QRect(32, 39, 211, 20));
    EXPECT_EQ(chooser->PushButton1()->text(), "Cancel");
    EXPECT_EQ(chooser->PushButton1()->geometry(), QRect(275, 39, 80, 20));

    chooser->PushButton1()->click();
    settle();
    EXPECT_FALSE(ADOSUP::Open);
    EXPECT_FALSE(chooser);
}

TEST_F(OsUpdateWindows, StartHidesCancelDisablesItselfAndTheCloseBoxIsIgnoredUntilTheEnd) {
    openUpdate(kFile);
    EXPECT_EQ(update->windowTitle(), "Zezu4 OS Update");
    EXPECT_EQ(update->size(), QSize(481, 182));
    EXPECT_EQ(update->Stat()->text(), "-");
    EXPECT_EQ(update->Stat()->geometry(), QRect(31, 14, 430, 15));
    EXPECT_EQ(update->PushButton1()->text(), "Cancel");
    EXPECT_EQ(update->PushButton1()->geometry(), QRect(277, 38, 75, 24));
    EXPECT_EQ(update->StartCom()->text(), "Start");
    EXPECT_EQ(update->StartCom()->geometry(), QRect(364, 38, 75, 24));
    EXPECT_TRUE(update->StartCom()->isDefault());
    EXPECT_FALSE(update->PushButton1()->isDefault());
    EXPECT_GE(update->Progress()->y(), 62) << "under the buttons";

    update->StartCom()->click();
    EXPECT_FALSE(update->StartCom()->isEnabled());
    EXPECT_TRUE(update->PushButton1()->isHidden());
    EXPECT_EQ(update->Stat()->text(), "Transmitting OS... DO NOT TURN OFF POWER! ");

    update->close();
    EXPECT_TRUE(update->isVisible());
    EXPECT_TRUE(M_UP::Open);

    clock.advance(500);
    EXPECT_EQ(update->Progress()->value(), update->Progress()->maximum());
    clock.advance(3000);
    settle();
    EXPECT_FALSE(update) << "closed at the end";
    EXPECT_FALSE(ADOSUP::Open);
}

TEST_F(OsUpdateWindows, CancelInTheUpdateWindowClosesIt) {
    openUpdate(kFile);
    update->PushButton1()->click();
    settle();
    EXPECT_FALSE(update);
    EXPECT_FALSE(M_UP::Open);
    EXPECT_FALSE(ADOSUP::Open);
}

}  // namespace
}  // namespace vx

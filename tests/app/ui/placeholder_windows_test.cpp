// The stand-in windows on the offscreen platform: made on their first show
// notice, one per id, and hidden on hide.
#include "app/ui/placeholder_windows.h"

#include <QLabel>

#include "app/ui/notice_subscription.h"
#include "base/commands.h"
#include "editor/access_module.h"
#include "params/declaration_module.h"
#include "params/program_module.h"
#include "support/intake_fixture.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

using Windows::Id;

class Placeholders : public test::ResetStateFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        ResetStateFixture::SetUp();
        listening = PlaceholderWindows::listenForShow();
    }
    void TearDown() override {
        listening.reset();
        PlaceholderWindows::destroyAll();
        ResetStateFixture::TearDown();
    }
    std::unique_ptr<NoticeSubscription> listening;
};

TEST_F(Placeholders, AShowMakesOneTitledWindowPerIdAndAHideOnlyHidesIt) {
    // Hiding or closing a window never shown does nothing.
    Windows::hide(Id::SndGen_P);
    Windows::close(Id::SndGen_C);
    EXPECT_EQ(PlaceholderWindows::existing(Id::SndGen_P), nullptr);
    EXPECT_EQ(PlaceholderWindows::existing(Id::SndGen_C), nullptr);

    for (Id id : Windows::kAll) {
        Windows::show(id);
        QWidget* w = PlaceholderWindows::existing(id);
        // The librarian, phantom bank, keyboard, X-Y pad, mixer, global
        // settings and Patch Maker windows are real: no placeholder stands in for them.
        if (id == Id::P_BANK || id == Id::C_BANK || id == Id::Phan_PRG || id == Id::Phan_CMB || id == Id::VPiano ||
            id == Id::MousePad || id == Id::VMixer || id == Id::Glb || id == Id::DozarEzado) {
            EXPECT_EQ(w, nullptr);
            continue;
        }
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle().toStdString(), Windows::title(id));
    }
    QWidget* settings = PlaceholderWindows::existing(Id::SndGen_P);
    Windows::hide(Id::SndGen_P);
    EXPECT_FALSE(settings->isVisible());
    Windows::show(Id::SndGen_P);
    EXPECT_EQ(PlaceholderWindows::existing(Id::SndGen_P), settings);
    EXPECT_TRUE(settings->isVisible());
}

TEST_F(Placeholders, TheGeneratorWindowsShowTheirPageAndMarkThemselvesOpened) {
    Program_Module::Doviz_Mode = Program_Module::kComboMode;
    Access_Module::Access(Cmd::ShowMorpher, 0, 0);
    EXPECT_TRUE(Declaration_Module::Win_GENE_C);
    EXPECT_FALSE(Declaration_Module::Win_GENE_P);
    QWidget* combo = PlaceholderWindows::existing(Id::SndGen_C);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->findChild<QLabel*>("page")->text(), "Morpher");
    Program_Module::Doviz_Mode = Program_Module::kProgramMode;
    Access_Module::Access(Cmd::ShowGenetics, 0, 0);
    EXPECT_FALSE(combo->isVisible());
    ASSERT_NE(PlaceholderWindows::existing(Id::SndGen_P), nullptr);
    EXPECT_EQ(PlaceholderWindows::existing(Id::SndGen_P)->findChild<QLabel*>("page")->text(), "Genetics");
}

}  // namespace
}  // namespace vx

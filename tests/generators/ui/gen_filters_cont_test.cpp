// The generator filter panel on screen: its controls' places, presses on the
// grid, the texts it paints, its heights, and its picture.
#include "generators/ui/gen_filters_cont.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPainter>
#include <QPalette>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "app/ui/notice_subscription.h"
#include "app/ui/skin_pictures.h"
#include "base/paths.h"
#include "files/ui/write_dialog.h"
#include "files/write_dialogs.h"
#include "librarian/ui/owner_drawn_list_view.h"
#include "support/intake_fixture.h"
#include "support/ui/qt_application.h"
#include "support/ui/recording_paint_device.h"
#include "support/virtual_parameters.h"
#include "widgets/ui/led_switches.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {
namespace {

// Each test gets fresh virtual parameters and a 400 by 640 host painted in the dark ground colour,
// with a panel built on it. Two callbacks count how often the panel reports being opened and being
// changed.
class GenFiltersContTest : public test::ResetStateFixture {
protected:
    // The Qt application must exist before any widget is built, and building it once per suite is
    // enough.
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        ResetStateFixture::SetUp();
        test::buildVirtualParameters();
        host = std::make_unique<QWidget>();
        host->resize(400, 640);
        QPalette ground = host->palette();
        ground.setColor(QPalette::Window, QColor(0x31, 0x31, 0x31));
        host->setPalette(ground);
        host->setAutoFillBackground(true);
        // The first callback counts opens and the second counts changes; the tests read both
        // counters to tell which actions report a change.
        panel = new GenFilters_cont(host.get(), {[this] { ++opened; }, [this] { ++changed; }});
    }
    void TearDown() override {
        // The host goes first, taking the panel built on it, so the panel is gone before the
        // virtual parameters are restored.
        host.reset();
        test::restoreVirtualParameters();
        ResetStateFixture::TearDown();
    }
    // Grid rows are 18 pixels high, and the point is taken in the middle of a row: for example,
    // row 5 gives y = 5 * 18 + 9 = 99.
    QPoint cellAt(long long row, int x) const { return QPoint(x, static_cast<int>(row) * 18 + 9); }

    std::unique_ptr<QWidget> host;
    GenFilters_cont* panel = nullptr;
    int opened = 0;
    int changed = 0;
};

TEST_F(GenFiltersContTest, OpensWithItsGridAndControlsInPlace) {
    // Building the panel alone reports one open and no change.
    EXPECT_EQ(opened, 1);
    // The grid has 195 parameter rows, 0 to 194, the same range the timing test ticks.
    EXPECT_EQ(panel->PPGrid()->rowCount(), 195);
    EXPECT_EQ(panel->PPGrid()->geometry(), QRect(148, 106, 212, 288));
    // Group buttons 0 to 21 stand 20 pixels apart from y 106, so button 21 tops at 526 and button
    // 100 sits 24 pixels lower at 550; no other index has a button.
    for (long long j = 0; j <= 21; ++j) {
        ASSERT_NE(panel->EXCLF(j), nullptr);
        EXPECT_EQ(panel->EXCLF(j)->geometry(), QRect(2, 106 + 20 * static_cast<int>(j), 140, 13)) << j;
        EXPECT_EQ(panel->EXCLF(j)->GroupType, j);
    }
    EXPECT_EQ(panel->EXCLF(100)->geometry(), QRect(2, 550, 140, 13));
    EXPECT_EQ(panel->EXCLF(100)->GroupType, 100);
    EXPECT_EQ(panel->EXCLF(22), nullptr);
    EXPECT_EQ(panel->EXCLF(121), nullptr);
    EXPECT_EQ(panel->ResetBut()->pos(), QPoint(25, 576));
    EXPECT_EQ(panel->BUT_ADD()->pos(), QPoint(148, 4));
    EXPECT_EQ(panel->BUT_WRITE()->pos(), QPoint(250, 4));
    // All four include boxes start ticked.
    for (long long k = 0; k < 4; ++k) EXPECT_TRUE(panel->INCLAY(k)->Value()) << k;

    // Captions, the 20-pixel button height and the include boxes' visibility are only checked once
    // the host is shown. Only boxes 0 and 1 show until the panel becomes the combo kind.
    host->show();
    EXPECT_EQ(panel->ResetBut()->Caption(), "Reset All");
    EXPECT_EQ(panel->BUT_ADD()->Caption(), "Add to Lib");
    EXPECT_EQ(panel->BUT_WRITE()->Caption(), "Write");
    EXPECT_EQ(panel->BUT_ADD()->height(), 20);
    EXPECT_TRUE(panel->INCLAY(1)->isVisible());
    EXPECT_FALSE(panel->INCLAY(2)->isVisible());
    EXPECT_FALSE(panel->INCLAY(3)->isVisible());
    // A second call still leaves boxes 2 and 3 visible, and neither call counts as a change.
    panel->SetAsComboType();
    panel->SetAsComboType();
    EXPECT_TRUE(panel->INCLAY(2)->isVisible());
    EXPECT_TRUE(panel->INCLAY(3)->isVisible());
    EXPECT_EQ(changed, 0);
}

TEST_F(GenFiltersContTest, ClicksOnTheGridTickByBoxAndToggleAndSelectByCaption) {
    host->show();
    QWidget* cells = panel->PPGrid()->viewport();
    // A click at x 40 lands on row 5's tick box and sets its filter. The click at x 120 below
    // lands on the caption, which both toggles the filter back and selects the row. Each click
    // reports one change.
    QTest::mouseClick(cells, Qt::LeftButton, {}, cellAt(5, 40));
    EXPECT_EQ(panel->GEN_OBJ().GF_FILTER[5], 1);
    EXPECT_EQ(changed, 1);
    QTest::mouseClick(cells, Qt::LeftButton, {}, cellAt(5, 120));
    EXPECT_EQ(panel->GEN_OBJ().GF_FILTER[5], 0);
    EXPECT_EQ(panel->PPGrid()->selectedRows(), (std::vector<long long>{5}));
    EXPECT_EQ(changed, 2);

    // A group button and an include box, pressed as the user does.
    QTest::mouseClick(panel->EXCLF(8), Qt::LeftButton, {}, QPoint(5, 5));
    // Lighting group button 8 records it in GF_BUTSET and also ticks parameter row 50 in the
    // grid's filter.
    EXPECT_TRUE(panel->EXCLF(8)->Value());
    EXPECT_EQ(panel->GEN_OBJ().GF_BUTSET[8], 1);
    EXPECT_EQ(panel->GEN_OBJ().GF_FILTER[50], 1);
    QTest::mouseClick(panel->INCLAY(1), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(panel->GEN_OBJ().LAY_F[1]);
    // Four changes so far: the two grid clicks, the group button and the include box.
    EXPECT_EQ(changed, 4);

    // Reset All switches the lit button off on screen too.
    QTest::mouseClick(panel->ResetBut(), Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(panel->EXCLF(8)->Value());
    EXPECT_EQ(panel->GEN_OBJ().GF_FILTER[50], 0);
    // Reset All does not tick the include box that was turned off, and the reset itself counts as
    // one change, giving five.
    EXPECT_FALSE(panel->INCLAY(1)->Value());
    EXPECT_EQ(changed, 5);

    panel->GEN_OBJ().GF_BUTSET[3] = 1;
    // LoadPref copies the stored button set onto the buttons without reporting a change.
    panel->LoadPref();
    EXPECT_TRUE(panel->EXCLF(3)->Value());
    EXPECT_EQ(changed, 5);
}

TEST_F(GenFiltersContTest, PaintsItsTextsFromTheControlsPlaces) {
    // Both passes use the same panel, so the combo pass runs after the plain one.
    for (bool combo : {false, true}) {
        SCOPED_TRACE(combo);
        if (combo) panel->SetAsComboType();
        test::RecordingPaintDevice device(GenFilters_cont::kWidth, 640);
        {
            QPainter g(&device);
            panel->paintTexts(g);
        }
        std::map<QString, test::PaintOp> texts;
        for (const test::PaintOp& op : device.engine().of(test::PaintOp::Text)) {
            // The map keeps the last operation for each string. Because operator[] inserts an
            // empty entry for a missing caption, the size check at the end also catches captions
            // that were never painted.
            texts[op.text] = op;
            EXPECT_EQ(op.colour, QColor(0xF7, 0xF7, 0xF7)) << op.text.toStdString();
            EXPECT_EQ(op.font.pixelSize(), 11);
            EXPECT_EQ(op.font.bold(), op.text == "Exclude Program Parameters:");
        }
        EXPECT_EQ(texts["Exclude Program Parameters:"].baseline, QPointF(6, 84));
        EXPECT_EQ(texts["No."].baseline, QPointF(156, 101));
        EXPECT_EQ(texts["E"].baseline, QPointF(188, 101));
        EXPECT_EQ(texts["Parameters"].baseline, QPointF(218, 101));
        // Group captions sit at x 25, 12 pixels below the top of their button: 106 + 12 for group
        // 0, 526 + 12 for group 21 and 550 + 12 for group 100.
        EXPECT_EQ(texts["OSCILLATOR 1"].baseline, QPointF(25, 118));
        EXPECT_EQ(texts["UNISON"].baseline, QPointF(25, 106 + 420 + 12));
        EXPECT_EQ(texts["PROGRAM NAME"].baseline, QPointF(25, 562));
        EXPECT_EQ(texts.count("A-B MODE"), 0u);
        if (combo) {
            EXPECT_EQ(texts.count("Include Layer A"), 0u);
            // In the combo kind the four voice labels form two columns, at x 25 and x 171, on the
            // rows at 41 and 61.
            EXPECT_EQ(texts["Include Voice 1"].baseline, QPointF(25, 41));
            EXPECT_EQ(texts["Include Voice 4"].baseline, QPointF(171, 61));
        } else {
            EXPECT_EQ(texts["Include Layer A"].baseline, QPointF(25, 41));
            EXPECT_EQ(texts["Include Layer B"].baseline, QPointF(25, 61));
            EXPECT_EQ(texts.count("Include Voice 1"), 0u);
        }
        // The count is four headings, 23 group captions (groups 0 to 21 plus group 100), and
        // either the two layer labels or the four voice labels.
        EXPECT_EQ(texts.size(), 4u + 23u + (combo ? 4u : 2u));
    }
}

TEST_F(GenFiltersContTest, ResizeTakesHeightsFromTenAndStretchesTheGridWhenItCan) {
    struct Row {
        long long height;
        QSize panel;
        int grid;
    };
    // The rows run in order against one panel, so each height builds on the size left by the row
    // before. A height under ten changes nothing: 9 keeps the opening 371 by 555, and 0 and -5
    // keep the 620 set just before them. At 110 the panel shrinks but the grid keeps 288 pixels,
    // while at 620 the grid grows to 504.
    for (const Row& r : {Row{9, QSize(371, 555), 288}, Row{110, QSize(371, 110), 288}, Row{620, QSize(371, 620), 504},
                         Row{0, QSize(371, 620), 504}, Row{-5, QSize(371, 620), 504}}) {
        SCOPED_TRACE(r.height);
        panel->ResizeMe(r.height);
        EXPECT_EQ(panel->size(), r.panel);
        EXPECT_EQ(panel->PPGrid()->height(), r.grid);
    }
    EXPECT_EQ(changed, 0);
}

// Opening and a Reset All over a fully ticked grid, as a frame would paint
// them; prints the times, no pass or fail on them.
TEST_F(GenFiltersContTest, OpenAndResetTimes) {
    QElapsedTimer clock;
    clock.start();
    // This panel has no callbacks, and grab() makes it paint before the opening time is read.
    auto second = std::make_unique<GenFilters_cont>(host.get());
    second->grab();
    const double openMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    // EXCLF returns null for indices with no button, so this loop lights only the existing ones
    // among 0 to 120.
    for (long long j = 0; j <= 120; ++j)
        if (second->EXCLF(j)) second->model().EXCLF_Clicked(j, true);
    for (long long r = 0; r <= 194; ++r) second->GEN_OBJ().set_ParFilter(r, true);
    clock.restart();
    second->model().ResetBut_Changed();
    second->grab();
    const double resetMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    std::printf("filter panel: open and paint %.2f ms, Reset All and paint %.2f ms\n", openMs, resetMs);
    // Row 0 was ticked before the reset, so reading 0 here shows the reset cleared it.
    EXPECT_EQ(second->GEN_OBJ().GF_FILTER[0], 0);
}

// VX_SHOT=<file.png> saves the panel over the generator backdrop.
TEST_F(GenFiltersContTest, Picture) {
    // The skin pictures load from the source tree's resources. Resetting the picture cache before
    // and after, and putting back the old folder, keeps other tests on their own pictures.
    const auto resources = resourcesFolder();
    setResourcesFolder(std::filesystem::path(VX_SOURCE_DIR) / "resources");
    SkinPictures::resetAll();
    // One ticked filter row and one lit group button are loaded, so the picture shows both states.
    panel->GEN_OBJ().GF_FILTER[2] = 1;
    panel->GEN_OBJ().GF_BUTSET[4] = 1;
    panel->LoadPref();
    panel->ResizeMe(600);
    host->show();
    const QImage shot = host->grab(QRect(0, 0, 380, 610)).toImage();
    // The grid ends at 148 + 212 = 360, so x 370 shows the host's ground colour.
    EXPECT_EQ(shot.pixelColor(370, 300), QColor(0x31, 0x31, 0x31));
    if (const char* file = std::getenv("VX_SHOT")) shot.save(file);
    SkinPictures::resetAll();
    setResourcesFolder(resources);
}

// "Write" pressed on screen, with the real write dialogs: the combo panel's
// request is answered and the combo write dialog opens over the fetched sound.
class GenFiltersContWrite : public test::IntakeFixture {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        IntakeFixture::SetUp();
        WriteDialogs::installTargets();
        shows_ = WriteDialogs::listenForShow();
    }
    void TearDown() override {
        // Any dialog left open is deleted and deferred deletions are flushed before the show
        // subscription is dropped.
        delete WriteProgramDialog::current();
        delete WriteComboDialog::current();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shows_.reset();
        IntakeFixture::TearDown();
    }
    std::unique_ptr<NoticeSubscription> shows_;
};

TEST_F(GenFiltersContWrite, WriteOpensTheWriteDialogOfThePanelsKind) {
    QWidget host;
    auto* panel = new GenFilters_cont(&host);
    panel->SetAsComboType();
    host.show();
    QTest::mouseClick(panel->BUT_WRITE(), Qt::LeftButton, {}, QPoint(10, 10));
    // The dialog does not open on the press itself, only after the fixture clock moves on 500;
    // only the combo dialog opens, never the program dialog.
    EXPECT_EQ(WriteComboDialog::current(), nullptr);
    clock.advance(500);
    EXPECT_NE(WriteComboDialog::current(), nullptr);
    EXPECT_EQ(WriteProgramDialog::current(), nullptr);
}

}  // namespace
}  // namespace vx

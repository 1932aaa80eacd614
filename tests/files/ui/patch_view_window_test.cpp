// The Patch View offscreen: its layout and resizing, the bank lists, the two
// exports with and without a chosen path, its File menu, and a fresh window
// after closing.
#include "files/ui/patch_view_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <filesystem>
#include <string>

#include "base/atomic_file.h"
#include "base/paths.h"
#include "files/cub_cake.h"
#include "params/declaration_module.h"
#include "support/intake_fixture.h"
#include "support/patch_names.h"
#include "support/services_fixture.h"
#include "support/temp_folder.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

class PatchViewTest : public test::ServicesFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        ServicesFixture::SetUp();
        test::resetIntakeState();
        setDataFolder(folder / "data");
        test::fillPatchNames();
        window = PatchView::ShowMe();
    }
    void TearDown() override {
        delete PatchView::current();
        settle();
        test::resetIntakeState();
        setDataFolder({});
        ServicesFixture::TearDown();
    }
    QString text() const { return window->Text1()->toPlainText(); }
    QAction* menuItem(const char* name) const { return window->menuBar()->findChild<QAction*>(name); }

    test::TempFolder folder;
    QPointer<PatchViewWindow> window;
};

TEST_F(PatchViewTest, OpensBlankWithItsControlsInPlace) {
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), "Patch View");
    EXPECT_EQ(window->centralWidget()->size(), QSize(501, 332));
    EXPECT_EQ(window->minimumSize(), QSize(64, 64));
    const struct {
        QPushButton* button;
        const char* caption;
        QRect place;
    } buttons[] = {{window->BnkM(0), "Bank A", {39, 15, 86, 20}},
                   {window->BnkM(1), "Bank B", {39, 43, 86, 20}},
                   {window->Command1(), "Create Cubase Script", {14, 132, 140, 20}},
                   {window->Command2(), "Create Cakewalk INS", {14, 165, 140, 20}}};
    for (const auto& b : buttons) {
        EXPECT_EQ(b.button->text(), b.caption);
        EXPECT_EQ(b.button->geometry(), b.place) << b.caption;
    }
    QPlainTextEdit* area = window->Text1();
    EXPECT_EQ(area->geometry(), QRect(170, 0, 320, 318));
    EXPECT_TRUE(area->toPlainText().isEmpty());
    EXPECT_FALSE(area->isReadOnly());
    EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(area->font().pixelSize(), 8);

    const QList<QAction*> menus = window->menuBar()->actions();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus[0]->text(), "File");
    QStringList items;
    for (QAction* a : menus[0]->menu()->actions()) items << a->text();
    EXPECT_EQ(items, (QStringList{"Set Cubase Script File...", "Set Cakewalk INS File..."}));
}

TEST_F(PatchViewTest, TheTextAreaFollowsAResizeWhileTheButtonsStay) {
    const QSize bar(0, window->height() - window->centralWidget()->height());
    window->resize(QSize(700, 500) + bar);
    QApplication::processEvents();
    EXPECT_EQ(window->Text1()->geometry(), QRect(170, 0, 700 - 170 - 11, 500 - 14));
    EXPECT_EQ(window->Command2()->geometry(), QRect(14, 165, 140, 20));
    EXPECT_EQ(window->BnkM(1)->geometry(), QRect(39, 43, 86, 20));
    // Narrower than the buttons' column: the area shrinks to nothing, never below.
    window->resize(QSize(100, 100) + bar);
    QApplication::processEvents();
    EXPECT_EQ(window->Text1()->geometry(), QRect(170, 0, 0, 86));
}

TEST_F(PatchViewTest, BankBListsItsCaptionAndAll128NamesUnderItsTitle) {
    window->BnkM(1)->click();
    EXPECT_EQ(window->windowTitle(), "Patch View - Bank B");
    const QStringList lines = text().split('\n');
    ASSERT_EQ(lines.size(), 2 + 128 + 1);  // the text ends with a line end
    EXPECT_EQ(lines[0], "Bank B");
    EXPECT_EQ(lines[1], "");
    for (int p = 0; p < 128; ++p) {
        const QString line = lines[2 + p];
        EXPECT_EQ(line.size(), 22) << p;
        EXPECT_EQ(line.left(6), QString("B%1  ").arg(p + 1, 3, 10, QChar('0')));
        const std::string name = test::patchName(1, p);
        EXPECT_EQ(line.mid(6), QString::fromLatin1(name.data(), 16)) << p;
    }
    EXPECT_EQ(lines[2 + 5], "B006" + QString(18, ' '));
    EXPECT_EQ(lines[130], "");
}

TEST_F(PatchViewTest, AnExportKeepsTheTitleAndBankAReplacesItsText) {
    Declaration_Module::CubasePatchFileName = (folder / "s.txt").string();
    Declaration_Module::CakePatchFileName = (folder / "s.ins").string();
    window->BnkM(1)->click();
    window->Command1()->click();
    EXPECT_EQ(window->windowTitle(), "Patch View - Bank B");
    EXPECT_EQ(text(), QString::fromLatin1(CubCake::CreateCubScr().c_str()));
    window->Command2()->click();
    EXPECT_EQ(text(), QString::fromLatin1(CubCake::CreateCakeScr().c_str()));
    EXPECT_EQ(dialogs.messages().size(), 2u);

    window->BnkM(0)->click();
    EXPECT_EQ(window->windowTitle(), "Patch View - Bank A");
    EXPECT_TRUE(text().startsWith("Bank A\n\nA001  Tone-A001-Long-X\nA002  Tone A002       \n"));
}

TEST_F(PatchViewTest, CreateWithNoPathAsksAndACancelledDialogDoesNothing) {
    window->BnkM(0)->click();
    const QString before = text();
    dialogs.answerFile(std::nullopt);
    dialogs.answerFile(std::nullopt);
    window->Command1()->click();
    window->Command2()->click();
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(dialogs.asked()[0].kind, "save");
    EXPECT_EQ(dialogs.asked()[0].suggested, "VUV Doviz.txt");
    EXPECT_EQ(dialogs.asked()[1].suggested, "VUV Doviz.ins");
    EXPECT_EQ(text(), before);
    EXPECT_EQ(window->windowTitle(), "Patch View - Bank A");
    EXPECT_EQ(Declaration_Module::CubasePatchFileName, "");
    EXPECT_FALSE(fs::exists(folder / "data" / CubCake::kPathsFile));
}

TEST_F(PatchViewTest, CreateWithNoPathExportsOnceAPathIsChosen) {
    dialogs.answerFile((folder / "daw.ins").string());
    window->Command2()->click();
    EXPECT_EQ(Declaration_Module::CakePatchFileName, (folder / "daw.ins").string());
    EXPECT_EQ(dialogs.messages(),
              std::vector<std::string>{"Cakewalk Instrument File created in: \n" + (folder / "daw.ins").string()});
    EXPECT_TRUE(text().startsWith("; ---"));
    auto written = readWholeFile(folder / "daw.ins");
    ASSERT_TRUE(written);
    EXPECT_EQ(std::string(written->begin(), written->end()), CubCake::CreateCakeScr());
}

TEST_F(PatchViewTest, TheFileMenuSetsEachPath) {
    dialogs.answerFile((folder / "script.txt").string());
    dialogs.answerFile(std::nullopt);
    menuItem("FileSetCubaseScript")->trigger();
    menuItem("FileSetCakewalkINS")->trigger();
    ASSERT_EQ(dialogs.asked().size(), 2u);
    EXPECT_EQ(Declaration_Module::CubasePatchFileName, (folder / "script.txt").string());
    EXPECT_EQ(Declaration_Module::CakePatchFileName, "");  // cancelled
    EXPECT_TRUE(text().isEmpty());
}

TEST_F(PatchViewTest, ClosingDiscardsTheWindowAndReopeningStartsBlank) {
    window->BnkM(1)->click();
    window->close();
    settle();
    EXPECT_FALSE(window);
    EXPECT_EQ(PatchView::current(), nullptr);
    PatchViewWindow* again = PatchView::ShowMe();
    EXPECT_EQ(again->windowTitle(), "Patch View");
    EXPECT_TRUE(again->Text1()->toPlainText().isEmpty());
    EXPECT_EQ(PatchView::ShowMe(), again) << "one window at a time";
}

}  // namespace
}  // namespace vx

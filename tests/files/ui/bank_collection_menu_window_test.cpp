// The contents list of the bank loader and SysEx saver windows offscreen: a
// contextual press reaches the menu before the list can select the row under
// the pointer; an ordinary press selects as usual; the list opens with its
// own widths until the contents fill it.
#include <QApplication>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "files/ui/bank_collection_window.h"
#include "librarian/module_list.h"
#include "params/edit_state.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/ui/qt_application.h"
#include "widgets/ui/list_box_class.h"

namespace vx {
namespace {

// Drives the real loader and saver windows for program bank A offscreen under Qt. It checks the
// contents list's column widths and how mouse presses interact with the list's selection and its
// context menu. Bank A is filled with rows built by program, each named "Row n" with 400 counting
// bytes seeded by n, and the same rows joined form the bytes the loader is fed. A queued menu
// answer picks the item chosen, and the program library shows what a copy brought over.
T4_Program program(int n) {
    auto r = test::withBlock<T4_Program>(test::counting(400, static_cast<std::uint8_t>(n)));
    r.SetName("Row " + std::to_string(n));
    return r;
}

class ContentsMenuWindow : public test::IntakeFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        IntakeFixture::SetUp();
        // Listeners for each window kind's show notices are held for the whole test and dropped in
        // TearDown.
        loaders = BankLoaderWindow::listenForShow();
        savers = SysexSaverWindow::listenForShow();
        Bytes bank;
        for (int n = 0; n < 128; ++n) {
            *Declaration_Module::bankProgram(0, n) = program(n);
            const Bytes block = program(n).GetData();
            bank.insert(bank.end(), block.begin(), block.end());
        }
        data = bank;
    }
    // Windows are deleted and their deferred deletions flushed before the listeners and the base
    // fixture are torn down.
    void TearDown() override {
        delete BankLoaderWindow::current(CollectionKind::Program);
        delete SysexSaverWindow::current(CollectionKind::Program);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        loaders.reset();
        savers.reset();
        IntakeFixture::TearDown();
    }
    static std::vector<int> widths(const QTableView* list) {
        return {list->columnWidth(0), list->columnWidth(1), list->columnWidth(2)};
    }
    static std::vector<int> selectedRows(const QTableView* list) {
        std::vector<int> rows;
        for (const QModelIndex& i : list->selectionModel()->selectedRows()) rows.push_back(i.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }
    // Returns the centre of a row's name column, so that presses land inside that row's cell.
    static QPoint rowPoint(const QTableView* list, int row) {
        return list->visualRect(list->model()->index(row, 1)).center();
    }
    std::unique_ptr<NoticeSubscription> loaders, savers;
    Bytes data;
};

TEST_F(ContentsMenuWindow, AContextualPressActsOnTheSelectionAndAnOrdinaryPressSelectsTheRow) {
    // Runs the same checks on the loader, fed the bank's bytes, and on the saver, just shown.
    for (const bool loader : {true, false}) {
        SCOPED_TRACE(loader ? "loader" : "saver");
        BankCollectionWindow* w = nullptr;
        if (loader) {
            loaderInstance(CollectionKind::Program)->Load_BanksToBanks(data, "bank", -1);
            w = BankLoaderWindow::current(CollectionKind::Program);
        } else {
            saverInstance(CollectionKind::Program)->ShowMe();
            w = SysexSaverWindow::current(CollectionKind::Program);
        }
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(widths(w->LDbank()), (std::vector<int>{70, 160, 150})) << "as the list opens";
        w->PushL(0)->click();
        QApplication::processEvents();
        List_BoxClass* list = w->LDbank();
        ASSERT_TRUE(list->isVisible());
        // The list opens at 70, 160 and 150, and switches to 80, 160 and 140 once the click on
        // toggle A fills it.
        EXPECT_EQ(widths(list), (std::vector<int>{80, 160, 140})) << "once the contents fill it";

        list->selectionModel()->select(QItemSelection(list->model()->index(1, 0), list->model()->index(2, 2)),
                                       QItemSelectionModel::ClearAndSelect);
        ASSERT_EQ(selectedRows(list), (std::vector<int>{1, 2}));
        // The library gets one entry first; after the copy it holds only rows 1 and 2, so that
        // entry is no longer among them.
        Module_List::P_LIB.copy_Add_OneProgram(program(99), true);
        dialogs.clear();

        // A right press on row 6: the menu names the selection, which stays.
        dialogs.answerMenu(0);
        // The right press reaches the menu before the list can move the selection to row 6, so the
        // plural copy item acts on rows 1 and 2.
        QTest::mousePress(list->viewport(), Qt::RightButton, Qt::NoModifier, rowPoint(list, 6));
        QTest::mouseRelease(list->viewport(), Qt::RightButton, Qt::NoModifier, rowPoint(list, 6));
        ASSERT_EQ(dialogs.asked().size(), 1u);
        EXPECT_EQ(dialogs.asked()[0].options[0], "Copy  Programs");
        EXPECT_EQ(selectedRows(list), (std::vector<int>{1, 2}));
        std::vector<Bytes> copied;
        for (const auto& r : Module_List::P_LIB.entries()) copied.push_back(r.GetData());
        EXPECT_EQ(copied, (std::vector<Bytes>{program(1).GetData(), program(2).GetData()}));

        // A left press selects row 6 and opens nothing.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(list, 6));
        // A left click replaces the selection with row 6 and opens no menu, so still only one menu
        // was asked.
        EXPECT_EQ(selectedRows(list), std::vector<int>{6});
        EXPECT_EQ(dialogs.asked().size(), 1u);

        // Now the single row's menu, dismissed: nothing changes.
        dialogs.answerMenu(-1);
        // The menu is dismissed with -1, so nothing is copied. COPY_COUNT stays 2, and row 0 is
        // not selected by the press.
        QTest::mousePress(list->viewport(), Qt::RightButton, Qt::NoModifier, rowPoint(list, 0));
        ASSERT_EQ(dialogs.asked().size(), 2u);
        // With one row selected, the menu's third item sends that row to the edit buffer.
        EXPECT_EQ(dialogs.asked()[1].options[2], "Audit - send to edit buffer");
        EXPECT_EQ(selectedRows(list), std::vector<int>{6});
        EXPECT_EQ(Module_List::P_LIB.COPY_COUNT, 2);
    }
}

}  // namespace
}  // namespace vx

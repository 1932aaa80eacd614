// The phantom bank windows on the real collections: opening by mode, the two
// views, the layout at every height, the status line on virtual time, the
// lists given back on activation, EDIT with the simulated instrument, keys
// and painting, and a window's end: hidden, closed, or closed while a
// question of its own is open.
#include "phantom/ui/phantom_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/ui/appearance.h"
#include "base/factory_bank.h"
#include "base/menu_handlers.h"
#include "base/windows.h"
#include "editor/access_module.h"
#include "files/file_h.h"
#include "librarian/bank_overview.h"
#include "midi/midi_intake.h"
#include "performance/key_play_module.h"
#include "phantom/phantom_commands.h"
#include "phantom/ui/phan_prog_list.h"
#include "phantom/ui/phantom_panel.h"
#include "support/factory_banks.h"
#include "support/fake_phantom_list.h"
#include "support/ui/input_events.h"
#include "support/ui/phantom_windows.h"
#include "support/ui/qt_application.h"
#include "support/ui/whole_text.h"
#include "support/wire_messages.h"
#include "transfer/transmit_support.h"
#include "widgets/ui/list_box_class.h"
#include "widgets/ui/list_box_rows.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {
namespace {

namespace PM = Program_Module;
using Kind = PhantomWindow::Kind;

// The ten items only the phantom view shows, and two that every view shows.
const std::vector<std::string> kPhantomOnly{"EditNewCollection",
                                            "FileLoadBankCollectionFile",
                                            "FileSaveBankCollectionFile",
                                            "sepMenu0",
                                            "FileLoadBankFrom",
                                            "EditPaste",
                                            "EditAddCurrentProgram",
                                            "sepMenu1",
                                            "EditClearBank",
                                            "EditAddIntializedbank"};
// Items that items() expects to stay visible in both views. addNamedItems puts them in the menu
// after the phantom-only ones.
const std::vector<std::string> kAlways{"EditCopyX", "EditInitialize", "FileClose", "DumptoUserBank"};

// The helpers used below (open, panelOf, comboPanelOf, click, clock, midi, dialogs, deleteClosed)
// come from the base fixture.
class PhantomWindows : public test::PhantomWindowsFixture {
protected:
    // The window's bar with named items, as the phantom bars name theirs.
    static void addNamedItems(PhantomWindow* w) {
        // All items go into one File menu, and each gets an object name so that itemVisible can
        // find it with findChild.
        QMenu* menu = w->menuBar()->addMenu("File");
        for (const auto& n : kPhantomOnly)
            menu->addAction(QString::fromStdString(n))->setObjectName(QString::fromStdString(n));
        for (const auto& n : kAlways)
            menu->addAction(QString::fromStdString(n))->setObjectName(QString::fromStdString(n));
    }
    // findChild yields null for a name that was never added, and this dereferences it at once.
    // Call it only after addNamedItems.
    static bool itemVisible(PhantomWindow* w, const std::string& name) {
        return w->menuBar()->findChild<QAction*>(QString::fromStdString(name))->isVisible();
    }
};

// Each row names a mode and an opener. The opener "508" goes through Access_Module::Access(508, 0,
// 0), and any other opener goes through the phantom button's click handler. Program and combo
// modes open one window of the matching kind. Multi mode opens none, so its row has no kind and no
// title.
TEST_F(PhantomWindows, EachOpenerMakesOneWindowOfTheModesKindAndSizesItsPanelFiftyMillisecondsLater) {
    struct Row {
        int mode;
        const char* opener;
        std::optional<Kind> kind;
        const char* title;
    };
    const Row rows[] = {
        {PM::kProgramMode, "508", Kind::Program, "Phantom Program Banks"},
        {PM::kComboMode, "508", Kind::Combo, "Phantom Combo Banks"},
        {PM::kMultiMode, "508", std::nullopt, ""},
        {PM::kProgramMode, "PHANTOM", Kind::Program, "Phantom Program Banks"},
        {PM::kComboMode, "PHANTOM", Kind::Combo, "Phantom Combo Banks"},
        {PM::kMultiMode, "PHANTOM", std::nullopt, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::to_string(r.mode) + " " + r.opener);
        PM::Doviz_Mode = r.mode;
        // Both openers are wrapped in one lambda so that the second call further down goes through
        // the same path as the first.
        auto use = [&] {
            if (std::string(r.opener) == "508")
                Access_Module::Access(508, 0, 0);
            else
                TMAIN::ButtPH_Click();
        };
        use();
        // In multi mode neither kind exists and both FileH window flags stay clear. The row ends
        // here, so the size checks below never run for it.
        if (!r.kind) {
            EXPECT_EQ(PhantomWindow::existing(Kind::Program), nullptr);
            EXPECT_EQ(PhantomWindow::existing(Kind::Combo), nullptr);
            EXPECT_FALSE(FileH::PHAN_WIN_P || FileH::PHAN_WIN_C);
            continue;
        }
        PhantomWindow* w = PhantomWindow::existing(*r.kind);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowTitle().toStdString(), r.title);
        // PHAN_WIN_P tracks the program window and PHAN_WIN_C tracks the combo window, so the flag
        // checked depends on the row's kind.
        EXPECT_TRUE(*r.kind == Kind::Program ? FileH::PHAN_WIN_P : FileH::PHAN_WIN_C);
        // The central widget starts at 465x558, but the panel starts 82 px shorter and only takes
        // the full height once the virtual clock reaches 50 ms.
        EXPECT_EQ(w->centralWidget()->size(), QSize(465, 558));
        EXPECT_EQ(w->PCON()->size(), QSize(465, 476));
        EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        // A repeated open must return the existing window, not build a second one.
        use();  // a second use brings the same window back
        EXPECT_EQ(PhantomWindow::existing(*r.kind), w);
        // At 49 ms the panel still has its first size, and at exactly 50 ms the deferred resize
        // has run.
        clock.advance(49);
        EXPECT_EQ(w->PCON()->size(), QSize(465, 476));
        clock.advance(1);
        EXPECT_EQ(w->PCON()->size(), QSize(465, 558));
        // A height of 1 is raised to the 64 px minimum for both the central widget and the panel.
        // processEvents delivers the resize before the sizes are read.
        w->resize(465, 1);  // held to the smallest size
        QCoreApplication::processEvents();
        EXPECT_EQ(w->centralWidget()->size(), QSize(465, 64));
        EXPECT_EQ(w->PCON()->size(), QSize(465, 64));
        // destroyAll clears both flags, so the next row starts with no window.
        PhantomWindow::destroyAll();
        EXPECT_FALSE(FileH::PHAN_WIN_P || FileH::PHAN_WIN_C);
    }
}

// A remembered bank of -1 or 7 lies outside the three stored banks and falls back to row 0, while
// 2 is kept.
TEST_F(PhantomWindows, OpeningSelectsTheLastBankOrTheFirstAndListsItsEntriesNumberedFromOne) {
    struct Row {
        long long lastBank;
        long long selected;
    };
    for (const Row r : {Row{-1, 0}, Row{2, 2}, Row{7, 0}}) {
        SCOPED_TRACE(r.lastBank);
        program().phan_BANK = r.lastBank;
        auto& panel = panelOf(open(Kind::Program));
        EXPECT_TRUE(program().ACTIVE);
        EXPECT_EQ(panel.bankRows().rowCount(), 3);
        EXPECT_EQ(panel.bankRows().cell(1, 1), "PBank1");
        EXPECT_EQ(panel.bankRows().selectedIndex(), r.selected);
        // In the phantom view the entry list always has 128 rows numbered 1 to 128, and PHAN_P
        // holds the selected bank's entries.
        ASSERT_EQ(panel.entryRows().rowCount(), 128);
        EXPECT_EQ(panel.entryRows().cell(0, 0), "1");
        EXPECT_EQ(panel.entryRows().cell(127, 0), "128");
        // Entry 5 of the loaded entries must equal entry 5 of whichever bank ended up selected, so
        // a wrong fallback shows here.
        EXPECT_EQ(program().PHAN_P[5].GetData(), program().get_prgData(r.selected, 5));
        PhantomWindow::destroyAll();
    }
}

// The factory button swaps in the factory list, numbers entries from "000" and hides the
// phantom-only menu items. The phantom-banks button undoes all three.
TEST_F(PhantomWindows, ViewButtonsSwapTheBankListsAndTheNumberingAndShowThePhantomOnlyItemsInThePhantomViewAlone) {
    PhantomWindow* w = open(Kind::Program);
    auto& panel = panelOf(w);
    addNamedItems(w);
    auto items = [&](bool expected) {
        for (const auto& n : kPhantomOnly) EXPECT_EQ(itemVisible(w, n), expected) << n;
        for (const auto& n : kAlways) EXPECT_TRUE(itemVisible(w, n)) << n;
    };
    // The shown list sits at (10, 70, 445, 90). The other list is both hidden and moved to x =
    // -2000. The entry list stays at x = 10 in both views, and ACTIVE is true exactly in the
    // phantom view.
    auto lists = [&](bool phantom) {
        List_BoxClass* shown = phantom ? panel.Combo_Bank() : panel.FacList();
        List_BoxClass* other = phantom ? panel.FacList() : panel.Combo_Bank();
        EXPECT_EQ(program().ACTIVE, phantom);
        EXPECT_FALSE(shown->isHidden());
        EXPECT_EQ(shown->geometry(), QRect(10, 70, 445, 90));
        EXPECT_TRUE(other->isHidden());
        EXPECT_EQ(other->x(), -2000);
        EXPECT_EQ(panel.Combo_Prog()->x(), 10);
        EXPECT_EQ(panel.entryRows().cell(0, 0), phantom ? "1" : "000");
    };
    lists(true);

    // Entering the factory view selects no factory row, yet it loads factory bank 0 into PHAN_P.
    click(panel.But_Factory());
    lists(false);
    items(false);
    EXPECT_EQ(panel.factoryRows().selectedIndex(), -1);
    EXPECT_EQ(program().PHAN_P[0].GetData(), test::distinctBlock(400, 0, 0));
    EXPECT_EQ(panel.factoryRows().cell(3, 1), "Bank D");
    // Picking row 2 loads factory bank 2. The last entry reads "127" because factory numbering
    // runs from 000 to 127.
    panel.factoryRows().selectRow(2);
    EXPECT_EQ(program().PHAN_P[0].GetData(), test::distinctBlock(400, 2, 0));
    EXPECT_EQ(panel.entryRows().cell(127, 0), "127");
    // A selection of -1 leaves the loaded entries as they were.
    panel.factoryRows().selectRow(-1);  // no row: nothing loads
    EXPECT_EQ(program().PHAN_P[0].GetData(), test::distinctBlock(400, 2, 0));

    // Back in the factory view, bank 0 shows whatever row stays highlighted.
    panel.factoryRows().selectRow(2);
    // Going to the phantom view and back keeps row 2 highlighted but loads bank 0, so the
    // highlight and the data disagree.
    click(panel.ButPhantomBanks());
    click(panel.But_Factory());
    EXPECT_EQ(panel.factoryRows().selectedIndex(), 2);
    EXPECT_EQ(program().PHAN_P[0].GetData(), test::distinctBlock(400, 0, 0));

    // The button of the view shown loads it again.
    panel.factoryRows().selectRow(3);
    // Clicking the factory button while already in the factory view reloads bank 0 and ignores the
    // highlighted row 3.
    click(panel.But_Factory());
    EXPECT_EQ(program().PHAN_P[0].GetData(), test::distinctBlock(400, 0, 0));

    click(panel.ButPhantomBanks());
    lists(true);
    items(true);
    // The return to the phantom view loads entries from stored phantom bank 0.
    EXPECT_EQ(program().PHAN_P[0].GetData(), program().get_prgData(0, 0));
}

// The combo window has a single factory row. Every factory load gives the same data whether or not
// that row is selected, and the caption keeps the row text's trailing space.
TEST_F(PhantomWindows, TheComboWindowShowsItsOneFactoryBankWhateverTheRow) {
    PhantomWindow* w = open(Kind::Combo);
    auto& panel = comboPanelOf(w);
    EXPECT_EQ(panel.bankRows().cell(2, 1), "CBank2");
    ASSERT_EQ(panel.factoryRows().rowCount(), 1);
    EXPECT_EQ(panel.factoryRows().cell(0, 1), "Zezu4 Combo Bank ");
    // The combo panel still labels its entries "Programs:" and its Edit tooltip still says
    // Program.
    EXPECT_EQ(panel.LabelP()->text().toStdString(), "Programs:");
    EXPECT_EQ(panel.But_Edit()->toolTip().toStdString(), "Edit Current Program");
    click(panel.But_Factory());
    EXPECT_FALSE(combo().ACTIVE);
    EXPECT_EQ(combo().PHAN_P[3].GetData(), test::distinctBlock(1024, 0, 3));
    panel.factoryRows().selectRow(0);
    EXPECT_EQ(combo().PHAN_P[3].GetData(), test::distinctBlock(1024, 0, 3));
    EXPECT_EQ(combo().factoryListCaption(), std::optional<std::string>("Zezu4 Combo Bank "));
}

// Only the entry list follows the height, in whole 22 px rows plus 2 px, and every other widget
// stays put. At 300 px five rows fit (112 px). At 186 px and below no row fits, and the list keeps
// 2 px rather than going negative.
TEST_F(PhantomWindows, OnlyTheEntryListFollowsTheHeightInWholeRows) {
    auto& panel = panelOf(open(Kind::Program));
    struct Row {
        int height;
        int entryHeight;
    };
    for (const Row r :
         {Row{558, 16 * 22 + 2}, Row{465, 12 * 22 + 2}, Row{300, 5 * 22 + 2}, Row{186, 2}, Row{64, 2}, Row{0, 2}}) {
        SCOPED_TRACE(r.height);
        panel.resize(465, r.height);
        EXPECT_EQ(panel.Combo_Bank()->geometry(), QRect(10, 70, 445, 90));
        EXPECT_EQ(panel.FacList()->y(), 70);
        EXPECT_EQ(panel.FacList()->height(), 90);
        EXPECT_EQ(panel.LabelB()->y(), 50);
        EXPECT_EQ(panel.LabelP()->y(), 160);
        EXPECT_EQ(panel.Combo_Prog()->geometry(), QRect(10, 180, 445, r.entryHeight));
    }
}

// The status line clears 1000 ms after the latest updateStatus, and each new message restarts the
// wait. "Two" at 0 ms and "Three" at 500 ms still show at 1000 ms and clear at 1500 ms.
TEST_F(PhantomWindows, TheStatusLineClearsASecondAfterTheLastMessage) {
    auto& panel = panelOf(open(Kind::Program));
    auto* entries = static_cast<Phan_P_ProgListClass*>(panel.Combo_Prog());
    auto stat = [&] { return panel.Stat()->text().toStdString(); };
    // Before any message the line reads "-".
    EXPECT_EQ(stat(), "-");
    entries->updateStatus("Sent: One");
    EXPECT_EQ(stat(), "Sent: One");
    clock.advance(999);
    EXPECT_EQ(stat(), "Sent: One");
    clock.advance(1);
    EXPECT_EQ(stat(), "");

    entries->updateStatus("Sent: Two");
    clock.advance(500);
    entries->updateStatus("Sent: Three");
    clock.advance(500);
    EXPECT_EQ(stat(), "Sent: Three");
    clock.advance(500);
    EXPECT_EQ(stat(), "");
}

// A fake write-dialog page takes over the collection's lists. Activating the window takes them
// back only in the phantom view, and in the factory view the page's binding survives.
TEST_F(PhantomWindows, ActivationInThePhantomViewGivesTheWindowsListsBackToTheCollection) {
    PhantomWindow* w = open(Kind::Program);
    auto& panel = panelOf(w);
    test::FakePhantomHost<Phantom_P_Class> page(program(), true);  // a write dialog's page binds its own lists
    for (bool phantom : {true, false}) {
        SCOPED_TRACE(phantom);
        click(phantom ? panel.ButPhantomBanks() : panel.But_Factory());
        page.open(program());
        ASSERT_EQ(program().LIST_BANK(), &page.banks);
        // Clearing the active window first makes the next setActiveWindow a real activation
        // change.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(w);
        ASSERT_TRUE(w->isActiveWindow());
        if (phantom) {
            EXPECT_EQ(program().LIST_BANK(), &panel.bankRows());
            EXPECT_EQ(program().LIST_PROG(), &panel.entryRows());
            EXPECT_EQ(panel.bankRows().rowCount(), 3);
        } else {
            EXPECT_EQ(program().LIST_BANK(), &page.banks);
        }
        QApplication::setActiveWindow(nullptr);
    }
}

// Edit sends the entry picked by the bank and entry selections as one 444-byte message, copies it
// into the program edit buffer and calls the Show hook once.
TEST_F(PhantomWindows, EditSendsTheSelectedEntryAndBringsTheEditorForwardButNeedsABankAndAnEntry) {
    int shown = 0;
    EditX::hooks.Show = [&shown] { ++shown; };
    auto& panel = panelOf(open(Kind::Program));
    panel.bankRows().selectRow(1);
    panel.entryRows().selectRow(5);
    midi.clearLog();
    click(panel.But_Edit());
    auto sent = test::sentMessages(midi);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes.size(), 444u);
    EXPECT_EQ(Transmit_Support::editBuffer<T4_Program>()->GetData(), program().get_prgData(1, 5));
    EXPECT_EQ(shown, 1);

    // The factory view still asks the hidden bank list.
    click(panel.But_Factory());
    // In the factory view the selection of the hidden bank list (row 1) still takes part, so Edit
    // sends again.
    panel.entryRows().selectRow(7);
    midi.clearLog();
    click(panel.But_Edit());
    ASSERT_EQ(test::sentMessages(midi).size(), 1u);
    EXPECT_EQ(shown, 2);
    PhantomWindow::destroyAll();

    // An empty collection: nothing goes out in either view.
    FileH::Ph_P = std::make_unique<Phantom_P_Class>();
    auto& empty = panelOf(open(Kind::Program));
    EXPECT_EQ(empty.bankRows().rowCount(), 0);
    EXPECT_EQ(empty.entryRows().rowCount(), 0);
    midi.clearLog();
    click(empty.But_Edit());
    click(empty.But_Factory());
    // The factory view fills the entry list with 128 rows, yet Edit still sends nothing and Show
    // is not called.
    EXPECT_EQ(empty.entryRows().rowCount(), 128);
    click(empty.But_Edit());
    click(empty.ButPhantomBanks());
    EXPECT_TRUE(test::sentMessages(midi).empty());
    EXPECT_EQ(shown, 2);
}

// The note player's return value decides whether a typed key counts as handled. The hook returns
// true only for "z", and both keys reach it in order.
TEST_F(PhantomWindows, TypedKeysCountAsHandledExactlyWhenTheNotePlayerUsesThem) {
    std::vector<std::string> heard;
    Key_Play_Module::hooks.PlayNoteON = [&heard](const std::string& key, bool) {
        heard.push_back(key);
        return key == "z";
    };
    PhantomWindow* w = open(Kind::Program);
    for (const auto& [key, text, used] : {std::tuple{Qt::Key_Z, "z", true}, std::tuple{Qt::Key_Q, "q", false}}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString::fromLatin1(text));
        // The event starts out ignored, so acceptance can come only from the window's handling.
        press.ignore();
        QApplication::sendEvent(w, &press);
        EXPECT_EQ(press.isAccepted(), used) << text;
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"z", "q"}));
}

// (300, 58) is a point with no child widget. It shows the panel's own 11,11,11 fill only in the
// light appearance. The 50 ms advance lets the panel reach its full size before the grab.
TEST_F(PhantomWindows, ThePanelPaintsItsDarkFillOutsideTheDarkAppearanceOnly) {
    PhantomWindow* w = open(Kind::Program);
    clock.advance(50);
    const QPoint empty(300, 58);  // right of "Banks:", above the bank list
    Appearance::setDarkForTest(false);
    EXPECT_EQ(w->PCON()->grab().toImage().pixel(empty), qRgb(11, 11, 11));
    Appearance::setDarkForTest(true);
    EXPECT_NE(w->PCON()->grab().toImage().pixel(empty), qRgb(11, 11, 11));
}

// Each view is grabbed at the full 465x558 size. Row 1 of the bank list is centred at 70 + 22 + 11
// = 103, and entry row 3 at 180 + 3 * 22 + 11 = 257.
TEST_F(PhantomWindows, PictureOfBothViewsAtTheMadeSize) {
    PhantomWindow* w = open(Kind::Program);
    clock.advance(50);
    auto& panel = panelOf(w);
    Appearance::setDarkForTest(false);
    for (bool phantom : {true, false}) {
        SCOPED_TRACE(phantom);
        click(phantom ? panel.ButPhantomBanks() : panel.But_Factory());
        const QImage image = w->centralWidget()->grab().toImage();
        ASSERT_EQ(image.size(), QSize(465, 558));
        EXPECT_EQ(image.pixel(460, 40), qRgb(11, 11, 11));  // the panel's fill
        // The bank list's first row and an entry row show the LCD strip.
        const QRgb lcd = test::SolidSkin::colour(Skin::MoLCD);
        EXPECT_EQ(image.pixel(200, 70 + 22 + 11), lcd);
        EXPECT_NE(image.pixel(200, 180 + 3 * 22 + 11), qRgb(11, 11, 11));
        // Pictures are saved only when this environment variable is set and not empty, so normal
        // runs write no files.
        const char* folder = std::getenv("VX_PHANTOM_WINDOW_PICTURES");
        if (folder && *folder) {
            EXPECT_TRUE(image.save(QString::fromLocal8Bit(folder) + (phantom ? "/phantom.png" : "/factory.png")));
        }
    }
}

// The lambda lets showsWhole write a trial text into column 2 of entry row 0 before it measures
// that cell in the table view.
TEST_F(PhantomWindows, TheLongestCategoryShowsWholeInTheEntryList) {
    PhantomWindow* w = open(Kind::Program);
    clock.advance(50);
    auto& panel = panelOf(w);
    auto* list = w->findChild<QTableView*>("Combo_Prog");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(test::showsWhole(*list, 0, 2, "- Not Assigned -",
                                 [&](const QString& t) { panel.entryRows().setCell(0, 2, t.toStdString()); }));
}

// Hiding keeps the window, its flag and both selections, and the next open returns the same
// object. Closing deletes it and unbinds the collection.
TEST_F(PhantomWindows, HidingKeepsTheWindowAsItWasAndClosingStartsAfresh) {
    PhantomWindow* w = open(Kind::Program);
    auto& panel = panelOf(w);
    panel.bankRows().selectRow(2);
    panel.entryRows().selectRow(9);
    Windows::hide(Windows::Id::Phan_PRG);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(FileH::PHAN_WIN_P);
    EXPECT_EQ(open(Kind::Program), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(panel.bankRows().selectedIndex(), 2);
    EXPECT_EQ(panel.entryRows().selectedIndex(), 9);

    // The close button destroys it; the next opening shows the phantom view.
    click(panel.But_Factory());
    // The QPointer becomes null once deleteClosed has run the deferred deletion.
    QPointer<PhantomWindow> gone(w);
    w->close();
    EXPECT_FALSE(FileH::PHAN_WIN_P);
    deleteClosed();
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(program().LIST_BANK(), nullptr);
    EXPECT_FALSE(program().factoryListCaption);
    // Even though the window was closed in the factory view, the new one opens in the phantom
    // view.
    PhantomWindow* again = open(Kind::Program);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(program().ACTIVE);
    EXPECT_TRUE(FileH::PHAN_WIN_P);

    // The mode switch's close reaches a hidden window too.
    Windows::hide(Windows::Id::Phan_PRG);
    QPointer<PhantomWindow> hidden(again);
    Windows::close(Windows::Id::Phan_PRG);
    EXPECT_FALSE(FileH::PHAN_WIN_P);
    deleteClosed();
    EXPECT_TRUE(hidden.isNull());
}

// The add request is sent with bank 1, entry 4 selected, and the window is closed before 3000 ms
// of virtual time pass. Entry 4 stays as it was, no list gets bound, and the single dialog message
// is the one listed.
TEST_F(PhantomWindows, AReplyForAClosedWindowStoresNothingAndTouchesNoList) {
    PhantomWindow* w = open(Kind::Program);
    auto& panel = panelOf(w);
    panel.bankRows().selectRow(1);
    panel.entryRows().selectRow(4);
    const Bytes before = program().get_prgData(1, 4);
    program().menu_EditAddCurrentProgram();  // the instrument answers later
    w->close();
    deleteClosed();
    ASSERT_EQ(PhantomWindow::existing(Kind::Program), nullptr);
    clock.advance(3000);
    EXPECT_EQ(program().get_prgData(1, 4), before);
    EXPECT_EQ(program().LIST_BANK(), nullptr);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"No banks avaiable!"});
}

// Both zero-delay timers run inside the question's own event loop. The first closes the window
// through the mode switch, and the second closes the question.
TEST_F(PhantomWindows, AModeSwitchDuringTheWindowsOwnQuestionClosesItOnceTheQuestionEnds) {
    PhantomWindow* w = open(Kind::Program);
    QPointer<PhantomWindow> window(w);
    // While the question waits, the mode switch closes the window, then the
    // user answers.
    QTimer::singleShot(0, [] { Windows::close(Windows::Id::Phan_PRG); });
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    {
        // The window is the question's parent, so it must outlive exec.
        QMessageBox question(w);
        question.setText("Replace Entry?");
        question.exec();
        // The handler under the question still has its window.
        ASSERT_FALSE(window.isNull());
        EXPECT_FALSE(w->isVisible());
        EXPECT_FALSE(FileH::PHAN_WIN_P);
    }
    deleteClosed();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(program().LIST_BANK(), nullptr);
}

// Dispatch returns true when the item ran for that window and false when it was refused or the
// window is gone.
TEST_F(PhantomWindows, MenuItemsRunOnTheWindowsOwnCollectionAndTheFactoryViewRefusesThePhantomOnlyOnes) {
    PhantomWindow* pw = open(Kind::Program);
    auto& panel = panelOf(pw);
    auto dispatch = [](const char* name, PhantomWindow* w) { return MenuHandlers::Dispatch(name, w); };
    auto heard = [this] {
        std::vector<Bytes> out;
        for (const auto& m : test::sentMessages(midi)) out.push_back(m.bytes);
        return out;
    };

    // The phantom view: the new bank is listed and selected in this window.
    EXPECT_TRUE(dispatch("EditAddIntializedbank", pw));
    EXPECT_EQ(panel.bankRows().rowCount(), 4);
    EXPECT_EQ(panel.bankRows().selectedIndex(), 3);
    EXPECT_EQ(combo().uCount(), 2);
    // Write Program returns once the edit buffer is asked for.
    midi.clearLog();
    // Write Program only sends a five-byte request. The program and combo requests differ in their
    // fourth byte alone.
    EXPECT_TRUE(dispatch("EditWriteProgram", pw));
    EXPECT_EQ(heard(), (std::vector<Bytes>{{0xF0, 0x01, 0x26, 0x06, 0xF7}}));

    // The factory view refuses the phantom-only items and initializes nothing.
    click(panel.But_Factory());
    panel.entryRows().selectRow(4);
    const Bytes shown = program().PHAN_P[4].GetData();
    const std::vector<Bytes> stored = program().DATA;
    midi.clearLog();
    // All nine names are refused in the factory view, including two that are not in kPhantomOnly.
    for (const char* name : {"EditNewCollection", "FileLoadBankCollectionFile", "FileSaveBankCollectionFile",
                             "LoadBankFromFromFile", "LoadFromGeneticsTopOffSpring", "EditPaste",
                             "EditAddCurrentProgram", "EditClearBank", "EditAddIntializedbank"})
        EXPECT_FALSE(dispatch(name, pw)) << name;
    // EditInitialize reports true yet changes neither the shown entry nor the stored DATA, and
    // sends nothing.
    EXPECT_TRUE(dispatch("EditInitialize", pw));
    EXPECT_EQ(program().PHAN_P[4].GetData(), shown);
    EXPECT_EQ(program().DATA, stored);
    EXPECT_TRUE(heard().empty());
    // CopyX puts the shown factory entry into the program library's copy slot 0.
    EXPECT_TRUE(dispatch("EditCopyX", pw));
    EXPECT_EQ(Module_List::P_LIB.COPY[0].GetData(), shown);

    // Close hides the window, in either view, and keeps it.
    EXPECT_TRUE(dispatch("FileClose", pw));
    EXPECT_FALSE(pw->isVisible());
    EXPECT_TRUE(FileH::PHAN_WIN_P);
    EXPECT_EQ(PhantomWindow::existing(Kind::Program), pw);

    // The combo window's items reach the combo collection.
    PhantomWindow* cw = open(Kind::Combo);
    // The combo window's add raises the combo uCount to 3, while the program uCount reads 3.
    EXPECT_TRUE(dispatch("EditAddIntializedbank", cw));
    EXPECT_EQ(combo().uCount(), 3);
    EXPECT_EQ(program().uCount(), 3);
    midi.clearLog();
    EXPECT_TRUE(dispatch("EditWriteProgram", cw));
    EXPECT_EQ(heard(), (std::vector<Bytes>{{0xF0, 0x01, 0x26, 0x38, 0xF7}}));

    // A window gone takes its items with it.
    const void* gone = cw;
    PhantomWindow::destroyAll();
    EXPECT_FALSE(MenuHandlers::Dispatch("EditAddIntializedbank", gone));
    EXPECT_EQ(combo().uCount(), 3);
}

}  // namespace
}  // namespace vx

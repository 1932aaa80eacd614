// The two rename dialogs offscreen: their windows, keys and labels, the
// category menu, fresh instances, and a rename from a bank grid to the wire.
#include "librarian/ui/rename_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "librarian/bank_grid.h"
#include "librarian/ren_ev.h"
#include "librarian/renwin.h"
#include "support/editor_fixture.h"
#include "support/fake_owner_drawn_list.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;

// Drives the bank-slot RenameDialog and the edit-buffer EditRenameDialog offscreen through
// synthetic key presses, mouse presses and button clicks. It then checks widgets, record bytes,
// the views' log and what the fake instrument received. The fixture routes modal showing through
// RenameDialog::install, so each modal show is counted and opens without blocking the test. A
// closed dialog leaves existing() only after settle() flushes deferred deletions, so each close is
// followed by settle() before the next check.
void press(QWidget* w, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &down);
}

// Only a left-button press is sent, at (3, 3) in the widget's own coordinates, with no release
// after it.
void click(QWidget* w) {
    const QPointF at(3, 3);
    QMouseEvent down(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &down);
}

class RenameDialogs : public test::EditorTest {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        EditorTest::SetUp();
        // open() returns at once where a blocking loop would stop the test. modalShows counts each
        // time this hook is used.
        RenameDialog::install([this](QDialog& d) {
            ++modalShows;
            d.open();
        });
        // Moving the clock and clearing sent messages keeps SetUp's traffic out of each test's
        // checks.
        clock.advance(100);
        midi.clearSent();
    }
    void TearDown() override {
        // Any dialog a test left open is deleted, and the deletions are flushed, so the next test
        // starts with no existing dialog.
        delete RenameDialog::existing();
        delete EditRenameDialog::existing();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EditorTest::TearDown();
    }
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    int modalShows = 0;
};

TEST_F(RenameDialogs, TheRenameDialogIsAFixedBoxWithItsControlsInPlace) {
    DM::T4_PROG[1][2].SetData(Bytes(400, 0));
    DM::T4_PROG[1][2].SetName("Glass");
    renwin::Set_RenameP(DM::T4_PROG[1][2], 1, 2, "BN");
    RenameDialog* d = RenameDialog::existing();
    ASSERT_TRUE(d);
    EXPECT_EQ(modalShows, 1);
    EXPECT_TRUE(d->isVisible());
    // The title ends with a space.
    EXPECT_EQ(d->windowTitle(), "Rename ");
    EXPECT_EQ(d->size(), QSize(291, 101));
    // Equal minimum and maximum sizes make the box fixed.
    EXPECT_EQ(d->minimumSize(), d->maximumSize());
    EXPECT_FALSE(d->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(d->windowFlags() & Qt::WindowMinimizeButtonHint);
    const struct {
        QWidget* control;
        QRect place;
        QString text;
    } controls[] = {
        {d->PushButton1(), {71, 68, 69, 20}, "Cancel"},
        {d->PushButton2(), {152, 68, 69, 20}, "OK"},
        {d->SText(), {42, 3, 209, 20}, ""},
        {d->EText(), {42, 14, 209, 23}, "Glass"},
        {d->Categ(), {132, 40, 108, 20}, QString::fromStdString(DM::T4_PROG[1][2].Category())},
        {d->Categ1(), {59, 40, 61, 20}, "Category:"},
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.control->objectName().toStdString());
        EXPECT_EQ(c.control->geometry(), c.place);
        if (auto* l = qobject_cast<QLabel*>(c.control)) EXPECT_EQ(l->text(), c.text);
        if (auto* b = qobject_cast<QPushButton*>(c.control)) EXPECT_EQ(b->text(), c.text);
        if (auto* e = qobject_cast<QLineEdit*>(c.control)) EXPECT_EQ(e->text(), c.text);
    }
    EXPECT_TRUE(d->PushButton2()->isDefault());
    EXPECT_TRUE(d->Categ()->font().bold());
    EXPECT_EQ(d->EText()->font().pixelSize(), 12);
    // The edit takes any length, like a default QLineEdit; the stored name is cut to 16 bytes
    // later, as the typing test shows.
    EXPECT_EQ(d->EText()->maxLength(), QLineEdit().maxLength());
    // The old name opens fully selected, so typing replaces it.
    EXPECT_EQ(d->EText()->selectedText(), "Glass");
    // The tab order, control by control.
    const QWidget* chain[] = {d->PushButton1(), d->PushButton2(), d->SText(), d->EText(), d->Categ(), d->Categ1()};
    // Each control's next in the focus chain is the one listed after it.
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i) EXPECT_EQ(chain[i]->nextInFocusChain(), chain[i + 1]) << i;
}

TEST_F(RenameDialogs, EscapeDoesNothingAndReturnPressesOk) {
    DM::T4_PROG[0][5].SetData(Bytes(400, 0));
    renwin::Set_Rename(DM::T4_PROG[0][5], 0, 5, "BN");
    RenameDialog* d = RenameDialog::existing();
    press(d->EText(), Qt::Key_Escape);
    // Escape is sent to both the edit and the dialog, and neither closes it. KIND keeps the
    // opening's kind.
    press(d, Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(renwin::KIND, "BN");
    d->EText()->setText("Returned");
    // Return in the edit acts as the default OK button: it closes the dialog and writes the name.
    press(d->EText(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(RenameDialog::existing());
    EXPECT_EQ(DM::T4_PROG[0][5].NameTrim(), "Returned");
}

TEST_F(RenameDialogs, TheCategoryLabelsShowWhatTheEntryRoutineAllows) {
    T4_Program program;
    program.SetData(Bytes(400, 0));
    T4_Combo combo;
    combo.SetData(Bytes(1024, 0));
    Bytes libraryRecord(400, 0);
    Module_List::P_LIB.AddItem(libraryRecord, 2);
    struct Case {
        const char* what;
        std::function<void()> open;
        bool categ, categ1, modalLoop;
    };
    // Each opening routine shows its own mix of category labels. The library row alone skips the
    // install hook and opens application-modal instead. Each case is cancelled and flushed before
    // the next one opens.
    const Case cases[] = {
        {"bank slot", [&] { renwin::Set_RenameP(program, 0, 0, "BN"); }, true, true, true},
        {"program as library", [&] { renwin::Set_RenameP(program, 0, 0, "LL"); }, false, false, true},
        {"grid, library kind", [&] { renwin::Set_Rename(program, 0, 0, "LL"); }, false, true, true},
        {"combo as library", [&] { renwin::Set_RenameC(combo, 0, 0, "LC"); }, false, false, true},
        {"voice", [&] { renwin::Set_RenameVC(combo, 0, 0, 768, "VC"); }, false, false, true},
        {"library row", [] { renwin::Set_RenameLib_P(2, 0, "LL"); }, false, false, false},
        {"phantom", [] { renwin::Set_RenamePhan(0); }, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = modalShows;
        c.open();
        RenameDialog* d = RenameDialog::existing();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->Categ()->isVisibleTo(d), c.categ);
        EXPECT_EQ(d->Categ1()->isVisibleTo(d), c.categ1);
        EXPECT_EQ(modalShows - before, c.modalLoop ? 1 : 0);
        EXPECT_TRUE(d->isVisible());
        // The library row's dialog stays open over the whole application.
        if (!c.modalLoop) EXPECT_EQ(d->windowModality(), Qt::ApplicationModal);
        d->PushButton1()->click();
        settle();
        EXPECT_FALSE(RenameDialog::existing());
    }
}

TEST_F(RenameDialogs, ACategoryChosenInTheMenuIsWrittenOnlyByOk) {
    DM::T4_PROG[2][7].SetData(Bytes(400, 0));
    DM::T4_PROG[2][7].SetCat(3);
    const Bytes before = *DM::T4_PROG[2][7].Data;

    // Cancel after a choice: the slot keeps its category.
    renwin::Set_Rename(DM::T4_PROG[2][7], 2, 7, "BN");
    // answerMenu sets the index the next category menu returns. Clicking the Categ1 label also
    // opens that menu.
    dialogs.answerMenu(9);
    click(RenameDialog::existing()->Categ1());
    EXPECT_EQ(RenameDialog::existing()->Categ()->text().toStdString(), Module_List::P_LIB.Cat_Label[9]);
    RenameDialog::existing()->PushButton1()->click();
    settle();
    // Cancel leaves every data byte of the slot as it was, not just its category.
    EXPECT_EQ(*DM::T4_PROG[2][7].Data, before);

    // The next use is a fresh dialog, and OK writes the chosen category.
    renwin::Set_Rename(DM::T4_PROG[2][7], 2, 7, "BN");
    RenameDialog* d = RenameDialog::existing();
    EXPECT_EQ(d->Categ()->text().toStdString(), DM::T4_PROG[2][7].Category());
    // An answer of -1 leaves the label showing the record's own category.
    dialogs.answerMenu(-1);
    click(d->Categ());
    EXPECT_EQ(d->Categ()->text().toStdString(), DM::T4_PROG[2][7].Category());
    dialogs.answerMenu(14);
    click(d->Categ());
    EXPECT_EQ(d->Categ()->text().toStdString(), Module_List::P_LIB.Cat_Label[14]);
    d->PushButton2()->click();
    settle();
    EXPECT_EQ(DM::T4_PROG[2][7].Cat(), 14);
    // The menu offered 24 categories.
    EXPECT_EQ(dialogs.asked().back().options.size(), 24u);

    // A phantom opening on a fresh instance shows the fresh dialog.
    renwin::Set_RenamePhan(1);
    // A phantom opening shows the plain Category label and an empty name.
    EXPECT_EQ(RenameDialog::existing()->Categ()->text(), "Category");
    EXPECT_EQ(RenameDialog::existing()->EText()->text(), "");
}

TEST_F(RenameDialogs, TypedCharactersBecomeOneByteEachAndOthersAQuestionMark) {
    struct Case {
        QString typed;
        std::string stored;
    };
    // In the first case the last character fits in one byte. The second ends with one that does
    // not and is stored as a question mark. The third is longer than 16 characters, so only 16
    // bytes are kept.
    const Case cases[] = {
        {QString::fromUtf8("Caf\xC3\xA9"), "Caf\xE9"},
        {QString::fromUtf8("Euro \xE2\x82\xAC"), "Euro ?"},
        {QString::fromUtf8("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                           "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"),
         std::string(16, '\xE9')},
    };
    DM::T4_PROG[0][1].SetData(Bytes(400, 0));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        renwin::Set_Rename(DM::T4_PROG[0][1], 0, 1, "BN");
        RenameDialog::existing()->EText()->setText(c.typed);
        RenameDialog::existing()->PushButton2()->click();
        settle();
        EXPECT_EQ(DM::T4_PROG[0][1].NameTrim(), c.stored);
        // Shown again as typed (one character per byte).
        renwin::Set_Rename(DM::T4_PROG[0][1], 0, 1, "BN");
        // Reopening shows each stored byte as one Latin-1 character.
        EXPECT_EQ(RenameDialog::existing()->EText()->text(),
                  QString::fromLatin1(c.stored.data(), qsizetype(c.stored.size())));
        RenameDialog::existing()->PushButton1()->click();
        settle();
    }
}

TEST_F(RenameDialogs, ARenameFromTheBankGridReachesTheInstrument) {
    // The current bank is 0 and the current program is 5, matching the slot renamed below.
    PM::Cur_SBn = 0;
    PM::Cur_SPr = 5;
    DM::T4_PROG[0][5].SetData(Bytes(400, 0));
    DM::T4_PROG[0][5].SetName("Old");
    test::FakeOwnerDrawnList list;
    ListBox_Prog_Class grid(list);
    // isAUTO is forced to false before the grid opens.
    grid.events.isAUTO = [] { return false; };
    grid.Event_Open();
    list.press(5);
    clock.advance(1000);
    grid.EXE_RenameProgram();
    RenameDialog* d = RenameDialog::existing();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->EText()->text(), "Old");
    dialogs.answerMenu(8);
    click(d->Categ());
    d->EText()->setText("Nine Char");
    instrument->clearReceived();
    const std::size_t channel = instrument->channelMessages().size();
    d->PushButton2()->click();
    clock.advance(1000);
    // Nine characters are padded with seven spaces to the full 16.
    EXPECT_EQ(DM::T4_PROG[0][5].Name(), "Nine Char       ");
    EXPECT_EQ(DM::T4_PROG[0][5].Data->at(117), 8);
    ASSERT_EQ(instrument->received().size(), 1u);
    EXPECT_EQ(instrument->received()[0].size(), 446u);
    // A single message of 446 bytes carries the record. Its bytes 4 and 5 hold the bank and slot,
    // here 0 and 5.
    EXPECT_EQ(Bytes(instrument->received()[0].begin() + 4, instrument->received()[0].begin() + 6), (Bytes{0, 5}));
    const auto& messages = instrument->channelMessages();
    EXPECT_EQ(std::vector<Bytes>(messages.begin() + static_cast<long>(channel), messages.end()),
              (std::vector<Bytes>{{0xB0, 0x20, 0x00}, {0xC0, 0x05}}));
}

TEST_F(RenameDialogs, TheEditBufferRenameIsAPlainResizableWindow) {
    DM::T4_PRGE[0].SetData(Bytes(400, 0));
    DM::T4_PRGE[0].SetCat(4);
    // The text passed in has surrounding spaces, and the edit shows it trimmed to Bass.
    renEV::Set_Rename("PR", "  Bass  ");
    EditRenameDialog* d = EditRenameDialog::existing();
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    // This dialog is not modal and never uses the install hook, so modalShows stays at 0.
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(modalShows, 0);
    EXPECT_EQ(d->windowTitle(), "Rename");
    EXPECT_EQ(d->size(), QSize(306, 86));
    // Unequal minimum and maximum sizes leave the window resizable.
    EXPECT_NE(d->minimumSize(), d->maximumSize());
    EXPECT_EQ(d->EText()->text(), "Bass");
    EXPECT_EQ(d->PushButton1()->geometry(), QRect(77, 57, 69, 20));
    EXPECT_EQ(d->PushButton2()->geometry(), QRect(158, 57, 69, 20));
    EXPECT_EQ(d->SText()->geometry(), QRect(47, 8, 209, 20));
    EXPECT_EQ(d->EText()->geometry(), QRect(47, 25, 209, 23));
    EXPECT_TRUE(d->PushButton2()->isDefault());
    press(d, Qt::Key_Escape);
    EXPECT_TRUE(d->isVisible());

    views->log.clear();
    d->EText()->setText("Twenty Characters!!!");
    press(d->EText(), Qt::Key_Return);
    settle();
    EXPECT_FALSE(EditRenameDialog::existing());
    // The views get all 20 typed characters, while the stored name keeps only the first 16.
    EXPECT_EQ(views->log, (std::vector<std::string>{"PEA0.LCD_M_Set_Prg(Twenty Characters!!!,1)",
                                                    "PRX.LCD_P_Set_Prg(Twenty Characters!!!)"}));
    EXPECT_EQ(DM::T4_PRGE[0].Name(), "Twenty Character");
    // Renaming leaves the category byte set above at 4.
    EXPECT_EQ(DM::T4_PRGE[0].Cat(), 4);
    clock.advance(1000);
    // Even after 1000 ms, renaming the edit buffer sends nothing to the wire.
    EXPECT_TRUE(wire().empty());
}

}  // namespace
}  // namespace vx

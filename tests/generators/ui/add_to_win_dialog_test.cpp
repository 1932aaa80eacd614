// The add-to-library dialogs offscreen: one window per kind, set up again in
// place, filed by Return, cancelled without filing by Escape or Cancel, the
// category menu from the labels, and the category colour by appearance.
#include "generators/ui/add_to_win_dialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include "app/ui/appearance.h"
#include "generators/add_to_win.h"
#include "librarian/librarian_windows.h"
#include "librarian/module_list.h"
#include "support/intake_fixture.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

using DialogKind = AddToWinDialog::Kind;

// Sends a key press only, with no release; sendEvent delivers it at once, so whatever the dialog
// does with the key has happened before this returns.
void keyOnDialog(QWidget* w, int key) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &down);
}

// A left-button press at (3, 3) inside the widget, with its global point mapped from there; no
// release follows, and the menu test relies on the press alone popping up the category menu.
void pressOnLabel(QWidget* w) {
    const QPointF at(3, 3);
    QMouseEvent down(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &down);
}

// Windows ended by a deferred delete are only destroyed when these posted events are delivered, so
// each test calls this before asking existing() whether a dialog is still there.
void endDeletedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Each test starts with a fresh 400-byte program and a 1024-byte combo whose category bytes are
// set, and ends with both dialogs gone and the appearance override cleared.
class AddToLibraryDialogs : public test::ResetStateFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        ResetStateFixture::SetUp();
        AddToWinDialog::install();
        program.SetData(Bytes(400, 0));
        // The leading spaces are not shown: the first test expects the name field to read "Warm
        // Pad".
        program.SetName("  Warm Pad");
        (*program.Data)[117] = 4;
        combo.SetData(Bytes(1024, 0));
        combo.SetName("Big Stack");
        (*combo.Data)[629] = 24;
    }
    void TearDown() override {
        // Either dialog may already be gone, in which case existing() gives null and the delete
        // does nothing; flushing afterwards keeps deferred deletes from reaching the next test.
        delete AddToWinDialog::existing(DialogKind::Program);
        delete AddToWinDialog::existing(DialogKind::Combo);
        endDeletedWindows();
        // Puts back the default appearance after the colour test's dark and light overrides.
        Appearance::setDarkForTest(std::nullopt);
        ResetStateFixture::TearDown();
    }
    T4_Program program;
    T4_Combo combo;
};

TEST_F(AddToLibraryDialogs, TheProgramDialogIsAFixedFloatingBoxWithItsControlsInPlace) {
    ASSERT_TRUE(AddToWin::P.AddToLib(program));
    AddToWinDialog* d = AddToWinDialog::existing(DialogKind::Program);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isVisible());
    EXPECT_FALSE(d->isModal());
    EXPECT_EQ(d->windowType(), Qt::Tool);
    EXPECT_EQ(d->windowTitle(), "");
    EXPECT_EQ(d->size(), QSize(291, 110));
    // A minimum equal to the maximum leaves the 291 x 110 box unable to be resized.
    EXPECT_EQ(d->minimumSize(), d->maximumSize());
    EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(d->windowFlags() & Qt::WindowMinimizeButtonHint);
    const struct {
        QWidget* control;
        QRect place;
        QString text;
    } controls[] = {
        {d->SText(), {42, 8, 209, 20}, "Add To Librarian:"},   {d->EText(), {42, 29, 209, 23}, "Warm Pad"},
        {d->Categ1(), {40, 55, 111, 20}, "Program Category:"}, {d->Categ(), {163, 55, 108, 20}, "Soft Lead"},
        {d->PushButton1(), {71, 83, 69, 22}, "Cancel"},        {d->PushButton2(), {152, 83, 69, 22}, "OK"},
    };
    // The three control classes are unrelated, so at most one qobject_cast succeeds and each
    // control's text is checked once, by its own kind.
    for (const auto& c : controls) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(c.control->geometry(), c.place);
        if (auto* l = qobject_cast<QLabel*>(c.control)) EXPECT_EQ(l->text(), c.text);
        if (auto* b = qobject_cast<QPushButton*>(c.control)) EXPECT_EQ(b->text(), c.text);
        if (auto* e = qobject_cast<QLineEdit*>(c.control)) EXPECT_EQ(e->text(), c.text);
    }
    // OK as the default button is what lets Return in the name field file the entry, as the filing
    // test shows.
    EXPECT_TRUE(d->PushButton2()->isDefault());
    EXPECT_TRUE(d->Categ()->font().bold());
    // Dark blue only for a program dialog in light appearance; the next test checks the other
    // three cases are black.
    EXPECT_EQ(d->Categ()->palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0x40));
    // Tab goes from Cancel to OK to the name field.
    auto nextTab = [](QWidget* w) {
        // Steps at least once, then skips widgets such as labels that take no Tab focus.
        do w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    EXPECT_EQ(nextTab(d->PushButton1()), d->PushButton2());
    EXPECT_EQ(nextTab(d->PushButton2()), d->EText());
    // Saves a grab of the dialog as a picture file for looking at by eye; nothing checks it.
    d->grab().save("/tmp/vx_add_to_win_p.png");
}

TEST_F(AddToLibraryDialogs, TheCategoryColourFollowsKindAndAppearance) {
    struct Case {
        DialogKind kind;
        bool dark;
        QColor colour;
    };
    // Four cases, both kinds in both appearances; only Program in light appearance is not plain
    // black.
    const Case cases[] = {{DialogKind::Program, false, QColor(0, 0, 0x40)},
                          {DialogKind::Program, true, QColor(0, 0, 0)},
                          {DialogKind::Combo, false, QColor(0, 0, 0)},
                          {DialogKind::Combo, true, QColor(0, 0, 0)}};
    for (const Case& c : cases) {
        // The override is set before each dialog is opened.
        Appearance::setDarkForTest(c.dark);
        if (c.kind == DialogKind::Program)
            AddToWin::P.AddToLib(program);
        else
            AddToWin::C.AddToLib(combo);
        AddToWinDialog* d = AddToWinDialog::existing(c.kind);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->Categ()->palette().color(QPalette::WindowText), c.colour);
        EXPECT_EQ(d->Categ1()->text(), c.kind == DialogKind::Program ? "Program Category:" : "Combo Category:");
        // Cancel ends the dialog, and flushing the deletion means the next case opens a new window
        // rather than resetting this one.
        d->PushButton1()->click();
        endDeletedWindows();
    }
}

TEST_F(AddToLibraryDialogs, ReturnFilesAndEndsTheWindowCancelFilesNothingAndEscapeDoesNothing) {
    int refreshes = 0;
    // Counts library grid refreshes, so the test can expect exactly one after a single filing.
    P_BANK::hooks.LibGrid_RefreshMe = [&] { ++refreshes; };
    ASSERT_TRUE(AddToWin::P.AddToLib(program));
    AddToWinDialog* d = AddToWinDialog::existing(DialogKind::Program);
    EXPECT_EQ(AddToWinDialog::AddToWin_P(), d) << "one instance per kind";

    // A second set-up resets the same window.
    d->EText()->setText("Typed Over");
    // The second AddToLib must replace both the typed-over name and the category, so both the name
    // and the category byte are changed first.
    program.SetName("Glass Bells");
    (*program.Data)[117] = 18;
    ASSERT_TRUE(AddToWin::P.AddToLib(program));
    EXPECT_EQ(AddToWinDialog::existing(DialogKind::Program), d);
    EXPECT_EQ(d->EText()->text(), "Glass Bells");
    // Category byte 18 shows as "Bells"; the first set-up's byte 4 showed "Soft Lead".
    EXPECT_EQ(d->Categ()->text(), "Bells");

    // The combo dialog opens beside it.
    ASSERT_TRUE(AddToWin::C.AddToLib(combo));
    AddToWinDialog* c = AddToWinDialog::existing(DialogKind::Combo);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, d);
    EXPECT_EQ(c->Categ()->text(), "Harmonics");

    // "Gl", a-umlaut, "ss", a space and the euro sign; the a-umlaut is Latin-1, the euro sign is
    // not.
    d->EText()->setText(QString::fromUtf8("Gl\u00E4ss \u20AC"));
    // Return in the name field files the entry and ends the window.
    keyOnDialog(d->EText(), Qt::Key_Return);
    endDeletedWindows();
    EXPECT_EQ(AddToWinDialog::existing(DialogKind::Program), nullptr);
    // The entry lands under 18, the category set before the second set-up, not the first one's 4.
    ASSERT_EQ(Module_List::P_LIB.getCatSize(18), 1);
    // Seven bytes, "Gl", a-umlaut as byte 0xE4, "ss", a space and "?" for the euro sign, then 9
    // spaces, give 7 + 9 = 16 bytes.
    EXPECT_EQ(Module_List::P_LIB.get_Name(18, 0), "Gl\xE4ss ?" + std::string(9, ' '));
    EXPECT_EQ(refreshes, 1);

    // Cancel on the combo dialog ends it, and category 24, taken from the combo's byte 629, stays
    // empty.
    c->PushButton1()->click();
    endDeletedWindows();
    EXPECT_EQ(AddToWinDialog::existing(DialogKind::Combo), nullptr);
    EXPECT_EQ(Module_List::C_LIB.getCatSize(24), 0);

    // Escape presses no button: the name being typed stays, nothing is filed.
    ASSERT_TRUE(AddToWin::C.AddToLib(combo));
    c = AddToWinDialog::existing(DialogKind::Combo);
    c->EText()->setText("Half Typed");
    // Escape goes both to the name field and to the dialog itself; neither press may end the
    // window or clear the text.
    keyOnDialog(c->EText(), Qt::Key_Escape);
    keyOnDialog(c, Qt::Key_Escape);
    endDeletedWindows();
    ASSERT_EQ(AddToWinDialog::existing(DialogKind::Combo), c);
    EXPECT_TRUE(c->isVisible());
    EXPECT_EQ(c->EText()->text(), "Half Typed");
    EXPECT_EQ(Module_List::C_LIB.getCatSize(24), 0);

    // Closed by the window manager: as Cancel.
    c->close();
    endDeletedWindows();
    EXPECT_EQ(AddToWinDialog::existing(DialogKind::Combo), nullptr);
    EXPECT_EQ(Module_List::C_LIB.getCatSize(24), 0);
    EXPECT_FALSE(AddToWin::C.ATL.Data) << "the copy went with the window";
}

TEST_F(AddToLibraryDialogs, APressOnTheCategoryOrItsCaptionPopsUpTheLabels) {
    ASSERT_TRUE(AddToWin::C.AddToLib(combo));
    AddToWinDialog* d = AddToWinDialog::existing(DialogKind::Combo);
    // The next menu shown is answered with item 28, which the dialog shows as "Bright Bass" and
    // later files under category 28.
    dialogs.answerMenu(28);
    pressOnLabel(d->Categ());
    EXPECT_EQ(d->Categ()->text(), "Bright Bass");
    // The following menu is closed without a choice, so pressing the caption must leave the
    // category as it was.
    dialogs.dismissMenu();
    pressOnLabel(d->Categ1());
    EXPECT_EQ(d->Categ()->text(), "Bright Bass");
    ASSERT_EQ(dialogs.asked().size(), 2u);
    // The first menu offered 30 labels.
    EXPECT_EQ(dialogs.asked().front().items.size(), 30u);
    // OK files into the chosen category 28, not the combo's own 24.
    d->PushButton2()->click();
    endDeletedWindows();
    EXPECT_EQ(Module_List::C_LIB.getCatSize(28), 1);
}

TEST_F(AddToLibraryDialogs, AStoredNameOutsideAsciiFilesBackByteForByte) {
    // Seven bytes, two of them above 127 and Latin-1, plus 9 spaces give the 16 bytes expected in
    // the library.
    program.SetName("Caf\xE9 M\xFC");
    ASSERT_TRUE(AddToWin::P.AddToLib(program));
    AddToWinDialog::existing(DialogKind::Program)->PushButton2()->click();
    endDeletedWindows();
    // Category 4 comes from the fixture's byte 117.
    EXPECT_EQ(Module_List::P_LIB.get_Name(4, 0), "Caf\xE9 M\xFC" + std::string(9, ' '));
}

}  // namespace
}  // namespace vx

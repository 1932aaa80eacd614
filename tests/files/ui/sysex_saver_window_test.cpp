// The SysEx saver windows offscreen: start state and layout, the rows placed
// from the summary list's top, the toggles, the keys and the closing, and the
// librarian item that opens them.
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "base/menu_handlers.h"
#include "files/ui/bank_collection_window.h"
#include "librarian/librarian_file_items.h"
#include "performance/key_play_module.h"
#include "support/intake_fixture.h"
#include "support/ui/qt_application.h"
#include "widgets/ui/list_box_class.h"

namespace vx {
namespace {

class SaverWindow : public test::IntakeFixture, public ::testing::WithParamInterface<CollectionKind> {
protected:
    // The Qt application must exist before any widget is built, and setting it up per suite lets
    // every parameter case share it.
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        IntakeFixture::SetUp();
        listener = SysexSaverWindow::listenForShow();
    }
    void TearDown() override {
        // Deletes whichever saver is still current for each kind, so that no window carries over
        // into the next test.
        for (auto kind : {CollectionKind::Program, CollectionKind::Combo})
            if (auto* w = SysexSaverWindow::current(kind)) delete w;
        // Windows closed during a test are deleted later, so the posted deferred deletions are
        // flushed here, before the listener and the fixture go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        listener.reset();
        IntakeFixture::TearDown();
    }
    // Opens the saver through the librarian's menu action, as a user would, and returns the window
    // the accessor then reports, or nullptr if the action opened none.
    SysexSaverWindow* open(CollectionKind kind) {
        LibrarianFileItems::_File_SaveAllBanksasSysexFile_Action(kind);
        return SysexSaverWindow::current(kind);
    }
    // Sends one unmodified key press synchronously and reports whether a handler kept it accepted,
    // which is how the key tests tell a taken key from a passed one.
    static bool key(QWidget* w, int code, const QString& text = {}) {
        QKeyEvent e(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(w, &e);
        return e.isAccepted();
    }
    std::unique_ptr<NoticeSubscription> listener;
};

TEST_P(SaverWindow, TheLibrarianItemOpensItInItsStartStateWithTheRowsFromTheSummaryListsTop) {
    const auto kind = GetParam();
    auto* w = open(kind);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Save As SysEx File");
    // The width may grow from 500, but the height is held at 680, since minimum and starting
    // heights match.
    EXPECT_EQ(w->size(), QSize(526, 680));
    EXPECT_EQ(w->minimumSize(), QSize(500, 680));
    EXPECT_EQ(w->maximumSize(), QSize(32000, 32000));
    // Expected place and text for each fixed control; text is checked only on labels and buttons,
    // so the two list controls carry an empty string.
    const struct {
        QWidget* control;
        QRect place;
        QString text;
    } placed[] = {
        {w->LDbank(), {145, 38, 350, 608}, {}},
        {w->StaticText2(), {145, 19, 117, 16}, "Contents:"},
        {w->StaticText3(), {10, 19, 125, 16}, "Include in SysEx File:"},
        {w->ButClose(), {352, 653, 143, 24}, "Save Selected Banks"},
        {w->StatC(), {11, 3, 655, 14}, "-"},
        {w->ContList(), {140, 39, 346, 605}, {}},
    };
    for (const auto& p : placed) {
        // The object name is streamed with a failure so the message says which control is out of
        // place.
        EXPECT_EQ(p.control->geometry(), p.place) << p.control->objectName().toStdString();
        if (auto* l = qobject_cast<QLabel*>(p.control)) EXPECT_EQ(l->text(), p.text);
        if (auto* b = qobject_cast<QAbstractButton*>(p.control)) EXPECT_EQ(b->text(), p.text);
    }
    EXPECT_TRUE(w->ButClose()->isDefault());
    // Both lists stay hidden until a bank toggle is switched on.
    EXPECT_FALSE(w->LDbank()->isVisible());
    EXPECT_FALSE(w->ContList()->isVisible());
    // A program saver offers four bank rows, a combo saver one.
    const int n = kind == CollectionKind::Program ? 4 : 1;
    for (int i = 0; i < n; ++i) {
        // Rows step 19 pixels down from the contents list's top, so row 2 sits at the list's y
        // plus 38.
        const int top = w->ContList()->y() + 19 * i;
        // The fourth row alone sits one pixel further left, for its toggle and for its count
        // beside it.
        EXPECT_EQ(w->PushL(i)->geometry(), QRect(i == 3 ? 10 : 11, top, 80, 17));
        EXPECT_EQ(w->NoP(i)->geometry(), QRect(i == 3 ? 99 : 100, top, 35, 17)) << "level with its toggle";
        EXPECT_EQ(w->PushL(i)->text(),
                  kind == CollectionKind::Program ? QString("BANK %1").arg(QChar('A' + i)) : "COMBO BANK");
        EXPECT_EQ(w->PushL(i)->font().pixelSize(), 10);
        EXPECT_FALSE(w->PushL(i)->isChecked());
        EXPECT_TRUE(w->PushL(i)->isVisible());
        EXPECT_FALSE(w->NoP(i)->isVisible());
    }
    // Rows past the kind's count are never made, and the accessor gives nullptr for them.
    for (int i = n; i < 4; ++i) EXPECT_EQ(w->PushL(i), nullptr);
    w->resize(900, 900);
    // Lets the resize events run before the controls are measured.
    QApplication::processEvents();
    EXPECT_EQ(w->ButClose()->geometry(), QRect(352, 653, 143, 24)) << "resizing moves nothing";
    w->resize(300, 300);
    QApplication::processEvents();
    // A 300 by 300 request is held at the minimum of 500 by 680.
    EXPECT_EQ(w->size(), QSize(500, 680));
}

// One click shows the bank list filled with 128 rows; a second click empties the model and sets
// its source bank back to -1.
TEST_P(SaverWindow, TogglesFlipOnlyThroughTheModel) {
    auto* w = open(GetParam());
    w->PushL(0)->click();
    EXPECT_TRUE(w->PushL(0)->isChecked());
    EXPECT_TRUE(w->LDbank()->isVisible());
    EXPECT_EQ(w->LDbank()->model()->rowCount(), 128);
    w->PushL(0)->click();
    EXPECT_FALSE(w->PushL(0)->isChecked());
    EXPECT_FALSE(w->LDbank()->isVisible());
    EXPECT_EQ(w->LDbank()->model()->rowCount(), 0);
    EXPECT_EQ(w->model().source_Bank, -1);
}

TEST_P(SaverWindow, KeysAndClosing) {
    const auto kind = GetParam();
    // The note hook counts only "z" as a played note, so Z should be accepted and Q passed on.
    Key_Play_Module::hooks.PlayNoteON = [](const std::string& k, bool) { return k == "z"; };
    // A QPointer goes null when the window is deleted, which is how the closing is seen.
    QPointer<SysexSaverWindow> w = open(kind);
    // Home is accepted without any help from the note hook.
    EXPECT_TRUE(key(w, Qt::Key_Home));
    EXPECT_TRUE(key(w, Qt::Key_Z, "z"));
    EXPECT_FALSE(key(w, Qt::Key_Q, "q"));
    EXPECT_TRUE(key(w, Qt::Key_Escape));
    // Escape only schedules the deletion, so the posted deletions must run before the pointer can
    // be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());

    // FileQuit closes only the saver; the accessor then makes a fresh one.
    QPointer<SysexSaverWindow> again = open(kind);
    ASSERT_FALSE(again.isNull());
    // Switched on here, so the later fresh window can show it does not inherit this state.
    again->PushL(0)->click();
    // The other kind's saver is opened as well, to show that FileQuit sent with this window's menu
    // key leaves it standing.
    const auto other = kind == CollectionKind::Program ? CollectionKind::Combo : CollectionKind::Program;
    QPointer<SysexSaverWindow> o = open(other);
    EXPECT_TRUE(MenuHandlers::Dispatch("FileQuit", again->menuKey()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(again.isNull());
    EXPECT_FALSE(o.isNull());
    auto* fresh = open(kind);
    ASSERT_NE(fresh, nullptr);
    // The fresh window starts with its toggles off, so nothing was carried over from the one
    // FileQuit closed.
    EXPECT_FALSE(fresh->PushL(0)->isChecked());

    // "Save Selected Banks" with nothing chosen: the message, and the window goes.
    QPointer<SysexSaverWindow> last = fresh;
    // Every toggle on the fresh window is off, so this is the save with no bank chosen.
    last->ButClose()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"No Banks selected!"});
    EXPECT_TRUE(last.isNull());
}

// Instances are named "Program" and "Combo" rather than by index, so failures read by kind.
INSTANTIATE_TEST_SUITE_P(BothSavers, SaverWindow, ::testing::Values(CollectionKind::Program, CollectionKind::Combo),
                         [](const auto& info) {
                             return std::string(info.param == CollectionKind::Program ? "Program" : "Combo");
                         });

}  // namespace
}  // namespace vx

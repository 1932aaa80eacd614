// The import dialog offscreen, with real records on the loopback: its opening
// state, the combo bank, the list colours, keys going to the note player,
// and OK, Return, Cancel, Escape and the close box.
#include "editor/ui/import_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <cstdio>

#include "app/ui/notice_subscription.h"
#include "editor/import_v.h"
#include "performance/key_play_module.h"
#include "support/editor_fixture.h"
#include "support/ui/paint_probe.h"
#include "support/ui/qt_application.h"
#include "support/wire_messages.h"
#include "widgets/prefer_module.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;
using test::counting;

void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
// Latin-1 so names compare byte for byte as std::string.
std::string text(const QString& s) { return s.toLatin1().toStdString(); }

class ImportDialogWindow : public test::EditorTest {
protected:
    // The Qt application must exist before the editor fixture starts. Every program and combo slot
    // gets distinct counting data and a 16-letter wide name. The clock is then advanced and the
    // log cleared, so no setup traffic is counted.
    void SetUp() override {
        test::ensureQtApplication();
        EditorTest::SetUp();
        Prefer_Module::IntColors();
        shows_ = ImportDialog::listenForShow();
        for (long long b = 0; b < 4; ++b)
            for (long long i = 0; i < 128; ++i) {
                T4_Program* p = DM::bankProgram(b, i);
                p->SetData(counting(400, static_cast<std::uint8_t>(30 + b + i)));
                p->SetName("MMMMMMMMMMMMMMMM");
            }
        for (long long i = 0; i < 128; ++i) {
            DM::bankCombo(i)->SetData(counting(1024, static_cast<std::uint8_t>(70 + i)));
            DM::bankCombo(i)->SetName("WWWWWWWWWWWWWWWW");
        }
        clock.advance(2000);
        midi.clearLog();
    }
    // The dialog is deleted and flushed before the show subscription is dropped.
    void TearDown() override {
        delete ImportDialog::current();
        settle();
        shows_.reset();
        EditorTest::TearDown();
    }

    // Layer_ID is set to the base before showing. layerShown gets true only for bases below 512:
    // 200 passes true, while 768 and 1024 pass false.
    ImportDialog* open(int base = 200) {
        PM::Layer_ID = base;
        ImportV::ShowME(base, ImportV::layerShown(base < 512));
        ImportDialog* d = ImportDialog::current();
        EXPECT_NE(d, nullptr);
        return d;
    }

    // Advances virtual time by 2 s so queued sends finish, then counts every message since the log
    // was last cleared.
    std::size_t messages() {
        clock.advance(2000);
        return test::sentMessages(midi).size();
    }

    // Clicks the middle of the row's name column.
    static void click(ImportList* list, int row) {
        const QRect cell = list->visualRect(list->model()->index(row, 1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
    static std::vector<long long> selected(ImportList* list) {
        std::vector<long long> rows;
        for (const auto& i : list->selectionModel()->selectedRows()) rows.push_back(i.row());
        return rows;
    }

    std::unique_ptr<NoticeSubscription> shows_;
};

TEST_F(ImportDialogWindow, OpensOnProgramBankOneWithTheTwoLayerButtonsAndSendsNothing) {
    DM::bankProgram(0, 1)->SetName("\xE9l\xE8ve & co");
    ImportDialog* d = open();
    EXPECT_EQ(d->windowTitle(), "Import");
    EXPECT_EQ(d->size(), QSize(494, 300));
    EXPECT_EQ(d->minimumSize(), d->maximumSize());
    EXPECT_EQ(d->ComboB()->currentText(), "Program Bank 1");
    EXPECT_EQ(d->ComboB()->count(), 5);
    EXPECT_EQ(d->ComboB()->itemText(4), "Combo Bank");
    ImportList* list = d->PCombo();
    ASSERT_EQ(list->rowCount(), 128);
    EXPECT_EQ(list->item(0, 0)->text(), "A001");
    EXPECT_EQ(list->item(127, 0)->text(), "A128");
    // The name is 10 characters, and six spaces pad it to 16.
    EXPECT_EQ(list->item(1, 1)->text(), QString::fromUtf8("\u00E9l\u00E8ve & co      "));
    EXPECT_EQ(list->geometry(), QRect(94, 35, 272, 245));
    // The combo list is kept outside the dialog's rectangle until the combo bank is chosen.
    EXPECT_FALSE(d->rect().intersects(d->CCombo()->geometry())) << "the combo list waits out of the window";
    EXPECT_TRUE(selected(list).empty());
    EXPECT_EQ(d->PVC(0)->text(), "Layer A");
    EXPECT_EQ(d->PVC(1)->text(), "Layer B");
    EXPECT_FALSE(d->PVC(2)->isVisible());
    EXPECT_FALSE(d->PVC(3)->isVisible());
    EXPECT_EQ(d->OK()->geometry(), QRect(394, 258, 80, 20));
    EXPECT_TRUE(d->OK()->isDefault());
    EXPECT_EQ(d->Cancel()->geometry(), QRect(394, 229, 80, 20));
    EXPECT_EQ(d->OK()->font().pixelSize(), 11);

    // The fourth bank relabels the rows D001 to D128 and sends nothing.
    d->ComboB()->setCurrentIndex(3);
    EXPECT_EQ(list->item(127, 0)->text(), "D128");
    EXPECT_EQ(messages(), 0u);
}

TEST_F(ImportDialogWindow, TheComboBankListsItsCombosWithFourVoiceButtonsAndNoSelection) {
    ImportDialog* d = open(768);
    // One click on a program row sends exactly one message.
    click(d->PCombo(), 4);
    ASSERT_EQ(messages(), 1u);

    d->ComboB()->setCurrentIndex(4);

    ImportList* list = d->CCombo();
    EXPECT_EQ(list->geometry(), QRect(94, 33, 272, 245));
    // The program list is moved to kOutOfView rather than hidden.
    EXPECT_EQ(d->PCombo()->x(), ImportDialog::kOutOfView);
    ASSERT_EQ(list->rowCount(), 128);
    EXPECT_EQ(list->item(0, 0)->text(), "001");
    EXPECT_EQ(list->item(127, 0)->text(), "128");
    EXPECT_EQ(text(list->item(5, 1)->text()), "WWWWWWWWWWWWWWWW");
    EXPECT_TRUE(selected(list).empty());
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(d->PVC(i)->isVisible());
        EXPECT_EQ(text(d->PVC(i)->text()), "Voice " + std::to_string(i + 1));
    }
    // Switching banks adds no message to the one from the click.
    EXPECT_EQ(messages(), 1u);

    // Back to a program bank: its list comes back filled anew, without a selection.
    d->ComboB()->setCurrentIndex(0);
    EXPECT_EQ(d->PCombo()->x(), 94);
    EXPECT_TRUE(selected(d->PCombo()).empty());
    EXPECT_FALSE(d->PVC(2)->isVisible());
    EXPECT_EQ(messages(), 1u);
}

TEST_F(ImportDialogWindow, ListCellsShowTheGridColours) {
    ImportDialog* d = open();
    QImage programs = d->grab().toImage();
    ImportList* p = d->PCombo();
    auto cellIn = [&](ImportList* list, int row, int column) {
        QRect r = list->visualRect(list->model()->index(row, column));
        // The cell is mapped from viewport to dialog coordinates, then clipped to the visible
        // viewport, so only painted pixels are counted.
        r.translate(list->viewport()->mapTo(d, QPoint(0, 0)));
        return r.intersected(list->viewport()->geometry().translated(list->mapTo(d, QPoint(0, 0))));
    };
    const QRect number = cellIn(p, 2, 0);
    const QRect name = cellIn(p, 2, 1);
    // The number cell is mostly 0x0A0A0A and holds some 0xF0BC20 but no 0xEEEEEE. The name cell is
    // the reverse.
    EXPECT_GT(test::countOf(programs, 0x0A0A0A, number), number.width() * number.height() / 3);
    EXPECT_GT(test::countOf(programs, 0xF0BC20, number), 0);
    EXPECT_EQ(test::countOf(programs, 0xEEEEEE, number), 0);
    EXPECT_GT(test::countOf(programs, 0xEEEEEE, name), 0);
    EXPECT_EQ(test::countOf(programs, 0xF0BC20, name), 0);

    d->ComboB()->setCurrentIndex(4);
    const QImage combos = d->grab().toImage();
    const QRect combo = cellIn(d->CCombo(), 2, 1);
    EXPECT_GT(test::countOf(combos, 0x0A0A0A, combo), combo.width() * combo.height() / 3);
    EXPECT_GT(test::countOf(combos, 0x00FFFF, combo), 0);
}

// Escape too: it presses no button, and the dialog stays with its import.
TEST_F(ImportDialogWindow, KeysGoToTheNotePlayerButReturn) {
    std::vector<std::string> played;
    // The hook reports only z as played, so only z should leave its event accepted.
    Key_Play_Module::hooks.PlayNoteON = [&](const std::string& key, bool) {
        played.push_back(key);
        return key == "z";
    };
    ImportDialog* d = open();
    click(d->PCombo(), 3);
    ASSERT_EQ(messages(), 1u);
    const Bytes imported = *DM::T4_PRGE[0].Data;
    struct Row {
        const char* what;
        int key;
        const char* text;
        bool accepted;
    };
    const Row rows[] = {
        {"a note key", Qt::Key_Z, "z", true},
        {"a key the player does not use", Qt::Key_Q, "q", false},
        {"Escape", Qt::Key_Escape, "\x1b", false},
    };
    // Each key reaches the player with its text, and the event's acceptance follows the player's
    // answer.
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        played.clear();
        QKeyEvent e(QEvent::KeyPress, r.key, Qt::NoModifier, QString::fromLatin1(r.text));
        QApplication::sendEvent(d, &e);
        EXPECT_EQ(played, std::vector<std::string>{r.text});
        EXPECT_EQ(e.isAccepted(), r.accepted);
    }
    // A letter typed at the list moves no selection.
    QTest::keyClick(d->PCombo(), Qt::Key_A);
    QTest::keyClick(d->PCombo(), Qt::Key_M);
    settle();
    EXPECT_EQ(ImportDialog::current(), d);
    // Typed letters must not move the selection, which stays on row 3.
    EXPECT_EQ(selected(d->PCombo()), std::vector<long long>{3});
    EXPECT_EQ(*DM::T4_PRGE[0].Data, imported);
    EXPECT_EQ(messages(), 1u);
}

TEST_F(ImportDialogWindow, OkAndTheCloseBoxKeepTheImportAndCancelRestoresAndSendsOnce) {
    struct Row {
        const char* what;
        void (*leave)(ImportDialog*);
        bool restores;
    };
    const Row rows[] = {
        {"OK", [](ImportDialog* d) { d->OK()->click(); }, false},
        {"the close box", [](ImportDialog* d) { d->close(); }, false},
        {"Return", [](ImportDialog* d) { QTest::keyClick(d, Qt::Key_Return); }, false},
        {"Cancel", [](ImportDialog* d) { d->Cancel()->click(); }, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        midi.clearLog();
        // The slot is reset before every row, so the opening data differs from what the import
        // loads.
        DM::T4_PRGE[0].SetData(counting(400, 0));
        const Bytes opening = *DM::T4_PRGE[0].Data;
        ImportDialog* d = open();
        click(d->PCombo(), 3);
        click(d->PCombo(), 9);
        d->PVC(1)->click();
        // Two row clicks and one layer button send three messages.
        ASSERT_EQ(messages(), 3u);
        const Bytes imported = *DM::T4_PRGE[0].Data;

        r.leave(d);
        settle();

        EXPECT_EQ(ImportDialog::current(), nullptr);
        EXPECT_EQ(ImportV::current(), nullptr);
        // Only Cancel puts the opening data back, and it sends one more message to do so, four in
        // all.
        EXPECT_EQ(*DM::T4_PRGE[0].Data, r.restores ? opening : imported);
        EXPECT_EQ(messages(), r.restores ? 4u : 3u);
    }
    // Opened again, it starts afresh.
    ImportDialog* d = open();
    EXPECT_EQ(d->ComboB()->currentIndex(), 0);
    EXPECT_TRUE(selected(d->PCombo()).empty());
    EXPECT_EQ(ImportV::current()->Selected, -1);
}

TEST_F(ImportDialogWindow, FillTimeAndRowChangeToLastByteArePrinted) {
    ImportDialog* d = open(1024);
    QElapsedTimer t;
    t.start();
    d->ComboB()->setCurrentIndex(2);
    // The fill time is wall time, while the message end is on the virtual clock.
    const auto fillUs = t.nsecsElapsed() / 1000;
    const auto start = clock.nowMs();
    click(d->PCombo(), 5);
    clock.advance(2000);
    const auto sent = test::sentMessages(midi);
    ASSERT_EQ(sent.size(), 1u);
    std::printf("[ import ] 128 rows filled in %lld us; a row change reached the last byte after %lld ms (virtual)\n",
                static_cast<long long>(fillUs), static_cast<long long>(sent[0].end - start));
}

}  // namespace
}  // namespace vx

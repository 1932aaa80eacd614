// The write dialogs offscreen, with the simulated instrument on the loopback
// and virtual time: the write road from the request to OK, the page switch,
// the refill on every activation, OK on both pages, sizing, keys, and the
// phantom lists given back when the dialog goes.
#include "files/ui/write_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "app/ui/notice_subscription.h"
#include "files/write_dialogs.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "params/program_module.h"
#include "performance/key_play_module.h"
#include "phantom/ui/phan_bank_list.h"
#include "support/fake_phantom_list.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/ui/input_events.h"
#include "support/ui/paint_probe.h"
#include "support/ui/qt_application.h"
#include "support/wire_messages.h"
#include "transfer/transmit_support.h"
#include "widgets/ui/list_box_class.h"
#include "widgets/ui/list_box_rows.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace TS = Transmit_Support;
using test::counting;

// The exact message expected first on the wire when the write road asks the instrument for its
// program.
const Bytes kProgramRequest{0xF0, 0x01, 0x26, 0x06, 0xF7};

// Closed dialogs are deleted later; flushing the posted deletions makes current() reflect the
// close at once.
void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Fills every instrument bank slot and combo with seeded blocks, gives the editor buffers names
// and categories, sets the current bank 1, program 9 and combo 127, and makes two-bank phantom
// collections of both kinds.
class WriteDialogWindows : public test::IntakeFixture {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        IntakeFixture::SetUp();
        // The write targets are installed so the transmit road can open the dialogs.
        vx::WriteDialogs::installTargets();
        shows_ = vx::WriteDialogs::listenForShow();
        for (long long b = 0; b < 4; ++b)
            for (long long i = 0; i < 128; ++i)
                DM::bankProgram(b, i)->SetData(counting(400, static_cast<std::uint8_t>(i)));
        for (long long i = 0; i < 128; ++i) DM::bankCombo(i)->SetData(counting(1024, static_cast<std::uint8_t>(i)));
        DM::T4_PRGE[0].SetData(counting(400, 3));
        // Padded on purpose: the dialogs are expected to show it trimmed, as "Editor P".
        DM::T4_PRGE[0].SetName("  Editor P ");
        DM::T4_PRGE[0].SetCat(5);
        DM::T4_CMBE.SetData(counting(1024, 4));
        DM::T4_CMBE.SetName("Editor C");
        DM::T4_CMBE.SetCat(6);
        Program_Module::Cur_SBn = 1;
        Program_Module::Cur_SPr = 9;
        Program_Module::Cur_CPr = 127;
        makeCollection(FileH::Ph_P, 2);
        makeCollection(FileH::Ph_C, 2);
    }
    void TearDown() override {
        // Deletes whichever write dialog is still open, then flushes the deletions its close may
        // have posted.
        delete WriteProgramDialog::current();
        delete WriteComboDialog::current();
        settle();
        shows_.reset();
        IntakeFixture::TearDown();
    }

    template <class Collection>
    static void makeCollection(std::unique_ptr<Collection>& global, int banks) {
        // Replaces the global with a new active collection; with banks set to 0 it has no banks at
        // all.
        global = std::make_unique<Collection>();
        global->ACTIVE = true;
        using Record = typename Collection::Record;
        for (int b = 0; b < banks; ++b) {
            Bytes data;
            for (int i = 0; i < 128; ++i) {
                Record r;
                // Seed b + i makes each bank's entries differ from the same slot in the other
                // banks.
                r.SetData(counting(Collection::kRecordSize, static_cast<std::uint8_t>(b + i)));
                r.SetName("b" + std::to_string(b) + " e" + std::to_string(i));
                // The records are joined into one block, which is added as a whole bank named
                // "Bank <b>".
                data.insert(data.end(), r.Data->begin(), r.Data->end());
            }
            global->add_Bank(data, "Bank " + std::to_string(b));
        }
    }

    // The instrument's own edit program, different from the editor's.
    void instrumentHolds(const std::string& name, int category) {
        // Seed 11 makes the instrument's copy differ from the editor's, which uses seed 3.
        T4_Program p;
        p.SetData(counting(400, 11));
        p.SetName(name);
        p.SetCat(category);
        // Kept as the instrument's edit program, the one a dump request hands back.
        instrument->programEdit = test::InstrumentCore::asKept(*p.Data);
    }

    template <class Dialog>
    static Dialog* opened() {
        // Activation refills the pages, and offscreen nothing activates the window, so the call is
        // made directly.
        Dialog* d = Dialog::ShowMe();
        d->Event_Activate();
        return d;
    }

    std::unique_ptr<NoticeSubscription> shows_;
};

// Latin-1 text so labels compare against plain std::string values.
std::string text(const QString& s) { return s.toLatin1().toStdString(); }

TEST_F(WriteDialogWindows, TheWriteRoadOpensTheDialogOverTheFetchedSoundAndOkWritesToTheChosenSlot) {
    instrumentHolds(" Fetched ", 9);
    midi.clearLog();
    // The request goes out at once, but the dialog waits for the reply.
    TS::req_DUMP_P_toWRITE();
    EXPECT_EQ(test::sentMessages(midi).at(0).bytes, kProgramRequest);
    EXPECT_EQ(WriteProgramDialog::current(), nullptr);
    // 200 ms of virtual time lets the simulated instrument answer and the intake finish.
    clock.advance(200);
    // The intake has returned, and the dialog waits for the user.
    WriteProgramDialog* d = WriteProgramDialog::current();
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->isModal());
    // The fetched sound has replaced the editor's program buffer, its name stored trimmed.
    EXPECT_EQ(DM::T4_PRGE[0].trimName(), "Fetched");
    // Making the dialog active runs the activation refill that fills both pages.
    QApplication::setActiveWindow(d);
    EXPECT_EQ(text(d->windowTitle()), "Write Program to Zezu4");
    // Both pages show the same name and category, though only one is visible.
    for (WritePageBase* page : std::initializer_list<WritePageBase*>{d->WriteProg(), d->WritePhan()}) {
        EXPECT_EQ(text(page->sper()->text()), "Fetched");
        EXPECT_EQ(page->categX(), 9);
        EXPECT_EQ(text(page->Categ()->text()), "Cat9");
    }
    EXPECT_TRUE(d->WriteProg()->isVisible());
    EXPECT_FALSE(d->WritePhan()->isVisible());
    // The lists preselect the current bank 1 and program 9 from the fixture.
    EXPECT_EQ(d->WriteProg()->bankRows()->selectedIndex(), 1);
    EXPECT_EQ(d->WriteProg()->slotRows().selectedIndex(), 9);

    midi.clearLog();
    d->WriteProg()->slotRows().selectRow(20);
    QTest::mouseClick(d->oks(), Qt::LeftButton);
    const auto sent = test::sentMessages(midi);
    ASSERT_EQ(sent.size(), 1u);
    // Only the first six bytes are compared; the message ends its header part with the chosen slot
    // number 20.
    EXPECT_EQ(Bytes(sent[0].bytes.begin(), sent[0].bytes.begin() + 6), (Bytes{0xF0, 0x01, 0x26, 0x02, 0x01, 20}));
    // The editor's copy of the written slot takes the fetched sound as well.
    EXPECT_EQ(DM::bankProgram(1, 20)->trimName(), "Fetched");
    EXPECT_EQ(WriteProgramDialog::current(), nullptr);
}

// With no reply the road waits 1000 ms: at 999 nothing is open, and one more millisecond brings
// the warning and the dialog.
TEST_F(WriteDialogWindows, WithTheInstrumentSilentTheDialogOpensOverTheEditorsOwnSoundAfterTheTimeOut) {
    instrument->silent = true;
    TS::req_DUMP_P_toWRITE();
    clock.advance(999);
    EXPECT_EQ(WriteProgramDialog::current(), nullptr);
    clock.advance(1);
    EXPECT_EQ(dialogs.messages(), std::vector<std::string>{"Check connection."});
    WriteProgramDialog* d = WriteProgramDialog::current();
    ASSERT_NE(d, nullptr);
    // Activation is needed for the pages to take the editor's own program name.
    d->Event_Activate();
    EXPECT_EQ(text(d->WriteProg()->sper()->text()), "Editor P");
    // A second show brings back the same dialog.
    TS::programTargets.showWriteDialog();
    EXPECT_EQ(WriteProgramDialog::current(), d);
}

TEST_F(WriteDialogWindows, ThePageChoiceOutlivesTheDialogAndTheButtonsSwitchWithoutRefilling) {
    // One row per dialog kind: how to open it, its two titles, the bank button's text and the name
    // an activation refills from the editor.
    struct Row {
        const char* kind;
        std::function<QDialog*()> open;
        const char* title;
        const char* phantomTitle;
        const char* banks;
        std::string name;
    };
    const std::vector<Row> rows{
        {"program", [] { return opened<WriteProgramDialog>(); }, "Write Program to Zezu4",
         "Write Program to Phantom Banks", "BANKS", "Editor P"},
        {"combo", [] { return opened<WriteComboDialog>(); }, "Write Combo to Zezu4", "Write Combo to Phantom Banks",
         "BANK", "Editor C"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.kind);
        QDialog* d = r.open();
        // The controls are found by object name, since the table treats both dialogs only as
        // QDialog.
        auto* banks = d->findChild<QPushButton*>("But_BANKS");
        auto* phantom = d->findChild<QPushButton*>("But_PHANTOM");
        auto* prog = d->findChild<WritePageBase*>("WriteProg");
        auto* phan = d->findChild<WritePageBase*>("WritePhan");
        ASSERT_TRUE(banks && phantom && prog && phan);
        EXPECT_EQ(text(banks->text()), r.banks);
        EXPECT_EQ(text(d->windowTitle()), r.title);
        // Pages sit 30 pixels below the top, under the strip holding the page buttons.
        EXPECT_EQ(prog->geometry().topLeft(), QPoint(0, 30));

        QTest::mouseClick(phantom, Qt::LeftButton);
        EXPECT_EQ(text(d->windowTitle()), r.phantomTitle);
        EXPECT_EQ(phan->geometry().topLeft(), QPoint(0, 30));
        // The hidden page is both hidden and parked at x = -2000.
        EXPECT_EQ(prog->x(), -2000);
        EXPECT_FALSE(prog->isVisible());
        EXPECT_TRUE(phan->isVisible());
        // Cancel closes; flushing the deletion makes the next open build a new dialog.
        QTest::mouseClick(d->findChild<QPushButton*>("scl"), Qt::LeftButton);
        settle();

        // The next opening shows the phantom page.
        d = r.open();
        banks = d->findChild<QPushButton*>("But_BANKS");
        prog = d->findChild<WritePageBase*>("WriteProg");
        phan = d->findChild<WritePageBase*>("WritePhan");
        EXPECT_EQ(text(d->windowTitle()), r.phantomTitle);
        EXPECT_TRUE(phan->isVisible());
        // Typed names stay through the switch, and go at the next activation.
        prog->sper()->setText("typed");
        QTest::mouseClick(banks, Qt::LeftButton);
        EXPECT_EQ(text(d->windowTitle()), r.title);
        EXPECT_TRUE(prog->isVisible());
        EXPECT_EQ(text(prog->sper()->text()), "typed");
        QTest::mouseClick(d->findChild<QPushButton*>("But_PHANTOM"), Qt::LeftButton);
        QTest::mouseClick(banks, Qt::LeftButton);
        // Deactivating and reactivating runs the refill, which replaces the typed name with the
        // editor's.
        QApplication::setActiveWindow(nullptr);
        QApplication::setActiveWindow(d);
        EXPECT_EQ(text(prog->sper()->text()), r.name);
        d->close();
        settle();
    }
}

TEST_F(WriteDialogWindows, OkClosesOnlyAfterAWriteOrStoreThatTookPlace) {
    // Per case: which page OK acts on, what is changed before OK, whether the dialog closes, how
    // many messages go out, and whether slot 3 of bank 1 gets the program.
    struct Row {
        const char* what;
        bool phantomPage;
        std::function<void(WriteProgramDialog&)> prepare;
        bool closes;
        std::size_t sent;  // messages on the wire
        bool stored;       // slot 3 of phantom bank 1 holds the edit program
    };
    const std::vector<Row> rows{
        {"phantom page in the factory view", true,
         [](WriteProgramDialog& d) {
             // The factory view still takes the store, and OK must leave the flag as it was set
             // here.
             FileH::Ph_P->ACTIVE = false;
             d.WritePhan()->bankRows().selectRow(1);
             d.WritePhan()->slotRows().selectRow(3);
         },
         true, 0, true},
        {"phantom page without a slot", true, [](WriteProgramDialog& d) { d.WritePhan()->slotRows().selectRow(-1); },
         false, 0, false},
        {"phantom page over a collection without banks", true,
         [](WriteProgramDialog& d) {
             // The collection is swapped for an empty one, so its page choice is set again and the
             // pages are refilled over it.
             makeCollection(FileH::Ph_P, 0);
             FileH::Ph_P->WRITE_TYPE = true;
             d.Event_Activate();
         },
         false, 0, false},
        {"instrument page", false, [](WriteProgramDialog&) {}, true, 1, false},
        {"instrument page with its slot cleared", false,
         [](WriteProgramDialog& d) { d.WriteProg()->slotRows().selectRow(-1); }, false, 0, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // Each case starts from a fresh two-bank collection, since earlier cases change or replace
        // it.
        makeCollection(FileH::Ph_P, 2);
        FileH::Ph_P->WRITE_TYPE = r.phantomPage;
        FileH::Ph_P->phan_BANK = 1;
        FileH::Ph_P->phan_PROG = 3;
        WriteProgramDialog* d = opened<WriteProgramDialog>();
        r.prepare(*d);
        // Read after prepare, because that is the state OK must leave untouched.
        const bool active = FileH::Ph_P->ACTIVE;
        const Bytes before = FileH::Ph_P->get_prgData(1, 3);
        midi.clearLog();
        d->oks_Action();
        settle();
        EXPECT_EQ(WriteProgramDialog::current() == nullptr, r.closes);
        EXPECT_EQ(test::sentMessages(midi).size(), r.sent);
        EXPECT_EQ(FileH::Ph_P->ACTIVE, active);
        // No case puts up a message, whether OK writes or not.
        EXPECT_TRUE(dialogs.messages().empty());
        if (r.stored) {
            T4_Program expected = DM::T4_PRGE[0];
            // The stored entry is the editor's program with its name trimmed, as the page showed
            // it.
            expected.SetName("Editor P");
            EXPECT_EQ(FileH::Ph_P->get_prgData(1, 3), expected.GetData());
        } else if (FileH::Ph_P->uCount() >= 1) {
            EXPECT_EQ(FileH::Ph_P->get_prgData(1, 3), before);
        }
        // Deletes the dialog in the cases where OK left it open.
        delete WriteProgramDialog::current();
        settle();
    }
}

TEST_F(WriteDialogWindows, AFailedStoreLeavesTheDialogOpenForASecondChoice) {
    // Bank 0 is chosen; the first OK has no slot and must fail, and the second, with slot 7, must
    // store.
    FileH::Ph_P->WRITE_TYPE = true;
    FileH::Ph_P->phan_BANK = 0;
    WriteProgramDialog* d = opened<WriteProgramDialog>();
    d->WritePhan()->slotRows().selectRow(-1);
    d->WritePhan()->sper()->setText("Second try");
    d->oks_Action();
    ASSERT_EQ(WriteProgramDialog::current(), d);
    // The failed OK keeps the typed name, so the second try stores it.
    EXPECT_EQ(text(d->WritePhan()->sper()->text()), "Second try");
    d->WritePhan()->slotRows().selectRow(7);
    d->oks_Action();
    settle();
    EXPECT_EQ(WriteProgramDialog::current(), nullptr);
    T4_Program stored;
    // The stored bytes are read back through a program record to get at its name.
    stored.SetData(FileH::Ph_P->get_prgData(0, 7));
    EXPECT_EQ(stored.trimName(), "Second try");
}

TEST_F(WriteDialogWindows, ThePagesTakeTheContentHeightBelowTheirTopAfterEveryResizeAndOnceAfterOpening) {
    WriteProgramDialog* d = opened<WriteProgramDialog>();
    // The width is fixed at 500, and the height may run from 290 to 32000.
    EXPECT_EQ(d->width(), 500);
    EXPECT_EQ(d->minimumSize(), QSize(500, 290));
    EXPECT_EQ(d->maximumSize(), QSize(500, 32000));
    for (int h : {290, 32000, 554}) {
        d->resize(700, h);
        EXPECT_EQ(d->width(), 500);
        // Each page takes the height less the 30-pixel button strip: at 554 that is 524.
        EXPECT_EQ(d->WriteProg()->height(), h - 30) << h;
        EXPECT_EQ(d->WritePhan()->height(), h - 30) << h;
    }
    // The one layout 100 ms after opening.
    d->WriteProg()->resize(409, 100);
    clock.advance(99);
    EXPECT_EQ(d->WriteProg()->height(), 100);
    clock.advance(1);
    // At 100 ms the page is laid out again to 554 − 30 = 524.
    EXPECT_EQ(d->WriteProg()->height(), 524);
    EXPECT_EQ(d->WriteProg()->slotRows().rowCount(), 128);
    // 16 rows of 22 pixels plus 2 for the frame is 354.
    EXPECT_EQ(d->WriteProg()->Combo_PRG()->height(), 16 * 22 + 2);  // whole rows below the banks at 524
}

TEST_F(WriteDialogWindows, KeysNoFieldTakesGoToTheNotePlayerAndEscapeDoesNotClose) {
    std::vector<std::string> played;
    // Records every key handed to the note player and accepts only "z".
    Key_Play_Module::hooks.PlayNoteON = [&](const std::string& key, bool) {
        played.push_back(key);
        return key == "z";
    };
    WriteProgramDialog* d = opened<WriteProgramDialog>();
    struct Row {
        const char* what;
        QWidget* target;
        int key;
        const char* text;
        std::vector<std::string> played;
        bool accepted;
    };
    // Keys on a list go to the note player, keys in the name field stay there and never reach it,
    // and Escape reaches the player unaccepted.
    const std::vector<Row> rows{
        {"a note key on a list", d->WriteProg()->Combo_PRG(), Qt::Key_Z, "z", {"z"}, true},
        {"another key on a list", d->WriteProg()->Combo_PRG(), Qt::Key_Q, "q", {"q"}, false},
        {"a note key in the name field", d->WriteProg()->sper(), Qt::Key_Z, "z", {}, true},
        {"Escape", d, Qt::Key_Escape, "\x1b", {"\x1b"}, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        played.clear();
        QKeyEvent e(QEvent::KeyPress, r.key, Qt::NoModifier, QString::fromLatin1(r.text));
        QApplication::sendEvent(r.target, &e);
        EXPECT_EQ(played, r.played);
        EXPECT_EQ(e.isAccepted(), r.accepted);
    }
    settle();
    // The Escape press above did not close the dialog.
    EXPECT_EQ(WriteProgramDialog::current(), d);
}

// However it closes: Escape, which presses no button, leaves it open and bound.
TEST_F(WriteDialogWindows, ClosingGivesTheCollectionBackToTheListsBoundBefore) {
    // The three ways the dialog can close, each checked in both views.
    const std::pair<const char*, void (*)(WriteProgramDialog*)> closes[] = {
        {"OK", [](WriteProgramDialog* d) { d->oks_Action(); }},
        {"Cancel", [](WriteProgramDialog* d) { d->scl()->click(); }},
        {"the close box", [](WriteProgramDialog* d) { test::closeAsTheWindowManager(d); }},
    };
    for (const auto& [how, close] : closes)
        for (bool active : {true, false}) {
            SCOPED_TRACE(std::string(how) + (active ? ", phantom view" : ", factory view"));
            auto& c = *FileH::Ph_P;
            c.ACTIVE = active;
            c.phan_BANK = 0;
            c.phan_PROG = 2;
            test::FakePhantomHost<Phantom_P_Class> window(c);
            window.open(c);
            // Set after the host is bound, so the dialog opens on the phantom page and takes the
            // collection's lists.
            c.WRITE_TYPE = true;
            WriteProgramDialog* d = opened<WriteProgramDialog>();
            // While open, the collection's bank list is the dialog's.
            EXPECT_EQ(c.LIST_BANK(), &d->WritePhan()->bankRows());
            d->WritePhan()->bankRows().selectRow(1);
            d->WritePhan()->slotRows().selectRow(5);
            // Escape presses no button, so the dialog stays open and keeps the collection bound.
            QTest::keyClick(d, Qt::Key_Escape);
            settle();
            ASSERT_EQ(WriteProgramDialog::current(), d);
            EXPECT_EQ(c.LIST_BANK(), &d->WritePhan()->bankRows());
            close(d);
            settle();
            ASSERT_EQ(WriteProgramDialog::current(), nullptr);
            // After closing, the collection points at the host window's lists again.
            EXPECT_EQ(c.LIST_BANK(), &window.banks);
            EXPECT_EQ(c.LIST_PROG(), &window.entries);
            // A list operation now reaches the window's lists alone.
            c.Select_Bank();
            // Selecting a bank fills the host's entry list with its 128 entries.
            EXPECT_EQ(window.entries.rowCount(), 128);
            c.release(window.banks, window.entries);
            // The host's lists are released and the collection remade for the next case.
            makeCollection(FileH::Ph_P, 2);
        }
}

TEST_F(WriteDialogWindows, APictureOfBothPagesAt500By554) {
    // The pictures are saved only when this variable names a folder; the checks run either way.
    const char* folder = std::getenv("VX_WRITE_DIALOG_PICTURES");
    for (bool phantom : {false, true}) {
        FileH::Ph_P->WRITE_TYPE = phantom;
        WriteProgramDialog* d = opened<WriteProgramDialog>();
        d->resize(500, 554);
        // Lays the pages out now rather than waiting for the 100 ms layout.
        d->ResizeMe();
        const QImage image = d->grab().toImage();
        if (folder) image.save(QDir(folder).filePath(phantom ? "write_dialog_phantom.png" : "write_dialog_banks.png"));
        EXPECT_EQ(image.size(), QSize(500, 554));
        // The ground shows at the bottom middle and in the left margin.
        EXPECT_EQ(image.pixel(250, 545) & 0xFFFFFF, 0x0A0A0Au);
        EXPECT_EQ(image.pixel(5, 40) & 0xFFFFFF, 0x0A0A0Au);
        // The shown page's name field starts 100 from the left.
        const QRgb field = image.pixel(100 + 150, 30 + 12);
        // The field's own background is dark.
        EXPECT_LT(qRed(field), 0x14);
        d->close();
        settle();
    }
}

}  // namespace
}  // namespace vx

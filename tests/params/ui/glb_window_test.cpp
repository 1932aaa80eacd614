// The global settings window opened by its command on the loopback with the
// simulated instrument: what it shows, what each control sends, the
// confirmation before a switch that cuts the editor off, its lifetime, and
// the keys typed in it.
#include "params/ui/glb_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "base/commands.h"
#include "editor/access_module.h"
#include "midi/vuv_midi_module.h"
#include "params/declaration_module.h"
#include "params/declarations.h"
#include "params/glb.h"
#include "params/part_channels.h"
#include "params/pglobals_module.h"
#include "performance/key_play_module.h"
#include "support/intake_fixture.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

namespace PG = PGlobals_Module;
using GlobalNrpn = std::pair<int, int>;

// The request the window sends for the global settings. requests() counts exact matches of it
// among what the instrument received.
const Bytes kGlobalSettingsRequest{0xF0, 0x01, 0x26, 0x0E, 0xF7};

// Drives the window through the command path against the simulated instrument that IntakeFixture
// provides. The show listener is subscribed for each test, and any window still open is deleted in
// TearDown before the listener and shared state are released.
class GlobalSettingsWindow : public test::IntakeFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        IntakeFixture::SetUp();
        Key_Piano_Module::reset();
        listening = GlbWindow::listenForShow();
    }
    void TearDown() override {
        delete GlbWindow::current();
        listening.reset();
        Key_Piano_Module::reset();
        IntakeFixture::TearDown();
    }
    // Command 507, as the menus give it; the platform's activation delivered.
    GlbWindow* open() {
        Access_Module::Access(Cmd::ShowGlobals, 0, 0);
        // processEvents delivers the show and activation. The virtual clock then advances so the
        // request and any reply are exchanged before the window is returned.
        QApplication::processEvents();
        clock.advance(100);
        return GlbWindow::current();
    }
    int requests() const {
        return static_cast<int>(
            std::count(instrument->received().begin(), instrument->received().end(), kGlobalSettingsRequest));
    }
    // The parameter changes the instrument heard since the last call.
    std::vector<GlobalNrpn> heard() {
        // The clock advances first so pending sends reach the instrument. Only changes after index
        // seen are returned, and seen moves to the end so each change is reported once.
        clock.advance(100);
        std::vector<GlobalNrpn> out;
        const auto& all = instrument->nrpnChanges();
        for (std::size_t i = seen; i < all.size(); ++i) out.push_back({all[i].number, all[i].value});
        seen = all.size();
        return out;
    }
    static void activate(QWidget* w) {
        // A synthetic WindowActivate stands in for the platform bringing the window to the front.
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(w, &e);
    }

    std::unique_ptr<NoticeSubscription> listening;
    std::size_t seen = 0;
};

TEST_F(GlobalSettingsWindow, TheCommandOpensItShowingTheStoreAndRequestsTheGlobalsOnce) {
    // With the instrument silent no dump comes back, so the controls show the stored zeros.
    instrument->silent = true;
    GlbWindow* w = open();
    ASSERT_NE(w, nullptr);
    // Win_Main and PG::view mark the window as open until it closes.
    EXPECT_EQ(Declaration_Module::Win_Main, 1);
    EXPECT_EQ(PG::view, w);
    EXPECT_EQ(w->windowTitle(), "Global Settings");
    EXPECT_EQ(w->size(), QSize(590, 372));
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "not resizable";
    EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(requests(), 1);

    // Before any dump every slot is 0.
    for (int slot : {30, 31, 32, 33}) EXPECT_EQ(w->Qsp(slot)->text(), "-14") << slot;
    EXPECT_EQ(w->Qsp(0)->text(), "-12");
    EXPECT_EQ(w->Qsp(1)->text(), "-50");
    const std::pair<int, const char*> firstRows[] = {{2, "All Channels"}, {3, "Off"},      {4, "Internal"},
                                                     {6, "NRPN"},         {7, "All"},      {16, "Stereo"},
                                                     {20, "Relative"},    {22, "MIDI Out"}};
    // At value 0 each combo shows its first row.
    for (auto [slot, row] : firstRows) EXPECT_EQ(w->qSc(slot)->currentText(), row) << slot;
    for (int slot : {5, 10, 11, 23}) EXPECT_FALSE(w->qSk(slot)->isChecked()) << slot;
    // Filling the controls from the store sends nothing to the instrument.
    EXPECT_TRUE(heard().empty());

    // Places and texts as drawn.
    EXPECT_EQ(w->VS(0)->geometry(), QRect(134, 6, 148, 23));
    EXPECT_EQ(w->VS(33)->geometry(), QRect(124, 332, 148, 23));
    EXPECT_EQ(w->VS(1)->maximum(), 100);
    EXPECT_EQ(w->VS(31)->pageStep(), 20);
    EXPECT_EQ(w->qSc(16)->geometry().topLeft(), QPoint(407, 65));
    // Slot 2 lists All Channels followed by 16 channel rows, so row 16 is Channel 16.
    EXPECT_EQ(w->qSc(2)->count(), 17);
    EXPECT_EQ(w->qSc(2)->itemText(16), "Channel 16");
    EXPECT_EQ(w->qSk(10)->text(), "MIDI Controller Send/Receive Off/On");
    EXPECT_EQ(w->qSk(23)->geometry(), QRect(410, 30, 136, 18));
    EXPECT_EQ(w->findChild<QLabel*>("SText7")->text(), "MIDI Out Select: ");
    auto* get = w->findChild<QPushButton*>("PushButton2");
    EXPECT_EQ(get->toolTip(), "Request Global Settings");
    EXPECT_EQ(get->geometry(), QRect(386, 310, 80, 20));
    w->grab().save("/tmp/vx_global_settings.png");

    // A second command brings the same window to the front.
    EXPECT_EQ(open(), w);
}

TEST_F(GlobalSettingsWindow, TheInstrumentsReplyFillsTheControlsAndNothingIsSentBack) {
    instrument->globals = {};
    instrument->globals[0] = 24;   // slot 0
    instrument->globals[2] = 9;    // slot 2: channel 9
    instrument->globals[6] = 1;    // slot 10
    instrument->globals[9] = 7;    // slot 3: "InOut 8"
    instrument->globals[18] = 28;  // slot 33
    instrument->globals[4] = 5;    // slot 6: no such row
    GlbWindow* w = open();
    EXPECT_EQ(w->VS(0)->value(), 24);
    EXPECT_EQ(w->Qsp(0)->text(), "12");
    EXPECT_EQ(w->Qsp(33)->text(), "14");
    EXPECT_EQ(w->qSc(2)->currentText(), "Channel 9");
    EXPECT_EQ(w->qSc(3)->currentText(), "InOut 8");
    // Value 5 has no row in slot 6's list, so that combo shows no selection.
    EXPECT_EQ(w->qSc(6)->currentIndex(), -1);
    EXPECT_TRUE(w->qSk(10)->isChecked());
    // Controls filled from a dump send no parameter changes back.
    EXPECT_TRUE(heard().empty());
    // Slot 2's channel 9 also sets the first part's channel, stored as one less, 8.
    EXPECT_EQ(Key_Piano_Module::MIDI_CH[0], 8);
}

TEST_F(GlobalSettingsWindow, EachControlSendsItsOwnValueToTheInstrument) {
    instrument->silent = true;
    GlbWindow* w = open();
    w->VS(0)->setValue(24);
    EXPECT_EQ(w->Qsp(0)->text(), "12");
    w->VS(1)->setValue(100);
    EXPECT_EQ(w->Qsp(1)->text(), "50");
    w->VS(33)->setValue(28);
    EXPECT_EQ(w->Qsp(33)->text(), "14");
    // Each slider sends its raw value, not the shown text, on its own parameter number: 384, 385
    // and 410 here.
    EXPECT_EQ(heard(), (std::vector<GlobalNrpn>{{384, 24}, {385, 100}, {410, 28}}));

    // A drag stores and sends every value the slider passes.
    QSlider* balance = w->VS(30);
    // While the slider is held down, each position change stores and sends. Three moves therefore
    // give three changes on 403 and leave MAIN_PAR[30] at the last value.
    balance->setSliderDown(true);
    for (int v : {1, 2, 3}) balance->setSliderPosition(v);
    balance->setSliderDown(false);
    EXPECT_EQ(w->Qsp(30)->text(), "-11");
    EXPECT_EQ(heard(), (std::vector<GlobalNrpn>{{403, 1}, {403, 2}, {403, 3}}));
    EXPECT_EQ(PG::MAIN_PAR[30], 3);

    w->qSc(3)->setCurrentIndex(7);
    w->qSc(22)->setCurrentIndex(1);
    // Combos send their row index: slot 3 on 387 and slot 22 on 406.
    EXPECT_EQ(heard(), (std::vector<GlobalNrpn>{{387, 7}, {406, 1}}));

    // The channel pop-up sets the global channel alone; slot 2 waits for the next dump.
    for (int row : {16, 0}) {
        SCOPED_TRACE(row);
        w->qSc(2)->setCurrentIndex(row);
        const auto changes = heard();
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(changes.front(), (GlobalNrpn{386, row}));
        // The pop-up may send more than one change, but all of them on 386. The store's slot 2
        // stays 0 until a dump updates it.
        for (const GlobalNrpn& c : changes) EXPECT_EQ(c.first, 386);
        EXPECT_EQ(PG::MAIN_PAR[2], 0);
    }
    // The last choice, row 0, leaves the first part's channel at 0.
    EXPECT_EQ(Key_Piano_Module::MIDI_CH[0], 0);
}

TEST_F(GlobalSettingsWindow, UntickingACommunicationSwitchAsksAndOnlySwitchOffSendsIt) {
    instrument->silent = true;
    GlbWindow* w = open();
    // Answer 0 keeps the box ticked, and so does -1. Only answer 1 unticks it and sends 0 on the
    // slot's parameter: 394 for slot 10 and 395 for slot 11.
    struct Case {
        int slot;
        int answer;  // -1: the box closed without an answer
        bool ticked;
        std::vector<GlobalNrpn> sent;
    };
    const Case cases[] = {
        {10, 0, true, {}}, {10, -1, true, {}}, {10, 1, false, {{394, 0}}},
        {11, 0, true, {}}, {11, -1, true, {}}, {11, 1, false, {{395, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.slot) + " answered " + std::to_string(c.answer));
        QCheckBox* box = w->qSk(c.slot);
        {
            // Ticking inside BusyScope sends nothing and asks nothing, so each case starts from a
            // ticked box with no traffic.
            Declarations::BusyScope shown;
            box->setChecked(true);
        }
        dialogs.clear();
        // The scripted answer is queued for the next question the window asks.
        dialogs.answer(c.answer);
        box->click();
        ASSERT_EQ(dialogs.asked().size(), 1u);
        const auto& q = dialogs.asked().front();
        // The question text is built from the box's own label.
        EXPECT_EQ(q.text, "If " + box->text().toStdString() +
                              " is set to OFF - the editor will not communicate with the Zezu4!");
        EXPECT_EQ(q.options, (std::vector<std::string>{"Keep On", "Switch Off"}));
        EXPECT_EQ(q.style, AskStyle::PlainWithDefault);
        EXPECT_EQ(box->isChecked(), c.ticked);
        EXPECT_EQ(heard(), c.sent);
    }
    // Ticking again, and either way on the other two boxes, goes straight out.
    dialogs.clear();
    w->qSk(10)->click();
    w->qSk(11)->click();
    for (int slot : {5, 23}) {
        w->qSk(slot)->click();
        w->qSk(slot)->click();
    }
    EXPECT_TRUE(dialogs.asked().empty());
    // Re-ticking slots 10 and 11 sends 1 without a question. Slots 5 and 23 send on 389 and 407 in
    // both directions, never asking.
    EXPECT_EQ(heard(), (std::vector<GlobalNrpn>{{394, 1}, {395, 1}, {389, 1}, {389, 0}, {407, 1}, {407, 0}}));
}

TEST_F(GlobalSettingsWindow, ADumpDuringTheQuestionShowsAndTheAnswerActsOnTheBoxAsItIsThen) {
    instrument->silent = true;
    instrument->globals = {};
    GlbWindow* w = open();
    QCheckBox* box = w->qSk(10);
    // What the instrument sends while the question is open: slot 10 and slot 0.
    auto dumpWhileAsking = [&](int controllers, int transpose) {
        instrument->globals[6] = controllers;
        instrument->globals[0] = transpose;
        // whileOpen runs the dump while the question is showing, so the window receives the
        // instrument's reply mid-question.
        dialogs.whileOpen([this] { VUV_MIDI_Module::MIDIExclRec(instrument->globalDump()); });
    };
    {
        Declarations::BusyScope shown;
        box->setChecked(true);
    }

    dumpWhileAsking(1, 24);
    dialogs.answer(0);
    box->click();
    // Answer 0 keeps the box as the dump left it, ticked, and sends nothing.
    EXPECT_EQ(w->VS(0)->value(), 24) << "the dump is shown";
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(PG::MAIN_PAR[10], 1);
    EXPECT_TRUE(heard().empty());

    // The instrument switched it off itself meanwhile: "Switch Off" stores what the box shows.
    dumpWhileAsking(0, 3);
    dialogs.answer(1);
    box->click();
    // The dumped 3, minus slot 0's offset of 12, reads -9.
    EXPECT_EQ(w->Qsp(0)->text(), "-9");
    EXPECT_FALSE(box->isChecked());
    // The box is already unticked by the dump, yet "Switch Off" still stores 0 and sends it on
    // 394.
    EXPECT_EQ(heard(), (std::vector<GlobalNrpn>{{394, 0}}));
}

TEST_F(GlobalSettingsWindow, ClosingEndsTheWindowAndTheNextCommandBuildsANewOneThatRequestsAgain) {
    GlbWindow* w = open();
    EXPECT_EQ(requests(), 1);
    w->findChild<QPushButton*>("PushButton2")->click();
    w->findChild<QPushButton*>("PushButton2")->click();
    clock.advance(100);
    // Opening gave one request and each press of Get adds one, so the total is 3.
    EXPECT_EQ(requests(), 3) << "one per press of Get";
    activate(w);
    clock.advance(100);
    EXPECT_EQ(requests(), 4) << "one per activation";

    QPointer<GlbWindow> gone = w;
    // Clicking PushButton1 closes the window. Deletion is deferred, so posted DeferredDelete
    // events are flushed before the QPointer is checked.
    w->findChild<QPushButton*>("PushButton1")->click();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(GlbWindow::current(), nullptr);
    EXPECT_EQ(Declaration_Module::Win_Main, 0);
    EXPECT_EQ(PG::view, nullptr);

    // Closed, a dump changes only the store; the next window shows it.
    instrument->globals[15] = 20;  // slot 30
    // With no window open, the requested dump updates only MAIN_PAR.
    VUV_MIDI_Module::Dump_Request(VUV_MIDI_Module::kRequestGlobals, 0, 0);
    clock.advance(100);
    EXPECT_EQ(PG::MAIN_PAR[30], 20);
    instrument->silent = true;
    GlbWindow* again = open();
    ASSERT_NE(again, nullptr);
    // The stored 20, minus the offset of 14, reads 6.
    EXPECT_EQ(again->Qsp(30)->text(), "6");
    EXPECT_EQ(again->VS(30)->value(), 20);
    // The 4 earlier requests, plus 1 from Dump_Request, plus 1 from opening the new window, make
    // 6.
    EXPECT_EQ(requests(), 6);
    EXPECT_TRUE(heard().empty());
}

TEST_F(GlobalSettingsWindow, ATypedNoteReachesThePlayerAndNoPopUp) {
    instrument->silent = true;
    std::vector<std::string> keys;
    bool consume = false;
    // The hook records each key the window hands to the player and returns consume as its answer.
    Key_Play_Module::hooks.PlayNoteON = [&](const std::string& key, bool) {
        keys.push_back(key);
        return consume;
    };
    GlbWindow* w = open();
    QComboBox* receive = w->qSc(7);
    // Clicking opens the combo's pop-up. Hiding it again moves focus off the combo, so the typed
    // key goes to the window.
    QTest::mouseClick(receive, Qt::LeftButton);
    receive->hidePopup();
    QApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), receive);
    QTest::keyClick(w->windowHandle(), Qt::Key_A, Qt::NoModifier);
    EXPECT_EQ(receive->currentIndex(), 0) << "no row chosen by the letter";
    EXPECT_EQ(keys, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(heard().empty());

    // Whatever the hook answers decides whether the window marks the key event accepted.
    for (bool used : {false, true}) {
        consume = used;
        QKeyEvent e(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, "s");
        e.setAccepted(false);
        QApplication::sendEvent(w, &e);
        EXPECT_EQ(e.isAccepted(), used);
    }
}

}  // namespace
}  // namespace vx

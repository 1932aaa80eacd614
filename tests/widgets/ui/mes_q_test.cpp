// The three-answer question box: its layout, its keys, and the answers it
// gives through the Qt dialog service. Each question here runs the box's real
// modal loop, driven from a timer; a box still open after a few seconds is
// deleted, so a fault fails the test instead of hanging it.
#include "widgets/ui/mes_q.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "app/ui/qt_dialogs.h"
#include "app/ui/qt_scheduler.h"
#include "params/declaration_module.h"
#include "support/services_fixture.h"
#include "support/ui/qt_application.h"
#include "transfer/edit_send.h"
#include "widgets/ui/stat_win.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;

// Each question fails and is deleted after this long, so a box that never answers cannot hang the
// run.
constexpr int kGiveUpMs = 5000;

void pressKey(QWidget* target, int key) {
    // Press and release are sent straight to the target, without the event queue.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

void deleteEveryBox() {
    // The boxes are collected first and held through QPointer, so a box already gone when its turn
    // comes is a null, and delete on null does nothing.
    QList<QPointer<QWidget>> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<MesQ*>(w)) boxes << w;
    for (auto& b : boxes) delete b.data();
}

class QuestionBox : public test::ServicesFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        ServicesFixture::SetUp();
        // These tests drive the real Qt dialogs rather than the fixture's scripted ones.
        services().dialogs = &qtDialogs;
        // OKSelect is reset before and after each test, so no test sees an earlier test's answer.
        DM::OKSelect = 0;
    }
    void TearDown() override {
        deleteEveryBox();
        DM::OKSelect = 0;
        ServicesFixture::TearDown();
    }

    // Runs `act` on the open box once its modal loop turns.
    static void whenOpen(QObject* scope, std::function<void(MesQ&)> act, int afterMs = 0) {
        // The timer is tied to scope and fires inside the box's modal loop; MesQ::current gives
        // the open box, and its absence is a failure.
        QTimer::singleShot(afterMs, scope, [act] {
            if (MesQ* box = MesQ::current())
                act(*box);
            else
                ADD_FAILURE() << "no question box open";
        });
    }
    static void giveUpLater(QObject* scope) {
        QTimer::singleShot(kGiveUpMs, scope, [] {
            ADD_FAILURE() << "the question box was still open";
            deleteEveryBox();
        });
    }

    // Asks in the real box and answers it with `act`.
    int askAnswering(std::function<void(MesQ&)> act, const std::string& text = "Go on?") {
        // The scope lives until ask returns and is destroyed then, which cancels the give-up timer
        // of a question answered in time.
        QObject scope;
        whenOpen(&scope, std::move(act));
        giveUpLater(&scope);
        // The buttons go Cancel, OK, NO, so answers 0, 1 and 2 match the buttons' indices.
        return qtDialogs.ask(text, {ZZZZZ::kCancelButton, ZZZZZ::kOKButton, ZZZZZ::kNOButton}, AskStyle::ThreeAnswers);
    }

    QtDialogs qtDialogs;
};

TEST_F(QuestionBox, IsLaidOutAsDesigned) {
    MesQ box;
    EXPECT_EQ(box.size(), QSize(327, 88));
    EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "not resizable";
    EXPECT_EQ(box.windowTitle(), "Vexaloom");
    EXPECT_FALSE(box.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(box.windowFlags() & Qt::WindowMaximizeButtonHint);

    // Buttons sit left to right as Cancel, NO, OK, though their indices are 0, 2 and 1; only OK is
    // the default and none is auto-default.
    const std::tuple<int, const char*, QRect> buttons[] = {
        {0, "&Cancel", {43, 59, 75, 20}},
        {2, "&NO", {130, 59, 75, 20}},
        {1, "&OK", {217, 59, 75, 20}},
    };
    for (auto [answer, caption, rect] : buttons) {
        QPushButton* b = box.cmdOK(answer);
        ASSERT_NE(b, nullptr) << answer;
        EXPECT_EQ(b->text(), caption);
        EXPECT_EQ(b->geometry(), rect) << caption;
        EXPECT_EQ(b->font().pixelSize(), 11);
        EXPECT_FALSE(b->autoDefault()) << caption;
        EXPECT_EQ(b->isDefault(), answer == 1) << caption;
    }
    // Indices outside 0 to 2 give no button.
    EXPECT_EQ(box.cmdOK(3), nullptr);
    EXPECT_EQ(box.cmdOK(-1), nullptr);
    // Tab order Cancel, NO, OK.
    EXPECT_EQ(box.cmdOK(0)->nextInFocusChain(), box.cmdOK(2));
    EXPECT_EQ(box.cmdOK(2)->nextInFocusChain(), box.cmdOK(1));

    QLabel* label = box.Label();
    EXPECT_EQ(label->text(), "-");
    EXPECT_EQ(label->geometry(), QRect(7, 5, 316, 48));
    EXPECT_EQ(label->font().pixelSize(), 12);
    EXPECT_FALSE(label->font().bold());
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_TRUE(label->wordWrap());
    EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST_F(QuestionBox, EachButtonAnswersItsIndex) {
    // Each answer comes from a fresh box, taken in an order unlike the buttons' indices.
    const std::pair<int, int> rows[] = {{2, 2}, {0, 0}, {1, 1}};  // button, answer
    for (auto [button, answer] : rows)
        EXPECT_EQ(askAnswering([button](MesQ& box) { box.cmdOK(button)->click(); }), answer) << button;
}

TEST_F(QuestionBox, ReturnAnswersOKEvenWithTheFocusOnCancel) {
    const int answer = askAnswering([](MesQ& box) {
        box.cmdOK(0)->setFocus();
        EXPECT_EQ(box.focusWidget(), box.cmdOK(0));
        // Return lands on the focused Cancel, yet OK, the default button, answers.
        pressKey(box.cmdOK(0), Qt::Key_Return);
    });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(askAnswering([](MesQ& box) { pressKey(&box, Qt::Key_Enter); }), 1);
}

// The box waits for a button: Escape, on the box or on the focused OK, and
// the window manager's close leave the question open, and the button then
// pressed is the answer.
TEST_F(QuestionBox, EscapeAndCloseLeaveTheQuestionOpenTillAButtonAnswers) {
    // Each button is tried in turn, each question with its own scope and timers.
    for (const int button : {0, 2, 1}) {
        SCOPED_TRACE(button);
        QObject scope;
        QPointer<MesQ> asked;
        whenOpen(&scope, [&asked](MesQ& box) {
            asked = &box;
            box.cmdOK(1)->setFocus();
            pressKey(box.cmdOK(1), Qt::Key_Escape);
            pressKey(&box, Qt::Key_Escape);
            // close() returns false, so the box refuses the window manager's close.
            EXPECT_FALSE(box.close()) << "a close is refused";
        });
        // A turn of the loop later the same box still waits for its answer.
        whenOpen(
            &scope,
            [&asked, button](MesQ& box) {
                EXPECT_EQ(&box, asked.data());
                EXPECT_TRUE(box.isVisible());
                box.cmdOK(button)->click();
            },
            50);
        giveUpLater(&scope);
        // An empty button list still yields the three-button box, whose answers are the indices.
        EXPECT_EQ(qtDialogs.ask("Stay?", {}, AskStyle::ThreeAnswers), button) << "each button answers its index";
        EXPECT_TRUE(asked.isNull()) << "the box is destroyed after its answer";
    }
}

TEST_F(QuestionBox, EveryQuestionGetsAFreshBoxShowingItsTextAsGiven) {
    QPointer<MesQ> first;
    EXPECT_EQ(askAnswering(
                  [&first](MesQ& box) {
                      first = &box;
                      EXPECT_EQ(box.Label()->text(), "Save the <b>bank</b>?");
                      box.cmdOK(1)->click();
                  },
                  "Save the <b>bank</b>?"),
              1);
    // The answered box is gone once ask returns, so first can only match a later box if a new one
    // reuses its address.
    EXPECT_TRUE(first.isNull()) << "the answered box is destroyed";

    // Bad bytes become replacement characters; markup stays text; the box keeps its size.
    const std::string longText = std::string(2000, 'w') + " " + std::string(3000, 'x') + " \xC3\x28 \xFF end";
    const std::string texts[] = {"", longText, "Caf\xC3\xA9 \xE2\x80\x94 ok?"};
    for (const std::string& text : texts) {
        askAnswering(
            [&text, &first](MesQ& box) {
                EXPECT_NE(&box, first.data());
                // The label shows the text as QString::fromUtf8 decodes it.
                EXPECT_EQ(box.Label()->text(), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
                EXPECT_EQ(box.Label()->textFormat(), Qt::PlainText);
                EXPECT_EQ(box.size(), QSize(327, 88));
                EXPECT_EQ(box.Label()->geometry(), QRect(7, 5, 316, 48));
                for (int b : {0, 1, 2}) EXPECT_TRUE(box.cmdOK(b)->isVisible());
                box.cmdOK(0)->click();
            },
            text);
    }
    // This confirms the long text really holds a byte sequence that decodes to U+FFFD.
    EXPECT_TRUE(QString::fromUtf8(longText.data(), static_cast<qsizetype>(longText.size())).contains(QChar(0xFFFD)));
}

TEST_F(QuestionBox, AQuestionAskedWhileAnotherWaitsGetsItsOwnBoxAndAnswer) {
    int inner = -99;
    const int outer = askAnswering(
        [this, &inner](MesQ& outerBox) {
            QPointer<MesQ> outerSeen = &outerBox;
            // This ask runs inside the outer box's timer, so a second modal loop opens over the
            // first; the outer box is answered only after the inner one returns.
            inner = askAnswering(
                [outerSeen](MesQ& innerBox) {
                    EXPECT_NE(&innerBox, outerSeen.data());
                    EXPECT_EQ(innerBox.Label()->text(), "Inner?");
                    innerBox.cmdOK(2)->click();
                },
                "Inner?");
            // The outer box must outlive the inner question, or the outer ask would never get its
            // OK.
            ASSERT_TRUE(outerSeen);
            EXPECT_EQ(outerSeen->Label()->text(), "Outer?");
            outerSeen->cmdOK(1)->click();
        },
        "Outer?");
    EXPECT_EQ(inner, 2);
    EXPECT_EQ(outer, 1);
}

TEST_F(QuestionBox, TimersAndPostedWorkRunWhileTheQuestionWaits) {
    QtScheduler qtClock;
    // The Qt scheduler replaces the fixture's clock for this test and is put back before it ends.
    services().scheduler = &qtClock;
    bool posted = false;
    qtClock.post([&posted] { posted = true; });
    // The scheduler's timer answers the box: the wait went on serving it.
    qtClock.singleShot(20, [] {
        if (MesQ* box = MesQ::current()) box->cmdOK(2)->click();
    });
    QObject scope;
    giveUpLater(&scope);
    // The ask only returns 2 if the scheduler's timer ran during the wait; the post must run as
    // well.
    EXPECT_EQ(qtDialogs.ask("Wait?", {}, AskStyle::ThreeAnswers), 2);
    EXPECT_TRUE(posted);
    services().scheduler = &clock;
}

TEST_F(QuestionBox, MOKBoxStoresTheAnswerOfTheRealBox) {
    for (int answer : {2, 0, 1}) {
        QObject scope;
        whenOpen(&scope, [answer](MesQ& box) { box.cmdOK(answer)->click(); });
        giveUpLater(&scope);
        // MOKBox asks through the real box and stores the button's index in OKSelect.
        ZZZZZ::MOKBox("Would you like to save changes to the library?");
        EXPECT_EQ(DM::OKSelect, answer);
    }
}

TEST_F(QuestionBox, ABoxDestroyedWhileOpenLeavesCancelNotTheEarlierAnswer) {
    QObject scope;
    whenOpen(&scope, [](MesQ& box) { box.cmdOK(1)->click(); });
    giveUpLater(&scope);
    ZZZZZ::MOKBox("First?");
    // An earlier OK leaves OKSelect at 1 before the box that is destroyed.
    ASSERT_EQ(DM::OKSelect, 1);

    QObject scope2;
    whenOpen(&scope2, [](MesQ& box) { delete &box; });
    giveUpLater(&scope2);
    // A box deleted while open makes ask return -1.
    EXPECT_EQ(qtDialogs.ask("Gone?", {}, AskStyle::ThreeAnswers), -1);
    // The give-up timer already on scope2 also guards this second question.
    whenOpen(&scope2, [](MesQ& box) { delete &box; });
    ZZZZZ::MOKBox("Second?");
    // After a destroyed box MOKBox writes 0, Cancel, instead of keeping the earlier 1.
    EXPECT_EQ(DM::OKSelect, 0);
}

TEST_F(QuestionBox, AStatusWindowClosingDuringTheQuestionLeavesTheBoxOpen) {
    StatWin::showStatus("Octave 3");
    QPointer<StatWin> status = StatWin::current();
    ASSERT_TRUE(status);
    status->activateWindow();
    // The status window is made the active window before the question opens.
    QApplication::setActiveWindow(status);
    ASSERT_EQ(QApplication::activeWindow(), status.data());

    QObject scope;
    whenOpen(&scope, [this](MesQ&) {
        // Advancing the fixture clock by the status window's showing time makes it close; the
        // deferred deletes are then run so it is really destroyed while the box waits.
        clock.advance(StatWin::kShownMs);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    whenOpen(
        &scope,
        [&status](MesQ& box) {
            EXPECT_TRUE(status.isNull()) << "the status window closed in the meantime";
            box.cmdOK(1)->click();
        },
        20);
    giveUpLater(&scope);
    EXPECT_EQ(qtDialogs.ask("Still here?", {}, AskStyle::ThreeAnswers), 1);
}

TEST_F(QuestionBox, TheQuestionStyleShowsTheQuestionIconWithoutTitle) {
    QObject scope;
    // This style goes through a QMessageBox, found as the active modal widget, not through MesQ.
    QTimer::singleShot(0, &scope, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_TRUE(box->windowTitle().isEmpty());
        ASSERT_EQ(box->buttons().size(), 2);
        for (QAbstractButton* b : box->buttons())
            if (b->text() == "No") b->click();
    });
    QTimer::singleShot(kGiveUpMs, &scope, [] {
        ADD_FAILURE() << "the message box was still open";
        // The give-up deletes the modal box so a stuck question fails instead of hanging.
        delete QApplication::activeModalWidget();
    });
    EXPECT_EQ(qtDialogs.ask("Are you sure you want to exit?", {"Yes", "No"}, AskStyle::Question), 1);
}

}  // namespace
}  // namespace vx

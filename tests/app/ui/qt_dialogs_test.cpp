// The real pop-up menus: a menu tree and a flat list shown as a QMenu, an
// item chosen with the keyboard (also inside a section) or the menu escaped;
// a question answered with Return, and every question left with Escape or
// its close button.
#include "app/ui/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/file_helpers.h"
#include "base/quit_request.h"
#include "params/declaration_module.h"
#include "support/services_fixture.h"
#include "support/temp_folder.h"
#include "support/ui/input_events.h"
#include "support/ui/menu_player.h"
#include "support/ui/qt_application.h"
#include "transfer/edit_send.h"

namespace vx {
namespace {

MenuItem sampleTree() {
    MenuItem root;
    root.children.push_back(MenuItem::value("Off", 0));
    MenuItem osc = MenuItem::section("OSC");
    osc.children.push_back(MenuItem::value("Osc 1 Freq", 1));
    osc.children.push_back(MenuItem::value("Sub Osc 1", 45));
    root.children.push_back(osc);
    root.children.push_back(MenuItem::value("Rock & Roll", 1LL << 40));
    return root;
}

class RealPopupMenus : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    QtDialogs dialogs;
};

TEST_F(RealPopupMenus, AMenuTreeAnswersTheChosenTagAlsoFromASectionAndNothingWhenEscaped) {
    struct Row {
        const char* what;
        std::vector<test::Step> steps;
        std::optional<std::int64_t> answer;
    };
    const Row rows[] = {
        {"top-level item", {{"Off", Qt::Key_Return}}, 0},
        {"an ampersand shown as itself, a wide tag", {{"Rock && Roll", Qt::Key_Return}}, 1LL << 40},
        {"inside a section", {{"OSC", Qt::Key_Right}, {"Sub Osc 1", Qt::Key_Return}}, 45},
        {"a section itself", {{"OSC", Qt::Key_Return}, {"", Qt::Key_Escape}, {"", Qt::Key_Escape}}, std::nullopt},
        {"escaped", {{"Off", Qt::Key_Escape}}, std::nullopt},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        test::MenuPlayer player(r.steps);
        EXPECT_EQ(dialogs.popupMenuTree(sampleTree(), -20, 0), r.answer);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

TEST_F(RealPopupMenus, AFlatMenuAnswersTheChosenIndexAndMinusOneWhenEscaped) {
    // Label bytes read one byte per character: E9 is an e with an acute accent.
    const std::vector<std::string> items{"Copy", "-", "Paste & Go", "Caf\xE9"};
    struct Row {
        std::vector<test::Step> steps;
        int x, answer;
    };
    const Row rows[] = {
        {{{"Paste && Go", Qt::Key_Return}}, DialogService::kAtCursor, 2},
        {{{"Copy", Qt::Key_Return}}, 10, 0},
        {{{"Copy", Qt::Key_Escape}}, 10, -1},
        {{{QString("Caf") + QChar(0xE9), Qt::Key_Return}}, 10, 3},
    };
    for (const Row& r : rows) {
        test::MenuPlayer player(r.steps);
        EXPECT_EQ(dialogs.popupMenu(items, r.x, r.x), r.answer);
    }
}

TEST_F(RealPopupMenus, FlatMenuEntriesShowNamesAsStoredAmpersandsAndLatin1BytesIncluded) {
    const std::vector<std::string> items{"R&B Pad", "\xE9t\xE9 lead", "&&"};
    QStringList shown;
    auto look = [&](QMenu& menu) {
        for (QAction* a : menu.actions()) shown << a->iconText();
    };
    struct Row {
        test::Step step;
        int answer;
    };
    const Row rows[] = {
        {{"R&&B Pad", Qt::Key_Return, look}, 0},
        {{QString::fromUtf8("\u00E9t\u00E9 lead"), Qt::Key_Return}, 1},
        {{"&&&&", Qt::Key_Return}, 2},
    };
    for (const Row& r : rows) {
        test::MenuPlayer player({r.step});
        EXPECT_EQ(dialogs.popupMenu(items, 10, 10), r.answer);
    }
    EXPECT_EQ(shown, (QStringList{"R&B Pad", QString::fromUtf8("\u00E9t\u00E9 lead"), "&&"}));
}

// What the modal box showed when Return was pressed on it.
struct BoxSeen {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString defaultButton;
    QString text;
};

// Runs `act` on the modal box once it is up.
void whenTheBoxIsUp(std::function<void(QDialog&)> act, int tries = 300) {
    QTimer::singleShot(10, [act = std::move(act), tries]() mutable {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) return act(*box);
        if (tries > 0) whenTheBoxIsUp(std::move(act), tries - 1);
    });
}

// Whatever happens, no box outlives a few seconds of `scope`; with `failing`,
// one still open then fails the test.
void endTheBoxLater(QObject* scope, bool failing = false) {
    QTimer::singleShot(5000, scope, [failing] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            if (failing) ADD_FAILURE() << "the box was still open";
            box->done(-1);
        }
    });
}

// Presses Return on the message box once it is up, and keeps what it showed.
void pressReturnOnTheBox(std::shared_ptr<BoxSeen> seen) {
    whenTheBoxIsUp([seen](QDialog& dialog) {
        auto* box = qobject_cast<QMessageBox*>(&dialog);
        if (!box) {
            ADD_FAILURE() << "not a message box";
            return;
        }
        seen->icon = box->icon();
        seen->text = box->text();
        if (box->defaultButton()) seen->defaultButton = box->defaultButton()->text();
        QTest::keyClick(box, Qt::Key_Return);
    });
}

int askPressingReturn(const std::vector<std::string>& buttons, AskStyle style, std::shared_ptr<BoxSeen> seen) {
    test::ensureQtApplication();
    QtDialogs dialogs;
    QObject scope;
    pressReturnOnTheBox(seen);
    endTheBoxLater(&scope);
    return dialogs.ask("Sort these?", buttons, style);
}

TEST(QtQuestion, ReturnChoosesTheFirstButtonOfAQuestionShownWithTheQuestionIcon) {
    auto seen = std::make_shared<BoxSeen>();
    EXPECT_EQ(askPressingReturn({"Yes", "No", "Cancel"}, AskStyle::Question, seen), 0);
    EXPECT_EQ(seen->icon, QMessageBox::Question);
}

TEST(QtQuestion, APlainBoxWithADefaultHasNoIconAndReturnChoosesItsFirstButton) {
    auto seen = std::make_shared<BoxSeen>();
    EXPECT_EQ(askPressingReturn({"Keep On", "Switch Off"}, AskStyle::PlainWithDefault, seen), 0);
    EXPECT_EQ(seen->icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen->defaultButton, "Keep On");
}

// The offscreen platform has no browser: the page is named in a message
// instead of a line on the terminal.
TEST(QtQuestion, APageNoBrowserOpensIsToldInAMessage) {
    test::ensureQtApplication();
    QtDialogs dialogs;
    auto seen = std::make_shared<BoxSeen>();
    QObject scope;
    pressReturnOnTheBox(seen);
    endTheBoxLater(&scope);
    dialogs.openUrl("https://vexaloom.org/support");
    EXPECT_EQ(seen->text, QString(QtDialogs::kNoBrowser) + "\nhttps://vexaloom.org/support");
}

// How a question is left: a click on one of its answers, Escape, or the
// window's close button (as the window manager sends it).
enum class Leave { Click, Escape, CloseButton };

// Leaves the modal box once it is up; `caption` names the answer a click takes.
void leaveTheBox(Leave how, QString caption) {
    whenTheBoxIsUp([how, caption](QDialog& box) {
        if (how == Leave::Escape) return QTest::keyClick(&box, Qt::Key_Escape);
        if (how == Leave::CloseButton) return test::closeAsTheWindowManager(&box);
        for (QPushButton* b : box.findChildren<QPushButton*>())
            if (b->text().remove(QLatin1Char('&')) == caption) return b->click();
        ADD_FAILURE() << "no answer " << caption.toStdString();
    });
}

class QuestionsLeftUnanswered : public test::ServicesFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        ServicesFixture::SetUp();
        services().dialogs = &qtDialogs;
        App::reset();
        Declaration_Module::OKSelect = 0;
    }
    void TearDown() override {
        App::reset();
        Declaration_Module::OKSelect = 0;
        ServicesFixture::TearDown();
    }
    QtDialogs qtDialogs;
};

// Every kind of question the editor asks in a message box, as its callers
// ask it: Escape and the close button give the answer that changes nothing,
// and the caller does what a click on that answer does.
TEST_F(QuestionsLeftUnanswered, EscapeAndTheCloseButtonDoWhatTheAnswerThatChangesNothingDoes) {
    test::TempFolder folder;
    const auto bank = folder.path() / "mybank.t4l";
    std::ofstream(bank) << "kept";
    auto asked = [this](std::vector<std::string> buttons, AskStyle style) {
        return [this, buttons, style] { return std::to_string(qtDialogs.ask("Go on?", buttons, style)); };
    };
    struct Row {
        const char* what;
        const char* keeps;  // the answer that changes nothing, as shown
        std::function<std::string()> caller;
        std::string effect;
    };
    const Row rows[] = {
        {"the quit's question", "No",
         [] {
             const bool refused = Additions_Module::QuitApp();
             return std::string(refused ? "stays" : "quits") + (Additions_Module::QUITED ? ", confirmed" : "");
         },
         "stays"},
        {"the quit's saves failed", "Cancel",
         [] {
             Additions_Module::QuitSteps = {{"banks", [] { throw std::runtime_error("Could not save banks."); }}};
             const bool goesOn = Additions_Module::QuitConfirmed();
             return std::string(goesOn ? "quits" : "stays") + (Additions_Module::QUITED ? ", confirmed" : "");
         },
         "stays"},
        {"replace a completed name", "Cancel",
         [&] {
             const bool replace = mayReplaceCompleted(folder.path() / "mybank", bank);
             std::ifstream in(bank);
             return std::string(replace ? "replaces " : "keeps ") + std::string(std::istreambuf_iterator<char>(in), {});
         },
         "keeps kept"},
        {"a switch that would stop the talk", "Keep On", asked({"Keep On", "Switch Off"}, AskStyle::PlainWithDefault),
         "0"},
        {"save or replace, three answers", "Cancel", asked({"Yes", "No", "Cancel"}, AskStyle::Question), "2"},
        {"a confirmation", "No", asked({"Yes", "No"}, AskStyle::Question), "1"},
        {"a message", "OK",
         [this] {
             qtDialogs.message("Saved.");
             return std::string("closed");
         },
         "closed"},
    };
    for (const Row& r : rows) {
        for (const Leave how : {Leave::Click, Leave::Escape, Leave::CloseButton}) {
            SCOPED_TRACE(std::string(r.what) + (how == Leave::Click    ? ", a click"
                                                : how == Leave::Escape ? ", Escape"
                                                                       : ", the close button"));
            SetUp();
            leaveTheBox(how, r.keeps);
            // A box the leave left open fails, rather than hangs, the test.
            QObject scope;
            endTheBoxLater(&scope, true);
            EXPECT_EQ(r.caller(), r.effect);
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        }
    }
}

// Boxes that wait for a real answer: a question with neither Cancel nor No,
// whose first answer is its Yes, and the three-answer box, which has no
// close box. Escape and the close button leave either up, and the answer
// then clicked is the caller's.
TEST_F(QuestionsLeftUnanswered, EscapeAndTheCloseButtonLeaveABoxThatWaitsForAnAnswerOpen) {
    struct Row {
        const char* what;
        const char* clicked;
        std::function<std::string()> caller;
        std::string effect;
    };
    const Row rows[] = {
        {"neither Cancel nor No", "Stay",
         [this] {
             return std::to_string(qtDialogs.ask("Go on?", {"Go", "Stay"}, AskStyle::Question));
         },
         "1"},
        {"the three-answer box", "NO",
         [] {
             ZZZZZ::MOKBox("Data not received or received incomplete - request again?");
             return std::to_string(Declaration_Module::OKSelect);
         },
         "2"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        QObject scope;
        whenTheBoxIsUp([&r](QDialog& box) {
            QTest::keyClick(&box, Qt::Key_Escape);
            test::closeAsTheWindowManager(&box);
            EXPECT_TRUE(box.isVisible());
            leaveTheBox(Leave::Click, r.clicked);
        });
        endTheBoxLater(&scope, true);
        EXPECT_EQ(r.caller(), r.effect);
    }
}

}  // namespace
}  // namespace vx

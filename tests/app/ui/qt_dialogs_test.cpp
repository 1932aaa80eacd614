// The real pop-up menus: a menu tree and a flat list shown as a QMenu, an
// item chosen with the keyboard (also inside a section) or the menu escaped;
// and a question answered with Return.
#include "app/ui/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "support/ui/menu_player.h"
#include "support/ui/qt_application.h"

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

// Presses Return on the modal box once it is up, and keeps what it showed.
void pressReturnOnTheBox(std::shared_ptr<BoxSeen> seen, int tries = 300) {
    QTimer::singleShot(10, [seen, tries] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            if (tries > 0) pressReturnOnTheBox(seen, tries - 1);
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
    pressReturnOnTheBox(seen);
    // Whatever happens, no box outlives a few seconds.
    QTimer::singleShot(5000, [] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->done(-1);
    });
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
    pressReturnOnTheBox(seen);
    QTimer::singleShot(5000, [] {
        if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) box->done(-1);
    });
    dialogs.openUrl("https://vexaloom.org/support");
    EXPECT_EQ(seen->text, QString(QtDialogs::kNoBrowser) + "\nhttps://vexaloom.org/support");
}

}  // namespace
}  // namespace vx

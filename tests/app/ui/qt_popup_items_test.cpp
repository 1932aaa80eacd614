// The structured pop-up menu of the Qt dialog service: what the real QMenu
// shows and what a pick answers. Each menu runs its real modal loop, driven
// from a timer; a menu still open after a few seconds is closed, so a fault
// fails the test instead of hanging it.
#include "app/ui/qt_dialogs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <functional>

#include "support/ui/qt_application.h"

namespace vx {
namespace {

constexpr int kGiveUpMs = 5000;

struct Shown {
    QStringList texts;       // separators as ""
    QStringList shownTexts;  // as drawn, access-letter marks taken out
    std::vector<bool> separators;
    QStringList subTexts;  // the first submenu's entries
};

// Pops the items up, reads what the open menu shows, then picks the visible
// entry at `pick` (or dismisses the menu for -1).
std::optional<long long> popUp(const std::vector<MenuItem>& items, int pick, Shown& shown) {
    QObject scope;
    QTimer::singleShot(0, &scope, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            ADD_FAILURE() << "no menu open";
            return;
        }
        for (QAction* a : menu->actions()) {
            shown.texts << a->text();
            shown.shownTexts << a->iconText();
            shown.separators.push_back(a->isSeparator());
            if (a->menu() && shown.subTexts.isEmpty())
                for (QAction* s : a->menu()->actions()) shown.subTexts << s->text();
        }
        if (pick < 0) {
            menu->close();
            return;
        }
        QAction* chosen = menu->actions().at(pick);
        menu->setActiveAction(chosen);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &press);
    });
    QTimer::singleShot(kGiveUpMs, &scope, [] {
        ADD_FAILURE() << "the menu was still open";
        if (QWidget* w = QApplication::activePopupWidget()) w->close();
    });
    QtDialogs dialogs;
    return dialogs.popupItems(items);
}

TEST(QtPopupItems, ShowsTextsLiterallyAndAnswersTagsOrPositions) {
    test::ensureQtApplication();
    using K = MenuItem::Kind;
    const std::vector<MenuItem> items{
        {K::Entry, "Bass & Pads", 7, {}},     {K::Separator, "", std::nullopt, {}},
        {K::Entry, "-", std::nullopt, {}},    {K::Absent, "hidden", 99, {}},
        {K::Entry, "Last", std::nullopt, {}}, {K::Entry, "More", std::nullopt, {{K::Entry, "Deep", 40, {}}}},
    };
    struct {
        int pick;  // among the shown actions
        std::optional<long long> answer;
    } const rows[] = {
        {0, 7},             // its tag
        {2, 2},             // "-" is an entry; without a tag, its position
        {3, 4},             // the absent item still counts for the positions
        {-1, std::nullopt}  // dismissed
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pick);
        Shown shown;
        EXPECT_EQ(popUp(items, row.pick, shown), row.answer);
        ASSERT_EQ(shown.texts.size(), 5);
        // Doubled, the "&" is drawn as itself rather than taken as an access letter.
        EXPECT_EQ(shown.texts[0], "Bass && Pads");
        EXPECT_EQ(shown.shownTexts[0], "Bass & Pads");
        EXPECT_TRUE(shown.separators[1]);
        EXPECT_EQ(shown.texts[2], "-");
        EXPECT_FALSE(shown.separators[2]);
        EXPECT_EQ(shown.texts[3], "Last");
        EXPECT_EQ(shown.subTexts, QStringList{"Deep"});
    }
}

}  // namespace
}  // namespace vx

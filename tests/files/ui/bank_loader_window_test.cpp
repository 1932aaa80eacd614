// The bank loader windows offscreen: their start state and layout, the
// resizing, the toggles that keep the model's pressed state, the keys, the
// closing, and the summary list's colours.
#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "base/menu_handlers.h"
#include "files/ui/bank_collection_window.h"
#include "performance/key_play_module.h"
#include "support/intake_fixture.h"
#include "support/record_blocks.h"
#include "support/ui/qt_application.h"
#include "support/ui/whole_text.h"
#include "transfer/bank_objects.h"
#include "widgets/ui/list_box_class.h"

namespace vx {
namespace {

class LoaderWindow : public test::IntakeFixture, public ::testing::WithParamInterface<CollectionKind> {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        IntakeFixture::SetUp();
        listener = BankLoaderWindow::listenForShow();
    }
    void TearDown() override {
        for (auto kind : {CollectionKind::Program, CollectionKind::Combo})
            if (auto* w = BankLoaderWindow::current(kind)) delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        listener.reset();
        IntakeFixture::TearDown();
    }
    // The window the accessor opens.
    BankLoaderWindow* open(CollectionKind kind) {
        loaderInstance(kind);
        return BankLoaderWindow::current(kind);
    }
    static bool key(QWidget* w, int code, const QString& text = {}) {
        QKeyEvent e(QEvent::KeyPress, code, Qt::NoModifier, text);
        QApplication::sendEvent(w, &e);
        return e.isAccepted();
    }
    std::unique_ptr<NoticeSubscription> listener;
};

TEST_P(LoaderWindow, OpensInItsStartStateWithTheLayoutsPlaces) {
    const auto kind = GetParam();
    auto* w = open(kind);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Bank Loader");
    EXPECT_EQ(w->size(), QSize(710, 348));
    EXPECT_EQ(w->minimumSize(), QSize(710, 348));
    EXPECT_FALSE(w->isModal());
    const struct {
        QWidget* control;
        QRect place;
        QString text;
    } placed[] = {
        {w->StatC(), {11, 8, 655, 16}, "-"},
        {w->StaticText1(), {11, 36, 75, 16}, "Data:"},
        {w->StaticText2(), {145, 36, 117, 16}, "Contents:"},
        {w->StaticText3(), {511, 36, 75, 16}, "Load to:"},
        {w->LDbank(), {145, 56, 350, w->LDbank()->height()}, {}},
        {w->ContList(), {140, 59, 346, 245}, {}},
        {w->PushSend(), {617, 60, 80, 18}, "SEND"},
        {w->PushAll(), {392, 312, 200, 24}, "Send to Oridinal Locations"},
    };
    for (const auto& p : placed) {
        EXPECT_EQ(p.control->geometry(), p.place) << p.control->objectName().toStdString();
        if (auto* l = qobject_cast<QLabel*>(p.control)) EXPECT_EQ(l->text(), p.text);
        if (auto* b = qobject_cast<QAbstractButton*>(p.control)) EXPECT_EQ(b->text(), p.text);
    }
    EXPECT_EQ(w->ButClose()->text(), "Done");
    EXPECT_TRUE(w->ButClose()->isDefault());
    EXPECT_FALSE(w->LDbank()->isVisible());
    EXPECT_FALSE(w->PushSend()->isVisible());
    EXPECT_TRUE(w->ContList()->isVisible());
    EXPECT_EQ(w->ContList()->model()->rowCount(), 0);
    EXPECT_EQ(w->ContList()->font().family(), "Arial");
    EXPECT_EQ(w->ContList()->font().pixelSize(), 12);
    EXPECT_EQ(w->ContList()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(w->ContList()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    const int n = kind == CollectionKind::Program ? 4 : 1;
    for (int i = 0; i < n; ++i) {
        const int top = 60 + 30 * i;
        const QString caption = kind == CollectionKind::Program ? QString("Bank %1 ").arg(QChar('A' + i))
                                                                : "COMBO BANK";
        EXPECT_EQ(w->PushL(i)->geometry(), QRect(11, top, 80, 18));
        EXPECT_EQ(w->NoP(i)->geometry(), QRect(100, top, 35, 18));
        EXPECT_EQ(w->PushA(i)->geometry(), QRect(i == 3 ? 512 : 511, top, 80, 18));
        EXPECT_EQ(w->PushL(i)->text(), caption);
        EXPECT_EQ(w->PushA(i)->text(), caption);
        EXPECT_EQ(w->NoP(i)->text(), "0");
        EXPECT_TRUE(w->NoP(i)->alignment() & Qt::AlignHCenter);
        EXPECT_FALSE(w->PushL(i)->isChecked() || w->PushA(i)->isChecked());
        EXPECT_EQ(w->PushL(i)->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(w->PushL(n), nullptr);
    EXPECT_EQ(w->PushA(-1), nullptr);
    EXPECT_EQ(w->NoP(n), nullptr);
}

TEST_P(LoaderWindow, ResizingMovesDoneAndTheSendAllButtonAndStretchesTheContents) {
    auto* w = open(GetParam());
    const struct {
        QSize size;
        QPoint done;
        int sendAllTop;
        int contentsHeight;
    } sizes[] = {
        {{710, 348}, {620, 312}, 312, 252}, {{1000, 600}, {910, 564}, 564, 504}, {{710, 348}, {620, 312}, 312, 252}};
    for (const auto& s : sizes) {
        w->resize(s.size);
        QApplication::processEvents();
        EXPECT_EQ(w->ButClose()->pos(), s.done);
        EXPECT_EQ(w->PushAll()->pos(), QPoint(392, s.sendAllTop));
        EXPECT_EQ(w->LDbank()->height(), s.contentsHeight);
        EXPECT_EQ(w->ContList()->geometry(), QRect(140, 59, 346, 245));
        EXPECT_EQ(w->PushSend()->pos(), QPoint(617, 60));
    }
    w->resize(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(w->size(), QSize(710, 348)) << "never smaller than the start size";
}

TEST_P(LoaderWindow, TogglesShowTheModelsChoiceHoweverOftenTheyAreClicked) {
    const auto kind = GetParam();
    auto* w = open(kind);
    const int last = kind == CollectionKind::Program ? 3 : 0;
    w->PushL(last)->click();
    w->PushL(last)->click();
    EXPECT_TRUE(w->PushL(last)->isChecked()) << "a second click keeps the source";
    EXPECT_TRUE(w->LDbank()->isVisible());
    EXPECT_EQ(w->LDbank()->model()->rowCount(), 128);
    EXPECT_FALSE(w->ContList()->isVisible());
    w->PushA(last)->click();
    w->PushA(last)->click();
    EXPECT_TRUE(w->PushA(last)->isChecked());
    EXPECT_TRUE(w->PushSend()->isVisible());
    EXPECT_EQ(w->PushSend()->pos(), QPoint(617, 60 + 30 * last));
    w->PushL(last)->click();
    EXPECT_FALSE(w->PushA(last)->isChecked()) << "a source click drops the destination";
    EXPECT_EQ(w->model().destin_Bank, -1);
}

TEST_P(LoaderWindow, KeysEscapeClosesHomeIsNotPlayedOtherKeysAnswerAsTheNotePlayer) {
    const auto kind = GetParam();
    std::vector<std::string> played;
    Key_Play_Module::hooks.PlayNoteON = [&](const std::string& k, bool) {
        played.push_back(k);
        return k == "z";
    };
    QPointer<BankLoaderWindow> w = open(kind);
    EXPECT_FALSE(w->keyDown("\x01"));
    EXPECT_FALSE(key(w, Qt::Key_Home));
    EXPECT_TRUE(played.empty());
    EXPECT_TRUE(key(w, Qt::Key_Z, "z"));
    EXPECT_FALSE(key(w, Qt::Key_Q, "q"));
    EXPECT_EQ(played, (std::vector<std::string>{"z", "q"}));
    EXPECT_FALSE(key(w, Qt::Key_Escape));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(existingLoader(kind), nullptr);
}

TEST_P(LoaderWindow, FileQuitThroughTheRegistryClosesOnlyTheLoader) {
    const auto kind = GetParam();
    const auto other = kind == CollectionKind::Program ? CollectionKind::Combo : CollectionKind::Program;
    QPointer<BankLoaderWindow> w = open(kind);
    QPointer<BankLoaderWindow> o = open(other);
    EXPECT_TRUE(MenuHandlers::Dispatch("FileQuit", w->menuKey()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    ASSERT_FALSE(o.isNull());
    EXPECT_TRUE(o->isVisible());
}

TEST_P(LoaderWindow, DoneEndsTheInstanceAndTheNextOneStartsAfreshOverTheSameBanks) {
    const auto kind = GetParam();
    auto bank = std::make_shared<BankpClass>(0);
    bank->PRG[3] = test::withBlock<T4_Program>(test::counting(400));
    LoaderBanks::programs[0] = bank;
    LoaderBanks::combo = std::make_shared<BankcClass>();
    QPointer<BankLoaderWindow> w = open(kind);
    w->PushL(0)->click();
    w->PushA(0)->click();
    w->ButClose()->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    auto* fresh = open(kind);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->model().source_Bank, -1);
    EXPECT_EQ(fresh->model().destin_Bank, -1);
    EXPECT_FALSE(fresh->PushL(0)->isChecked());
    EXPECT_EQ(LoaderBanks::programs[0], bank);
    EXPECT_NE(LoaderBanks::combo, nullptr);
}

TEST_P(LoaderWindow, AFullBankListsAtOnce) {
    const auto kind = GetParam();
    if (kind == CollectionKind::Program) {
        auto bank = std::make_shared<BankpClass>(2);
        for (auto& r : bank->PRG) r = test::withBlock<T4_Program>(test::counting(400));
        LoaderBanks::programs[0] = bank;
    } else {
        auto bank = std::make_shared<BankcClass>();
        for (auto& r : bank->PRG) r = test::withBlock<T4_Combo>(test::counting(1024));
        LoaderBanks::combo = bank;
    }
    auto* w = open(kind);
    QElapsedTimer t;
    t.start();
    w->PushL(0)->click();
    QImage image(w->LDbank()->size(), QImage::Format_RGB32);
    w->LDbank()->render(&image);
    std::printf("listing and first paint of a full bank: %lld ms\n", static_cast<long long>(t.elapsed()));
    const auto* m = w->LDbank()->model();
    ASSERT_EQ(m->rowCount(), 128);
    EXPECT_EQ(m->index(0, 0).data().toString(), kind == CollectionKind::Program ? "C: 001" : "001");
    EXPECT_EQ(m->index(127, 0).data().toString(), kind == CollectionKind::Program ? "C: 128" : "128");
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), "Program");
    // The longest category shows whole in its column.
    QStandardItemModel* cells = w->LDbank()->standardModel();
    EXPECT_TRUE(test::showsWhole(*w->LDbank(), 0, 2, "- Not Assigned -",
                                 [&](const QString& t) { cells->setData(cells->index(0, 2), t); }));
    if (const char* out = std::getenv("VX_BANK_LOADER_PICTURE"); out && *out) EXPECT_TRUE(w->grab().save(out));
}

TEST_P(LoaderWindow, AHeadingClickOnTheSummaryListKeepsItsOrder) {
    auto* w = open(GetParam());
    auto& m = w->model();
    m.ContList.rows = {{"", "Bank: BANK C", "9  programs."}, {"", "Bank: BANK A", "128  programs."}};
    w->render();
    emit w->ContList()->horizontalHeader()->sectionClicked(1);
    emit w->ContList()->horizontalHeader()->sectionPressed(1);
    EXPECT_EQ(w->ContList()->model()->index(0, 1).data().toString(), "Bank: BANK C");
    EXPECT_EQ(w->ContList()->model()->index(1, 1).data().toString(), "Bank: BANK A");
    EXPECT_FALSE(w->ContList()->isSortingEnabled());
}

INSTANTIATE_TEST_SUITE_P(BothLoaders, LoaderWindow, ::testing::Values(CollectionKind::Program, CollectionKind::Combo),
                         [](const auto& info) {
                             return std::string(info.param == CollectionKind::Program ? "Program" : "Combo");
                         });

// The summary list's cells.

class SummaryList : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
};

TEST_F(SummaryList, TextColourByColumnAndBlackOnSelectedRows) {
    const struct {
        bool selected;
        int column;
        QColor expected;
    } cases[] = {
        {false, 0, QColor(0xB5, 0x8B, 0x0F)},
        {false, 1, QColor(0x0A, 0xD2, 0xF5)},
        {false, 2, QColor(0x60, 0x98, 0xD7)},
        {false, 3, QColor(1, 2, 3)},
        {true, 0, Qt::black},
        {true, 1, Qt::black},
        {true, 2, Qt::black},
        {true, 3, Qt::black},
    };
    for (const auto& c : cases) {
        QColor colour(1, 2, 3);
        SummaryCellDelegate::textColour(colour, c.selected, c.column);
        EXPECT_EQ(colour, c.expected) << c.selected << " " << c.column;
    }
}

TEST_F(SummaryList, PaintsBlackCellsWithColouredTextOrBlackTextOverTheHighlight) {
    QTableView view;
    QStandardItemModel model(1, 3);
    for (int c = 0; c < 3; ++c) model.setItem(0, c, new QStandardItem("WWWWWWWW"));
    view.setModel(&model);
    SummaryCellDelegate delegate;
    // A cell painted alone; whether any pixel matches.
    auto paint = [&](int column, bool selected) {
        QImage cell(100, 18, QImage::Format_RGB32);
        cell.fill(Qt::white);
        QPainter p(&cell);
        QStyleOptionViewItem opt;
        opt.initFrom(&view);
        opt.rect = cell.rect();
        opt.font.setPixelSize(14);
        opt.state = QStyle::State_Enabled | (selected ? QStyle::State_Selected : QStyle::State_None);
        opt.palette.setColor(QPalette::Highlight, QColor(0, 120, 215));
        delegate.paint(&p, opt, model.index(0, column));
        return cell;
    };
    auto has = [](const QImage& img, const std::function<bool(QColor)>& test) {
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (test(img.pixelColor(x, y))) return true;
        return false;
    };
    const QColor text[] = {QColor(0xB5, 0x8B, 0x0F), QColor(0x0A, 0xD2, 0xF5), QColor(0x60, 0x98, 0xD7)};
    for (int c = 0; c < 3; ++c) {
        const QImage plain = paint(c, false);
        EXPECT_EQ(plain.pixelColor(99, 0), QColor(Qt::black)) << "column " << c;
        EXPECT_FALSE(has(plain, [](QColor px) { return px == QColor(Qt::white); })) << "nothing left unpainted";
        EXPECT_TRUE(has(plain, [&](QColor px) { return px == text[c]; })) << "column " << c << " text colour";
        const QImage selected = paint(c, true);
        EXPECT_EQ(selected.pixelColor(99, 0), QColor(0, 120, 215)) << "the selection highlight";
        EXPECT_TRUE(has(selected, [](QColor px) { return px == QColor(Qt::black); })) << "black text";
        EXPECT_FALSE(has(selected, [&](QColor px) { return px == text[c]; }));
    }
}

}  // namespace
}  // namespace vx

// The "Patch Maker" window: opened by its command in program mode only, fitted
// to the mode at each activation, swapping the assembly and exclusion filter
// panels, playing typed keys, and the filter panel as built and laid out.
#include "generators/ui/dozar_ezado_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <cstdio>
#include <set>

#include "app/app_menu_handlers.h"
#include "base/commands.h"
#include "base/menu_handlers.h"
#include "editor/access_module.h"
#include "generators/dozar_ezado_strip.h"
#include "generators/generator_module.h"
#include "generators/ui/arp_seq_sw_class.h"
#include "generators/ui/dozar_ezado_cont.h"
#include "generators/ui/group_prg_class.h"
#include "generators/ui/pm_filters_cont.h"
#include "librarian/ui/owner_drawn_list_view.h"
#include "params/declarations.h"
#include "params/edit_state.h"
#include "params/t4_module.h"
#include "performance/key_play_module.h"
#include "support/record_blocks.h"
#include "support/routed_edit.h"
#include "support/services_fixture.h"
#include "support/ui/input_events.h"
#include "support/ui/paint_probe.h"
#include "support/ui/qt_application.h"
#include "support/ui/solid_skin.h"
#include "support/ui/whole_text.h"
#include "widgets/parameter_control/zvk_con.h"
#include "widgets/ui/led_switches.h"
#include "widgets/ui/lscroll_class.h"
#include "widgets/ui/name_bytes.h"
#include "widgets/ui/skinned_buttons.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

using Model = DozarEzado::ExclusionFilters;

// Each test starts from a fresh routed edit built on the base fixture's midi and clock, freshly
// loaded parameter descriptions, a solid-colour skin and a held show subscription; TearDown
// releases them in the reverse order, window first.
class PatchMakerWindow : public test::ServicesFixture {
protected:
    // Runs once before the suite, because no widget can be built until a Qt application exists.
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    // The base SetUp runs first because the routed edit is built from the midi and clock that it
    // provides.
    void SetUp() override {
        ServicesFixture::SetUp();
        edit = std::make_unique<test::RoutedEdit>(midi, clock);
        Declarations::LoadDescriptions();
        T4_Module::InitializeParameters();
        skin = std::make_unique<test::SolidSkin>();
        // The subscription lives only as long as this member and is reset in TearDown before the
        // skin and the edit go.
        listening = DozarEzadoWindow::listenForShow();
    }
    // Deleting a null pointer does nothing, so a test that already closed its window passes
    // through here unchanged.
    void TearDown() override {
        delete DozarEzadoWindow::current();
        listening.reset();
        skin.reset();
        edit.reset();
        ServicesFixture::TearDown();
    }
    // sendEvent delivers synchronously, so the window's activation handling has finished before
    // this returns, with no window manager involved.
    static void activate(QWidget* w) {
        QEvent e(QEvent::WindowActivate);
        QApplication::sendEvent(w, &e);
    }
    // The command as every "Patch Maker" item sends it, then the activation it brings.
    DozarEzadoWindow* command() {
        // The window is activated only when the command produced one, so a refused open returns
        // null and sends nothing.
        Access_Module::Access(Cmd::ShowPatchMaker, 0, 0);
        DozarEzadoWindow* w = DozarEzadoWindow::current();
        if (w) activate(w);
        return w;
    }
    // Layer ids from 512 up select combo mode and lower ids select program mode: 200 gives program
    // and 1280 gives combo.
    static void setMode(long long layerId) {
        Program_Module::Layer_ID = layerId;
        Program_Module::Doviz_Mode = layerId >= 512 ? Program_Module::kComboMode : Program_Module::kProgramMode;
    }
    // Flushing DeferredDelete runs any pending deleteLater at once, so a window that schedules its
    // own deletion on close is gone before the next check.
    static void closeNow(QWidget* w) {
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<test::RoutedEdit> edit;
    std::unique_ptr<test::SolidSkin> skin;
    std::unique_ptr<NoticeSubscription> listening;
};

TEST_F(PatchMakerWindow, TheCommandOpensOneWindowInProgramModeOnly) {
    struct Case {
        int mode;
        bool openBefore;
        bool openAfter;
    };
    const Case cases[] = {
        {Program_Module::kProgramMode, false, true}, {Program_Module::kProgramMode, true, true},
        {Program_Module::kComboMode, false, false},  {Program_Module::kComboMode, true, true},
        {Program_Module::kMultiMode, false, false},  {Program_Module::kMultiMode, true, true},
    };
    for (const Case& c : cases) {
        // Mode times ten plus the open flag gives every row of the table its own trace value.
        SCOPED_TRACE(c.mode * 10 + c.openBefore);
        // Program mode is set first so that the already-open cases can open their window through
        // command() before switching to the case's mode.
        Program_Module::Doviz_Mode = Program_Module::kProgramMode;
        DozarEzadoWindow* before = c.openBefore ? command() : nullptr;
        Program_Module::Doviz_Mode = c.mode;
        // This second command in the case's mode either opens, raises or does nothing.
        Access_Module::Access(Cmd::ShowPatchMaker, 0, 0);
        DozarEzadoWindow* after = DozarEzadoWindow::current();
        EXPECT_EQ(after != nullptr, c.openAfter);
        if (before) EXPECT_EQ(after, before) << "raised, never a second window";
        int windows = 0;
        // Counts the top-level widgets that cast to the window type, so a duplicate window would
        // show up here even if current() still named the first one.
        for (QWidget* t : QApplication::topLevelWidgets()) windows += qobject_cast<DozarEzadoWindow*>(t) != nullptr;
        EXPECT_EQ(windows, after ? 1 : 0);
        // Closing at the end of each case lets the next case start with no window.
        if (after) {
            EXPECT_TRUE(after->isVisible());
            closeNow(after);
        }
    }
}

TEST_F(PatchMakerWindow, OpensAsAFixedBlackWindowWithTheAssemblyPanelShowing) {
    // The menu handlers must be registered before the "OptionsDozarEzado" name can be dispatched.
    App::_ApplicationAddMenuHandlers();
    EXPECT_TRUE(MenuHandlers::Dispatch("OptionsDozarEzado", nullptr)) << "the \"Patch Maker\" item";
    DozarEzadoWindow* w = DozarEzadoWindow::current();
    ASSERT_NE(w, nullptr);
    activate(w);
    EXPECT_EQ(w->windowTitle(), "Patch Maker");
    EXPECT_TRUE(Generator_Module::DozarEzado_ON);
    EXPECT_EQ(w->size(), QSize(570, 678));
    EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "the user cannot resize it";
    const Qt::WindowFlags flags = w->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    // The assembly panel keeps its 1140-pixel creation width inside the 570-pixel window until
    // something resizes it.
    EXPECT_EQ(w->PMC()->geometry(), QRect(0, 0, 1140, 678)) << "shown at creation's size";
    EXPECT_FALSE(w->filtersShown());
    EXPECT_FALSE(w->PMF()->isVisible());
    // The filter panel starts hidden at a negative x, outside the window's area.
    EXPECT_EQ(w->PMF()->geometry(), QRect(-115, 180, 93, 121));
    // Among Qt siblings the last child is stacked on top, so the filter panel covers the assembly
    // panel when both are shown.
    EXPECT_EQ(w->children().indexOf(w->PMF()), w->children().size() - 1) << "the filter panel lies above";
    ASSERT_NE(w->PMC()->model().T4_P, nullptr) << "the assembly panel was opened";
}

TEST_F(PatchMakerWindow, EachActivationFitsWidthAndStripsToTheMode) {
    // Every program edit block and the combo block are filled with the counting pattern, so each
    // strip's Arp and Seq can be matched with its own bytes; two bytes are then set to 1 to mark
    // particular slots.
    for (auto& p : Declaration_Module::T4_PRGE) p.SetData(test::counting(400, 0));
    Declaration_Module::T4_CMBE.SetData(test::counting(1024, 0));
    (*Declaration_Module::T4_PRGE[0].Data)[304] = 1;
    (*Declaration_Module::T4_CMBE.Data)[768 + 106] = 1;
    DozarEzadoWindow* w = command();
    ASSERT_NE(w, nullptr);
    struct Case {
        long long layerId;
        int width;
        // The strip's L_ID after activation, that is the start of the layer or voice it reads
        // from.
        std::array<long long, 4> bases;  // -1: the strip was not touched
    };
    // Program ids 0 and 200 give a 570-wide window with strips at 0 and 200; combo ids give 1136
    // with four voices 256 apart; id 7 is expected to keep the 1136 of the case before it and
    // touch no strip.
    const Case cases[] = {
        {0, 570, {0, 200, -1, -1}},           {512, 1136, {512, 768, 1024, 1280}}, {200, 570, {0, 200, -1, -1}},
        {1280, 1136, {512, 768, 1024, 1280}}, {7, 1136, {-1, -1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layerId);
        // The sentinels -1 and 9 cannot come from a reread, so a strip that activation skipped
        // keeps them.
        for (int k = 0; k < 4; ++k) {
            DozarEzado::SwitchStrip* s = w->PMC()->model().strip(k);
            s->L_ID = -1;
            s->Arp = s->Seq = 9;
        }
        setMode(c.layerId);
        activate(w);
        EXPECT_EQ(w->width(), c.width);
        EXPECT_EQ(w->height(), 678);
        for (int k = 0; k < 4; ++k) {
            const DozarEzado::SwitchStrip* s = w->PMC()->model().strip(k);
            EXPECT_EQ(s->L_ID, c.bases[k]) << k;
            if (c.bases[k] < 0) continue;
            const Bytes& block = c.bases[k] < 512 ? *Declaration_Module::T4_PRGE[0].Data
                                                  : *Declaration_Module::T4_CMBE.Data;
            // Combo ids are taken relative to 512 in the combo block: base 1024 starts at 512, so
            // its Arp is byte 616 and its Seq byte 618; program base 200 reads bytes 304 and 306.
            const long long start = c.bases[k] < 512 ? c.bases[k] : c.bases[k] - 512;
            EXPECT_EQ(s->Arp, block[start + 104]) << k;
            EXPECT_EQ(s->Seq, block[start + 106]) << k;
        }
    }
}

TEST_F(PatchMakerWindow, FiltersAndCloseSwapThePanelsAndActivationKeepsTheOneShowing) {
    DozarEzadoWindow* w = command();
    PM_Filters_cont* pmf = w->PMF();
    // Row 41 of column B is marked before the panel opens, so the round trip at the end can show
    // it was kept.
    Generator_Module::FLT_Exc_B[41] = true;
    w->PMC()->ButFLT()->Click();
    EXPECT_TRUE(w->filtersShown());
    EXPECT_TRUE(pmf->isVisible());
    EXPECT_EQ(pmf->geometry(), QRect(0, 0, 570, 678));
    // The hidden assembly panel is parked at -1000,-1000 with a 200 by 200 size, out of the
    // window's area.
    EXPECT_EQ(w->PMC()->geometry(), QRect(-1000, -1000, 200, 200));
    // Columns 2 and 3 lie past the narrow window but work.
    EXPECT_GE(pmf->EXCLd(0)->x(), w->width());
    // Pressing the first box of column D at 5,7 marks row 41 of that column's mask, even though
    // the column lies outside the visible window.
    test::pressAt(pmf->EXCLd(0), {5, 7});
    EXPECT_TRUE(Generator_Module::FLT_Exc_D[41]);

    // A mode change and an activation: the filter panel shows at the new width.
    setMode(1024);
    // In combo mode the filter panel stays showing and is resized to the new 1136 width.
    activate(w);
    EXPECT_TRUE(w->filtersShown());
    EXPECT_EQ(pmf->geometry(), QRect(0, 0, 1136, 678));
    for (int c = 0; c < 4; ++c) {
        // A 678-pixel panel leaves 524 pixels for each grid and bar, as in the resize table
        // further down.
        EXPECT_EQ(pmf->PPGrid(c)->height(), 524) << c;
        EXPECT_EQ(pmf->LS(c)->height(), 524) << c;
    }
    // CLOSE sits 93 pixels from the right edge and 35 from the bottom: 678 minus 35 gives 643.
    EXPECT_EQ(pmf->PushBH()->pos(), QPoint(1136 - 93, 643));

    // CLOSE swaps back, parking the filter panel and giving the assembly panel the full window.
    pmf->PushBH()->Click();
    EXPECT_FALSE(w->filtersShown());
    EXPECT_EQ(pmf->geometry(), QRect(-1000, -1000, 200, 200));
    EXPECT_EQ(w->PMC()->geometry(), QRect(0, 0, 1136, 678));
    activate(w);
    EXPECT_FALSE(w->filtersShown()) << "activation keeps the assembly panel";
    // Reopening the filters after an activation still finds the mark made before the first swap.
    w->PMC()->ButFLT()->Click();
    EXPECT_TRUE(Generator_Module::FLT_Exc_B[41]) << "marks survive the round trip";
}

TEST_F(PatchMakerWindow, OnlyWhileOpenDoRoutedSwitchChangesReachTheStripsAndCloseEndsItAll) {
    DozarEzadoWindow* w = command();
    DozarEzado_Cont* pmc = w->PMC();
    // Offset 104 of layer 0 is strip 0's Arp and offset 306, that is 200 plus 106, is strip 1's
    // Seq.
    parameterRoute(0, 104, 1);
    parameterRoute(0, 306, 1);
    EXPECT_EQ(pmc->model().strip(0)->Arp, 1);
    EXPECT_EQ(pmc->model().strip(1)->Seq, 1);
    setMode(512);
    activate(w);
    // In combo mode 1024 plus 106 lands on the Seq of strip 2, whose voice starts at combo id
    // 1024.
    parameterRoute(0, 1024 + 106, 1);
    EXPECT_EQ(pmc->model().strip(2)->Seq, 1);

    // A filter mark and a picker choice are both set just before closing, so the checks after
    // close show that each was cleared with the window.
    Generator_Module::FLT_Exc_C[3] = true;
    pmc->model().picker(0, 0)->SelectItem(1, 5, 0, false);
    closeNow(w);
    EXPECT_EQ(DozarEzadoWindow::current(), nullptr);
    EXPECT_FALSE(Generator_Module::DozarEzado_ON);
    EXPECT_FALSE(Generator_Module::FLT_Exc_C[3]) << "the masks end with the window";
    for (int k = 0; k < 4; ++k) EXPECT_EQ(DozarEzado::ArpSeqSw(k), nullptr);
    // Routed changes after close, in both modes, must reach no strip and must not reopen a window.
    parameterRoute(0, 1024 + 106, 0);
    setMode(0);
    parameterRoute(0, 104, 0);
    EXPECT_EQ(DozarEzadoWindow::current(), nullptr) << "no change makes a window";

    // The new window is built in program mode, and its picker starts at bank 0, program 0 rather
    // than the 1 and 5 picked before close.
    DozarEzadoWindow* again = command();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->width(), 570) << "a fresh window, program layout";
    EXPECT_EQ(again->PMC()->model().picker(0, 0)->gBank, 0);
    EXPECT_EQ(again->PMC()->model().picker(0, 0)->gProg, 0);
}

TEST_F(PatchMakerWindow, APickStillGoesOutWhenTheWindowClosesWithinItsDelay) {
    // Program 1 of bank 0 gets a recognisable counting body so that picking it has something to
    // send.
    Declaration_Module::bankProgram(0, 1)->SetData(test::counting(400, 30));
    DozarEzadoWindow* w = command();
    // The true argument makes the pick wait; closing 50 ticks into that wait must not cancel the
    // dump.
    w->PMC()->model().picker(0, 0)->SelectItem(0, 1, 0, true);
    midi.clearSent();
    clock.advance(50);
    closeNow(w);
    clock.advance(1000);
    int dumps = 0;
    for (const Bytes& m : edit->instrument->received())
        if (m.size() > 4 && m[3] == 0x03) ++dumps;
    EXPECT_EQ(dumps, 1);
}

TEST_F(PatchMakerWindow, TypedKeysPlayNotesAndLettersNeverMoveAGridsSelection) {
    std::vector<std::string> keys;
    // The hook records every key and answers true only for "z", and that answer decides whether
    // the window accepts the key.
    Key_Play_Module::hooks.PlayNoteON = [&](const std::string& key, bool) {
        keys.push_back(key);
        return key == "z";
    };
    DozarEzadoWindow* w = command();
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z");
    QApplication::sendEvent(w, &z);
    EXPECT_TRUE(z.isAccepted());
    QKeyEvent q(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q");
    QApplication::sendEvent(w, &q);
    EXPECT_FALSE(q.isAccepted()) << "the player's answer";

    w->PMC()->ButFLT()->Click();
    OwnerDrawnListView* grid = w->PMF()->PPGrid(0);
    // Row 5 is selected before typing, so a letter search that moved the selection would show up
    // as a different index.
    grid->selectRows({5});
    // The letter, the played "z" and a digit all go to the grid itself, not to the window.
    for (auto [key, text] : {std::pair{Qt::Key_A, "a"}, std::pair{Qt::Key_Z, "z"}, std::pair{Qt::Key_1, "1"}}) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(grid, &e);
    }
    EXPECT_EQ(grid->listIndex(), 5);
    // The grid hands all three keys to the player after the window's two, in the order they were
    // typed.
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "q", "a", "z", "1"})) << "the grid's letters reach the player";
    Key_Play_Module::hooks = {};
}

// ---- the filter panel ----

TEST_F(PatchMakerWindow, ANewFilterPanelClearsTheMasksAndOpeningFillsEveryGrid) {
    // Marks set before the panel is built must be cleared by its construction.
    Generator_Module::FLT_Exc_A[41] = Generator_Module::FLT_Exc_D[199] = true;
    std::vector<std::string> seen;
    PM_Filters_cont panel;
    // The hook records grid 3's row count and whether bar 0 is tied at the moment OpenMe fires;
    // the expected "rows 200 tied 0" means grids are filled before the bars are tied.
    panel.events.OpenMe = [&] {
        seen.push_back("OpenMe rows " + std::to_string(panel.PPGrid(3)->rowCount()) + " tied " +
                       std::to_string(panel.LS(0)->LSB != nullptr));
    };
    for (long long c = 0; c < 4; ++c) {
        const auto* mask = Model::ExcFPar(c);
        EXPECT_EQ(std::count(mask->begin(), mask->end(), true), 0) << c;
        EXPECT_EQ(panel.PPGrid(c)->rowCount(), 0) << c;
        for (int k = 0; k < 3; ++k) EXPECT_FALSE(panel.box(c, k)->Value());
    }
    panel.resize(1140, 678);
    QElapsedTimer timer;
    timer.start();
    panel.Event_Open();
    // The opening time is only printed, not asserted.
    std::printf("[ figure ] filter panel opening (800 rows): %lld ms\n", static_cast<long long>(timer.elapsed()));
    EXPECT_EQ(seen, (std::vector<std::string>{"OpenMe rows 200 tied 0"}));
    for (long long c = 0; c < 4; ++c) {
        EXPECT_EQ(panel.PPGrid(c)->rowCount(), 200);
        EXPECT_TRUE(panel.LS(c)->LSB) << c;
        // 200 rows of 18 pixels do not fit in a 678-high panel, so each bar is shown.
        EXPECT_FALSE(panel.LS(c)->isHidden()) << "200 rows do not fit";
    }
}

TEST_F(PatchMakerWindow, EveryColumnRepeatsColumnZerosLayoutAt282PixelSteps) {
    PM_Filters_cont panel;
    // Built unresized, the panel has this size and grid 0 is 288 high.
    EXPECT_EQ(panel.size(), QSize(1192, 555));
    EXPECT_EQ(panel.StaticText1()->geometry(), QRect(20, 8, 147, 15));
    EXPECT_EQ(panel.StaticText1()->text(), "Exclude Parameters:");
    EXPECT_EQ(panel.PPGrid(0)->geometry(), QRect(6, 112, 194, 288)) << "before any resize";
    EXPECT_EQ(panel.LS(0)->geometry(), QRect(204, 112, 16, 100));
    EXPECT_EQ(panel.PushRR(0)->geometry(), QRect(160, 45, 60, 20));
    // Both right edges are at x 219: 160 plus 60 minus 1, and 204 plus 16 minus 1.
    EXPECT_EQ(panel.PushRR(0)->geometry().right(), panel.LS(0)->geometry().right()) << "x + 214";
    const QLabel* captions[] = {panel.LayLab(), panel.LayLab1(), panel.LayLab2(), panel.LayLab3()};
    const char* texts[] = {"Layer A / Voice 1", "Layer B / Voice 2", "Voice 3", "Voice 4"};
    const char* boxes[] = {"Volume", "Arp ON/OFF + BPM", "Seq. ON/OFF + BPM"};
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        // Column 3 sits 846 pixels to the right of column 0, so its grid starts at x 852.
        const QPoint step(282 * c, 0);
        EXPECT_EQ(captions[c]->text(), texts[c]);
        EXPECT_EQ(captions[c]->geometry(), QRect(QPoint(6, 24) + step, QSize(120, 15)));
        EXPECT_EQ(captions[c]->font().family(), "Arial");
        EXPECT_EQ(panel.PPGrid(c)->geometry(), panel.PPGrid(0)->geometry().translated(step));
        EXPECT_EQ(panel.LS(c)->geometry(), panel.LS(0)->geometry().translated(step));
        EXPECT_EQ(panel.PushRR(c)->geometry(), panel.PushRR(0)->geometry().translated(step));
        EXPECT_EQ(panel.PushRR(c)->Caption(), "Reset");
        EXPECT_EQ(panel.LS(c)->Max, 100);
        EXPECT_EQ(panel.LS(c)->LargeChange, 10);
        EXPECT_EQ(panel.PPGrid(c)->rowHeight(), 18);
        EXPECT_EQ(panel.PPGrid(c)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        for (int k = 0; k < 3; ++k) {
            // The three boxes are 20 pixels apart, at y 45, 65 and 85.
            EXPECT_EQ(panel.box(c, k)->geometry(), QRect(QPoint(6, 45 + 20 * k) + step, QSize(120, 15)));
            EXPECT_EQ(panel.box(c, k)->Caption(), boxes[k]);
        }
    }
    EXPECT_EQ(panel.PushBH()->Caption(), "CLOSE");
    // Indexes beyond four columns and three boxes give null.
    EXPECT_EQ(panel.PPGrid(4), nullptr);
    EXPECT_EQ(panel.box(0, 3), nullptr);
}

TEST_F(PatchMakerWindow, AResizeGivesGridsAndBarsWholeRowsNeverANegativeHeight) {
    PM_Filters_cont panel;
    panel.Event_Open();
    panel.show();  // a hidden widget hears of its size only when shown
    // The expected heights are 2 plus the whole 18-pixel rows that fit in h minus 142, never less
    // than 2: 678 leaves 536, that is 29 rows and 524; 159 leaves 17, no row and 2; 121 would be
    // negative and stays at 2.
    const std::pair<int, int> heights[] = {{678, 524}, {555, 398}, {200, 56}, {160, 20}, {159, 2}, {124, 2}, {121, 2}};
    for (auto [h, grid] : heights) {
        panel.resize(1140, h);
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(panel.PPGrid(c)->geometry(), QRect(6 + 282 * c, 112, 194, grid)) << h;
            EXPECT_EQ(panel.LS(c)->height(), grid) << h;
        }
        EXPECT_EQ(panel.PushBH()->geometry(), QRect(1140 - 93, h - 35, 78, 20)) << h;
    }
    // Only CLOSE follows the width, always 93 from the right edge and 35 from the bottom.
    for (int w : {1140, 570, 200}) {
        panel.resize(w, 678);
        EXPECT_EQ(panel.PushBH()->pos(), QPoint(w - 93, 643)) << w;
    }
}

TEST_F(PatchMakerWindow, ResetClearsItsWholeColumnAndBoxesAloneAndRaisesNothing) {
    PM_Filters_cont panel;
    panel.Event_Open();
    int changed = 0, hidden = 0;
    panel.events.Changed = [&] { ++changed; };
    panel.events.HideMe = [&] { ++hidden; };
    for (long long c : {1, 2}) {
        // Columns 1 and 2 each get rows 0, 150 and 195 marked and all three boxes ticked, so Reset
        // on column 2 can be told apart from one that spread.
        for (int row : {0, 150, 195}) (*Model::ExcFPar(c))[row] = true;
        for (int k = 0; k < 3; ++k) panel.box(c, k)->Value(true);
    }
    panel.PushRR(2)->Click();
    const auto* c2 = Model::ExcFPar(2);
    // Row 195 shows that the rows past 191 are cleared as well.
    EXPECT_EQ(std::count(c2->begin(), c2->end(), true), 0) << "rows 192-199 too";
    for (int k = 0; k < 3; ++k) {
        EXPECT_FALSE(panel.box(2, k)->Value());
        EXPECT_TRUE(panel.box(1, k)->Value());
    }
    // Column 1 is checked through the B mask, which is its own name for the same rows.
    for (int row : {0, 150, 195}) EXPECT_TRUE(Generator_Module::FLT_Exc_B[row]) << row;
    // Reset clears marks, not the grid's rows.
    EXPECT_FALSE(panel.model().PPGrid(2)->list().rowCount() == 0);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(hidden, 0);
    // CLOSE is the only one of these presses that raises an event, and it raises HideMe once.
    panel.PushBH()->Click();
    EXPECT_EQ(hidden, 1) << "CLOSE raises HideMe";
    EXPECT_EQ(changed, 0);
}

TEST_F(PatchMakerWindow, CaptionsHintAndQuickBoxesShowTheirTextsWhole) {
    // Opening in program mode and then activating in combo mode sets up the layout whose captions
    // are checked.
    setMode(0);
    DozarEzadoWindow* w = command();
    ASSERT_NE(w, nullptr);
    setMode(512);
    activate(w);
    w->PMC()->ButFLT()->Click();
    // Each setter writes a text and repaints at once, so showsWhole can put its own texts into the
    // widget and redraw it.
    auto label = [](QLabel* l) {
        return [l](const QString& t) {
            l->setText(t);
            l->repaint();
        };
    };
    auto box = [](CheckBoxClass* b) {
        return [b](const QString& t) {
            b->Caption(t);
            b->repaint();
        };
    };
    struct Case {
        QWidget* widget;
        QString text;
        std::function<void(const QString&)> put;
    };
    DozarEzado_Cont* panel = w->PMC();
    const Case cases[] = {
        {panel->LayerLabC(30), QStringLiteral("SEQUENCER"), label(panel->LayerLabC(30))},
        {panel->LayerLabC(33), QStringLiteral("SEQUENCER"), label(panel->LayerLabC(33))},
        {panel->StatH(), QStringLiteral("Use mouse wheel and pop-up menus to set changes."), label(panel->StatH())},
        {w->PMF()->EXCLa(1), QStringLiteral("Arp ON/OFF + BPM"), box(w->PMF()->EXCLa(1))},
        {w->PMF()->EXCLd(2), QStringLiteral("Seq. ON/OFF + BPM"), box(w->PMF()->EXCLd(2))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ASSERT_NE(c.widget, nullptr);
        EXPECT_TRUE(test::showsWhole(*c.widget, c.text, c.put));
    }
}

// A source's two names keep inside its box with the widest sixteen-character
// name (the font's widest Latin-1 letter sixteen times), and each shows its
// last letter: the stored name ends before the layer button; the layer's or
// voice's name, on the line under the button, ends before the frame, and where
// the tops of its letters share the button's last row they show over it.
TEST_F(PatchMakerWindow, TheWidestNamesOfASourceKeepInsideItsBoxClearOfItsButton) {
    setMode(0);
    DozarEzadoWindow* w = command();
    ASSERT_NE(w, nullptr);
    GroupPrgClass* picker = w->PMC()->GroupPrgA(0);
    ASSERT_NE(picker, nullptr);

    // Every width in this test is measured with the 12-pixel system font.
    const QFontMetrics metrics(systemFontPixels(12));
    const QString name = test::widestName(systemFontPixels(12));
    // The widest name is one letter repeated, so its first letter is that letter.
    const QChar widest = name.front();

    // The picker's inside without its one-pixel frame.
    const QRect interior = picker->rect().adjusted(1, 1, -1, -1);
    // The layer button's box, found from kLayerBoxReach back from the right edge, 34 by 16 at y 3.
    const QRect button(picker->width() - DozarEzado::GroupPrg::kLayerBoxReach, 3, 34, 16);
    struct Case {
        const char* what;
        long long bank;
        Bytes* record;
        // Layer B's name is at 384 in a program record; voice 2's is at 256 plus 184 in a combo
        // record, following the 184 used for the stored name.
        std::size_t layerName;  // where the second line's name is stored
    };
    // Zeroed records keep earlier tests' data out of the grabs.
    Declaration_Module::bankProgram(0, 0)->SetData(Bytes(400, 0));
    Declaration_Module::bankCombo(0)->SetData(Bytes(1024, 0));
    const Case cases[] = {
        {"program, layer B", 0, Declaration_Module::bankProgram(0, 0)->Data.get(), 384},
        {"combo, voice 2", DozarEzado::GroupPrg::kComboBank, Declaration_Module::bankCombo(0)->Data.get(), 256 + 184},
    };
    auto text = [](const QRect& r) {
        return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
               std::to_string(r.height());
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(picker->state.SelectItem(c.bank, 0, 1, false));
        // Writes the text's bytes padded to exactly 16 with blanks at the given offset, then
        // repaints; an empty string gives 16 blanks.
        auto put = [&](std::size_t where) {
            return [&, where](const QString& shown) {
                const std::string bytes = NameBytes::bytes(shown) + std::string(16, ' ');
                std::copy_n(bytes.begin(), 16, c.record->begin() + static_cast<std::ptrdiff_t>(where));
                picker->repaint();
            };
        };
        put(184)(name);
        put(c.layerName)(name);
        for (const std::size_t at : {std::size_t{184}, c.layerName}) {
            const bool stored = at == 184;
            SCOPED_TRACE(std::string(c.what) + (stored ? ": the stored name" : ": the layer's name"));
            EXPECT_TRUE(test::showsWhole(*picker, name, put(at)));
            // The name's ink is the difference between a grab with the name and one with its bytes
            // blanked; the name is then written back for the next check.
            const QImage shown = picker->grab().toImage();
            put(at)(QString());
            const QImage blank = picker->grab().toImage();
            put(at)(name);
            const QRect ink = test::differenceBox(shown, blank);
            EXPECT_TRUE(interior.contains(ink)) << text(ink);
            if (stored) {
                // The stored name must end more than one pixel before the button.
                EXPECT_LT(ink.right(), button.left() - 1) << text(ink);
            } else {
                // The layer's name starts no higher than the button's last row, and the button
                // area still changes, so the tops of its letters show over the button.
                EXPECT_GE(ink.top(), button.bottom()) << text(ink);
                EXPECT_FALSE(test::differenceBox(shown.copy(button), blank.copy(button)).isEmpty())
                    << "the letters' tops under the button show";
            }
        }
    }

    // The blanks that pad a shorter name take no room: nine letters that fit
    // show at the full size, though with their padding they would not.
    auto paintedWith = [&](const std::string& first) {
        // Writes the first name padded with blanks at 184, blanks the layer name at 384, and
        // returns a fresh grab.
        const std::string bytes = first + std::string(16, ' ');
        std::copy_n(bytes.begin(), 16, Declaration_Module::bankProgram(0, 0)->Data->begin() + 184);
        std::fill_n(Declaration_Module::bankProgram(0, 0)->Data->begin() + 384, 16, ' ');
        picker->repaint();
        return picker->grab().toImage();
    };
    ASSERT_TRUE(picker->state.SelectItem(0, 0, 1, false));
    const QString nine(9, widest);
    // The two asserts pick a case where the nine letters fit the room from x 40 to the button with
    // 4 pixels to spare, while the same letters with 7 padding blanks would not fit.
    ASSERT_GT(metrics.horizontalAdvance(nine + QString(7, ' ')), button.left() - 40);
    ASSERT_LE(metrics.horizontalAdvance(nine), button.left() - 40 - 4);
    const QRect padded = test::inkBox(paintedWith(NameBytes::bytes(nine)), qRgb(0, 0, 0), QRect(40, 1, 120, 19));
    // A name drawn at full size has the ink width of its letters' tight bounds, within one pixel.
    EXPECT_NEAR(padded.width(), metrics.tightBoundingRect(nine).width(), 1);

    // The widest bank-and-number label ends before the name.
    paintedWith("");
    // Bank 3, program 127 gives the label expected to read "D:128", taken here as the widest.
    ASSERT_TRUE(picker->state.SelectItem(3, 127, 0, false));
    picker->repaint();
    const QRect label = test::inkBox(picker->grab().toImage(), qRgb(0, 0, 0), QRect(1, 1, 120, 19));
    // With the label drawn from x 6, its first ink is expected at x 7.
    EXPECT_EQ(label.left(), 6 + 1) << "D:128 from x 6";
    EXPECT_LT(label.right(), 40 - 1);
}

TEST_F(PatchMakerWindow, PicturesOfBothPanels) {
    setMode(0);
    DozarEzadoWindow* w = command();
    QImage shot = w->grab().toImage();
    // The pictures are saved for a person to look at; only the sizes and three pixels are
    // asserted.
    shot.save("/tmp/vx_patch_maker_program.png");
    EXPECT_EQ(shot.size(), QSize(570, 678));

    setMode(512);
    activate(w);
    w->PMC()->ButFLT()->Click();
    shot = w->grab().toImage();
    shot.save("/tmp/vx_patch_maker_filters.png");
    ASSERT_EQ(shot.size(), QSize(1136, 678));
    // x 250 lies between the right edge of bar 0 at 219 and grid 1 starting at 288, so only the
    // skin colour shows there.
    EXPECT_EQ(shot.pixel(250, 300), test::SolidSkin::colour(Skin::Par_GBack)) << "the skin between two grids";
    EXPECT_NE(shot.pixel(6, 112), shot.pixel(250, 300)) << "the grid's frame";
    // This point is 5 pixels into CLOSE, which is at 1043, 643, and 10 down, inside the button.
    EXPECT_NE(shot.pixel(1136 - 93 + 5, 643 + 10), test::SolidSkin::colour(Skin::Par_GBack)) << "CLOSE";
}

TEST_F(PatchMakerWindow, GridsBoxesAndTheWheelAsTheUserMeetsThem) {
    DozarEzadoWindow* w = command();
    setMode(512);
    activate(w);
    w->PMC()->ButFLT()->Click();
    PM_Filters_cont* pmf = w->PMF();
    int changed = 0;
    pmf->events.Changed = [&] { ++changed; };
    // Row n's cells run from 18n to 18n plus 17, so adding 9 hits the middle of the row.
    const auto cell = [](int row, int x) { return QPoint(x, row * 18 + 9); };

    // Grid 1: a tick by its box, a row selected by its description.
    QWidget* cells = pmf->PPGrid(1)->viewport();
    // x 38 hits the row's tick box and x 100 its description.
    QTest::mouseClick(cells, Qt::LeftButton, {}, cell(6, 38));
    EXPECT_TRUE(Generator_Module::FLT_Exc_B[6]);
    EXPECT_EQ(changed, 1);
    // A press on the description both inverts the entry and selects the row, but unlike a tick it
    // raises no Changed.
    QTest::mouseClick(cells, Qt::LeftButton, {}, cell(5, 100));
    EXPECT_TRUE(Generator_Module::FLT_Exc_B[5]) << "a row press inverts its entry";
    EXPECT_EQ(pmf->PPGrid(1)->selectedRows(), (std::vector<long long>{5}));
    EXPECT_EQ(changed, 1) << "and raises nothing";
    QTest::mouseClick(cells, Qt::LeftButton, {}, cell(5, 38));  // back off by its box
    EXPECT_FALSE(Generator_Module::FLT_Exc_B[5]);

    // Selected text black, other text white, every cell on 21333D.
    const QImage shot = pmf->PPGrid(1)->grab().toImage();
    const QRect frame = pmf->PPGrid(1)->viewport()->geometry();
    const auto rowPixels = [&](int row) {
        std::set<QRgb> colours;
        // Samples the text area of a row, x 52 to 180 and y 2 to 15 within the row, with alpha
        // masked off so only the RGB is compared.
        for (int y = row * 18 + 2; y < row * 18 + 16; ++y)
            for (int x = 52; x < 180; ++x) colours.insert(shot.pixel(frame.left() + x, frame.top() + y) & 0xFFFFFF);
        return colours;
    };
    const std::set<QRgb> selected = rowPixels(5), ticked = rowPixels(6);
    EXPECT_TRUE(ticked.count(0x21333D));
    EXPECT_TRUE(ticked.count(0xFFFFFF)) << "white text";
    EXPECT_FALSE(ticked.count(0x000000));
    EXPECT_TRUE(selected.count(0x000000)) << "black text";
    EXPECT_FALSE(selected.count(0xFFFFFF));
    shot.save("/tmp/vx_patch_maker_grid.png");

    // "Volume" of column 2 pressed as the user does; row 41 unticked by hand keeps the box ticked.
    test::pressAt(pmf->EXCLc(0), {5, 7});
    EXPECT_TRUE(pmf->EXCLc(0)->Value());
    EXPECT_TRUE(Generator_Module::FLT_Exc_C[41]);
    EXPECT_FALSE(Generator_Module::FLT_Exc_A[41] || Generator_Module::FLT_Exc_B[41] || Generator_Module::FLT_Exc_D[41]);
    // Row 41 is scrolled into view before its box is clicked, which also moves the grid's own
    // scroll bar.
    pmf->PPGrid(2)->scrollTo(pmf->PPGrid(2)->model()->index(41, 0));
    QTest::mouseClick(pmf->PPGrid(2)->viewport(), Qt::LeftButton, {},
                      pmf->PPGrid(2)->visualRect(pmf->PPGrid(2)->model()->index(41, 0)).topLeft() + QPoint(38, 9));
    EXPECT_FALSE(Generator_Module::FLT_Exc_C[41]);
    EXPECT_TRUE(pmf->EXCLc(0)->Value()) << "a box never follows the grid";
    EXPECT_EQ(pmf->LS(2)->Value, pmf->PPGrid(2)->verticalScrollBar()->value()) << "the bar followed the scroll";

    // The wheel scrolls the grid and the bar follows its first row.
    QScrollBar* own = pmf->PPGrid(1)->verticalScrollBar();
    own->setValue(0);
    // A negative Qt wheel delta scrolls down, so the first visible row must move past 0.
    test::turnWheel(pmf->PPGrid(1)->viewport(), -120);
    EXPECT_GT(own->value(), 0);
    EXPECT_EQ(pmf->LS(1)->Value, own->value());

    // Marks and boxes survive CLOSE and FILTERS.
    pmf->PushBH()->Click();
    w->PMC()->ButFLT()->Click();
    EXPECT_TRUE(Generator_Module::FLT_Exc_B[6]);
    EXPECT_TRUE(pmf->EXCLc(0)->Value());
}

// The switches as a musician meets them: the left one is the sequencer's.
constexpr QPointF kSeqLed{10, 10};
// Both points are halfway down the 20-pixel strip and lie inside the LED; the 200-wide strip is
// split at 100, as the picture test checks.
constexpr QPointF kArpLed{106, 10};

// The edit block of program layer 0, which switch clicks in program mode change.
Bytes& programEdit() { return *Declaration_Module::T4_PRGE[0].Data; }

TEST_F(PatchMakerWindow, AStripTogglesOnlyOnALedStrictlyInsideAndNeverTakesThePress) {
    DozarEzadoWindow* w = command();
    ArpSeqSwClass* s = w->PMC()->ArpSeqSw(0);
    struct Case {
        QPointF at;
        // Only 104 or 106 are checked, so 0 means that neither byte may flip.
        int toggled;  // the offset whose byte flips, 0 for none
    };
    // The sequencer's LED takes x 7 but not 6, and y 3 to 17 but not 2 or 18; the arpeggiator's
    // starts 96 further at 103; presses on the captions at 60 or 95 flip nothing.
    const Case cases[] = {
        {{6, 10}, 0},  {{7, 10}, 106}, {{95, 10}, 0},  // the caption right of the LED
        {{96, 10}, 0}, {{97, 10}, 0},  {{102, 10}, 0},  {{103, 10}, 104}, {{191, 10}, 0}, {{192, 10}, 0},
        {{20, 2}, 0},  {{20, 3}, 106}, {{20, 17}, 106}, {{20, 18}, 0},    {{60, 10}, 0},  // "Seq Off/On" itself
    };
    for (const Case& c : cases) {
        // Zeroing the buffer and then activating makes every strip reread the zeros before each
        // press.
        programEdit().assign(400, 0);
        activate(w);
        const Bytes before = programEdit();
        // pressAt returns whether the strip took the press, which must be false even when the
        // press toggled a byte.
        EXPECT_FALSE(test::pressAt(s, c.at)) << c.at.x() << "," << c.at.y();
        test::releaseAt(s, c.at);
        for (int offset : {104, 106}) {
            const bool flipped = programEdit()[static_cast<std::size_t>(offset)] !=
                                 before[static_cast<std::size_t>(offset)];
            EXPECT_EQ(flipped, offset == c.toggled) << c.at.x() << "," << c.at.y() << " offset " << offset;
        }
    }
}

TEST_F(PatchMakerWindow, AClickChangesItsLayerOrVoiceAndTheLinkedOnesAndTheStripsShowIt) {
    struct Case {
        long long layerId;
        std::array<bool, 4> links;
        int strip;
        QPointF at;
        std::vector<std::size_t> changed;  // in the program or combo edit buffer
    };
    const Case cases[] = {
        {0, {}, 1, kArpLed, {304}},
        {0, {true}, 1, kArpLed, {104, 304}},
        {512, {true, false, false, true}, 2, kSeqLed, {106, 618, 874}},
    };
    DozarEzadoWindow* w = command();
    for (const Case& c : cases) {
        programEdit().assign(400, 0);
        Declaration_Module::T4_CMBE.Data->assign(1024, 0);
        // Changes already sent are counted first, so each case must add some of its own.
        const std::size_t sent = edit->instrument->nrpnChanges().size();
        Program_Module::SyncV = c.links;
        setMode(c.layerId);
        activate(w);
        ArpSeqSwClass* s = w->PMC()->ArpSeqSw(c.strip);
        test::pressAt(s, c.at);
        test::releaseAt(s, c.at);
        // The clock is moved 50 ticks so that the delayed sends go out before the buffer is read.
        clock.advance(50);
        const bool combo = c.layerId >= 512;
        const Bytes& block = combo ? *Declaration_Module::T4_CMBE.Data : programEdit();
        std::vector<std::size_t> changed;
        for (std::size_t i = 0; i < block.size(); ++i)
            if (block[i] != 0) changed.push_back(i);
        EXPECT_EQ(changed, c.changed) << c.layerId;
        for (std::size_t i : c.changed) {
            // Maps each changed byte back to its strip: 874 in the combo block is strip 3, offset
            // 106.
            ArpSeqSwClass* shown = w->PMC()->ArpSeqSw(static_cast<long long>(combo ? i / 256 : i / 200));
            const int offset = static_cast<int>(combo ? i % 256 : i % 200);
            EXPECT_EQ(shown->control(offset)->Value, 1) << c.layerId << " byte " << i;
        }
        EXPECT_GT(edit->instrument->nrpnChanges().size(), sent) << c.layerId;
    }
    // This is strip 0 after the last case, a combo case, whose clicks set only Seq bytes.
    EXPECT_EQ(w->PMC()->ArpSeqSw(0)->control(104)->Value, 0) << "an unlinked click leaves the other layer";
}

TEST_F(PatchMakerWindow, SwitchingOneFunctionOnSwitchesTheOtherOffFirst) {
    programEdit()[106] = 1;
    DozarEzadoWindow* w = command();
    ArpSeqSwClass* s = w->PMC()->ArpSeqSw(0);
    ASSERT_EQ(s->control(106)->Value, 1);
    test::pressAt(s, kArpLed);
    clock.advance(50);
    std::vector<std::pair<int, int>> wire;
    for (const auto& n : edit->instrument->nrpnChanges()) wire.emplace_back(n.number, n.value);
    // Exactly two changes go out, and the one carrying 0 goes before the one carrying 1.
    EXPECT_EQ(wire, (std::vector<std::pair<int, int>>{{101, 0}, {100, 1}}));
    EXPECT_EQ(s->strip.Arp, 1);
    EXPECT_EQ(s->strip.Seq, 0);
    EXPECT_EQ(s->control(106)->Value, 0);

    // A second press switches the arpeggiator off, and the sequencer it switched off stays off.
    test::pressAt(s, kArpLed);
    clock.advance(50);
    EXPECT_EQ(programEdit()[104], 0);
    EXPECT_EQ(programEdit()[106], 0) << "switching off leaves the partner off";
    EXPECT_EQ(s->strip.Seq, 0);
}

// A whole new sound while the window stays active: the strips show it, and
// the next pick keeps its switches rather than the previous sound's.
TEST_F(PatchMakerWindow, ANewlyShownSoundReachesTheStripsAndAPickKeepsItsSwitches) {
    DozarEzadoWindow* w = command();
    ArpSeqSwClass* s = w->PMC()->ArpSeqSw(0);
    programEdit()[106] = 1;
    // Byte 304 is strip 1's Arp; the value 5 is kept as read rather than clamped to 1.
    programEdit()[304] = 5;  // a hand-made byte
    // Display pushes the buffer into the open window's strips without any activation.
    Declaration_Module::T4_PRGE[0].Display();
    EXPECT_EQ(s->strip.Seq, 1);
    EXPECT_EQ(s->control(106)->Value, 1);
    EXPECT_EQ(w->PMC()->ArpSeqSw(1)->strip.Arp, 5) << "shown lit, kept as read";

    Bytes source(400, 0);
    // The source's Arp byte is 1 while the strip shows 0, so the check afterwards shows whose
    // value won.
    source[104] = 1;  // the source's arpeggiator is on, the strip shows it off
    Declaration_Module::bankProgram(0, 1)->SetData(source);
    w->PMC()->model().picker(0, 0)->SelectItem(0, 1, 0, true);
    // 1000 ticks is longer than the pick's delay, so the picked sound has been written and sent.
    clock.advance(1000);
    EXPECT_EQ(programEdit()[104], 0);
    EXPECT_EQ(programEdit()[106], 1);
    EXPECT_EQ(programEdit()[304], 5);
    ASSERT_GE(edit->instrument->programEdit.size(), 107u);
    EXPECT_EQ(edit->instrument->programEdit[104], 0) << "the sound sent carries the strip's switches";
    EXPECT_EQ(edit->instrument->programEdit[106], 1);

    closeNow(w);
    programEdit()[106] = 0;
    // Display runs again with no window open and must find no strip.
    Declaration_Module::T4_PRGE[0].Display();  // no strip left to reach
}

TEST_F(PatchMakerWindow, PictureOfASwitchStripWithTheSequencerOn) {
    programEdit()[106] = 1;
    DozarEzadoWindow* w = command();
    QImage shot = w->PMC()->ArpSeqSw(0)->grab().toImage();
    shot.save("/tmp/vx_patch_maker_switches.png");
    ASSERT_EQ(shot.size(), QSize(200, 20));
    // The lit LED is looked for as this exact skin colour anywhere in each half.
    const QRgb lit = test::SolidSkin::colour(Skin::IledR1);
    auto litIn = [&](int left, int right) {
        for (int y = 0; y < shot.height(); ++y)
            for (int x = left; x < right; ++x)
                if (shot.pixel(x, y) == lit) return true;
        return false;
    };
    EXPECT_TRUE(litIn(0, 100)) << "the sequencer's LED";
    EXPECT_FALSE(litIn(100, 200)) << "the arpeggiator's";
    // The top of the strip's middle and the left edge of its middle row both show the EEEEEE
    // background.
    EXPECT_EQ(shot.pixel(100, 0), qRgb(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(shot.pixel(0, 10), qRgb(0xEE, 0xEE, 0xEE));
}

}  // namespace
}  // namespace vx

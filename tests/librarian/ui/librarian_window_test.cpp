// The program librarian window offscreen: its frame and controls as built,
// their captions once open, stacking and tab order, the control events that
// reach the logic, the re-layout on resize, the close that hides, a picture
// check, and one road end to end with the simulated instrument.
#include "librarian/ui/librarian_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDragEnterEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/ui/skin_pictures.h"
#include "base/quit_request.h"
#include "librarian/drag_coordinators.h"
#include "librarian/ui/drag_mime.h"
#include "midi/midi_intake.h"
#include "performance/key_play_module.h"
#include "support/editor_fixture.h"
#include "support/record_blocks.h"
#include "support/temp_folder.h"
#include "support/ui/input_events.h"
#include "support/ui/qt_application.h"
#include "support/wire_messages.h"
#include "transfer/list_module.h"
#include "transfer/write_spooler.h"

namespace vx {
namespace {

namespace DM = Declaration_Module;
namespace PM = Program_Module;

// Before each test, all four banks of 128 programs get 400 bytes of counting data seeded by b*7+s
// and a name "B<bank>S<slot>". The seeds differ within a bank, so swaps and writes inside one bank
// can be seen by comparing blocks. SetUp also installs the MIDI intake and a new program drag
// coordinator.
class LibrarianWindowTest : public test::EditorTest {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        test::EditorTest::SetUp();
        MIDI_Module::installIntake();
        New_LIBW_Module::DRAG_P = std::make_unique<drag_Class_Prg>();
        for (int b = 0; b < 4; ++b)
            for (int s = 0; s < 128; ++s) {
                auto& p = DM::T4_PROG[static_cast<std::size_t>(b)][static_cast<std::size_t>(s)];
                // The seed peaks at 3*7+127 = 148, so the cast to uint8_t never wraps.
                p.SetData(test::counting(400, static_cast<std::uint8_t>(b * 7 + s)));
                p.SetName("B" + std::to_string(b) + "S" + std::to_string(s));
            }
    }
    void TearDown() override {
        // Deletes the program librarian window if a test opened one and drops any spooler window,
        // so no window outlives its test.
        delete P_BANK::existing();
        WriteSpool::window.reset();
        test::EditorTest::TearDown();
    }

    // Adds n records to category cat, named prefix plus index, each with data seeded i+3 so that
    // the records differ from one another.
    static void addRecords(long long cat, int n, const std::string& prefix = "R") {
        for (int i = 0; i < n; ++i) {
            T4_Program p;
            p.SetData(test::counting(400, static_cast<std::uint8_t>(i + 3)));
            p.SetName(prefix + std::to_string(i));
            Bytes b = p.GetData();
            Module_List::P_LIB.AddItem(b, cat);
        }
    }
    // A click is a press and a release at the same point, (5, 5) inside the widget unless another
    // point is given.
    static void click(QWidget* w, QPoint at = {5, 5}) {
        test::pressAt(w, at);
        test::releaseAt(w, at);
    }
    static void clickRow(OwnerDrawnListView& view, int row) {
        // Clicks the centre of the row's rectangle in the viewport, where the view takes its mouse
        // events.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(view.model()->index(row, 0)).center());
    }
    // A drag of data entering the list's viewport at the first point, moving
    // over every point and dropped at the last; true when the enter was taken.
    static bool dragOnto(OwnerDrawnListView& view, const QMimeData& data, const std::vector<QPoint>& points) {
        // The enter, the moves and the drop are all sent whether or not the enter was accepted;
        // only the enter's answer is returned.
        QDragEnterEvent enter(points.front(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // Cleared first so the returned acceptance comes only from the viewport's own handler.
        enter.setAccepted(false);
        QApplication::sendEvent(view.viewport(), &enter);
        for (const QPoint& at : points) {
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view.viewport(), &move);
        }
        QDropEvent drop(QPointF(points.back()), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view.viewport(), &drop);
        return enter.isAccepted();
    }
    static QPoint rowCentre(OwnerDrawnListView& view, int row) {
        return view.visualRect(view.model()->index(row, 0)).center();
    }
    static std::vector<Bytes> bankBlocks(int bank) {
        std::vector<Bytes> out;
        // A slot with no data counts as empty bytes, so two snapshots of a bank always compare at
        // the same length, 128.
        for (const auto& p : DM::T4_PROG[static_cast<std::size_t>(bank)]) out.push_back(p.Data ? *p.Data : Bytes{});
        return out;
    }
    static std::vector<std::string> names(const std::vector<QWidget*>& widgets) {
        std::vector<std::string> out;
        for (QWidget* w : widgets) out.push_back(w->objectName().toStdString());
        return out;
    }
    // Control names in layout order, with the index appended for bank buttons and tiles (for
    // example "ButB2", "CatBox17"), the form the object names are expected to take.
    static std::vector<std::string> creationOrder() {
        std::vector<std::string> out;
        for (const auto& c : ProgramLibrarianWindow::layout().controls)
            out.push_back(std::string(c.name) +
                          (c.type == LibrarianControl::BankButton || c.type == LibrarianControl::Tile
                               ? std::to_string(c.index)
                               : ""));
        return out;
    }
};

// A window built directly, never opened through P_BANK::window, keeps its geometry as built; in
// this state CatText sits at a negative y.
TEST_F(LibrarianWindowTest, TheWindowIsBuiltWithEveryControlInItsPlace) {
    ProgramLibrarianWindow w;
    EXPECT_EQ(w.windowTitle(), "Program Bank Manager");
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(w.content()->minimumSize(), QSize(400, 200));
    ASSERT_EQ(w.menuBar()->actions().size(), 8);
    EXPECT_EQ(w.menuBar()->actions()[2]->text(), "&Librarian");

    struct Place {
        const char* name;
        int index;
        QRect place;
    };
    const std::vector<Place> places{
        {"PrgGrid", 0, {6, 70, 332, 451}},          {"LibGrid", 0, {686, 70, 307, 291}},
        {"but_ARROW_toLib", 0, {405, 87, 34, 141}}, {"but_ARROW_toBank", 0, {405, 245, 34, 141}},
        {"CatText", 0, {479, -66, 80, 22}},         {"Stat", 0, {27, 600, 320, 13}},
        {"CurCLab", 0, {714, 44, 354, 20}},         {"NotifyT", 0, {483, 26, 172, 14}},
        {"CatBox", 0, {451, 42, 206, 20}},          {"CatBox", 17, {491, 470, 100, 20}},
        {"CatBox", 23, {610, 501, 100, 20}},        {"ButB", 2, {154, 42, 70, 18}},
        {"but_Lib_AddCur", 0, {515, 3, 140, 18}},   {"PushEdB", 0, {326, 3, 60, 18}},
        {"AutoBLD", 0, {122, 24, 130, 16}},         {"AutoLAA", 0, {689, 26, 116, 16}},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(std::string(p.name) + std::to_string(p.index));
        QWidget* c = w.control(p.name, p.index);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->geometry(), p.place);
    }
    // The built caption of the transmit button is "BANKS"; the opened window shows "Transmit".
    EXPECT_EQ(w.button("but_Bank_TRAN")->Caption(), "BANKS") << "captions come when the buttons open";
    EXPECT_EQ(w.arrow("but_ARROW_toLib")->Facing, 1);
    EXPECT_EQ(w.arrow("but_ARROW_toBank")->Facing, 0);
    EXPECT_EQ(w.button("PushEdL")->toolTip(), "Edit Program from Library");
    EXPECT_EQ(w.ledSwitch("AutoBLD")->toolTip(),
              "If enabled, selected programs in the bank will be automatically sent to the edit buffer instead of "
              "changing programs in the bank.");
    EXPECT_EQ(w.ledSwitch("AutoLAA")->toolTip(),
              "If enabled, selected library programs will be sent to automatically to the edit buffer.");

    // Stacking: the content's children in creation order; the tab chain the same.
    std::vector<QWidget*> children;
    for (QObject* o : w.content()->children())
        if (auto* cw = qobject_cast<QWidget*>(o)) children.push_back(cw);
    EXPECT_EQ(names(children), creationOrder());
    // The focus chain is walked from Stat, so Stat must come first in creation order for the
    // comparison to hold.
    std::vector<QWidget*> chain{w.control("Stat")};
    while (chain.size() < creationOrder().size()) {
        QWidget* next = chain.back()->nextInFocusChain();
        while (next && w.control(next->objectName().toStdString()) != next) next = next->nextInFocusChain();
        chain.push_back(next);
    }
    EXPECT_EQ(names(chain), creationOrder());
    // Buttons and tiles with NoFocus are still listed in the creation order.
    EXPECT_EQ(w.button("but_Lib_LOAD")->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(w.CatBox(5)->focusPolicy(), Qt::NoFocus);
}

TEST_F(LibrarianWindowTest, OpenControlsShowTheirCaptionsAndSizes) {
    // P_BANK::window opens the window and returns the same object on each later call.
    ProgramLibrarianWindow* w = P_BANK::window();
    EXPECT_EQ(P_BANK::window(), w) << "one instance";
    // Opened, the content is 1025 by 760, far above the 400 by 200 minimum.
    EXPECT_EQ(w->content()->size(), QSize(1025, 760));
    EXPECT_TRUE(DM::Win_P_Lib);

    struct Caption {
        const char* name;
        const char* caption;
    };
    for (const Caption& c : std::vector<Caption>{{"but_Bank_LOAD", "Load"},
                                                 {"but_Bank_SAVE", "Save"},
                                                 {"but_Bank_REC", "Receive"},
                                                 {"but_Bank_TRAN", "Transmit"},
                                                 {"PushEdB", "Edit"},
                                                 {"but_Lib_AddCur", "Add Current Program"},
                                                 {"but_Lib_NEW", "New"},
                                                 {"but_Lib_LOAD", "Load"},
                                                 {"but_Lib_SAVE", "Save"},
                                                 {"but_Lib_IMPORT", "Import"},
                                                 {"PushEdL", "Edit"}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(w->button(c.name)->Caption(), c.caption);
        EXPECT_EQ(w->button(c.name)->height(), 20);
    }
    // The four bank buttons read A to D, one letter per index 0 to 3.
    for (int b = 0; b < 4; ++b) EXPECT_EQ(w->ButB(b)->Caption(), QString(QChar('A' + b)));
    EXPECT_EQ(w->ledSwitch("AutoBLD")->Caption(), "Use Loaded Data");
    EXPECT_EQ(w->ledSwitch("AutoLAA")->Caption(), "Auto Audition");
    EXPECT_EQ(w->ledSwitch("AutoLAA")->tSize, 10);
    EXPECT_FALSE(w->ledSwitch("AutoLAA")->Value());
    // When opened, every tile of the 24 is 210 wide, against 100 as built.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(w->CatBox(i)->width(), 210) << i;
    EXPECT_TRUE(w->CatText()->isHidden());
    // The category text field stays hidden at its built position, above the top edge of the
    // content.
    EXPECT_EQ(w->CatText()->pos(), QPoint(479, -66));
    EXPECT_EQ(w->label("Stat")->text(), "-");
}

TEST_F(LibrarianWindowTest, ControlEventsReachTheirHandlers) {
    // Two records in category 17, which has the label "Bells", so choosing that tile can be
    // checked through the label and the row count.
    addRecords(17, 2);
    Module_List::P_LIB.Cat_Label[17] = "Bells";
    ProgramLibrarianWindow* w = P_BANK::window();

    // Bank button 2 makes bank 2 current, and the save tooltip names it by letter, C.
    click(w->ButB(2));
    EXPECT_EQ(PM::Cur_SBn, 2);
    EXPECT_EQ(w->button("but_Bank_SAVE")->toolTip(), "Save C  Bank");

    // A press alone on tile 17 selects the category: the label, the library rows and the grid's
    // Cur_MoveTo all follow it.
    test::pressAt(w->CatBox(17), {50, 10});
    EXPECT_EQ(Module_List::P_LIB.Current_Cat, 17);
    EXPECT_EQ(w->label("CurCLab")->text(), "Bells");
    EXPECT_EQ(w->LibGrid()->model()->rowCount(), 2);
    EXPECT_EQ(w->LibGrid()->grid().Cur_MoveTo, 17);

    // AutoBLD sets auto on the bank grid only; AutoLAA sets it on the library grid.
    click(w->ledSwitch("AutoBLD"));
    EXPECT_TRUE(w->ledSwitch("AutoBLD")->Value());
    EXPECT_TRUE(w->PrgGrid()->grid().events.isAUTO());
    EXPECT_FALSE(w->LibGrid()->grid().events.isAUTO());
    EXPECT_TRUE(w->LibGrid()->isVisible());
    click(w->ledSwitch("AutoLAA"));
    EXPECT_TRUE(w->LibGrid()->grid().events.isAUTO());
    EXPECT_TRUE(w->LibGrid()->isVisible()) << "the grid is shown again after the switch";
}

TEST_F(LibrarianWindowTest, ResizingRefitsTheGridsAndTheMinimumGivesNoNegativeHeight) {
    addRecords(0, 3);
    ProgramLibrarianWindow* w = P_BANK::window();
    // The height of the menu bar and frame, added to each resize below so the content gets exactly
    // the wanted height.
    const int bar = w->height() - w->content()->height();
    // The bank grid fills the content height less 70 at the top and 20 at the bottom: 760 - 90 =
    // 670.
    EXPECT_EQ(w->PrgGrid()->height(), 760 - 70 - 20);
    const int rows = w->LibGrid()->rowHeight();
    // The library grid is as tall as its rows plus 4; with three records that is 3 * rows + 4.
    EXPECT_EQ(w->LibGrid()->height(), 3 * rows + 4);

    // Resizing to 600 changes only the grid height, 600 - 90 = 510, and the grid keeps its place.
    w->resize(1025, 600 + bar);
    QApplication::processEvents();
    EXPECT_EQ(w->content()->height(), 600);
    EXPECT_EQ(w->PrgGrid()->height(), 600 - 70 - 20);
    EXPECT_EQ(w->PrgGrid()->pos(), QPoint(6, 70)) << "nothing moves";

    // At the 400 by 200 minimum the bank grid gets 200 - 90 = 110, and the library grid is held to
    // at most that.
    w->resize(400, 200 + bar);
    QApplication::processEvents();
    EXPECT_EQ(w->PrgGrid()->height(), 110);
    EXPECT_EQ(w->LibGrid()->height(), std::min(110, 3 * rows + 4));
    // Below the minimum the content stays at 200 at least, so the derived grid height never goes
    // negative.
    w->resize(10, 10);
    QApplication::processEvents();
    EXPECT_GE(w->PrgGrid()->height(), 0);
    EXPECT_GE(w->content()->height(), 200);
}

TEST_F(LibrarianWindowTest, ClosingHidesTheWindowUntilTheApplicationQuits) {
    ProgramLibrarianWindow* w = P_BANK::window();
    // AutoLAA is turned on first to show that a close keeps the window's state.
    click(w->ledSwitch("AutoLAA"));
    // A close only hides: the same object remains, the flag stays set and window() shows it again.
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(P_BANK::existing(), w);
    EXPECT_TRUE(DM::Win_P_Lib);
    EXPECT_EQ(P_BANK::window(), w);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->ledSwitch("AutoLAA")->Value()) << "the switch survives";

    // Once the quit flag is set, a close clears Win_P_Lib.
    Additions_Module::QUITED = true;
    w->close();
    EXPECT_FALSE(DM::Win_P_Lib);
}

TEST_F(LibrarianWindowTest, PictureShowsTheBackgroundTheSelectedBankRowAndTheTiles) {
    addRecords(0, 2);
    PM::Cur_SBn = 0;
    ProgramLibrarianWindow* w = P_BANK::window();
    w->PrgGrid()->grid().setListindex(1);
    const QImage image = w->content()->grab().toImage();
    // The mask drops the alpha byte; (360, 600) is a spot with no control on it.
    EXPECT_EQ(image.pixel(360, 600) & 0xFFFFFF, 0x282828u) << "an empty spot, in the open window's colour";
    const QRect row1 = w->PrgGrid()->visualRect(w->PrgGrid()->model()->index(1, 0));
    // A point 200 right of and 5 below the row's top-left corner, mapped from the viewport into
    // content coordinates, which the grabbed image uses.
    const QPoint inRow = w->PrgGrid()->viewport()->mapTo(w->content(), row1.topLeft() + QPoint(200, 5));
    EXPECT_EQ(image.pixel(inRow) & 0xFFFFFF, 0x0078D7u) << "the selected bank row";

    // Tile 3's name area: a caption drawn over its fill.
    const QRect tile = w->CatBox(3)->geometry();
    // The fill is read 2 pixels inside the tile's corner; any other colour in the scanned box,
    // from x + 6 to x + 59, counts as caption ink.
    const QRgb fill = image.pixel(tile.left() + 2, tile.top() + 2);
    bool caption = false;
    for (int x = tile.left() + 6; x < tile.left() + 60 && !caption; ++x)
        for (int y = tile.top() + 3; y < tile.bottom() - 2 && !caption; ++y) caption = image.pixel(x, y) != fill;
    EXPECT_TRUE(caption);
}

TEST_F(LibrarianWindowTest, BankLibraryAndTheirTransfersWorkEndToEnd) {
    addRecords(0, 3);
    Module_List::P_LIB.Current_Cat = 0;
    ProgramLibrarianWindow* w = P_BANK::window();

    // A bank and a row: the program is chosen on the instrument.
    click(w->ButB(1));
    midi.clearSent();
    clickRow(*w->PrgGrid(), 5);
    EXPECT_EQ(PM::Cur_SBn, 1);
    EXPECT_EQ(PM::Cur_SPr, 5);
    bool programChange = false;
    // A program change is two bytes, status 0xC0 to 0xCF on any channel, here with program 5.
    for (const Bytes& p : midi.sent()) programChange |= p.size() == 2 && (p[0] & 0xF0) == 0xC0 && p[1] == 5;
    EXPECT_TRUE(programChange);

    // Auto Audition: a library row goes to the edit buffer.
    click(w->ledSwitch("AutoLAA"));
    midi.clearSent();
    midi.clearLog();
    clickRow(*w->LibGrid(), 1);
    clock.advance(50);  // an audition goes once the line is free
    bool dump = false;
    // A dump is taken to be a message over 400 bytes starting with 0xF0, the start byte of a
    // system exclusive message.
    for (const auto& m : test::sentMessages(midi)) dump |= m.bytes.size() > 400 && m.bytes[0] == 0xF0;
    EXPECT_TRUE(dump) << "an edit-buffer dump";

    // Load: a library file through the dialog adds its rows.
    test::TempFolder folder;
    const std::string path = (folder / "more.t4l").string();
    {
        // The current library, three records, is written to a file; loading it through the dialog
        // appends them, giving 3 + 3 = 6 rows.
        const Bytes file = Module_List::P_LIB.file_Collect();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    }
    dialogs.answerFile(path);
    click(w->button("but_Lib_LOAD"));
    EXPECT_EQ(w->LibGrid()->model()->rowCount(), 6);
    // For a look by eye: the window with the library loaded.
    if (const char* out = std::getenv("VX_LIBRARIAN_PICTURE"); out && *out) EXPECT_TRUE(w->grab().save(out));

    // The arrow to the bank asks through the spooler; Cancel leaves the bank.
    const Bytes held = *DM::T4_PROG[1][5].Data;
    w->LibGrid()->selectRows({0, 1});
    clock.advance(50);  // the audition of the new selection goes first
    w->PrgGrid()->grid().setListindex(5);
    midi.clearSent();
    midi.clearLog();
    // (17, 70) lies inside the 34 by 141 arrow; the click opens a spooler window instead of
    // writing at once.
    click(w->arrow("but_ARROW_toBank"), {17, 70});
    ASSERT_NE(WriteSpool::window, nullptr);
    EXPECT_EQ(WriteSpool::window->job.lineA, "Write/Replace Programs: ");
    WriteSpool::window->PushCAN_Action();
    // After Cancel, three seconds of clock go by with no write to the bank and no MIDI sent.
    clock.advance(3000);
    EXPECT_EQ(*DM::T4_PROG[1][5].Data, held);
    EXPECT_TRUE(midi.sent().empty());
}

// Only the row count is checked; the time is printed for reading, not compared.
TEST_F(LibrarianWindowTest, OpeningTimeIsPrinted) {
    addRecords(0, 20000);
    QElapsedTimer timer;
    timer.start();
    ProgramLibrarianWindow* w = P_BANK::window();
    (void)w->content()->grab();
    std::printf("[ time ] the program librarian window opened with 20,000 rows in %lld ms\n",
                static_cast<long long>(timer.elapsed()));
    EXPECT_EQ(w->LibGrid()->model()->rowCount(), 20000);
}

TEST_F(LibrarianWindowTest, OpeningPlacesTheMiddleColumnAndPaintsTheLegendAboveBankButtonA) {
    ProgramLibrarianWindow* w = P_BANK::window();
    // When opened, the middle column moves left: the arrows go from x 405 to 354.
    EXPECT_EQ(w->arrow("but_ARROW_toLib")->pos(), QPoint(354, 87));
    EXPECT_EQ(w->arrow("but_ARROW_toBank")->pos(), QPoint(354, 245));
    for (int i = 0; i < 24; ++i) {
        // The tiles stand 24 pixels apart from y 70, so tile 23 sits at 70 + 552 = 622, and all 24
        // are shown.
        EXPECT_EQ(w->CatBox(i)->pos(), QPoint(404, 70 + 24 * i)) << i;
        EXPECT_TRUE(w->CatBox(i)->isVisible()) << i;
    }
    EXPECT_EQ(w->button("but_Lib_AddCur")->x(), 419);
    EXPECT_EQ(w->LibGrid()->pos(), QPoint(630, 70));
    EXPECT_EQ(w->label("CurCLab")->pos(), QPoint(630, 44));
    EXPECT_EQ(w->button("but_Lib_NEW")->toolTip(), "New Library");
    EXPECT_EQ(w->menuBar()->findChild<QAction*>("File_LoadAll")->text(), "Load All Zezu4 Data");
    EXPECT_EQ(w->menuBar()->findChild<QAction*>("Bank_LoadUserBank")->text(), "Load to Bank A ");

    // "Banks:" stands on a baseline 6 pixels above button A, from its left edge.
    const QImage image = w->content()->grab().toImage();
    if (const char* out = std::getenv("VX_LIBRARIAN_LEGEND_PICTURE"); out && *out) EXPECT_TRUE(image.save(out));
    const auto legendPixels = [&](QRect box) {
        // Counts the pixels of exactly 0xEBEBEB within the box, both edges included.
        int n = 0;
        for (int x = box.left(); x <= box.right(); ++x)
            for (int y = box.top(); y <= box.bottom(); ++y) n += (image.pixel(x, y) & 0xFFFFFF) == 0xEBEBEBu;
        return n;
    };
    // The legend box runs from x 6 to 65 and from y 24 to 36.
    EXPECT_GT(legendPixels(QRect(6, 24, 60, 13)), 0);
    // The band from x 70 to 337 and y 36 to 41 must hold none of the legend colour.
    EXPECT_EQ(legendPixels(QRect(70, 36, 268, 6)), 0) << "nothing else in the band above the buttons";
    EXPECT_EQ(image.pixel(360, 600) & 0xFFFFFF, 0x282828u);
}

TEST_F(LibrarianWindowTest, TypedKeysNoControlTakesPlayNotesAndAreHandled) {
    std::vector<std::string> keys;
    // The hook records each key's text and returns false, the case in which the key player takes
    // no note.
    Key_Play_Module::hooks.PlayNoteON = [&keys](const std::string& k, bool) {
        keys.push_back(k);
        return false;
    };
    ProgramLibrarianWindow* w = P_BANK::window();
    QKeyEvent z(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z");
    QApplication::sendEvent(w->content(), &z);
    // Both keys are accepted by the content even with no control taking them.
    EXPECT_TRUE(z.isAccepted());
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QApplication::sendEvent(w->content(), &f5);
    EXPECT_TRUE(f5.isAccepted()) << "a key the player ignores is handled too";
    // F5 has no text, so the player sees an empty string.
    EXPECT_EQ(keys, (std::vector<std::string>{"z", ""}));
    // The hooks are reset so that later tests get the default player.
    Key_Play_Module::hooks = {};
}

TEST_F(LibrarianWindowTest, ActivationSelectsTheCurrentProgramQuietlyAndDropsStillReachAnInactiveGrid) {
    ProgramLibrarianWindow* w = P_BANK::window();
    // Three rows selected and the current program set to 5, so the activation can be seen to
    // narrow the selection.
    w->PrgGrid()->selectRows({2, 3, 4});
    PM::Cur_SPr = 5;
    const Bytes edit = *DM::T4_PRGE[0].Data;
    midi.clearSent();
    QEvent deactivate(QEvent::ActivationChange);
    QApplication::sendEvent(w, &deactivate);
    // Deactivation clears the grid's own Enabled flag; the widget stays enabled and still takes
    // drops.
    EXPECT_FALSE(w->LibGrid()->grid().Enabled);
    EXPECT_TRUE(w->LibGrid()->isEnabled()) << "the grid's own flag, never the widget's";
    EXPECT_TRUE(w->LibGrid()->acceptDrops());
    // Activation selects only the current program, row 5, without sending MIDI or touching the
    // edit buffer, and sets the flag again.
    w->logic().Event_Activate();
    EXPECT_EQ(w->PrgGrid()->selectedRows(), (std::vector<long long>{5}));
    EXPECT_TRUE(midi.sent().empty());
    EXPECT_EQ(*DM::T4_PRGE[0].Data, edit);
    EXPECT_TRUE(w->LibGrid()->grid().Enabled);
}

TEST_F(LibrarianWindowTest, BankGridDragsGoToTheCoordinatorWithTheBankShownAndOnlyLiveOwnDragsGetIn) {
    // Choosing a row asks for its dump: a silent instrument leaves the bank alone.
    instrument->silent = true;
    PM::Cur_SBn = 0;
    ProgramLibrarianWindow* w = P_BANK::window();
    auto* grid = w->PrgGrid();
    // Every row on the screen, and room below the last.
    grid->resize(grid->width(), int(128 * grid->rowHeight() + 200));
    const QPoint belowTheLast = rowCentre(*grid, 127) + QPoint(0, int(grid->rowHeight()) + 40);
    auto& drag = *New_LIBW_Module::DRAG_P;

    // No selected row: no drag.
    EXPECT_FALSE(grid->grid().dragRow(3));

    // One program within the grid: over row 10, then below the last row,
    // then the drop: it changes places with row 10.
    const auto before = bankBlocks(0);
    grid->selectRows({2});
    auto item = grid->grid().dragRow(2);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->text, "drag bank prg");
    auto mime = dragMimeData(*item);
    QDragEnterEvent enter(rowCentre(*grid, 10), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    for (const QPoint& at : {rowCentre(*grid, 10), belowTheLast}) {
        QDragMoveEvent move(at, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grid->viewport(), &move);
        EXPECT_EQ(drag.exBn_B, 0);
        // The coordinator's target holds bank 0, row 10, even while the pointer is below the last
        // row.
        EXPECT_EQ(drag.exPr_B, 10) << "no row below the last: the target stays";
    }
    QDropEvent dropped(QPointF(belowTheLast), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &dropped);
    // Ending the drag and running the clock lets deferred work finish; slots 2 and 10 have then
    // swapped data.
    grid->grid().dragEnded(*item);
    clock.advance(2000);
    auto swapped = before;
    std::swap(swapped[2], swapped[10]);
    EXPECT_EQ(bankBlocks(0), swapped);

    // Several programs within the grid: nothing.
    const auto afterSwap = bankBlocks(0);
    // Two rows dragged within the grid change nothing.
    grid->selectRows({4, 5});
    item = grid->grid().dragRow(4);
    ASSERT_TRUE(item);
    mime = dragMimeData(*item);
    dragOnto(*grid, *mime, {rowCentre(*grid, 20)});
    grid->grid().dragEnded(*item);
    clock.advance(2000);
    EXPECT_EQ(bankBlocks(0), afterSwap);

    // Ten library programs onto row 125: asked with A-126 and A-128, three written.
    addRecords(0, 10, "L");
    Module_List::P_LIB.Current_Cat = 0;
    w->logic().DISPLAY_CATS();
    std::vector<long long> all(10);
    for (int i = 0; i < 10; ++i) all[std::size_t(i)] = i;
    w->LibGrid()->selectRows(all);
    item = w->LibGrid()->grid().dragRow(0);
    ASSERT_TRUE(item);
    mime = dragMimeData(*item);
    // Yes is queued before the drop; the question is built from the names now in slots 125 and
    // 127, shown numbered from 1 as A-126 and A-128.
    dialogs.answer(0);  // Yes
    const std::size_t asked = dialogs.asked().size();
    const std::string question = "Replace Presets: A-126 " + DM::T4_PROG[0][125].trimName() + "... to  A-128 " +
                                 DM::T4_PROG[0][127].trimName() + "?";
    dragOnto(*grid, *mime, {rowCentre(*grid, 125)});
    w->LibGrid()->grid().dragEnded(*item);
    clock.advance(5000);
    ASSERT_EQ(dialogs.asked().size(), asked + 1);
    EXPECT_EQ(dialogs.asked().back().text, question);
    // Only the three slots from 125 to the end are written, with the first three of the ten
    // library records; slot 124 is unchanged.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(DM::T4_PROG[0][std::size_t(125 + i)].trimName(), "L" + std::to_string(i)) << i;
    EXPECT_EQ(bankBlocks(0)[124], afterSwap[124]);

    // Refused at the enter, and nothing changes: a stale drag, a combo
    // drag, plain text and a dropped bank file.
    grid->selectRows({1});
    // Ending a drag makes its item stale.
    const auto stale = grid->grid().dragRow(1);
    grid->grid().dragEnded(*stale);
    // A combo drag with a live registry id, ended after the cases.
    const DragItem combo{"drag bank prg", DragKind::Combo, DragRegistry::start()};
    struct Case {
        const char* what;
        std::unique_ptr<QMimeData> mime;
    };
    std::vector<Case> cases;
    cases.push_back({"stale drag", dragMimeData(*stale)});
    cases.push_back({"combo drag", dragMimeData(combo)});
    cases.push_back({"plain text", std::make_unique<QMimeData>()});
    cases.back().mime->setText("drag bank prg");
    cases.push_back({"bank file", std::make_unique<QMimeData>()});
    cases.back().mime->setUrls({QUrl::fromLocalFile("/tmp/bank.t4b")});
    const auto held = bankBlocks(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        midi.clearSent();
        // Each case is refused at the enter, leaves the bank as it was and sends no MIDI.
        EXPECT_FALSE(dragOnto(*grid, *c.mime, {rowCentre(*grid, 30)}));
        clock.advance(2000);
        EXPECT_EQ(bankBlocks(0), held);
        EXPECT_TRUE(midi.sent().empty());
    }
    DragRegistry::end(combo.id);
}

TEST_F(LibrarianWindowTest, EditAndUseLoadedDataEndToEnd) {
    int shown = 0;
    EditX::hooks.Show = [&shown] { ++shown; };
    PM::Cur_SBn = 0;
    ProgramLibrarianWindow* w = P_BANK::window();
    EXPECT_FALSE(w->ledSwitch("AutoBLD")->Value()) << "off at creation";
    // Row 4 is chosen in bank 0, then bank 1 is made current.
    clickRow(*w->PrgGrid(), 4);
    click(w->ButB(1));
    midi.clearSent();
    click(w->button("PushEdB"));
    // Edit sends the edit-buffer dump of bank 1, slot 4, hides the window and calls the editor's
    // Show hook once.
    EXPECT_EQ(wire(), test::dumpMessage(0x03, {}, *DM::T4_PROG[1][4].Data));
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(shown, 1);

    // The switch survives the hiding; on, a row sends its stored copy only.
    w = P_BANK::window();
    click(w->ledSwitch("AutoBLD"));
    w->hide();
    // Reopened after a hide, AutoBLD is still on.
    w = P_BANK::window();
    EXPECT_TRUE(w->ledSwitch("AutoBLD")->Value());
    midi.clearSent();
    clickRow(*w->PrgGrid(), 7);
    clock.advance(50);
    // With AutoBLD on, a row sends only its stored copy, bank 1 slot 7, once 50 ms have passed.
    EXPECT_EQ(wire(), test::dumpMessage(0x03, {}, *DM::T4_PROG[1][7].Data));
}

TEST_F(LibrarianWindowTest, TimeOfDisplayBankWithTheGridsRepaintIsPrinted) {
    ProgramLibrarianWindow* w = P_BANK::window();
    // An image the size of the viewport, so render paints the whole visible grid into it.
    QImage image(w->PrgGrid()->viewport()->size(), QImage::Format_RGB32);
    QElapsedTimer timer;
    timer.start();
    w->logic().DISPLAY_BANK();
    w->PrgGrid()->viewport()->render(&image);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("[ time ] DISPLAY_BANK with the bank grid's repaint: %.2f ms (one frame: 16 ms)\n", ms);
    EXPECT_EQ(w->button("but_Bank_TRAN")->toolTip(), "Send A  Bank to Zezu4");
}

TEST_F(LibrarianWindowTest, LibraryGridDropsAddToTheCurrentCategoryOrSwapAndOnlyLiveOwnDragsGetIn) {
    instrument->silent = true;
    PM::Cur_SBn = 0;
    addRecords(3, 4, "L");
    Module_List::P_LIB.Current_Cat = 3;
    ProgramLibrarianWindow* w = P_BANK::window();
    auto* lib = w->LibGrid();
    auto* bank = w->PrgGrid();
    // Trailing spaces are removed from each name so it can be compared with plain strings.
    const auto namesOf = [](long long cat) {
        std::vector<std::string> out;
        for (long long i = 0; i < Module_List::P_LIB.getCatSize(cat); ++i) {
            std::string name = Module_List::P_LIB.get_Name(cat, i);
            name.erase(name.find_last_not_of(' ') + 1);
            out.push_back(name);
        }
        return out;
    };
    const auto bankBefore = bankBlocks(0);

    // Two programs of the bank grid onto library row 2: appended to the category shown.
    bank->selectRows({5, 6});
    auto item = bank->grid().dragRow(5);
    ASSERT_TRUE(item);
    auto mime = dragMimeData(*item);
    // Bank rows 5 and 6 dropped on library row 2 are appended after the four records of category
    // 3, not put at row 2, and the bank stays unchanged.
    EXPECT_TRUE(dragOnto(*lib, *mime, {rowCentre(*lib, 2)}));
    bank->grid().dragEnded(*item);
    clock.advance(1000);
    EXPECT_EQ(namesOf(3), (std::vector<std::string>{"L0", "L1", "L2", "L3", "B0S5", "B0S6"}));
    // Byte 117 of the appended record at index 5 is expected to read 3.
    EXPECT_EQ(Module_List::P_LIB.getItem(5, 3)[117], 3);
    EXPECT_EQ(lib->model()->rowCount(), 6);
    EXPECT_EQ(bankBlocks(0), bankBefore);

    // One library row onto another: they change places; several: nothing.
    lib->selectRows({0});
    item = lib->grid().dragRow(0);
    ASSERT_TRUE(item);
    // The library drag text has two spaces between "lib" and "prg".
    EXPECT_EQ(item->text, "drag lib  prg");
    mime = dragMimeData(*item);
    // One library row dropped on another swaps them: L0 and L3 change places.
    dragOnto(*lib, *mime, {rowCentre(*lib, 3)});
    lib->grid().dragEnded(*item);
    EXPECT_EQ(namesOf(3), (std::vector<std::string>{"L3", "L1", "L2", "L0", "B0S5", "B0S6"}));
    lib->selectRows({0, 1});
    item = lib->grid().dragRow(0);
    ASSERT_TRUE(item);
    mime = dragMimeData(*item);
    // Two rows selected: the drop leaves the order as it was.
    dragOnto(*lib, *mime, {rowCentre(*lib, 4)});
    lib->grid().dragEnded(*item);
    EXPECT_EQ(namesOf(3), (std::vector<std::string>{"L3", "L1", "L2", "L0", "B0S5", "B0S6"}));

    // Refused at the enter, the library unchanged: a stale drag, a combo
    // drag, plain text, a dropped library file; and a live drag dropped on
    // the category label.
    bank->selectRows({9});
    const auto stale = bank->grid().dragRow(9);
    bank->grid().dragEnded(*stale);
    const DragItem combo{"drag bank prg", DragKind::Combo, DragRegistry::start()};
    std::vector<std::pair<const char*, std::unique_ptr<QMimeData>>> refused;
    refused.emplace_back("stale drag", dragMimeData(*stale));
    refused.emplace_back("combo drag", dragMimeData(combo));
    refused.emplace_back("plain text", std::make_unique<QMimeData>());
    refused.back().second->setText("drag lib  prg");
    refused.emplace_back("library file", std::make_unique<QMimeData>());
    refused.back().second->setUrls({QUrl::fromLocalFile("/tmp/more.t4l")});
    // The whole library as a file, kept to show that no refused drop changes it.
    const Bytes held = Module_List::P_LIB.file_Collect();
    for (const auto& [what, data] : refused) {
        SCOPED_TRACE(what);
        EXPECT_FALSE(dragOnto(*lib, *data, {rowCentre(*lib, 1)}));
        clock.advance(1000);
        EXPECT_EQ(Module_List::P_LIB.file_Collect(), held);
    }
    DragRegistry::end(combo.id);

    bank->selectRows({10});
    item = bank->grid().dragRow(10);
    ASSERT_TRUE(item);
    mime = dragMimeData(*item);
    QLabel* label = w->label("CurCLab");
    // A live bank drag is refused at the category label, and its drop there leaves the library as
    // it was.
    QDragEnterEvent enter(QPoint(20, 10), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QApplication::sendEvent(label, &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 10), Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(label, &drop);
    bank->grid().dragEnded(*item);
    EXPECT_EQ(Module_List::P_LIB.file_Collect(), held);
}

TEST_F(LibrarianWindowTest, TheAutoAuditionSwitchRedrawsTheSendIconsAtOnceAndKeepsTheFocus) {
    // A magenta icon is injected, so its presence in row 1 changes the row's picture.
    QImage icon(43, 15, QImage::Format_RGB32);
    icon.fill(qRgb(0xFF, 0x00, 0xFF));
    _x_SendPh_up::inject(icon);
    addRecords(0, 3);
    ProgramLibrarianWindow* w = P_BANK::window();
    auto* lib = w->LibGrid();
    lib->selectRows({1});
    const auto rowPicture = [lib] {
        const QRect r = lib->visualRect(lib->model()->index(1, 0));
        return lib->viewport()->grab(r).toImage();
    };
    const QImage withIcon = rowPicture();
    w->content()->setFocus();
    QWidget* focused = QApplication::focusWidget();
    // Turning AutoLAA on redraws the send icons at once, with no event processing between, and the
    // focus stays where it was.
    click(w->ledSwitch("AutoLAA"));
    EXPECT_TRUE(w->ledSwitch("AutoLAA")->Value());
    const QImage without = rowPicture();
    EXPECT_NE(withIcon, without) << "no send icon while on";
    EXPECT_EQ(QApplication::focusWidget(), focused);
    // Turning it off brings back the row picture with the icon.
    click(w->ledSwitch("AutoLAA"));
    EXPECT_EQ(rowPicture(), withIcon);
    // Resets the injected icon so later tests draw with their own.
    _x_SendPh_up::reset();
}

TEST_F(LibrarianWindowTest, TimeOfTheWholeBankIntoABigCategoryIsPrinted) {
    addRecords(0, 20000);
    Module_List::P_LIB.Current_Cat = 0;
    ProgramLibrarianWindow* w = P_BANK::window();
    std::vector<long long> all(128);
    for (int i = 0; i < 128; ++i) all[std::size_t(i)] = i;
    // All 128 rows of the bank are selected.
    w->PrgGrid()->grid().set_Selected(all);
    // Answer 2 (No) puts all 128 into category 0, so it ends with 20,000 + 128 = 20,128 rows.
    dialogs.answer(2);  // NO: all into category 0
    QElapsedTimer timer;
    timer.start();
    w->logic().Add_FromBankToLib();
    w->logic().DISPLAY_CATS();
    std::printf("[ time ] 128 bank programs into a category of 20,000, then DISPLAY_CATS: %lld ms\n",
                static_cast<long long>(timer.elapsed()));
    EXPECT_EQ(w->LibGrid()->model()->rowCount(), 20128);
}

}  // namespace
}  // namespace vx

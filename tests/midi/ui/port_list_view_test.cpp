// The setup window's port lists on screen: rows, the user's choice, and the
// cell colours in the light and the dark appearance.
#include "midi/ui/port_list_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>

#include "app/ui/appearance.h"
#include "midi/setup_window_fixture.h"
#include "midi/ui/midi_io_window.h"
#include "support/ui/qt_application.h"
#include "support/ui/whole_text.h"

namespace vx {
namespace {

// Before each test, adds two sources ("Doviz", "Keys") and one destination ("Doviz") to the test
// MIDI backend, pins the light appearance, rebuilds the device lists and opens the window. It then
// clears the log, so each test sees only the traffic it causes itself.
class PortListUi : public test::SetupWindowFixture {
protected:
    // Qt widgets need a QApplication before any window is built; creating it once per suite shares
    // it across the tests.
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        SetupWindowFixture::SetUp();
        // The light appearance is pinned so the colour checks don't depend on the host's theme;
        // TearDown passes nullopt to drop the override.
        Appearance::setDarkForTest(false);
        midi.addSource("Doviz");
        midi.addSource("Keys");
        midi.addDestination("Doviz");
        // A -1 number matches no row; the first test expects the "cbk" list to come out of the
        // rebuild with no row selected.
        MIDI_Module::MIDI_KBD_NUMBER = -1;
        // The lists are rebuilt before the window is constructed, so the window opens showing the
        // three ports added above.
        MIDI_IO::DisplayDevices();
        window = std::make_unique<MidiIoWindow>();
        // The unique_ptr owns the window, so Qt must not also delete it on close; otherwise the
        // reset in TearDown would delete it a second time.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        // Drops the entries made by the rebuild and the window's opening, so the tests that read
        // midi.log() see only their own operations.
        midi.clearLog();
    }
    void TearDown() override {
        // Destroys the window first, before the appearance override and the fixture's own state
        // are torn down.
        window.reset();
        Appearance::setDarkForTest(std::nullopt);
        SetupWindowFixture::TearDown();
    }
    // Returns one model cell's display text: column 0 holds the 1-based row number and column 1
    // the port name.
    static QString cell(PortListView* v, int row, int column) {
        return v->model()->index(row, column).data().toString();
    }
    // Scans every pixel of one 20-pixel band, so row 1 covers y 20 to 39. It relies on the row
    // height of 20 checked in the first test and on row 0 starting at the top of the viewport.
    static bool rowHasColour(const QImage& image, int row, QColor colour) {
        for (int y = row * 20; y < row * 20 + 20; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour) return true;
        return false;
    }

    std::unique_ptr<MidiIoWindow> window;
};

// The column widths of 20 and 300 and the row height of 20 checked here are the geometry that the
// click and pixel tests later rely on.
TEST_F(PortListUi, TwoSourcesAndOneDestinationAreNumberedRows) {
    for (const char* name : {"cbi", "cbk"}) {
        PortListView* v = window->list(name);
        ASSERT_EQ(v->model()->rowCount(), 2) << name;
        EXPECT_EQ(cell(v, 0, 0), "1");
        EXPECT_EQ(cell(v, 0, 1), "Doviz");
        EXPECT_EQ(cell(v, 1, 0), "2");
        EXPECT_EQ(cell(v, 1, 1), "Keys");
    }
    PortListView* out = window->list("Cbo");
    ASSERT_EQ(out->model()->rowCount(), 1);
    EXPECT_EQ(cell(out, 0, 0), "1");
    EXPECT_EQ(cell(out, 0, 1), "Doviz");

    PortListView* in = window->list("cbi");
    EXPECT_EQ(in->columnWidth(0), 20);
    EXPECT_EQ(in->columnWidth(1), 300);
    EXPECT_EQ(in->rowHeight(1), 20);
    EXPECT_TRUE(in->horizontalHeader()->isHidden());
    EXPECT_FALSE(in->isSortingEnabled());
    EXPECT_EQ(in->selectedRow(), 0);  // the rebuild marked the input in use
    EXPECT_EQ(window->list("cbk")->selectedRow(), -1);
}

// A user's choice sets MIDI_IN_NUMBER and joins the synth input to that endpoint. A rebuild that
// re-selects row 0 from MIDI_IN_NUMBER = 0 only moves the selection.
TEST_F(PortListUi, ChoosingARowReachesItsHandlerButARebuildDoesNot) {
    window->list("cbi")->selectRow(1);
    EXPECT_EQ(MIDI_Module::MIDI_IN_NUMBER, 1);
    EXPECT_EQ(midi.joinedInput(InputPort::Synth), 1);

    midi.clearLog();
    MIDI_Module::MIDI_IN_NUMBER = 0;
    MIDI_IO::DisplayDevices();
    EXPECT_EQ(window->list("cbi")->selectedRow(), 0);
    // Every log entry written during the rebuild must be a Send; a JoinInput or JoinOutput here
    // would mean the re-selection reached the handler.
    for (const auto& e : midi.log()) EXPECT_EQ(e.op, LoopbackBackend::Op::Send);
}

TEST_F(PortListUi, EveryClickOnARowJoinsItsEndpointOnceTheSelectedRowIncluded) {
    using Op = LoopbackBackend::Op;
    // Collects, in order, the endpoints of the log entries of one operation kind, so a case can
    // check both whether a join happened and how often.
    const auto joins = [this](Op op) {
        std::vector<int> endpoints;
        for (const auto& e : midi.log())
            if (e.op == op) endpoints.push_back(e.endpoint);
        return endpoints;
    };
    // Clicks at x 100, inside the name column. With 20-pixel rows, y 10 is row 0, y 30 is row 1
    // and y 80 is below both rows.
    const auto click = [](PortListView* list, int y) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(100, y));
    };
    struct Case {
        const char* list;
        Op join;
        int y;
        std::vector<int> joined;
    };
    // The rebuild selected row 0 of the input and the output, joining nothing.
    const Case cases[] = {
        {"cbi", Op::JoinInput, 10, {0}},   // the selected row
        {"cbi", Op::JoinInput, 10, {0}},   // and again: its endpoint came back
        {"cbi", Op::JoinInput, 30, {1}},   // another row
        {"cbi", Op::JoinInput, 80, {}},    // below the rows
        {"Cbo", Op::JoinOutput, 10, {0}},  // the output's only row, selected
    };
    // Each case clears the log first, so its expected vector lists only that click's joins;
    // clicking the row that is already selected still yields exactly one join.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " at y " + std::to_string(c.y));
        midi.clearLog();
        click(window->list(c.list), c.y);
        EXPECT_EQ(joins(c.join), c.joined);
    }
    // The click below the rows joined nothing, so the synth input stays on endpoint 1 from the
    // third case and the output stays on 0.
    EXPECT_EQ(midi.joinedInput(InputPort::Synth), 1);
    EXPECT_EQ(midi.joinedOutput(), 0);
}

// The name column is wider than the list: a click or a key never scrolls
// the list sideways, so every row reads from its number on, and a name too
// long for the list shows its beginning.
TEST_F(PortListUi, AfterAClickOrAKeyEveryRowReadsFromItsNumberOnAndALongNameFromItsBeginning) {
    PortListView* in = window->list("cbi");
    const QString name = QStringLiteral("Doviz Desktop:MIDI Out");
    const QString tail = QStringLiteral(" and a port name far too long for its list");
    struct Case {
        const char* what;
        std::function<void()> act;
    };
    const Case cases[] = {
        {"a click on another row", [&] { QTest::mouseClick(in->viewport(), Qt::LeftButton, {}, QPoint(100, 30)); }},
        {"a click on the selected row",
         [&] { QTest::mouseClick(in->viewport(), Qt::LeftButton, {}, QPoint(100, 30)); }},
        {"a click at the list's right edge",
         [&] { QTest::mouseClick(in->viewport(), Qt::LeftButton, {}, QPoint(in->viewport()->width() - 2, 10)); }},
        // Past the double-click time, Qt brings the clicked cell into view.
        {"the click's late scroll to its cell", [&] { in->scrollTo(in->currentIndex()); }},
        {"the right arrow", [&] { QTest::keyClick(in, Qt::Key_Right); }},
        {"the End key", [&] { QTest::keyClick(in, Qt::Key_End); }},
        {"a sideways wheel turn",
         [&] {
             const QPointF at(100, 10);
             QWheelEvent turn(at, in->viewport()->mapToGlobal(at), QPoint(), QPoint(-240, 0), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
             QApplication::sendEvent(in->viewport(), &turn);
         }},
    };
    // These are the strings behind the "cbi" rows. Writing one and calling reload changes what the
    // row shows without going through the MIDI layer.
    auto& rows = MIDI_IO::MIDI_IO().cbi.rows;
    // The cases run one after another on the same list, so each starts where the previous one left
    // it; the second click lands on the row the first click selected.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act();
        EXPECT_EQ(in->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(in->columnViewportPosition(0), 0) << "the numbers stay at the list's left edge";
        for (int row = 0; row < 2; ++row) {
            // Grabs each row's band at its current viewport position across the full viewport
            // width, so any sideways shift would cut the number or the start of the name.
            const QRect line(0, in->rowViewportPosition(row), in->viewport()->width(), PortListView::kRowHeight);
            auto picture = [&] { return in->viewport()->grab(line).toImage(); };
            auto put = [&](const QString& shown) {
                rows[static_cast<std::size_t>(row)] = shown.toStdString();
                in->reload();
            };
            EXPECT_TRUE(test::showsWhole(picture, name, put)) << "row " << row;
            // Appending tail makes the text longer than the list is wide; the row must still show
            // the name from its first character.
            EXPECT_TRUE(test::showsWhole(picture, name, [&](const QString& shown) { put(shown + tail); }))
                << "row " << row << ": the beginning of a long name";
        }
    }
}

// The unselected row is black with light-blue text, while the selected row 0 uses the palette's
// Highlight colour with black text. x 200 lies past the short names, and y 10 and y 30 fall in
// rows 0 and 1.
TEST_F(PortListUi, LightCellsAreBlackWithLightBlueTextAndTheSelectionKeepsItsHighlight) {
    PortListView* in = window->list("cbi");
    QImage image = in->viewport()->grab().toImage();
    const QColor black(0, 0, 0);
    EXPECT_EQ(image.pixelColor(200, 30), black);  // beyond the text of the unselected row
    EXPECT_TRUE(rowHasColour(image, 1, QColor(0xCD, 0xE2, 0xFC)));
    EXPECT_EQ(image.pixelColor(200, 10), in->palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_TRUE(rowHasColour(image, 0, black));  // the selected row's text
    // The selected row's text is drawn black, so no light-blue pixel appears anywhere in row 0.
    EXPECT_FALSE(rowHasColour(image, 0, QColor(0xCD, 0xE2, 0xFC)));
}

TEST_F(PortListUi, DarkCellsUseTheListsOwnColours) {
    // The appearance switches after the window is open; grab renders the viewport again, so the
    // dark colours apply to the image.
    Appearance::setDarkForTest(true);
    PortListView* in = window->list("cbi");
    QImage image = in->viewport()->grab().toImage();
    EXPECT_NE(image.pixelColor(200, 30), QColor(0, 0, 0));
    EXPECT_FALSE(rowHasColour(image, 1, QColor(0xCD, 0xE2, 0xFC)));
}

}  // namespace
}  // namespace vx

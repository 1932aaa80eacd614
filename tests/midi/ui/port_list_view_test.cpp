// The setup window's port lists on screen: rows, the user's choice, and the
// cell colours in the light and the dark appearance.
#include "midi/ui/port_list_view.h"

#include <QHeaderView>
#include <QImage>
#include <QTest>

#include "app/ui/appearance.h"
#include "midi/setup_window_fixture.h"
#include "midi/ui/midi_io_window.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

class PortListUi : public test::SetupWindowFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        SetupWindowFixture::SetUp();
        Appearance::setDarkForTest(false);
        midi.addSource("Doviz");
        midi.addSource("Keys");
        midi.addDestination("Doviz");
        MIDI_Module::MIDI_KBD_NUMBER = -1;
        MIDI_IO::DisplayDevices();
        window = std::make_unique<MidiIoWindow>();
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->show();
        midi.clearLog();
    }
    void TearDown() override {
        window.reset();
        Appearance::setDarkForTest(std::nullopt);
        SetupWindowFixture::TearDown();
    }
    static QString cell(PortListView* v, int row, int column) {
        return v->model()->index(row, column).data().toString();
    }
    static bool rowHasColour(const QImage& image, int row, QColor colour) {
        for (int y = row * 20; y < row * 20 + 20; ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour) return true;
        return false;
    }

    std::unique_ptr<MidiIoWindow> window;
};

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

TEST_F(PortListUi, ChoosingARowReachesItsHandlerButARebuildDoesNot) {
    window->list("cbi")->selectRow(1);
    EXPECT_EQ(MIDI_Module::MIDI_IN_NUMBER, 1);
    EXPECT_EQ(midi.joinedInput(InputPort::Synth), 1);

    midi.clearLog();
    MIDI_Module::MIDI_IN_NUMBER = 0;
    MIDI_IO::DisplayDevices();
    EXPECT_EQ(window->list("cbi")->selectedRow(), 0);
    for (const auto& e : midi.log()) EXPECT_EQ(e.op, LoopbackBackend::Op::Send);
}

TEST_F(PortListUi, EveryClickOnARowJoinsItsEndpointOnceTheSelectedRowIncluded) {
    using Op = LoopbackBackend::Op;
    const auto joins = [this](Op op) {
        std::vector<int> endpoints;
        for (const auto& e : midi.log())
            if (e.op == op) endpoints.push_back(e.endpoint);
        return endpoints;
    };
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
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.list) + " at y " + std::to_string(c.y));
        midi.clearLog();
        click(window->list(c.list), c.y);
        EXPECT_EQ(joins(c.join), c.joined);
    }
    EXPECT_EQ(midi.joinedInput(InputPort::Synth), 1);
    EXPECT_EQ(midi.joinedOutput(), 0);
}

TEST_F(PortListUi, LightCellsAreBlackWithLightBlueTextAndTheSelectionKeepsItsHighlight) {
    PortListView* in = window->list("cbi");
    QImage image = in->viewport()->grab().toImage();
    const QColor black(0, 0, 0);
    EXPECT_EQ(image.pixelColor(200, 30), black);  // beyond the text of the unselected row
    EXPECT_TRUE(rowHasColour(image, 1, QColor(0xCD, 0xE2, 0xFC)));
    EXPECT_EQ(image.pixelColor(200, 10), in->palette().color(QPalette::Active, QPalette::Highlight));
    EXPECT_TRUE(rowHasColour(image, 0, black));  // the selected row's text
    EXPECT_FALSE(rowHasColour(image, 0, QColor(0xCD, 0xE2, 0xFC)));
}

TEST_F(PortListUi, DarkCellsUseTheListsOwnColours) {
    Appearance::setDarkForTest(true);
    PortListView* in = window->list("cbi");
    QImage image = in->viewport()->grab().toImage();
    EXPECT_NE(image.pixelColor(200, 30), QColor(0, 0, 0));
    EXPECT_FALSE(rowHasColour(image, 1, QColor(0xCD, 0xE2, 0xFC)));
}

}  // namespace
}  // namespace vx

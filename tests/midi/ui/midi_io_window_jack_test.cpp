// The MIDI setup window on JACK, against the simulated instrument as a process
// of its own: an instrument whose client quits and comes back under the same
// name is joined again without a restart, by the list rebuild JACK's notice
// makes, and anew by a click on its row.
#include <QPushButton>
#include <QTest>

#include "midi/midi_output.h"
#include "midi/ui/midi_io_window.h"
#include "midi/ui/port_list_view.h"
#include "midi/vuv_midi_module.h"
#include "support/jack_editor_fixture.h"
#include "support/ui/qt_application.h"
#include "sysex/map_module.h"

namespace vx {
namespace {

const Bytes kGlobalsRequest{0xF0, 0x01, 0x26, 0x0E, 0xF7};
const Bytes kEditBufferRequest{0xF0, 0x01, 0x26, 0x06, 0xF7};

bool arrived(const std::vector<test::InstrumentProcess::Arrival>& log, const Bytes& message) {
    return std::any_of(log.begin(), log.end(), [&](const auto& a) { return a.bytes == message; });
}

class SetupWindowOnJack : public test::JackEndToEnd {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        JackEndToEnd::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        source = instrument.source();
        destination = instrument.destination();
        window = MidiIoWindow::showWindow();
        // The window comes to the front: the lists are rebuilt and the poll answered.
        MIDI_IO::Event_Activate();
        ASSERT_TRUE(clock.runUntil([] { return MIDI_IO::MIDI_IO().StatC.caption == MIDI_IO::kOnLine; }, 3000));
    }
    void TearDown() override {
        delete window.data();
        JackEndToEnd::TearDown();
    }

    static int rowOf(PortListView* list, const std::string& name) {
        for (int r = 0; r < list->model()->rowCount(); ++r)
            if (list->model()->index(r, 1).data().toString().toStdString() == name) return r;
        return -1;
    }
    bool listed() const {
        return rowOf(window->list("cbi"), source) >= 0 && rowOf(window->list("Cbo"), destination) >= 0;
    }

    // An edit-buffer request reaches the instrument and its dump comes back;
    // a knob turned in the editor arrives there.
    void expectJoinedBothWays() {
        const int dumps = editDumpsHandedOver;
        VUV_MIDI_Module::Dump_Request(VUV_MIDI_Module::kRequestProgramEdit, 0, 0);
        EXPECT_TRUE(clock.runUntil([&] { return editDumpsHandedOver == dumps + 1; }, 3000));
        EXPECT_TRUE(logShows([](auto& log) { return arrived(log, kEditBufferRequest); }, 2000));
        const std::int64_t a5 = MapModule::toInstrument(5);
        MIDI_Module::Send_Command(a5, 77);
        const Bytes last{0xB0, 38, 77};
        EXPECT_TRUE(logShows([&](auto& log) { return arrived(log, last); }, 2000));
    }

    std::string source, destination;
    QPointer<MidiIoWindow> window;
};

TEST_F(SetupWindowOnJack, AnInstrumentBackUnderItsNameIsJoinedAgainByTheNextListRebuild) {
    instrument.kill();
    // Poll finds nobody: the status blinks, and its ticks re-list the ports.
    QTest::mouseClick(window->findChild<QPushButton*>("Gtt"), Qt::LeftButton);
    ASSERT_TRUE(clock.runUntil([&] { return !listed(); }, 5000));
    EXPECT_EQ(MIDI_IO::MIDI_IO().StatC.caption, MIDI_IO::kNotConnected);

    ASSERT_TRUE(startInstrument()) << instrument.error();
    // Nobody clicks: the rebuild that lists it again joins it and polls it.
    EXPECT_TRUE(logShows([](auto& log) { return arrived(log, kGlobalsRequest); }, 5000));
    ASSERT_TRUE(clock.runUntil([] { return MIDI_IO::MIDI_IO().StatC.caption == MIDI_IO::kOnLine; }, 3000));
    EXPECT_EQ(window->list("cbi")->selectedRow(), rowOf(window->list("cbi"), source));
    EXPECT_EQ(window->list("Cbo")->selectedRow(), rowOf(window->list("Cbo"), destination));
    expectJoinedBothWays();
}

TEST_F(SetupWindowOnJack, AClickOnTheSelectedRowsJoinsAReturnedInstrumentAnew) {
    instrument.kill();
    ASSERT_TRUE(startInstrument()) << instrument.error();
    // JACK lists its new ports; the window shows the same rows selected.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (test::jackPortsNow().find(source) == std::string::npos && std::chrono::steady_clock::now() < deadline)
        clock.runFor(100);
    PortListView* in = window->list("cbi");
    PortListView* out = window->list("Cbo");
    ASSERT_GE(in->selectedRow(), 0);
    ASSERT_EQ(in->selectedRow(), rowOf(in, source));
    ASSERT_EQ(out->selectedRow(), rowOf(out, destination));

    for (PortListView* list : {out, in})
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          QPoint(100, list->selectedRow() * PortListView::kRowHeight + PortListView::kRowHeight / 2));
    EXPECT_TRUE(logShows([](auto& log) { return arrived(log, kGlobalsRequest); }, 3000));
    expectJoinedBothWays();
}

}  // namespace
}  // namespace vx

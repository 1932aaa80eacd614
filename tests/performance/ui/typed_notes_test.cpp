// Typed notes end to end: Qt key events through the windows' key handlers
// and the application's key tracker to the note player, and from there to
// the simulated instrument; releases found wherever the focus went.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "app/picture_pack.h"
#include "editor/editx.h"
#include "editor/ui/main_window.h"
#include "librarian/ui/bank_overview_window.h"
#include "midi/midi_io.h"
#include "params/declaration_module.h"
#include "params/par_module.h"
#include "params/t4_module.h"
#include "performance/key_play_module.h"
#include "performance/ui/key_tracker.h"
#include "performance/ui/typed_key.h"
#include "support/intake_fixture.h"
#include "support/ui/qt_application.h"
#include "widgets/ui/stat_win.h"

namespace vx {
namespace {

// A window that hands its keys to the note player, as the editor's windows do.
class PlayingWindow : public QWidget {
protected:
    void keyPressEvent(QKeyEvent* e) override {
        // The key goes to the widget's default handling only when the note player did not take it.
        if (!playTypedKey(*e)) QWidget::keyPressEvent(e);
    }
};

class TypedNotes : public test::IntakeFixture {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        IntakeFixture::SetUp();
        // The instrument's record is cleared, so notes() sees only what the test itself plays.
        instrument->clearReceived();
    }
    void TearDown() override {
        delete StatWin::current();
        IntakeFixture::TearDown();
    }
    static void key(QWidget* target, QEvent::Type type, int qtKey, const QString& text, bool autoRepeat = false,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent e(type, qtKey, modifiers, text, autoRepeat);
        QApplication::sendEvent(target, &e);
    }
    std::vector<Bytes> notes() const {
        std::vector<Bytes> out;
        for (const Bytes& m : instrument->channelMessages())
            if (!m.empty() && (m[0] & 0xE0) == 0x80) out.push_back(m);
        return out;
    }
};

TEST_F(TypedNotes, AReleaseEndsTheNoteWhereverTheFocusWentAndAnAutoRepeatReleaseDoesNot) {
    // Without a live tracker the release scan would not see the key held, wherever the focus has
    // gone.
    KeyTracker tracker;
    PlayingWindow player;
    player.show();
    QWidget other;
    QLineEdit field(&other);
    other.show();

    key(&player, QEvent::KeyPress, Qt::Key_Z, "z");
    // Z plays note 0x24 with velocity 0x64.
    EXPECT_EQ(notes(), (std::vector<Bytes>{{0x90, 0x24, 0x64}}));

    // The focus moves on; the key repeats there and is let go there.
    key(&field, QEvent::KeyRelease, Qt::Key_Z, "z", true);
    key(&field, QEvent::KeyPress, Qt::Key_Z, "z", true);
    // Advancing the simulated clock runs the release scan. The auto-repeat pair must not end the
    // note.
    clock.advance(50);
    EXPECT_EQ(notes().size(), 1u) << "an auto-repeat release is no release";
    key(&field, QEvent::KeyRelease, Qt::Key_Z, "z");
    clock.advance(10);
    // The real release, though the field has the focus, ends the note with a note-off of the same
    // pitch.
    EXPECT_EQ(notes(), (std::vector<Bytes>{{0x90, 0x24, 0x64}, {0x80, 0x24, 0x64}}));
    // With no note held, the note timer is stopped.
    EXPECT_FALSE(MIDI_IO::TimerNote.running());
    EXPECT_EQ(field.text(), "z") << "the field still took its key";
}

TEST_F(TypedNotes, ShiftedLettersPlayNothing) {
    KeyTracker tracker;
    PlayingWindow player;
    player.show();
    key(&player, QEvent::KeyPress, Qt::Key_Z, "Z", false, Qt::ShiftModifier);
    key(&player, QEvent::KeyRelease, Qt::Key_Z, "Z", false, Qt::ShiftModifier);
    clock.advance(20);
    EXPECT_TRUE(notes().empty());
    // Code 6 is Z, and its held flag is never set by a shifted press.
    EXPECT_FALSE(Key_Play_Module::NOTE_KEY[6]);
}

TEST_F(TypedNotes, PlayingGoesOnWhileTheStatusPopUpIsInFront) {
    auto listening = StatWin::listenForStatus();
    KeyTracker tracker;
    PlayingWindow player;
    player.show();
    key(&player, QEvent::KeyPress, Qt::Key_P, "p");
    key(&player, QEvent::KeyRelease, Qt::Key_P, "p");
    StatWin* popUp = StatWin::current();
    ASSERT_NE(popUp, nullptr);
    // Pressing P puts up the status pop-up; after that, Z plays 48, twelve above the 0x24 it
    // played before.
    EXPECT_EQ(popUp->Stat()->text(), "Octave 2");
    EXPECT_TRUE(popUp->isVisible());

    // Keys sent to the pop-up still reach the note player, and it still finds the release.
    key(popUp, QEvent::KeyPress, Qt::Key_Z, "z");
    clock.advance(30);
    key(popUp, QEvent::KeyRelease, Qt::Key_Z, "z");
    clock.advance(10);
    EXPECT_EQ(notes(), (std::vector<Bytes>{{0x90, 48, 0x64}, {0x80, 48, 0x64}}));
}

TEST_F(TypedNotes, TypingInTheMainEditorPlaysOnThePartsChannel) {
    // The panels, the parameters and the T4 parameters are reset, because the main window reads
    // them when it is built.
    EditX::panels = EditX::Panels{};
    Par_Module::reset();
    T4_Module::InitializeParameters();
    {
        KeyTracker tracker;
        auto window = std::make_unique<MainWindow>();
        // QTest sends the key to the main window the way a real keyboard would. The note goes out
        // on the part's channel, here the same bytes as before.
        QTest::keyPress(window.get(), Qt::Key_Z);
        EXPECT_EQ(notes(), (std::vector<Bytes>{{0x90, 0x24, 0x64}}));
        QTest::keyRelease(window.get(), Qt::Key_Z);
        clock.advance(10);
        EXPECT_EQ(notes(), (std::vector<Bytes>{{0x90, 0x24, 0x64}, {0x80, 0x24, 0x64}}));
    }
    // Run after the window's block has ended, to remove the bank overview window and reset
    // _x_tnapslpak.
    BankOverviewWindow::destroy();
    _x_tnapslpak::reset();
}

}  // namespace
}  // namespace vx

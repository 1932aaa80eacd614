#pragma once
// The real phantom bank windows on the editor's test services: both
// collections with three banks of distinct records each, the factory text,
// the simulated instrument on the loopback, and the windows opened as the
// editor opens them.
#include <QApplication>
#include <QCoreApplication>
#include <memory>
#include <optional>
#include <string>

#include "app/ui/appearance.h"
#include "base/factory_bank.h"
#include "base/windows.h"
#include "editor/access_module.h"
#include "files/file_h.h"
#include "midi/midi_intake.h"
#include "phantom/ui/phantom_panel.h"
#include "phantom/ui/phantom_window.h"
#include "support/editor_fixture.h"
#include "support/factory_banks.h"
#include "support/ui/input_events.h"
#include "support/ui/qt_application.h"
#include "support/ui/solid_skin.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx::test {

// 128 distinct records of the size given; seed tells banks apart.
inline Bytes phantomBankOf(std::size_t recordSize, int seed) {
    Bytes out;
    for (int i = 0; i < 128; ++i) {
        const Bytes r = distinctBlock(recordSize, 10 + seed, i);
        out.insert(out.end(), r.begin(), r.end());
    }
    return out;
}

class PhantomWindowsFixture : public EditorTest {
protected:
    using Kind = PhantomWindow::Kind;

    void SetUp() override {
        ensureQtApplication();
        EditorTest::SetUp();
        _x_zevevurazu::inject(makeFactoryText());
        FileH::Ph_P = std::make_unique<Phantom_P_Class>();
        FileH::Ph_C = std::make_unique<Phantom_C_Class>();
        FileH::installTargets();
        MIDI_Module::installIntake();
        for (int b = 0; b < 3; ++b) {
            program().add_Bank(phantomBankOf(Phantom_P_Class::kRecordSize, b), "PBank" + std::to_string(b));
            combo().add_Bank(phantomBankOf(Phantom_C_Class::kRecordSize, b), "CBank" + std::to_string(b));
        }
        program().phan_BANK = combo().phan_BANK = -1;
        program().phan_PROG = combo().phan_PROG = -1;
        subscription = PhantomWindow::listenForShow();
    }
    void TearDown() override {
        QApplication::setActiveWindow(nullptr);
        PhantomWindow::destroyAll();
        subscription.reset();
        Appearance::setDarkForTest(std::nullopt);
        _x_zevevurazu::reset();
        EditorTest::TearDown();
    }

    static Phantom_P_Class& program() { return *FileH::Ph_P; }
    static Phantom_C_Class& combo() { return *FileH::Ph_C; }

    // Opens the kind's window as the editor's phantom item does in its mode.
    PhantomWindow* open(Kind kind) {
        Program_Module::Doviz_Mode = kind == Kind::Program ? Program_Module::kProgramMode : Program_Module::kComboMode;
        Access_Module::Access(508, 0, 0);
        return PhantomWindow::existing(kind);
    }
    static Phantom_P_control& panelOf(PhantomWindow* w) { return *static_cast<Phantom_P_control*>(w->PCON()); }
    static Phantom_C_control& comboPanelOf(PhantomWindow* w) { return *static_cast<Phantom_C_control*>(w->PCON()); }

    static void click(ZvkBut* b) {
        const QPointF centre(b->width() / 2.0, b->height() / 2.0);
        pressAt(b, centre);
        releaseAt(b, centre);
    }
    static void deleteClosed() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    SolidSkin skin;
    std::unique_ptr<NoticeSubscription> subscription;
};

}  // namespace vx::test

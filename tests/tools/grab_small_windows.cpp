// Developer tool: saves pictures of the question box, the status window, the
// transparency pop-up, the About box, the split-key picker, the on-screen
// piano, the step editor, the sequencer functions window (and the panel's
// grids with its range marked), the global settings and the add-to-library
// dialogs as PNG files, for review by eye. The About box and the keyboards need the
// resources folder when one is given.
//   QT_QPA_PLATFORM=offscreen grab_small_windows FOLDER [RESOURCES]
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QWidget>
#include <cstdio>

#include "base/paths.h"
#include "base/services.h"
#include "base/virtual_scheduler.h"
#include "editor/ui/about.h"
#include "generators/add_to_win.h"
#include "generators/ui/add_to_win_dialog.h"
#include "params/declarations.h"
#include "params/edit_state.h"
#include "params/par_module.h"
#include "params/pglobals_module.h"
#include "params/program_module.h"
#include "params/seq_module.h"
#include "params/t4_module.h"
#include "params/ui/glb_window.h"
#include "params/view_registry.h"
#include "performance/ui/grand_piano_cl.h"
#include "performance/ui/grand_piano_class.h"
#include "sequencer/ui/seq_ae_widget.h"
#include "sequencer/ui/seq_edit_window.h"
#include "sequencer/ui/seq_fn_window.h"
#include "widgets/ui/mes_q.h"
#include "widgets/ui/split_w.h"
#include "widgets/ui/stat_win.h"
#include "widgets/ui/trans_win.h"

// Takes the output folder and an optional resources folder, set before the application starts; a
// virtual scheduler is installed as the service scheduler for every window below and removed again
// before exit.
int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: grab_small_windows FOLDER [RESOURCES]\n");
        return 2;
    }
    if (argc == 3) vx::setResourcesFolder(argv[2]);
    QApplication app(argc, argv);
    vx::VirtualScheduler clock;
    vx::services().scheduler = &clock;
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    // Each result is folded in with &=, which always evaluates its right side, so one failed save
    // still lets every later picture be tried and makes the exit code 1.
    bool saved = true;
    {
        vx::MesQ box;
        box.Label()->setText("Would you like to save changes to the library?");
        saved &= box.grab().save(folder.filePath("mes_q.png"));
    }
    {
        // The status window is made by the static call and reached through current(), then deleted
        // so it does not outlive the block.
        vx::StatWin::showStatus("Note Velocity: 105");
        saved &= vx::StatWin::current()->grab().save(folder.filePath("stat_win.png"));
        delete vx::StatWin::current();
    }
    {
        // The pop-up is shown against a visible target widget with the value 9.
        QWidget target;
        target.show();
        vx::TransWin* pop = vx::TransWin::instance();
        pop->ShowMe(&target, 9);
        saved &= pop->grab().save(folder.filePath("trans_win.png"));
        delete pop;
    }
    {
        saved &= vx::About::About()->grab().save(folder.filePath("about.png"));
        delete vx::About::current();
    }
    {
        // Key 60 is given as the value and then painted, so the picker shows it the way a press
        // does.
        vx::SplitW* picker = vx::SplitW::instance();
        picker->ShowMe(99, 40, 40);
        picker->GrandPiano_Cl1()->SetValue(60);  // shown as a press shows it
        picker->GrandPiano_Cl1()->PaintKey(60);
        saved &= picker->grab().save(folder.filePath("split_w.png"));
        delete picker;
    }
    {
        // Keys 60 and 61 are drawn held down on a dark background.
        vx::GrandPiano_Class piano;
        piano.setBackcolor(QColor(0x29, 0x29, 0x29));
        piano.resize(738, 100);
        piano.show();
        piano.PaintKeyDN(60, true);
        piano.PaintKeyDN(61, true);
        saved &= piano.grab().save(folder.filePath("grand_piano.png"));
    }
    {
        // The labels are loaded before the step editor opens; its model is then filled directly
        // with sixteen step values, the current step set to 5 and octave button 1 held.
        vx::Declarations::LoadLabels();
        vx::SeqEdit::ShowSE(200, 1);
        vx::SeqEditWindow* editor = vx::SeqEdit::current();
        // Mixed steps, step 5 current and the right octave button held.
        const int steps[] = {48, 60, 62, 64, 65, 67, 69, 71, 72, 126, 127, 0, 1, 96, 100, 120};
        for (int i = 0; i < 16; ++i) editor->model().StepVal[static_cast<std::size_t>(i)] = steps[i];
        editor->model().Cur_Pos = 5;
        editor->model().ButO_Down[1] = true;
        saved &= editor->grab().save(folder.filePath("seq_edit.png"));
        delete vx::SeqEdit::current();
    }
    {
        // The edit state and parameters are made before the panel; the panel is registered in
        // EditX::panels before InitializeMe and cleared at the end of the block, because it dies
        // with the local editor widget.
        vx::createEditState();
        vx::T4_Module::InitializeParameters();
        QWidget editor;
        editor.resize(1148, 717);
        auto* sqq = new vx::SeqAEWidget(&editor);
        sqq->panel().Event_Open();
        vx::EditX::panels.SQQ = &sqq->panel();
        sqq->panel().InitializeMe();
        sqq->panel().RestoreMe();
        editor.show();
        // The range is set to steps 4 to 11 of sequence 1 before the window opens, so both the
        // window and the panel show it.
        vx::Seq_Module::SeqFunSeq = 1;
        vx::Seq_Module::SeqFunFrom = 4;
        vx::Seq_Module::SeqFunTo = 11;
        vx::SeqFnWindow::ShowMe(0);
        vx::SeqFnWindow* fn = vx::SeqFnWindow::current();
        // The functions window is made active and pending events are run before the grab.
        QApplication::setActiveWindow(fn);
        QCoreApplication::processEvents();
        saved &= fn->grab().save(folder.filePath("seq_fn.png"));
        // A second picture takes only the 640 by 170 band of the panel from y 160, where the
        // marked range shows.
        saved &= sqq->grab(QRect(0, 160, 640, 170)).save(folder.filePath("seq_fn_marks.png"));
        delete fn;
        vx::EditX::panels.SQQ = nullptr;
    }
    {
        vx::PGlobals_Module::MAIN_PAR[0] = 17;  // a few settings, as after a dump
        vx::PGlobals_Module::MAIN_PAR[2] = 1;
        vx::PGlobals_Module::MAIN_PAR[10] = vx::PGlobals_Module::MAIN_PAR[11] = 1;
        vx::PGlobals_Module::MAIN_PAR[32] = 20;
        saved &= vx::GlbWindow::Glb()->grab().save(folder.filePath("global_settings.png"));
        delete vx::GlbWindow::current();
    }
    {
        // The dialog is installed first; a 400-byte zero program and a 1024-byte zero combo, each
        // with a name and one byte set, are added so each dialog opens.
        vx::AddToWinDialog::install();
        vx::T4_Program program;
        program.SetData(vx::Bytes(400, 0));
        program.SetName("  Warm Pad");
        (*program.Data)[117] = 4;
        vx::AddToWin::P.AddToLib(program);
        saved &= vx::AddToWinDialog::existing(vx::AddToWinDialog::Kind::Program)
                     ->grab()
                     .save(folder.filePath("add_to_win_p.png"));
        vx::T4_Combo combo;
        combo.SetData(vx::Bytes(1024, 0));
        combo.SetName("Big Stack");
        (*combo.Data)[629] = 24;
        vx::AddToWin::C.AddToLib(combo);
        saved &= vx::AddToWinDialog::existing(vx::AddToWinDialog::Kind::Combo)
                     ->grab()
                     .save(folder.filePath("add_to_win_c.png"));
        // Both dialogs are deleted here.
        delete vx::AddToWinDialog::existing(vx::AddToWinDialog::Kind::Program);
        delete vx::AddToWinDialog::existing(vx::AddToWinDialog::Kind::Combo);
    }
    // The services are reset so the scheduler pointer does not outlive the local clock.
    vx::services() = vx::Services{};
    if (!saved) std::fprintf(stderr, "grab_small_windows: could not write to %s\n", argv[1]);
    return saved ? 0 : 1;
}

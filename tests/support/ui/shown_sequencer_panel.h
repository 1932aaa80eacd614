#pragma once
// The real sequencer panel in a shown window of the editor's size, on the
// program routing with layer A, as the main window holds it: for tests that
// click its buttons and draw on its grids.
#include <QWidget>
#include <memory>

#include "params/declarations.h"
#include "params/par_module.h"
#include "params/parameter_routing.h"
#include "params/program_module.h"
#include "params/t4_module.h"
#include "params/view_registry.h"
#include "sequencer/ui/seq_ae_widget.h"

namespace vx::test {

// The panel, owned by `parent`; the panel registry points at it until
// closeSequencerPanel.
inline SeqAEWidget* openSequencerPanel(std::unique_ptr<QWidget>& parent) {
    Declarations::LoadLabels();
    Par_Module::reset();
    T4_Module::InitializeParameters();
    Program_Module::installRouting();
    parent = std::make_unique<QWidget>();
    parent->resize(1148, 717);
    auto* sqq = new SeqAEWidget(parent.get());
    sqq->panel().Event_Open();
    EditX::panels.SQQ = &sqq->panel();
    Program_Module::Layer_ID = 0;
    sqq->panel().InitializeMe();
    sqq->panel().RestoreMe();
    parent->show();
    return sqq;
}

inline void closeSequencerPanel(std::unique_ptr<QWidget>& parent) {
    EditX::panels.SQQ = nullptr;
    parent.reset();
}

}  // namespace vx::test

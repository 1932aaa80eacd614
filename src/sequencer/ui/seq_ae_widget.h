#pragma once
// The sequencer panel's container in the main editor window: hidden until the
// panel switch restores it, holding the small layer panel and the "VOICE
// PARAMETERS" button so far.
#include <QWidget>
#include <memory>

#include "sequencer/seq_ae_panel.h"

namespace vx {

class ButtonClass;
class VoicePanelWidget;

class SeqAEWidget : public QWidget, public SeqAE::Container {
    Q_OBJECT
public:
    explicit SeqAEWidget(QWidget* parent);

    SeqAE::Panel& panel() { return *panel_; }
    VoicePanelWidget* EAsmWidget() const { return eAsm_; }
    ButtonClass* TBarS() const { return tBarS_; }

    void place(int left, int top, int width, int height) override { setGeometry(left, top, width, height); }
    void setLeft(int left) override { move(left, y()); }
    void setVisible(bool visible) override { QWidget::setVisible(visible); }

private:
    VoicePanelWidget* eAsm_ = nullptr;
    ButtonClass* tBarS_ = nullptr;
    std::unique_ptr<SeqAE::Panel> panel_;
};

}  // namespace vx

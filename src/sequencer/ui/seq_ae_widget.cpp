#include "sequencer/ui/seq_ae_widget.h"

#include "app/ui/failure_boundary.h"
#include "editor/ui/voice_panel_widget.h"
#include "widgets/ui/skinned_buttons.h"

namespace vx {
namespace {

constexpr QRect kVoiceParameters(831, 112, 125, 18);
constexpr QPoint kSmallPanel(653, 165);

}  // namespace

SeqAEWidget::SeqAEWidget(QWidget* parent) : QWidget(parent) {
    setObjectName("SQQ");
    setFocusPolicy(Qt::NoFocus);
    setGeometry(97, -126, 173, 88);
    eAsm_ = new VoicePanelWidget(this);
    eAsm_->setObjectName("EAsm");
    eAsm_->move(kSmallPanel);
    tBarS_ = new ButtonClass(this);
    tBarS_->setObjectName("TBarS");
    tBarS_->Caption("VOICE PARAMETERS");
    tBarS_->TextSize = 11;
    tBarS_->TextColor = QColor(0xE8, 0xBC, 0x39);
    tBarS_->altTextColor = QColor(0xE8, 0xBC, 0x39);
    tBarS_->RC = tBarS_->GC = tBarS_->BC = 96;
    tBarS_->setGeometry(kVoiceParameters);
    tBarS_->setFocusPolicy(Qt::NoFocus);
    panel_ = std::make_unique<SeqAE::Panel>(*this, eAsm_->panel());
    connect(tBarS_, &ButtonClass::Click, this, [this] { atBoundary([this] { panel_->TBarS_Click(); }); });
    QWidget::setVisible(false);
}

}  // namespace vx

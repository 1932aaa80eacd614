#pragma once
// The X-Y pad control on screen: the 170 x 170 pad, the preset button, the
// four slot buttons and the "Timed reset" LED over a transparent ground. It
// hands every event to its PadControl and shows what that reports. No child
// takes the focus, so typed keys reach the host window.
#include <QWidget>
#include <array>

#include "performance/pad_control.h"

namespace vx {

class HostCanvas;
class LedCheckClass;
class ZvkBut;

class PadControlWidget : public QWidget, public PadView {
    Q_OBJECT
public:
    static constexpr int kWidth = 184;
    static constexpr int kHeight = 361;
    static constexpr const char* kTimedResetTip =
        "This option should be enabled if the Doviz causes a drop in USB communication while processing commands, "
        "specially with the clock set to \"Master Out\". The pad may send a lot of parameter changes at once.";

    // Shows the model's current preset (its host opens the model); the model
    // must outlive the widget.
    explicit PadControlWidget(PadControl& model, QWidget* parent = nullptr);
    ~PadControlWidget() override;

    PadControl& model() { return model_; }
    HostCanvas* P_A_D() const { return pad_; }
    ZvkBut* Presets() const { return presets_; }
    ZvkBut* assignButton(PadSlot slot) const { return slots_[static_cast<std::size_t>(slot)]; }
    LedCheckClass* ResetB() const { return resetB_; }

    void showPreset(const std::string& name) override;
    void showSlot(PadSlot slot, const std::string& caption) override;
    void repaintPad() override;

signals:
    // The release after a press in the pad, in pad coordinates.
    void Pad_Mouse_Up(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintPad(QPainter& g);

    PadControl& model_;
    HostCanvas* pad_ = nullptr;
    ZvkBut* presets_ = nullptr;
    std::array<ZvkBut*, 4> slots_{};
    LedCheckClass* resetB_ = nullptr;
};

}  // namespace vx

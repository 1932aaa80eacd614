#pragma once
// The X-Y pad: a drag over a 170 x 170 square sets up to four parameters,
// two by the horizontal position (A-X, B-X) and two by the vertical one
// (A-Y, B-Y), through the generators' virtual parameters and so along the
// ordinary road of a parameter edit. Its slots come from its own preset list.
// The Qt control is a view of this model.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/timer.h"
#include "performance/pad_preset_class.h"

namespace vx {

// The parameters a pad drives, by layer data index.
class PadParameters {
public:
    virtual ~PadParameters() = default;
    // The parameter's maximum; nothing when the index has no parameter.
    virtual std::optional<std::int64_t> max(std::int64_t index) const = 0;
    // Stores the value clamped to the parameter's range and reports it.
    virtual void set(std::int64_t index, std::int64_t value) = 0;
};
// The generators' virtual parameters of layer A.
PadParameters& virtualParameters();

enum class PadSlot { XA, XB, YA, YB };

// What the pad shows; the control implements it.
class PadView {
public:
    virtual ~PadView() = default;
    virtual void showPreset(const std::string& name) = 0;
    virtual void showSlot(PadSlot slot, const std::string& caption) = 0;
    // The cross-hair moved.
    virtual void repaintPad() = 0;
};

class PadControl {
public:
    static constexpr std::int64_t kSide = 170;  // the pad's positions run 0..170
    static constexpr int kTimedResetMs = 100;

    explicit PadControl(PadParameters& parameters = virtualParameters());
    virtual ~PadControl();
    PadControl(const PadControl&) = delete;
    PadControl& operator=(const PadControl&) = delete;

    void setView(PadView* view) { view_ = view; }

    std::unique_ptr<PadPresetClass> PadPC;
    bool Pad_ON = false;                // set by the first press in the pad
    std::int64_t XXX = 0, YYY = 0;      // the latest drag position
    std::int64_t Pad_X = 0, Pad_Y = 0;  // the last evaluation's position: the cross-hair
    std::int64_t Pad_ValueX = 0, Pad_ValueY = 0;
    std::int64_t m_Pad_ValueX = 0, m_Pad_ValueY = 0;
    // The buttons' tags: the current preset, and each slot's row.
    std::int64_t presetTag = 0;
    std::array<std::int64_t, 4> slotTag{-1, -1, -1, -1};

    // Builds the preset list when absent and shows the first preset.
    void Open();

    // Adds a stored record as the pad's loaded preset and selects it; a
    // later load overwrites that preset. A block under 100 bytes changes nothing.
    virtual void LoadPad(const PadPresetClass::Record& block);
    virtual PadPresetClass::Record SavePad() const;
    virtual void SetMousePad(const std::string& name, std::int64_t xa, std::int64_t xb, std::int64_t ya,
                             std::int64_t yb);
    // Makes a preset current; an index outside the list changes nothing.
    virtual void Set_Preset(std::int64_t index);
    // Called on every press in the pad.
    virtual void OnStart() {}

    void Set_PadX_A(std::int64_t row) { assign(PadSlot::XA, row); }
    void Set_PadX_B(std::int64_t row) { assign(PadSlot::XB, row); }
    void Set_PadY_A(std::int64_t row) { assign(PadSlot::YA, row); }
    void Set_PadY_B(std::int64_t row) { assign(PadSlot::YB, row); }
    void assign(PadSlot slot, std::int64_t row);
    // "NONE" for a row outside the table, else the row's caption.
    std::string Get_ParDescription(std::int64_t row) const;

    // Evaluates one position and sets what changed.
    void Pad_Drag(std::int64_t x, std::int64_t y);

    // The pad's mouse.
    void padPressed();
    void padDragged(std::int64_t x, std::int64_t y);
    void padReleased();

    // The buttons. A wheel turn of dy 0 changes nothing.
    void assignChanged(PadSlot slot);
    void assignWheel(PadSlot slot, std::int64_t dy);
    void presetChanged();
    void presetWheel(std::int64_t dy);

    // The "Timed reset" LED.
    bool timedReset() const { return timedReset_; }
    void setTimedReset(bool on);
    bool timerRunning() const { return TimePar.running(); }

private:
    // Evaluates the latest position now when the line is free, else once it is.
    void evaluateWhenFree();
    void flush();
    void tick();
    std::int64_t valueOf(std::int64_t index, std::int64_t position) const;

    PadParameters& parameters_;
    PadView* view_ = nullptr;
    bool timedReset_ = false;
    bool held_ = false;          // between a press in the pad and its release
    bool timedPending_ = false;  // a position the timer has not yet evaluated
    std::int64_t loadedIndex_ = -1;
    Timer TimePar;
    Timer pacing_;
};

}  // namespace vx

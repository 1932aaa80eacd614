#pragma once
// The generator filter panel every genetics and morpher page embeds: the
// grid of the table's rows, a button per parameter group, the include boxes
// of the layers (program) or voices (combo), "Reset All", "Add to Lib" and
// "Write". It opens when it is made: its generator object exists from then
// on. The state and logic are the core model's (generators/gen_filters.h);
// the panel places, paints and mirrors the switches.
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "generators/gen_filters.h"

class QPainter;

namespace vx {

class LedCheckClass;
class OwnerDrawnListView;
class ZvkBut;

class GenFilters_cont : public QWidget {
public:
    static constexpr int kWidth = 371;
    static constexpr int kHeight = 555;
    static constexpr QRgb kTextColour = 0xFFF7F7F7;

    struct Events {
        std::function<void()> OpenMe;
        std::function<void()> Changed;
    };

    explicit GenFilters_cont(QWidget* parent = nullptr, Events events = {});
    ~GenFilters_cont() override;

    GenFilters& model() { return *model_; }
    GeneratParClass& GEN_OBJ() { return *model_->GEN_OBJ; }

    OwnerDrawnListView* PPGrid() const { return PPGrid_; }
    ZvkBut* ResetBut() const { return ResetBut_; }
    ZvkBut* BUT_ADD() const { return BUT_ADD_; }
    ZvkBut* BUT_WRITE() const { return BUT_WRITE_; }
    // Null for an index without a control.
    LedCheckClass* EXCLF(long long index) const;
    LedCheckClass* INCLAY(long long index) const;

    // Shows include boxes 3 and 4 (voices 3 and 4); once is enough.
    void SetAsComboType();
    // Heights below 10 are ignored; the grid follows down to 10 pixels.
    void ResizeMe(long long height);
    // Shows the generator object's filter blocks; raises nothing.
    void LoadPref() { model_->LoadPref(); }

    // The panel's own texts, in the panel's coordinates.
    void paintTexts(QPainter& g) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showSwitches(bool now);

    Events events_;
    OwnerDrawnListView* PPGrid_ = nullptr;
    ZvkBut* ResetBut_ = nullptr;
    ZvkBut* BUT_ADD_ = nullptr;
    ZvkBut* BUT_WRITE_ = nullptr;
    std::array<LedCheckClass*, GenFilters::kLastButtonIndex + 1> EXCLF_{};
    std::array<LedCheckClass*, GenFilters::kIncludes> INCLAY_{};
    std::unique_ptr<GenFilters> model_;
};

}  // namespace vx

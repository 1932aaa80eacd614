#pragma once
// The DozarEzado exclusion filter panel: per target column a check grid of
// the 200 layer offsets with its scroll bar, three quick-exclude boxes, a
// Reset button and a caption; one CLOSE button. The masks and handlers are
// the core model's (generators/dozar_ezado_filters.h); the panel places,
// paints and holds the quick boxes' values.
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "generators/dozar_ezado_filters.h"

class QLabel;

namespace vx {

class AppButtonClass;
class CheckBoxClass;
class LscrollClass;
class OwnerDrawnListView;

class PM_Filters_cont : public QWidget {
public:
    static constexpr int kDesignWidth = 1192;
    static constexpr int kDesignHeight = 555;
    using Model = DozarEzado::ExclusionFilters;

    // The panel's events, each raised whether or not anyone listens.
    struct Events {
        std::function<void()> OpenMe;
        std::function<void()> Changed;
        std::function<void()> HideMe;
    };

    explicit PM_Filters_cont(QWidget* parent = nullptr);
    ~PM_Filters_cont() override;

    Events events;
    Model& model() { return *model_; }

    // Each null for an index its array does not hold.
    OwnerDrawnListView* PPGrid(long long index) const;
    LscrollClass* LS(long long index) const;
    CheckBoxClass* EXCLa(long long index) const { return box(0, index); }
    CheckBoxClass* EXCLb(long long index) const { return box(1, index); }
    CheckBoxClass* EXCLc(long long index) const { return box(2, index); }
    CheckBoxClass* EXCLd(long long index) const { return box(3, index); }
    AppButtonClass* PushRR(long long index) const;
    QLabel* StaticText1() const { return StaticText1_; }
    QLabel* LayLab() const { return LayLab_[0]; }
    QLabel* LayLab1() const { return LayLab_[1]; }
    QLabel* LayLab2() const { return LayLab_[2]; }
    QLabel* LayLab3() const { return LayLab_[3]; }
    AppButtonClass* PushBH() const { return PushBH_; }
    // Quick box of column 0-3 by index 0-2, null for none.
    CheckBoxClass* box(long long column, long long index) const;

    // Fills the grids and ties the bars; the window calls it once it has
    // built the panel.
    void Event_Open() { model_->Event_Open(); }
    // Grids and bars take the whole rows that fit; CLOSE goes to the corner.
    void ResizeMe();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createColumn(int c);
    void showBox(int column, int box, bool on);

    std::array<OwnerDrawnListView*, Model::kColumns> PPGrid_{};
    std::array<LscrollClass*, Model::kColumns> LS_{};
    std::array<std::array<CheckBoxClass*, Model::kQuickBoxes>, Model::kColumns> EXCL_{};
    std::array<AppButtonClass*, Model::kColumns> PushRR_{};
    std::array<QLabel*, Model::kColumns> LayLab_{};
    QLabel* StaticText1_ = nullptr;
    AppButtonClass* PushBH_ = nullptr;
    std::unique_ptr<Model> model_;
};

}  // namespace vx

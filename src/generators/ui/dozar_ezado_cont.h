#pragma once
// The DozarEzado assembly panel: four target columns of group source pickers
// with their captions and titles, a switch strip above each column, the LCD
// display, the FILTERS, WRITE and ADD TO LIBRARY buttons, the hint and status
// lines. Its state and logic are the core model's
// (generators/dozar_ezado_panel.h); the panel places and paints.
#include <QWidget>
#include <array>
#include <memory>
#include <string>

#include "generators/dozar_ezado_panel.h"

class QLabel;

namespace vx {

class AppButtonClass;
class ArpSeqSwClass;
class GroupPrgClass;
class LCD_Class;

class DozarEzado_Cont : public QWidget {
public:
    static constexpr int kWidth = 1140;
    static constexpr int kHeight = 678;

    explicit DozarEzado_Cont(QWidget* parent = nullptr);
    ~DozarEzado_Cont() override;

    DozarEzado::AssemblyPanel& model() { return *model_; }

    // Each null for an index its array does not hold.
    QLabel* STL(long long index) const;
    GroupPrgClass* GroupPrgA(long long index) const { return picker(0, index); }
    GroupPrgClass* GroupPrgB(long long index) const { return picker(1, index); }
    GroupPrgClass* GroupPrgC(long long index) const { return picker(2, index); }
    GroupPrgClass* GroupPrgD(long long index) const { return picker(3, index); }
    QLabel* LayerLab(long long index) const;
    QLabel* LayerLabC(long long index) const;
    ArpSeqSwClass* ArpSeqSw(long long index) const;

    Timer& TimerSend() { return model_->TimerSend; }
    QLabel* StatH() const { return StatH_; }
    QLabel* Status() const { return Status_; }
    AppButtonClass* ButFLT() const { return ButFLT_; }
    AppButtonClass* ButWRITE() const { return ButWRITE_; }
    AppButtonClass* ButLIB() const { return ButLIB_; }
    LCD_Class* OLED() const { return OLED_; }

    // Picker of column 0-3 by index, null for none.
    GroupPrgClass* picker(long long column, long long index) const;

    void Stat(const std::string& text) { model_->Stat(text); }

    void Event_Open() { model_->Event_Open(); }
    void SetMe() { model_->SetMe(); }
    void ShowMe() { model_->ShowMe(); }
    void ActivateMe() { model_->ActivateMe(); }
    void ButFLT_Click() { model_->ButFLT_Click(); }
    void ButWRITE_Click() { model_->ButWRITE_Click(); }
    void ButLIB_Click() { model_->ButLIB_Click(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void createColumns();
    void createOthers();
    void showLayout(bool combo);
    QLabel* caption(const DozarEzado::CaptionRef& ref, const char* text, int column, int rowTop);

    std::unique_ptr<DozarEzado::AssemblyPanel> model_;
    std::array<std::array<GroupPrgClass*, DozarEzado::kPickerSlots>, DozarEzado::kColumns> pickers_{};
    std::array<QLabel*, 4> STL_{};
    std::array<QLabel*, 32> LayerLab_{};
    std::array<QLabel*, 34> LayerLabC_{};
    std::array<ArpSeqSwClass*, 4> ArpSeqSw_{};
    QLabel* StatH_ = nullptr;
    QLabel* Status_ = nullptr;
    AppButtonClass* ButFLT_ = nullptr;
    AppButtonClass* ButWRITE_ = nullptr;
    AppButtonClass* ButLIB_ = nullptr;
    LCD_Class* OLED_ = nullptr;
};

}  // namespace vx

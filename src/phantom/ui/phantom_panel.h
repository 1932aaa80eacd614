#pragma once
// The panel that fills a phantom bank window: the buttons that switch between
// the collection's banks and the factory banks and send the chosen entry for
// editing, the status line, the bank list or factory list and the entry list.
// It keeps no data: the collection fills and reads its lists, and the view
// shown is the collection's ACTIVE.
#include <QWidget>
#include <functional>
#include <optional>
#include <string>

#include "base/timer.h"
#include "phantom/phantom_collection.h"

class QLabel;

namespace vx {

class List_BoxClass;
class ListBoxRows;
class ZvkBut;

class PhantomPanel : public QWidget {
public:
    ~PhantomPanel() override;

    // Raised at the end of every view switch, before the layout.
    std::function<void()> Switch_Panels;

    // Fills the factory rows, binds the lists to the collection and shows
    // the phantom view. The host wires its events first.
    virtual void open() = 0;
    // The phantom view (true) or the factory view (false).
    virtual void SwitchPhan(bool phantom) = 0;
    // The collection's view flag.
    virtual bool active() const = 0;
    // Hands the lists back to the collection (populate), in the phantom view
    // only; the factory view keeps what it shows.
    virtual void bindAgain() = 0;
    // Lays the labels and lists out for the panel's height.
    void ResizeMe();
    // Shows a status message and clears it a second later.
    void updateStatus(const std::string& text);

    ZvkBut* ButPhantomBanks() const { return ButPhantomBanks_; }
    ZvkBut* But_Factory() const { return But_Factory_; }
    ZvkBut* But_Edit() const { return But_Edit_; }
    QLabel* Stat() const { return Stat_; }
    QLabel* LabelB() const { return LabelB_; }
    QLabel* LabelP() const { return LabelP_; }
    List_BoxClass* Combo_Bank() const { return Combo_Bank_; }
    List_BoxClass* FacList() const { return FacList_; }
    List_BoxClass* Combo_Prog() const { return Combo_Prog_; }

protected:
    explicit PhantomPanel(QWidget* parent);
    // Places the controls the two kinds share around their three lists.
    void build(List_BoxClass* bankList, List_BoxClass* facList, List_BoxClass* entryList);
    // Column 1 of the factory row selected while the factory list shows.
    std::optional<std::string> factoryCaption() const;
    // Shows one view: places the two bank lists and raises Switch_Panels.
    void placeView(bool phantom);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    ZvkBut* ButPhantomBanks_ = nullptr;
    ZvkBut* But_Factory_ = nullptr;
    ZvkBut* But_Edit_ = nullptr;
    QLabel* Stat_ = nullptr;
    QLabel* LabelB_ = nullptr;
    QLabel* LabelP_ = nullptr;
    List_BoxClass* Combo_Bank_ = nullptr;
    List_BoxClass* FacList_ = nullptr;
    List_BoxClass* Combo_Prog_ = nullptr;
    Timer TimerStat_;
};

template <class Collection>
class Phantom_control final : public PhantomPanel {
public:
    Phantom_control(Collection& collection, QWidget* parent);
    // Gives the lists back to the collection.
    ~Phantom_control() override;

    void open() override;
    void SwitchPhan(bool phantom) override;
    bool active() const override { return c_.ACTIVE; }
    void bindAgain() override;

    Collection& collection() const { return c_; }
    ListBoxRows& bankRows() const;
    ListBoxRows& factoryRows() const;
    ListBoxRows& entryRows() const;

private:
    Collection& c_;
};

using Phantom_P_control = Phantom_control<Phantom_P_Class>;
using Phantom_C_control = Phantom_control<Phantom_C_Class>;

extern template class Phantom_control<Phantom_P_Class>;
extern template class Phantom_control<Phantom_C_Class>;

}  // namespace vx

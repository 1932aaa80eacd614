#pragma once
// The write dialogs' two pages. The instrument page writes the edit buffer to
// a slot of the instrument (programs: a bank list and a slot list; combos: the
// slot list alone); the phantom page stores it in a slot of a phantom bank
// through lists it lends the collection. Neither closes its dialog or shows a
// message; the dialog fills them on activation and runs them on OK.
#include <QWidget>
#include <string>

#include "files/write_dialogs.h"
#include "phantom/phantom_collection.h"

class QLabel;
class QLineEdit;

namespace vx {

class List_BoxClass;
class ListBoxRows;
template <class Collection>
class Phan_BankListClass;

enum class WriteKind { Program, Combo };

// What both pages share: the name field, the category labels and the layout.
class WritePageBase : public QWidget {
public:
    static constexpr int kWidth = 414;
    static constexpr int kHeight = 488;

    QLineEdit* sper() const { return sper_; }
    QLabel* Categ() const { return categ_; }
    QLabel* Label1() const { return label1_; }
    int categX() const { return state().categX; }
    // The name field's text as record bytes, one byte per character.
    std::string nameBytes() const;
    // Name, category number and label from a record, as the dialog presets them.
    template <class Record>
    void setFrom(const Record& record);
    // Shows the state's category on the label; in the dark appearance the
    // label takes the system's label colour.
    void showCategory();
    virtual void resizeMe() = 0;
    // The dialog's preset from the edit buffer and the current selections.
    virtual void loadFromEditBuffer() = 0;

protected:
    struct Colours {
        QColor fieldText, fieldBack, label3, label1, categ11;
    };
    WritePageBase(WriteKind kind, WritePage& state, const Colours& colours, QWidget* parent);
    ~WritePageBase() override;
    void resizeEvent(QResizeEvent* event) override;
    WritePage& state() const { return state_; }
    WriteKind kind() const { return kind_; }

private:
    void Categ_MouseDown();

    WriteKind kind_;
    WritePage& state_;
    QLineEdit* sper_ = nullptr;
    QLabel* categ_ = nullptr;
    QLabel* label1_ = nullptr;
};

class WriteInstrumentPage : public WritePageBase {
public:
    explicit WriteInstrumentPage(WriteKind kind, QWidget* parent = nullptr);

    // Null on the combo page.
    List_BoxClass* Combo_BNK() const { return banks_; }
    List_BoxClass* Combo_PRG() const { return slots_; }
    ListBoxRows* bankRows() const { return bankRows_; }
    ListBoxRows& slotRows() const { return *slotRows_; }
    // The bank list (programs) or the combo list and its Cur_CPr (combos).
    void Event_Open();
    // Lists the selected bank's slots and selects Cur_SPr; nothing without a bank.
    void Combo_BNK_Change();
    void resizeMe() override;
    // Writes and sends the edit buffer; false (nothing changed) without a bank or slot.
    bool Action();
    // The edit buffer's name and category, the current bank and slot.
    void loadFromEditBuffer() override;

private:
    List_BoxClass* banks_ = nullptr;
    List_BoxClass* slots_ = nullptr;
    ListBoxRows* bankRows_ = nullptr;
    ListBoxRows* slotRows_ = nullptr;
};

template <class Collection>
class WritePhantomPage : public WritePageBase {
public:
    explicit WritePhantomPage(QWidget* parent = nullptr);
    ~WritePhantomPage() override;

    Phan_BankListClass<Collection>* Combo_Bank() const { return banks_; }
    List_BoxClass* Combo_Prog() const { return slots_; }
    // The lists as the collection sees them.
    ListBoxRows& bankRows() const;
    ListBoxRows& slotRows() const { return *slotRows_; }
    // Lends the lists to the collection, which fills them.
    void bind();
    // Gives them back: the lists bound before are bound again.
    void release();
    void resizeMe() override;
    // Stores the edit buffer in the chosen slot; false when nothing was stored.
    bool action();
    // The edit buffer's name and category, then the collection's bank and
    // slot selected in the lists.
    void loadFromEditBuffer() override;

private:
    static Collection* collection();

    Phan_BankListClass<Collection>* banks_ = nullptr;
    List_BoxClass* slots_ = nullptr;
    ListBoxRows* slotRows_ = nullptr;
};

using WritePhantom_P_Container = WritePhantomPage<Phantom_P_Class>;
using WritePhantom_C_Container = WritePhantomPage<Phantom_C_Class>;

extern template class WritePhantomPage<Phantom_P_Class>;
extern template class WritePhantomPage<Phantom_C_Class>;

}  // namespace vx

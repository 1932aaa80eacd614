#pragma once
// The write-program and write-combo dialogs: the instrument page and the
// phantom page, one shown at a time, filled afresh whenever the dialog comes
// to the front; OK writes through the page shown. Shown without blocking, so
// the MIDI intake or the reply timer that opens it returns at once.
#include <QDialog>
#include <memory>

#include "base/timer.h"
#include "files/ui/write_pages.h"

class QPushButton;

namespace vx {

class NoticeSubscription;

template <class Collection>
class WriteDialog : public QDialog {
public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 554;
    static constexpr int kMinHeight = 290;
    static constexpr int kMaxHeight = 32000;
    static constexpr int kPageTop = 30;
    static constexpr int kHiddenLeft = -2000;

    // The one dialog of the kind: made and shown when there is none, else
    // brought to the front. Closing destroys it.
    static WriteDialog* ShowMe();
    // The dialog while it is open, else null.
    static WriteDialog* current();

    ~WriteDialog() override;

    WriteInstrumentPage* WriteProg() const { return prog_; }
    WritePhantomPage<Collection>* WritePhan() const { return phan_; }
    QPushButton* oks() const { return oks_; }
    QPushButton* scl() const { return scl_; }
    QPushButton* But_BANKS() const { return banks_; }
    QPushButton* But_PHANTOM() const { return phantom_; }

    // Shows the phantom page (true) or the instrument page, and keeps the choice.
    void set_Type(bool phantom);
    // Fills both pages from the edit buffer, the current selection and the
    // collection, as every activation does.
    void Event_Activate();
    // The pages take the content's height below their top and lay out their lists.
    void ResizeMe();
    // OK: writes through the page shown; closes when the write took place.
    void oks_Action();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Every close comes here, the close box through QDialog::closeEvent.
    void reject() override;

private:
    WriteDialog();

    WriteInstrumentPage* prog_ = nullptr;
    WritePhantomPage<Collection>* phan_ = nullptr;
    QPushButton* oks_ = nullptr;
    QPushButton* scl_ = nullptr;
    QPushButton* banks_ = nullptr;
    QPushButton* phantom_ = nullptr;
    Timer resizeTimer_;
    bool opened_ = false;
};

using WriteProgramDialog = WriteDialog<Phantom_P_Class>;
using WriteComboDialog = WriteDialog<Phantom_C_Class>;

extern template class WriteDialog<Phantom_P_Class>;
extern template class WriteDialog<Phantom_C_Class>;

namespace WriteDialogs {
// Shows the dialog a show notice asks for, until the subscription ends.
std::unique_ptr<NoticeSubscription> listenForShow();
}  // namespace WriteDialogs

}  // namespace vx

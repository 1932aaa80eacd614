#pragma once
// The import dialog: a source pop-up, the program list or the combo list, and
// the layer or voice buttons. Every choice imports at once through the model
// (editor/import_v.h). Modal, shown without a nested event loop. The dialog
// keeps the keyboard focus, so typed keys, Escape too, reach the note player;
// the close box keeps the last import, and Cancel restores.
#include <QDialog>
#include <QTableWidget>
#include <array>
#include <memory>

class QComboBox;
class QPushButton;

namespace vx {

class NoticeSubscription;

// A list that never moves its selection on typed letters.
class ImportList : public QTableWidget {
public:
    ImportList(bool combo, QWidget* parent);
    void keyboardSearch(const QString&) override {}
};

class ImportDialog : public QDialog {
public:
    static constexpr int kWidth = 494;
    static constexpr int kHeight = 300;
    static constexpr int kOutOfView = -1000;

    // The dialog while it is open, else null.
    static ImportDialog* current();
    // Opens the dialog for the model on each show notice, until the
    // subscription ends.
    static std::unique_ptr<NoticeSubscription> listenForShow();

    QComboBox* ComboB() const { return source_; }
    ImportList* PCombo() const { return programs_; }
    ImportList* CCombo() const { return combos_; }
    QPushButton* PVC(int index) const;  // null outside 0-3
    QPushButton* OK() const { return ok_; }
    QPushButton* Cancel() const { return cancel_; }

    // Lists the source bank of the pop-up row.
    void SelectBank(int row);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    ImportDialog();
    void fill(ImportList* list, int bank);
    void chosen(ImportList* list);

    QComboBox* source_ = nullptr;
    ImportList* programs_ = nullptr;
    ImportList* combos_ = nullptr;
    std::array<QPushButton*, 4> pvc_{};
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace vx

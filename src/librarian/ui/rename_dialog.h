#pragma once
// The two rename dialogs, thin windows over their models: `renwin`
// (librarian/renwin.h) renames a program or combo wherever the editor keeps
// it, `renEV` (librarian/ren_ev.h) only the edit buffer. Each close ends the
// window; the next opening builds a fresh one. Names are bytes, one per
// character (Latin-1): a character outside it becomes "?".
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vx {

class RenameDialog : public QDialog {
    Q_OBJECT
public:
    // How a blocking entry routine shows the dialog: exec() in the editor;
    // tests open it without a modal loop.
    using ModalShow = std::function<void(QDialog&)>;
    // Points both models' openers at these windows.
    static void install(ModalShow modal = [](QDialog& d) { d.exec(); });
    // The one instance, made on first use; null when none is open.
    static RenameDialog* renwin();
    static RenameDialog* existing();

    // Fills the controls from the model.
    void load();

    QWidget* Canvas1() const { return Canvas1_; }
    QPushButton* PushButton1() const { return PushButton1_; }
    QPushButton* PushButton2() const { return PushButton2_; }
    QLabel* SText() const { return SText_; }
    QLineEdit* EText() const { return EText_; }
    QLabel* Categ() const { return Categ_; }
    QLabel* Categ1() const { return Categ1_; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RenameDialog();
    void focusField();

    QWidget* Canvas1_ = nullptr;
    QPushButton* PushButton1_ = nullptr;
    QPushButton* PushButton2_ = nullptr;
    QLabel* SText_ = nullptr;
    QLineEdit* EText_ = nullptr;
    QLabel* Categ_ = nullptr;
    QLabel* Categ1_ = nullptr;
};

class EditRenameDialog : public QDialog {
    Q_OBJECT
public:
    static EditRenameDialog* renEV();
    static EditRenameDialog* existing();

    void load();

    QPushButton* PushButton1() const { return PushButton1_; }
    QPushButton* PushButton2() const { return PushButton2_; }
    QLabel* SText() const { return SText_; }
    QLineEdit* EText() const { return EText_; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    EditRenameDialog();

    QPushButton* PushButton1_ = nullptr;
    QPushButton* PushButton2_ = nullptr;
    QLabel* SText_ = nullptr;
    QLineEdit* EText_ = nullptr;
};

}  // namespace vx

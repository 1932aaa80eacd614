#pragma once
// The add-to-library dialogs: name a sound, choose its category and file it
// into the program or combo library. One class for both twins, a thin window
// over its core form (generators/add_to_win.h). Not modal; floating above the
// window it was opened from, taking the keyboard; Return files, Escape does
// nothing, and a close from the window manager cancels; each close ends the
// window and the next set-up builds a fresh one.
#include <QDialog>
#include <QPointer>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace vx {

class AddToWinDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Program, Combo };
    static constexpr int kWidth = 291;
    static constexpr int kHeight = 110;

    // Points both forms' openers at these windows.
    static void install();
    // The open dialog of the kind, or a new one, visible at once.
    static AddToWinDialog* AddToWin_P();
    static AddToWinDialog* AddToWin_C();
    static AddToWinDialog* existing(Kind kind);
    // While one lives, a dialog opened is placed above this window's window;
    // with none, above the active window.
    class OpenedFrom {
    public:
        explicit OpenedFrom(QWidget* window);
        ~OpenedFrom();
        OpenedFrom(const OpenedFrom&) = delete;
        OpenedFrom& operator=(const OpenedFrom&) = delete;

    private:
        QPointer<QWidget> previous_;
    };

    // Fills the controls from the form and centres the window.
    void load();

    QPushButton* PushButton1() const { return PushButton1_; }
    QPushButton* PushButton2() const { return PushButton2_; }
    QLabel* SText() const { return SText_; }
    QLineEdit* EText() const { return EText_; }
    QLabel* Categ() const { return Categ_; }
    QLabel* Categ1() const { return Categ1_; }

    // Cancel, and a close from the window manager through QDialog::closeEvent.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // What the window reaches of its kind's form.
    struct Form {
        const char* categoryCaption;
        unsigned categColour;
        std::function<std::string()> name, heading, category;
        std::function<bool()> categoryShown, popUp;
        std::function<bool(const std::string&)> file;
        std::function<void()> cancel;
    };
    template <class CoreForm>
    static Form bindTo(CoreForm& form);
    static Form formOf(Kind kind);
    static AddToWinDialog* open(Kind kind);

    AddToWinDialog(Kind kind, QWidget* parent);
    void fileIt();

    Kind kind_;
    Form form_;
    QPushButton* PushButton1_ = nullptr;
    QPushButton* PushButton2_ = nullptr;
    QLabel* SText_ = nullptr;
    QLineEdit* EText_ = nullptr;
    QLabel* Categ_ = nullptr;
    QLabel* Categ1_ = nullptr;
};

}  // namespace vx

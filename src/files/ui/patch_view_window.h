#pragma once
// The Patch View: the names of bank A or B as plain text, and the two
// patch-name exports with the text they wrote. Not modal; at most one exists,
// and closing destroys it, so the next opening starts blank. Its File menu
// sets the export paths.
#include <QMainWindow>
#include <string>

class QPlainTextEdit;
class QPushButton;

namespace vx {

class PatchViewWindow;

namespace PatchView {

// The open window, or a new one; shown, raised and activated.
PatchViewWindow* ShowMe();
// The open window, or null.
PatchViewWindow* current();

}  // namespace PatchView

class PatchViewWindow : public QMainWindow {
    Q_OBJECT
public:
    // The content area below the menu bar, and the text area's margins to its
    // right and bottom edges.
    static constexpr int kWidth = 501;
    static constexpr int kHeight = 332;
    static constexpr int kMinimum = 64;
    static constexpr int kTextLeft = 170;
    static constexpr int kTextRightMargin = 11;
    static constexpr int kTextBottomMargin = 14;

    ~PatchViewWindow() override;

    QPushButton* BnkM(int member) const { return member == 1 ? bankB_ : bankA_; }
    QPushButton* Command1() const { return command1_; }
    QPushButton* Command2() const { return command2_; }
    QPlainTextEdit* Text1() const { return text1_; }

    void BnkM_Action(int member);
    void Command1_Action();
    void Command2_Action();

private:
    friend PatchViewWindow* PatchView::ShowMe();
    PatchViewWindow();
    void showText(const std::string& text);
    void placeText();

    QPushButton* bankA_ = nullptr;
    QPushButton* bankB_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPlainTextEdit* text1_ = nullptr;
};

}  // namespace vx

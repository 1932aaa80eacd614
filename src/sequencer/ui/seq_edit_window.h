#pragma once
// The step editor: a fixed-size window of its own with an on-screen piano,
// 16 step buttons, number boxes and sliders, the octave and transpose arrows,
// the key-offset box and the Auto Increment switch. Controls are placed to the
// pixel, created in focus order, and carry their names as object names
// (members of a control array as "ButS(3)"). At most one is open; closing
// destroys it and the next use makes a fresh one.
#include <QImage>
#include <QWidget>
#include <array>
#include <string>

#include "sequencer/seq_edit.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPainter;
class QPushButton;
class QScrollBar;

namespace vx {

class GrandPiano_Class;
class HostCanvas;
class SeqEditWindow;
class UpDownArrows;

namespace SeqEdit {

// The open window, or a new one with all its controls, shown.
SeqEditWindow* SeqEdit();
// The open window, or null; a window being closed is no longer open.
SeqEditWindow* current();
// Opens the editor on one track of a layer or voice; a base other than the
// six, or a track outside 0-3, opens nothing.
void ShowSE(int layerBase, int track);

}  // namespace SeqEdit

class SeqEditWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 870;
    static constexpr int kHeight = 433;
    static constexpr QRgb kBackground = 0xFF2E3335;
    static constexpr QRgb kPianoBack = 0xFF292929;
    // Left edges of the step columns; the sliders do not follow the buttons' spacing.
    static constexpr std::array<int, SeqEdit::kSteps> kButtonLefts{67,  112, 157, 202, 254, 299, 344, 389,
                                                                   441, 486, 531, 576, 628, 673, 718, 763};
    static constexpr std::array<int, SeqEdit::kSteps> kSliderLefts{81,  122, 167, 212, 264, 309, 354, 399,
                                                                   451, 496, 541, 586, 638, 683, 727, 772};

    ~SeqEditWindow() override;

    const SeqEditModel& model() const { return model_; }
    SeqEditModel& model() { return model_; }
    const QImage& BUFF() const { return BUFF_; }

    GrandPiano_Class* GrandP() const { return GrandP_; }
    HostCanvas* ButO(int index) const { return ButO_.at(static_cast<std::size_t>(index)); }
    HostCanvas* ButS(int index) const { return ButS_.at(static_cast<std::size_t>(index)); }
    HostCanvas* KBar() const { return KBar_; }
    HostCanvas* NBar() const { return NBar_; }
    HostCanvas* ButN(int index) const { return ButN_.at(static_cast<std::size_t>(index)); }
    QPushButton* PushButton1() const { return PushButton1_; }
    UpDownArrows* TransS() const { return TransS_; }
    UpDownArrows* TransO() const { return TransO_; }
    QComboBox* OfsKey() const { return OfsKey_; }
    QLabel* StaticText1() const { return StaticText1_; }
    QCheckBox* AutoI() const { return AutoI_; }
    QScrollBar* SlidS(int index) const { return SlidS_.at(static_cast<std::size_t>(index)); }

    void GrandP_Key_OFF(qint64 key);
    void GrandP_Key_ON(qint64 key);
    // True: the button takes the release of the press.
    bool ButO_MouseDown(int index);
    void ButO_MouseUp(int index);
    void ButO_Paint(int index, QPainter& g);
    void ButS_Paint(int index, QPainter& g);
    bool ButS_MouseDown(int index);
    void KBar_Paint(QPainter& g);
    void NBar_Paint(QPainter& g);
    void ButN_Paint(int index, QPainter& g);
    void PushButton1_Action();
    void TransS_Down();
    void TransS_Up();
    void TransO_Down();
    void TransO_Up();
    void OfsKey_Open();
    void OfsKey_Change();
    void SlidS_ValueChanged(int index);

    void Event_Open();
    void Event_Close();
    void Event_Paint(QPainter& g);

    void ChangeStepVal(int step, int value);
    void ShowSE(int layerBase, int track);
    void ChangeByKey(int note);
    void IncrementSteps();
    void PaintBUFF();
    // The background and its fixed texts, as PaintBUFF draws them into BUFF.
    void paintBackground(QPainter& g) const;
    // A raised or pressed step button face for a step, drawn into g.
    void ButS_Up(QPainter& g, int step, int left, int top, int width, int height);
    void ButS_Dn(QPainter& g, int step, int left, int top, int width, int height);

    // Each asks only the controls that show a change to repaint.
    void repaintStep(int step);   // a step button
    void repaintValue(int step);  // a value box
    void repaintBars();           // both label bars
    void repaintOctave(int button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend SeqEditWindow* SeqEdit::SeqEdit();
    SeqEditWindow();
    void Layout();
    void CreateControls();
    // Until the handlers are filled: reports a call to SeqEdit::hooks.Handled.
    static void handled(const char* handler, int index = -1);
    void stepFace(QPainter& g, int step, int left, int top, int w, int h, bool pressed) const;

    SeqEditModel model_;
    QImage BUFF_;
    bool open_ = false;  // between Event_Open and Event_Close

    GrandPiano_Class* GrandP_ = nullptr;
    std::array<HostCanvas*, 2> ButO_{};
    std::array<HostCanvas*, SeqEdit::kSteps> ButS_{};
    HostCanvas* KBar_ = nullptr;
    HostCanvas* NBar_ = nullptr;
    std::array<HostCanvas*, SeqEdit::kSteps> ButN_{};
    QPushButton* PushButton1_ = nullptr;
    UpDownArrows* TransS_ = nullptr;
    UpDownArrows* TransO_ = nullptr;
    QComboBox* OfsKey_ = nullptr;
    QLabel* StaticText1_ = nullptr;
    QCheckBox* AutoI_ = nullptr;
    std::array<QScrollBar*, SeqEdit::kSteps> SlidS_{};
};

}  // namespace vx

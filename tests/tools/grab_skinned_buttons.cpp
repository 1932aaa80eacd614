// Developer tool: saves a picture of the skinned push buttons, LED switches
// and check boxes, up and down, on and off, drawn with the shipped skin.
//   QT_QPA_PLATFORM=offscreen grab_skinned_buttons RESOURCES FOLDER
#include <QApplication>
#include <QDir>
#include <QWidget>
#include <cstdio>

#include "base/paths.h"
#include "widgets/ui/led_switches.h"
#include "widgets/ui/skinned_buttons.h"

namespace {

// Makes a button of type B as a child of the panel, places it, gives it gold 11-point bold caption
// text and sets its value from latched, so every B used here must offer Caption, TextColor,
// TextSize, Bold and SetValue; the pointer is returned so a caller can change fields afterwards,
// as the FILTERS button's white text does.
template <class B>
B* button(QWidget* panel, const char* caption, const QRect& at, bool latched) {
    auto* b = new B(panel);
    b->setGeometry(at);
    b->Caption(caption);
    b->TextColor = QColor(0xE8, 0xBC, 0x39);
    b->TextSize = 11;
    b->Bold = true;
    b->SetValue(latched);
    return b;
}

}  // namespace

// Takes exactly two arguments, the resources folder first and the output folder second; any other
// count prints the usage and returns 2.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: grab_skinned_buttons RESOURCES FOLDER\n");
        return 2;
    }
    QApplication app(argc, argv);
    vx::setResourcesFolder(argv[1]);
    const QDir folder(QString::fromLocal8Bit(argv[2]));

    QWidget panel;
    panel.setGeometry(0, 0, 420, 150);
    // Without auto-fill the palette's dark window colour would not be painted behind the buttons
    // in the grab.
    panel.setAutoFillBackground(true);
    QPalette p = panel.palette();
    p.setColor(QPalette::Window, QColor(0x38, 0x38, 0x3D));
    panel.setPalette(p);

    // The same class is drawn once released and once latched, so both states appear side by side.
    button<vx::ButtonClass>(&panel, "PROGRAM", {10, 10, 90, 18}, false);
    button<vx::ButtonClass>(&panel, "COMBO", {105, 10, 90, 18}, true);
    auto* app1 = button<vx::AppButtonClass>(&panel, "FILTERS", {200, 10, 100, 20}, false);
    app1->TextColor = Qt::white;
    // The caption starts empty; its text comes only from SetNewGen, called with "BANK A", -1 and 0
    // when the button emits OpenMe.
    auto* zvk = button<vx::ZvkBut>(&panel, "", {305, 10, 100, 18}, false);
    QObject::connect(zvk, &vx::ZvkBut::OpenMe, [zvk] { zvk->SetNewGen("BANK A", -1, 0); });

    // Two rows, off at y 45 and on at y 95; each row holds one of each switch kind with its value
    // set to on.
    for (int on = 0; on < 2; ++on) {
        const int y = 45 + 50 * on;
        auto* lb = new vx::LedCheckClassLb(&panel);
        lb->setGeometry(10, y, 130, 16);
        lb->Caption("Auto Audition");
        lb->tSize = 10;
        lb->SetValue(on);
        auto* led = new vx::LedClass(&panel);
        led->setGeometry(150, y + 2, 20, 11);
        led->SetValue(on);
        auto* box = new vx::CheckBoxClass(&panel);
        box->setGeometry(180, y, 120, 18);
        box->Caption("Arp ON/OFF + BPM");
        box->TextSize = 11;
        box->ForeColor = Qt::white;
        // This class takes its state through Value rather than SetValue.
        box->Value(on);
        auto* check = new vx::LedCheckClass(&panel);
        check->setGeometry(310, y, 18, 12);
        check->SetValue(on);
        auto* ms = new vx::msCheckClass(&panel);
        ms->setGeometry(340, y - 2, 20, 20);
        ms->SetValue(on);
    }
    panel.show();
    // Returns 0 when the picture was written and 1 otherwise.
    const bool saved = panel.grab().save(folder.filePath("skinned_buttons.png"));
    if (!saved) std::fprintf(stderr, "grab_skinned_buttons: could not write to %s\n", argv[2]);
    return saved ? 0 : 1;
}

// Developer tool: saves a picture of the skinned list, caption buttons, arrow
// buttons, channel selector, picture screen and keyboard wheels, drawn with
// the shipped artwork, for review by eye.
//   QT_QPA_PLATFORM=offscreen grab_skinned_controls FOLDER RESOURCES_FOLDER
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QStandardItemModel>
#include <QWidget>
#include <cstdio>

#include "base/paths.h"
#include "widgets/ui/arrow_button.h"
#include "widgets/ui/list_box_class.h"
#include "widgets/ui/m_channel_class.h"
#include "widgets/ui/morph_screen_class.h"
#include "widgets/ui/ms_button.h"
#include "widgets/ui/parameter_p.h"

// Takes the output folder first and the resources folder second; any other argument count prints
// the usage and returns 2.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: grab_skinned_controls FOLDER RESOURCES_FOLDER\n");
        return 2;
    }
    QApplication app(argc, argv);
    vx::setResourcesFolder(argv[2]);
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    QWidget board;
    board.resize(640, 330);
    QPalette grey = board.palette();
    grey.setColor(QPalette::Window, QColor(65, 65, 65));
    board.setPalette(grey);
    // Auto-fill makes the grey palette colour fill the board behind the controls; without it the
    // grab would not show that grey.
    board.setAutoFillBackground(true);

    auto* list = new vx::List_BoxClass(&board);
    list->setGeometry(10, 10, 390, 150);
    // The columns are set up only when the list emits OpenMe: three columns of 70, 160 and 150
    // pixels, 380 in all, which fit the 390-pixel-wide list.
    QObject::connect(list, &vx::List_BoxClass::OpenMe, [list] {
        list->setColumnCount(3);
        const int widths[] = {70, 160, 150};
        for (int c = 0; c < 3; ++c) list->setColumnWidth(c, widths[c]);
    });
    const char* rows[][3] = {{"A001", "Warm Pad", "Pads"},
                             {"A002", "Bright Brass", "Brass"},
                             {"A003", "Deep Bass", "Bass"},
                             {"A004", "Glass Bells", "Bells"}};
    // Each row of three texts becomes one model row of three items, so the list shows four rows.
    for (auto& r : rows) {
        QList<QStandardItem*> items;
        for (const char* text : r) items << new QStandardItem(text);
        list->standardModel()->appendRow(items);
    }
    list->selectRow(1);

    // Each header is a 198 by 16 MSButton in style 16; Down is set now and set again from the
    // OpenMe handler, so the pressed state chosen here holds even if opening changes it.
    auto header = [&board](int x, int y, const char* caption, bool down) {
        auto* b = new vx::MSButton(&board);
        b->setGeometry(x, y, 198, 16);
        b->Style = 16;
        b->Caption = caption;
        b->Down = down;
        QObject::connect(b, &vx::MSButton::OpenMe, [b, down] { b->Down = down; });
    };
    // One header released and one held down, so both looks appear in the picture.
    header(10, 175, "MIDI PORTS", false);
    header(215, 175, "MIDI IN - KEYBOARD CONTROLLER", true);

    // Two tall arrows facing opposite ways, the left one with Arbdowm set, and a shorter 84-pixel
    // arrow beside them.
    auto* right = new vx::ArrowButton(&board);
    right->setGeometry(420, 10, 34, 141);
    right->Facing = 1;
    auto* left = new vx::ArrowButton(&board);
    left->setGeometry(465, 10, 34, 141);
    left->Facing = 0;
    left->Arbdowm = true;
    auto* genetics = new vx::ArrowButton(&board);
    genetics->setGeometry(510, 10, 36, 84);
    genetics->Facing = 1;

    // Two channel selectors side by side, one set to channel 1 and one to 0.
    auto* channel = new vx::MChannelClass(&board);
    channel->move(10, 205);
    channel->SetChannel(1);
    auto* all = new vx::MChannelClass(&board);
    all->move(130, 205);
    all->SetChannel(0);

    // Both wheels take values up to 127; only the modulation wheel is given a value, 100, later
    // on.
    auto* pitch = new vx::ParameterP(&board);
    pitch->setGeometry(560, 10, 18, 90);
    pitch->CntType = vx::ParameterP::kPitchWheel;
    pitch->Max = 127;
    auto* modulation = new vx::ParameterP(&board);
    modulation->setGeometry(590, 10, 19, 90);
    modulation->CntType = vx::ParameterP::kModulationWheel;
    modulation->Max = 127;

    auto* screen = new vx::MorphScreenClass(&board);
    screen->setBounds(260, 205, 240, 110);
    board.show();
    modulation->SetValue(100);
    {
        // The painter is scoped so it ends before the update and the grab; it fills the screen's
        // picture dark blue and draws one line rising from (0, 100) to (240, 10).
        QPainter g(&screen->PPP);
        g.fillRect(screen->PPP.rect(), QColor(20, 30, 50));
        g.setPen(QColor(120, 200, 255));
        g.drawLine(0, 100, 240, 10);
    }
    screen->update();

    // Returns 0 when the picture was written and 1 otherwise.
    const bool saved = board.grab().save(folder.filePath("skinned_controls.png"));
    if (!saved) std::fprintf(stderr, "grab_skinned_controls: could not write to %s\n", argv[1]);
    return saved ? 0 : 1;
}

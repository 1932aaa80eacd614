// Developer tool: saves one picture of the painted label, the LCD display,
// the on-line lamp (off-line and on-line) and both scroll bars, drawn with the
// skin pictures of a resources folder, for review by eye.
//   QT_QPA_PLATFORM=offscreen grab_status_controls FOLDER RESOURCES
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QWidget>
#include <cstdio>

#include "base/paths.h"
#include "midi/on_line_module.h"
#include "widgets/ui/label_class.h"
#include "widgets/ui/lcd_class.h"
#include "widgets/ui/lscroll_class.h"
#include "widgets/ui/on_line_class.h"

namespace {

class Sheet : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0x3A, 0x3D, 0x40)); }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: grab_status_controls FOLDER RESOURCES\n");
        return 2;
    }
    QApplication app(argc, argv);
    vx::setResourcesFolder(argv[2]);
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    Sheet sheet;
    sheet.resize(330, 150);

    auto* lcd = new vx::LCD_Class(&sheet);
    lcd->move(10, 10);
    lcd->Set_Names("A:001", "Init A001", "Bass");

    auto* sent = new vx::LabelClass(&sheet);
    sent->setGeometry(10, 60, 126, 16);
    sent->ForeColor = Qt::white;
    sent->BackColor = QColor(0x2F, 0x33, 0x35);
    sent->Caption("Send (1) Osc 1 Freq: 64");
    auto* received = new vx::LabelClass(&sheet);
    received->setGeometry(140, 60, 125, 16);
    received->ForeColor = Qt::white;
    received->BackColor = QColor(0x2F, 0x33, 0x35);
    received->Caption("Rec (2) Cutoff: 100");

    auto* offLine = new vx::OnLineClass(&sheet);
    offLine->move(210, 10);
    vx::on_line_module::ON_LINE = false;
    auto* onLine = new vx::OnLineClass(&sheet);
    onLine->move(210, 30);

    auto* morph = new vx::LscrollClass(&sheet);
    morph->Orient = 1;
    morph->setGeometry(10, 90, 280, 16);
    morph->SetPosition(41, false);
    morph->GetCaption = [morph] { return QString::number(morph->Value) + " %"; };

    auto* grid = new vx::LscrollClass(&sheet);
    grid->setGeometry(300, 10, 16, 100);
    grid->SetPosition(30, false);

    // The lamps read the flag when they paint: the sheet is painted once per
    // state and the two halves are put together.
    QImage picture = sheet.grab().toImage();
    vx::on_line_module::ON_LINE = true;
    const QImage online = sheet.grab().toImage();
    {
        QPainter p(&picture);
        p.drawImage(onLine->geometry().topLeft(), online.copy(onLine->geometry()));
    }
    const bool saved = picture.save(folder.filePath("status_controls.png"));
    if (!saved) std::fprintf(stderr, "grab_status_controls: could not write to %s\n", argv[1]);
    return saved ? 0 : 1;
}

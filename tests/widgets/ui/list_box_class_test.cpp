// The skinned list: the LCD strip behind filled rows, black below them, text
// colours by column and selection, and the style it applies when it opens.
#include "widgets/ui/list_box_class.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>
#include <cstdio>
#include <ctime>

#include "support/ui/qt_application.h"
#include "support/ui/solid_skin.h"

namespace vx {
namespace {

// The colour of the solid MoLCD picture, expected behind every filled cell.
const QRgb kLcd = test::SolidSkin::colour(Skin::MoLCD);
// Text colour of a selected row in every column.
const QRgb kNearWhite = qRgb(0xFF, 0xFF, 0xEE);
// Unselected text colours for columns 0, 1 and 2 in turn.
const QRgb kColumnColours[] = {qRgb(0xD3, 0xA4, 0x12), qRgb(0xFF, 0xFF, 0xFF), qRgb(0x60, 0x98, 0xD7)};
// Foreground the host sets on column 3, which the list must leave as it is.
const QRgb kHostColour = qRgb(0x20, 0xE0, 0x70);

class SkinnedList : public ::testing::Test {
protected:
    // The QApplication is made once for the whole suite, before any widget is built.
    static void SetUpTestSuite() { test::ensureQtApplication(); }

    // A host as the bank-collection windows: three columns set in OpenMe, a
    // fourth column here to show what the list leaves alone.
    void fill(int rows, int columns = 4) {
        list.resize(480, 200);
        // Connected before show, so the column setup runs when the list opens, as a host window's
        // would.
        QObject::connect(&list, &List_BoxClass::OpenMe, [this, columns] {
            list.setColumnCount(columns);
            // These widths sum to 470, leaving 10 pixels of the 480-wide list past the last
            // column.
            const int widths[] = {70, 160, 150, 90};
            for (int c = 0; c < columns; ++c) list.setColumnWidth(c, widths[c]);
        });
        list.show();
        QStandardItemModel* m = list.standardModel();
        // Rows are added after the list has opened, so the open-time style already applies to
        // them.
        for (int r = 0; r < rows; ++r) {
            QList<QStandardItem*> row;
            for (int c = 0; c < columns; ++c) row << new QStandardItem("HIH");
            m->appendRow(row);
        }
        // Only a fourth column gets the host colour; with three columns none is set.
        if (columns > 3)
            for (int r = 0; r < rows; ++r) m->item(r, 3)->setForeground(QColor(kHostColour));
    }
    QImage shown() { return list.viewport()->grab().toImage(); }
    // Pixels of exactly `colour` in one cell.
    int inkIn(const QImage& picture, int row, int column, QRgb colour) {
        // visualRect is in viewport coordinates, the same as the grabbed viewport image.
        const QRect cell = list.visualRect(list.model()->index(row, column));
        int n = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) n += picture.pixel(x, y) == colour;
        return n;
    }

    test::SolidSkin skin;
    List_BoxClass list;
};

TEST_F(SkinnedList, FilledRowsShowTheLcdPictureAndTheAreaBelowAndBesideIsBlack) {
    fill(3);
    const QImage out = shown();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            const QRect cell = list.visualRect(list.model()->index(row, column));
            // Sampled 2 pixels inside each cell's right edge at its vertical centre.
            EXPECT_EQ(out.pixel(cell.right() - 2, cell.center().y()), kLcd) << row << "," << column;
        }
    // Rows are 22 pixels high, so y 67 is the first pixel row below the third filled row.
    EXPECT_EQ(out.pixel(100, 3 * 22 + 1), qRgb(0, 0, 0));
    EXPECT_EQ(out.pixel(300, 190), qRgb(0, 0, 0));
    // x 475 lies past the 470 pixels of the four columns.
    EXPECT_EQ(out.pixel(475, 10), qRgb(0, 0, 0)) << "past the last column";
}

// The rightmost 16 columns are painted red; every sample, even at x 479 of a 480-wide cell, comes
// out dark, so only the left 240 pixels are stretched over the cell.
TEST_F(SkinnedList, TheLcdStripIsTheLeft240PixelsOfThePictureStretchedOverTheCell) {
    QImage lcd(256, 64, QImage::Format_RGB32);
    lcd.fill(qRgb(10, 10, 10));
    for (int y = 0; y < 64; ++y)
        for (int x = 240; x < 256; ++x) lcd.setPixel(x, y, qRgb(250, 0, 0));  // never drawn
    _x_MoLCD::inject(lcd);
    QImage cell(480, 22, QImage::Format_RGB32);
    cell.fill(Qt::blue);
    QPainter g(&cell);
    List_BoxClass::List_CellBack(g, QRect(0, 0, 480, 22));
    g.end();
    for (int x : {0, 240, 479}) EXPECT_EQ(cell.pixel(x, 11), qRgb(10, 10, 10)) << x;
}

TEST_F(SkinnedList, TextIsColouredByColumnAndTheSelectedRowIsNearWhiteInEveryColumn) {
    fill(3);
    // Unsmoothed text, so that ink pixels carry the text colour exactly.
    QFont sharp = list.font();
    // The list's font is replaced before the grab so that glyph pixels carry the text colour
    // exactly.
    sharp.setStyleStrategy(QFont::NoAntialias);
    list.setFont(sharp);
    list.selectRow(1);
    const QImage out = shown();
    for (int column = 0; column < 4; ++column) {
        // Column 3 keeps the host's foreground when unselected; the selected row turns it
        // near-white like the others.
        const QRgb unselected = column < 3 ? kColumnColours[column] : kHostColour;
        for (int row : {0, 2}) {
            EXPECT_GT(inkIn(out, row, column, unselected), 0) << row << "," << column;
            EXPECT_EQ(inkIn(out, row, column, kNearWhite), 0) << row << "," << column;
        }
        EXPECT_GT(inkIn(out, 1, column, kNearWhite), 0) << column;
        EXPECT_EQ(inkIn(out, 1, column, unselected), 0) << column;
    }

    // With no selection, no cell may show near-white ink.
    list.clearSelection();
    const QImage none = shown();
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) EXPECT_EQ(inkIn(none, row, column, kNearWhite), 0);
}

// The colour is changed in place. Selected gives near-white in any column; unselected columns 0 to
// 2 take their column colour; column 3 and above, including 7, keep the colour passed in.
TEST_F(SkinnedList, TheCellColourRuleLeavesColumnsFromThreeOnAsTheyWere) {
    struct Case {
        bool selected;
        int column;
        QRgb colour;
    };
    const QRgb previous = qRgb(1, 2, 3);
    const Case cases[] = {
        {false, 0, kColumnColours[0]}, {false, 1, kColumnColours[1]}, {false, 2, kColumnColours[2]},
        {false, 3, previous},          {false, 7, previous},          {true, 0, kNearWhite},
        {true, 2, kNearWhite},         {true, 3, kNearWhite},
    };
    for (const Case& c : cases) {
        QColor colour(previous);
        List_BoxClass::List_CellText(colour, c.selected, c.column);
        EXPECT_EQ(colour.rgb(), c.colour) << c.selected << " " << c.column;
    }
}

// The host's 18-pixel rows and 9-pixel Arial are still in place when OpenMe runs; afterwards the
// list has set 22-pixel rows, the 12-pixel system font and no grid, while the column widths set in
// OpenMe stay.
TEST_F(SkinnedList, OpeningRaisesOpenMeFirstThenOverridesRowHeightAndFontButKeepsTheHostsColumns) {
    list.verticalHeader()->setDefaultSectionSize(18);
    QFont arial("Arial");
    arial.setPixelSize(9);
    list.setFont(arial);
    int heightInOpenMe = 0;
    QObject::connect(&list, &List_BoxClass::OpenMe,
                     [&] { heightInOpenMe = list.verticalHeader()->defaultSectionSize(); });
    fill(2, 3);
    EXPECT_EQ(heightInOpenMe, 18);
    EXPECT_EQ(list.rowHeight(0), 22);
    EXPECT_EQ(list.rowHeight(1), 22);
    EXPECT_EQ(list.font().pixelSize(), 12);
    EXPECT_EQ(list.font().family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    EXPECT_FALSE(list.showGrid());
    ASSERT_EQ(list.model()->columnCount(), 3);
    EXPECT_EQ(list.columnWidth(0), 70);
    EXPECT_EQ(list.columnWidth(1), 160);
    EXPECT_EQ(list.columnWidth(2), 150);
}

TEST_F(SkinnedList, RefreshMeLeavesAOneColumnList) {
    fill(2);
    list.RefreshMe();
    // Only the columns are cut to one; both rows remain.
    EXPECT_EQ(list.model()->columnCount(), 1);
    EXPECT_EQ(list.model()->rowCount(), 2);
}

TEST_F(SkinnedList, A128RowListRepaintsInFull) {
    fill(128);
    // Tall enough for all 128 rows to be laid out at once.
    list.resize(480, 128 * 22);
    QImage picture(list.viewport()->size(), QImage::Format_RGB32);
    // The first render is left out of the timing.
    list.viewport()->render(&picture);  // warm up
    // Processor time as well: on a busy machine the wall time says little.
    timespec cpuStart{}, cpuEnd{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuStart);
    QElapsedTimer timer;
    timer.start();
    list.viewport()->render(&picture);
    const double wallMs = timer.nsecsElapsed() / 1e6;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpuEnd);
    // The nanosecond part may be negative and is balanced by the seconds: from 1.9 s to 2.1 s
    // gives 1000 + (-800) = 200 ms.
    const double cpuMs = (cpuEnd.tv_sec - cpuStart.tv_sec) * 1e3 + (cpuEnd.tv_nsec - cpuStart.tv_nsec) / 1e6;
    std::printf("A full repaint of 128 rows took %.2f ms (%.2f ms of processor time; a frame is 16 ms)\n", wallMs,
                cpuMs);
    // The last row's LCD strip matches the first row's, so the whole strip is painted down to row
    // 127.
    EXPECT_EQ(picture.pixel(470 - 2, 127 * 22 + 11), picture.pixel(470 - 2, 11));
}

TEST_F(SkinnedList, ACellRewrittenAtEveryKeystrokeLeavesTheOpenEditorAlone) {
    fill(3, 2);
    list.setEditTriggers(QAbstractItemView::AllEditTriggers);
    QStandardItem* cell = list.standardModel()->item(1, 1);
    cell->setText("");
    list.edit(cell->index());
    auto* editor = list.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    // The host stores the typed text in the cell at each keystroke.
    QObject::connect(editor, &QLineEdit::textEdited, [cell](const QString& text) { cell->setText(text + "*"); });
    QTest::keyClicks(editor, "Hello");
    EXPECT_EQ(editor->text(), "Hello");
    EXPECT_EQ(editor->cursorPosition(), 5);
    EXPECT_EQ(cell->text(), "Hello*");
}

}  // namespace
}  // namespace vx

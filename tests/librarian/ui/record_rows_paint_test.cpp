// Record rows painted with Qt into pictures, offscreen.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <set>

#include "app/ui/molcd.h"
#include "base/paths.h"
#include "librarian/module_list.h"
#include "librarian/record_rows.h"
#include "librarian/ui/qt_draw_surface.h"
#include "params/parameter_module.h"
#include "records/t4_combo.h"
#include "records/t4_program.h"
#include "support/ui/paint_probe.h"
#include "support/ui/qt_application.h"
#include "support/ui/whole_text.h"
#include "widgets/ui/name_bytes.h"
#include "widgets/ui/system_font.h"

namespace vx {
namespace {

// Renders program and combo records into offscreen images with paintRow, Drag_Program and
// ROW_DRAW_exp, then judges them by their pixels. The checks cover where names end, selection and
// separator colours, the view picture behind unselected rows, fallback and stretched pictures,
// clipping to a cell of a larger image, bad drag sizes and odd name bytes. SetUp points resources
// at the source tree, sets parameter and category globals, and fills one 400-byte program and one
// 1024-byte combo. TearDown resets those globals, the resource folder and the cached view picture
// so no state carries into the next test.
const QRgb kBlue = qRgb(0, 120, 215);
const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kSeparator = qRgb(143, 143, 143);

class RowPainting : public ::testing::Test {
protected:
    // One Qt application serves the whole suite and is made before any test paints.
    static void SetUpTestSuite() { test::ensureQtApplication(); }

    void SetUp() override {
        setResourcesFolder(VX_SOURCE_DIR "/resources");
        _x_MoLCD::reset();
        // Par_Arp_onoff is pointed at byte 104, which is then set to 1 below.
        Parameter_Module::Par_Arp_onoff = 104;
        Module_List::P_LIB.Cat_Label[3] = "Pads";
        Bytes p(400, 0);
        p[100] = 1;
        p[104] = 1;
        p[95] = 1;
        p[101] = 120;
        // Byte 117 is the one the bank-grid rename test sees set to a chosen category. Here it
        // pairs with Cat_Label[3], set to Pads above.
        p[117] = 3;
        program.SetData(p);
        program.SetName("Warm Pad");
        combo.SetData(Bytes(1024, 0));
        combo.SetName("Combo");
    }
    void TearDown() override {
        _x_MoLCD::reset();
        setResourcesFolder({});
        Parameter_Module::reset();
        Module_List::reset();
    }

    // The row painted into a picture of its own.
    template <class Record>
    static QImage render(const Record& r, RowKind kind, bool selected, int w, int h, long long bank = 0,
                         long long row = 0) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QPainterSurface surface(painter, image.rect());
        paintRow(r, kind, selected, bank, row, surface);
        return image;
    }

    T4_Program program;
    T4_Combo combo;
};

// The widest name shows whole in every kind of row, a program's and a
// combo's, in the narrowest list that shows it: narrowed to end before the
// cell's edge, and in a combo's expanded row before the other voices' names.
TEST_F(RowPainting, TheWidestNameShowsWholeInEveryKindOfRow) {
    // The name under test is the widest at 12 pixels bold. Each of the combo's other three voices
    // gets the widest name at 10 pixels, so they crowd the name as much as they can.
    const QString name = test::widestName(systemFontPixels(12, true));
    for (int base : {T4_Combo::kVoice2, T4_Combo::kVoice3, T4_Combo::kVoice4})
        combo.SetVoiceName(base, NameBytes::bytes(test::widestName(systemFontPixels(10))));
    // A combo's expanded row is given the wider bank cell, and its other voices' names start 120
    // pixels from the right, at 285 - 120 = 165.
    constexpr int kMorpherCell = 200, kComboBankCell = 285;
    struct Case {
        const char* what;
        RowKind kind;
        int w, h;
        bool combo;
        int right;  // where the next text on the name's line begins
    };
    const Case cases[] = {
        {"program, expanded", RowKind::Expanded, kMorpherCell, 48, false, kMorpherCell},
        {"program, name and category", RowKind::NameCategory, kMorpherCell, 32, false, kMorpherCell},
        {"program, name only", RowKind::NameOnly, kMorpherCell, 20, false, kMorpherCell},
        {"combo, expanded", RowKind::Expanded, kComboBankCell, 48, true, kComboBankCell - 120},
        {"combo, name and category", RowKind::NameCategory, kMorpherCell, 32, true, kMorpherCell},
        {"combo, name only", RowKind::NameOnly, kMorpherCell, 20, true, kMorpherCell},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each call repaints from the record's current name, so showsWhole can try names through
        // put and see the result.
        auto picture = [&] {
            return c.combo ? render(combo, c.kind, false, c.w, c.h) : render(program, c.kind, false, c.w, c.h);
        };
        auto put = [&](const QString& text) {
            if (c.combo)
                combo.SetName(NameBytes::bytes(text));
            else
                program.SetName(NameBytes::bytes(text));
        };
        EXPECT_TRUE(test::showsWhole(picture, name, put));
        const QImage shown = picture();
        put(QString());
        // Diffing the picture with the name against the same row with an empty name leaves only
        // the name's ink. The name is put back afterwards for the next case.
        const QRect ink = test::differenceBox(shown, picture());
        put(name);
        // For the expanded combo, c.right is 165, so the ink must end at column 163 or before.
        EXPECT_LT(ink.right(), c.right - 1) << "clear of what follows it";
    }
}

TEST_F(RowPainting, SelectedBackgroundsAndTheSeparator) {
    struct Case {
        RowKind kind;
        int w, h;
        QRgb background;
    };
    // A selected name-only row is black, not the blue of the two taller kinds.
    const Case cases[] = {{RowKind::Expanded, 300, 48, kBlue},
                          {RowKind::NameCategory, 300, 32, kBlue},
                          {RowKind::NameOnly, 300, 20, kBlack}};
    for (const auto& c : cases) {
        const QImage image = render(program, c.kind, true, c.w, c.h);
        // Corners and the right end, where no text reaches.
        for (QPoint at : {QPoint(0, 0), QPoint(c.w - 1, 0), QPoint(c.w - 3, c.h - 3), QPoint(c.w - 1, c.h / 2)})
            EXPECT_EQ(image.pixel(at), c.background) << int(c.kind) << " at " << at.x() << "," << at.y();
        // ASSERT stops at the first wrong column instead of reporting up to 300 failures.
        for (int x = 0; x < c.w; ++x) ASSERT_EQ(image.pixel(x, c.h - 1), kSeparator) << int(c.kind) << " x " << x;
    }
    for (RowKind kind : {RowKind::Expanded, RowKind::NameCategory, RowKind::NameOnly}) {
        const QImage image = render(combo, kind, false, 280, 40);
        for (int x = 0; x < 280; ++x) ASSERT_EQ(image.pixel(x, 39), kSeparator) << int(kind) << " x " << x;
    }
}

TEST_F(RowPainting, UnselectedRowsShowTheLcdPicture) {
    const QImage& lcd = _x_MoLCD::MoLCD();
    ASSERT_FALSE(lcd.isNull());
    ASSERT_GE(lcd.width(), 240);
    ASSERT_GE(lcd.height(), 64);
    // Drawn one to one, the cell's last column is the picture's column 239.
    const QImage image = render(program, RowKind::Expanded, false, 240, 48);
    // These points lie at the corners, the right end and below the texts, so there the row shows
    // the LCD picture untouched.
    for (QPoint at : {QPoint(0, 0), QPoint(239, 0), QPoint(239, 22), QPoint(120, 25), QPoint(2, 30)})
        EXPECT_EQ(image.pixel(at), lcd.pixel(at)) << at.x() << "," << at.y();
    // Texts are drawn over it: the label's area is no longer the picture alone.
    bool labelDrawn = false;
    for (int y = 3; y < 16; ++y)
        for (int x = 6; x < 40; ++x) labelDrawn |= image.pixel(x, y) != lcd.pixel(x, y);
    EXPECT_TRUE(labelDrawn);
}

TEST_F(RowPainting, MissingOrSmallPicturesStillPaint) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // An empty temporary folder holds no picture file, so the painter must fall back to
    // kLcdFallback.
    setResourcesFolder(dir.path().toStdString());
    _x_MoLCD::reset();
    const Rgb f = kLcdFallback;
    EXPECT_EQ(render(program, RowKind::Expanded, false, 300, 48).pixel(298, 25), qRgb(f.r, f.g, f.b));

    // A picture smaller than a row is stretched as it is.
    QImage small(100, 10, QImage::Format_RGB32);
    small.fill(qRgb(200, 0, 200));
    // The file is saved under the name the loader uses. The next render is expected to find it
    // without another reset.
    ASSERT_TRUE(small.save(QDir(dir.path()).filePath(_x_MoLCD::kFileName), "BMP"));
    const QImage tall = render(program, RowKind::Expanded, false, 300, 100);
    EXPECT_EQ(tall.pixel(298, 25), qRgb(200, 0, 200));
    EXPECT_EQ(tall.pixel(298, 97), qRgb(200, 0, 200));
}

TEST_F(RowPainting, ACellOfALargerDeviceIsClippedAndOffset) {
    QImage image(320, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // The cell starts at (10, 48) and is 300 by 48. Row coordinates 0,0 map to the cell's
        // origin.
        QPainterSurface surface(painter, QRect(10, 48, 300, 48));
        program.ROW_DRAW_exp(true, 0, 0, surface);
    }
    EXPECT_EQ(image.pixel(10, 48), kBlue);
    EXPECT_EQ(image.pixel(309, 95), kSeparator);
    // Each point lies one pixel outside the cell on its left, right, top and bottom, plus the
    // image's far corner. All must stay white.
    for (QPoint outside : {QPoint(9, 60), QPoint(310, 95), QPoint(100, 47), QPoint(100, 96), QPoint(319, 149)})
        EXPECT_EQ(image.pixel(outside), qRgb(255, 255, 255)) << outside.x() << "," << outside.y();
}

TEST_F(RowPainting, DragPicturesAreUnselectedRowsOfTheDragKind) {
    struct Case {
        int height;
        RowKind kind;
    };
    const Case cases[] = {
        {20, RowKind::NameOnly}, {32, RowKind::NameCategory}, {48, RowKind::Expanded}, {60, RowKind::Expanded}};
    for (const auto& c : cases) {
        const QImage p = Drag_Program(program, 2, 7, 260, c.height);
        EXPECT_EQ(p.size(), QSize(260, c.height));
        EXPECT_EQ(p.depth(), 32);
        EXPECT_FALSE(p.hasAlphaChannel());
        // Only a 32-bit format without alpha is promised, so the picture is converted before being
        // compared with the unselected render at the same bank and row.
        EXPECT_EQ(p.convertToFormat(QImage::Format_RGB32), render(program, c.kind, false, 260, c.height, 2, 7))
            << c.height;
        const QImage q = Drag_Program(combo, 5, 3, 260, c.height);
        EXPECT_EQ(q.convertToFormat(QImage::Format_RGB32), render(combo, c.kind, false, 260, c.height, 5, 3))
            << c.height;
    }
}

TEST_F(RowPainting, BadDragSizesAndRecordsWithoutBlocks) {
    // Zero, negative and LLONG_MIN sides each give a null picture rather than an error.
    for (auto [w, h] : {std::pair{0LL, 20LL}, {260LL, 0LL}, {-1LL, 48LL}, {260LL, -48LL}, {LLONG_MIN, LLONG_MIN}})
        EXPECT_TRUE(Drag_Program(program, 0, 0, w, h).isNull()) << w << "x" << h;
    const QImage capped = Drag_Program(program, 0, 0, 1LL << 40, 48);
    EXPECT_EQ(capped.size(), QSize(kMaxDragSide, 48));
    // Default-constructed records have no data, so Drag_Program throws MissingObjectError instead
    // of painting.
    EXPECT_THROW(Drag_Program(T4_Program{}, 0, 0, 200, 48), MissingObjectError);
    EXPECT_THROW(Drag_Program(T4_Combo{}, 0, 0, 200, 20), MissingObjectError);
}

TEST_F(RowPainting, NamesOfAnyBytesPaint) {
    Bytes b = program.GetData();
    const unsigned char raw[16] = {0, 1, 0x1F, 0x7F, 0x80, 0xC3, 0x28, 0xE9, 0xFF, 'a', 0, 0, 0xF0, 0x9F, 0x98, 0};
    // Sixteen arbitrary bytes, including zeros and high values, overwrite the data from offset
    // 184.
    std::copy(std::begin(raw), std::end(raw), b.begin() + 184);
    program.SetData(b);
    for (RowKind kind : {RowKind::Expanded, RowKind::NameCategory, RowKind::NameOnly})
        EXPECT_EQ(render(program, kind, false, 300, 48).pixel(0, 47), kSeparator);
}

}  // namespace
}  // namespace vx

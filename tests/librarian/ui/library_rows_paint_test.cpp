// The library rows and drag pictures drawn with Qt, offscreen, on pictures
// of one colour each so the background's source shows.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include "app/ui/molcd.h"
#include "librarian/module_list.h"
#include "librarian/ui/library_drag_picture.h"
#include "librarian/ui/qt_draw_surface.h"
#include "support/editor_fixture.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

// Paints library rows and drag pictures into offscreen images through QPainterSurface. SetUp first
// swaps the two view pictures for images of one colour each, so a single background pixel shows
// whether the large picture, the small one or the selection blue filled it. The tests read pixels
// at the right end and on the bottom line of each row. TearDown resets both injected pictures so
// no later test sees them.
const QRgb kLarge = qRgb(0x20, 0x40, 0x60);
const QRgb kSmall = qRgb(0x60, 0x20, 0x40);

// SetUp needs the Qt application before the editor fixture runs. It adds one 400-byte program
// named Row to P_LIB at 2, so the row painters have a record to draw.
class LibraryRowPixels : public test::EditorTest {
protected:
    void SetUp() override {
        test::ensureQtApplication();
        test::EditorTest::SetUp();
        QImage large(256, 64, QImage::Format_RGB32);
        large.fill(kLarge);
        QImage small(256, 20, QImage::Format_RGB32);
        small.fill(kSmall);
        _x_MoLCD::inject(large);
        _x_MoLCD_sm::inject(small);
        T4_Program p;
        p.SetData(Bytes(400, 0));
        p.SetName("Row");
        Bytes b = p.GetData();
        Module_List::P_LIB.AddItem(b, 2);
    }
    void TearDown() override {
        _x_MoLCD::reset();
        _x_MoLCD_sm::reset();
        test::EditorTest::TearDown();
    }

    template <class Paint>
    static QImage row(int height, Paint paint) {
        QImage image(300, height, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QPainterSurface surface(painter, image.rect());
        paint(surface);
        return image;
    }
};

TEST_F(LibraryRowPixels, BackgroundsComeFromTheViewsPictureOrTheSelectionBlue) {
    auto& lib = Module_List::P_LIB;
    const QImage expanded = row(48, [&](DrawSurface& g) { lib.f_ROW_BOX_exp(g, false, 2, 0, 300, 48); });
    const QImage namesOnly = row(20, [&](DrawSurface& g) { lib.f_ROW_BOX_nn(g, false, 2, 0, 300, 20); });
    const QImage selected = row(32, [&](DrawSurface& g) { lib.f_ROW_BOX_ncat(g, true, 2, 0, 300, 32); });
    EXPECT_EQ(expanded.pixel(295, 5), kLarge);
    EXPECT_EQ(namesOnly.pixel(295, 5), kSmall);
    // A selected row uses neither injected picture and paints this blue instead.
    EXPECT_EQ(selected.pixel(295, 5), qRgb(0x00, 0x78, 0xD7));
    // Every kind of row ends in a grey separator on its last line, checked at both ends and in the
    // middle.
    for (const QImage* image : {&expanded, &namesOnly, &selected})
        for (int x : {0, 150, 299}) EXPECT_EQ(image->pixel(x, image->height() - 1), qRgb(0x8F, 0x8F, 0x8F)) << x;
}

TEST_F(LibraryRowPixels, DragPicturesForOneSeveralOrNoRecords) {
    auto& lib = Module_List::P_LIB;
    T4_Program a;
    a.SetData(Bytes(400, 0));
    a.SetName("Only");
    // The picture is null before anything is added for dragging, even though P_LIB already holds
    // the SetUp record.
    EXPECT_TRUE(get_DragPicture(lib, 0, 200, 48).isNull()) << "an empty list";
    lib.drag_Add_Program(a, true);
    // With one record, the result matches Drag_Program with -1 for both the bank and the row, at
    // either height.
    for (int h : {48, 20}) EXPECT_EQ(get_DragPicture(lib, 4, 200, h), Drag_Program(a, -1, -1, 200, h)) << h;
    EXPECT_TRUE(get_DragPicture(lib, 4, 0, 48).isNull());
    lib.drag_Add_Programs({a, a}, false);
    // With several records, the asked height of 20 gives a 200 by 48 picture on the large view
    // picture.
    const QImage several = get_DragPicture(lib, 4, 200, 20);
    EXPECT_EQ(several.size(), QSize(200, 48));
    EXPECT_EQ(several.pixel(195, 45), kLarge);
    // A width of 2^40 is capped at kMaxDragSide rather than refused.
    EXPECT_EQ(get_DragPicture(lib, 4, 1LL << 40, 48).width(), kMaxDragSide);
}

// The elapsed time is only printed, never asserted. One painter is reused, but a fresh surface
// wraps it for each of the 1000 rows, and the selection alternates on each pass.
TEST_F(LibraryRowPixels, TimeOfPainting1000ExpandedRows) {
    auto& lib = Module_List::P_LIB;
    QImage image(300, 48, QImage::Format_RGB32);
    QPainter painter(&image);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 1000; ++i) {
        QPainterSurface surface(painter, image.rect());
        lib.f_ROW_BOX_exp(surface, i % 2 == 0, 2, 0, 300, 48);
    }
    std::printf("1000 expanded library rows: %.2f ms\n", double(timer.nsecsElapsed()) / 1e6);
    // The last row (i = 999) is unselected and must still end with its separator.
    EXPECT_EQ(image.pixel(150, 47), qRgb(0x8F, 0x8F, 0x8F));
}

}  // namespace
}  // namespace vx

// The skin pictures: the table, the shipped files, and the getters' caching.
#include "app/ui/skin_pictures.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "base/paths.h"
#include "support/ui/qt_application.h"
#include "support/ui/solid_skin.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Shipped pictures. Tests either read them in place or copy single files into the temporary
// folder, so each test decides exactly which files exist.
const fs::path kShipped = fs::path(VX_SOURCE_DIR) / "resources";

// Each test gets a fresh empty folder and an empty picture cache. TearDown clears both again, so a
// cached picture or a folder set here cannot leak into the next test.
class SkinPicturesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        folder_ = dir_.path().toStdString();
        // The getters keep a found picture. Without this reset, a picture loaded by an earlier
        // test would come back even when its file is absent here.
        SkinPictures::resetAll();
    }
    void TearDown() override {
        SkinPictures::resetAll();
        setResourcesFolder({});
    }
    // Overwrites, so a broken file written earlier under the same name is replaced by the real
    // one.
    void copyShipped(const char* file) {
        fs::copy_file(kShipped / file, folder_ / file, fs::copy_options::overwrite_existing);
    }
    QTemporaryDir dir_;
    fs::path folder_;
};

TEST_F(SkinPicturesTest, TheTableNamesEveryPictureOnceWithItsExactFile) {
    // 65 rows in all, split below into 30 PNG and 35 BMP files. Adding or removing a picture means
    // changing all three counts together.
    ASSERT_EQ(kSkinPictures.size(), 65u);
    int png = 0, bmp = 0;
    std::set<std::string> names, files;
    for (const SkinPicture& row : kSkinPictures) {
        const std::string name = row.name, file = row.file;
        EXPECT_TRUE(names.insert(name).second) << name;
        EXPECT_TRUE(files.insert(file).second) << file;
        // A file must be its name plus an extension. The only exception accepted is dz8mask, whose
        // file has an extra full stop; any other mismatch fails, showing both name and file.
        if (file == name + ".png") {
            ++png;
        } else if (file == name + ".bmp" || (name == "dz8mask" && file == "dz8.mask.bmp")) {
            ++bmp;
        } else {
            ADD_FAILURE() << name << " opens " << file;
        }
        EXPECT_GT(row.width, 0) << name;
        EXPECT_GT(row.height, 0) << name;
    }
    EXPECT_EQ(png, 30);
    EXPECT_EQ(bmp, 35);
    // Case as listed, and the one file name with a full stop.
    EXPECT_STREQ(_x_right_Hor::kFileName, "right_Hor.png");
    EXPECT_STREQ(_x_Left_Hor::kFileName, "Left_Hor.png");
    EXPECT_STREQ(_x_TButt_Right_dn::kFileName, "TButt_Right_dn.bmp");
    EXPECT_STREQ(_x_TButt_Left_Dn::kFileName, "TButt_Left_Dn.bmp");
    EXPECT_STREQ(_x_dz8mask::kFileName, "dz8.mask.bmp");
    EXPECT_STREQ(_x_MoLCD::kFileName, "MoLCD.bmp");
}

TEST_F(SkinPicturesTest, EveryShippedPictureDecodesAtItsTableSize) {
    // The cast below relies on table row i matching Skin value i.
    setResourcesFolder(kShipped);
    for (std::size_t i = 0; i < kSkinPictures.size(); ++i) {
        const SkinPicture& row = kSkinPictures[i];
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(fs::is_regular_file(kShipped / row.file));
        const QImage& picture = SkinPictures::get(static_cast<Skin>(i));
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.width(), row.width);
        EXPECT_EQ(picture.height(), row.height);
        const std::string file = row.file;
        // One pixel format per kind: BMP files have no transparency.
        if (file.ends_with(".bmp")) {
            EXPECT_EQ(picture.format(), QImage::Format_RGB32);
        }
    }
    // The white keys leave their black neighbours' area transparent.
    const QImage& c = _x_key_Cu::key_Cu();
    EXPECT_EQ(c.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(qAlpha(c.pixel(15, 10)), 0);
    EXPECT_EQ(qAlpha(c.pixel(5, 10)), 255);
    EXPECT_EQ(qAlpha(c.pixel(15, 80)), 255);
}

TEST_F(SkinPicturesTest, AFoundPictureIsKeptAndTheSameObjectComesBack) {
    setResourcesFolder(folder_);
    copyShipped("Arrowleft.png");
    const QImage& first = _x_Arrowleft::Arrowleft();
    ASSERT_FALSE(first.isNull());
    // A value copy taken before the file is removed. Besides the address check, it shows the
    // cached content was neither reloaded nor cleared.
    const QImage copy = first;
    // With the file gone, the second call can only succeed from the cache.
    fs::remove(folder_ / "Arrowleft.png");
    const QImage& second = _x_Arrowleft::Arrowleft();
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(second, copy);
}

TEST_F(SkinPicturesTest, AMissingOrBrokenPictureAnswersNullAndIsTriedAgain) {
    setResourcesFolder(folder_);
    // Asked twice while missing. A failure is not kept as null, as the successful load after the
    // copy below shows.
    EXPECT_TRUE(_x_dz8mask::dz8mask().isNull());
    EXPECT_TRUE(_x_dz8mask::dz8mask().isNull());
    {
        // A file starting with the BMP signature but holding no picture decodes to null too. It is
        // not kept either.
        std::ofstream broken(folder_ / "dz8.mask.bmp", std::ios::binary);
        broken << "BM not really a picture";
    }
    EXPECT_TRUE(_x_dz8mask::dz8mask().isNull());
    copyShipped("dz8.mask.bmp");
    EXPECT_EQ(_x_dz8mask::dz8mask().size(), QSize(130, 48));

    // No resources folder at all: nothing is looked for in the working folder.
    setResourcesFolder({});
    EXPECT_TRUE(_x_morphpic::morphpic().isNull());
    setResourcesFolder(folder_ / "not-there");
    EXPECT_TRUE(_x_morphpic::morphpic().isNull());
}

TEST_F(SkinPicturesTest, TestsCanInjectPicturesAndResetThem) {
    setResourcesFolder(folder_);
    copyShipped("LED_Ch1.bmp");
    {
        // While the skin lives, every getter answers an image of its table size whose bottom-right
        // pixel is that picture's solid colour. Leaving the scope removes the injected images.
        test::SolidSkin skin;
        for (std::size_t i = 0; i < kSkinPictures.size(); ++i) {
            const auto picture = static_cast<Skin>(i);
            const QImage& image = SkinPictures::get(picture);
            ASSERT_EQ(image.size(), QSize(kSkinPictures[i].width, kSkinPictures[i].height)) << kSkinPictures[i].name;
            EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), test::SolidSkin::colour(picture));
        }
    }
    // Gone with the skin: the file again where there is one, null elsewhere.
    EXPECT_NE(_x_LED_Ch1::LED_Ch1().pixel(0, 0), test::SolidSkin::colour(Skin::LED_Ch1));
    EXPECT_FALSE(_x_LED_Ch1::LED_Ch1().isNull());
    EXPECT_TRUE(_x_key_Cd::key_Cd().isNull());

    QImage red(18, 94, QImage::Format_ARGB32);
    red.fill(qRgb(255, 0, 0));
    // The injected image replaces only key_Cd; key_Cu stays as it was.
    _x_key_Cd::inject(red);
    EXPECT_EQ(_x_key_Cd::key_Cd().pixel(3, 3), qRgb(255, 0, 0));
    EXPECT_TRUE(_x_key_Cu::key_Cu().isNull());  // the others untouched
    // Drops just this injection; with no file in the folder, the picture is null again.
    _x_key_Cd::reset();
    EXPECT_TRUE(_x_key_Cd::key_Cd().isNull());
}

TEST_F(SkinPicturesTest, TheCrossHairCursorIsMadeOnce) {
    // Both calls answer the same object, so it is built only once.
    const QCursor& cursor = _x_MousePointer_Cross::MousePointer_Cross();
    EXPECT_EQ(&_x_MousePointer_Cross::MousePointer_Cross(), &cursor);
    EXPECT_EQ(cursor.shape(), Qt::CrossCursor);
}

}  // namespace
}  // namespace vx

// The picture pack's pieces and the masked pictures built at start-up.
#include "app/ui/start_pictures.h"

#include <gtest/gtest.h>

#include <QRect>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/picture_pack.h"
#include "app/ui/skin_pictures.h"
#include "base/atomic_file.h"
#include "base/factory_bank.h"
#include "base/paths.h"
#include "params/declaration_module.h"
#include "params/edit_state.h"
#include "support/ui/qt_application.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// Every test starts and ends with all start pictures, skin pictures and both packs reset. TearDown
// sets the resources folder back to empty, so later suites do not find the shipped files.
class StartPictures : public ::testing::Test {
protected:
    static void SetUpTestSuite() { test::ensureQtApplication(); }
    void SetUp() override {
        resetAll();
        setResourcesFolder(fs::path(VX_SOURCE_DIR) / "resources");
    }
    void TearDown() override {
        resetAll();
        setResourcesFolder({});
    }
    // Four caches are cleared. Missing any of them would let a picture or an injected pack from
    // one test survive into the next, since InitPic and the getters reuse what is already loaded.
    static void resetAll() {
        App::resetStartPictures();
        SkinPictures::resetAll();
        _x_tnapslpak::reset();
        _x_zevevurazu::reset();
    }
    // Dereferences the read result without a check, so callers need the shipped pack to be
    // present.
    static Bytes shippedPack() { return *readWholeFile(fs::path(VX_SOURCE_DIR) / "resources" / "tnapslpak"); }
    // True only if all four start-up pictures are null. This includes Env_Back, which InitPic
    // builds from a skin picture rather than from the pack.
    static bool allEmpty() {
        return Declarations::KnobFilmImage.isNull() && Migration_Module::zezu4_logo.isNull() &&
               Migration_Module::dz_8.isNull() && Migration_Module::Env_Back.isNull();
    }
};

TEST_F(StartPictures, TheShippedPackDecodesIntoTheFilmStripTheSplashAndTheirMasks) {
    const QImage strip = appMode_Module::get_Knob_T4_Filmstrip();
    const QImage stripMask = appMode_Module::get_Knob_T4_Filmstrip_Mask();
    EXPECT_EQ(strip.size(), QSize(3080, 50));  // 55 frames of 56 x 50
    EXPECT_EQ(stripMask.size(), strip.size());
    const QImage splash = appMode_Module::get_dovspl();
    const QImage splashMask = appMode_Module::get_dovsplmask();
    ASSERT_FALSE(splash.isNull());
    EXPECT_EQ(splashMask.size(), splash.size());
    // Room for the splash texts at (260, 96) and (20, 240).
    EXPECT_GT(splash.width(), 400);
    EXPECT_GT(splash.height(), 260);
    // Each piece is decoded anew.
    EXPECT_NE(appMode_Module::get_dovspl().constBits(), splash.constBits());
}

TEST_F(StartPictures, InitPicMasksEachPictureWithItsMask) {
    App::InitPic();
    struct Case {
        const char* name;
        // A reference to the global InitPic filled, so the check sees exactly what the rest of the
        // program uses.
        const QImage& built;
        QImage source, mask;
    };
    const Case cases[] = {
        {"KnobFilmImage", Declarations::KnobFilmImage, appMode_Module::get_Knob_T4_Filmstrip(),
         appMode_Module::get_Knob_T4_Filmstrip_Mask()},
        {"zezu4_logo", Migration_Module::zezu4_logo, _x_zezu4logo::zezu4logo(), _x_zezu4logo_mask::zezu4logo_mask()},
        {"dz_8", Migration_Module::dz_8, _x_dz8::dz8(), _x_dz8mask::dz8mask()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.built.format(), QImage::Format_ARGB32);
        ASSERT_EQ(c.built.size(), c.source.size());
        int opaque = 0, clear = 0;
        for (int y = 0; y < c.built.height(); ++y)
            for (int x = 0; x < c.built.width(); ++x) {
                const QRgb got = c.built.pixel(x, y);
                // Alpha must be 255 minus the mask pixel's grey: grey 64 gives alpha 191. The low
                // 24 colour bits must equal the source's, whatever alpha the source carries.
                ASSERT_EQ(qAlpha(got), 255 - qGray(c.mask.pixel(x, y))) << x << "," << y;
                ASSERT_EQ(got & 0xFFFFFF, c.source.pixel(x, y) & 0xFFFFFF) << x << "," << y;
                opaque += qAlpha(got) == 255;
                clear += qAlpha(got) == 0;
            }
        // Requiring both fully opaque and fully clear pixels rules out a mask left unapplied or
        // turning everything clear.
        EXPECT_GT(opaque, 0);
        EXPECT_GT(clear, 0);
    }
    EXPECT_EQ(Migration_Module::Env_Back.size(), QSize(216, 68));
}

TEST_F(StartPictures, TheMaskGivesAlphaAsItsGreyInvertedAndLeavesTheRestOpaque) {
    // The picture, 5 x 2, is larger than the 4 x 1 mask. Column 4 and row 1 fall outside the mask
    // and must stay opaque.
    QImage picture(5, 2, QImage::Format_RGB32);
    picture.fill(qRgb(10, 20, 30));
    QImage mask(4, 1, QImage::Format_RGB32);
    const int greys[] = {0, 64, 200, 255};
    for (int x = 0; x < 4; ++x) mask.setPixel(x, 0, qRgb(greys[x], greys[x], greys[x]));
    const QImage out = maskedPicture(picture, mask);
    ASSERT_EQ(out.format(), QImage::Format_ARGB32);
    // Greys 0, 64, 200 and 255 give alphas 255, 191, 55 and 0, with the colour 10, 20, 30 kept.
    for (int x = 0; x < 4; ++x) EXPECT_EQ(out.pixel(x, 0), qRgba(10, 20, 30, 255 - greys[x])) << x;
    EXPECT_EQ(qAlpha(out.pixel(4, 0)), 255);
    EXPECT_EQ(qAlpha(out.pixel(0, 1)), 255);
    // A null picture or a null mask gives a null result, not an unmasked copy.
    EXPECT_TRUE(maskedPicture(QImage(), mask).isNull());
    EXPECT_TRUE(maskedPicture(picture, QImage()).isNull());
}

TEST_F(StartPictures, EnvBackShowsExactlyTheGraphAreaWhateverThePictureHolds) {
    QImage holes(216, 68, QImage::Format_ARGB32);
    holes.fill(qRgba(0, 0, 0, 0));  // even a fully transparent picture
    QImage big(230, 80, QImage::Format_RGB32);
    big.fill(qRgb(200, 10, 10));
    // Three sources: the shipped picture, a fully transparent one and a larger opaque one. The
    // alpha must be the same each time, so it comes from the mask alone.
    for (const QImage& envBack : {QImage(), holes, big}) {
        if (envBack.isNull()) {
            SkinPictures::resetAll();  // the shipped one
        } else {
            _x_EnvBack::inject(envBack);
        }
        App::InitPic();
        const QImage& built = Migration_Module::Env_Back;
        ASSERT_FALSE(built.isNull());
        // The rectangle from (6, 3), 205 wide and 65 high, reaches the bottom row 67. Only it is
        // opaque; every other pixel within 216 x 68 has alpha 0.
        const QRect graph(6, 3, 205, 65);
        for (int y = 0; y < 68; ++y)
            for (int x = 0; x < 216; ++x)
                ASSERT_EQ(qAlpha(built.pixel(x, y)), graph.contains(x, y) ? 255 : 0) << x << "," << y;
        // Beyond 216 x 68 the mask draws nothing: the picture stays as it is.
        if (built.width() > 216) {
            EXPECT_EQ(built.pixel(220, 70), qRgb(200, 10, 10));
        }
    }
}

TEST_F(StartPictures, BytesBeforeTheFirstPieceAreNeverLookedAt) {
    App::InitPic();
    const QImage strip = Declarations::KnobFilmImage;
    const QImage splash = appMode_Module::get_dovspl();
    Bytes pack = shippedPack();
    // Overwrites the pack's first 4096 bytes with a repeating pattern. The strip and splash
    // decoded afterwards must still equal those from the untouched pack.
    for (std::size_t i = 0; i < 4096; ++i) pack[i] = static_cast<std::uint8_t>(0xFF - i % 7);
    _x_tnapslpak::inject(pack);
    App::InitPic();
    EXPECT_EQ(Declarations::KnobFilmImage, strip);
    EXPECT_EQ(appMode_Module::get_dovspl(), splash);
}

TEST_F(StartPictures, AMissingShortOrBrokenPackLeavesThePackPicturesEmpty) {
    const Bytes whole = shippedPack();
    Bytes broken = whole;
    const auto strip = PicturePack::span(PicturePack::Piece::KnobFilmstrip);
    // Zeroing the first 64 bytes of the strip's span breaks only that piece. The splash still
    // decodes, as checked after the loop.
    std::fill(broken.begin() + static_cast<std::ptrdiff_t>(strip.offset),
              broken.begin() + static_cast<std::ptrdiff_t>(strip.offset + 64), std::uint8_t(0));
    // The packs are empty, cut to a million bytes, and broken. In every case the strip is null,
    // while dz_8 is not.
    const Bytes packs[] = {Bytes{}, Bytes(whole.begin(), whole.begin() + 1000000), broken};
    for (const Bytes& pack : packs) {
        SCOPED_TRACE(pack.size());
        _x_tnapslpak::inject(pack);
        App::InitPic();
        EXPECT_TRUE(Declarations::KnobFilmImage.isNull());
        EXPECT_FALSE(Migration_Module::dz_8.isNull());  // built from its own files
    }
    EXPECT_FALSE(appMode_Module::get_dovspl().isNull());  // only the strip was broken
    // A pack just one byte short leaves the splash mask null. A piece whose span runs past the end
    // is not decoded from what remains.
    _x_tnapslpak::inject(Bytes(whole.begin(), whole.end() - 1));
    EXPECT_TRUE(appMode_Module::get_dovsplmask().isNull());
}

TEST_F(StartPictures, WithAnEmptyResourcesFolderStartUpStillGivesWholeEditBuffers) {
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // An empty folder means no pack and no skin files. The edit buffers must still come out whole:
    // 400 bytes for each T4_PRGE buffer and 1024 for T4_CMBE.
    setResourcesFolder(empty.path().toStdString());
    resetEditState();
    createEditState();
    App::InitPic();
    EXPECT_TRUE(allEmpty());
    for (auto& buffer : Declaration_Module::T4_PRGE) {
        EXPECT_TRUE(buffer.OK());
        EXPECT_EQ(buffer.GetData().size(), 400u);
    }
    EXPECT_TRUE(Declaration_Module::T4_CMBE.OK());
    EXPECT_EQ(Declaration_Module::T4_CMBE.GetData().size(), 1024u);
    // Clears the edit state so later tests do not inherit these buffers.
    resetEditState();
}

TEST_F(StartPictures, InitPicTime) {
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::time_point since) {
        return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
    };
    auto start = Clock::now();
    // Reading the pack first keeps the file read out of the InitPic timing. The second InitPic
    // runs with everything already loaded.
    _x_tnapslpak::tnapslpak();
    const double read = ms(start);
    start = Clock::now();
    App::InitPic();  // four decodes, the masks, three skin pictures opened
    const double first = ms(start);
    ASSERT_FALSE(Declarations::KnobFilmImage.isNull());
    start = Clock::now();
    App::InitPic();
    const double again = ms(start);
    // Only prints the timings; a slow run fails nothing.
    std::printf("Pack read %.1f ms; InitPic %.1f ms, again %.1f ms\n", read, first, again);
}

}  // namespace
}  // namespace vx

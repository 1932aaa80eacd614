/*
 * Checks a picture pack read from the file tnapslpak in the resources folder: where its four
 * pieces lie, how cut copies one out, and when the file is read. The fixture saves the resources
 * folder and resets the cached pack in both SetUp and TearDown, so each test starts with nothing
 * read. Packs are either injected directly or written to a temporary folder named after the random
 * seed and the test.
 */
#include "app/picture_pack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/atomic_file.h"
#include "base/paths.h"

namespace vx {
namespace {

using PicturePack::Piece;

class PicturePackTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = resourcesFolder();
        _x_tnapslpak::reset();
        dir_ = std::filesystem::temp_directory_path() /
               ("vx_pack_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        _x_tnapslpak::reset();
        setResourcesFolder(saved_);
        std::filesystem::remove_all(dir_);
    }
    // A pack whose every byte tells its position.
    static Bytes tracedPack(std::size_t size) {
        Bytes pack(size);
        // The cast wraps each value to one byte; the ends of each cut are compared against this
        // same pattern at its span's offsets.
        for (std::size_t i = 0; i < size; ++i) pack[i] = static_cast<std::uint8_t>(i * 31 + i / 251);
        return pack;
    }
    std::filesystem::path dir_, saved_;
};

TEST_F(PicturePackTest, PiecesLieBackToBackAfterTheUnusedBytes) {
    EXPECT_EQ(PicturePack::span(Piece::KnobFilmstrip).offset, 4096u);
    std::size_t next = 4096;
    // Each span must start where the previous one ended, so there are no gaps or overlaps and the
    // last end is kMinimumSize.
    for (const auto& s : PicturePack::kSpans) {
        EXPECT_EQ(s.offset, next);
        next = s.offset + s.length;
    }
    EXPECT_EQ(next, PicturePack::kMinimumSize);
    // The film strip's last byte and its mask's first.
    const auto strip = PicturePack::span(Piece::KnobFilmstrip);
    // A film strip from 4096 to 523381 is 519286 bytes long, and its mask begins on the very next
    // byte.
    EXPECT_EQ(strip.offset + strip.length - 1, 523381u);
    EXPECT_EQ(PicturePack::span(Piece::KnobFilmstripMask).offset, 523382u);
    EXPECT_EQ(PicturePack::span(Piece::Splash).length, 461526u);
    EXPECT_EQ(PicturePack::span(Piece::SplashMask).offset, 1504194u);
}

TEST_F(PicturePackTest, ACutIsExactlyItsPieceAndNothingOfAShortPack) {
    const Bytes pack = tracedPack(PicturePack::kMinimumSize);
    for (std::size_t size : {PicturePack::kMinimumSize, PicturePack::kMinimumSize + 100}) {
        _x_tnapslpak::inject(tracedPack(size));
        for (Piece piece : {Piece::KnobFilmstrip, Piece::KnobFilmstripMask, Piece::Splash, Piece::SplashMask}) {
            const auto s = PicturePack::span(piece);
            const Bytes cut = PicturePack::cut(piece);
            ASSERT_EQ(cut.size(), s.length);
            EXPECT_EQ(cut.front(), pack[s.offset]);
            EXPECT_EQ(cut.back(), pack[s.offset + s.length - 1]);
        }
    }
    // One byte short: the last piece is refused whole, the others are still there.
    _x_tnapslpak::inject(tracedPack(PicturePack::kMinimumSize - 1));
    EXPECT_TRUE(PicturePack::cut(Piece::SplashMask).empty());
    EXPECT_EQ(PicturePack::cut(Piece::Splash).size(), 461526u);
    // An empty pack and ones of 4096 or 600000 bytes are each too short for both masks, which come
    // back empty.
    for (const Bytes& broken : {Bytes{}, tracedPack(4096), tracedPack(600000)}) {
        _x_tnapslpak::inject(broken);
        EXPECT_TRUE(PicturePack::cut(Piece::KnobFilmstripMask).empty()) << broken.size();
        EXPECT_TRUE(PicturePack::cut(Piece::SplashMask).empty()) << broken.size();
    }
}

TEST_F(PicturePackTest, ReadOnceAndKeptEvenWhenTheFileChangesOrWasMissing) {
    setResourcesFolder(dir_);
    EXPECT_TRUE(_x_tnapslpak::tnapslpak().empty());  // no file yet
    ASSERT_TRUE(saveFileAtomically(dir_ / "tnapslpak", Bytes{1, 2, 3}));
    EXPECT_TRUE(_x_tnapslpak::tnapslpak().empty());  // not tried again

    // Only reset clears the cache; after it the 3-byte file is read, and rewriting or deleting the
    // file leaves those bytes in place.
    _x_tnapslpak::reset();
    EXPECT_EQ(_x_tnapslpak::tnapslpak(), (Bytes{1, 2, 3}));
    ASSERT_TRUE(saveFileAtomically(dir_ / "tnapslpak", Bytes{9}));
    EXPECT_EQ(_x_tnapslpak::tnapslpak(), (Bytes{1, 2, 3}));
    std::filesystem::remove(dir_ / "tnapslpak");
    EXPECT_EQ(_x_tnapslpak::tnapslpak(), (Bytes{1, 2, 3}));
}

TEST_F(PicturePackTest, NoResourcesFolderGivesAnEmptyPack) {
    // A missing folder and an empty folder path both give an empty pack, and cut then returns
    // empty.
    setResourcesFolder(dir_ / "not-there");
    EXPECT_TRUE(_x_tnapslpak::tnapslpak().empty());
    _x_tnapslpak::reset();
    setResourcesFolder({});
    EXPECT_TRUE(_x_tnapslpak::tnapslpak().empty());
    EXPECT_TRUE(PicturePack::cut(Piece::KnobFilmstrip).empty());
}

TEST_F(PicturePackTest, TheShippedPackHoldsAPictureFileAtEveryPiece) {
    // Each piece of the real pack must be a whole PNG: the 8-byte signature first, and last the
    // IEND chunk type followed by its 4-byte CRC, so each file fills its span exactly.
    setResourcesFolder(std::filesystem::path(VX_SOURCE_DIR) / "resources");
    ASSERT_GE(_x_tnapslpak::tnapslpak().size(), PicturePack::kMinimumSize);
    const Bytes signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (Piece piece : {Piece::KnobFilmstrip, Piece::KnobFilmstripMask, Piece::Splash, Piece::SplashMask}) {
        const Bytes cut = PicturePack::cut(piece);
        ASSERT_EQ(cut.size(), PicturePack::span(piece).length);
        EXPECT_EQ(Bytes(cut.begin(), cut.begin() + 8), signature);
        // Each file ends exactly at its piece's end.
        const std::string tail(cut.end() - 8, cut.end());
        EXPECT_EQ(tail.substr(0, 4), "IEND");
    }
}

}  // namespace
}  // namespace vx

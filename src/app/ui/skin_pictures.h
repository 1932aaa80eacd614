#pragma once
// The skin pictures shipped as single files in the resources folder. One table
// gives each picture's name, file and size; a getter per picture,
// `_x_<Name>::<Name>()`, opens the file at its first call and keeps the
// picture for the run. A missing or unreadable file answers a null picture and
// is tried again at the next call.
#include <QCursor>
#include <QImage>
#include <array>
#include <cstddef>

// Name, file, width, height. The size is the one every painter may count on,
// and the shipped files have it.
#define VX_SKIN_PICTURES(X)                          \
    X(Arrowleft, "Arrowleft.png", 28, 31)            \
    X(Arrowright, "Arrowright.png", 28, 31)          \
    X(ButArrBlueDn, "ButArrBlueDn.png", 18, 18)      \
    X(ButArrBlueRt, "ButArrBlueRt.png", 18, 18)      \
    X(SendPh_up, "SendPh_up.png", 43, 15)            \
    X(LCD, "LCD.png", 188, 41)                       \
    X(LCD2, "LCD2.png", 188, 19)                     \
    X(morphpic, "morphpic.png", 607, 170)            \
    X(Bottom_Ver, "Bottom_Ver.png", 16, 16)          \
    X(Left_Hor, "Left_Hor.png", 16, 16)              \
    X(right_Hor, "right_Hor.png", 16, 16)            \
    X(Top_Ver, "Top_Ver.png", 16, 16)                \
    X(msButtSlvL, "msButtSlvL.png", 198, 16)         \
    X(msButtSlvL18, "msButtSlvL18.png", 198, 18)     \
    X(msButtSlvR, "msButtSlvR.png", 10, 16)          \
    X(msButtSlvR18, "msButtSlvR18.png", 10, 18)      \
    X(key_Ad, "key_Ad.png", 18, 94)                  \
    X(key_Au, "key_Au.png", 18, 94)                  \
    X(key_Bd, "key_Bd.png", 18, 94)                  \
    X(key_Bu, "key_Bu.png", 18, 94)                  \
    X(key_Cd, "key_Cd.png", 18, 94)                  \
    X(key_Cu, "key_Cu.png", 18, 94)                  \
    X(key_Dd, "key_Dd.png", 18, 94)                  \
    X(key_Du, "key_Du.png", 18, 94)                  \
    X(key_Ed, "key_Ed.png", 18, 94)                  \
    X(key_Eu, "key_Eu.png", 18, 94)                  \
    X(key_Fd, "key_Fd.png", 18, 94)                  \
    X(key_Fu, "key_Fu.png", 18, 94)                  \
    X(key_Gd, "key_Gd.png", 18, 94)                  \
    X(key_Gu, "key_Gu.png", 18, 94)                  \
    X(littlbut, "littlbut.bmp", 26, 12)              \
    X(CheckPoint, "CheckPoint.bmp", 30, 15)          \
    X(TButt_Left, "TButt_Left.bmp", 160, 20)         \
    X(TButt_Left_Dn, "TButt_Left_Dn.bmp", 160, 20)   \
    X(TButt_Right, "TButt_Right.bmp", 5, 20)         \
    X(TButt_Right_dn, "TButt_Right_dn.bmp", 5, 20)   \
    X(IledR0, "IledR0.bmp", 20, 11)                  \
    X(IledR1, "IledR1.bmp", 20, 11)                  \
    X(dz8, "dz8.bmp", 130, 48)                       \
    X(dz8mask, "dz8.mask.bmp", 130, 48)              \
    X(zezu4logo, "zezu4logo.bmp", 260, 36)           \
    X(zezu4logo_mask, "zezu4logo_mask.bmp", 260, 36) \
    X(OctaveLG127, "OctaveLG127.bmp", 676, 48)       \
    X(SliderVBlue, "SliderVBlue.bmp", 19, 90)        \
    X(ThumbBlue, "ThumbBlue.bmp", 11, 20)            \
    X(uOct127, "uOct127.bmp", 269, 18)               \
    X(uOct127drk, "uOct127drk.bmp", 269, 18)         \
    X(EnvBack, "EnvBack.bmp", 216, 68)               \
    X(Par_GBack, "Par_GBack.bmp", 100, 100)          \
    X(SkinCrnBL, "SkinCrnBL.bmp", 10, 10)            \
    X(SkinCrnBR, "SkinCrnBR.bmp", 10, 10)            \
    X(SkinCrnTL, "SkinCrnTL.bmp", 10, 10)            \
    X(SkinCrnTR, "SkinCrnTR.bmp", 10, 10)            \
    X(Thumb_Hor, "Thumb_Hor.bmp", 42, 16)            \
    X(Thumb_Ver, "Thumb_Ver.bmp", 16, 42)            \
    X(LED_Ch0, "LED_Ch0.bmp", 18, 12)                \
    X(LED_Ch1, "LED_Ch1.bmp", 18, 12)                \
    X(keyGB, "keyGB.bmp", 9, 48)                     \
    X(keyGC, "keyGC.bmp", 9, 48)                     \
    X(keyGD, "keyGD.bmp", 9, 48)                     \
    X(keyGS, "keyGS.bmp", 8, 29)                     \
    X(key_Sd, "key_Sd.bmp", 11, 63)                  \
    X(key_Su, "key_Su.bmp", 11, 63)                  \
    X(MoLCD, "MoLCD.bmp", 256, 64)                   \
    X(MoLCD_sm, "MoLCD_sm.bmp", 256, 20)

namespace vx {

struct SkinPicture {
    const char* name;
    const char* file;
    int width;
    int height;
};

// One value per picture, in the table's order.
enum class Skin : std::size_t {
#define VX_SKIN_ID(name, file, width, height) name,
    VX_SKIN_PICTURES(VX_SKIN_ID)
#undef VX_SKIN_ID
};

inline constexpr std::array kSkinPictures{
#define VX_SKIN_ROW(name, file, width, height) SkinPicture{#name, file, width, height},
    VX_SKIN_PICTURES(VX_SKIN_ROW)
#undef VX_SKIN_ROW
};

namespace SkinPictures {

inline constexpr const SkinPicture& row(Skin picture) { return kSkinPictures[static_cast<std::size_t>(picture)]; }

// The kept picture, opening its file from the resources folder while none is
// kept. Pictures with transparency come as ARGB32 (premultiplied), the others
// as RGB32.
const QImage& get(Skin picture);
// Tests: keep a picture of their own (a null one is forgotten), or forget one
// or all, so that the next call opens the file again.
void inject(Skin picture, const QImage& image);
void reset(Skin picture);
void resetAll();

}  // namespace SkinPictures

#define VX_SKIN_GETTER(name, file, width, height)                                            \
    namespace _x_##name {                                                                    \
        inline constexpr const char* kFileName = file;                                       \
        inline const QImage& name() { return SkinPictures::get(Skin::name); }                \
        inline void inject(const QImage& image) { SkinPictures::inject(Skin::name, image); } \
        inline void reset() { SkinPictures::reset(Skin::name); }                             \
    }
VX_SKIN_PICTURES(VX_SKIN_GETTER)
#undef VX_SKIN_GETTER

namespace _x_MousePointer_Cross {
// The editor's cross-hair mouse cursor, made at the first call and the same
// object for the rest of the run.
const QCursor& MousePointer_Cross();
}  // namespace _x_MousePointer_Cross

}  // namespace vx

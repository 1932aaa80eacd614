#pragma once
// Windows the core opens by id. The core never calls a window: each call is
// announced on the notifier under kTopic (index the id, text the action), and
// the window of that id, when one listens, acts on it; with none, nothing
// happens.
#include <string>

namespace vx::Windows {

enum class Id {
    VMixer,
    VPiano,
    MousePad,
    SndGen_P,
    SndGen_C,
    Glb,
    P_BANK,
    C_BANK,
    Phan_PRG,
    Phan_CMB,
    DozarEzado,
};
inline constexpr Id kAll[] = {Id::VMixer, Id::VPiano, Id::MousePad, Id::SndGen_P, Id::SndGen_C,  Id::Glb,
                              Id::P_BANK, Id::C_BANK, Id::Phan_PRG, Id::Phan_CMB, Id::DozarEzado};

inline constexpr const char* kTopic = "windows";
inline constexpr const char* kShow = "show";
// Shown in the middle of the screen (a first showing).
inline constexpr const char* kShowCentred = "centre";
// The sound-generator window shows the page of the notice's value (0
// genetics, 1 morpher) and hides the other.
inline constexpr const char* kShowGen = "ShowGen";
inline constexpr const char* kHide = "hide";
inline constexpr const char* kClose = "close";

// The window's title, as its own window will carry it.
std::string title(Id id);

void show(Id id);
void showCentred(Id id);
void ShowGen(Id id, bool morpher);
void hide(Id id);
void close(Id id);

}  // namespace vx::Windows

#pragma once
// What the wire and the feature floors reach of the main editor: its mode
// switch, its panel switch, its voice links and its command dispatcher. Links are set once at
// start-up (installLinks, app/links.h) and never reset; an empty link does
// nothing.
#include <functional>

namespace vx::Module_Conf {

inline bool SeqEdit_Win = false;  // the step editor window is open

struct Links {
    std::function<void(int mode, bool send)> Switch_Mode;  // editor/module_conf.h
    std::function<void(int mode)> Switch_Panels;
};
inline Links links;

inline void switchMode(int mode, bool send) {
    if (links.Switch_Mode) links.Switch_Mode(mode, send);
}
inline void switchPanels(int mode) {
    if (links.Switch_Panels) links.Switch_Panels(mode);
}

}  // namespace vx::Module_Conf

namespace vx::EditX {

struct Links {
    // Links or unlinks a voice and shows it on every sync LED (editor/editx.h).
    std::function<void(int voice, bool on)> SyncMode;
};
inline Links links;

inline void syncMode(int voice, bool on) {
    if (links.SyncMode) links.SyncMode(voice, on);
}

}  // namespace vx::EditX

namespace vx::Access_Module {

struct Links {
    // The one command dispatcher (editor/access_module.h).
    std::function<void(long long code, long long param, long long unused)> Access;
};
inline Links links;

// Hands a command code to the dispatcher.
inline void dispatch(long long code, long long param, long long unused) {
    if (links.Access) links.Access(code, param, unused);
}

}  // namespace vx::Access_Module

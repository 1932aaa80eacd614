#pragma once
// The editor's command codes: menus, toolbar, keys and windows name a command
// by its code, which Access_Module::Access carries out. The numbers are fixed,
// since every caller sends them.
namespace vx::Cmd {

inline constexpr long long SaveAllData = 200;
inline constexpr long long SaveSingle = 204;  // the current sound, fetched for saving
inline constexpr long long SaveBank = 205;    // param: the bank
inline constexpr long long LoadAllData = 300;
inline constexpr long long LoadBank = 301;  // param: the bank
inline constexpr long long LoadSingle = 304;
inline constexpr long long ReceiveAll = 400;
inline constexpr long long ReceiveComboBank = 401;
inline constexpr long long ReceiveCurrent = 402;
inline constexpr long long ReceiveProgramBank = 403;  // param: the bank
inline constexpr long long RequestGlobals = 405;
inline constexpr long long ShowLibrarian = 501;
inline constexpr long long ShowMidiSetup = 502;
inline constexpr long long ShowGenetics = 503;
inline constexpr long long ShowVirtualKeyboard = 504;
inline constexpr long long ShowMorpher = 505;
inline constexpr long long ViewSnapshots = 506;
inline constexpr long long ShowGlobals = 507;
inline constexpr long long ShowPhantomBanks = 508;
inline constexpr long long TransmitCurrent = 601;
inline constexpr long long WriteCurrent = 701;
inline constexpr long long AddSnapshot = 800;
inline constexpr long long ShowPatchMaker = 881;
inline constexpr long long Template1 = 882;
inline constexpr long long Template2 = 883;
inline constexpr long long Template3 = 884;
inline constexpr long long SelectLayer = 900;  // param: layer 0-1
inline constexpr long long SelectVoice = 901;  // param: voice 0-3
inline constexpr long long ShowMixer = 950;
inline constexpr long long Copy = 1100;
inline constexpr long long Paste = 1200;
inline constexpr long long Initialize = 1300;
inline constexpr long long CopyLayer = 1310;
inline constexpr long long PasteLayer = 1311;
inline constexpr long long ImportLayer = 1312;
inline constexpr long long Rename = 1400;
inline constexpr long long ToggleLayers = 1404;
inline constexpr long long ShowXYPad = 1507;

}  // namespace vx::Cmd

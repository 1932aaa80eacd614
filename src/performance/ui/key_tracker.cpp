/*
 * Tracks which keys are held, by hardware key code, for the note player, fed by an event filter on
 * the whole application. Each key press or release is mapped from its Qt key through a fixed
 * table; unknown keys and auto-repeats are skipped. A press adds the code to the set and a release
 * removes it, and isDown answers from that set. The tracker puts itself in
 * Key_Play_Module::keyState when built and takes itself out when destroyed.
 */
#include "performance/ui/key_tracker.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <unordered_map>

namespace vx {
namespace {

// Qt keys to the hardware key codes of their ANSI positions. Shifted symbols
// share the code of their key.
const std::unordered_map<int, int>& codeTable() {
    // Built once, on first use. A shifted symbol shares its key's code because a key pressed bare
    // and released with shift held reports a different Qt key; both must reach the same code, or
    // the code would stay held.
    static const std::unordered_map<int, int> table = {
        {Qt::Key_A, 0x00},           {Qt::Key_S, 0x01},          {Qt::Key_D, 0x02},
        {Qt::Key_F, 0x03},           {Qt::Key_H, 0x04},          {Qt::Key_G, 0x05},
        {Qt::Key_Z, 0x06},           {Qt::Key_X, 0x07},          {Qt::Key_C, 0x08},
        {Qt::Key_V, 0x09},           {Qt::Key_B, 0x0B},          {Qt::Key_Q, 0x0C},
        {Qt::Key_W, 0x0D},           {Qt::Key_E, 0x0E},          {Qt::Key_R, 0x0F},
        {Qt::Key_Y, 0x10},           {Qt::Key_T, 0x11},          {Qt::Key_1, 0x12},
        {Qt::Key_Exclam, 0x12},      {Qt::Key_2, 0x13},          {Qt::Key_At, 0x13},
        {Qt::Key_3, 0x14},           {Qt::Key_NumberSign, 0x14}, {Qt::Key_4, 0x15},
        {Qt::Key_Dollar, 0x15},      {Qt::Key_6, 0x16},          {Qt::Key_AsciiCircum, 0x16},
        {Qt::Key_5, 0x17},           {Qt::Key_Percent, 0x17},    {Qt::Key_Equal, 0x18},
        {Qt::Key_Plus, 0x18},        {Qt::Key_9, 0x19},          {Qt::Key_ParenLeft, 0x19},
        {Qt::Key_7, 0x1A},           {Qt::Key_Ampersand, 0x1A},  {Qt::Key_Minus, 0x1B},
        {Qt::Key_Underscore, 0x1B},  {Qt::Key_8, 0x1C},          {Qt::Key_Asterisk, 0x1C},
        {Qt::Key_0, 0x1D},           {Qt::Key_ParenRight, 0x1D}, {Qt::Key_BracketRight, 0x1E},
        {Qt::Key_BraceRight, 0x1E},  {Qt::Key_O, 0x1F},          {Qt::Key_U, 0x20},
        {Qt::Key_BracketLeft, 0x21}, {Qt::Key_BraceLeft, 0x21},  {Qt::Key_I, 0x22},
        {Qt::Key_P, 0x23},           {Qt::Key_Return, 0x24},     {Qt::Key_L, 0x25},
        {Qt::Key_J, 0x26},           {Qt::Key_Apostrophe, 0x27}, {Qt::Key_QuoteDbl, 0x27},
        {Qt::Key_K, 0x28},           {Qt::Key_Semicolon, 0x29},  {Qt::Key_Colon, 0x29},
        {Qt::Key_Backslash, 0x2A},   {Qt::Key_Bar, 0x2A},        {Qt::Key_Comma, 0x2B},
        {Qt::Key_Less, 0x2B},        {Qt::Key_Slash, 0x2C},      {Qt::Key_Question, 0x2C},
        {Qt::Key_N, 0x2D},           {Qt::Key_M, 0x2E},          {Qt::Key_Period, 0x2F},
        {Qt::Key_Greater, 0x2F},     {Qt::Key_Tab, 0x30},        {Qt::Key_Backtab, 0x30},
        {Qt::Key_Space, 0x31},       {Qt::Key_QuoteLeft, 0x32},  {Qt::Key_AsciiTilde, 0x32},
        {Qt::Key_Backspace, 0x33},   {Qt::Key_Enter, 0x4C},      {Qt::Key_Escape, 0x35},
        {Qt::Key_Meta, 0x37},        {Qt::Key_Shift, 0x38},      {Qt::Key_CapsLock, 0x39},
        {Qt::Key_Alt, 0x3A},         {Qt::Key_Control, 0x3B},    {Qt::Key_F5, 0x60},
        {Qt::Key_F6, 0x61},          {Qt::Key_F7, 0x62},         {Qt::Key_F3, 0x63},
        {Qt::Key_F8, 0x64},          {Qt::Key_F9, 0x65},         {Qt::Key_F11, 0x67},
        {Qt::Key_F10, 0x6D},         {Qt::Key_F12, 0x6F},        {Qt::Key_Help, 0x72},
        {Qt::Key_Home, 0x73},        {Qt::Key_PageUp, 0x74},     {Qt::Key_Delete, 0x75},
        {Qt::Key_F4, 0x76},          {Qt::Key_End, 0x77},        {Qt::Key_F2, 0x78},
        {Qt::Key_PageDown, 0x79},    {Qt::Key_F1, 0x7A},         {Qt::Key_Left, 0x7B},
        {Qt::Key_Right, 0x7C},       {Qt::Key_Down, 0x7D},       {Qt::Key_Up, 0x7E},
    };
    return table;
}

}  // namespace

KeyTracker::KeyTracker(QObject* parent) : QObject(parent) {
    // With no application object no filter is installed, held_ stays empty, and isDown answers
    // false for every key.
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
    // The newest tracker replaces any earlier source.
    Key_Play_Module::keyState = this;
}

KeyTracker::~KeyTracker() {
    // keyState is cleared only if it still points here, so destroying an older tracker does not
    // remove a newer one.
    if (Key_Play_Module::keyState == this) Key_Play_Module::keyState = nullptr;
}

int KeyTracker::keyCodeOf(int qtKey) {
    auto it = codeTable().find(qtKey);
    return it == codeTable().end() ? -1 : it->second;
}

bool KeyTracker::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(event);
            // Auto-repeat events are skipped; a repeated release would otherwise remove the code
            // while the key is still held.
            if (k->isAutoRepeat()) break;
            int code = keyCodeOf(k->key());
            if (code < 0) break;
            // The set keeps one entry per code, so a second press of a held code, or a release of
            // a code not held, changes nothing.
            if (event->type() == QEvent::KeyPress)
                held_.insert(code);
            else
                held_.erase(code);
            break;
        }
        case QEvent::ApplicationDeactivate:
            // Releases made while another application has the keyboard never
            // arrive here: count every key as released.
            held_.clear();
            break;
        default:
            break;
    }
    // The base filter's answer is passed on, so the event still goes on to its target.
    return QObject::eventFilter(watched, event);
}

}  // namespace vx

/*
 * Translates key codes between the add-in's Windows virtual keys and Qt::Key in both directions.
 * Letters and digits pass through unchanged, function keys are offset from F1, the keypad digits
 * map one way only, and every other key is looked up in kKeys. An unknown code gives 0.
 */
#include "app/platform/virtual_keys.h"

#include <Qt>
#include <array>
#include <utility>

namespace vantix::app {

namespace {

// Keys whose codes differ; letters and digits share theirs (ASCII upper case).
constexpr std::array<std::pair<int, int>, 36> kKeys{{
    {0x08, Qt::Key_Backspace},    {0x09, Qt::Key_Tab},        {0x0D, Qt::Key_Return},      {0x13, Qt::Key_Pause},
    {0x1B, Qt::Key_Escape},       {0x20, Qt::Key_Space},      {0x21, Qt::Key_PageUp},      {0x22, Qt::Key_PageDown},
    {0x23, Qt::Key_End},          {0x24, Qt::Key_Home},       {0x25, Qt::Key_Left},        {0x26, Qt::Key_Up},
    {0x27, Qt::Key_Right},        {0x28, Qt::Key_Down},       {0x2D, Qt::Key_Insert},      {0x2E, Qt::Key_Delete},
    {0x6A, Qt::Key_Asterisk},     {0x6B, Qt::Key_Plus},       {0x6D, Qt::Key_Minus},       {0x6F, Qt::Key_Slash},
    {0xBA, Qt::Key_Semicolon},    {0xBB, Qt::Key_Equal},      {0xBC, Qt::Key_Comma},       {0xBE, Qt::Key_Period},
    {0xBF, Qt::Key_Question},     {0xC0, Qt::Key_QuoteLeft},  {0xDB, Qt::Key_BracketLeft}, {0xDC, Qt::Key_Backslash},
    {0xDD, Qt::Key_BracketRight}, {0xDE, Qt::Key_Apostrophe}, {0x6E, Qt::Key_Period},      {0x0D, Qt::Key_Enter},
    {0x2F, Qt::Key_Help},         {0x5D, Qt::Key_Menu},       {0x90, Qt::Key_NumLock},     {0x91, Qt::Key_ScrollLock},
}};

// F1 through F24 run consecutively in both code sets, so one offset serves both directions: 0x72
// gives Key_F3.
constexpr int kFirstFunctionKey = 0x70;  // F1
constexpr int kFunctionKeys = 24;

}  // namespace

int QtKeyOf(int virtualKey) {
    // Upper-case letters and digits have the same values in both code sets.
    if ((virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z')) return virtualKey;
    if (virtualKey >= kFirstFunctionKey && virtualKey < kFirstFunctionKey + kFunctionKeys)
        return Qt::Key_F1 + (virtualKey - kFirstFunctionKey);
    // The numeric keypad's digits arrive as the digits.
    if (virtualKey >= 0x60 && virtualKey <= 0x69) return Qt::Key_0 + (virtualKey - 0x60);
    // The first matching pair wins, so 0x0D gives Key_Return, not Key_Enter.
    for (const auto& [code, key] : kKeys)
        if (code == virtualKey) return key;
    return 0;
}

int VirtualKeyOf(int qtKey) {
    // Keypad digits come back as plain digits: Key_0 gives '0', not 0x60.
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)) return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeys) return kFirstFunctionKey + (qtKey - Qt::Key_F1);
    // The first pair wins here too: Key_Period gives 0xBE, and Key_Enter gives 0x0D.
    for (const auto& [code, key] : kKeys)
        if (key == qtKey) return code;
    return 0;
}

}  // namespace vantix::app

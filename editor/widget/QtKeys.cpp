// Mapping Qt keys to virtual keys.
#include "editor/widget/QtKeys.h"

#include <QGuiApplication>

#include <array>

namespace zyn {

namespace {

struct KeyPair {
  int qt;
  TZynVirtualKey vk;
};

constexpr std::array<KeyPair, 70> keyPairs = {{
    {Qt::Key_Backspace, vkBack},
    {Qt::Key_Tab, vkTab},
    {Qt::Key_Backtab, vkTab},
    {Qt::Key_Clear, vkClear},
    {Qt::Key_Return, vkReturn},
    {Qt::Key_Enter, vkReturn},
    {Qt::Key_Shift, vkShift},
    {Qt::Key_Control, vkControl},
    {Qt::Key_Alt, vkMenu},
    {Qt::Key_AltGr, vkMenu},
    {Qt::Key_Pause, vkPause},
    {Qt::Key_CapsLock, vkCapital},
    {Qt::Key_Escape, vkEscape},
    {Qt::Key_Space, vkSpace},
    {Qt::Key_PageUp, vkPrior},
    {Qt::Key_PageDown, vkNext},
    {Qt::Key_End, vkEnd},
    {Qt::Key_Home, vkHome},
    {Qt::Key_Left, vkLeft},
    {Qt::Key_Up, vkUp},
    {Qt::Key_Right, vkRight},
    {Qt::Key_Down, vkDown},
    {Qt::Key_Print, vkSnapshot},
    {Qt::Key_Insert, vkInsert},
    {Qt::Key_Delete, vkDelete},
    {Qt::Key_Meta, 0x5B},
    {Qt::Key_Super_L, 0x5B},
    {Qt::Key_Super_R, 0x5C},
    {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, vkNumLock},
    {Qt::Key_ScrollLock, vkScroll},
    // The digit row's shifted characters on a US keyboard.
    {Qt::Key_ParenRight, vk0},
    {Qt::Key_Exclam, vk0 + 1},
    {Qt::Key_At, vk0 + 2},
    {Qt::Key_NumberSign, vk0 + 3},
    {Qt::Key_Dollar, vk0 + 4},
    {Qt::Key_Percent, vk0 + 5},
    {Qt::Key_AsciiCircum, vk0 + 6},
    {Qt::Key_Ampersand, vk0 + 7},
    {Qt::Key_Asterisk, vk0 + 8},
    {Qt::Key_ParenLeft, vk0 + 9},
    // The punctuation keys, plain and shifted.
    {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Colon, 0xBA},
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Plus, 0xBB},
    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD},
    {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Period, 0xBE},
    {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF},
    {Qt::Key_Question, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC},
    {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_QuoteDbl, 0xDE},
    {Qt::Key_Cancel, 0x03},
    {Qt::Key_Select, 0x29},
    {Qt::Key_Execute, 0x2B},
    {Qt::Key_Help, 0x2F},
    {Qt::Key_Sleep, 0x5F},
    {Qt::Key_Printer, vkSnapshot},
    {Qt::Key_SysReq, vkSnapshot},
}};

// The keypad keys whose Qt key is a character. Layouts with a decimal comma give it for
// the keypad's decimal key.
constexpr std::array<KeyPair, 6> keypadPairs = {{
    {Qt::Key_Asterisk, vkMultiply},
    {Qt::Key_Plus, vkAdd},
    {Qt::Key_Minus, vkSubtract},
    {Qt::Key_Period, vkDecimal},
    {Qt::Key_Comma, vkDecimal},
    {Qt::Key_Slash, vkDivide},
}};

// The X key codes of the letter keys of a US keyboard.
struct LetterPlace {
  quint32 xKeyCode;
  char letter;
};

constexpr std::array<LetterPlace, 26> letterPlaces = {{
    {24, 'Q'}, {25, 'W'}, {26, 'E'}, {27, 'R'}, {28, 'T'}, {29, 'Y'}, {30, 'U'},
    {31, 'I'}, {32, 'O'}, {33, 'P'}, {38, 'A'}, {39, 'S'}, {40, 'D'}, {41, 'F'},
    {42, 'G'}, {43, 'H'}, {44, 'J'}, {45, 'K'}, {46, 'L'}, {52, 'Z'}, {53, 'X'},
    {54, 'C'}, {55, 'V'}, {56, 'B'}, {57, 'N'}, {58, 'M'},
}};

}  // namespace

std::optional<TZynVirtualKey> VirtualKeyOfQtKey(int key, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  if (key >= Qt::Key_0 && key <= Qt::Key_9)
    return static_cast<TZynVirtualKey>((keypad ? vkNumpad0 : vk0) + (key - Qt::Key_0));
  if (key >= Qt::Key_A && key <= Qt::Key_Z)
    return static_cast<TZynVirtualKey>(vkA + (key - Qt::Key_A));
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
    return static_cast<TZynVirtualKey>(vkF1 + (key - Qt::Key_F1));
  if (keypad) {
    for (const KeyPair& p : keypadPairs)
      if (p.qt == key) return p.vk;
  }
  for (const KeyPair& p : keyPairs)
    if (p.qt == key) return p.vk;
  return std::nullopt;
}

std::optional<TZynVirtualKey> VirtualKeyOfQtKey(int key, Qt::KeyboardModifiers modifiers,
                                                quint32 xKeyCode) {
  // X key codes 10 .. 18 are the keys 1 .. 9 and 19 is 0, on every layout.
  constexpr quint32 xKeyCodeOf1 = 10;
  constexpr quint32 xKeyCodeOf0 = 19;
  if (!modifiers.testFlag(Qt::KeypadModifier) && xKeyCode >= xKeyCodeOf1 && xKeyCode <= xKeyCodeOf0)
    return static_cast<TZynVirtualKey>(
        xKeyCode == xKeyCodeOf0 ? vk0 : vk0 + 1 + (xKeyCode - xKeyCodeOf1));
  if (const auto mapped = VirtualKeyOfQtKey(key, modifiers)) return mapped;
  // A letter of another script (Cyrillic, Greek: beyond Latin-1, below Qt's special
  // keys) is the letter key of its place. Latin layouts keep their own letters, and
  // whatever else they put on a letter's place (the comma on a French M) stays theirs.
  if (key > 0xFF && key < Qt::Key_Escape) {
    for (const LetterPlace& place : letterPlaces)
      if (place.xKeyCode == xKeyCode) return static_cast<TZynVirtualKey>(place.letter);
  }
  return std::nullopt;
}

std::optional<TZynVirtualKey> VirtualKeyOf(const QKeyEvent& event) {
  // Elsewhere the scan code counts keys another way (or not at all).
  const QString platform = QGuiApplication::platformName();
  const bool xKeyCodes =
      platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
  return VirtualKeyOfQtKey(event.key(), event.modifiers(), xKeyCodes ? event.nativeScanCode() : 0);
}

TZynCommand TranslateKeyEvent(TZynCommandProcessor& processor, const QKeyEvent& event) {
  // 0xFF is a code the keyboard never sends, so no table binds it.
  const TZynVirtualKey key = VirtualKeyOf(event).value_or(0xFF);
  const TZynShiftState shift = ShiftStateOf(event.modifiers());
  if (shift & ssAlt) {
    if (key == vkTab || key == vkMenu) return ccNoCommand;
    return processor.TranslateKeyShift(key, ssAlt);
  }
  return processor.TranslateKeyShift(key, shift);
}

TZynShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers) {
  TZynShiftState state = 0;
  if (modifiers.testFlag(Qt::ShiftModifier)) state |= ssShift;
  if (modifiers.testFlag(Qt::ControlModifier)) state |= ssCtrl;
  if (modifiers.testFlag(Qt::AltModifier)) state |= ssAlt;
  return state;
}

TZynShiftState TQtKeyboardState::ShiftState() const {
  return ShiftStateOf(QGuiApplication::queryKeyboardModifiers());
}

}  // namespace zyn

// Names of virtual keys and keystrokes.
#include "editor/engine/VirtualKeys.h"

#include <array>
#include <cstdio>

#include "common/Ascii.h"

namespace zyn {

namespace {

// Turns key codes and modifier bits into text such as "Ctrl+Shift+Left" and reads such text back.
// Two constant tables hold the irregular names; letters, digits, number pad and function keys are
// computed from their code ranges, and what is left is written in hex. Reading goes through the
// same naming function, trying code after code until one yields the wanted name, so a new table
// entry serves both directions. No state is kept between calls.
struct KeyName {
  TZynVirtualKey key;
  std::string_view name;
};

constexpr std::array<KeyName, 31> namedKeys = {{
    {vkBack, "Backspace"},
    {vkTab, "Tab"},
    {vkClear, "Clear"},
    {vkReturn, "Enter"},
    {vkShift, "Shift"},
    {vkControl, "Ctrl"},
    {vkMenu, "Alt"},
    {vkPause, "Pause"},
    {vkCapital, "CapsLock"},
    {vkEscape, "Escape"},
    {vkSpace, "Space"},
    {vkPrior, "PageUp"},
    {vkNext, "PageDown"},
    {vkEnd, "End"},
    {vkHome, "Home"},
    {vkLeft, "Left"},
    {vkUp, "Up"},
    {vkRight, "Right"},
    {vkDown, "Down"},
    {vkSnapshot, "PrintScreen"},
    {vkInsert, "Insert"},
    {vkDelete, "Delete"},
    {vkMultiply, "NumMultiply"},
    {vkAdd, "NumAdd"},
    {vkSubtract, "NumSubtract"},
    {vkDecimal, "NumDecimal"},
    {vkDivide, "NumDivide"},
    {vkNumLock, "NumLock"},
    {vkScroll, "ScrollLock"},
    {0x5B, "LeftWin"},
    {0x5C, "RightWin"},
}};

struct ModifierName {
  TZynKeyModifiers bit;
  std::string_view name;
};

// The order in which a keystroke's modifiers are written.
constexpr std::array<ModifierName, 4> modifierNames = {{
    {kmWordStar, "WordStar"},
    {kmCtrl, "Ctrl"},
    {kmShift, "Shift"},
    {kmAlt, "Alt"},
}};

}  // namespace

std::string VirtualKeyName(TZynVirtualKey key) {
  for (const KeyName& k : namedKeys)
    if (k.key == key) return std::string(k.name);
  // The codes of digits and letters equal their ASCII characters, so the code itself is the name:
  // 0x43 gives "C".
  if ((key >= vk0 && key <= vk0 + 9) || (key >= vkA && key <= vkA + 25))
    return std::string(1, static_cast<char>(key));
  if (key >= vkNumpad0 && key <= vkNumpad0 + 9)
    return "Num" + std::string(1, static_cast<char>('0' + key - vkNumpad0));
  // 0x71 - 0x70 + 1 is 2, hence "F2"; the range ends at 0x87, "F24".
  if (key >= vkF1 && key <= vkF1 + 23) return "F" + std::to_string(key - vkF1 + 1);
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", key);
  return hex;
}

std::optional<TZynVirtualKey> VirtualKeyByName(std::string_view name) {
  // The hex form must be exactly four characters. "0x2G" fails here at once, while "0x5" falls
  // through to the search by name and finds nothing there.
  if (name.size() == 4 && name[0] == '0' && AsciiLower(name[1]) == 'x') {
    const int high = AsciiHexValue(name[2]);
    const int low = AsciiHexValue(name[3]);
    if (high >= 0 && low >= 0) return static_cast<TZynVirtualKey>(high * 16 + low);
    return std::nullopt;
  }
  // Every name that VirtualKeyName can give is tried, so the two stay in step.
  for (int key = 1; key < 256; ++key)
    if (EqualsIgnoringAsciiCase(VirtualKeyName(static_cast<TZynVirtualKey>(key)), name))
      return static_cast<TZynVirtualKey>(key);
  return std::nullopt;
}

std::string KeystrokeName(TZynVirtualKey key, TZynKeyModifiers modifiers) {
  std::string text;
  TZynKeyModifiers named = 0;
  for (const ModifierName& m : modifierNames) {
    if (modifiers & m.bit) {
      text += m.name;
      text += '+';
      named |= m.bit;
    }
  }
  // A bit that no table entry covers gives an empty text, so that a keystroke is not shown with a
  // modifier missing.
  if (named != modifiers) return {};
  return text + VirtualKeyName(key);
}

std::optional<TZynKeystroke> KeystrokeByName(std::string_view text) {
  TZynKeystroke stroke;
  // The key is the part after the last '+', unless the text ends in '+' (there is no
  // key named "+", so that is always an error).
  for (;;) {
    const std::size_t plus = text.find('+');
    if (plus == std::string_view::npos) break;
    const std::string_view modifier = text.substr(0, plus);
    bool found = false;
    for (const ModifierName& m : modifierNames) {
      if (EqualsIgnoringAsciiCase(m.name, modifier)) {
        // A repeated modifier, as in "Ctrl+Ctrl+A", is an error and is not merged.
        if (stroke.Modifiers & m.bit) return std::nullopt;
        stroke.Modifiers |= m.bit;
        found = true;
      }
    }
    if (!found) return std::nullopt;
    text.remove_prefix(plus + 1);
  }
  const auto key = VirtualKeyByName(text);
  // "0x00" gets through VirtualKeyByName as key 0 and is refused here, so a returned keystroke has
  // a nonzero key.
  if (!key || *key == 0) return std::nullopt;
  stroke.Key = *key;
  return stroke;
}

}  // namespace zyn

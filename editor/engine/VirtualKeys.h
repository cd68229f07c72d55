// The virtual-key codes that command tables bind (the codes of the Windows keyboard
// layer, which the widget maps Qt keys to), and the readable names of keystrokes.
#pragma once

#include "editor/engine/CommandTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zyn {

using TZynVirtualKey = std::uint8_t;

constexpr TZynVirtualKey vkBack = 0x08;
constexpr TZynVirtualKey vkTab = 0x09;
constexpr TZynVirtualKey vkClear = 0x0C;
constexpr TZynVirtualKey vkReturn = 0x0D;
constexpr TZynVirtualKey vkShift = 0x10;
constexpr TZynVirtualKey vkControl = 0x11;
constexpr TZynVirtualKey vkMenu = 0x12;  // Alt
constexpr TZynVirtualKey vkPause = 0x13;
constexpr TZynVirtualKey vkCapital = 0x14;  // Caps Lock
constexpr TZynVirtualKey vkEscape = 0x1B;
constexpr TZynVirtualKey vkSpace = 0x20;
constexpr TZynVirtualKey vkPrior = 0x21;  // Page Up
constexpr TZynVirtualKey vkNext = 0x22;   // Page Down
constexpr TZynVirtualKey vkEnd = 0x23;
constexpr TZynVirtualKey vkHome = 0x24;
constexpr TZynVirtualKey vkLeft = 0x25;
constexpr TZynVirtualKey vkUp = 0x26;
constexpr TZynVirtualKey vkRight = 0x27;
constexpr TZynVirtualKey vkDown = 0x28;
constexpr TZynVirtualKey vkSnapshot = 0x2C;  // Print Screen
constexpr TZynVirtualKey vkInsert = 0x2D;
constexpr TZynVirtualKey vkDelete = 0x2E;
constexpr TZynVirtualKey vk0 = 0x30;        // the digit keys run 0x30 .. 0x39
constexpr TZynVirtualKey vkA = 0x41;        // the letter keys run 0x41 .. 0x5A
constexpr TZynVirtualKey vkNumpad0 = 0x60;  // .. 0x69
constexpr TZynVirtualKey vkMultiply = 0x6A;
constexpr TZynVirtualKey vkAdd = 0x6B;
constexpr TZynVirtualKey vkSubtract = 0x6D;
constexpr TZynVirtualKey vkDecimal = 0x6E;
constexpr TZynVirtualKey vkDivide = 0x6F;
constexpr TZynVirtualKey vkF1 = 0x70;  // .. 0x87 for F24
constexpr TZynVirtualKey vkNumLock = 0x90;
constexpr TZynVirtualKey vkScroll = 0x91;  // Scroll Lock

// The name of a key ("Left", "PageUp", "A", "F2"), or "0x" and two hex digits for a
// key without a name.
std::string VirtualKeyName(TZynVirtualKey key);
// The key of a name as VirtualKeyName gives it, in any letter case; also "0xNN".
std::optional<TZynVirtualKey> VirtualKeyByName(std::string_view name);

// A keystroke written as its modifiers and key, "Ctrl+Shift+Left". The modifier
// "WordStar" stands for kmWordStar. Empty when the modifier set has bits without a name.
std::string KeystrokeName(TZynVirtualKey key, TZynKeyModifiers modifiers);
struct TZynKeystroke {
  TZynVirtualKey Key = 0;
  TZynKeyModifiers Modifiers = kmNone;
};
// Parses a KeystrokeName text; modifier names in any letter case and order.
std::optional<TZynKeystroke> KeystrokeByName(std::string_view text);

}  // namespace zyn

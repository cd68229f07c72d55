// The virtual-key codes that command tables bind (the codes of the Windows keyboard
// layer, which the widget maps Qt keys to), and the readable names of keystrokes.
#pragma once

#include "editor/engine/CommandTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using TOvcVirtualKey = std::uint8_t;

constexpr TOvcVirtualKey vkBack = 0x08;
constexpr TOvcVirtualKey vkTab = 0x09;
constexpr TOvcVirtualKey vkClear = 0x0C;
constexpr TOvcVirtualKey vkReturn = 0x0D;
constexpr TOvcVirtualKey vkShift = 0x10;
constexpr TOvcVirtualKey vkControl = 0x11;
constexpr TOvcVirtualKey vkMenu = 0x12;  // Alt
constexpr TOvcVirtualKey vkPause = 0x13;
constexpr TOvcVirtualKey vkCapital = 0x14;  // Caps Lock
constexpr TOvcVirtualKey vkEscape = 0x1B;
constexpr TOvcVirtualKey vkSpace = 0x20;
constexpr TOvcVirtualKey vkPrior = 0x21;  // Page Up
constexpr TOvcVirtualKey vkNext = 0x22;   // Page Down
constexpr TOvcVirtualKey vkEnd = 0x23;
constexpr TOvcVirtualKey vkHome = 0x24;
constexpr TOvcVirtualKey vkLeft = 0x25;
constexpr TOvcVirtualKey vkUp = 0x26;
constexpr TOvcVirtualKey vkRight = 0x27;
constexpr TOvcVirtualKey vkDown = 0x28;
constexpr TOvcVirtualKey vkSnapshot = 0x2C;  // Print Screen
constexpr TOvcVirtualKey vkInsert = 0x2D;
constexpr TOvcVirtualKey vkDelete = 0x2E;
constexpr TOvcVirtualKey vk0 = 0x30;        // the digit keys run 0x30 .. 0x39
constexpr TOvcVirtualKey vkA = 0x41;        // the letter keys run 0x41 .. 0x5A
constexpr TOvcVirtualKey vkNumpad0 = 0x60;  // .. 0x69
constexpr TOvcVirtualKey vkMultiply = 0x6A;
constexpr TOvcVirtualKey vkAdd = 0x6B;
constexpr TOvcVirtualKey vkSubtract = 0x6D;
constexpr TOvcVirtualKey vkDecimal = 0x6E;
constexpr TOvcVirtualKey vkDivide = 0x6F;
constexpr TOvcVirtualKey vkF1 = 0x70;  // .. 0x87 for F24
constexpr TOvcVirtualKey vkNumLock = 0x90;
constexpr TOvcVirtualKey vkScroll = 0x91;  // Scroll Lock

// The name of a key ("Left", "PageUp", "A", "F2"), or "0x" and two hex digits for a
// key without a name.
std::string VirtualKeyName(TOvcVirtualKey key);
// The key of a name as VirtualKeyName gives it, in any letter case; also "0xNN".
std::optional<TOvcVirtualKey> VirtualKeyByName(std::string_view name);

// A keystroke written as its modifiers and key, "Ctrl+Shift+Left". The modifier
// "WordStar" stands for kmWordStar. Empty when the modifier set has bits without a name.
std::string KeystrokeName(TOvcVirtualKey key, TOvcKeyModifiers modifiers);
struct TOvcKeystroke {
    TOvcVirtualKey Key = 0;
    TOvcKeyModifiers Modifiers = kmNone;
};
// Parses a KeystrokeName text; modifier names in any letter case and order.
std::optional<TOvcKeystroke> KeystrokeByName(std::string_view text);

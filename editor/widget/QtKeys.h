// Qt keys and modifiers as the virtual-key codes and shift states that the command
// tables bind. This is the one place where the two meet.
#pragma once

#include "editor/engine/CommandProcessor.h"
#include "editor/engine/VirtualKeys.h"

#include <QKeyEvent>

#include <optional>

namespace zyn {

// The virtual key of a Qt key, or none for a key the tables cannot bind. Keypad keys
// (KeypadModifier) give the keypad codes. The shifted characters of the digit row (!, @,
// #, ...) and the punctuation keys give the codes of their keys on a US keyboard, since
// Qt reports the character rather than the key.
std::optional<TZynVirtualKey> VirtualKeyOfQtKey(int key, Qt::KeyboardModifiers modifiers);
// The same, knowing the key's X key code (0 when unknown): a key of the digit row (X key
// codes 10 .. 19) is its digit on every layout, also where the layout puts another
// character there (& for 1 on a French keyboard, = for Shift+0 on a German one), and a
// letter of another script (Cyrillic, Greek) is the Latin letter key of its place.
std::optional<TZynVirtualKey> VirtualKeyOfQtKey(int key, Qt::KeyboardModifiers modifiers,
                                                quint32 xKeyCode);
// Takes the event's native scan code as the X key code where the platform gives one
// (xcb, Wayland).
std::optional<TZynVirtualKey> VirtualKeyOf(const QKeyEvent& event);

TZynShiftState ShiftStateOf(Qt::KeyboardModifiers modifiers);

// The code a key press of the editor translates to. A key pressed with Alt is a system
// key: it is looked up with Alt alone, whatever Shift and Ctrl do, and Tab and Alt
// themselves are then not translated at all (ccNoCommand). A key without a virtual key
// goes in as one that no table binds, so that it still ends a pending sequence.
TZynCommand TranslateKeyEvent(TZynCommandProcessor& processor, const QKeyEvent& event);

// The modifiers held now, for TranslateKey. A key event carries its own modifiers, which
// are the better source where there is an event (TranslateKeyShift with ShiftStateOf).
class TQtKeyboardState : public IZynKeyboardState {
public:
  TZynShiftState ShiftState() const override;
};

}  // namespace zyn

// Real key events through the Qt key mapping into the command processor.
#include "editor/widget/QtKeys.h"

#include "editor/engine/CommandProcessor.h"
#include "tests/editor/widget/QtApplication.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QWidget>

#include <span>

using namespace zyn;
using namespace zyn::test;

namespace {

// Translates every key press it receives, as the editor widget does.
class KeyProbe : public QWidget {
public:
  TZynCommandProcessor processor;
  std::vector<TZynCommand> commands;

protected:
  void keyPressEvent(QKeyEvent* event) override {
    commands.push_back(TranslateKeyEvent(processor, *event));
  }
};

TEST(QtKeys, MapsQtKeysToVirtualKeys) {
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    std::optional<TZynVirtualKey> expected;
  };
  const Case cases[] = {
      {"A", Qt::Key_A, Qt::NoModifier, 0x41},
      {"Z", Qt::Key_Z, Qt::ControlModifier, 0x5A},
      {"5", Qt::Key_5, Qt::AltModifier, 0x35},
      {"keypad 5", Qt::Key_5, Qt::KeypadModifier, 0x65},
      {"Shift+5 on a US keyboard", Qt::Key_Percent, Qt::ShiftModifier, 0x35},
      {"Ctrl+Shift+0 on a US keyboard", Qt::Key_ParenRight, Qt::ShiftModifier | Qt::ControlModifier,
       0x30},
      {"F2", Qt::Key_F2, Qt::NoModifier, 0x71},
      {"F24", Qt::Key_F24, Qt::NoModifier, 0x87},
      {"Left", Qt::Key_Left, Qt::NoModifier, 0x25},
      {"keypad Home", Qt::Key_Home, Qt::KeypadModifier, 0x24},
      {"Page Up", Qt::Key_PageUp, Qt::NoModifier, 0x21},
      {"Backtab is Tab", Qt::Key_Backtab, Qt::ShiftModifier, 0x09},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 0x0D},
      {"keypad minus", Qt::Key_Minus, Qt::KeypadModifier, 0x6D},
      {"minus", Qt::Key_Minus, Qt::NoModifier, 0xBD},
      {"keypad decimal giving a comma (German keyboard)", Qt::Key_Comma, Qt::KeypadModifier, 0x6E},
      {"comma", Qt::Key_Comma, Qt::NoModifier, 0xBC},
      {"Shift", Qt::Key_Shift, Qt::ShiftModifier, 0x10},
      {"Caps Lock", Qt::Key_CapsLock, Qt::NoModifier, 0x14},
      {"a letter without a key code", Qt::Key_Adiaeresis, Qt::NoModifier, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VirtualKeyOfQtKey(c.key, c.modifiers), c.expected);
  }
  EXPECT_EQ(
      ShiftStateOf(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier),
      ssShift | ssCtrl | ssAlt);
}

// A Qt key with the X key code of its key (0 when unknown).
struct KeyCodeCase {
  const char* name;
  int key;
  Qt::KeyboardModifiers modifiers;
  quint32 xKeyCode;
  std::optional<TZynVirtualKey> expected;
};

void ExpectKeysWithKeyCodes(std::span<const KeyCodeCase> cases) {
  for (const KeyCodeCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VirtualKeyOfQtKey(c.key, c.modifiers, c.xKeyCode), c.expected);
  }
}

TEST(QtKeys, DigitRowKeysAreDigitsWhateverTheLayoutGivesThem) {
  // The X key codes of the digit row are 10 .. 18 for 1 .. 9 and 19 for 0; Qt reports
  // the character the layout puts there.
  const KeyCodeCase cases[] = {
      {"Ctrl+& on the 1 key of a French keyboard", Qt::Key_Ampersand, Qt::ControlModifier, 10,
       0x31},
      {"Ctrl+( on the 5 key of a French keyboard", Qt::Key_ParenLeft, Qt::ControlModifier, 14,
       0x35},
      {"Alt+e acute on the 2 key of a French keyboard", Qt::Key_Eacute, Qt::AltModifier, 11, 0x32},
      {"Shift+= on the 0 key of a German keyboard", Qt::Key_Equal, Qt::ShiftModifier, 19, 0x30},
      {"Shift+5 on a US keyboard", Qt::Key_Percent, Qt::ShiftModifier, 14, 0x35},
      {"plain 9", Qt::Key_9, Qt::NoModifier, 18, 0x39},
      {"the minus key beside the row", Qt::Key_Minus, Qt::NoModifier, 20, 0xBD},
      {"keypad 5", Qt::Key_5, Qt::KeypadModifier, 84, 0x65},
      {"a letter", Qt::Key_A, Qt::ControlModifier, 38, 0x41},
      {"no key code: the US keyboard's digit row", Qt::Key_Ampersand, Qt::ControlModifier, 0, 0x37},
      {"no key code and no US character", Qt::Key_Eacute, Qt::NoModifier, 0, std::nullopt},
  };
  ExpectKeysWithKeyCodes(cases);
}

TEST(QtKeys, LetterKeysOfOtherScriptsAreTheirLatinLetters) {
  // A layout of another script gives its own letter on the key; the key is still the
  // letter key of its place (X key codes of the US letters: Y 29, C 54, Q 24, M 58).
  // Qt gives such a letter as its capital's code point.
  constexpr int cyrillicEn = 0x41D;
  constexpr int cyrillicEs = 0x421;
  constexpr int cyrillicZhe = 0x416;
  const KeyCodeCase cases[] = {
      {"Ctrl+Cyrillic en on the Y key", cyrillicEn, Qt::ControlModifier, 29, 0x59},
      {"Ctrl+Cyrillic es on the C key", cyrillicEs, Qt::ControlModifier, 54, 0x43},
      {"Greek final sigma on the W key", 0x3A3, Qt::NoModifier, 25, 0x57},
      {"a Latin letter follows the layout: A on the Q key of a French keyboard", Qt::Key_A,
       Qt::ControlModifier, 24, 0x41},
      {"a comma on the M key of a French keyboard stays a comma", Qt::Key_Comma, Qt::NoModifier, 58,
       0xBC},
      {"a Latin-1 letter stays without a key", Qt::Key_Odiaeresis, Qt::NoModifier, 47,
       std::nullopt},
      {"Cyrillic beside the letters", cyrillicZhe, Qt::NoModifier, 47, std::nullopt},
      {"Cyrillic without a key code", cyrillicEn, Qt::ControlModifier, 0, std::nullopt},
  };
  ExpectKeysWithKeyCodes(cases);
}

TEST(QtKeys, KeystrokesReachTheProcessorAsCommands) {
  TestApplication();
  KeyProbe probe;
  probe.processor.FindTable("WordStar")->SetActive(true);
  // A click with modifiers presses the modifier keys first, as a user does; alone they
  // translate to nothing, or keep a pending sequence pending.
  QTest::keyClick(&probe, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(&probe, Qt::Key_Q, Qt::ControlModifier);
  QTest::keyClick(&probe, Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(&probe, Qt::Key_ParenRight, Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(&probe, Qt::Key_Backspace, Qt::AltModifier);
  const std::vector<TZynCommand> expected = {ccNoCommand,       ccNoCommand,
                                             ccExtWordLeft,  // Ctrl, Shift, Left
                                             ccNoCommand,       ccPendingSequence,  // Ctrl, Q
                                             ccPendingSequence, ccHome,             // Ctrl, S
                                             ccNoCommand,       ccNoCommand,
                                             ccSetMarker0,  // Ctrl, Shift, ) on the 0 key
                                             ccNoCommand,       ccRestore};  // Alt, Backspace
  EXPECT_EQ(probe.commands, expected);
}

TEST(QtKeys, SystemKeysAreLookedUpWithAltAlone) {
  TestApplication();
  KeyProbe probe;
  probe.processor.ReadTableList(
      {{"Mine",
        true,
        {{TZynCommandEntry{'5', kmAlt, 0, 0, 0}.StoredKey(), ccSetMarker5},
         {TZynCommandEntry{vkTab, kmAlt, 0, 0, 0}.StoredKey(), ccTab},
         {TZynCommandEntry{'Q', kmCtrl, 'S', kmWordStar, 0}.StoredKey(), ccHome}}}});
  // Alt+Ctrl+Shift+5 is Alt+5; Alt+Tab and Alt alone are not translated.
  QTest::keyClick(&probe, Qt::Key_5, Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
  QTest::keyClick(&probe, Qt::Key_Tab, Qt::AltModifier);
  // A key without a virtual key still breaks a pending sequence.
  QTest::keyClick(&probe, Qt::Key_Q, Qt::ControlModifier);
  QTest::keyClick(&probe, Qt::Key_Adiaeresis);
  const std::vector<TZynCommand> expected = {
      ccNoCommand,  ccNoCommand,       ccNoCommand,
      ccSetMarker5,                                        // Alt, Ctrl, Shift, 5
      ccNoCommand,  ccNoCommand,                           // Alt, Tab
      ccNoCommand,  ccPendingSequence, ccBrokenSequence};  // Ctrl, Q, ä
  EXPECT_EQ(probe.commands, expected);
}

}  // namespace

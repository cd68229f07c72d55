// The stored table list as text: keystroke and command names, parse errors that leave
// the processor alone, and the key tables the editor ships.
#include "editor/engine/CommandTableText.h"

#include "editor/engine/Controller.h"
#include "editor/engine/VirtualKeys.h"
#include "editor/engine/ZynExceptions.h"
#include "tests/editor/engine/CommandTablesDump.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace zyn;
using namespace zyn::test;

namespace {

// Checks the text form of the key tables in both directions, then what the shipped file yields
// once it is loaded. The first tests call the name and parse functions without a processor. The
// two tests on unreadable input hand bad text or bad paths to a live processor and compare
// DumpTables before and after, so a half-applied list would show. The ShippedTables fixture reads
// the shipped file into a new controller before each of its tests, so those tests depend on the
// contents of that file as well as on the reader.
TEST(CommandTableText, CommandNamesAreTheirCodes) {
  // The counter is an int because a 16-bit one would wrap from 0xFFFF to 0 and the loop would not
  // end.
  for (int code = 0; code <= 0xFFFF; ++code) {
    const std::string_view name = CommandName(static_cast<TZynCommand>(code));
    // A code without a name gives an empty view and is skipped. The fixed expectations after the
    // loop keep the test from passing if no code had a name.
    if (name.empty()) continue;
    SCOPED_TRACE(std::string(name));
    EXPECT_EQ(CommandByName(name), code);
  }
  EXPECT_EQ(CommandName(ccLeft), "ccLeft");
  EXPECT_EQ(CommandName(75), "ccWordRight");
  EXPECT_EQ(CommandName(76), "");
  EXPECT_EQ(CommandName(ccPendingSequence), "ccPendingSequence");
  // Command names are case-sensitive, unlike keystroke names, where "shift+ctrl+left" is accepted.
  EXPECT_EQ(CommandByName("ccleft"), std::nullopt);
}

TEST(CommandTableText, EveryKeystrokeNameReadsBack) {
  const TZynKeyModifiers modifierSets[] = {kmNone,           kmShift,
                                           kmCtrl,           kmAlt,
                                           kmCtrl | kmShift, kmCtrl | kmShift | kmAlt,
                                           kmWordStar,       kmWordStar | kmCtrl};
  // Key 0 is left out because it is no keystroke: "0x00" is among the rejected texts below. The
  // other 255 keys with 8 modifier sets make 2040 round trips.
  for (int key = 1; key < 256; ++key) {
    for (TZynKeyModifiers m : modifierSets) {
      const std::string name = KeystrokeName(static_cast<TZynVirtualKey>(key), m);
      SCOPED_TRACE(name);
      const auto back = KeystrokeByName(name);
      // Fatal on failure, because the next two lines read through the optional.
      ASSERT_TRUE(back.has_value());
      EXPECT_EQ(back->Key, key);
      EXPECT_EQ(back->Modifiers, m);
    }
  }
  struct Case {
    const char* text;
    TZynVirtualKey key;
    TZynKeyModifiers modifiers;
  };
  // The round trip would pass with any consistent spelling, so these rows pin the spelling itself:
  // case and modifier order do not matter, and a key can be given by its code in hex.
  const Case cases[] = {
      {"Ctrl+Shift+Left", vkLeft, kmCtrl | kmShift},
      {"shift+ctrl+left", vkLeft, kmCtrl | kmShift},
      {"PageUp", vkPrior, 0},
      {"F2", 0x71, 0},
      {"0xBA", 0xBA, 0},
      {"Alt+5", '5', kmAlt},
      {"WordStar+S", 'S', kmWordStar},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto stroke = KeystrokeByName(c.text);
    ASSERT_TRUE(stroke.has_value());
    EXPECT_EQ(stroke->Key, c.key);
    EXPECT_EQ(stroke->Modifiers, c.modifiers);
  }
  // Each text fails for its own reason: no text, no key after the plus, no modifier before it, a
  // modifier given twice, an unknown modifier, a blank inside a key name, digits that are not hex,
  // key code zero, and letters that name no key.
  for (const char* bad :
       {"", "Ctrl+", "+A", "Ctrl+Ctrl+A", "Hyper+A", "Page Up", "0xZZ", "0x00", "AB"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(KeystrokeByName(bad).has_value());
  }
  EXPECT_EQ(KeystrokeName('A', 0x01), "");  // a modifier bit without a name
}

TEST(CommandTableText, ParsesKeysCommandsAndFlags) {
  // The text mixes what the parser has to skip or accept: a comment, an empty line, escaped
  // quotes, one CRLF line end, indentation and runs of blanks between fields.
  const TZynStoredTableList list = ParseTableList(
      "# comment\n"
      "\n"
      "table \"One \\\"two\\\"\" inactive\r\n"
      "  Ctrl+Q WordStar+S   ccHome\n"
      "  key:-2142043055     0\n"
      "  Alt+F4              65535\n"
      "end\n"
      "table \"\" active\n"
      "end\n");
  // A packed key holds the first keystroke in its low 16 bits and the second in its high 16, each
  // with the modifiers in the upper byte. Ctrl+Q is 0x0451 and WordStar+S is 0x8053, together
  // 0x80530451, which is -2142043055 as a signed number. So the first two entries share one key,
  // and the parser keeps both in file order. Alt+F4 alone is 0x0873. Commands 0 and 65535 are the
  // two ends of the accepted range.
  const TZynStoredTableList expected = {
      {"One \"two\"", false, {{-2142043055, ccHome}, {-2142043055, 0}, {0x0873, 65535}}},
      {"", true, {}},
  };
  EXPECT_EQ(list, expected);
}

TEST(CommandTableText, UnreadableTextIsReportedAndKeepsTheTables) {
  struct Case {
    const char* name;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"entry outside a table", "Left ccLeft\n", "Key tables, line 1: key entry outside a table"},
      {"unknown command", "table \"A\" active\nLeft ccLeftish\nend\n",
       "Key tables, line 2: \"ccLeftish\" is neither a command name nor a number from 0 to 65535"},
      {"command too large", "table \"A\" active\nLeft 65536\nend\n",
       "Key tables, line 2: \"65536\" is neither a command name nor a number from 0 to 65535"},
      {"unknown key", "table \"A\" active\n\nCtrl+Lefty ccLeft\nend\n",
       "Key tables, line 3: \"Ctrl+Lefty\" is not a keystroke"},
      {"bad packed key", "table \"A\" active\nkey:2152924241 ccHome\nend\n",
       "Key tables, line 2: \"key:2152924241\" is not a packed key (a signed 32-bit number)"},
      {"missing command", "table \"A\" active\nLeft\nend\n",
       "Key tables, line 2: expected keys and a command"},
      {"too many keys", "table \"A\" active\nCtrl+K 1 2 ccHome\nend\n",
       "Key tables, line 2: expected keys and a command"},
      {"missing end", "table \"A\" active\nLeft ccLeft\n",
       "Key tables, line 1: table \"A\" has no \"end\""},
      {"table inside a table", "table \"A\" active\ntable \"B\" active\nend\n",
       "Key tables, line 2: table \"A\" has no \"end\" before the next table"},
      {"stray end", "end\n", "Key tables, line 1: \"end\" without a table"},
      {"unquoted name", "table A active\nend\n",
       "Key tables, line 1: the table name must be in double quotes"},
      {"open quote", "table \"A active\nend\n",
       "Key tables, line 1: the table name has no closing quote"},
      {"bad escape", "table \"A\\t\" active\nend\n",
       "Key tables, line 1: only \\\", \\\\, \\n and \\r may follow a backslash in a table name"},
      {"backslash at the end", "table \"A\\",
       "Key tables, line 1: the table name has no closing quote"},
      {"bad flag", "table \"A\" on\nend\n",
       "Key tables, line 1: expected \"active\" or \"inactive\" after the table name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TZynCommandProcessor processor;
    const std::string before = DumpTables(processor);
    try {
      ReadTableListText(processor, c.text);
      // Records a failure without leaving the test, so the comparison of the tables still runs for
      // this case.
      ADD_FAILURE() << "no exception";
    } catch (const ECmdProcessorError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
    // Several cases fail only after a valid table line, so this holds only if nothing is applied
    // before the whole text has been parsed.
    EXPECT_EQ(DumpTables(processor), before);
  }
}

TEST(CommandTableText, UnreadableFilesAreReportedAndKeepTheTables) {
  const zyn::test::ScratchDir dir("KeyTables");
  TZynCommandProcessor processor;
  const std::string before = DumpTables(processor);
  const std::string missing = dir / "NoSuchTables.txt";
  try {
    ReadTableListFile(processor, missing);
    ADD_FAILURE() << "no exception";
  } catch (const ECmdProcessorError& e) {
    // The end of the message is the operating system's own error text, so the expected wording is
    // tied to the platform.
    EXPECT_EQ(e.what(),
              "Cannot read the key tables from " + missing + ": No such file or directory");
  }
  const std::string broken = dir / "Broken.txt";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read.
  std::ofstream(broken) << "table \"X\" active\nLeft nothing\nend\n";
  try {
    ReadTableListFile(processor, broken);
    ADD_FAILURE() << "no exception";
  } catch (const ECmdProcessorError& e) {
    // For a file, its path takes the place of "Key tables" at the start of a parse message.
    EXPECT_EQ(
        e.what(),
        broken + ", line 2: \"nothing\" is neither a command name nor a number from 0 to 65535");
  }
  // A directory opens but cannot be read; it must not pass for an empty list of tables.
  const std::string directory = dir / "Tables.d";
  std::filesystem::create_directory(directory);
  try {
    ReadTableListFile(processor, directory);
    ADD_FAILURE() << "no exception";
  } catch (const ECmdProcessorError& e) {
    EXPECT_EQ(e.what(), "Cannot read the key tables from " + directory + ": Is a directory");
  }
  // The same processor went through all three failed reads, so one comparison covers them.
  EXPECT_EQ(DumpTables(processor), before);
}

// The editor's main window reads its shipped tables into the controller it creates.
class ShippedTables : public ::testing::Test {
protected:
  // GoogleTest builds a new fixture for each test, so changes to the controller do not carry over.
  // If the read throws, the test fails before its body runs.
  void SetUp() override {
    ReadTableListFile(controller.EntryCommands(), ShippedKeyTablesPath().string());
  }
  TZynController controller;
};

TEST_F(ShippedTables, HoldExactlyZynEditAndAnEmptyWordStar) {
  const TZynCommandProcessor& processor = controller.EntryCommands();
  ASSERT_EQ(processor.TableCount(), 2);
  EXPECT_EQ(processor.Table(0).TableName(), "ZynEdit");
  EXPECT_TRUE(processor.Table(0).Active());
  EXPECT_EQ(processor.Table(1).TableName(), "WordStar");
  EXPECT_TRUE(processor.Table(1).Active());
  EXPECT_EQ(processor.Table(1).Count(), 0);
  // WordStar is stored as one deleting change for each of the 40 built-in entries.
  const TZynStoredTableList stored = processor.WriteTableList();
  // Fatal, because stored[1] is indexed next.
  ASSERT_EQ(stored.size(), 2u);
  ASSERT_EQ(stored[1].Pairs.size(), 40u);
  for (const TZynStoredPair& pair : stored[1].Pairs) EXPECT_EQ(pair.Command, 0);

  struct Binding {
    TZynVirtualKey key;
    TZynKeyModifiers shift;
    TZynCommand command;
  };
  // The order matters, because the loop at the end compares by index. These 34 bindings, 10 for
  // Ctrl with a digit, 3 more for Ctrl with a letter and 10 for Alt with a digit make the 57
  // entries.
  std::vector<Binding> expected = {
      {0x25, 0x00, 46}, {0x27, 0x00, 55}, {0x25, 0x04, 74}, {0x27, 0x04, 75}, {0x24, 0x00, 42},
      {0x23, 0x00, 16}, {0x2E, 0x00, 10}, {0x08, 0x00, 1},  {0x21, 0x04, 71}, {0x22, 0x04, 2},
      {0x2D, 0x00, 44}, {0x26, 0x00, 73}, {0x28, 0x00, 15}, {0x25, 0x02, 20}, {0x27, 0x02, 23},
      {0x24, 0x02, 19}, {0x23, 0x02, 18}, {0x21, 0x02, 22}, {0x22, 0x02, 21}, {0x26, 0x02, 24},
      {0x28, 0x02, 17}, {0x24, 0x06, 26}, {0x23, 0x06, 27}, {0x21, 0x06, 28}, {0x22, 0x06, 25},
      {0x58, 0x04, 8},  {0x43, 0x04, 6},  {0x2D, 0x02, 51}, {0x56, 0x04, 51}, {0x21, 0x00, 52},
      {0x22, 0x00, 48}, {0x24, 0x04, 31}, {0x23, 0x04, 45}, {0x09, 0x00, 68}};
  // Digit keys and their commands both run in sequence: Ctrl+5 is key 0x35 with command 37, and in
  // the later loop Alt+5 gives command 63.
  for (int d = 0; d < 10; ++d)
    expected.push_back({static_cast<TZynVirtualKey>(0x30 + d), 0x04, TZynCommand(32 + d)});
  expected.insert(expected.end(), {{0x59, 0x04, 13}, {0x55, 0x04, 72}, {0x52, 0x04, 54}});
  for (int d = 0; d < 10; ++d)
    expected.push_back({static_cast<TZynVirtualKey>(0x30 + d), 0x08, TZynCommand(58 + d)});
  const TZynCommandTable& zynEdit = processor.Table(0);
  ASSERT_EQ(zynEdit.Count(), 57);
  for (int i = 0; i < 57; ++i) {
    SCOPED_TRACE("entry " + std::to_string(i + 1));
    // The two zeros are the second key and its modifiers, so each expected entry is a single
    // keystroke.
    const TZynCommandEntry want{expected[i].key, expected[i].shift, 0, 0, expected[i].command};
    EXPECT_EQ(DumpEntry(zynEdit.GetEntry(i)), DumpEntry(want));
  }
}

TEST_F(ShippedTables, TranslateTheApplicationsKeystrokes) {
  TZynCommandProcessor& processor = controller.EntryCommands();
  struct Case {
    const char* keys;
    TZynCommand expected;
  };
  // Modifiers have to match exactly: Left is bound with Ctrl and with Shift, but not with both, so
  // Ctrl+Shift+Left gives no command. One processor serves all the rows, so Ctrl+Q followed by S
  // also shows that no two-key sequence is begun.
  const Case cases[] = {
      {"Ctrl+Shift+Left", ccNoCommand},
      {"Ctrl+Shift+Right", ccNoCommand},
      {"Alt+5", ccSetMarker5},
      {"Ctrl+5", ccGotoMarker5},
      {"Ctrl+Shift+5", ccNoCommand},
      {"Shift", ccNoCommand},
      {"Ctrl+Ctrl", ccNoCommand},
      {"Alt+Alt", ccNoCommand},
      {"Ctrl+Q", ccNoCommand},
      {"S", ccNoCommand},
      {"Ctrl+P", ccNoCommand},
      {"Ctrl+S", ccNoCommand},
      {"Ctrl+Y", ccDelLine},
      {"Ctrl+Z", ccNoCommand},
      {"Ctrl+Shift+PageDown", ccExtBotOfPage},
      {"Tab", ccTab},
      {"Ctrl+Tab", ccNoCommand},
      {"A", ccNoCommand},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto stroke = KeystrokeByName(c.keys);
    ASSERT_TRUE(stroke.has_value());
    // Comparing names instead of codes lets a failure print the commands in readable form.
    EXPECT_EQ(CommandName(processor.TranslateKeyModifiers(stroke->Key, stroke->Modifiers)),
              CommandName(c.expected));
    // No two-key entry and no ccCtrlChar entry is left, so the state never leaves Idle.
    EXPECT_EQ(processor.SequenceState(), TZynCommandProcessor::Idle);
  }
}

TEST_F(ShippedTables, ControllerSharesInsertModeAndTellsItsClients) {
  EXPECT_TRUE(controller.InsertMode());
  controller.SetInsertMode(false);
  EXPECT_FALSE(controller.InsertMode());

  // Clearing the pointer makes a second call visible: the check would then compare the controller
  // with null and fail.
  struct Editor : IZynControllerClient {
    TZynController* controller = nullptr;
    void ControllerDestroyed(TZynController& c) override {
      EXPECT_EQ(&c, controller);
      controller = nullptr;
    }
  } first, second, removed;
  auto own = std::make_unique<TZynController>();
  for (Editor* e : {&first, &second, &removed}) {
    e->controller = own.get();
    own->AddClient(*e);
  }
  // The first client is added a second time and must still be told only once.
  own->AddClient(first);
  own->RemoveClient(removed);
  own.reset();
  EXPECT_EQ(first.controller, nullptr);
  EXPECT_EQ(second.controller, nullptr);
  // A pointer that is still set shows that the removed client was not told. It no longer points to
  // a live controller, so it is compared but not followed.
  EXPECT_NE(removed.controller, nullptr);
}

}  // namespace

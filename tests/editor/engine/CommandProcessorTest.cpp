// Key translation through the built-in tables, table naming, AddCommand and its errors,
// and the stored table list written and read back.
#include "editor/engine/CommandProcessor.h"

#include "editor/engine/BuiltinCommandTables.h"
#include "editor/engine/CommandTableText.h"
#include "editor/engine/VirtualKeys.h"
#include "editor/engine/ZynExceptions.h"
#include "tests/editor/engine/CommandTablesDump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <initializer_list>
#include <new>
#include <random>
#include <vector>

using namespace zyn;
using namespace zyn::test;

// Counts the allocations of the whole program, so that a test can show a stretch of code
// makes none. Replacing the global operators makes GCC pair each inlined new with its
// delete and warn wrongly that malloc and free do not match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Checks how TZynCommandProcessor turns keystrokes into commands and how its tables are named,
// changed, stored and read back. Most translation tests list strokes with the expected command and
// sequence state, and RunStrokes plays them in order on one processor, because a first key can
// leave it waiting for a second. Storage tests compare the tables, or their answers, before and
// after a round trip. This counter is raised by the replaced global operator new, so that one test
// can show translation allocates nothing; it is atomic because allocations may come from more than
// one thread.
std::atomic<long> allocations{0};
}

// malloc may return null for a size of 0, which would look like a failure, so at least one byte is
// requested. The standard operator new[] calls this one, so arrays are counted too.
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// Memory from the operator above comes from malloc and has to go back through free.
void operator delete(void* p) noexcept {
  std::free(p);
}
// Compilers may call this sized form for a delete whose size they know; free needs no size, so it
// is ignored.
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using State = TZynCommandProcessor::TSequenceState;

// One keystroke with the command it must give and the state it must leave. Checking both catches a
// right answer that leaves the processor waiting.
struct Stroke {
  TZynVirtualKey key;
  TZynKeyModifiers modifiers;
  TZynCommand expected;
  State stateAfter;
};

// The strokes of a case build on each other: the state after one is the starting point of the
// next.
struct SequenceCase {
  const char* name;
  std::vector<Stroke> strokes;
};

std::string StrokeText(const Stroke& s) {
  return KeystrokeName(s.key, s.modifiers);
}

// Plays a case and compares commands by name, so that a failure reads as ccHome rather than as a
// number.
void RunStrokes(TZynCommandProcessor& processor, const SequenceCase& c) {
  SCOPED_TRACE(c.name);
  // A case that failed halfway could leave a sequence pending, so each one starts from idle.
  processor.ResetSequence();
  for (std::size_t i = 0; i < c.strokes.size(); ++i) {
    const Stroke& s = c.strokes[i];
    SCOPED_TRACE("stroke " + std::to_string(i + 1) + ": " + StrokeText(s));
    EXPECT_EQ(CommandName(processor.TranslateKeyModifiers(s.key, s.modifiers)),
              CommandName(s.expected));
    EXPECT_EQ(processor.SequenceState(), s.stateAfter);
  }
}

// A processor whose only active table is the built-in "WordStar".
std::unique_ptr<TZynCommandProcessor> WordStarOnly() {
  auto processor = std::make_unique<TZynCommandProcessor>();
  // Grid starts inactive, so turning Default off and WordStar on leaves a single table to answer.
  processor->FindTable("Default")->SetActive(false);
  processor->FindTable("WordStar")->SetActive(true);
  return processor;
}

// The virtual key code of a letter is the character code of its capital.
constexpr TZynVirtualKey Q = 'Q', S = 'S', P = 'P', D = 'D';

TEST(TZynCommandProcessor, StartsWithTheThreeBuiltinTablesIdle) {
  TZynCommandProcessor processor;
  ASSERT_EQ(processor.TableCount(), 3);
  struct Expected {
    const char* name;
    bool active;
    int count;
  };
  // Other tests rely on these sizes: a command added to Default gets index 64, and one added to
  // Grid gets 38.
  const Expected expected[] = {{"Default", true, 64}, {"WordStar", false, 40}, {"Grid", false, 38}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(processor.Table(i).TableName(), expected[i].name);
    EXPECT_EQ(processor.Table(i).Active(), expected[i].active);
    EXPECT_EQ(processor.Table(i).Count(), expected[i].count);
    // The built-in lists are filled in code; an entry left empty would show as key 0.
    for (const TZynCommandEntry& e : processor.Table(i).Entries())
      EXPECT_NE(e.FirstKey, 0) << DumpEntry(e);
  }
  EXPECT_EQ(processor.SequenceState(), TZynCommandProcessor::Idle);
  // Table order and the ends of each list.
  EXPECT_EQ(DumpEntry(processor.Table(0).GetEntry(0)), "Left = ccLeft");
  EXPECT_EQ(DumpEntry(processor.Table(0).GetEntry(43)), "Ctrl+Shift+Z = ccRedo");
  // Index 63 is the last of 64 entries; 39 and 37 below are likewise the ends of their tables.
  EXPECT_EQ(DumpEntry(processor.Table(0).GetEntry(63)), "Ctrl+Shift+9 = ccSetMarker9");
  EXPECT_EQ(DumpEntry(processor.Table(1).GetEntry(10)), "Ctrl+Q WordStar+S = ccHome");
  EXPECT_EQ(DumpEntry(processor.Table(1).GetEntry(39)), "Ctrl+K WordStar+9 = ccSetMarker9");
  EXPECT_EQ(DumpEntry(processor.Table(2).GetEntry(37)), "F2 = ccTableEdit");
  // With three tables, 3 is the first index out of range. Table throws for it, whereas FindTable
  // returns null for an unknown name.
  EXPECT_THROW(processor.Table(3), ETableNotFound);
}

TEST(TZynCommandProcessor, PackedKeyIsStoredAsSignedLittleEndian) {
  const TZynCommandEntry ctrlQThenS{Q, kmCtrl, S, kmWordStar, ccHome};
  // The value is 0x80530451 read as a signed number. From the lowest byte up it holds 0x51 for Q,
  // 0x04 for Ctrl, 0x53 for S and 0x80 for kmWordStar.
  EXPECT_EQ(ctrlQThenS.StoredKey(), -2142043055);
  // The packed key leaves the command out, so it has to be supplied again when an entry is
  // rebuilt.
  EXPECT_EQ(TZynCommandEntry::FromPackedKey(ctrlQThenS.PackedKey(), ccHome), ctrlQThenS);
  EXPECT_EQ((TZynCommandEntry{vkLeft, kmCtrl, 0, 0, ccWordLeft}.StoredKey()), 0x0425);
}

TEST(TZynCommandProcessor, TranslatesThroughTheBuiltinWordStarTable) {
  // A second key stored with kmWordStar matches plain or with Ctrl, but not with Shift, Alt or
  // Ctrl+Shift. Modifier and lock keys pressed alone leave the state as it is, so Ctrl can be let
  // go and pressed again within a sequence. A wrong second key gives ccBrokenSequence, is used up
  // and returns to idle. After ccCtrlChar the next real key gives ccNoCommand even if it is bound,
  // so that Ctrl+Q there starts no sequence.
  const SequenceCase cases[] = {
      {"lone modifiers while idle",
       {{vkShift, kmShift, ccNoCommand, State::Idle},
        {vkControl, kmCtrl, ccNoCommand, State::Idle},
        {vkMenu, kmAlt, ccNoCommand, State::Idle},
        {vkCapital, 0, ccNoCommand, State::Idle}}},
      {"Ctrl+Q, lone modifiers, then S",
       {{Q, kmCtrl, ccPendingSequence, State::AwaitingSecondKey},
        {vkShift, kmShift, ccPendingSequence, State::AwaitingSecondKey},
        {vkControl, kmCtrl, ccPendingSequence, State::AwaitingSecondKey},
        {vkMenu, kmAlt, ccPendingSequence, State::AwaitingSecondKey},
        {vkNumLock, 0, ccPendingSequence, State::AwaitingSecondKey},
        {vkScroll, 0, ccPendingSequence, State::AwaitingSecondKey},
        {S, 0, ccHome, State::Idle}}},
      {"Ctrl+Q then Ctrl+S",
       {{Q, kmCtrl, ccPendingSequence, State::AwaitingSecondKey},
        {S, kmCtrl, ccHome, State::Idle}}},
      {"Ctrl+Q then Shift+S breaks",
       {{Q, kmCtrl, ccPendingSequence, State::AwaitingSecondKey},
        {S, kmShift, ccBrokenSequence, State::Idle},
        {S, kmCtrl, ccLeft, State::Idle}}},
      {"Ctrl+Q then Alt+S breaks",
       {{Q, kmCtrl, ccPendingSequence, State::AwaitingSecondKey},
        {S, kmAlt, ccBrokenSequence, State::Idle}}},
      {"Ctrl+Q then Ctrl+Shift+S breaks",
       {{Q, kmCtrl, ccPendingSequence, State::AwaitingSecondKey},
        {S, kmCtrl | kmShift, ccBrokenSequence, State::Idle}}},
      {"Ctrl+Q then an unbound key breaks",
       {{Q, kmCtrl, ccPendingSequence, State::AwaitingSecondKey},
        {'Z', 0, ccBrokenSequence, State::Idle}}},
      {"Ctrl+Q then D, then Ctrl+Q then 5, then Ctrl+K then Ctrl+0",
       {{Q, kmCtrl, ccPendingSequence, State::AwaitingSecondKey},
        {D, 0, ccEnd, State::Idle},
        {Q, kmCtrl, ccPendingSequence, State::AwaitingSecondKey},
        {'5', 0, ccGotoMarker5, State::Idle},
        {'K', kmCtrl, ccPendingSequence, State::AwaitingSecondKey},
        {'0', kmCtrl, ccSetMarker0, State::Idle}}},
      {"Ctrl+P then any key passes untranslated",
       {{P, kmCtrl, ccCtrlChar, State::LiteralNextKey},
        {vkShift, kmShift, ccNoCommand, State::LiteralNextKey},
        {Q, kmCtrl, ccNoCommand, State::Idle},
        {S, kmCtrl, ccLeft, State::Idle}}},
      {"Ctrl+P then Ctrl+P",
       {{P, kmCtrl, ccCtrlChar, State::LiteralNextKey},
        {P, kmCtrl, ccNoCommand, State::Idle},
        {P, kmCtrl, ccCtrlChar, State::LiteralNextKey}}},
      {"single Ctrl keys and unbound keys",
       {{S, kmCtrl, ccLeft, State::Idle},
        {'H', kmCtrl, ccBack, State::Idle},
        {S, 0, ccNoCommand, State::Idle},
        {S, kmCtrl | kmShift, ccNoCommand, State::Idle}}},
  };
  // The cases share one processor, since translating changes its sequence state but not its
  // tables.
  const auto processor = WordStarOnly();
  for (const SequenceCase& c : cases) RunStrokes(*processor, c);
}

TEST(TZynCommandProcessor, TablesAnswerInListOrder) {
  TZynCommandProcessor processor;
  processor.FindTable("WordStar")->SetActive(true);
  // Ctrl+X gets its answer from the first table that binds it, and Ctrl+Q still starts a WordStar
  // sequence with both tables active. Left as the second key breaks that sequence instead of being
  // looked up as a plain key; pressed again from idle it gives ccLeft.
  const SequenceCase c{"Default before WordStar",
                       {{'X', kmCtrl, ccCut, State::Idle},
                        {'E', kmCtrl, ccUp, State::Idle},
                        {Q, kmCtrl, ccPendingSequence, State::AwaitingSecondKey},
                        {vkLeft, 0, ccBrokenSequence, State::Idle},
                        {vkLeft, 0, ccLeft, State::Idle}}};
  RunStrokes(processor, c);
}

TEST(TZynCommandProcessor, EntryBoundToNoneActsAsUnbound) {
  // Function key codes follow one another, so four past F1 is F5.
  const TZynVirtualKey f5 = vkF1 + 4;
  TZynCommandProcessor processor;
  // Without the built-in tables, the answers can come only from the two tables added below.
  processor.Clear();
  auto first = std::make_unique<TZynCommandTable>("First");
  // Both tables bind the same keys, and the first binds them to ccNone, so each answer shows
  // whether the search went on to the second table.
  first->AddEntry({f5, kmNone, 0, 0, ccNone});
  first->AddEntry({Q, kmCtrl, S, kmWordStar, ccNone});
  processor.AddTable(std::move(first));
  auto second = std::make_unique<TZynCommandTable>("Second");
  second->AddEntry({f5, kmNone, 0, 0, ccUndo});
  second->AddEntry({Q, kmCtrl, S, kmWordStar, ccHome});
  processor.AddTable(std::move(second));
  const SequenceCase cases[] = {
      {"a later table answers a key bound to nothing", {{f5, 0, ccUndo, State::Idle}}},
      // The ccNone match ends the sequence, and the second table is asked about S alone.
      {"a sequence bound to nothing ends idle",
       {{Q, kmCtrl, ccPendingSequence, State::AwaitingSecondKey},
        {S, 0, ccNoCommand, State::Idle}}},
  };
  for (const SequenceCase& c : cases) RunStrokes(processor, c);
  // With no other table to ask, the caller gets ccNoCommand and not the ccNone stored in the
  // entry.
  processor.Table(1).SetActive(false);
  RunStrokes(processor, {"only the table with ccNone active", {{f5, 0, ccNoCommand, State::Idle}}});
}

TEST(TZynCommandProcessor, SequenceEndingInCtrlCharPassesTheNextKey) {
  const auto processor = WordStarOnly();
  // P is stored with kmWordStar, so the stroke Ctrl+P below completes the sequence as well as a
  // plain P would.
  processor->AddCommand("WordStar", {'K', kmCtrl, P, kmWordStar, ccCtrlChar});
  // The first Ctrl+S is passed over because the sequence ended in ccCtrlChar; the second is
  // translated again and gives ccLeft.
  RunStrokes(*processor, {"Ctrl+K then P, then Ctrl+S twice",
                          {{'K', kmCtrl, ccPendingSequence, State::AwaitingSecondKey},
                           {P, kmCtrl, ccCtrlChar, State::LiteralNextKey},
                           {S, kmCtrl, ccNoCommand, State::Idle},
                           {S, kmCtrl, ccLeft, State::Idle}}});
}

TEST(TZynCommandProcessor, TranslationAllocatesNothing) {
  const auto processor = WordStarOnly();
  processor->FindTable("Default")->SetActive(true);
  // Building the processor and its tables allocates, so the count is taken after the setup.
  const long before = allocations.load();
  // The strokes include a two-key sequence with a lone modifier in between and use three ways of
  // asking for a translation. No assertion stands inside the loop, since gtest could allocate and
  // spoil the count.
  for (int i = 0; i < 100; ++i) {
    processor->TranslateKeyModifiers(Q, kmCtrl);
    processor->TranslateKeyModifiers(vkShift, kmShift);
    processor->TranslateKeyModifiers(S, 0);
    processor->TranslateKeyModifiers(P, kmCtrl);
    processor->TranslateKeyModifiers('A', 0);
    processor->TranslateKeyShift(vkLeft, ssCtrl | ssShift);
    processor->TranslateKey(vkF1);
  }
  EXPECT_EQ(allocations.load(), before);
}

TEST(TZynCommandProcessor, AddTableGivesUniqueNames) {
  struct Case {
    const char* name;
    std::vector<const char*> added;
    std::vector<const char*> expected;  // the names of the added tables, after adding
  };
  // A name already in use, in any letter case, loses its trailing digits and gets the lowest free
  // number: a second Notes7 becomes Notes1. The same happens when the name without its digits is
  // taken, so Notes7 after Notes also becomes Notes1. At least one character is kept, so a second
  // "1" turns into "11".
  const Case cases[] = {
      {"Default twice", {"Default"}, {"Default1"}},
      {"Default then Default1", {"Default", "Default1"}, {"Default1", "Default2"}},
      {"default in other case", {"DEFAULT"}, {"DEFAULT1"}},
      {"Notes7 where no Notes exists", {"Notes7"}, {"Notes7"}},
      {"Notes7 after Notes", {"Notes", "Notes7"}, {"Notes", "Notes1"}},
      {"a second Notes7 is numbered too", {"Notes7", "Notes7"}, {"Notes7", "Notes1"}},
      {"digits only keep one character", {"123", "1", "1"}, {"123", "1", "11"}},
      {"Grid9 with Grid present", {"Grid9"}, {"Grid1"}},
      {"new tables", {"", ""}, {"(Unknown)", "(Unknown)1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TZynCommandProcessor processor;
    for (const char* name : c.added) {
      // An empty string in the case table asks for a table built without a name, which calls
      // itself (Unknown).
      auto table = *name != '\0' ? std::make_unique<TZynCommandTable>(name)
                                 : std::make_unique<TZynCommandTable>();
      // AddTable appends, so the index it returns is that of the last table.
      const int index = processor.AddTable(std::move(table));
      EXPECT_EQ(index, processor.TableCount() - 1);
    }
    // The three built-in tables come first, so the added ones start at index 3.
    ASSERT_EQ(processor.TableCount(), 3 + static_cast<int>(c.added.size()));
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_EQ(processor.Table(3 + static_cast<int>(i)).TableName(), c.expected[i]);
  }
}

TEST(TZynCommandProcessor, AddCommandRefusesUnknownTablesAndBoundKeys) {
  TZynCommandProcessor processor;
  // The dump is compared after both refusals, to show that a failed AddCommand leaves the tables
  // unchanged.
  const std::string before = DumpTables(processor);
  try {
    processor.AddCommand("Nowhere", {vkF1, 0, 0, 0, ccUndo});
    FAIL() << "no exception";
  } catch (const ETableNotFound& e) {
    EXPECT_STREQ(e.what(), "Command table not found or command table index out of range");
  }
  // The lower-case name must still find Default; otherwise ETableNotFound would be thrown here and
  // this catch would not take it.
  try {
    // Ctrl+Left is bound in "Default"; another command for the same keys is a duplicate.
    processor.AddCommand("default", {vkLeft, kmCtrl, 0, 0, ccHome});
    FAIL() << "no exception";
  } catch (const EDuplicateCommand& e) {
    EXPECT_STREQ(e.what(), "Duplicate command found while adding a new command to the table");
  }
  EXPECT_EQ(DumpTables(processor), before);
  // Same first key with a second key is other keys.
  EXPECT_EQ(processor.AddCommand("Default", {vkLeft, kmCtrl, 'A', 0, ccHome}), 64);
  // An inactive table accepts commands too, and the new entry goes to the end.
  EXPECT_EQ(processor.AddCommand("Grid", {vkF1, 0, 0, 0, ccUserFirst}), 38);
}

TEST(TZynCommandProcessor, TranslateKeyTakesModifiersFromTheKeyboard) {
  // Stands in for the real keyboard: the test sets held, and the processor reads it through the
  // interface.
  struct FakeKeyboard : IZynKeyboardState {
    TZynShiftState held = 0;
    TZynShiftState ShiftState() const override { return held; }
  } keyboard;
  TZynCommandProcessor processor;
  EXPECT_EQ(processor.TranslateKey(vkLeft), ccLeft);  // no keyboard state: no modifiers
  // The processor asks this object during each TranslateKey call, so changing held later is
  // enough. The object is declared before the processor and thus outlives it.
  processor.SetKeyboardState(&keyboard);
  struct Case {
    TZynShiftState held;
    std::uint16_t key;
    TZynCommand expected;
  };
  // Modifiers must match exactly: Alt+Back is bound, but adding Shift leaves it without a command.
  const Case cases[] = {
      {0, vkLeft, ccLeft},
      {ssShift, vkLeft, ccExtendLeft},
      {ssCtrl, vkLeft, ccWordLeft},
      {ssCtrl | ssShift, vkLeft, ccExtWordLeft},
      {ssAlt, vkBack, ccRestore},
      {ssAlt | ssShift, vkBack, ccNoCommand},
      // Only the low eight bits of the key code count.
      {0, 0x100 | vkLeft, ccLeft},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KeystrokeName(static_cast<TZynVirtualKey>(c.key),
                               TZynCommandProcessor::ModifiersOfShiftState(c.held)));
    keyboard.held = c.held;
    EXPECT_EQ(processor.TranslateKey(c.key), c.expected);
    // Passing the same shift state directly must give the answer found through the keyboard
    // object.
    EXPECT_EQ(processor.TranslateKeyShift(c.key, c.held), c.expected);
  }
  processor.SetKeyboardState(nullptr);
}

// Processors in several states, each written and read back into a fresh processor.
TEST(TZynCommandProcessor, WriteThenReadGivesTheSameTables) {
  struct Case {
    const char* name;
    // Changes a fresh processor into the state to be stored; the first case leaves it as built.
    void (*prepare)(TZynCommandProcessor&);
  };
  const Case cases[] = {
      {"built-in tables", [](TZynCommandProcessor&) {}},
      {"built-in tables changed",
       [](TZynCommandProcessor& p) {
         TZynCommandTable& def = *p.FindTable("Default");
         def.DeleteEntry(0);                                    // Left gone
         // Deleting Left moved the other entries up by one, so Right is now at index 0.
         def.ReplaceEntry(0, {vkRight, 0, 0, 0, ccWordRight});  // Right rebound
         def.AddEntry({vkF1 + 4, kmAlt, 0, 0, 300});            // a user command
         def.AddEntry({vkF1 + 5, 0, 0, 0, ccNone});             // bound to nothing
         p.FindTable("WordStar")->SetActive(true);
         // An unchanged built-in table is stored with an empty list of changes, so an emptied one
         // must store its deletions or it would come back full.
         p.FindTable("Grid")->Clear();
         p.FindTable("Grid")->SetActive(true);
       }},
      {"tables of other names with duplicates",
       [](TZynCommandProcessor& p) {
         p.Clear();
         // Quotes, a backslash and a line break in the name test the escaping in the text form.
         auto t = std::make_unique<TZynCommandTable>("Mine \"quoted\" \\ name\r\non two lines");
         t->AddEntry({'A', kmCtrl, 0, 0, ccHome});
         // AddEntry accepts keys that are already bound, unlike AddCommand, so this table really
         // holds a duplicate.
         t->AddEntry({'A', kmCtrl, 0, 0, ccEnd});
         t->AddEntry({0x00, 0x41, 0xBA, 0x03, 1000});  // keys without names
         t->SetActive(false);
         p.AddTable(std::move(t));
         p.AddTable(std::make_unique<TZynCommandTable>("Empty"));
       }},
      {"the shipped tables",
       [](TZynCommandProcessor& p) { ReadTableListFile(p, ShippedKeyTablesPath().string()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TZynCommandProcessor original;
    c.prepare(original);
    const TZynStoredTableList stored = original.WriteTableList();

    // The first round trip uses the stored structure alone, so a failure here does not lie in the
    // text form.
    TZynCommandProcessor copy;
    copy.ReadTableList(stored);
    EXPECT_EQ(DumpTables(copy), DumpTables(original));

    // The second round trip goes through text. Parsing that text must also give back the stored
    // list itself, not just tables that look alike.
    TZynCommandProcessor fromText;
    ReadTableListText(fromText, FormatTableList(stored));
    EXPECT_EQ(DumpTables(fromText), DumpTables(original));
    EXPECT_EQ(ParseTableList(FormatTableList(stored)), stored);
  }
}

TEST(TZynCommandProcessor, WritesBuiltinTablesAsChanges) {
  TZynCommandProcessor processor;
  TZynCommandTable& def = *processor.FindTable("Default");
  // IndexOfKey goes by the keys, so the command in the searched entry can be left at 0.
  def.DeleteEntry(def.IndexOfKey({vkTab, kmCtrl, 0, 0, 0}));
  def.ReplaceEntry(def.IndexOfKey({'Z', kmCtrl, 0, 0, 0}), {'Z', kmCtrl, 0, 0, ccRedo});
  def.AddEntry({vkF1, 0, 0, 0, ccUserFirst});
  const TZynStoredTableList stored = processor.WriteTableList();
  ASSERT_EQ(stored.size(), 3u);
  // A deletion is stored as the key with command 0, a replacement as the key with its new command,
  // and an addition in the same form. The 61 or so untouched entries need no record, and the table
  // keeps its active flag beside the changes.
  const TZynStoredTable expected{"Default",
                                 true,
                                 {{TZynCommandEntry{vkTab, kmCtrl, 0, 0, 0}.StoredKey(), 0},
                                  {TZynCommandEntry{'Z', kmCtrl, 0, 0, 0}.StoredKey(), ccRedo},
                                  {TZynCommandEntry{vkF1, 0, 0, 0, 0}.StoredKey(), ccUserFirst}}};
  EXPECT_EQ(stored[0], expected);
  EXPECT_EQ(stored[1], (TZynStoredTable{"WordStar", false, {}}));
  EXPECT_EQ(stored[2], (TZynStoredTable{"Grid", false, {}}));
}

TEST(TZynCommandProcessor, ReadsChangesAgainstBuiltinTablesInAnyLetterCase) {
  const TZynCommandEntry ctrlS{S, kmCtrl, 0, 0, 0};
  const TZynCommandEntry ctrlQThenS{Q, kmCtrl, S, kmWordStar, 0};
  const TZynCommandEntry ctrlJ{'J', kmCtrl, 0, 0, 0};
  TZynCommandProcessor processor;
  // The name matches the built-in WordStar table in any letter case but keeps the stored spelling.
  // The changes are applied in order, which lets the second Ctrl+J replace the entry that the
  // first one appended.
  processor.ReadTableList({{"wordSTAR",
                            true,
                            {{ctrlS.StoredKey(), 0},                 // deleted
                             {ctrlQThenS.StoredKey(), ccFirstPage},  // replaced
                             {ctrlJ.StoredKey(), 0},                 // appended, bound to nothing
                             {ctrlJ.StoredKey(), ccUndo}}}});        // then replaced
  ASSERT_EQ(processor.TableCount(), 1);
  const TZynCommandTable& table = processor.Table(0);
  EXPECT_EQ(table.TableName(), "wordSTAR");
  // The 40 built-in entries lose Ctrl+S and gain Ctrl+J once, which makes 40 again.
  EXPECT_EQ(table.Count(), 40);
  EXPECT_EQ(table.IndexOfKey(ctrlS), -1);
  // This entry is at index 10 in the built-in table; it moved up when Ctrl+S before it was
  // deleted, and replacing its command kept its place.
  EXPECT_EQ(DumpEntry(table.GetEntry(9)), "Ctrl+Q WordStar+S = ccFirstPage");
  EXPECT_EQ(DumpEntry(table.GetEntry(39)), "Ctrl+J = ccUndo");
  // Reading replaces the whole set of tables, so a built-in table that the list does not name is
  // gone afterwards.
  EXPECT_EQ(processor.FindTable("Default"), nullptr);
}

TEST(TZynCommandProcessor, StoredChangeToNoneForUnboundKeysTranslatesAsUnbound) {
  const TZynCommandEntry f5{vkF1 + 4, 0, 0, 0, 0};
  TZynCommandProcessor processor;
  processor.ReadTableList(
      {{"Default", true, {{f5.StoredKey(), 0}}}, {"Extra", true, {{f5.StoredKey(), ccUndo}}}});
  // Command 0 deletes a key that the built-in table has, but F5 is not among its 64 entries, so it
  // is appended as an entry bound to nothing.
  EXPECT_EQ(processor.Table(0).Count(), 65);
  EXPECT_EQ(processor.Table(0).GetEntry(64), f5);
  // The ccNone entry matches but answers nothing, so the next table decides.
  EXPECT_EQ(processor.TranslateKeyModifiers(f5.FirstKey, 0), ccUndo);
  processor.Table(1).SetActive(false);
  EXPECT_EQ(processor.TranslateKeyModifiers(f5.FirstKey, 0), ccNoCommand);
}

TEST(TZynCommandProcessor, StoredDuplicatesInOtherTablesAreKeptAndTheFirstWins) {
  const TZynCommandEntry ctrlA{'A', kmCtrl, 0, 0, 0};
  TZynCommandProcessor processor;
  // Mine is no built-in name, so its pairs are the entries themselves and not changes to apply; a
  // repeated key is therefore kept. The value 0x41 is A without modifiers.
  processor.ReadTableList(
      {{"Mine", true, {{ctrlA.StoredKey(), ccHome}, {ctrlA.StoredKey(), ccEnd}, {0x41, 999}}}});
  ASSERT_EQ(processor.Table(0).Count(), 3);
  // Entries are searched from the start, so ccEnd in the second one is not reached.
  EXPECT_EQ(processor.TranslateKeyModifiers('A', kmCtrl), ccHome);
  EXPECT_EQ(processor.TranslateKeyModifiers('A', 0), 999);
}

TEST(TZynCommandProcessor, ReadingKeepsTheSequenceState) {
  const auto processor = WordStarOnly();
  EXPECT_EQ(processor->TranslateKeyModifiers(Q, kmCtrl), ccPendingSequence);
  // The tables are rebuilt between the two strokes, yet the pending Ctrl+Q must survive so that S
  // still completes ccHome.
  processor->ReadTableList(processor->WriteTableList());
  EXPECT_EQ(processor->SequenceState(), TZynCommandProcessor::AwaitingSecondKey);
  EXPECT_EQ(processor->TranslateKeyModifiers(S, 0), ccHome);
}

// Random edits of the kind a table editor makes (keys kept unique per table, commands of
// replaced entries not 0), then the stored list read back: every keystroke and every
// pair of keystrokes must translate as before.
TEST(TZynCommandProcessor, RandomEditsSurviveWriteAndRead) {
  // A small set of keys makes random entries collide often and keeps the later check of stroke
  // pairs affordable: 11 keys with 5 modifier sets give 55 strokes.
  const TZynVirtualKey keys[] = {vkLeft, vkHome, vkTab, Q, S, 'K', '0', '5', P, 'Z', vkF1 + 1};
  const TZynKeyModifiers modifiers[] = {kmNone, kmCtrl, kmShift, kmAlt, kmCtrl | kmShift};
  std::vector<std::pair<TZynVirtualKey, TZynKeyModifiers>> strokes;
  for (TZynVirtualKey k : keys)
    for (TZynKeyModifiers m : modifiers) strokes.emplace_back(k, m);

  // The fixed seed makes a failing round repeatable.
  std::mt19937 random(20261220);
  // Gives a number from 0 to count - 1. The count must be at least 1, which is why the edits below
  // test for an empty table first.
  auto pick = [&random](int count) {
    return std::uniform_int_distribution<int>(0, count - 1)(random);
  };
  // Builds an entry with a command from 1 to 300, leaving out 0 because in a stored built-in table
  // that would read as a deletion. About one entry in three gets a second key, and half of those
  // use kmWordStar.
  auto randomEntry = [&] {
    TZynCommandEntry e{keys[pick(std::size(keys))], modifiers[pick(std::size(modifiers))], 0, 0,
                       static_cast<TZynCommand>(1 + pick(300))};
    if (pick(3) == 0) {
      e.SecondKey = keys[pick(std::size(keys))];
      e.SecondShift = pick(2) == 0 ? kmWordStar : modifiers[pick(std::size(modifiers))];
    }
    // Makes sure that ccCtrlChar, which changes how the next key is treated, turns up often
    // enough.
    if (pick(10) == 0) e.Command = ccCtrlChar;
    return e;
  };

  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TZynCommandProcessor original;
    // About half the rounds add a table that is not built in, so storing whole entries is tested
    // beside storing changes.
    if (pick(2) == 0) original.AddTable(std::make_unique<TZynCommandTable>("Mine"));
    for (int edit = 0; edit < 30; ++edit) {
      TZynCommandTable& table = original.Table(pick(original.TableCount()));
      switch (pick(4)) {
        case 0:
          if (table.Count() > 0) table.DeleteEntry(pick(table.Count()));
          break;
        case 1:
          if (table.Count() > 0) {
            const int i = pick(table.Count());
            TZynCommandEntry e = table.GetEntry(i);
            // Only the command changes here; the keys stay, so they remain unique within the
            // table.
            e.Command = static_cast<TZynCommand>(1 + pick(300));
            table.ReplaceEntry(i, e);
          }
          break;
        // AddCommand refuses keys that the table already binds, which keeps them unique; a refused
        // entry is simply dropped.
        case 2: try { original.AddCommand(table.TableName(), randomEntry());
          } catch (const EDuplicateCommand&) {}
          break;
        case 3: table.SetActive(!table.Active()); break;
      }
    }
    TZynCommandProcessor copy;
    ReadTableListText(copy, FormatTableList(original.WriteTableList()));
    for (const auto& [k1, m1] : strokes) {
      // Both processors start from idle for each first stroke, since the one before may have left
      // a sequence pending.
      original.ResetSequence();
      copy.ResetSequence();
      const TZynCommand first = original.TranslateKeyModifiers(k1, m1);
      ASSERT_EQ(copy.TranslateKeyModifiers(k1, m1), first) << KeystrokeName(k1, m1);
      // A stroke that ends idle carries nothing over, so a second one would repeat a check made on
      // single strokes.
      if (original.SequenceState() == State::Idle) continue;
      for (const auto& [k2, m2] : strokes) {
        TZynCommandProcessor* both[] = {&original, &copy};
        TZynCommand answers[2];
        for (int i = 0; i < 2; ++i) {
          // A second stroke usually ends the sequence, so each pair is replayed from idle with its
          // first stroke.
          both[i]->ResetSequence();
          both[i]->TranslateKeyModifiers(k1, m1);
          answers[i] = both[i]->TranslateKeyModifiers(k2, m2);
        }
        ASSERT_EQ(answers[1], answers[0])
            << KeystrokeName(k1, m1) << " then " << KeystrokeName(k2, m2);
      }
    }
  }
}

}  // namespace

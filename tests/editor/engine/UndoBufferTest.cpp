// Tests of the undo buffer and of undo and redo through the paragraph list.
#include "editor/engine/UndoBuffer.h"

#include "editor/engine/ParaList.h"

#include "TextStoreSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace zyn;
using namespace zyn::test;

namespace {

// Edits go through a TParaList, then its TUndoBuffer is read for record counts, free bytes and
// kept data, and Undo and Redo show whether the text comes back. A record takes 16 bytes plus its
// data, from which block sizes and expected counts are worked out. One test drives a TUndoBuffer
// directly. Type sends one character per call and moves pos behind it, so that the next one can
// grow the same record; a failed ASSERT in it leaves just this helper, not the calling test.
void Type(TParaList& list, std::int32_t para, std::int32_t& pos, const std::string& text) {
  for (char c : text) {
    ASSERT_EQ(list.InsertChars(nullptr, para, pos, &c, 1), oeOk);
    ++pos;
  }
}

TEST(TUndoBuffer, TypingPastAFullBlockDropsTheRecordThenStartsAgain) {
  auto list = MakeList("", false, 80, 8192);
  TUndoBuffer& undo = list->UndoBuffer();
  std::int32_t pos = 1;
  // 16 bytes of header and 8176 of text make exactly 8192, so the record has no byte left to grow
  // into.
  Type(*list, 1, pos, std::string(8192 - 16, 'a'));
  EXPECT_EQ(undo.UndoCount(), 1);
  EXPECT_EQ(undo.FreeBytes(), 0) << "the single growing record fills the block";
  Type(*list, 1, pos, "b");
  EXPECT_EQ(undo.UndoCount(), 0) << "the next character discards it and is itself not recorded";
  Type(*list, 1, pos, "cde");
  EXPECT_EQ(undo.UndoCount(), 1);
  // The new record holds "cde" alone: 16 + 3 bytes are taken and 8173 stay free.
  EXPECT_EQ(undo.FreeBytes(), 8192 - 16 - 3);
  std::int32_t para = 0;
  std::int32_t at = 0;
  list->Undo(nullptr, para, at);
  EXPECT_EQ(Text(*list), std::string(8192 - 16, 'a') + "b")
      << "undo reaches back only to the new record";
  EXPECT_EQ(undo.UndoCount(), 0);
  EXPECT_EQ(list->Check(), "");
}

// "xy" becomes "xabcdy" with pos at 6, and the backspaces then delete at 5, 4 and 3, taking d, c
// and b. The change from inserting to deleting has to open a second record.
TEST(TUndoBuffer, TypingThenBackspaceGiveOneRecordEach) {
  auto list = MakeList("xy");
  std::int32_t pos = 2;
  Type(*list, 1, pos, "abcd");
  for (int k = 0; k < 3; ++k) {
    --pos;
    list->DeleteChars(nullptr, 1, pos, 1);
  }
  EXPECT_EQ(Text(*list), "xay");
  TUndoBuffer& undo = list->UndoBuffer();
  ASSERT_EQ(undo.UndoCount(), 2);
  // Records come off newest first, so the deletion is popped before the typing.
  const TUndoRecord deleted = undo.PopUndo();
  EXPECT_EQ(deleted.Kind, ukDeleteChars);
  EXPECT_EQ(deleted.Pos, 3) << "the leftmost deleted position";
  // The bytes were deleted in the order d, c, b but are kept in text order, so that one insertion
  // at Pos puts them back. Len gives their extent.
  EXPECT_EQ(std::string(deleted.Data, deleted.Len), "bcd");
  const TUndoRecord typed = undo.PopUndo();
  EXPECT_EQ(typed.Kind, ukInsertChars);
  EXPECT_EQ(typed.Pos, 2);
  EXPECT_EQ(std::string(typed.Data, typed.Len), "abcd");
}

TEST(TUndoBuffer, MergesOnlyContinuingChanges) {
  struct Case {
    const char* name;
    // The second position refers to the text after the first edit. Deleting at 2 and again at 2
    // takes b and then c, while 3 and then 2 takes c and then b; both remove one unbroken run.
    int first, second;  // positions of two edits of one byte
    bool insert;
    std::uint16_t records;
  };
  const Case cases[] = {
      {"typing on", 1, 2, true, 1},           {"typing elsewhere", 1, 4, true, 2},
      {"deleting forwards", 2, 2, false, 1},  {"deleting backwards", 3, 2, false, 1},
      {"deleting elsewhere", 2, 4, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = MakeList("abcdef");
    for (int pos : {c.first, c.second}) {
      if (c.insert)
        ASSERT_EQ(list->InsertChars(nullptr, 1, pos, "x", 1), oeOk);
      else
        list->DeleteChars(nullptr, 1, pos, 1);
    }
    // The count shows whether the edits merged; the undo loop below then shows that merged and
    // separate records alike lead back to the starting text.
    EXPECT_EQ(list->UndoBuffer().UndoCount(), c.records);
    std::int32_t para = 0;
    std::int32_t pos = 0;
    while (list->UndoBuffer().UndoCount() > 0) list->Undo(nullptr, para, pos);
    EXPECT_EQ(Text(*list), "abcdef");
  }
}

// Three overwrites at 2, 3 and 4 each begin where the last new text ended, so a single Undo has to
// bring back "bcd" in place of "XXX".
TEST(TUndoBuffer, OverwritingOnMergesIntoOneReplaceRecord) {
  auto list = MakeList("abcdef");
  for (int pos = 2; pos <= 4; ++pos)
    ASSERT_EQ(list->ReplaceChars(nullptr, 1, pos, 1, "X", 1), oeOk);
  EXPECT_EQ(Text(*list), "aXXXef");
  EXPECT_EQ(list->UndoBuffer().UndoCount(), 1);
  std::int32_t para = 0;
  std::int32_t pos = 0;
  list->Undo(nullptr, para, pos);
  EXPECT_EQ(Text(*list), "abcdef");
  list->Redo(nullptr, para, pos);
  EXPECT_EQ(Text(*list), "aXXXef");
  // Redo leaves the caret behind the new text: it starts at 2 and is 3 long, giving 5.
  EXPECT_EQ(pos, 5);
}

// A replacement that starts at the beginning of the previous new text stays a record of its own,
// even though it touches the same characters. Merging needs a start right behind that text.
TEST(TUndoBuffer, ReplacementsMergeOnlyBehindTheNewText) {
  auto list = MakeList("abcdef");
  ASSERT_EQ(list->ReplaceChars(nullptr, 1, 2, 0, "xyz", 3), oeOk);  // "axyzbcdef"
  ASSERT_EQ(list->ReplaceChars(nullptr, 1, 2, 3, "Q", 1), oeOk);    // overwrites its own new text
  EXPECT_EQ(Text(*list), "aQbcdef");
  EXPECT_EQ(list->UndoBuffer().UndoCount(), 2);
  // "bc" at 3 gives way to "RS", making "aQRSdef". The second record grows to cover both steps, so
  // the first Undo swaps "QRS" for "xyzbc" at once.
  ASSERT_EQ(list->ReplaceChars(nullptr, 1, 3, 2, "RS", 2), oeOk);  // goes on behind it
  EXPECT_EQ(list->UndoBuffer().UndoCount(), 2);
  std::int32_t para = 0;
  std::int32_t pos = 0;
  list->Undo(nullptr, para, pos);
  EXPECT_EQ(Text(*list), "axyzbcdef");
  list->Undo(nullptr, para, pos);
  EXPECT_EQ(Text(*list), "abcdef");
}

// After the Undo the deletion of "a" waits on the redo side. It was made on a text that the
// insertion of "z" changes, so it can't be replayed any more and must go, leaving the records for
// "d" and "z".
TEST(TUndoBuffer, NewChangeAfterUndoDiscardsRedo) {
  auto list = MakeList("abc");
  ASSERT_EQ(list->InsertChars(nullptr, 1, 4, "d", 1), oeOk);
  list->DeleteChars(nullptr, 1, 1, 1);
  std::int32_t para = 0;
  std::int32_t pos = 0;
  list->Undo(nullptr, para, pos);
  EXPECT_EQ(list->UndoBuffer().RedoCount(), 1);
  ASSERT_EQ(list->InsertChars(nullptr, 1, 1, "z", 1), oeOk);
  EXPECT_EQ(list->UndoBuffer().RedoCount(), 0);
  EXPECT_EQ(list->UndoBuffer().UndoCount(), 2);
  EXPECT_EQ(list->Check(), "");
}

TEST(TUndoBuffer, UndoAndRedoOfAParagraphDeletionKeepTheSameParagraph) {
  auto list = MakeList("one\naaaa bbbb cccc\nthree");
  // The address is kept to show that the history holds the removed node itself and hands that one
  // back, not a new node with equal text.
  TParaNode* node = list->GetPara(2);
  list->DeleteParagraph(nullptr, 2);
  // Both settings change while the paragraph is out of the list, so its line table is stale when
  // it returns. At column 10 "aaaa bbbb " fills a line with its blank and "cccc" goes to the next.
  list->SetWordWrap(true);
  list->SetWrapColumn(10);
  std::int32_t para = 0;
  std::int32_t pos = 0;
  list->Undo(nullptr, para, pos);
  EXPECT_EQ(list->GetPara(2), node);
  EXPECT_EQ(Dump(*list), "one\naaaa bbbb |cccc\nthree") << "re-wrapped with the current settings";
  EXPECT_EQ(list->Check(), "");
  list->Redo(nullptr, para, pos);
  EXPECT_EQ(Text(*list), "one\nthree");
  list->Undo(nullptr, para, pos);
  // The node has now gone from list to history and back twice, so ownership has to pass cleanly in
  // Redo as well as in Undo.
  EXPECT_EQ(list->GetPara(2), node);
  EXPECT_EQ(list->Check(), "");
  // The last paragraph goes back at the end of the chain.
  list->DeleteParagraph(nullptr, 3);
  list->Undo(nullptr, para, pos);
  EXPECT_EQ(Text(*list), "one\naaaa bbbb cccc\nthree");
  EXPECT_EQ(list->Check(), "");
}

TEST(TUndoBuffer, ModifiedIsRestoredAcrossASave) {
  auto list = MakeList("abc");
  std::int32_t para = 0;
  std::int32_t pos = 0;
  // Save, type one character, undo it: not modified.
  ASSERT_EQ(list->InsertChars(nullptr, 1, 1, "x", 1), oeOk);
  EXPECT_TRUE(list->Modified());
  // Undo returns the Modified state it restores, here the false that was in force before the
  // insertion.
  EXPECT_FALSE(list->Undo(nullptr, para, pos));
  EXPECT_FALSE(list->Modified());
  // Change, save, undo that change: modified.
  list->Redo(nullptr, para, pos);
  EXPECT_TRUE(list->Modified());
  list->SetModified(false);
  // After a save the older states differ from what is on disk, so the records must restore true
  // from now on. Without this call the Undo below would bring back the false noted before the
  // first edit.
  list->UndoBuffer().MarkAllModified();
  EXPECT_TRUE(list->Undo(nullptr, para, pos));
  EXPECT_TRUE(list->Modified());
  // Redo after that records the state it redoes from: undoing again gives it back.
  list->SetModified(false);
  list->Redo(nullptr, para, pos);
  EXPECT_FALSE(list->Undo(nullptr, para, pos));
}

// The typing is one record and the split adds three more in one group, so four records take two
// calls of Undo.
TEST(TUndoBuffer, EnterAfterTypingUndoesInTwoSteps) {
  auto list = MakeList("");
  std::int32_t pos = 1;
  Type(*list, 1, pos, "abc");
  std::int32_t indent = 0;
  ASSERT_EQ(list->SplitParagraph(nullptr, 1, 4, true, indent, 0), oeOk);
  TUndoBuffer& undo = list->UndoBuffer();
  EXPECT_EQ(undo.UndoCount(), 4);
  std::int32_t para = 0;
  std::int32_t at = 0;
  // The first Undo removes just the split and still reports a modified text, since "abc" was typed
  // too; the second goes back to the unmodified start.
  EXPECT_TRUE(list->Undo(nullptr, para, at));
  EXPECT_EQ(Text(*list), "abc");
  EXPECT_EQ(para, 1);
  EXPECT_EQ(at, 4);
  EXPECT_FALSE(list->Undo(nullptr, para, at));
  EXPECT_EQ(Text(*list), "");
  EXPECT_EQ(at, 1);
  list->Redo(nullptr, para, at);
  list->Redo(nullptr, para, at);
  EXPECT_EQ(Text(*list), "abc\n");
  EXPECT_EQ(para, 2);
  EXPECT_EQ(at, 1);
}

TEST(TUndoBuffer, AReplayThatRunsOutOfMemoryIsReportedAndKeptForAnotherTry) {
  // Wrapped narrower since the edit, the text coming back needs a line table larger than
  // any the paragraph had, and the memory for it is not there.
  struct Case {
    const char* name;
    bool redo;  // replay the typing forwards after undoing it, rather than undo a deletion
  };
  const Case cases[] = {{"undo of a deletion", false}, {"redo of an insertion", true}};
  std::string words;
  for (int k = 0; k < 6000; ++k) words += "ab ";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The history needs 65535 bytes here: 6000 words of 3 bytes make 18000 bytes of data, which
    // would not fit in the default block of 8192.
    auto list = MakeList(c.redo ? "0123456789" : "0123456789" + words, true, 80, 65535);
    std::int32_t para = 0;
    std::int32_t pos = 0;
    if (c.redo) {
      ASSERT_EQ(
          list->InsertChars(nullptr, 1, 11, words.data(), static_cast<std::int32_t>(words.size())),
          oeOk);
      list->Undo(nullptr, para, pos);
    } else {
      list->DeleteChars(nullptr, 1, 11, static_cast<std::int32_t>(words.size()));
    }
    // Only the ten digits are in the list now, so narrowing needs a small table. The words need
    // some 230 lines at column 80 but about 6000 at column 3.
    list->SetWrapColumn(3);
    ASSERT_EQ(Text(*list), "0123456789");
    // A budget equal to what is already held leaves nothing for the larger table.
    list->Heap().SetBudget(list->HeldBytes());
    TEditorErrorCode code = oeOk;
    if (c.redo) {
      list->Redo(nullptr, para, pos, &code);
    } else {
      list->Undo(nullptr, para, pos, &code);
    }
    EXPECT_EQ(code, oeOutOfMemory);
    EXPECT_EQ(Text(*list), "0123456789") << "nothing half done";
    EXPECT_EQ(list->Check(), "");
    // The failed record must stay on the side it came from: a deletion still to be undone, or an
    // insertion still to be redone.
    EXPECT_EQ(list->UndoBuffer().UndoCount(), c.redo ? 0 : 1) << "the record is still there";
    EXPECT_EQ(list->UndoBuffer().RedoCount(), c.redo ? 1 : 0);
    // A failed replay has to end the suspension as well, or the history would stay suspended for
    // later edits.
    EXPECT_FALSE(list->UndoSuspended());

    // The largest size_t lifts the limit, so the same call can be tried again on the record that
    // was kept.
    list->Heap().SetBudget(static_cast<std::size_t>(-1));
    if (c.redo) {
      list->Redo(nullptr, para, pos, &code);
    } else {
      list->Undo(nullptr, para, pos, &code);
    }
    EXPECT_EQ(code, oeOk);
    EXPECT_EQ(Text(*list), "0123456789" + words) << "the second try succeeds";
    EXPECT_EQ(list->Check(), "");
  }
}

TEST(TUndoBuffer, NestedGroupsUndoAsOne) {
  auto list = MakeList("abc");
  bool outer = false;
  // BeginGroup stores in outer whether a group was already open, and EndGroup takes that back, so
  // both calls need the same variable.
  list->UndoBuffer().BeginGroup(outer);
  list->DeleteChars(nullptr, 1, 1, 1);
  std::int32_t para = 1;
  std::int32_t pos = 1;
  // InsertText works inside the open group. Its records and the deletion before it must share one
  // group, since a single Undo has to empty the history.
  ASSERT_EQ(list->InsertText(nullptr, para, pos, "x\ny"), oeOk);
  list->UndoBuffer().EndGroup(outer);
  EXPECT_FALSE(list->UndoBuffer().InGroup());
  list->Undo(nullptr, para, pos);
  EXPECT_EQ(Text(*list), "abc");
  EXPECT_EQ(list->UndoBuffer().UndoCount(), 0);
}

// Without a block the edits must still succeed, and no record can take over the deleted paragraph.
TEST(TUndoBuffer, SizeZeroRecordsNothing) {
  auto list = MakeList("abc\ndef", false, 80, 0);
  ASSERT_EQ(list->InsertChars(nullptr, 1, 1, "x", 1), oeOk);
  list->DeleteParagraph(nullptr, 2);  // freed at once: the sanitizer build sees a leak otherwise
  EXPECT_EQ(list->UndoBuffer().UndoCount(), 0);
  EXPECT_EQ(list->UndoBuffer().BufSize(), 0);
  EXPECT_EQ(list->Check(), "");
}

// The two small records use 34 of 64 bytes. The third would need 16 + 60 = 76, more than the block
// holds even when empty, so dropping old records can't help and all 64 bytes end up free.
TEST(TUndoBuffer, ARecordLargerThanTheBlockClearsTheHistory) {
  auto list = MakeList("abc", false, 80, 64);
  ASSERT_EQ(list->InsertChars(nullptr, 1, 1, "x", 1), oeOk);
  list->DeleteChars(nullptr, 1, 3, 1);
  const std::string big(60, 'y');
  ASSERT_EQ(list->InsertChars(nullptr, 1, 1, big.data(), 60), oeOk);
  EXPECT_EQ(list->UndoBuffer().UndoCount(), 0);
  EXPECT_EQ(list->UndoBuffer().FreeBytes(), 64);
  EXPECT_EQ(list->Check(), "");
}

TEST(TUndoBuffer, MakingRoomDropsTheOldestRecordsAndUndoReachesAnEarlierState) {
  auto list = MakeList("abcdefgh", false, 80, 256);
  std::vector<std::string> states{Text(*list)};
  const TUndoBuffer& undo = list->UndoBuffer();
  // Each edit far from the last is a record of its own: 16 + 1 bytes, so that 15 fill the
  // block. Making room drops only as many of the oldest as the new one needs, so once full
  // the history keeps holding 15 records rather than starting again from few.
  const auto expectCount = [&] {
    // Whole division gives 256 / 17 = 15 records in 255 bytes. Up to the 15th edit the number of
    // edits is the smaller value; after that the count stays at 15.
    EXPECT_EQ(undo.UndoCount(), std::min<std::size_t>(states.size() - 1, 256 / 17))
        << "after edit " << states.size() - 1;
  };
  for (int k = 0; k < 15; ++k) {
    list->DeleteChars(nullptr, 1, 1 + (k % 2) * 3, 1);
    states.push_back(Text(*list));
    expectCount();
    // Deleting one character and adding one at the end keeps the length at 8, so position 8 is
    // valid in each round.
    ASSERT_EQ(list->InsertChars(nullptr, 1, 8, "z", 1), oeOk);
    states.push_back(Text(*list));
    expectCount();
    ASSERT_EQ(list->Check(), "");
  }
  EXPECT_LT(undo.UndoCount(), 30);
  const std::size_t kept = undo.UndoCount();
  ASSERT_GT(kept, 0u);
  std::int32_t para = 0;
  std::int32_t pos = 0;
  while (list->UndoBuffer().UndoCount() > 0) list->Undo(nullptr, para, pos);
  EXPECT_EQ(list->Check(), "");
  // The 30 edits leave 31 states. With 15 records kept, the undos lead back to states[31 - 1 -
  // 15], the text after the 15th edit.
  EXPECT_EQ(Text(*list), states[states.size() - 1 - kept]);
}

TEST(TUndoBuffer, GroupIdsThatWrapNeverJoinNeighbours) {
  auto list = MakeList("abc");
  ASSERT_EQ(list->InsertChars(nullptr, 1, 1, "x", 1), oeOk);
  // If group ids are counted in eight bits, 255 empty groups and the step for the deletion bring
  // the id round to that of the insertion. The two records then lie side by side with equal ids
  // and must still undo separately.
  for (int k = 0; k < 255; ++k) {
    bool was = false;
    list->UndoBuffer().BeginGroup(was);
    list->UndoBuffer().EndGroup(was);
  }
  list->DeleteChars(nullptr, 1, 3, 1);
  std::int32_t para = 0;
  std::int32_t pos = 0;
  list->Undo(nullptr, para, pos);
  EXPECT_EQ(Text(*list), "xabc") << "only the deletion is undone";
}

TEST(TUndoBuffer, UndoGroupOfAnEmptyBufferMatchesNoRecord) {
  // The heap is declared first because the buffer holds its address; locals are destroyed in
  // reverse order, so the buffer goes before it.
  TParaHeap heap;
  TUndoBuffer undo(100, &heap);
  EXPECT_TRUE(undo.Push(ukPosition, false, 1, 1, nullptr, 0));
  const int group = undo.UndoGroup();
  (void)undo.PopUndo();
  // An empty undo side has to answer with a value that differs from the group just popped, or a
  // loop that undoes while the group stays the same could run on past the last record. The record
  // itself is now on the redo side with its group unchanged.
  EXPECT_NE(undo.UndoGroup(), group);
  EXPECT_EQ(undo.RedoGroup(), group);
  EXPECT_EQ(undo.Check(), "");
}

}  // namespace

namespace {

// DropCount counts the occasions on which records were given up, not the records. The large
// insertion discards all 15 that remain, yet the count goes from 1 to 2.
TEST(TUndoBuffer, DropCountSaysWhenRecordsThatCouldBeUndoneWereGivenUp) {
  auto list = MakeList("abcdefgh", false, 80, 256);
  const TUndoBuffer& undo = list->UndoBuffer();
  // 15 records of 17 bytes fit; the 16th makes room by dropping the oldest.
  for (int k = 0; k < 15; ++k)
    ASSERT_EQ(list->InsertChars(nullptr, 1, 1 + (k % 2) * 3, "z", 1), oeOk);
  EXPECT_EQ(undo.DropCount(), 0u);
  ASSERT_EQ(list->InsertChars(nullptr, 1, 8, "z", 1), oeOk);
  EXPECT_EQ(undo.DropCount(), 1u);
  // A record larger than the whole block gives up the rest.
  const std::string big(300, 'y');
  ASSERT_EQ(list->InsertChars(nullptr, 1, 1, big.data(), 300), oeOk);
  EXPECT_EQ(undo.UndoCount(), 0);
  EXPECT_EQ(undo.DropCount(), 2u);
  // With nothing left to give up, another one drops nothing.
  ASSERT_EQ(list->InsertChars(nullptr, 1, 1, big.data(), 300), oeOk);
  EXPECT_EQ(undo.DropCount(), 2u);
  EXPECT_EQ(list->Check(), "");
}

TEST(TUndoBuffer, AGroupThatFitsTheBlockKeepsItsRecordsWhenOlderOnesMakeTooLittleRoom) {
  // A block of 1024 bytes frees at least 64 at once. Three older records of 17 bytes and a
  // group of 58 records of 17 bytes (986 bytes) fill it: dropping the three older ones frees
  // only 55 bytes, which is room enough for the group's next record though less than 64.
  auto list = MakeList("abcdefgh", false, 80, 1024);
  const TUndoBuffer& undo = list->UndoBuffer();
  // Positions 1 and 4 take turns so that no insertion continues the one before it; otherwise they
  // would merge and the block would not fill.
  for (int k = 0; k < 3; ++k)
    ASSERT_EQ(list->InsertChars(nullptr, 1, 1 + (k % 2) * 3, "o", 1), oeOk);
  const std::string beforeGroup = Text(*list);
  bool wasInGroup = false;
  list->UndoBuffer().BeginGroup(wasInGroup);
  for (int k = 0; k < 58; ++k)
    ASSERT_EQ(list->InsertChars(nullptr, 1, 1 + (k % 2) * 3, "g", 1), oeOk);
  list->UndoBuffer().EndGroup(wasInGroup);
  // Sixty records take 1020 bytes, so the group's 58th finds 4 free. The three older ones add 51,
  // and afterwards 58 * 17 = 986 bytes are in use.
  EXPECT_EQ(undo.UndoCount(), 58) << "the group whole, the older records gone";
  EXPECT_EQ(undo.DropCount(), 1u);
  std::int32_t para = 0;
  std::int32_t pos = 0;
  list->Undo(nullptr, para, pos);
  EXPECT_EQ(Text(*list), beforeGroup);
  EXPECT_EQ(list->Check(), "");
}

}  // namespace

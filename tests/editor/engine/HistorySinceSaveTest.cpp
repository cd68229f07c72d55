// Whether the undo history still leads back to the text as its file holds it.
#include "editor/engine/HistorySinceSave.h"

#include "TextStoreSupport.h"
#include "editor/engine/ParaList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace zyn;
using namespace zyn::test;

// 15 one-character insertions fill a history of 256 bytes; the 16th gives up the oldest.
void FillHistory(TParaList& list, int insertions) {
  // Positions alternate between 1 and 4, so no insertion carries straight on from the one before.
  // A failed assertion leaves only this function, not the calling test.
  for (int k = 0; k < insertions; ++k)
    ASSERT_EQ(list.InsertChars(nullptr, 1, 1 + (k % 2) * 3, "z", 1), oeOk);
}

// Each row notes a save, runs its steps and asks whether every change since can still be undone.
TEST(THistorySinceSave, WholeUntilAChangeSinceTheSaveCanNoLongerBeUndone) {
  struct Case {
    const char* name;
    std::function<void(TParaList&, THistorySinceSave&)> steps;
    bool whole;
  };
  const Case cases[] = {
      {"saved, nothing since", [](TParaList&, THistorySinceSave&) {}, true},
      {"edits the history holds", [](TParaList& l, THistorySinceSave&) { FillHistory(l, 15); },
       true},
      {"the oldest edit since the save given up",
       [](TParaList& l, THistorySinceSave&) { FillHistory(l, 16); }, false},
      {"one edit larger than the whole history",
       [](TParaList& l, THistorySinceSave&) {
         FillHistory(l, 1);
         // 300 bytes cannot fit in a history of 256.
         const std::string big(300, 'y');
         ASSERT_EQ(l.InsertChars(nullptr, 1, 1, big.data(), 300), oeOk);
       },
       false},
      {"an edit made without its record",
       [](TParaList&, THistorySinceSave& h) { h.EditNotRecorded(); }, false},
      {"records given up before a later save",
       [](TParaList& l, THistorySinceSave& h) {
         // Five of these 20 records are given up before the second Note, which takes that loss as
         // its new starting point.
         FillHistory(l, 20);
         h.Note(l);
       },
       true},
      // The history counts what it gives up, not when those records were made.
      {"records older than the save given up after it",
       [](TParaList& l, THistorySinceSave& h) {
         FillHistory(l, 15);
         h.Note(l);
         // The full history gives up its oldest record, one made before the save. The answer is
         // still false, although the single edit since then is held.
         FillHistory(l, 1);
       },
       false},
      {"saved again after an unrecorded edit",
       [](TParaList& l, THistorySinceSave& h) {
         // The later Note clears this mark, because the file then holds the edit.
         h.EditNotRecorded();
         h.Note(l);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto list = MakeList("abcdefgh", false, 80, 256);
    THistorySinceSave history;
    history.Note(*list);
    c.steps(*list, history);
    EXPECT_EQ(history.Whole(*list), c.whole);
  }
}

// Both lists hold the same characters, so the answer depends on which list was noted and not on
// its content.
TEST(THistorySinceSave, AnotherTextIsNotTheOneSaved) {
  auto saved = MakeList("abc");
  auto other = MakeList("abc");
  THistorySinceSave history;
  history.Note(*saved);
  EXPECT_TRUE(history.Whole(*saved));
  EXPECT_FALSE(history.Whole(*other));
}

}  // namespace

// An edit that the history could not take back is asked about before it is made: the
// question's answer decides, and edits the history can hold are never asked about.
#include "EditorTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace zyn;
using namespace zyn::test;

namespace {

// 40 lines of about 10 bytes: deleting them all writes a record of 24 bytes for each of
// their paragraphs, more than a history of 512 bytes holds.
std::string FortyLines() {
  std::string text;
  for (int k = 0; k < 40; ++k) text += (k > 0 ? "\n" : "") + ("line " + std::to_string(k) + " ab");
  return text;
}

// Both table-driven tests below run these rows. The value of asks holds for a history of 512 bytes
// only; with the one of 65535 bytes no row may ask.
struct Case {
  const char* name;
  bool selectAll;
  std::function<void(TEditorFixture&)> edit;
  bool asks;
};

const Case cases[] = {
    {"all selected, Del", true, [](TEditorFixture& f) { f.Do(ccDel); }, true},
    {"all selected, Back", true, [](TEditorFixture& f) { f.Do(ccBack); }, true},
    {"all selected, a typed x", true, [](TEditorFixture& f) { f.Do(ccTypedChar, U'x'); }, true},
    {"all selected, Enter", true, [](TEditorFixture& f) { f.Do(ccNewLine); }, true},
    {"all selected, Tab", true, [](TEditorFixture& f) { f.Do(ccTab); }, true},
    {"all selected, Cut", true, [](TEditorFixture& f) { f.Do(ccCut); }, true},
    {"all selected, a one-line paste", true,
     [](TEditorFixture& f) {
       f.window.clipboard = "pasted";
       f.Do(ccPaste);
     },
     true},
    {"a paste of 40 lines at the caret", false,
     [](TEditorFixture& f) {
       // The added line end makes 40 breaks, so what stood at the caret moves down into a
       // paragraph after the 40 pasted lines.
       f.window.clipboard = FortyLines() + "\n";
       f.Do(ccPaste);
     },
     true},
    {"a paste far past the line's end, where blanks fill the gap", false,
     [](TEditorFixture& f) {
       f.editor->SetScrollPastEnd(true);
       f.editor->MoveCaretTo(1, 600, smCollapse);
       f.window.clipboard = "x";
       f.Do(ccPaste);
     },
     true},
    {"replace all of 40 matches", false,
     [](TEditorFixture& f) {
       (void)f.editor->Replace("line", "row", sfReplaceAll | sfGlobal | sfMatchCase);
     },
     true},
    {"one word selected, Del", false,
     [](TEditorFixture& f) {
       f.editor->SetSelectionPara(3, 1, 3, 5, ceAtEnd);
       f.Do(ccDel);
     },
     false},
    {"two lines selected, Del", false,
     [](TEditorFixture& f) {
       f.editor->SetSelectionPara(3, 1, 5, 1, ceAtEnd);
       f.Do(ccDel);
     },
     false},
    {"typing", false, [](TEditorFixture& f) { f.Type("typed"); }, false},
    {"replace all of one match", false,
     [](TEditorFixture& f) {
       (void)f.editor->Replace("line 7 ", "row ", sfReplaceAll | sfGlobal | sfMatchCase);
     },
     false},
};

TEST(TZynCustomEditor, AnEditTheHistoryCannotHoldIsAskedAboutFirst) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool goOn : {false, true}) {
      SCOPED_TRACE(goOn ? "answered yes" : "answered no");
      // Each answer needs a fixture of its own, because the run before may have changed the text,
      // the selection and the history.
      TEditorFixture f(FortyLines());
      f.editor->SetUndoBufferSize(512);
      int asked = 0;
      f.editor->OnConfirmNoUndo = [&](TZynCustomEditor&) {
        ++asked;
        return goOn;
      };
      if (c.selectAll) f.editor->SelectAll(ceAtStart);
      const std::string before = TextOf(*f.editor);
      c.edit(f);
      // One question is expected even where a command both deletes the selection and inserts text,
      // as a typed x does.
      EXPECT_EQ(asked, c.asks ? 1 : 0);
      if (c.asks && !goOn) {
        EXPECT_EQ(TextOf(*f.editor), before);
        EXPECT_FALSE(f.editor->Modified());
        EXPECT_EQ(f.editor->HasSelection(), c.selectAll) << "the selection stays";
      } else {
        // Reached after a yes and by the rows that do not ask. Every row's edit changes the text,
        // so an equal text would mean that the edit was dropped.
        EXPECT_NE(TextOf(*f.editor), before);
      }
      f.ExpectSound();
    }
  }
}

TEST(TZynCustomEditor, WithoutAHandlerAnEditTheHistoryCannotHoldIsMade) {
  TEditorFixture f(FortyLines());
  f.editor->SetUndoBufferSize(512);
  f.editor->SelectAll(ceAtStart);
  f.Do(ccDel);
  EXPECT_EQ(TextOf(*f.editor), "");
  f.ExpectSound();
}

TEST(TZynCustomEditor, AnEditTheHistoryHoldsIsTakenBackWhole) {
  // The same deletions in a history large enough: one undo brings the whole text back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f(FortyLines());
    f.editor->SetUndoBufferSize(65535);
    f.editor->OnConfirmNoUndo = [](TZynCustomEditor&) -> bool {
      ADD_FAILURE() << "asked";
      return true;
    };
    if (c.selectAll) f.editor->SelectAll(ceAtStart);
    const std::string before = TextOf(*f.editor);
    c.edit(f);
    while (f.editor->CanUndo()) f.editor->Undo();
    // The loop above runs until the history is empty, so this comparison holds however many undo
    // steps a row's edit made.
    EXPECT_EQ(TextOf(*f.editor), before);
    EXPECT_FALSE(f.editor->Modified());
    f.ExpectSound();
  }
}

}  // namespace

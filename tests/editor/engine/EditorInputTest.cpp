// The road of keys, focus and the mouse into an editor view: command tables, typed
// characters, two-key commands, Tab and Enter, system keys, the shared insert mode, mouse
// positions, clicks, drags with their scrolling, margin selection and double clicks.
#include "EditorTestSupport.h"
#include "editor/engine/EditorInput.h"
#include "editor/engine/VirtualKeys.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

using namespace zyn;
using namespace zyn::test;

namespace {

// An editor on the fake window (20 rows of 10 pixels, 80 columns of 8 from x 15) bound to a
// controller with the built-in tables, and its input road.
struct TInputFixture : TEditorFixture {
  TZynController controller;
  TZynEditorInput input;

  // The base part is built before the members, so the editor and the window already exist when
  // input takes them. The controller is attached last, in the body.
  explicit TInputFixture(std::string_view text = {})
      : TEditorFixture(text), input(*editor, window) {
    editor->SetController(&controller);
  }
  // A key as the window reports it: the key-down, then its character unless consumed.
  void Press(std::uint16_t key, TZynShiftState shift = 0, char32_t ch = 0) {
    // Mirrors the window's order: a consumed key-down gets no character, and ch 0 stands for a key
    // that has none. Tests that must send a character after a consumed key call KeyDown and Char
    // themselves.
    if (!input.KeyDown(key, shift) && ch != 0) input.Char(ch);
  }
  // The pixel of a text position's cell (its left edge plus one, in the row's middle).
  static int X(std::int32_t col) { return 15 + (col - 1) * 8 + 1; }
  // Row 1 gives y 5 and row 20 gives 195, the middle of the last row in a client area 200 pixels
  // high. Rows count from the top of the view, so they equal line numbers only while the top line
  // is 1.
  static int Y(std::int32_t row) { return (row - 1) * 10 + 5; }
};

std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + (i < count ? "\n" : "");
  return text;
}

}  // namespace

TEST(TZynEditorInput, KeysGoThroughTheTablesAndCharactersAreTyped) {
  struct Step {
    std::uint16_t key;
    TZynShiftState shift;
    char32_t ch;
  };
  struct Case {
    const char* name;
    const char* text;
    std::vector<Step> steps;
    const char* after;
    const char* caret;
  };
  // Columns count bytes of UTF-8, not characters: the one accented letter takes two bytes and
  // moves the caret from 1:1 to 1:3. In the marker row, Down and Right lead to 2:2, Up leaves for
  // 1:2, and Ctrl+3 must bring the caret back to 2:2.
  const Case cases[] = {
      {"letters are typed by their character",
       "",
       {{'A', 0, U'a'}, {'B', ssShift, U'B'}},
       "aB",
       "1:3"},
      {"an arrow moves and types nothing", "abc", {{vkRight, 0, 0}, {'X', 0, U'x'}}, "axbc", "1:3"},
      {"Backspace deletes and its character 8 is not typed",
       "abc",
       {{vkEnd, 0, 0}, {vkBack, 0, 8}},
       "ab",
       "1:3"},
      {"Enter splits (WantEnter)",
       "abcd",
       {{vkRight, 0, 0}, {vkRight, 0, 0}, {vkReturn, 0, 13}},
       "ab\ncd",
       "2:1"},
      {"Ctrl+letters type nothing", "abc", {{'Q', ssCtrl, 17}}, "abc", "1:1"},
      {"Ctrl+Shift+3 sets marker 3 from the key code, Ctrl+3 goes there",
       "abc\ndef",
       {{vkDown, 0, 0},
        {vkRight, 0, 0},
        {'3', ssCtrl | ssShift, 0},
        {vkUp, 0, 0},
        {'3', ssCtrl, 0}},
       "abc\ndef",
       "2:2"},
      {"a non-ASCII character", "", {{0xFF, 0, U'\u00E9'}}, "\xC3\xA9", "1:3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each row, so markers, caret and a pending character skip cannot carry over
    // into the next one.
    TInputFixture f(c.text);
    for (const Step& s : c.steps) f.Press(s.key, s.shift, s.ch);
    EXPECT_EQ(TextOf(*f.editor), c.after);
    EXPECT_EQ(CaretOf(*f.editor), c.caret);
    f.ExpectSound();
  }
}

TEST(TZynEditorInput, TheSecondKeyOfATwoKeyCommandTypesNothing) {
  TInputFixture f("abc\ndef");
  // The test switches this table on because Ctrl+K has to begin a two-key command; the fixture
  // itself leaves the tables as the controller builds them.
  f.controller.EntryCommands().FindTable("WordStar")->SetActive(true);
  f.Press(vkDown);
  // Ctrl+K starts a sequence; its character (11) and that of the 3 after it stay untyped.
  EXPECT_FALSE(f.input.KeyDown('K', ssCtrl));
  // The first key of a sequence is not reported as consumed, so its character still arrives; this
  // flag is what keeps it out of the text.
  EXPECT_TRUE(f.input.SkipNextChar());
  f.input.Char(11);
  EXPECT_TRUE(f.input.KeyDown('3', 0)) << "Ctrl+K 3 sets marker 3";
  // Sent by hand although the key-down was consumed, which Press would not do. The 3 is a
  // printable character, so the rule against codes below 32 could not hold it back.
  f.input.Char(U'3');
  EXPECT_EQ(TextOf(*f.editor), "abc\ndef");
  EXPECT_EQ(f.editor->Text().Marker(3), (TParaPos{2, 1}));
  // The next plain key types again.
  f.Press('X', 0, U'x');
  EXPECT_EQ(TextOf(*f.editor), "abc\nxdef");
}

TEST(TZynEditorInput, TabAndEnterActOnlyWhenWantedAndUnbound) {
  struct Case {
    const char* name;
    bool withController;
    bool wantTab, wantEnter;
    std::uint16_t key;
    bool consumed;
    const char* after;
  };
  // Two roads lead to a tab: WantTab without any tables, and a table entry, which works even with
  // WantTab off. With neither, the key is reported as not consumed and the text stays as it was.
  const Case cases[] = {
      {"Tab without tables, WantTab", false, true, true, vkTab, true, "\tab"},
      {"Tab without tables or WantTab", false, false, true, vkTab, false, "ab"},
      {"Tab bound in the Default table", true, false, true, vkTab, true, "\tab"},
      {"Enter with WantEnter", true, false, true, vkReturn, true, "\nab"},
      {"Enter without WantEnter", true, false, false, vkReturn, false, "ab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TInputFixture f("ab");
    // Taking the controller away removes the command tables, which leaves the editor's own WantTab
    // and WantEnter to decide.
    if (!c.withController) f.editor->SetController(nullptr);
    f.editor->SetWantTab(c.wantTab);
    f.editor->SetWantEnter(c.wantEnter);
    EXPECT_EQ(f.input.KeyDown(c.key, 0), c.consumed);
    // The character follows whether or not the key was consumed. A consumed Tab must still give
    // one tab, not two, and an unwanted Tab or Enter must not slip in by way of its character.
    f.input.Char(c.key == vkTab ? 9 : 13);
    EXPECT_EQ(TextOf(*f.editor), c.after);
    // No skip may be left over here, or the next typed character would be swallowed.
    EXPECT_FALSE(f.input.SkipNextChar());
  }
}

TEST(TZynEditorInput, SystemKeysAreLookedUpWithAltAlone) {
  TInputFixture f("abc");
  auto* table = f.controller.EntryCommands().FindTable("Default");
  // The second key is 0 with kmNone, which makes this a one-key command: Alt+End runs ccEnd. The
  // caret then goes from 1:1 to 1:4, behind the three letters.
  table->AddEntry({vkEnd, kmAlt, 0, kmNone, ccEnd});
  EXPECT_TRUE(f.input.SysKeyDown(vkEnd));
  EXPECT_EQ(CaretOf(*f.editor), "1:4");
  EXPECT_FALSE(f.input.SysKeyDown(vkTab)) << "Alt+Tab belongs to the desktop";
  EXPECT_FALSE(f.input.SysKeyDown(vkMenu));
  EXPECT_FALSE(f.input.SysKeyDown('Q')) << "unbound: left to the menus";
  EXPECT_EQ(TextOf(*f.editor), "abc");
}

TEST(TZynEditorInput, CodesBelow32AreNeverTypedButCommittedTextIs) {
  TInputFixture f;
  f.input.Char(9);
  f.input.Char(27);
  EXPECT_EQ(TextOf(*f.editor), "");
  // Without tables Backspace runs no command, and its character is to be skipped.
  f.editor->SetController(nullptr);
  f.input.KeyDown(vkBack, 0);
  ASSERT_TRUE(f.input.SkipNextChar());
  // A printable x is sent instead of code 8, because 8 would be dropped for being below 32 and
  // would prove nothing about the skip.
  f.input.Char(U'x');
  EXPECT_EQ(TextOf(*f.editor), "");
  // An input method's text is typed whatever the key-down before it was.
  f.input.CommitText(U"\u00E9t\u00E9\n");
  // The accented letters arrive as UTF-8, while the line break that ended the committed text is
  // left out.
  EXPECT_EQ(TextOf(*f.editor), "\xC3\xA9t\xC3\xA9");
}

TEST(TZynEditorInput, HeldKeysActOnlyWhenReleasedAndThenAsTheyWouldHave) {
  // One step of the window's road: a key-down with its character, an Alt key, or text an
  // input method committed.
  struct Step {
    // Tells which fields count: Key uses all of them, Alt only the key, and Commit only the text.
    enum : std::uint8_t { Key, Alt, Commit } kind;
    std::uint16_t key;
    TZynShiftState shift;
    // Ends with a zero character. For Key each character goes to Char in turn, and an empty text
    // means the key has none; for Commit the whole text goes in with one call.
    const char32_t* text;
  };
  struct Case {
    const char* name;
    bool wordStar;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"typing, Backspace and Enter",
       false,
       {{Step::Key, 'A', 0, U"a"},
        {Step::Key, 'B', ssShift, U"B"},
        {Step::Key, vkBack, 0, U"\b"},
        {Step::Key, vkReturn, 0, U"\r"},
        {Step::Key, 'C', 0, U"c"}}},
      {"moves between typed characters",
       false,
       {{Step::Key, vkEnd, 0, U""},
        {Step::Key, 'X', 0, U"x"},
        {Step::Key, vkHome, 0, U""},
        {Step::Key, 'Y', 0, U"y"}}},
      {"a two-key command types neither character",
       true,
       {{Step::Key, vkDown, 0, U""},
        {Step::Key, 'K', ssCtrl, U"\x0B"},
        {Step::Key, '3', 0, U"3"},
        {Step::Key, 'Z', 0, U"z"}}},
      {"an Alt key bound to a command and committed text",
       false,
       {{Step::Alt, vkEnd, ssAlt, U""}, {Step::Commit, 0, 0, U"\u00E9t\u00E9"}}},
  };
  const auto play = [](TInputFixture& f, const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      switch (s.kind) {
        case Step::Key:
          // The characters are sent only if the key-down was not consumed, the same rule as in
          // Press, but here for a text of any length.
          if (!f.input.KeyDown(s.key, s.shift))
            for (const char32_t* c = s.text; *c; ++c) f.input.Char(*c);
          break;
        case Step::Alt: (void)f.input.SysKeyDown(s.key); break;
        case Step::Commit: f.input.CommitText(s.text); break;
      }
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TInputFixture live("abc\ndef");
    TInputFixture held("abc\ndef");
    // Both editors get the same bindings before the first step, so holding is the one difference
    // between them.
    for (TInputFixture* f : {&live, &held}) {
      f->controller.EntryCommands().FindTable("Default")->AddEntry(
          {vkEnd, kmAlt, 0, kmNone, ccEnd});
      if (c.wordStar) f->controller.EntryCommands().FindTable("WordStar")->SetActive(true);
    }
    play(live, c.steps);
    // Begins after the setup and before the first step; from here until Release the keys must
    // leave text, caret and selection alone.
    held.input.Hold();
    play(held, c.steps);
    // A click while held places nothing either.
    held.input.ButtonDown(TInputFixture::X(3), TInputFixture::Y(2), false);
    held.input.ButtonUp();
    held.input.DoubleClick(TInputFixture::X(1), TInputFixture::Y(1), false);
    EXPECT_EQ(TextOf(*held.editor), "abc\ndef");
    EXPECT_EQ(CaretOf(*held.editor), "1:1");
    EXPECT_FALSE(held.editor->HasSelection());
    held.input.Release();
    EXPECT_FALSE(held.input.Holding());
    EXPECT_EQ(TextOf(*held.editor), TextOf(*live.editor));
    EXPECT_EQ(CaretOf(*held.editor), CaretOf(*live.editor));
    // Guards against an empty comparison: if the steps did nothing at all, two untouched editors
    // would be equal too. Text and caret are joined, so a change in either is enough.
    EXPECT_NE(TextOf(*live.editor) + CaretOf(*live.editor), "abc\ndef1:1");
    held.ExpectSound();
  }
}

TEST(TZynEditorInput, DroppedHeldKeysNeverAct) {
  TInputFixture f("abc");
  f.input.Hold();
  f.Press('X', 0, U'x');
  f.input.CommitText(U"yz");
  f.input.DropHeld();
  EXPECT_FALSE(f.input.Holding());
  // Release after DropHeld finds nothing to play back and must leave the text as it is.
  f.input.Release();
  EXPECT_EQ(TextOf(*f.editor), "abc");
  // Once dropped, keys act at once again.
  f.Press('Q', 0, U'q');
  EXPECT_EQ(TextOf(*f.editor), "qabc");
}

TEST(TZynEditorInput, InsertModeTravelsWithTheFocusBetweenEditors) {
  TInputFixture a("one");
  TInputFixture b("two");
  // Both editors now share the controller of a, which is where the mode is kept while the focus
  // passes from one to the other. The controller in fixture b is no longer used by its editor.
  b.editor->SetController(&a.controller);
  a.input.FocusArrived();
  EXPECT_TRUE(a.window.caretExists);
  EXPECT_TRUE(a.window.caretShown);
  EXPECT_EQ(a.window.caretImage.Width, 2) << "the insert caret is a line";
  EXPECT_EQ(a.window.caretImage.Height, 10) << "as high as a row";
  // Text begins at x 15, so a line two pixels wide starting at 14 straddles the left edge of the
  // cell.
  EXPECT_EQ(a.window.caretX, 15 - 1);
  EXPECT_EQ(a.window.caretY, 0);
  // Insert switches the focused editor at once and changes the caret's shape with it.
  a.Press(vkInsert);
  EXPECT_FALSE(a.editor->InsertMode());
  EXPECT_EQ(a.window.caretImage.Width, 8) << "overwrite shows a block of one cell";
  EXPECT_EQ(a.window.caretX, 15) << "a block stands on its cell";
  a.input.FocusLeft();
  EXPECT_FALSE(a.window.caretExists);
  // Losing the focus hands the mode of the editor to the controller.
  EXPECT_FALSE(a.controller.InsertMode());

  // The other editor keeps its own mode until the focus reaches it; only FocusArrived takes over
  // what the controller holds.
  EXPECT_TRUE(b.editor->InsertMode());
  b.input.FocusArrived();
  EXPECT_FALSE(b.editor->InsertMode()) << "the mode came along from the first editor";
  b.Press('X', 0, U'x');
  // In overwrite mode the x replaces the t; inserting would have given "xtwo".
  EXPECT_EQ(TextOf(*b.editor), "xwo");
  // Switches back to insert in the second editor, to show that the mode travels in the other
  // direction too.
  b.Press(vkInsert);
  b.input.FocusLeft();
  a.input.FocusArrived();
  EXPECT_TRUE(a.editor->InsertMode());
}

TEST(TZynEditorInput, FocusRepaintsAHiddenSelection) {
  TInputFixture f("hello");
  f.editor->SetSelection(1, 1, 1, 3, ceAtEnd);
  // Empties the window's paint callback, so the test itself decides when a paint is finished.
  f.window.onPaint = {};
  f.editor->PaintFinished();
  // The log is cleared after the setup, so the count below belongs to the loss of focus and not to
  // setting the selection.
  f.window.ClearLog();
  f.input.FocusLeft();
  EXPECT_EQ(f.window.invalidateAllCount, 1);
  f.editor->PaintFinished();
  f.editor->SetHideSelection(false);
  // Finishes whatever repaint the changed setting asked for, before the log is cleared and the
  // count starts again.
  f.editor->PaintFinished();
  f.window.ClearLog();
  f.input.FocusArrived();
  EXPECT_EQ(f.window.invalidateAllCount, 0) << "a selection that stays shown needs no repaint";
}

TEST(TZynEditorInput, PointsBecomeTextPositions) {
  struct Case {
    const char* name;
    int x, y;
    std::int32_t horz;
    bool scrollPastEnd;
    TLinePos pos;
  };
  // Lines "line 1" .. "line 40" (line 2 holds a tab), top line 5.
  const Case cases[] = {
      {"first cell", 16, 1, 0, false, {5, 1}},
      {"left half of a cell is before it", 15 + 8 + 3, 5, 0, false, {5, 2}},
      {"right half of a cell is after it", 15 + 8 + 4, 5, 0, false, {5, 3}},
      {"in the margin", 3, 5, 0, false, {5, 1}},
      {"past the line's end is its end", 15 + 50 * 8, 15, 0, false, {6, 7}},
      {"past the end with ScrollPastEnd", 15 + 50 * 8, 15, 0, true, {6, 51}},
      {"right of the last column's middle: the last visible column",
       15 + 79 * 8 + 5,
       15,
       0,
       false,
       {6, 80}},
      {"horizontal offset", 15 + 2 * 8, 15, 3, true, {6, 6}},
      {"above the view: the line before the top", 16, -3, 0, false, {4, 1}},
      {"below the client area: the line after the last row", 16, 200, 0, false, {25, 1}},
      {"row 20", 16, 195, 0, false, {24, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TInputFixture f(Lines(40));
    f.editor->SetScrollPastEnd(c.scrollPastEnd);
    f.editor->SetTopLine(5);
    if (c.horz != 0) f.editor->Scroll(c.horz, 0);
    EXPECT_EQ(f.input.PointToText(c.x, c.y), c.pos);
  }
  // Lines are cut to the text, and a point in the partial row counts for the last whole row.
  TInputFixture f(Lines(40));
  // 205 pixels hold 20 whole rows and half of another. The y of 203 lies in that half row and
  // still counts as row 20, so a click there does not scroll.
  f.window.clientHeight = 205;
  f.editor->Resized();
  EXPECT_EQ(f.input.PointToText(16, 203).Line, 20);
  EXPECT_EQ(f.input.PointToText(16, -50).Line, 1);
  f.editor->SetTopLine(30);
  EXPECT_EQ(f.input.PointToText(16, 250).Line, 40);
  // Display columns count tabs expanded.
  TInputFixture t("\tab");
  // The pixel is 65 into the text, in display column 9. The tab fills display columns 1 to 8, so
  // this is the a, at text column 2.
  EXPECT_EQ(t.input.PointToText(15 + 8 * 8 + 1, 5), (TLinePos{1, 2}));
}

TEST(TZynEditorInput, ClickMovesTheCaretAndDragSelects) {
  TInputFixture f(Lines(5));
  f.input.ButtonDown(f.X(3), f.Y(2), false);
  EXPECT_TRUE(f.input.Captured());
  EXPECT_EQ(CaretOf(*f.editor), "2:3");
  f.input.DragStep(f.X(5), f.Y(3));
  EXPECT_EQ(CaretOf(*f.editor), "3:5 sel 2:3-3:5") << "dragging extends from the press point";
  // Dragging back past the press point swaps the ends: 2:3 stays fixed and becomes the end of the
  // selection, while the caret leads at 1:1.
  f.input.DragStep(f.X(1), f.Y(1));
  EXPECT_EQ(CaretOf(*f.editor), "1:1 sel 1:1-2:3");
  f.input.ButtonUp();
  EXPECT_FALSE(f.input.Captured());
  f.input.DragStep(f.X(4), f.Y(4));
  EXPECT_EQ(CaretOf(*f.editor), "1:1 sel 1:1-2:3") << "no drag after the release";
  // Shift+click extends the selection.
  f.input.ButtonDown(f.X(2), f.Y(4), true);
  f.input.ButtonUp();
  EXPECT_EQ(CaretOf(*f.editor), "4:2 sel 2:3-4:2") << "from the other end of the selection";
  f.ExpectSound();
}

TEST(TZynEditorInput, APressOnAnEmptyTextTakesNothing) {
  TInputFixture f;
  f.input.ButtonDown(f.X(3), f.Y(2), false);
  // Without a capture no drag can follow from this press.
  EXPECT_FALSE(f.input.Captured());
  EXPECT_EQ(CaretOf(*f.editor), "1:1");
}

TEST(TZynEditorInput, HoldingThePointerBelowTheViewScrollsOneLinePerStep) {
  TInputFixture f(Lines(100));
  f.input.ButtonDown(f.X(1), f.Y(10), false);
  for (int step = 1; step <= 5; ++step) {
    f.input.DragStep(f.X(1), 230);
    EXPECT_EQ(f.editor->View().CaretLine, 20 + step);
    EXPECT_EQ(f.editor->TopLine(), 1 + step) << "the caret line is the last visible row";
  }
  EXPECT_EQ(CaretOf(*f.editor), "25:1 sel 10:1-25:1");
  // Above the view the selection shrinks back one line per step.
  for (int step = 1; step <= 7; ++step) f.input.DragStep(f.X(1), -40);
  EXPECT_EQ(f.editor->TopLine(), 1);
  EXPECT_EQ(CaretOf(*f.editor), "1:1 sel 1:1-10:1");
  f.ExpectSound();
}

TEST(TZynEditorInput, StepsComeFasterTheFurtherThePointerIsOutside) {
  struct Case {
    const char* name;
    int y;
    int delay;
  };
  // Client height 200, threshold 45 (three scroll bars of 15).
  const Case cases[] = {
      {"inside: every pass", 100, 0},
      {"top row: every pass", 0, 0},
      {"one pixel above", -1, 44},
      {"one pixel below", 200, 44},
      {"twenty below", 219, 25},
      {"at the threshold", -45, 0},
      {"far beyond the threshold", 900, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TZynEditorInput::StepDelay(c.y, 200, 45), c.delay);
  }
}

TEST(TZynEditorInput, MarginClicksSelectWholeLines) {
  struct Case {
    const char* name;
    std::int32_t pressRow;
    bool shift;
    std::vector<std::int32_t> dragRows;  // rows the pointer is dragged to
    const char* caret;
  };
  const Case cases[] = {
      {"a click selects the line with its break", 2, false, {}, "3:1 sel 2:1-3:1"},
      {"the last line up to its end", 5, false, {}, "5:7 sel 5:1-5:7"},
      {"dragging down extends by lines", 2, false, {3, 4}, "5:1 sel 2:1-5:1"},
      {"dragging up selects backwards from the anchor", 4, false, {3, 2}, "2:1 sel 2:1-4:1"},
      {"Shift+click below extends from the selection's start", 4, true, {}, "5:1 sel 1:3-5:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TInputFixture f(Lines(5));
    // A plain margin click must drop this earlier selection, while Shift keeps its start 1:3 as
    // the fixed end.
    f.editor->SetSelection(1, 3, 1, 5, ceAtEnd);
    // The pointer's position is announced before the press, and the answer confirms that x 4 lies
    // in the margin.
    ASSERT_TRUE(f.input.CursorRequest(4, f.Y(c.pressRow)));
    f.input.ButtonDown(4, f.Y(c.pressRow), c.shift);
    for (std::int32_t row : c.dragRows) f.input.DragStep(4, f.Y(row));
    f.input.ButtonUp();
    EXPECT_EQ(CaretOf(*f.editor), c.caret);
    f.ExpectSound();
  }
  TInputFixture f(Lines(5));
  EXPECT_FALSE(f.input.CursorRequest(16, 5)) << "the text area is not the margin";
  EXPECT_TRUE(f.input.CursorRequest(15, 5)) << "the margin's last pixel column";
  EXPECT_FALSE(f.input.CursorRequest(4, 250)) << "below the client area";
}

TEST(TZynEditorInput, DoubleClickSelectsAWordOrAParagraph) {
  struct Case {
    const char* name;
    const char* text;
    bool margin;
    std::int32_t col;  // column of the click in line 1
    bool shift;
    const char* caret;
  };
  // "alpha beta, gamma": beta at 7..10, the comma at 11.
  const Case cases[] = {
      {"a word followed by a comma", "alpha  beta, gamma", false, 9, false, "1:12 sel 1:8-1:12"},
      {"a word with the blanks after it", "alpha  beta, gamma", false, 2, false, "1:8 sel 1:1-1:8"},
      {"a comma selects the word before it", "alpha  beta, gamma", false, 12, false,
       "1:12 sel 1:8-1:12"},
      {"past the end: the last word", "alpha  beta, gamma", false, 40, false, "1:19 sel 1:14-1:19"},
      {"an empty line selects nothing", "", false, 1, false, "1:1"},
      {"in the margin: the paragraph without its break", "alpha beta\nnext", true, 1, false,
       "1:11 sel 1:1-1:11"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TInputFixture f(c.text);
    const int x = c.margin ? 4 : f.X(c.col);
    f.input.CursorRequest(x, 5);
    f.input.DoubleClick(x, 5, c.shift);
    EXPECT_EQ(CaretOf(*f.editor), c.caret);
  }
}

TEST(TZynEditorInput, ShiftDoubleClickExtendsToTheWord) {
  TInputFixture f("one two three\nfour five six");
  f.editor->SetSelection(1, 5, 1, 8, ceAtEnd);  // "two "
  f.input.CursorRequest(f.X(7), f.Y(2));
  f.input.DoubleClick(f.X(7), f.Y(2), true);
  EXPECT_EQ(CaretOf(*f.editor), "2:11 sel 1:5-2:11") << "from the old start to the word's end";
  f.editor->SetSelection(2, 6, 2, 10, ceAtEnd);  // "five"
  f.input.DoubleClick(f.X(2), f.Y(1), true);
  EXPECT_EQ(CaretOf(*f.editor), "1:1 sel 1:1-2:10") << "from the word's start to the old end";
  // In the margin: a later paragraph extends from the selection's start.
  f.editor->SetSelection(1, 5, 1, 8, ceAtEnd);
  f.input.CursorRequest(4, f.Y(2));
  f.input.DoubleClick(4, f.Y(2), true);
  // The second paragraph is 13 characters long, so its end before any break is 2:14.
  EXPECT_EQ(CaretOf(*f.editor), "2:14 sel 1:5-2:14");
}

TEST(TZynEditorInput, ScrollBarsMoveTheView) {
  // The last line, of 300 characters, gives the view something to scroll sideways, and makes 101
  // lines in all.
  TInputFixture f(Lines(100) + "\n" + std::string(300, 'x'));
  TZynCustomEditor& e = *f.editor;
  struct Case {
    const char* name;
    bool vertical;
    TZynScrollAction action;
    std::int32_t position;
    std::int32_t top, horz;
  };
  // 101 lines in 20 rows: the last page starts at line 82.
  const Case cases[] = {
      {"line down", true, saLineForward, 0, 2, 0},
      {"page down", true, saPageForward, 0, 22, 0},
      {"line up", true, saLineBack, 0, 21, 0},
      {"page up stops at line 1", true, saPageBack, 0, 1, 0},
      {"thumb at 40", true, saThumb, 40, 40, 0},
      {"thumb at the end shows the last page", true, saThumb, 82, 82, 0},
      {"thumb at 1", true, saThumb, 1, 1, 0},
      {"column right", false, saLineForward, 0, 1, 1},
      {"page right: visible columns less one", false, saPageForward, 0, 1, 80},
      {"page left", false, saPageBack, 0, 1, 1},
      {"column left stops at 0", false, saLineBack, 0, 1, 0},
      {"horizontal thumb", false, saThumb, 37, 1, 37},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.vertical)
      f.input.VertScroll(c.action, c.position);
    else
      f.input.HorzScroll(c.action, c.position);
    EXPECT_EQ(e.TopLine(), c.top);
    EXPECT_EQ(e.HorzOffset(), c.horz);
  }
  // The right arrow moves on even when the thumb is at the end of its range.
  f.input.HorzScroll(saThumb, 512);
  f.input.HorzScroll(saLineForward, 0);
  EXPECT_EQ(e.HorzOffset(), 513);
}

// What the mouse and keys select is offered as the desktop's primary selection the moment it
// is made; the clipboard is never touched, and what selects nothing offers nothing.
TEST(TZynEditorInput, WhatIsSelectedIsOfferedAsThePrimarySelection) {
  struct Case {
    const char* name;
    std::function<void(TInputFixture&)> act;
    std::optional<std::string> offered;
    // Counts the offers apart from their content: a whole drag makes one, at whatever length,
    // while each Shift+Right makes its own.
    int offers;
  };
  // Line breaks are offered as CR LF, whatever the editor's text uses. In the row with End,
  // dropping the selection neither offers anything new nor withdraws the earlier "l".
  const Case cases[] = {
      {"a drag from 1:3 to 2:3",
       [](TInputFixture& f) {
         f.input.ButtonDown(f.X(3), f.Y(1), false);
         f.input.DragStep(f.X(3), f.Y(2));
         f.input.ButtonUp();
       },
       "ne 1\r\nli", 1},
      {"a click without a drag",
       [](TInputFixture& f) {
         f.input.ButtonDown(f.X(3), f.Y(1), false);
         f.input.ButtonUp();
       },
       std::nullopt, 0},
      {"a double click on a word",
       [](TInputFixture& f) { f.input.DoubleClick(f.X(2), f.Y(2), false); }, "line ", 1},
      {"Shift+Right twice",
       [](TInputFixture& f) {
         f.Press(vkRight, ssShift);
         f.Press(vkRight, ssShift);
       },
       "li", 2},
      {"Shift+Right, then End, which drops the selection",
       [](TInputFixture& f) {
         f.Press(vkRight, ssShift);
         f.Press(vkEnd);
       },
       "l", 1},
      {"Right, selecting nothing", [](TInputFixture& f) { f.Press(vkRight); }, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TInputFixture f(Lines(3));
    c.act(f);
    EXPECT_EQ(f.window.primarySelection, c.offered);
    EXPECT_EQ(f.window.primaryOffers, c.offers);
    // Selecting must leave the clipboard as it was, here without any content.
    EXPECT_EQ(f.window.clipboard, std::nullopt);
  }
}

// The middle button types the primary selection at the point, in place of nothing: the
// view's own selection stays in the text, and a read-only text only moves the caret.
TEST(TZynEditorInput, AMiddleClickPastesThePrimarySelectionAtThePoint) {
  TInputFixture f(Lines(3));
  f.input.DoubleClick(f.X(2), f.Y(1), false);
  ASSERT_EQ(f.window.primarySelection, "line ");
  f.input.MiddleButtonDown(f.X(1), f.Y(3));
  EXPECT_EQ(TextOf(*f.editor), "line 1\nline 2\nline line 3");
  EXPECT_EQ(CaretOf(*f.editor), "3:6") << "after the pasted text, nothing selected";
  f.ExpectSound();

  f.window.primarySelection = "two\r\nlines";
  f.input.MiddleButtonDown(f.X(7), f.Y(1));
  EXPECT_EQ(TextOf(*f.editor), "line 1two\nlines\nline 2\nline line 3");
  EXPECT_EQ(CaretOf(*f.editor), "2:6");
  f.editor->Undo();
  EXPECT_EQ(TextOf(*f.editor), "line 1\nline 2\nline line 3") << "one paste, one undo";

  // With nothing offered the click still moves the caret, here to 2:2.
  f.window.primarySelection.reset();
  f.input.MiddleButtonDown(f.X(2), f.Y(2));
  EXPECT_EQ(TextOf(*f.editor), "line 1\nline 2\nline line 3") << "nothing offered, nothing typed";
  EXPECT_EQ(CaretOf(*f.editor), "2:2");

  f.window.primarySelection = "x";
  // The primary selection holds an x at this point, so the unchanged text is due to the read-only
  // state and not to a lack of anything to paste.
  f.editor->SetReadOnly(true);
  f.input.MiddleButtonDown(f.X(4), f.Y(1));
  EXPECT_EQ(TextOf(*f.editor), "line 1\nline 2\nline line 3");
  EXPECT_EQ(CaretOf(*f.editor), "1:4");

  // While the primary button drags, the middle one does nothing.
  f.editor->SetReadOnly(false);
  f.input.ButtonDown(f.X(1), f.Y(1), false);
  f.input.MiddleButtonDown(f.X(1), f.Y(2));
  f.input.ButtonUp();
  EXPECT_EQ(TextOf(*f.editor), "line 1\nline 2\nline line 3");
  f.ExpectSound();
}

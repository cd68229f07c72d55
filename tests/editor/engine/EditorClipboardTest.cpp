// Clipboard, InsertTextAtCaret, undo and redo of the editor model.
#include "EditorTestSupport.h"

#include "editor/engine/ZynExceptions.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace zyn;
using namespace zyn::test;

// Drives an editor model through commands sent with f.Do and through direct calls, then compares
// its text, caret, undo state and reported error codes with literal values. The fixture's window
// stands in for the system clipboard: a test reads or fills its string, or makes it refuse.
// Paragraphs are joined by LF in the editor's text but by CR LF in what it copies. Errors reach
// the OnError handler, so a test that expects one installs its handler before the failing call.
TEST(TZynCustomEditorClipboard, CopyAcrossAParagraphBreak) {
  TEditorFixture f("abcdef\nghijkl\nmn");
  // Positions count from 1 and the end is exclusive: from 1:4 to 2:3 takes "def", the break and
  // "gh".
  f.editor->SetSelectionPara(1, 4, 2, 3, ceAtEnd);
  f.Do(ccCopy);
  EXPECT_EQ(f.window.clipboard, "def\r\ngh");
  // Ending at position 1 of paragraph 3 takes the break after "ghijkl" but nothing of "mn", so the
  // copy ends in CR LF.
  f.editor->SetSelectionPara(1, 1, 3, 1, ceAtEnd);
  f.Do(ccCopy);
  EXPECT_EQ(f.window.clipboard, "abcdef\r\nghijkl\r\n");
  EXPECT_EQ(TextOf(*f.editor), "abcdef\nghijkl\nmn");
}

TEST(TZynCustomEditorClipboard, CopyHandsTheClipboardUnicodeAndReportsARefusal) {
  TEditorFixture f("\xE9t\xC3\xA9");  // a Windows-1252 e-acute, t, a UTF-8 e-acute
  f.editor->SelectAll(ceAtEnd);
  f.editor->CopyToClipboard();
  // The stray E9 byte comes out as the two bytes C3 A9, while the e-acute that was already UTF-8
  // passes through unchanged.
  EXPECT_EQ(f.window.clipboard, "\xC3\xA9t\xC3\xA9");
  f.window.clipboardRefuses = true;
  std::vector<std::uint16_t> codes;
  f.editor->OnError = [&](TZynCustomEditor&, std::uint16_t& code) { codes.push_back(code); };
  f.editor->CopyToClipboard();
  EXPECT_EQ(codes, (std::vector<std::uint16_t>{263}));
}

// A cut has to store the text before deleting it, otherwise a refusal would lose the selection.
// The cases check this whether the refusal goes to OnError or is raised as EEditorError.
TEST(TZynCustomEditorClipboard, ACutTheClipboardRefusesDeletesNothing) {
  struct Case {
    const char* name;
    bool handler;  // without one the refusal is raised
    bool command;  // ccCut rather than CutToClipboard
  };
  const Case cases[] = {
      {"handler, CutToClipboard", true, false},
      {"handler, ccCut", true, true},
      {"no handler, CutToClipboard", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f("one two three");
    f.window.clipboardRefuses = true;
    std::vector<std::uint16_t> codes;
    if (c.handler)
      f.editor->OnError = [&](TZynCustomEditor&, std::uint16_t& code) { codes.push_back(code); };
    f.editor->SetSelectionPara(1, 5, 1, 8, ceAtEnd);
    try {
      if (c.command)
        f.Do(ccCut);
      else
        f.editor->CutToClipboard();
      // Reached only when nothing was raised, which is right only for the cases with a handler.
      EXPECT_TRUE(c.handler) << "the refusal was not raised";
    } catch (const EEditorError& e) {
      EXPECT_FALSE(c.handler);
      EXPECT_EQ(e.ErrorCode(), 263);
    }
    EXPECT_EQ(codes, c.handler ? std::vector<std::uint16_t>{263} : std::vector<std::uint16_t>{});
    EXPECT_EQ(TextOf(*f.editor), "one two three");
    EXPECT_EQ(CaretOf(*f.editor), "1:8 sel 1:5-1:8") << "the selection stays for another try";
    EXPECT_FALSE(f.editor->Modified());
    // A refused cut must not leave an undo step behind either, as there is nothing to take back.
    EXPECT_FALSE(f.editor->CanUndo());
    f.ExpectSound();
  }
}

TEST(TZynCustomEditorClipboard, CutThenPasteOverASelectionUndoesInOneStep) {
  TEditorFixture f("one two three");
  f.editor->SetSelectionPara(1, 5, 1, 8, ceAtEnd);
  f.Do(ccCut);
  EXPECT_EQ(TextOf(*f.editor), "one  three");
  EXPECT_EQ(f.window.clipboard, "two");
  f.window.clipboard = "2\r\nlines";
  // Selects "one", so the paste has to delete and insert; a single undo must then reverse both.
  f.editor->SetSelectionPara(1, 1, 1, 4, ceAtEnd);
  f.Do(ccPaste);
  EXPECT_EQ(TextOf(*f.editor), "2\nlines  three");
  EXPECT_EQ(CaretOf(*f.editor), "2:6");
  f.Do(ccUndo);
  EXPECT_EQ(TextOf(*f.editor), "one  three");
  f.Do(ccUndo);
  EXPECT_EQ(TextOf(*f.editor), "one two three");
  f.Do(ccRedo);
  f.Do(ccRedo);
  EXPECT_EQ(TextOf(*f.editor), "2\nlines  three");
  f.ExpectSound();
}

// The editor's methods are called directly here, not through f.Do, and must leave OnChange silent
// although the text changes. The undo takes back only the paste, so the text stays empty as the
// cut left it.
TEST(TZynCustomEditorClipboard, MenuActionsRaiseNoChangeEvent) {
  TEditorFixture f("abc");
  int changes = 0;
  f.editor->OnChange = [&](TZynCustomEditor&) { ++changes; };
  f.editor->SelectAll(ceAtEnd);
  f.editor->CutToClipboard();
  f.editor->PasteFromClipboard();
  f.editor->Undo();
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(TextOf(*f.editor), "");
}

TEST(TZynCustomEditorClipboard, ALineLongerThanAParagraphMayBeInsertsNothing) {
  TEditorFixture f("ab");
  std::vector<std::uint16_t> codes;
  f.editor->OnError = [&](TZynCustomEditor&, std::uint16_t& code) { codes.push_back(code); };
  f.window.clipboard = std::string(40000, 'x');
  f.Do(ccPaste);
  EXPECT_EQ(codes, (std::vector<std::uint16_t>{268}));
  EXPECT_EQ(TextOf(*f.editor), "ab");
  // The direct call returns the same code that the paste command passed to OnError.
  EXPECT_EQ(f.editor->InsertTextAtCaret(std::string(40000, 'x')), 268);
  f.ExpectSound();
}

TEST(TZynCustomEditorClipboard, ALongPasteWithLineBreaksArrivesWhole) {
  TEditorFixture f("[]");
  std::string text;
  for (int i = 0; text.size() < 200000; ++i) text += "line " + std::to_string(i) + "\r\n";
  // Lengths around the first piece's end (61440 bytes), and the whole text shifted by a
  // prefix so that a CR LF pair stands just before that end, across it and just after it.
  std::vector<std::string> pastes;
  for (std::size_t cut : {text.size(), std::size_t{61439}, std::size_t{61440}, std::size_t{61441}})
    pastes.push_back(text.substr(0, cut));
  for (std::size_t cr : {std::size_t{61438}, std::size_t{61439}, std::size_t{61440}}) {
    // Finds the last CR at or before cr and pads the front with the difference. For cr = 61438
    // that CR is at 61434, so four x's move it to 61438 and its LF to 61439, the last byte of the
    // first piece.
    const std::size_t before = text.rfind('\r', cr);
    pastes.push_back(std::string(cr - before, 'x') + text);
    ASSERT_EQ(pastes.back().substr(cr, 2), "\r\n") << "the shifted text has its pair at " << cr;
  }
  for (const std::string& paste : pastes) {
    SCOPED_TRACE(std::to_string(paste.size()) + " bytes from " + paste.substr(0, 8));
    TEditorFixture g("[]");
    // Puts the caret between the brackets, so text lost or misplaced at either end shows.
    g.editor->MoveCaretTo(1, 2, smCollapse);
    ASSERT_EQ(g.editor->InsertTextAtCaret(paste), 0);
    std::string expected = "[";
    for (std::size_t i = 0; i < paste.size(); ++i) {
      // A CR LF pair counts as one break, so its CR is skipped and the LF is kept.
      if (paste[i] == '\r' && i + 1 < paste.size() && paste[i + 1] == '\n') continue;
      expected += paste[i] == '\r' ? '\n' : paste[i];
    }
    expected += "]";
    // Compared as a flag: a failure would otherwise print 200,000 characters twice.
    EXPECT_TRUE(TextOf(*g.editor) == expected);
    EXPECT_EQ(g.editor->ParaCount(),
              static_cast<std::int32_t>(std::count(expected.begin(), expected.end(), '\n')) + 1);
    g.ExpectSound();
  }
}

TEST(TZynCustomEditorClipboard, ALoneCarriageReturnAtAPieceBoundaryStaysACharacter) {
  // Inside a text a carriage return without a line feed is an ordinary character; a long
  // text's first piece must not end just after one, where it would read as a line end.
  std::string lines;
  while (lines.size() < 61435) lines += "abcd\n";
  // 12287 lines of five bytes leave five bytes of the first piece for the tail. "xxxx" and the
  // return fill them exactly; in the other case the fifth is the first byte of the euro sign, and
  // backing up to a whole character would end the piece just after the return.
  ASSERT_EQ(lines.size(), 61435u);
  struct Case {
    const char* name;
    std::string tail;
  };
  const Case cases[] = {
      {"the piece ends just after the return", "xxxx\ryy"},
      {"the piece ends inside the euro sign after the return", "xxx\r\xE2\x82\xACyy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f;
    ASSERT_EQ(f.editor->InsertTextAtCaret(lines + c.tail), 0);
    // The 12287 line feeds make 12288 paragraphs; a return taken for a line end would add another.
    ASSERT_EQ(f.editor->ParaCount(), 12288);
    EXPECT_EQ(f.editor->GetPara(12288), c.tail);
    f.ExpectSound();
  }
}

TEST(TZynCustomEditorClipboard, UndoRestoresTheCaretAndModified) {
  TEditorFixture f("abc\ndef");
  f.editor->MoveCaretTo(2, 4, smCollapse);
  f.Type("xyz");
  EXPECT_TRUE(f.editor->Modified());
  // Moves the caret away first, so that 2:4 after the undo must come from the undo record.
  f.editor->MoveCaretTo(1, 1, smCollapse);
  f.Do(ccUndo);
  EXPECT_EQ(TextOf(*f.editor), "abc\ndef");
  EXPECT_EQ(CaretOf(*f.editor), "2:4");
  EXPECT_FALSE(f.editor->Modified());
  EXPECT_TRUE(f.editor->CanRedo());
  f.Do(ccRedo);
  EXPECT_EQ(TextOf(*f.editor), "abc\ndefxyz");
  EXPECT_TRUE(f.editor->Modified());
}

// An undo that fails for lack of memory must change nothing and keep its step, so that it can be
// repeated once memory is available.
TEST(TZynCustomEditorClipboard, UndoThatRunsOutOfMemoryIsReported) {
  std::string words;
  for (int k = 0; k < 6000; ++k) words += "ab ";
  TEditorFixture f("0123456789" + words);
  f.editor->SetUndoBufferSize(65535);
  f.editor->SetWordWrap(true);
  f.editor->SetSelectionPara(1, 11, 1, 11 + static_cast<std::int32_t>(words.size()), ceAtEnd);
  f.Do(ccDel);
  // Narrowing the wrap after the deletion means the 18,000 restored bytes have to be laid out in
  // much shorter lines than before.
  f.editor->SetWrapColumn(3);
  std::vector<std::uint16_t> codes;
  f.editor->OnError = [&](TZynCustomEditor&, std::uint16_t& code) { codes.push_back(code); };
  // Sets the budget to what the text already holds, leaving no room to grow.
  f.editor->Text().Heap().SetBudget(f.editor->Text().HeldBytes());
  f.Do(ccUndo);
  EXPECT_EQ(codes, (std::vector<std::uint16_t>{263}));
  EXPECT_EQ(TextOf(*f.editor), "0123456789");
  EXPECT_TRUE(f.editor->CanUndo());
  f.ExpectSound();
  // The largest size_t value in effect lifts the limit, and the step that failed now succeeds.
  f.editor->Text().Heap().SetBudget(static_cast<std::size_t>(-1));
  f.Do(ccUndo);
  EXPECT_EQ(TextOf(*f.editor), "0123456789" + words);
  f.ExpectSound();
}

TEST(TZynCustomEditorClipboard, UndoAndRedoPutTheCaretOnACharacterStart) {
  // Stray bytes E2, 82 and AC around an "x": with the x gone they are one euro sign, and
  // the recorded position of the deletion lies inside it.
  TEditorFixture f("\xE2x\x82\xAC");
  f.editor->MoveCaretToPara(1, 2, smCollapse);
  f.Do(ccDel);
  // The deletion happened at position 2, now the second byte of the euro sign, so the caret goes
  // back to its start at 1.
  EXPECT_EQ(f.editor->CaretParaPos(), (TParaPos{1, 1}));
  f.Do(ccUndo);
  EXPECT_EQ(TextOf(*f.editor), "\xE2x\x82\xAC");
  EXPECT_EQ(f.editor->CaretParaPos(), (TParaPos{1, 2}));
  f.Do(ccRedo);
  EXPECT_EQ(TextOf(*f.editor), "\xE2\x82\xAC");
  EXPECT_EQ(f.editor->CaretParaPos(), (TParaPos{1, 1}));
  f.ExpectSound();
}

TEST(TZynCustomEditorClipboard, TextEndsAtItsFirstZeroCharacter) {
  TEditorFixture f("ab");
  using namespace std::string_view_literals;
  // The sv literal keeps all four bytes; a plain C string would already end at the zero and test
  // nothing.
  f.window.clipboard = std::string("xy\0z"sv);
  f.Do(ccPaste);
  EXPECT_EQ(TextOf(*f.editor), "xyab");
  f.Do(ccTypedChar, 0);
  EXPECT_EQ(TextOf(*f.editor), "xyab") << "a zero character is not typed";
  f.ExpectSound();
}

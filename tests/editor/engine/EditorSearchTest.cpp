// Search and Replace of the editor model.
#include "EditorTestSupport.h"

#include "common/TextCodec.h"
#include "editor/engine/CaseFold.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <vector>

using namespace zyn;
using namespace zyn::test;

// Runs the editor's Search and Replace on short texts and checks the return value, the caret and
// selection as CaretOf prints them, and the text as TextOf reads it back. The fixture leaves the
// caret at 1:1, so a call without sfGlobal starts there unless the test moves the caret first.
// Positions count bytes from 1, and a selection ends at the position after its last byte. Replace
// returns the number of replacements or a code, such as -1 for no match. Table-driven tests build
// a new fixture for each row, so no caret, selection or history carries over.
TEST(TZynCustomEditorSearch, FindNextForwardAndBackward) {
  TEditorFixture f("cat dog cat\ncat");
  TZynCustomEditor& e = *f.editor;
  ASSERT_TRUE(e.Search("cat", 0));
  // A forward search leaves the caret at the end of the match and the next one starts there: from
  // 1:4 it reaches the cat in bytes 9 to 11.
  EXPECT_EQ(CaretOf(e), "1:4 sel 1:1-1:4");
  ASSERT_TRUE(e.Search("cat", 0));
  EXPECT_EQ(CaretOf(e), "1:12 sel 1:9-1:12");
  ASSERT_TRUE(e.Search("cat", 0));
  EXPECT_EQ(CaretOf(e), "2:4 sel 2:1-2:4");
  EXPECT_FALSE(e.Search("cat", 0));
  EXPECT_EQ(CaretOf(e), "2:4 sel 2:1-2:4") << "nothing found leaves the selection";
  e.MoveCaretTo(1, 12, smCollapse);
  ASSERT_TRUE(e.Search("cat", sfBackward));
  EXPECT_EQ(CaretOf(e), "1:9 sel 1:9-1:12") << "caret just after a match finds it";
  ASSERT_TRUE(e.Search("cat", sfBackward));
  EXPECT_EQ(CaretOf(e), "1:1 sel 1:1-1:4");
  EXPECT_FALSE(e.Search("cat", sfBackward));
  // Nothing lies before the caret at 1:1; sfGlobal makes the backward search start from the end of
  // the text, hence the match in paragraph 2.
  ASSERT_TRUE(e.Search("cat", sfBackward | sfGlobal));
  EXPECT_EQ(CaretOf(e), "2:1 sel 2:1-2:4");
  // The fake window adds one for each switch on and takes one off for each switch off, so 0 means
  // that the failed searches put the cursor back too.
  EXPECT_EQ(f.window.waitCursorDepth, 0);
  EXPECT_GT(f.window.waitCursorShown, 0);
}

TEST(TZynCustomEditorSearch, WholeWordsCaseAndParagraphBreaks) {
  struct Case {
    const char* name;
    const char* text;
    const char* find;
    TSearchFlags flags;
    bool found;
    // A UTF-8 text's stray bytes are Windows-1252 letters to the plain search; a pattern in a
    // UTF-8 text is UTF-8 throughout and cannot name them.
    bool patternAgrees = true;
  };
  // An underscore counts as part of a word, a full stop does not. Folding works on characters, not
  // bytes: capital sigma CE A3 must match the final small sigma CF 82, and the last Cyrillic
  // letter pairs D0 A0 with D1 80, so even the lead byte may differ between cases.
  const Case cases[] = {
      {"cat inside concatenate", "concatenate", "cat", sfWholeWord, false},
      {"cat before an underscore", "cat_x", "cat", sfWholeWord, false},
      {"cat before a full stop", "the cat.", "cat", sfWholeWord, true},
      {"cat at the start", "cat x", "cat", sfWholeWord, true},
      {"cat at the end", "x cat", "cat", sfWholeWord, true},
      {"Abc finds aBC ignoring case", "xx aBC", "Abc", 0, true},
      {"Abc misses aBC with case", "xx aBC", "Abc", sfMatchCase, false},
      {"across a paragraph break", "ab\ncd", "bc", 0, false},
      {"e-acute finds its capital", "\xC3\xA9", "\xC3\x89", 0, true},
      {"e-acute misses its capital with case", "\xC3\xA9", "\xC3\x89", sfMatchCase, false},
      {"\xC3\x89"
       "COLE finds \xC3\xA9"
       "cole",
       "une \xC3\xA9"
       "cole",
       "\xC3\x89"
       "COLE",
       sfWholeWord, true},
      {"windows-1252 \xC9"
       "COLE finds \xE9"
       "cole",
       "une \xE9"
       "cole",
       "\xC9"
       "COLE",
       sfWholeWord, true, false},
      {"greek capitals find small letters", "\xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82",
       "\xCE\x9B\xCE\x8C\xCE\x93\xCE\x9F\xCE\xA3", 0, true},
      {"cyrillic small letters find capitals", "\xD0\x9C\xD0\x98\xD0\xA0",
       "\xD0\xBC\xD0\xB8\xD1\x80", 0, true},
      {"two windows-1252 characters never pass for one utf-8 character", "\xE9\x80z", "\xC9\x80", 0,
       false},
      {"a windows-1252 letter never matches a utf-8 one", "\xE9", "\xC3\x89", 0, false},
      {"a trail byte never matches inside a character", "\xC3\xA9", "\xA9", 0, false},
      {"an empty find text", "abc", "", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f(c.text);
    EXPECT_EQ(f.editor->Search(c.find, c.flags), c.found);
    if (!c.patternAgrees) continue;
    // The same characters as a pattern, each standing for itself, find the same.
    TEditorFixture g(c.text);
    EXPECT_EQ(g.editor->Search(AsPattern(c.find), c.flags | sfRegex), c.found) << "as a pattern";
    // Comparing the carets also checks that both kinds of search select the same bytes, and that
    // both leave the caret alone when nothing is found.
    EXPECT_EQ(CaretOf(*g.editor), CaretOf(*f.editor)) << "as a pattern";
  }
}

TEST(TZynCustomEditorSearch, SearchIgnoresReplaceRequests) {
  // The text is there to be found: a replace request still selects and changes nothing.
  for (const TSearchFlags flags :
       {TSearchFlags(sfReplace), TSearchFlags(sfReplaceAll | sfGlobal)}) {
    SCOPED_TRACE(flags);
    TEditorFixture f("abc abc");
    // The caret stands inside the first abc. Without sfGlobal only the second one at 1:5 can be
    // found, with it the first at 1:1 as well; either way the caret must stay here.
    f.editor->MoveCaretTo(1, 2, smCollapse);
    EXPECT_TRUE(f.editor->Search("abc", flags));
    EXPECT_FALSE(f.editor->HasSelection());
    EXPECT_EQ(CaretOf(*f.editor), "1:2");
    EXPECT_EQ(TextOf(*f.editor), "abc abc");
    EXPECT_FALSE(f.editor->Modified());
  }
}

TEST(TZynCustomEditorSearch, ReplaceOfAMatchingSelection) {
  TEditorFixture f("one two one two");
  TZynCustomEditor& e = *f.editor;
  EXPECT_EQ(e.Replace("two", "2", sfReplace), 0) << "no matching selection: only finds";
  EXPECT_EQ(CaretOf(e), "1:8 sel 1:5-1:8");
  // Without sfMatchCase the selected two counts as a match for TWO. Replacing it with one byte
  // moves the later two from 1:13 to 1:11, where the same call then selects it.
  EXPECT_EQ(e.Replace("TWO", "2", sfReplace), 1);
  EXPECT_EQ(TextOf(e), "one 2 one two");
  EXPECT_EQ(CaretOf(e), "1:14 sel 1:11-1:14");
  EXPECT_EQ(e.Replace("two", "2", sfReplace), 1) << "replaced, nothing further found";
  EXPECT_EQ(TextOf(e), "one 2 one 2");
  EXPECT_EQ(e.Replace("two", "2", sfReplace), -1);
  f.ExpectSound();
}

TEST(TZynCustomEditorSearch, ReplaceAll) {
  TEditorFixture f("aaa");
  // The scan goes on behind each inserted aa; if it searched the new letters again, the
  // replacement would feed itself without end. One undo takes back all three replacements.
  EXPECT_EQ(f.editor->Replace("a", "aa", sfReplaceAll | sfGlobal), 3);
  EXPECT_EQ(TextOf(*f.editor), "aaaaaa");
  f.ExpectSound();
  f.Do(ccUndo);
  EXPECT_EQ(TextOf(*f.editor), "aaa");

  TEditorFixture g("x cat cat\ncat x\ncat");
  // Position 4 lies inside the cat in bytes 3 to 5, so replacing forward misses that one and takes
  // those at 1:7, 2:1 and 3:1.
  g.editor->MoveCaretTo(1, 4, smCollapse);
  EXPECT_EQ(g.editor->Replace("cat", "dog", sfReplaceAll), 3) << "forward from the caret";
  EXPECT_EQ(TextOf(*g.editor), "x cat dog\ndog x\ndog");
  // 2:4 is right behind the dog of paragraph 2, so replacing backward takes that one and the one
  // at 1:7, while paragraph 3 stays.
  g.editor->MoveCaretTo(2, 4, smCollapse);
  EXPECT_EQ(g.editor->Replace("dog", "cat", sfReplaceAll | sfBackward), 2);
  EXPECT_EQ(TextOf(*g.editor), "x cat cat\ncat x\ndog");
  g.ExpectSound();
}

TEST(TZynCustomEditorSearch, ReplaceAllIgnoringCaseTakesLettersBeyondAscii) {
  struct Case {
    const char* name;
    const char* text;
    const char* find;
    TSearchFlags flags;
    int count;
    const char* textAfter;
  };
  // In the last row the third word starts with the two letters looked for, but another Cyrillic
  // letter follows. Letters beyond ASCII count as part of a word too, so only two of the three are
  // replaced.
  const Case cases[] = {
      {"utf-8, forward",
       "\xC3\x89"
       "cole, \xC3\xA9"
       "cole\n\xC3\x89"
       "COLE",
       "\xC3\xA9"
       "cole",
       sfReplaceAll | sfGlobal, 3, "X, X\nX"},
      {"utf-8, backward",
       "\xC3\x89"
       "cole, \xC3\xA9"
       "cole\n\xC3\x89"
       "COLE",
       "\xC3\x89"
       "COLE",
       sfReplaceAll | sfGlobal | sfBackward, 3, "X, X\nX"},
      {"windows-1252", "\xE9t\xE9 \xC9T\xC9", "\xC9t\xE9", sfReplaceAll | sfGlobal, 2, "X X"},
      {"cyrillic, whole words", "\xD0\xB4\xD0\xB0 \xD0\x94\xD0\x90 \xD0\x94\xD0\xB0\xD0\xB0",
       "\xD0\x94\xD0\xB0", sfReplaceAll | sfGlobal | sfWholeWord, 2,
       "X X \xD0\x94\xD0\xB0\xD0\xB0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f(c.text);
    EXPECT_EQ(f.editor->Replace(c.find, "X", c.flags), c.count);
    EXPECT_EQ(TextOf(*f.editor), c.textAfter);
    f.ExpectSound();
  }
}

TEST(TZynCustomEditorSearch, AnEmptyReplacementDeletesTheMatches) {
  struct Case {
    const char* name;
    const char* text;
    const char* find;
    TParaPos selStart, selEnd;
    TSearchFlags flags;
    int result;
    const char* textAfter;
  };
  // In the second row the caret is already inside the first one, so the call selects the other at
  // 1:9 and returns 0. In ooooo the matches at 1 and 3 are taken and one o is left: a match may
  // start only after the end of the one before, so the pairs at 2 and 4 do not count.
  const Case cases[] = {
      {"replace of the selected match",
       "one two one",
       "one",
       {1, 1},
       {1, 4},
       sfReplace,
       1,
       " two one"},
      {"replace with nothing selected only finds",
       "one two one",
       "one",
       {1, 2},
       {1, 2},
       sfReplace,
       0,
       "one two one"},
      {"replace all, forward",
       "one two one\none",
       "one",
       {1, 1},
       {1, 1},
       sfReplaceAll | sfGlobal,
       3,
       " two \n"},
      {"replace all, backward",
       "one two one\none",
       "one",
       {1, 1},
       {1, 1},
       sfReplaceAll | sfGlobal | sfBackward,
       3,
       " two \n"},
      {"replace all of overlapping matches",
       "ooooo",
       "oo",
       {1, 1},
       {1, 1},
       sfReplaceAll | sfGlobal,
       2,
       "o"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f(c.text);
    f.editor->SetSelectionPara(c.selStart.Para, c.selStart.Pos, c.selEnd.Para, c.selEnd.Pos,
                               ceAtEnd);
    EXPECT_EQ(f.editor->Replace(c.find, "", c.flags), c.result);
    EXPECT_EQ(TextOf(*f.editor), c.textAfter);
    f.ExpectSound();
    // A result of 0 left the text as it was, and the fixture starts with an empty history, so
    // there would be no step to undo.
    if (c.result > 0) {
      f.Do(ccUndo);
      EXPECT_EQ(TextOf(*f.editor), c.text) << "undone in one step";
    }
  }
}

TEST(TZynCustomEditorSearch, ReplaceAllInASelectionOnly) {
  TEditorFixture f("ab ab ab\nab ab");
  // This covers the last two ab of paragraph 1 and the first of paragraph 2; those at 1:1 and 2:4
  // stay. The end moves from 2:3 to 2:4 because the replacement in its paragraph is one byte
  // longer.
  f.editor->SetSelectionPara(1, 4, 2, 3, ceAtEnd);
  EXPECT_EQ(f.editor->Replace("ab", "xyz", sfReplaceAll | sfSelectedOnly), 3);
  EXPECT_EQ(TextOf(*f.editor), "ab xyz xyz\nxyz ab");
  EXPECT_EQ(CaretOf(*f.editor), "2:4 sel 1:4-2:4") << "the grown selection stays selected";
  f.ExpectSound();
}

TEST(TZynCustomEditorSearch, ReplaceAllStopsAtTheParagraphLimit) {
  TEditorFixture f("a a a");
  // Each replacement adds one byte to the 5 in the paragraph: the second reaches 7, which is still
  // allowed, and the third would make 8. The error code is returned in place of the count, and the
  // two replacements already made stay.
  f.editor->SetParaLengthLimit(7);
  std::vector<std::uint16_t> codes;
  f.editor->OnError = [&](TZynCustomEditor&, std::uint16_t& code) { codes.push_back(code); };
  EXPECT_EQ(f.editor->Replace("a", "bb", sfReplaceAll | sfGlobal), 268);
  EXPECT_EQ(TextOf(*f.editor), "bb bb a");
  EXPECT_EQ(codes, (std::vector<std::uint16_t>{268}));
  f.ExpectSound();
}

TEST(TZynCustomEditorSearch, ReadOnlyControlOnlyFinds) {
  TEditorFixture f("cat cat");
  f.editor->SetReadOnly(true);
  // The selected cat matches, so sfReplace would change it in a writable editor; here the call
  // only moves on to the next match.
  f.editor->SetSelectionPara(1, 1, 1, 4, ceAtEnd);
  EXPECT_EQ(f.editor->Replace("cat", "dog", sfReplace), 0);
  EXPECT_EQ(CaretOf(*f.editor), "1:8 sel 1:5-1:8");
  EXPECT_EQ(f.editor->Replace("cat", "dog", sfReplaceAll | sfGlobal), 0);
  EXPECT_EQ(TextOf(*f.editor), "cat cat");
}

TEST(TZynCustomEditorSearch, ReplaceAllRecomputesTheCaretLine) {
  TEditorFixture f("aaaa bbbb cccc dddd");
  f.editor->SetWordWrap(true);
  f.editor->SetWrapColumn(10);
  f.editor->MoveCaretToPara(1, 13, smCollapse);
  EXPECT_EQ(f.editor->View().CaretLine, 2);
  EXPECT_EQ(f.editor->Replace("aaaa", "a", sfReplaceAll | sfGlobal), 1);
  // Position 13 was the third c and is now the first d, since three letters before it are gone.
  // The number stays, but the caret's line and column depend on the new wrapping.
  EXPECT_EQ(f.editor->CaretParaPos(), (TParaPos{1, 13}));
  f.ExpectSound();
}

TEST(TZynCustomEditorSearch, ReplaceAllLeavesTheCaretOnACharacterStart) {
  // The caret keeps its paragraph position; where the replacements put a character's inner
  // byte there, it stands at that character's start.
  TEditorFixture f("a\xC3\xA9");
  f.editor->MoveCaretToPara(1, 4, smCollapse);
  EXPECT_EQ(f.editor->Replace("a", "xy", sfReplaceAll | sfGlobal), 1);
  EXPECT_EQ(TextOf(*f.editor), "xy\xC3\xA9");
  // The caret stood at the end, position 4. In the new text the e-acute fills bytes 3 and 4, so
  // position 4 would split it and the caret steps back to 3.
  EXPECT_EQ(f.editor->CaretParaPos(), (TParaPos{1, 3}));
  f.ExpectSound();
}

TEST(TZynCustomEditorSearch, TextsEndAtTheirFirstZeroCharacter) {
  // Both texts are read as zero-terminated, like every text the control is handed.
  using namespace std::string_view_literals;
  TEditorFixture f("aaa ab");
  // The sv suffix keeps the zero and the y inside the view, so the cut has to happen in the
  // editor. A plain literal would already end at the zero.
  EXPECT_EQ(f.editor->Replace("a"sv, "x\0y"sv, sfReplaceAll | sfGlobal), 4);
  EXPECT_EQ(TextOf(*f.editor), "xxx xb");
  EXPECT_TRUE(f.editor->Search("xb\0z"sv, sfGlobal));
  EXPECT_EQ(CaretOf(*f.editor), "1:7 sel 1:5-1:7");
  EXPECT_FALSE(f.editor->Search("\0x"sv, sfGlobal)) << "an empty find text finds nothing";
  f.ExpectSound();
}

TEST(TZynCustomEditorSearch, LongTextsAreCutOnACharacterBoundary) {
  // 254 letters, then an e-acute across bytes 255 and 256: the cut to 255 bytes keeps the
  // letters only, rather than half a character that no text can match.
  const std::string text = std::string(254, 'a') + "\xC3\xA9z";
  TEditorFixture f(text);
  ASSERT_TRUE(f.editor->Search(text, sfGlobal));
  // The 254 letters start at 1, so the selection ends at 255, just before the e-acute.
  EXPECT_EQ(f.editor->View().SelEnd, (TParaPos{1, 255}));
  EXPECT_EQ(f.editor->Replace(text, "x", sfReplaceAll | sfGlobal), 1);
  EXPECT_EQ(TextOf(*f.editor), "x\xC3\xA9z");
  f.ExpectSound();
}

// In a Windows-1252 text, find and replace texts are characters: a letter is found as its one
// byte, a replacement goes in as the code page's bytes, and one the code page cannot hold
// replaces nothing.
TEST(TZynCustomEditorSearch, FindAndReplaceInAWindows1252Text) {
  struct Case {
    const char* name;
    const char* find;
    const char* replaceWith;
    TSearchFlags flags;
    int result;
    const char* textAfter;
  };
  // The find texts are UTF-8 while the text holds single bytes, E9 and C9. The euro sign E2 82 AC
  // goes in as the one byte 80. The bytes E6 97 A5 are no single character of this code page, yet
  // the same three bytes in the find text still match them.
  const Case cases[] = {
      {"\xC3\xA9"
       "cole with case",
       "\xC3\xA9"
       "cole",
       "lyc\xC3\xA9"
       "e",
       sfMatchCase, 1,
       "x lyc\xE9"
       "e, \xC9"
       "COLE \xE6\x97\xA5"},
      {"\xC3\x89"
       "COLE without case",
       "\xC3\x89"
       "COLE",
       "\xE2\x82\xAC", 0, 2, "x \x80, \x80 \xE6\x97\xA5"},
      {"a character beyond the code page is found as the file holds it", "\xE6\x97\xA5", "y", 0, 1,
       "x \xE9"
       "cole, \xC9"
       "COLE y"},
      {"a replacement beyond the code page replaces nothing",
       "\xC3\xA9"
       "cole",
       "\xE6\x97\xA5", 0, oeNotInEncoding,
       "x \xE9"
       "cole, \xC9"
       "COLE \xE6\x97\xA5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f(
        "x \xE9"
        "cole, \xC9"
        "COLE \xE6\x97\xA5");
    // Without this the UTF-8 find text would not match the single bytes E9 and C9, as the search
    // table above shows.
    f.editor->SetTextEncoding(teWindows1252);
    std::uint16_t reported = 0;
    f.editor->OnError = [&reported](TZynCustomEditor&, std::uint16_t& code) { reported = code; };
    EXPECT_EQ(f.editor->Replace(c.find, c.replaceWith, sfReplaceAll | sfGlobal | c.flags),
              c.result);
    EXPECT_EQ(TextOf(*f.editor), c.textAfter);
    EXPECT_EQ(reported, c.result == oeNotInEncoding ? oeNotInEncoding : 0);
    f.ExpectSound();
  }
}

// A pattern folded beyond ASCII is looked for only where its ASCII stands: on random
// paragraphs of its letters in both cases and encodings, forward searches without case find
// each occurrence a plain walk over every position finds, in order.
TEST(TZynCustomEditorSearch, AnAccentedSearchWithoutCaseFindsEveryOccurrence) {
  // The single bytes E9 and C9 are decoys: the pattern's first letter is UTF-8 and must not match
  // them.
  const char* const pieces[] = {"c", "o", "l",        "e",        "E",    "C",
                                "O", " ", "\xC3\xA9", "\xC3\x89", "\xE9", "\xC9"};
  const std::string find =
      "\xC3\x89"
      "cole";
  // The fixed seed gives the same texts on every run, so a failing round can be repeated.
  std::mt19937 rnd(11);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    std::string text;
    for (int para = 0; para < 60; ++para) {
      if (para > 0) text += '\n';
      const auto pieceCount = rnd() % 14;
      for (unsigned k = 0; k < pieceCount; ++k) text += pieces[rnd() % std::size(pieces)];
    }
    TEditorFixture f(text);
    // The occurrences a walk over every character start finds, each after the one before.
    std::vector<std::string> expected;
    for (std::int32_t para = 1; para <= f.editor->ParaCount(); ++para) {
      const std::string_view line = f.editor->GetPara(para);
      for (std::size_t at = 0; at < line.size();) {
        const std::size_t n = NextCharBoundary(line, at) - at;
        const std::string_view here = line.substr(at, find.size());
        // Near the paragraph's end substr returns fewer than the pattern's 6 bytes, which the size
        // test rejects. The boundary test rejects a match that would end inside a character.
        if (here.size() == find.size() && IsCharBoundary(line, at + find.size()) &&
            SameFolded(here, find)) {
          expected.push_back(std::to_string(para) + ":" + std::to_string(at + 1));
          // Search goes on from the end of its match, so the walk must skip the whole match too.
          at += find.size();
        } else {
          at += n;
        }
      }
    }
    std::vector<std::string> found;
    while (f.editor->Search(find, 0)) {
      const TParaPos start = f.editor->View().SelStart;
      found.push_back(std::to_string(start.Para) + ":" + std::to_string(start.Pos));
    }
    EXPECT_EQ(found, expected);
  }
}

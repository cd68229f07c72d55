// Search and Replace with patterns (sfRegex) of the editor model.
#include "EditorTestSupport.h"

#include "editor/engine/EditorErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace zyn;
using namespace zyn::test;

namespace {

// The caret to the end of a text whose paragraphs are one line each.
void CaretToEnd(TZynCustomEditor& e) {
  // Paragraphs and positions count from 1, so the place after the last byte is the size plus 1; in
  // an empty paragraph that is 1.
  const std::int32_t last = e.ParaCount();
  e.MoveCaretTo(last, static_cast<std::int32_t>(e.GetPara(last).size()) + 1, smCollapse);
}

// Every match a walk of finds meets, as carets, then the text and count of a replace-all.
std::vector<std::string> Walk(std::string_view text, std::string_view find, TSearchFlags flags) {
  TEditorFixture f(text);
  TZynCustomEditor& e = *f.editor;
  std::vector<std::string> seen;
  // A new fixture's caret stands at the start of the text, where a backward walk would have
  // nothing before it to find.
  if (flags & sfBackward) CaretToEnd(e);
  // The limit of 50 ends the walk if a search keeps finding the same place, so that such an error
  // shows as a wrong list and not as a hang.
  for (int i = 0; i < 50 && e.Search(find, flags); ++i) seen.push_back(CaretOf(e));
  const int count =
      e.Replace(find, "<>", static_cast<TSearchFlags>(flags | sfReplaceAll | sfGlobal));
  // Count and text go in as one last entry, so a single comparison of two lists covers the finds
  // and the replacement alike.
  seen.push_back(std::to_string(count) + " " + TextOf(e));
  f.ExpectSound();
  return seen;
}

}  // namespace

// A pattern of plain characters finds what the plain search finds, in the same order both
// ways, and replaces the same: neither reaches across a paragraph's end.
TEST(TZynCustomEditorPatternSearch, AgreesWithThePlainSearch) {
  struct Case {
    const char* text;
    const char* find;
    TSearchFlags flags;
  };
  // Rows such as "a.b" and "(a)" hold characters with a meaning in patterns, so they agree only if
  // AsPattern makes them plain: a bare a.b would also match a+b.
  const Case cases[] = {
      {"cat dog cat\ncat", "cat", 0},
      {"cat dog cat\ncat", "cat", sfBackward},
      {"aaaa\naa", "aa", 0},
      {"aaaa\naa", "aa", sfBackward},
      {"Cat CAT cat", "cat", 0},
      {"Cat CAT cat", "cat", sfMatchCase},
      {"concatenate cat cat.", "cat", sfWholeWord},
      {"ab\ncd", "bc", 0},
      {"ab\ncd", "b", sfBackward},
      {"a.b a+b (a)", "a.b", 0},
      {"(a) [b] {c}", "(a)", 0},
      {"\xC3\x89"
       "cole \xC3\xA9"
       "cole",
       "\xC3\xA9"
       "cole",
       0},
      {"x\n\ny x", "x", sfBackward},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.find + " / " + std::to_string(c.flags));
    // No expected carets are written down: the plain search's own walk is the expectation.
    const std::vector<std::string> plain = Walk(c.text, c.find, c.flags);
    EXPECT_EQ(Walk(c.text, AsPattern(c.find), static_cast<TSearchFlags>(c.flags | sfRegex)), plain);
  }
}

// Groups in the replacement, anchors at each paragraph's start and end, empty matches.
TEST(TZynCustomEditorPatternSearch, ReplaceAllWithPatterns) {
  struct Case {
    const char* name;
    const char* text;
    const char* find;
    const char* replaceWith;
    TSearchFlags flags;
    // What Replace returns: the number of replacements, or -1 where nothing matches and the text
    // stays as it was.
    int count;
    const char* textAfter;
  };
  // Empty matches count like others, also directly after a longer one. With b* in "abba" there is
  // an empty match before the first a, then "bb", then an empty one before the second a and one at
  // the end: four replacements, giving "-a--a-".
  const Case cases[] = {
      {"groups by number", "Ann Lee\nBo Kim", "(\\w+) (\\w+)", "$2, ${1}", 0, 2,
       "Lee, Ann\nKim, Bo"},
      {"groups by name", "2026-05 1999-12", "(?<y>\\d{4})-(?<m>\\d\\d)", "${m}/${y}", 0, 2,
       "05/2026 12/1999"},
      {"a group that took no part is empty", "ab b", "(a)?b", "[$1]", 0, 2, "[a] []"},
      {"a dollar sign", "a1", "\\d", "$$", 0, 1, "a$"},
      {"^ at each paragraph's start", "one\ntwo\n", "^", "> ", 0, 3, "> one\n> two\n> "},
      {"$ at each paragraph's end", "one\ntwo", "$", ";", 0, 2, "one;\ntwo;"},
      {"^ matches a paragraph once, not again after a replacement", "aaa\naa", "^a", "", 0, 2,
       "aa\na"},
      {"an anchored whole paragraph", "key=1\nx key=2", "^key=(\\d)$", "k$1", 0, 1, "k1\nx key=2"},
      {"empty matches between characters", "abc", "x*", "-", 0, 4, "-a-b-c-"},
      {"empty and longer matches", "abba", "b*", "-", 0, 4, "-a--a-"},
      {"no line end inside a paragraph", "a\nb", "a\\nb", "x", 0, -1, "a\nb"},
      {"dot never crosses a paragraph's end", "ab\ncd", "b.c", "x", 0, -1, "ab\ncd"},
      {"case-blind by default", "Abc aBC", "a(b)c", "$1", 0, 2, "b B"},
      {"case as asked", "Abc aBC", "a(b)c", "$1", sfMatchCase, -1, "Abc aBC"},
      {"case-blind beyond ASCII", "\xC3\x89t\xC3\xA9", "\xC3\xA9", "e", 0, 2, "ete"},
      {"whole words", "cat xcat cat", "c\\w+", "X", sfWholeWord, 2, "X xcat X"},
      {"backward", "a1 b2\nc3", "([a-z])(\\d)", "$2$1", sfBackward, 3, "1a 2b\n3c"},
      {"backward, empty and longer matches at one place", "a", "|(a)", "[$1]", sfBackward, 3,
       "[][a][]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f(c.text);
    if (c.flags & sfBackward) CaretToEnd(*f.editor);
    EXPECT_EQ(
        f.editor->Replace(c.find, c.replaceWith,
                          static_cast<TSearchFlags>(c.flags | sfRegex | sfReplaceAll | sfGlobal)),
        c.count);
    EXPECT_EQ(TextOf(*f.editor), c.textAfter);
    f.ExpectSound();
    // A count of -1 means that no edit was made, so there would be nothing for the undo to take
    // back.
    if (c.count > 0) {
      f.Do(ccUndo);
      EXPECT_EQ(TextOf(*f.editor), c.text) << "a replace-all is undone as a whole";
    }
  }
}

// Finds that meet empty matches move on, and Replace replaces the selected match.
TEST(TZynCustomEditorPatternSearch, FindsMoveOnAndReplaceTakesTheSelection) {
  TEditorFixture f("ab\n\ncd");
  TZynCustomEditor& e = *f.editor;
  std::vector<std::string> seen;
  // The text has no x, so each match is the empty one at a paragraph's start. The caret begins on
  // the one at 1:1, which is passed; the finds stop at 2:1 and 3:1, and the next one fails.
  for (int i = 0; i < 20 && e.Search("^|x", sfRegex); ++i) seen.push_back(CaretOf(e));
  EXPECT_EQ(seen, (std::vector<std::string>{"2:1", "3:1"}))
      << "an empty match at the caret is passed, and the walk ends";
  CaretToEnd(e);
  seen.clear();
  for (int i = 0; i < 20 && e.Search("^|x", static_cast<TSearchFlags>(sfRegex | sfBackward)); ++i)
    seen.push_back(CaretOf(e));
  EXPECT_EQ(seen, (std::vector<std::string>{"3:1", "2:1", "1:1"})) << "and so backwards";
  e.MoveCaretTo(1, 1, smCollapse);
  // The same call is made twice. The first finds "ab" and selects it, returning 0; the second
  // meets the match already selected and replaces it, returning 1.
  EXPECT_EQ(e.Replace("([a-z])b", "<$1>", static_cast<TSearchFlags>(sfRegex | sfReplace)), 0);
  EXPECT_EQ(CaretOf(e), "1:3 sel 1:1-1:3") << "no match selected: only finds";
  EXPECT_EQ(e.Replace("([a-z])b", "<$1>", static_cast<TSearchFlags>(sfRegex | sfReplace)), 1);
  EXPECT_EQ(TextOf(e), "<a>\n\ncd");
  f.ExpectSound();
}

// A pattern or a replacement that cannot be used is said so, and nothing is searched or
// changed.
TEST(TZynCustomEditorPatternSearch, PatternErrors) {
  struct Case {
    const char* name;
    const char* find;
    const char* replaceWith;
    // Where the error is, counted from 1 in characters, not bytes: in the second row the two-byte
    // letter counts once, so the question mark is number 4. An open group is reported one past the
    // end, 5 for "ab(c". In the last three rows the place is that of the dollar sign in the
    // replacement.
    std::size_t character;
  };
  const Case cases[] = {
      {"an open group", "ab(c", "x", 5},
      {"a repeat of nothing", "\xC3\xA9*+?", "x", 4},
      {"a group the pattern lacks", "(a)", "$2", 1},
      {"a name the pattern lacks", "(?<n>a)", "x${m}", 2},
      {"a lone dollar sign", "a", "1$", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEditorFixture f("abc a");
    std::uint16_t reported = 0;
    f.editor->OnError = [&reported](TZynCustomEditor&, std::uint16_t& code) { reported = code; };
    const auto flags = static_cast<TSearchFlags>(sfRegex | sfReplaceAll | sfGlobal);
    const std::optional<TPatternError> error = f.editor->PatternError(c.find, c.replaceWith, flags);
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->Message.empty());
    EXPECT_EQ(error->Character, c.character);
    EXPECT_EQ(f.editor->Replace(c.find, c.replaceWith, flags), oeBadPattern);
    EXPECT_EQ(reported, oeBadPattern);
    EXPECT_EQ(TextOf(*f.editor), "abc a");
    EXPECT_FALSE(f.editor->Modified());
    // Without sfRegex the same strings are plain text, so there is no pattern to be wrong.
    EXPECT_FALSE(f.editor->PatternError(c.find, c.replaceWith, 0)) << "a plain search";
  }
  TEditorFixture g("abc");
  EXPECT_FALSE(g.editor->Search("(", sfRegex));
  EXPECT_EQ(CaretOf(*g.editor), "1:1");
}

// In a Windows-1252 text the pattern's characters become the code page's bytes, and case is
// blind for its letters as for ASCII.
TEST(TZynCustomEditorPatternSearch, Windows1252Text) {
  struct Case {
    const char* name;
    const char* find;
    const char* replaceWith;
    TSearchFlags flags;
    int count;
    const char* textAfter;
  };
  // Patterns and replacements are given in UTF-8, while the expected texts hold single bytes: the
  // two-byte letter of the first row matches \xE9, and the euro sign goes in as \x80. The class in
  // the third row covers \xE0 to \xFF, which includes \xE6, yet the character \xE6\x97\xA5 must
  // stay whole.
  const Case cases[] = {
      {"a letter and its capital", "\xC3\xA9(c\\w+)", "E$1", 0, 2, "x Ecole, ECOLE \xE6\x97\xA5"},
      {"with case", "\xC3\xA9(c\\w+)", "E$1", sfMatchCase, 1,
       "x Ecole, \xC9"
       "COLE \xE6\x97\xA5"},
      {"a class of code page letters, never a byte of a UTF-8 character", "[\xC3\xA0-\xC3\xBF]",
       "_", sfMatchCase, 1,
       "x _cole, \xC9"
       "COLE \xE6\x97\xA5"},
      {"a replacement in the code page's bytes", "c(o)le", "\xE2\x82\xAC$1", 0, 2,
       "x \xE9\x80o, \xC9\x80O \xE6\x97\xA5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The literals are split because a hex escape takes every hex digit that follows: the c of
    // "cole" and the C of "COLE" would otherwise become part of the escape.
    TEditorFixture f(
        "x \xE9"
        "cole, \xC9"
        "COLE \xE6\x97\xA5");
    f.editor->SetTextEncoding(teWindows1252);
    EXPECT_EQ(
        f.editor->Replace(c.find, c.replaceWith,
                          static_cast<TSearchFlags>(c.flags | sfRegex | sfReplaceAll | sfGlobal)),
        c.count);
    EXPECT_EQ(TextOf(*f.editor), c.textAfter);
    f.ExpectSound();
  }
}

// A pattern is taken whole, however long: cut, it would be another pattern or none.
TEST(TZynCustomEditorPatternSearch, ALongPatternIsTakenWhole) {
  // The second run of 280 is there to catch a cut: a pattern shortened to 280 letters or fewer
  // would match it too, and the count would no longer be 1.
  const std::string word(300, 'x');
  TEditorFixture f(word + " " + word.substr(0, 280));
  EXPECT_EQ(f.editor->Replace("(" + word + ")", "[$1]",
                              static_cast<TSearchFlags>(sfRegex | sfReplaceAll | sfGlobal)),
            1);
  EXPECT_EQ(TextOf(*f.editor), "[" + word + "] " + word.substr(0, 280));
}

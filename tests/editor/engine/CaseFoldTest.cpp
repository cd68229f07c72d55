// Case folding for searches that ignore case: capitals for small letters, byte lengths kept.
#include "editor/engine/CaseFold.h"

#include <gtest/gtest.h>

#include <string>

using namespace zyn;

// Checks FoldCase, which turns small letters into capitals in place, and SameFolded, which
// compares two strings as if folded. Folding keeps the byte length, so a letter whose capital
// needs another number of bytes stays as it is. Bytes that do not belong to a UTF-8 sequence are
// taken as windows-1252 letters, which is why the tables mix both encodings.
TEST(CaseFold, FoldsLettersOfEachScriptWithoutChangingLengths) {
  struct Case {
    const char* name;
    const char* text;
    const char* folded;
  };
  // Literals such as "\xC3\xA9" "cole" are split because a hex escape takes in each hex digit that
  // follows; joined, the c would become part of the escape.
  const Case cases[] = {
      {"ascii", "abc XYZ 09_[]{}", "ABC XYZ 09_[]{}"},
      {"latin-1: \xC3\xA9"
       "cole",
       "\xC3\xA9"
       "cole \xC3\xA0\xC3\xBE\xC3\xB7",
       "\xC3\x89"
       "COLE \xC3\x80\xC3\x9E\xC3\xB7"},
      {"latin-1 y-diaeresis has its capital in Latin Extended-A", "\xC3\xBF", "\xC5\xB8"},
      {"sharp s has no capital of its length", "\xC3\x9F", "\xC3\x9F"},
      {"latin extended-A pairs: a-macron, l-acute, n-caron, z-caron",
       "\xC4\x81\xC4\xBA\xC5\x88\xC5\xBE", "\xC4\x80\xC4\xB9\xC5\x87\xC5\xBD"},
      {"dotless i and long s fold to one byte: left", "\xC4\xB1\xC5\xBF", "\xC4\xB1\xC5\xBF"},
      {"greek: sigma, final sigma, tonos, omega", "\xCF\x83\xCF\x82\xCE\xAC\xCF\x8E\xCF\x89",
       "\xCE\xA3\xCE\xA3\xCE\x86\xCE\x8F\xCE\xA9"},
      {"cyrillic: a, ya, yo, dje, yat", "\xD0\xB0\xD1\x8F\xD1\x91\xD1\x92\xD1\xA3",
       "\xD0\x90\xD0\xAF\xD0\x81\xD0\x82\xD1\xA2"},
      {"capitals stay", "\xC3\x89\xCE\xA3\xD0\xAF", "\xC3\x89\xCE\xA3\xD0\xAF"},
      {"windows-1252 letters of bytes outside sequences", "\xE9\xFE\x9A\x9C\x9E\xFF\xF7\xDF",
       "\xC9\xDE\x8A\x8C\x8E\x9F\xF7\xDF"},
      {"a stray lead byte before ascii is a windows-1252 letter", "\xE9t\xE0", "\xC9T\xC0"},
      {"trail bytes of a sequence are not windows-1252 letters", "\xC3\x9A\xE2\x82\xAC",
       "\xC3\x9A\xE2\x82\xAC"},
      {"three- and four-byte characters stay", "\xE2\x82\xAC\xF0\x9F\x98\x80",
       "\xE2\x82\xAC\xF0\x9F\x98\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fold writes into its buffer, so it works on a copy of the constant text.
    std::string text = c.text;
    FoldCase(text.data(), text.size());
    EXPECT_EQ(text, c.folded);
  }
}

TEST(CaseFold, SameFoldedComparesCharacterByCharacter) {
  struct Case {
    const char* name;
    const char* a;
    const char* b;
    bool same;
  };
  // The row with E9 80 and C9 80 shows why comparing folded bytes is not enough: E9 folds to C9
  // and the bytes agree, yet one side is two windows-1252 characters and the other a single UTF-8
  // character.
  const Case cases[] = {
      {"\xC3\xA9"
       "cole / \xC3\x89"
       "COLE",
       "\xC3\xA9"
       "cole",
       "\xC3\x89"
       "COLE",
       true},
      {"windows-1252 e-acute / its capital", "\xE9t\xE9", "\xC9T\xC9", true},
      {"windows-1252 e-acute / utf-8 e-acute", "\xE9", "\xC3\xA9", false},
      {"two windows-1252 characters / one utf-8 character of the same folded bytes", "\xE9\x80",
       "\xC9\x80", false},
      {"final sigma / sigma", "\xCF\x82", "\xCF\x83", true},
      {"different lengths", "ab", "abc", false},
      {"different letters", "abd", "ABC", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Asking in both orders shows that the answer does not depend on which string comes first.
    EXPECT_EQ(SameFolded(c.a, c.b), c.same);
    EXPECT_EQ(SameFolded(c.b, c.a), c.same);
  }
}

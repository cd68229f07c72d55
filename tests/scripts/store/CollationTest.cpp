// The key order: case and trailing blanks ignored, consistent for UTF-8 and other bytes.
#include "scripts/store/Collation.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using namespace zyn;

int Sign(int v) {
  return (v > 0) - (v < 0);
}

TEST(Collation, CompareKeyText) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  const Case cases[] = {
      {"abc", "ABC", 0},
      {"abc  ", "abc", 0},
      {"  abc", "abc", -1},
      {"ab", "abc", -1},
      {"", "   ", 0},
      {"a", "B", -1},
      {"\xc3\xa9", "\xc3\x89", 0},  // é É
      {"\xe9", "\xc3\xa9", 0},      // a lone Windows-1252 é equals UTF-8 é
      {"z", "\xc3\xa9", -1},
      {"\xd0\xb4", "\xd0\x94", 0},  // Cyrillic д Д
      {"\xc5\x82", "\xc5\x81", 0},  // ł Ł
      {"\xce\xb1", "\xce\x91", 0},  // α Α
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
    EXPECT_EQ(Sign(CompareKeyText(c.a, c.b)), c.order);
    EXPECT_EQ(Sign(CompareKeyText(c.b, c.a)), -c.order);
  }
  using namespace std::string_view_literals;
  EXPECT_LT(CompareKeyText("a\0b"sv, "a\0c"sv), 0) << "NUL is a character like any other";
  EXPECT_GT(CompareKeyText("a\0"sv, "a"sv), 0);
}

// The key form stands in for the key order in SQLite's binary order: same bytes exactly when
// equal as keys, and byte order equal to key order. Checked on a table of cases and on random
// texts built from the characters where the two could part: case pairs, trailing and inner
// blanks, NUL, Windows-1252 bytes, broken UTF-8, and letters whose capitals lie in other blocks.
TEST(Collation, KeyFoldOrdersAsTheKeyOrderBytewise) {
  struct Case {
    const char* in;
    const char* fold;
  };
  const Case cases[] = {
      {"abc  ", "ABC"},
      {"  a b ", "  A B"},
      {"", ""},
      {"   ", ""},
      {"\xe9t\xc3\xa9", "\xc3\x89T\xc3\x89"},  // Windows-1252 é and UTF-8 é: both É
      {"\x80", "\xe2\x82\xac"},                // the Windows-1252 euro sign
      {"\xc3\xbf", "\xc5\xb8"},                // ÿ: its capital is in Latin Extended-A
      {"\xd0\xbc\xd0\xb8\xd1\x80", "\xd0\x9c\xd0\x98\xd0\xa0"},  // мир
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(KeyFold(c.in), c.fold);
  }
  using namespace std::string_view_literals;
  EXPECT_EQ(KeyFold("a\0b "sv), "A\0B"sv) << "NUL is kept";

  const std::vector<std::string> pieces = {"a",        "A",        "z",        " ",
                                           "\0",       "\xe9",     "\xc3\xa9", "\xc3\x89",
                                           "\xc3",     "\xff",     "\xc3\xbf", "\xc5\xb8",
                                           "\xce\xb1", "\xce\x91", "\xd1\x80", "\xe2\x82\xac",
                                           "\x80",     "~",        "\x7f",     "\xf0\x9f\x98\x80"};
  std::mt19937 rng(20261221);
  auto text = [&] {
    std::string t;
    const int n = static_cast<int>(rng() % 6);
    for (int i = 0; i < n; ++i) t += pieces[rng() % pieces.size()];
    return t;
  };
  for (int i = 0; i < 20000; ++i) {
    const std::string a = text();
    const std::string b = text();
    const int bytes = Sign(KeyFold(a).compare(KeyFold(b)));
    ASSERT_EQ(bytes, Sign(CompareKeyText(a, b)))
        << "'" << a << "' and '" << b << "': the key forms order otherwise than the keys";
  }
}

TEST(Collation, UpperTextKeepsBoundariesAndOddBytes) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"procedure", "PROCEDURE"},
      {"\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\x89"},
      {"\xe9x", "\xe9X"},
      {"\xc3\xbf", "\xc5\xb8"},
      {"\xcf\x82", "\xce\xa3"},
      {"123 -_", "123 -_"},
      {"ab\xc3\xa9z{}", "AB\xc3\x89Z{}"},
      // Words of eight bytes and the bytes next to the letters: @ [ ` { and DEL.
      {"@az[`AZ{ begin end;\x7f while x do", "@AZ[`AZ{ BEGIN END;\x7f WHILE X DO"},
      {"procedure quux\xc3\xa9t\xc3\xa9 of record", "PROCEDURE QUUX\xc3\x89T\xc3\x89 OF RECORD"},
      {"eightby\xffte and more", "EIGHTBY\xffTE AND MORE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(UpperText(c.in), c.out);
  }
}

}  // namespace

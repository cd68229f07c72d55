// The key order: case and trailing blanks ignored, consistent for UTF-8 and other bytes.
#include "scripts/store/Collation.h"

#include <gtest/gtest.h>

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

TEST(Collation, UpperTextKeepsBoundariesAndOddBytes) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"procedure", "PROCEDURE"}, {"\xc3\xa9t\xc3\xa9", "\xc3\x89T\xc3\x89"},
      {"\xe9x", "\xe9X"},         {"\xc3\xbf", "\xc5\xb8"},
      {"\xcf\x82", "\xce\xa3"},   {"123 -_", "123 -_"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(UpperText(c.in), c.out);
  }
}

}  // namespace

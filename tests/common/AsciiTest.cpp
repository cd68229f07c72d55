// The ASCII helpers give the same results in every locale, where the C library does not.
#include "common/Ascii.h"

#include <gtest/gtest.h>

#include <cctype>
#include <clocale>
#include <cmath>
#include <limits>

#include "tests/support/UserLocale.h"

namespace {

using namespace zyn;

// Checks the ASCII case, trimming, character and number helpers against fixed results. The checks
// sit in two plain functions, which run once in ordinary tests and again in a parameterised test
// under user locales, so both runs are held to the same expectations.
constexpr double kInf = std::numeric_limits<double>::infinity();

void CheckCaseAndBlanks() {
  // The bytes c4 b1 are a dotless i in UTF-8 and must pass through unchanged, while the plain i
  // after them becomes I.
  EXPECT_EQ(AsciiUpper("scr:description \xc4\xb1i"), "SCR:DESCRIPTION \xc4\xb1I")
      << "only ASCII letters change";
  EXPECT_EQ(AsciiLower("TITLE \xc4\xb0I"), "title \xc4\xb0i");
  struct Case {
    const char* name;
    const char* a;
    const char* b;
    bool same;
  };
  // The characters [ and { differ by 0x20, just as A and a do, so a comparison that ignored that
  // bit for every character would wrongly match them.
  const Case cases[] = {
      {"i and I", "Width", "WIDTH", true},
      {"other lengths", "Width", "Widths", false},
      {"dotless i is no i",
       "W\xc4\xb1"
       "dth",
       "Width", false},
      {"letters only fold", "a[", "A{", false},
      {"empty", "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EqualsIgnoringAsciiCase(c.a, c.b), c.same);
  }
  EXPECT_TRUE(EndsWithIgnoringAsciiCase("NOTEPAD.Exe", ".EXE"));
  // The suffix is one character longer than the text, so the lengths must be compared before
  // counting back from the end.
  EXPECT_FALSE(EndsWithIgnoringAsciiCase("exe", ".exe"));
  EXPECT_EQ(TrimAscii(" \t key = v \t"), "key = v");
  EXPECT_EQ(TrimAscii(" \t "), "");
  EXPECT_EQ(TrimAscii("\r x\r", " \r"), "x");
  EXPECT_EQ(AsciiHexValue('F'), 15);
  EXPECT_EQ(AsciiHexValue('g'), -1);
  EXPECT_TRUE(IsAsciiSpace('\v'));
  // This byte is negative where char is signed, and must still be classed as no letter or digit.
  EXPECT_FALSE(IsAsciiAlnum('\xc3'));
}

void CheckNumbers() {
  EXPECT_EQ(ParseAsciiInteger<int>("-12"), -12);
  EXPECT_EQ(ParseAsciiInteger<int>("12 "), std::nullopt);
  // The integer parser refuses a plus sign, although the floating-point parser below accepts "+3".
  EXPECT_EQ(ParseAsciiInteger<int>("+12"), std::nullopt);
  EXPECT_EQ(ParseAsciiInteger<int>("99999999999"), std::nullopt) << "too large for an int";
  EXPECT_EQ(ParseAsciiInteger<std::uint16_t>("65535"), 65535);

  struct Whole {
    const char* text;
    std::optional<double> value;
  };
  // Out of range is a value and not a failure: 1e999 gives infinity and 1e-999 gives zero, while
  // malformed text gives nullopt. A zero stays zero whatever its exponent.
  const Whole whole[] = {
      {"1.5", 1.5},
      {"-2", -2},
      {"+3", 3},
      {"1.", 1},
      {".25", 0.25},
      {"1e3", 1000},
      {"1,5", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {" 1", std::nullopt},
      {"inf", std::nullopt},
      {"1.2.3", std::nullopt},
      {"--1", std::nullopt},
      {"+-1", std::nullopt},
      {"1e999", kInf},
      {"-1e999", -kInf},
      {"1e-999", 0.0},
      {"0.000e99999", 0.0},
  };
  for (const Whole& c : whole) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseAsciiDouble(c.text), c.value);
  }
  EXPECT_EQ(ParseAsciiDouble(std::string(400, '9')), kInf) << "400 digits";
  EXPECT_EQ(ParseAsciiDouble("0." + std::string(400, '0') + "1"), 0.0);

  struct Prefix {
    const char* text;
    double value;
    std::size_t used;
  };
  // The count includes leading blanks: "  2.5abc" uses 2 blanks and 3 characters, so 5. A marker
  // with no digits after it is left unread, so "0x" and "1e" each use 1.
  const Prefix prefixes[] = {
      {"  2.5abc", 2.5, 5}, {"abc", 0, 0},          {"0x1A", 26, 4},    {"-0x10", -16, 5},
      {"0x", 0, 1},         {"0xg", 0, 1},          {"1e", 1, 1},       {"1,5", 1, 1},
      {"+-1", 0, 0},        {"\t-7 apples", -7, 3}, {"-inf", -kInf, 4}, {"1e400", kInf, 5},
  };
  for (const Prefix& c : prefixes) {
    SCOPED_TRACE(c.text);
    // No case expects 99, so a parser that leaves the count unset fails even where 0 is expected.
    std::size_t used = 99;
    EXPECT_EQ(ParseAsciiDoublePrefix(c.text, &used), c.value);
    EXPECT_EQ(used, c.used);
  }
  // NaN equals nothing, not even itself, so it cannot be a row of the table.
  EXPECT_TRUE(std::isnan(ParseAsciiDoublePrefix("nan")));

  EXPECT_EQ(FormatAsciiFixed(1.5), "1.500000");
  EXPECT_EQ(FormatAsciiFixed(-0.25, 2), "-0.25");
  // 1e20 is beyond a 64-bit integer but exact as a double, so every digit is certain.
  EXPECT_EQ(FormatAsciiFixed(1e20, 0), "100000000000000000000");
}

TEST(Ascii, CaseAndBlanks) {
  CheckCaseAndBlanks();
}

TEST(Ascii, Numbers) {
  CheckNumbers();
}

class AsciiUnderLocale : public zyn::test::UnderUserLocale {};

TEST_P(AsciiUnderLocale, GivesTheSameResults) {
  // The locale is really in force: the C library's own functions show its rules.
  if (std::string(GetParam()) == zyn::test::kTurkishLocale)
    EXPECT_NE(std::toupper('i'), 'I') << "the C library folds 'i' by Turkish rules";
  else
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
  CheckCaseAndBlanks();
  CheckNumbers();
}

INSTANTIATE_ZYN_USER_LOCALES(AsciiUnderLocale);

}  // namespace

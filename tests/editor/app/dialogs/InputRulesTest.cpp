// The numbers the input boxes take, and the lines Go to line moves to.
#include "editor/app/dialogs/InputRules.h"

#include <gtest/gtest.h>

#include <optional>

using namespace zyn;

namespace {

// Checks, without showing a window, how typed text becomes a number and whether that number is a
// line of the text. One function parses, one words the refusal, with an empty string for an
// accepted line, and one gives the target line or nothing. The last two are tried against a text
// of 10 lines.
TEST(ParseDecimal, TakesDecimalIntegersOnly) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // Blanks around a number are ignored, blanks inside it are not. The limits are those of 32 bits:
  // 2147483647 is read and one more is refused.
  const Case cases[] = {
      {"12", 12},
      {"0", 0},
      {"-5", -5},
      {"+7", 7},
      {" 42 ", 42},
      {"260", 260},
      {"", {}},
      {"  ", {}},
      {"abc", {}},
      {"12a", {}},
      {"1 2", {}},
      {"0x10", {}},
      {"2147483647", 2147483647},
      {"2147483648", {}},
      {"-2147483648", INT32_MIN},
      {"+-1", {}},
      {"1.5", {}},
      {"+", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseDecimal(c.text), c.value);
  }
}

TEST(GoToLineRefusal, SaysWhyAndWhichLinesThereAre) {
  struct Case {
    const char* text;
    const char* refusal;
  };
  // 99999999999 is too large for ParseDecimal, yet it is refused as a line that does not exist and
  // not as text that is no number.
  const Case cases[] = {
      {"1", ""},
      {" 10 ", ""},
      {"0", "There is no line 0: the text has lines 1 to 10."},
      {"-3", "There is no line -3: the text has lines 1 to 10."},
      {"11", "There is no line 11: the text has lines 1 to 10."},
      {"99999999999", "There is no line 99999999999: the text has lines 1 to 10."},
      {"ten", "\"ten\" is not a line number: enter a number from 1 to 10."},
      {"1.5", "\"1.5\" is not a line number: enter a number from 1 to 10."},
      {"  ", "Enter a line number from 1 to 10."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GoToLineRefusal(c.text, 10), c.refusal);
  }
}

TEST(GoToLineTarget, OnlyLinesOfTheText) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> line;
  };
  const Case cases[] = {{"1", 1}, {"10", 10}, {"0", {}}, {"11", {}}, {"-1", {}}, {"ten", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GoToLineTarget(c.text, 10), c.line);
  }
}

}  // namespace

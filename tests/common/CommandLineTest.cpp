// Splitting of Windows-style command lines.
#include "common/CommandLine.h"

#include <gtest/gtest.h>

namespace {

using Args = std::vector<std::string>;

// Runs SplitCommandLine over a table of command lines and compares each whole argument list, so a
// missing, extra or wrongly joined argument fails the named case.
TEST(SplitCommandLine, Cases) {
  struct Case {
    const char* name;
    std::string line;
    Args expected;
  };
  // Quotes group blanks and then vanish, so a"b c"d becomes the one argument ab cd. An empty pair
  // adds nothing, not even an empty argument: x "" gives just x. The last line passes its length,
  // 7, because a plain literal would be cut at the NUL before the splitter saw it.
  const Case cases[] = {
      {"empty", "", {}},
      {"only blanks", "   \t ", {}},
      {"program alone", "ZYNEDIT.EXE", {"ZYNEDIT.EXE"}},
      {"program and argument", "URLGO.EXE mailto:", {"URLGO.EXE", "mailto:"}},
      {"runs of separators", "  a \t\r\n b  ", {"a", "b"}},
      {"control characters separate",
       "a\x01"
       "b\x1f"
       "c",
       {"a", "b", "c"}},
      {"bytes above 0x7f belong to arguments", "caf\xc3\xa9 \x80x", {"caf\xc3\xa9", "\x80x"}},
      {"quoted run with blanks", "URLGO \"http://a b/c\"", {"URLGO", "http://a b/c"}},
      {"quotes inside an argument", "a\"b c\"d e", {"ab cd", "e"}},
      {"unclosed quote runs to the end", "x \"a b", {"x", "a b"}},
      {"empty pair before an argument", "x \"\" y", {"x", "y"}},
      {"several empty pairs", "\"\"\"\" y", {"y"}},
      {"empty pair then quoted", "\"\"\"a b\"", {"a b"}},
      {"trailing empty pair", "x \"\"", {"x"}},
      {"empty pair inside an argument", "a\"\"b", {"ab"}},
      {"quoted blank", "\" \"", {" "}},
      {"NUL ends the line", std::string("a b\0c d", 7), {"a", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(zyn::SplitCommandLine(c.line), c.expected);
  }
}

}  // namespace

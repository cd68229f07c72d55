// Which command lines the program's own help window serves instead of another program.
#include "scripts/kit/WindowServices.h"

#include <gtest/gtest.h>

namespace zyn {
namespace {

TEST(OwnHelpFileOf, OnlyTheHelpProgramOnTheSuitesOwnFiles) {
  struct Case {
    const char* line;
    const char* file;
  };
  const Case cases[] = {
      {"WINHLP32.EXE ZYNHELP.HLP", "ZYNHELP.HLP"},
      {"winhlp32 zyned.hlp", "zyned.hlp"},
      {"WINHLP32.EXE OTHER.HLP", ""},
      {"WINHLP32.EXE", ""},
      {"WINHLP32.EXE ZYNHELP.HLP extra", ""},
      {"NOTEPAD.EXE ZYNHELP.HLP", ""},
      {"URLGO.EXE mailto:", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(OwnHelpFileOf(c.line), QString::fromUtf8(c.file));
  }
}

}  // namespace
}  // namespace zyn

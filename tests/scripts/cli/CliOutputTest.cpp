// Records as the commands write them: aligned text, tab-separated rows and JSON lines.
#include "scripts/cli/CliOutput.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace zyn;

// Checks what the command line prints for a script record in its tab-separated, JSON and
// aligned-text forms. Sample() builds a record full of awkward content: a tab, trailing blanks,
// quotes, a backslash, a control character and a byte outside ASCII. The tests write it, or a copy
// with a few fields changed, through a TRecordWriter into a string stream and compare the result
// with literal text. The date and count helpers are called directly.
TScriptsRecord Sample() {
  TScriptsRecord r;
  r.Name = "Tab\there  ";
  r.Description = "says \"hi\"\\ \x01";
  r.Revision = 1002003;
  r.Date = 82187;  // 4 January 2026
  r.Script_Type = "Batch";
  r.Extension = "CMD";
  r.Source = "echo \xe9\r\nend";  // a Windows-1252 byte, as another tool may have written it
  return r;
}

TEST(CliOutput, EveryFormatWritesEveryFieldItNames) {
  struct Case {
    const char* name;
    TCliFormat format;
    std::string line;
  };
  // The name's trailing blanks are gone from both expected lines. The byte E9 comes out in JSON as
  // the UTF-8 pair C3 A9, while the tab-separated row holds no source even though the test asks
  // for it.
  const Case cases[] = {
      {"tsv escapes tabs and backslashes", cfTsv,
       "Tab\\there\t1.002.003\t2026-01-04\tBatch\tCMD\tsays \"hi\"\\\\ \x01\n"},
      {"json escapes quotes, backslashes and control characters, and decodes the source", cfJson,
       "{\"name\":\"Tab\\there\",\"description\":\"says \\\"hi\\\"\\\\ \\u0001\","
       "\"revision\":1002003,\"revision_shown\":\"1.002.003\",\"date\":\"2026-01-04\","
       "\"date_shown\":\"01/04/2026\",\"day_number\":82187,\"type\":\"Batch\","
       "\"extension\":\"CMD\",\"damaged\":false,\"source\":\"echo \xc3\xa9\\r\\nend\"}\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out;
    TRecordWriter writer(c.format, out, true);
    EXPECT_TRUE(writer.Script(Sample(), soWithSource));
    EXPECT_EQ(out.str(), c.line);
  }
}

TEST(CliOutput, TextColumnsLineUpByCharactersNotBytes) {
  // Five characters in seven bytes.
  const std::string name = std::string("Gr\xc3\xbc\xc3\x9f") + "e";
  TScriptsRecord wide = Sample();
  wide.Name = name;
  wide.Description = "";
  wide.Date = 0;
  std::ostringstream out;
  TRecordWriter writer(cfText, out, true);
  EXPECT_TRUE(writer.Script(wide, soWithoutSource));
  const std::string header = "Name" + std::string(29, ' ') + std::string(4, ' ') +
                             "Revision Date       Type" + std::string(17, ' ') +
                             "Ext  Description\n";
  // Five characters and 28 blanks fill 33 columns, and the revision, right-aligned in 12 more,
  // ends at column 45 just as its heading does. Padding counted in bytes would fall two columns
  // short.
  const std::string row = name + std::string(28, ' ') + "   1.002.003" + std::string(12, ' ') +
                          "Batch" + std::string(16, ' ') + "CMD\n";
  EXPECT_EQ(out.str(), header + row);
}

TEST(CliOutput, NoDateIsNullInJsonAndEmptyInIso) {
  EXPECT_EQ(IsoDate(0), "");
  // Day 1 is 29 December 1800, so day 0 would be the 28th; zero is kept to mean no date.
  EXPECT_EQ(IsoDate(1), "1800-12-29");
  TScriptsRecord none = Sample();
  none.Date = 0;
  std::ostringstream out;
  TRecordWriter writer(cfJson, out, false);
  EXPECT_TRUE(writer.Script(none, soWithoutSource));
  EXPECT_NE(out.str().find("\"date\":null,\"date_shown\":\"\",\"day_number\":0"), std::string::npos)
      << out.str();
  // Without the source the key itself is left out, not written as null or empty.
  EXPECT_EQ(out.str().find("\"source\""), std::string::npos);
}

TEST(CliOutput, ACountTakesTheNounItsNumberNeeds) {
  EXPECT_EQ(Counted(0, "script", "scripts"), "0 scripts");
  EXPECT_EQ(Counted(1, "script", "scripts"), "1 script");
  EXPECT_EQ(Counted(2, "record", "records"), "2 records");
}

}  // namespace

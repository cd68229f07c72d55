// The settings file layer keeps every line it does not change.
#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/ScratchDir.h"
#include "tests/support/UserLocale.h"

namespace {

using namespace zyn;

// Feeds settings text to TIniFile, edits it and compares the whole resulting text, so a lost or
// moved line fails just as a wrong value does. Most tests stay in memory with Parse, Set and Text;
// those for Save write a real file and load it into a second object. Names match without regard to
// ASCII case, the first of several equal keys counts, and the last test repeats the name matching
// under user locales.
TEST(TIniFile, EditsKeepEverythingElse) {
  struct Case {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
  };
  // Set writes the key as the caller spells it but leaves the section line alone: XPOS=1 under
  // [main] becomes XPos=5. An added line follows the line ends already in the text, and an empty
  // text gets CRLF. A last line without an end is closed first, or x=1 and y=2 would run together
  // as x=1y=2. A new key goes before the blank line that closes its section.
  const Case cases[] = {
      {"replace in place", "[A]\r\nx=1\r\ny=2\r\n", "A", "x", "9", "[A]\r\nx=9\r\ny=2\r\n"},
      {"names without regard to case", "[main]\nXPOS=1\n", "Main", "XPos", "5", "[main]\nXPos=5\n"},
      {"new key after the last key", "[A]\nx=1\n\n[B]\n", "A", "y", "2", "[A]\nx=1\ny=2\n\n[B]\n"},
      {"new section at the end", "; comment\n[A]\nx=1", "B", "k", "v",
       "; comment\n[A]\nx=1\n[B]\nk=v\n"},
      {"odd lines kept", "garbage line\n[A]\n  what is this\nx=1\n", "A", "x", "2",
       "garbage line\n[A]\n  what is this\nx=2\n"},
      {"duplicate keys: the first changes", "[A]\nx=1\nx=2\n", "A", "x", "3", "[A]\nx=3\nx=2\n"},
      {"no final line end", "[A]\nx=1", "A", "y", "2", "[A]\nx=1\ny=2\n"},
      {"empty file", "", "Preferences", "?Browse:1Format", "1L@s1@",
       "[Preferences]\r\n?Browse:1Format=1L@s1@\r\n"},
      {"same key in another section untouched", "[A]\nx=1\n[B]\nx=2\n", "B", "x", "3",
       "[A]\nx=1\n[B]\nx=3\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TIniFile ini;
    ini.Parse(c.before);
    ini.Set(c.section, c.key, c.value);
    EXPECT_EQ(ini.Text(), c.after);
    // With duplicate keys this shows that Get and Set pick the same line: x=3 is read, although
    // x=2 still stands below it.
    EXPECT_EQ(ini.Get(c.section, c.key), c.value);
  }
}

TEST(TIniFile, ReadsOddFilesWithoutLoss) {
  const std::string text =
      "x=outside\n[A]\nno equals sign\n k = spaced value \nk=second\n;c=comment\n[Empty]";
  TIniFile ini;
  ini.Parse(text);
  EXPECT_EQ(ini.Text(), text) << "round trip byte for byte";
  // Get drops the blanks around the name and the value, while Text keeps them as they were
  // written.
  EXPECT_EQ(ini.Get("A", "k"), "spaced value");
  // A line that starts with a semicolon is a comment, so it gives no key, not even one named after
  // the semicolon.
  EXPECT_EQ(ini.Get("A", "c"), std::nullopt);
  EXPECT_EQ(ini.Get("A", "no equals sign"), std::nullopt);
  EXPECT_EQ(ini.Get("Empty", "x"), std::nullopt);
  // Remove takes away one line only, so the duplicate below it now answers for the key.
  EXPECT_TRUE(ini.Remove("A", "k"));
  EXPECT_EQ(ini.Get("A", "k"), "second");
}

TEST(TIniFile, SaveReplacesTheFileWhole) {
  const std::string path = "save-test.ini";
  // A file left by an earlier run would keep Load from meeting the missing file.
  std::filesystem::remove(path);
  TIniFile ini(path);
  EXPECT_TRUE(ini.Load()) << "a missing file is an empty one";
  ini.Set("Main", "Maximize", "No");
  ASSERT_TRUE(ini.Save());
  // A second object is used so that the value must come from the disk and not from the memory of
  // the first.
  TIniFile again(path);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.Get("Main", "Maximize"), "No");
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    // Only the start of a temporary name is searched for, so any ending after it is caught as
    // well.
    EXPECT_EQ(e.path().filename().string().find("save-test.ini.new"), std::string::npos)
        << "no temporary left";
  }
}

// The name the file was once written to before its rename can be guessed; a link planted
// there must not send the settings into the file it points at.
TEST(TIniFile, SaveNeverWritesThroughALinkPlantedBesideTheFile) {
  const zyn::test::ScratchDir dir("ini-link");
  const std::string path = dir / "SCRIPTS.INI";
  { std::ofstream(dir / "victim") << "not to be written\n"; }
  // The test process is also the one that saves, so its own id gives exactly the name that could
  // be guessed.
  std::filesystem::create_symlink(dir / "victim", path + ".new-" + std::to_string(::getpid()));
  TIniFile ini(path);
  ini.Set("Main", "Maximize", "No");
  ASSERT_TRUE(ini.Save());
  std::ifstream victim(dir / "victim");
  std::stringstream text;
  text << victim.rdbuf();
  EXPECT_EQ(text.str(), "not to be written\n");
  TIniFile again(path);
  ASSERT_TRUE(again.Load());
  // The setting must still arrive in its file: giving up the save because of the link would not
  // do.
  EXPECT_EQ(again.Get("Main", "Maximize"), "No");
}

TEST(TIniFile, KeysOfASection) {
  TIniFile ini;
  ini.Parse("[Programs]\nNOTEPAD=a\n;x=comment\nnotepad=b\n[Other]\nz=1\n[programs]\nWinHlp32=\n");
  // [Programs] and [programs] count as one section. notepad repeats NOTEPAD and is dropped in
  // favour of the first spelling, and WinHlp32 counts although its value is empty.
  EXPECT_EQ(ini.Keys("PROGRAMS"), (std::vector<std::string>{"NOTEPAD", "WinHlp32"}))
      << "in file order, once each, from every part that opens the section";
  EXPECT_EQ(ini.Get("Programs", "Notepad"), "a");
  EXPECT_TRUE(ini.Keys("Missing").empty());
}

TEST(TIniFile, ByteOrderMarkIsKept) {
  // The three bytes of the mark stand before the bracket. Unless they are skipped, the first line
  // does not look like a section and its keys are not found.
  const std::string text = "\xEF\xBB\xBF[Programs]\r\nNOTEPAD=kate\r\n";
  TIniFile ini;
  ini.Parse(text);
  EXPECT_EQ(ini.Get("Programs", "NOTEPAD"), "kate") << "the first section is found";
  ini.Set("Programs", "WINHLP32", "ZynHelp");
  EXPECT_EQ(ini.Text(), text + "WINHLP32=ZynHelp\r\n");
}

// Qt sets the C library's locale from the user's environment; names must still match.
class TIniFileUnderLocale : public zyn::test::UnderUserLocale {};

TEST_P(TIniFileUnderLocale, NamesMatchWithoutRegardToAsciiCase) {
  TIniFile ini;
  ini.Parse("[BROWSESCRIPTS]\nMAXIMIZE=No\nWIDTH=300\n[main]\nxpos=1\n");
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  };
  // The last case asks for a key that exists only in the other section, so a match must not reach
  // across sections.
  const Case cases[] = {
      {"BrowseScripts", "Maximize", "No"},
      {"browsescripts", "width", "300"},
      {"MAIN", "XPOS", "1"},
      {"Main", "Width", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(ini.Get(c.section, c.key), c.value);
  }
  ini.Set("BrowseScripts", "Width", "310");
  EXPECT_EQ(ini.Text(), "[BROWSESCRIPTS]\nMAXIMIZE=No\nWidth=310\n[main]\nxpos=1\n")
      << "the key is replaced in place, not added again";
  EXPECT_EQ(ini.Keys("browsescripts"), (std::vector<std::string>{"MAXIMIZE", "Width"}));
}

INSTANTIATE_ZYN_USER_LOCALES(TIniFileUnderLocale);

}  // namespace

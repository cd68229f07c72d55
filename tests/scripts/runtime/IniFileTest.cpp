// The settings file layer keeps every line it does not change.
#include "scripts/runtime/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "scripts/runtime/Settings.h"

namespace {

using namespace zyn;

// Edits settings files and compares the whole text afterwards, so that comments, odd lines and
// line ends are seen to survive. TIniFile parses, changes and saves the lines; TSettings works on
// top of it with window placements, the browse format and a sector entry. The tests that go to
// disk remove their file first, since a leftover would change the starting values.
TEST(TIniFile, EditsKeepEverythingElse) {
  struct Case {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
  };
  // A replaced key takes the caller's spelling, XPOS becoming XPos, while the section header stays
  // as it was. New lines follow the line ends of the file, and an empty file gets CR LF. A new key
  // goes before the blank line that closes its section, and a last line without an end is given
  // one first.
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
    EXPECT_EQ(ini.Get(c.section, c.key), c.value);
  }
}

TEST(TIniFile, ReadsOddFilesWithoutLoss) {
  // The text mixes a key before any section, a line without "=", a blank-padded key, a duplicate,
  // a comment and a section without a final line end.
  const std::string text =
      "x=outside\n[A]\nno equals sign\n k = spaced value \nk=second\n;c=comment\n[Empty]";
  TIniFile ini;
  ini.Parse(text);
  EXPECT_EQ(ini.Text(), text) << "round trip byte for byte";
  // Blanks around key and value are dropped for the caller only; the text above still has them. Of
  // two equal keys the first one counts.
  EXPECT_EQ(ini.Get("A", "k"), "spaced value");
  EXPECT_EQ(ini.Get("A", "c"), std::nullopt);
  EXPECT_EQ(ini.Get("A", "no equals sign"), std::nullopt);
  EXPECT_EQ(ini.Get("Empty", "x"), std::nullopt);
  EXPECT_TRUE(ini.Remove("A", "k"));
  // Remove took out just the first "k", so the duplicate behind it now shows.
  EXPECT_EQ(ini.Get("A", "k"), "second");
}

TEST(TIniFile, SaveReplacesTheFileWhole) {
  const std::string path = "save-test.ini";
  std::filesystem::remove(path);
  TIniFile ini(path);
  EXPECT_TRUE(ini.Load()) << "a missing file is an empty one";
  ini.Set("Main", "Maximize", "No");
  ASSERT_TRUE(ini.Save());
  // A second object has nothing in memory, so the value it returns must come from the disk.
  TIniFile again(path);
  ASSERT_TRUE(again.Load());
  EXPECT_EQ(again.Get("Main", "Maximize"), "No");
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    // Saving goes through a file with this name part, which must be gone once the real one is
    // replaced.
    EXPECT_EQ(e.path().filename().string().find("save-test.ini.new"), std::string::npos)
        << "no temporary left";
  }
}

TEST(TSettings, WindowPlacementRules) {
  const std::string path = "placement.ini";
  std::filesystem::remove(path);
  { std::ofstream(path) << "[Other]\nkeep=me\n"; }
  TSettings s(path);
  EXPECT_EQ(s.LoadPlacement("BrowseScripts", wkResizable), std::nullopt);
  // The numbers are x, y, width and height, in that order.
  ASSERT_TRUE(s.StorePlacement("BrowseScripts", wkResizable, wsNormal, 10, 20, 300, 200));
  auto p = s.LoadPlacement("BrowseScripts", wkResizable);
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->maximized);
  EXPECT_EQ(p->x, 10);
  EXPECT_EQ(p->height, 200);
  // The width of 300 is in the file, but a window of fixed size must not take it up.
  EXPECT_EQ(s.LoadPlacement("BrowseScripts", wkFixedSize)->width, std::nullopt);
  // Only the maximized mark may be written; the 0, 0, 1, 1 passed here must not replace the normal
  // position, which the window returns to later.
  ASSERT_TRUE(s.StorePlacement("BrowseScripts", wkResizable, wsMaximized, 0, 0, 1, 1));
  p = s.LoadPlacement("BrowseScripts", wkResizable);
  EXPECT_TRUE(p->maximized);
  EXPECT_EQ(p->x, 10) << "a maximized window keeps its last normal position";
  ASSERT_TRUE(s.StorePlacement("BrowseScripts", wkResizable, wsMinimized, 5, 5, 5, 5));
  EXPECT_TRUE(s.LoadPlacement("BrowseScripts", wkResizable)->maximized)
      << "minimized stores nothing";
  ASSERT_TRUE(s.StorePlacement("UpdateScripts", wkFixedSize, wsNormal, 1, 2, 3, 4));
  // For a fixed window the size is left out when storing too, not just when loading.
  EXPECT_EQ(s.Get("UpdateScripts", "Width"), std::nullopt);
  EXPECT_EQ(s.Get("Other", "keep"), "me");
}

TEST(TSettings, BrowseFormatAndSectors) {
  const std::string path = "prefs.ini";
  std::filesystem::remove(path);
  TSettings s(path);
  EXPECT_EQ(s.BrowseFormat("designed"), "designed");
  ASSERT_TRUE(s.StoreBrowseFormat("10L(2)|M~Name~@s32@"));
  // A fresh object shows that the format was written at once, without a separate save by the
  // caller.
  EXPECT_EQ(TSettings(path).BrowseFormat("designed"), "10L(2)|M~Name~@s32@");
  EXPECT_EQ(s.ReadSectors(), std::nullopt);
  ASSERT_TRUE(s.WriteSectorsAtEnd());
  // The entry did not exist before the write, and it comes back as text.
  EXPECT_EQ(s.ReadSectors(), "0");
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("[__Dont_Touch_Me__]"), std::string::npos);
  EXPECT_NE(text.str().find("?Browse:1Format=10L(2)|M~Name~@s32@"), std::string::npos);
}

}  // namespace

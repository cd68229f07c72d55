// SCRIPTS.INI: window placements, the stored list layout and the start/end mark.
#include "scripts/runtime/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/ScratchDir.h"
#include "tests/support/UserLocale.h"

namespace {

using namespace zyn;

// Stores window placements, the list layout and the sectors mark through TSettings, then reads
// them back through the same object, a new one or the raw file. The placement rules depend on the
// window's kind and state, so the steps of the first test build on each other and their order
// matters. The last test starts from a file written entirely in capitals and runs once per user
// locale.
TEST(TSettings, WindowPlacementRules) {
  const std::string path = "placement.ini";
  std::filesystem::remove(path);
  { std::ofstream(path) << "[Other]\nkeep=me\n"; }
  TSettings s(path);
  EXPECT_EQ(s.LoadPlacement("BrowseScripts", wkResizable), std::nullopt);
  ASSERT_TRUE(s.StorePlacement("BrowseScripts", wkResizable, wsNormal, 10, 20, 300, 200));
  auto p = s.LoadPlacement("BrowseScripts", wkResizable);
  ASSERT_TRUE(p);
  EXPECT_FALSE(p->maximized);
  EXPECT_EQ(p->x, 10);
  EXPECT_EQ(p->height, 200);
  // The width stored above is still in the file, but reading it as a fixed-size window leaves it
  // out.
  EXPECT_EQ(s.LoadPlacement("BrowseScripts", wkFixedSize)->width, std::nullopt);
  // Only the maximized flag may change here; the 0, 0, 1, 1 passed along must not replace 10, 20,
  // 300, 200.
  ASSERT_TRUE(s.StorePlacement("BrowseScripts", wkResizable, wsMaximized, 0, 0, 1, 1));
  p = s.LoadPlacement("BrowseScripts", wkResizable);
  EXPECT_TRUE(p->maximized);
  EXPECT_EQ(p->x, 10) << "a maximized window keeps its last normal position";
  ASSERT_TRUE(s.StorePlacement("BrowseScripts", wkResizable, wsMinimized, 5, 5, 5, 5));
  EXPECT_TRUE(s.LoadPlacement("BrowseScripts", wkResizable)->maximized)
      << "minimized stores nothing";
  ASSERT_TRUE(s.StorePlacement("UpdateScripts", wkFixedSize, wsNormal, 1, 2, 3, 4));
  EXPECT_EQ(s.Get("UpdateScripts", "Width"), std::nullopt);
  EXPECT_EQ(s.Get("Other", "keep"), "me");
}

TEST(TSettings, BrowseFormatAndSectors) {
  const std::string path = "prefs.ini";
  std::filesystem::remove(path);
  TSettings s(path);
  EXPECT_EQ(s.BrowseFormat("designed"), "designed");
  ASSERT_TRUE(s.StoreBrowseFormat("10L(2)|M~Name~@s32@"));
  // A second object reads the file afresh, which proves the layout reached the disk and not just
  // the memory of s.
  EXPECT_EQ(TSettings(path).BrowseFormat("designed"), "10L(2)|M~Name~@s32@");
  EXPECT_EQ(s.ReadSectors(), std::nullopt);
  ASSERT_TRUE(s.WriteSectorsAtEnd());
  EXPECT_EQ(s.ReadSectors(), "0");
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  // The raw text is searched because section and key names must appear in the file exactly so,
  // which reading back through TSettings would not show.
  EXPECT_NE(text.str().find("[__Dont_Touch_Me__]"), std::string::npos);
  EXPECT_NE(text.str().find("?Browse:1Format=10L(2)|M~Name~@s32@"), std::string::npos);
}

// A settings file written by hand or by another program, read under a user's locale.
class TSettingsUnderLocale : public zyn::test::UnderUserLocale {};

TEST_P(TSettingsUnderLocale, LooksUpNamesWithoutRegardToAsciiCase) {
  zyn::test::ScratchDir dir("settings-locale");
  const std::string path = (dir.Path() / "scripts.ini").string();
  std::ofstream(path) << "[BROWSESCRIPTS]\nMAXIMIZE=YES\nXPOS=10\nYPOS=20\nWIDTH=300\nHEIGHT=200\n"
                         "[PREFERENCES]\n?BROWSE:1FORMAT=10L~Name~@s32@\n";
  EXPECT_EQ(FindSettingsFile(dir.Path().string()), path) << "the file name matched without case";
  TSettings s(path);
  const auto p = s.LoadPlacement("BrowseScripts", wkResizable);
  ASSERT_TRUE(p);
  EXPECT_TRUE(p->maximized);
  EXPECT_EQ(p->x, 10);
  EXPECT_EQ(p->width, 300);
  EXPECT_EQ(p->height, 200);
  EXPECT_EQ(s.BrowseFormat("designed"), "10L~Name~@s32@");
}

INSTANTIATE_ZYN_USER_LOCALES(TSettingsUnderLocale);

}  // namespace

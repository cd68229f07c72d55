// Where ZynEdit's settings file lies, and how its values are read.
#include "editor/app/ZynSettings.h"

#include "common/IniFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace zyn {
namespace {

// Sets or clears an environment variable for the life of the object.
class TScopedEnv {
public:
  // The old value is copied into a string, since the pointer from getenv may go stale once the
  // environment changes. The name is kept only as a pointer, so it must outlive the object, as the
  // literals used here do.
  TScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value removes the variable, while "" leaves it set but empty. The cases "unset" and
    // "empty" below depend on that difference.
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  // An empty old_ means the variable did not exist before, so it is removed again instead of being
  // set to "".
  ~TScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  // A copy would restore the variable a second time, perhaps after a later change to it.
  TScopedEnv(const TScopedEnv&) = delete;
  TScopedEnv& operator=(const TScopedEnv&) = delete;

private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ZynEditSettingsPath, FollowsTheBaseDirectories) {
  struct Case {
    const char* name;
    const char* config;
    const char* home;
    const char* path;
  };
  // Only an absolute XDG_CONFIG_HOME counts: unset, empty and "cfg" all fall back to .config under
  // HOME. With neither variable there is no path.
  const Case cases[] = {
      {"XDG_CONFIG_HOME set", "/cfg", "/home/ann", "/cfg/zyn/ZynEdit.ini"},
      {"XDG_CONFIG_HOME unset", nullptr, "/home/ann", "/home/ann/.config/zyn/ZynEdit.ini"},
      {"XDG_CONFIG_HOME empty", "", "/home/ann", "/home/ann/.config/zyn/ZynEdit.ini"},
      {"XDG_CONFIG_HOME relative", "cfg", "/home/ann", "/home/ann/.config/zyn/ZynEdit.ini"},
      {"neither", nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TScopedEnv config("XDG_CONFIG_HOME", c.config);
    const TScopedEnv home("HOME", c.home);
    EXPECT_EQ(ZynEditSettingsPath(), c.path);
  }
}

TEST(ReadSettings, AValueThatCannotBeReadKeepsItsDefault) {
  TIniFile file;
  file.Parse(
      "[Options]\nAutoIndent=yes\nAutoBackup=0\nTabType=Smart\nTabSize=12x\nWrapColumn=-3\n"
      "Keys=classic\n[Font]\nName=Mono Sample\nSize=0\nStyle=300\n");
  const TZynEditSettings s = ReadSettings(file);
  const TZynEditSettings defaults;
  EXPECT_EQ(s.AutoIndent, defaults.AutoIndent) << "only 1 and 0 are read";
  EXPECT_FALSE(s.AutoBackup);
  EXPECT_EQ(s.TabType, defaults.TabType) << "names are compared exactly";
  EXPECT_EQ(s.TabSize, defaults.TabSize);
  EXPECT_EQ(s.WrapColumn, -3) << "any number, as the Wrap at Column box takes it";
  EXPECT_EQ(s.Keys, ksClassic);
  // The assertion ends the test when no font was read, as the lines after it dereference the
  // optional.
  ASSERT_TRUE(s.Font);
  EXPECT_EQ(s.Font->Name, "Mono Sample");
  EXPECT_EQ(s.Font->Size, TZynFont().Size) << "a size below 1 keeps the default";
  // Only the low byte of the style is kept: 300 - 256 = 44.
  EXPECT_EQ(s.Font->Style, 300 & 0xFF);
}

TEST(WriteSettings, WhatIsWrittenReadsBack) {
  TZynEditSettings s;
  s.AutoIndent = true;
  s.TabType = ttSmart;
  s.TabSize = 5;
  s.WrapToWindow = false;
  s.WrapColumn = 66;
  s.Keys = ksClassic;
  s.Font = TZynFont("Mono Sample", 14);
  s.Geometry = "AdnQywAD";
  s.KeepRecovery = false;
  s.RestoreSession = false;
  s.LineNumbers = false;
  TIniFile file;
  WriteSettings(file, s);
  // Parsing into a second object makes the values pass through the written text, so nothing held
  // in the first one can hide a loss.
  TIniFile again;
  again.Parse(file.Text());
  const TZynEditSettings back = ReadSettings(again);
  EXPECT_TRUE(back.AutoIndent);
  EXPECT_EQ(back.TabType, ttSmart);
  EXPECT_EQ(back.TabSize, 5);
  EXPECT_FALSE(back.WrapToWindow);
  EXPECT_EQ(back.WrapColumn, 66);
  EXPECT_EQ(back.Keys, ksClassic);
  ASSERT_TRUE(back.Font);
  EXPECT_EQ(*back.Font, *s.Font);
  EXPECT_EQ(back.Geometry, "AdnQywAD");
  EXPECT_FALSE(back.KeepRecovery);
  EXPECT_FALSE(back.RestoreSession);
  EXPECT_FALSE(back.LineNumbers);
}

}  // namespace
}  // namespace zyn

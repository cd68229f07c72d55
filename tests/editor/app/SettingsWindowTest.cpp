// The main window's kept settings: chosen in the menus, written to the settings file, back
// at the next start; a file that is damaged or not the program's is never written blindly.
#include "tests/editor/app/MainFormFixture.h"

#include <QLineEdit>

#include <sys/stat.h>
#include <unistd.h>

namespace zyn::test {
namespace {

class SettingsWindowTest : public MainFormTest {
protected:
  // A main window that keeps its settings in the scratch folder.
  TMainForm& Start() {
    Make();
    form->UseSettingsFile(settings);
    return *form;
  }
  // Closes the window as the user does, which keeps its place.
  void Quit() {
    form->close();
    form.reset();
  }
  const std::string settings = (dir.Path() / "config" / "zyn" / "ZynEdit.ini").string();
};

TEST_F(SettingsWindowTest, EveryOptionComesBackAtTheNextStart) {
  Start();
  ASSERT_FALSE(std::filesystem::exists(settings)) << "nothing is written before a change";
  const char* toggles[] = {"Automatic Indent",
                           "Auto Backup",
                           "Remove trailing blanks",
                           "Keep Changes for Recovery",
                           "Restore Last Session",
                           "Line Numbers",
                           "Wordwrap",
                           "Wrap to Window"};
  for (const char* item : toggles) ASSERT_TRUE(Choose(item)) << item;
  ASSERT_TRUE(Choose("Real tabs"));
  ASSERT_TRUE(Choose("Classic keys (Ctrl+U Undo, Ctrl+Y Delete line)"));
  answer = [](QDialog& dialog) {
    if (auto* line = dialog.findChild<QLineEdit*>()) line->setText(QStringLiteral("7"));
    return static_cast<int>(QDialog::Accepted);
  };
  ASSERT_TRUE(Choose("Tab Size"));
  ASSERT_TRUE(Choose("Wrap at Column"));
  answer = {};
  form->setGeometry(40, 50, 700, 500);
  const QRect place = form->geometry();
  ASSERT_TRUE(std::filesystem::exists(settings));
  EXPECT_EQ(ReadFile(settings).find('\r'), std::string::npos) << "lines end as on this system";
  Quit();

  Start();
  for (const char* item : toggles) {
    SCOPED_TRACE(item);
    EXPECT_EQ(
        form->MenuAction(QString::fromUtf8(item))->isChecked(),
        item == std::string("Automatic Indent") || item == std::string("Remove trailing blanks"))
        << "each toggle came back the other way round from its default";
  }
  EXPECT_TRUE(form->MenuAction("Real tabs")->isChecked());
  EXPECT_FALSE(form->MenuAction("Fixed tabs")->isChecked());
  EXPECT_EQ(form->KeySchemeChosen(), ksClassic);
  EXPECT_EQ(form->OptTabSize, 7);
  EXPECT_EQ(form->OptWrapColumn, 7);
  EXPECT_EQ(form->size(), place.size());
  form->FileNew();
  const TZynCustomEditor& e = Active().Editor1().Editor();
  EXPECT_TRUE(e.AutoIndent());
  EXPECT_EQ(e.TabType(), ttReal);
  EXPECT_EQ(e.TabSize(), 7);
  EXPECT_FALSE(Active().Editor1().ShowLineNumbers());
  EXPECT_TRUE(errors.empty());
}

TEST_F(SettingsWindowTest, TheChosenFontComesBack) {
  Start();
  TZynFont font = form->ChosenFont().Font();
  font.Size = font.Size + 3;
  answer = {};
  form->ChosenFont().Assign(font);
  form->FontChosen = true;
  // Any option change keeps the font with the rest.
  ASSERT_TRUE(Choose("Automatic Indent"));
  Quit();
  Start();
  EXPECT_TRUE(form->FontChosen);
  EXPECT_EQ(form->ChosenFont().Font().Name, font.Name);
  EXPECT_EQ(form->ChosenFont().Font().Size, font.Size);
}

// Lines the program does not know, values it cannot read: they count as nothing, and the
// file keeps them when the program writes its own keys.
TEST_F(SettingsWindowTest, ADamagedFileStartsTheProgramAndKeepsItsLines) {
  std::filesystem::create_directories(std::filesystem::path(settings).parent_path());
  const std::string damaged =
      "garbage without equals\n[Options]\nAutoIndent=maybe\nTabSize=9999999999999\n"
      "Keys=emacs\n[Font]\nName=\nSize=-4\n[Window]\nGeometry=@@@not base64@@@\n";
  WriteFile(settings, damaged);
  Start();
  EXPECT_FALSE(form->MenuAction("Automatic Indent")->isChecked());
  EXPECT_EQ(form->OptTabSize, 3);
  EXPECT_EQ(form->KeySchemeChosen(), ksDesktop);
  EXPECT_FALSE(form->FontChosen);
  ASSERT_TRUE(Choose("Automatic Indent"));
  const std::string written = ReadFile(settings);
  EXPECT_TRUE(written.starts_with("garbage without equals\n[Options]\nAutoIndent=1\n")) << written;
  EXPECT_NE(written.find("Keys=desktop\n"), std::string::npos) << written;
  EXPECT_NE(written.find("[Font]\nName=\nSize=-4\n"), std::string::npos) << written;
  EXPECT_TRUE(errors.empty());
}

// A name taken by something that is no settings file, or a file that cannot be read: the
// program starts with its defaults and leaves it as it was, however the options change.
TEST_F(SettingsWindowTest, AFileThatIsNotTheProgramsIsNeverWritten) {
  struct Case {
    const char* name;
    std::function<void()> make;
    std::function<std::string()> state;
  };
  const std::filesystem::path folder = std::filesystem::path(settings).parent_path();
  const Case cases[] = {
      {"binary bytes",
       [&] {
         WriteFile(settings, std::string("\x7f"
                                         "ELF\0\0[Options]\nAutoIndent=1\n",
                                         26));
       },
       [&] { return ReadFile(settings); }},
      {"a folder",
       [&] { std::filesystem::create_directories(std::filesystem::path(settings) / "x"); },
       [&] { return std::to_string(std::filesystem::is_directory(settings)); }},
      {"no read permission",
       [&] {
         WriteFile(settings, "[Options]\nAutoIndent=1\n");
         ::chmod(settings.c_str(), 0200);
       },
       [&] {
         ::chmod(settings.c_str(), 0600);
         const std::string bytes = ReadFile(settings);
         ::chmod(settings.c_str(), 0200);
         return bytes;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    c.make();
    const std::string before = c.state();
    Start();
    if (std::string(c.name) == "no read permission" && ::geteuid() == 0) {
      form.reset();
      continue;  // root reads it all the same
    }
    EXPECT_FALSE(form->MenuAction("Automatic Indent")->isChecked());
    ASSERT_TRUE(Choose("Automatic Indent"));
    ASSERT_TRUE(Choose("Smart tabs"));
    Quit();
    EXPECT_EQ(c.state(), before);
    ::chmod(settings.c_str(), 0600);
  }
}

}  // namespace
}  // namespace zyn::test

// ZynEdit through the real programs: the Script Manager's "Zyn Edit" item starts the
// ZynEdit program that was built beside it, and ZynEdit given a file on its command line
// opens it, takes real key events, saves through its menu and leaves the expected bytes.
#include "tests/scripts/windows/WindowTestFixture.h"

#include "editor/app/ZynChild.h"
#include "editor/app/ZynMain.h"
#include "editor/widget/QtTextFileEditor.h"
#include "tests/support/ScratchDir.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <dirent.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace zyn::test {

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The process running the executable at exe whose environment holds entry, if there is one.
std::optional<pid_t> FindProcess(const std::filesystem::path& exe, const std::string& entry) {
  const std::unique_ptr<DIR, int (*)(DIR*)> proc(::opendir("/proc"), &::closedir);
  while (const dirent* d = proc ? ::readdir(proc.get()) : nullptr) {
    const std::string name = d->d_name;
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code error;
    const auto running = std::filesystem::read_symlink("/proc/" + name + "/exe", error);
    if (error || running != exe) continue;
    const std::string environment = ReadAll("/proc/" + name + "/environ");
    std::size_t at = 0;
    while (at < environment.size()) {
      const std::size_t end = environment.find('\0', at);
      if (environment.compare(at, end - at, entry) == 0) return static_cast<pid_t>(std::stoi(name));
      if (end == std::string::npos) break;
      at = end + 1;
    }
  }
  return std::nullopt;
}

class EndToEndTest : public WindowTest {};

TEST_F(EndToEndTest, TheScriptManagersItemStartsZynEdit) {
  // The real launcher, as the installed program has it.
  TWindowServices::Current().StartCommandLine = TWindowServices::Defaults().StartCommandLine;
  const std::string marker = "ZYN_END_TO_END=" + std::to_string(::getpid());
  ::setenv("ZYN_END_TO_END", std::to_string(::getpid()).c_str(), 1);
  // Its recovery files and session go to a folder of the test's, never the user's own.
  const ScratchDir state("endtoend-state");
  const char* userState = std::getenv("XDG_STATE_HOME");
  const std::optional<std::string> keptState =
      userState ? std::optional<std::string>(userState) : std::nullopt;
  ::setenv("XDG_STATE_HOME", state.Path().c_str(), 1);
  const std::filesystem::path exe = std::filesystem::path(ZYN_BIN_DIR) / "ZynEdit";
  ASSERT_TRUE(std::filesystem::exists(exe));
  Choose("Zyn Edit");
  std::optional<pid_t> pid;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!pid && std::chrono::steady_clock::now() < until) {
    pid = FindProcess(std::filesystem::canonical(exe), marker);
    if (!pid) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ::unsetenv("ZYN_END_TO_END");
  if (keptState)
    ::setenv("XDG_STATE_HOME", keptState->c_str(), 1);
  else
    ::unsetenv("XDG_STATE_HOME");
  ASSERT_TRUE(pid) << "no ZynEdit process started";
  EXPECT_TRUE(messages_.empty());
  // It stays up: its window is there until it is told to end.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_EQ(::kill(*pid, 0), 0) << "ZynEdit ended by itself";
  ::kill(*pid, SIGTERM);
}

TEST_F(EndToEndTest, ZynEditOpensItsFileTakesKeysAndSavesThroughItsMenu) {
  ScratchDir dir("endtoend");
  const std::string file = dir / "-notes.txt";
  std::ofstream(file, std::ios::binary) << "first line\nsecond line\n";
  // As main gives it the command line: a name that begins with "-" after "--".
  TMainForm form({"--", file});
  form.Seams().RunDialog = [](QDialog&) {
    ADD_FAILURE() << "no dialog was expected";
    return 0;
  };
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Documents().empty(); }, 5000));
  TChildWindow* document = form.Documents().front();
  EXPECT_EQ(document->Caption().toStdString(), file);
  ASSERT_TRUE(
      QTest::qWaitFor([&] { return QApplication::focusWidget() == &document->Editor1(); }, 2000));
  QWidget* editor = QApplication::focusWidget();
  // Down to the second line, over the word "second" and type over it in overwrite mode.
  QTest::keyClick(editor, Qt::Key_Down);
  QTest::keyClick(editor, Qt::Key_Insert);
  QTest::keyClicks(editor, "2nd   ");
  QTest::keyClick(editor, Qt::Key_Insert);
  QTest::keyClick(editor, Qt::Key_End);
  QTest::keyClicks(editor, "!");
  QTest::keyClick(editor, Qt::Key_Return);
  QTest::keyClicks(editor, "third");
  // Alt+F opens the File menu, S chooses Save.
  QTest::keyClick(editor, Qt::Key_F, Qt::AltModifier);
  ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 2000));
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_S);
  Settle();
  EXPECT_EQ(ReadAll(file), "first line\n2nd    line!\nthird\n");
  EXPECT_FALSE(document->Editor1().Editor().Modified());
  // Auto Backup is on: the file as it was is kept beside it.
  EXPECT_EQ(ReadAll(dir / "-notes.BAK"), "first line\nsecond line\n");
}

}  // namespace

}  // namespace zyn::test

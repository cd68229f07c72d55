// A ZynEdit typing into a document, killed with SIGKILL at random moments: after every kill
// the next start recovers the text typed up to at least one second before the kill, and never
// a text that was not typed. ZYN_RECOVERY_KILLS sets the number of kills (5 by default; a full
// run takes 1,000).
#include "editor/app/RecoveryJournal.h"
#include "editor/app/RecoveryOffer.h"
#include "editor/app/ZynChild.h"
#include "editor/app/ZynMain.h"
#include "editor/widget/QtTextFileEditor.h"

#include "tests/support/FileBytes.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>

namespace {

using namespace zyn;
using namespace zyn::test;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int DefaultKills = 5;
// The most characters a child types before it is killed.
constexpr int MaxTyped = 4000;

int KillCount() {
  const char* value = std::getenv("ZYN_RECOVERY_KILLS");
  if (!value || !*value) return DefaultKills;
  return std::max(1, std::atoi(value));
}

// The n-th character typed: letters, with a line break now and then.
char TypedChar(int n) {
  return n % 23 == 22 ? '\n' : static_cast<char>('a' + n % 26);
}

std::string TypedText(int count) {
  std::string text;
  for (int n = 0; n < count; ++n) text += TypedChar(n);
  return text;
}

// What the typing child tells the parent through shared memory: when each character was
// typed (the steady clock is the system's, the same in both processes).
struct TTyping {
  std::atomic<bool> ready;
  std::atomic<int> typed;
  std::int64_t typedAtNs[MaxTyped];
};

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

// The child's own application object, made after the fork.
QApplication& ChildApplication() {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  static int argc = 1;
  static char name[] = "zyn-recovery-crash";
  static char* argv[] = {name, nullptr};
  static QApplication app(argc, argv);
  return app;
}

[[noreturn]] void TypeUntilKilled(const std::string& folder, TTyping& typing, unsigned seed) {
  ChildApplication();
  TMainForm form;
  form.Seams().RunDialog = [](QDialog&) { return 0; };
  form.show();
  form.UseStateFolder(folder);
  QCoreApplication::processEvents();
  form.FileNew();
  TQtTextFileEditor& editor = form.ActiveDocument()->Editor1();
  editor.setFocus();
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> pauseUs(0, 4000);
  typing.ready = true;
  for (int n = 0; n < MaxTyped; ++n) {
    const char c = TypedChar(n);
    if (c == '\n')
      QTest::keyClick(&editor, Qt::Key_Return);
    else
      QTest::keyClick(&editor, c);
    typing.typedAtNs[n] = NowNs();
    typing.typed = n + 1;
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::microseconds(pauseUs(random)));
    QCoreApplication::processEvents();
  }
  // Typed out: it waits for its kill.
  for (;;) {
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// The next start: recovers what it is offered and writes the texts of its documents, one
// per line of the result with its length first; nothing when it was offered nothing.
[[noreturn]] void StartAndRecover(const std::string& folder, const std::string& result) {
  ChildApplication();
  TMainForm form;
  int offers = 0;
  form.Seams().RunDialog = [&offers](QDialog& dialog) {
    ++offers;
    if (auto* box = qobject_cast<QMessageBox*>(&dialog))
      for (QAbstractButton* b : box->buttons())
        if (b->text() == QObject::tr(RecoverButton)) b->click();
    return 0;
  };
  form.Seams().ShowError = [](const QString&) { std::_Exit(5); };
  form.show();
  form.UseStateFolder(folder);
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  std::string out = std::to_string(offers) + "\n";
  for (TChildWindow* document : form.Documents()) {
    const TZynCustomEditor& e = document->Editor1().Editor();
    std::string text;
    for (std::int32_t p = 1; p <= e.ParaCount(); ++p) {
      if (p > 1) text += '\n';
      text += e.GetPara(p);
    }
    out += std::to_string(text.size()) + " " + text + "\n";
  }
  WriteFileBytes(result, out);
  std::_Exit(0);
}

TEST(RecoveryCrash, AKilledRunsTypingIsRecoveredUpToASecondBeforeTheKill) {
  const ScratchDir dir("recovery-crash");
  const std::string folder = dir / "state/zyn";
  const std::string result = dir / "result";
  void* shared =
      ::mmap(nullptr, sizeof(TTyping), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(shared, MAP_FAILED);
  auto* typing = new (shared) TTyping{};
  const int kills = KillCount();
  std::mt19937 random(20270104);
  // From before the first key to a few journal intervals into the typing.
  std::uniform_int_distribution<int> delayMs(0, 2500);
  int recoveredSome = 0;
  std::int64_t worstLagMs = 0;
  for (int kill = 0; kill < kills; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    fs::remove_all(folder);
    fs::remove(result);
    typing->ready = false;
    typing->typed = 0;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) TypeUntilKilled(folder, *typing, random());
    const auto giveUp = Clock::now() + std::chrono::seconds(60);
    while (!typing->ready && Clock::now() < giveUp)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(typing->ready) << "the typing child did not start";
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
    ::kill(child, SIGKILL);
    const std::int64_t killedAt = NowNs();
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    const int typed = typing->typed;
    int typedBefore = 0;  // the characters typed at least a second before the kill
    while (typedBefore < typed && typing->typedAtNs[typedBefore] <= killedAt - 1'000'000'000)
      ++typedBefore;

    const pid_t next = ::fork();
    ASSERT_GE(next, 0);
    if (next == 0) StartAndRecover(folder, result);
    ASSERT_EQ(::waitpid(next, &status, 0), next);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    const std::string out = FileBytes(result);
    const std::size_t lf = out.find('\n');
    ASSERT_NE(lf, std::string::npos);
    const int offers = std::atoi(out.c_str());
    std::string recovered;
    if (offers > 0) {
      ASSERT_EQ(offers, 1) << out;
      const std::size_t space = out.find(' ', lf + 1);
      ASSERT_NE(space, std::string::npos) << out;
      const auto length = static_cast<std::size_t>(std::atoll(out.c_str() + lf + 1));
      recovered = out.substr(space + 1, length);
      ++recoveredSome;
    }
    EXPECT_LE(recovered.size(), static_cast<std::size_t>(typed));
    if (recovered.size() < static_cast<std::size_t>(typed))
      worstLagMs =
          std::max(worstLagMs, (killedAt - typing->typedAtNs[recovered.size()]) / 1'000'000);
    EXPECT_EQ(recovered, TypedText(static_cast<int>(recovered.size())))
        << "a text that was not typed";
    EXPECT_GE(recovered.size(), static_cast<std::size_t>(typedBefore))
        << typed << " typed, " << typedBefore << " of them a second before the kill";
  }
  ::munmap(shared, sizeof(TTyping));
  // The kills are spread so that most land after some typing that reached the disk.
  if (kills >= 5) {
    EXPECT_GT(recoveredSome, 0);
  }
  std::cout << "recovered typing in " << recoveredSome << " of " << kills
            << " kills; the oldest keystroke lost was " << worstLagMs << " ms old at its kill\n";
}

}  // namespace

// URLGO run as a program against a stand-in xdg-open that records what it is given.
#include "common/Launcher.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

extern char** environ;

namespace {

using zyn::test::ScratchDir;
using zyn::test::WaitForFile;

const std::string kUrlgo = std::string(ZYN_BIN_DIR) + "/URLGO";

class UrlgoTest : public ::testing::Test {
protected:
  ScratchDir fake{"fakebin"};
  std::string record = fake / "record";

  void SetUp() override {
    // One argument a line between markers, so that blanks and empty arguments show.
    fake.WriteScript("xdg-open",
                     "{ echo \"argc=$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > " +
                         record + ".tmp\nmv " + record + ".tmp " + record);
  }

  // Runs URLGO with the stand-in first on PATH and returns its exit code.
  int RunUrlgo(const std::vector<std::string>& args) const {
    std::vector<std::string> env = {"PATH=" + fake.Path().string() + ":/usr/bin:/bin"};
    for (char** e = environ; *e; ++e)
      if (std::string_view(*e).substr(0, 5) != "PATH=") env.emplace_back(*e);
    std::vector<char*> envp, argv{const_cast<char*>(kUrlgo.c_str())};
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, kUrlgo.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
      return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // True when the stand-in was not called. URLGO returns only after xdg-open has been
  // executed, so a short grace period covers the stand-in's own write.
  bool NeverCalled() const {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return !std::ifstream(record).good();
  }
};

TEST_F(UrlgoTest, HandsTheFirstArgumentToTheOpenAction) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* expected;
  };
  const std::string longAddress = "http://example.invalid/" + std::string(300, 'x');
  const Case cases[] = {
      {"web address",
       {"http://example.invalid/a?b=c&d"},
       "argc=1\n[http://example.invalid/a?b=c&d]\n"},
      {"argument with blanks stays one", {"http://a b/c d"}, "argc=1\n[http://a b/c d]\n"},
      {"only the first of two", {"mailto:a@b.invalid", "second"}, "argc=1\n[mailto:a@b.invalid]\n"},
      {"new mail message", {"mailto:"}, "argc=1\n[mailto:]\n"},
      {"shell characters are not interpreted",
       {"$(touch x);`id`|&"},
       "argc=1\n[$(touch x);`id`|&]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(record);
    EXPECT_EQ(RunUrlgo(c.args), 0);
    EXPECT_EQ(WaitForFile(record), c.expected);
  }
  std::filesystem::remove(record);
  EXPECT_EQ(RunUrlgo({longAddress}), 0);
  EXPECT_EQ(WaitForFile(record), "argc=1\n[" + longAddress + "]\n")
      << "long addresses are handed over whole";
}

TEST_F(UrlgoTest, OpensNothingForNoEmptyOrOptionLikeArgument) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
  };
  const Case cases[] = {
      {"no argument", {}},
      {"empty argument", {"", "http://second.invalid"}},
      {"option of xdg-open", {"--version"}},
      {"single dash", {"-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RunUrlgo(c.args), 0);
    EXPECT_TRUE(NeverCalled());
  }
}

TEST_F(UrlgoTest, ExitsWithZeroWhenTheOpenActionIsMissing) {
  std::filesystem::remove(fake / "xdg-open");
  EXPECT_EQ(RunUrlgo({"http://example.invalid"}), 0);
}

TEST_F(UrlgoTest, StartedThroughTheSuitesCommandLine) {
  // The Script Manager starts "URLGO.EXE mailto:" and quoted addresses through the launcher.
  const zyn::TProgramLauncher launcher(zyn::TProgramMap(), ZYN_BIN_DIR,
                                       fake.Path().string() + ":/usr/bin:/bin");
  ::setenv("PATH", (fake.Path().string() + ":/usr/bin:/bin").c_str(), 1);
  ASSERT_TRUE(launcher.StartCommandLine("URLGO.EXE \"http://a b/\" ignored"));
  EXPECT_EQ(WaitForFile(record), "argc=1\n[http://a b/]\n");
}

}  // namespace

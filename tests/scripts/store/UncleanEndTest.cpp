// After a run that did not end cleanly: the run marks that tell of it, the check of the files
// at the next open (damaged keys rebuilt, a file damaged beyond them opened read-only), and a
// damaged file met later reported as damaged with its keys rebuilt on request.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "scripts/store/RecordViews.h"
#include "scripts/store/RunMarks.h"
#include "scripts/store/StoreSession.h"
#include "tests/scripts/store/DamagedLibrary.h"
#include "tests/scripts/store/FileDamage.h"
#include "tests/scripts/store/StoreFixture.h"

namespace {

using namespace zyn;
using namespace zyn::test;
namespace fs = std::filesystem;

// Records the progress told besides the steps.
class TProgressListener : public TRecordingListener {
public:
  void OpenProgress(const TOpenProgress& p) override {
    if (p.done == p.total) finished.push_back(p.work);
  }
  std::vector<TOpenWork> finished;  // each work that ran to its end
};

// The run marks in the folder (any, held or not).
int MarkFiles(const std::string& dir) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir))
    n += e.path().filename().string().find("-running-") != std::string::npos;
  return n;
}

// A child process that opens the files and ends as told: with a clean close or without.
int RunChild(const std::string& dir, bool closeCleanly) {
  const pid_t child = fork();
  if (child == 0) {
    TRecordingListener quiet;
    auto* s = new TStoreSession(ConfigIn(dir), quiet);  // never destroyed when killed
    if (!s->Open(fiScripts)) _exit(80);
    if (closeCleanly) delete s;
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(RunMarks, TellARunThatEndedWithoutClosingItsFiles) {
  const std::string dir = FreshDirectory();
  {
    TRecordingListener listener;
    TStoreSession s(ConfigIn(dir), listener);
    ASSERT_TRUE(s.Open(fiScripts));
    EXPECT_EQ(MarkFiles(dir), 1) << "a running session has its mark up";
    EXPECT_TRUE(FindLeftRunMarks(dir, "SCRIPTS.sqlite").empty()) << "held by this process";
    TStoreSession second(ConfigIn(dir), listener);
    ASSERT_TRUE(second.Open(fiTypes));
    EXPECT_EQ(MarkFiles(dir), 1) << "one mark for every session of a process";
    s.Close(fiScripts);
    EXPECT_EQ(MarkFiles(dir), 1) << "the other session still has the files open";
  }
  EXPECT_EQ(MarkFiles(dir), 0) << "the last clean close takes the mark down";

  ASSERT_EQ(RunChild(dir, true), 0);
  EXPECT_EQ(MarkFiles(dir), 0) << "a child that closed cleanly leaves no mark";
  ASSERT_EQ(RunChild(dir, false), 0);
  EXPECT_EQ(MarkFiles(dir), 1) << "a child that ended with its files open leaves its mark";
  EXPECT_EQ(FindLeftRunMarks(dir, "SCRIPTS.sqlite").size(), 1u);

  TProgressListener listener;
  TStoreSession s(ConfigIn(dir), listener);
  ASSERT_TRUE(s.Open(fiScripts));
  EXPECT_TRUE(listener.steps.empty()) << "sound files: nothing to tell";
  EXPECT_EQ(listener.finished, (std::vector<TOpenWork>{owCheck, owCheck})) << "both files checked";
  EXPECT_EQ(MarkFiles(dir), 1) << "the dead run's mark is gone, this one's is up";
  TProgressListener again;
  TStoreSession next(ConfigIn(dir), again);
  ASSERT_TRUE(next.Open(fiScripts));
  EXPECT_TRUE(again.finished.empty()) << "checked once, not at every open";
}

TEST(UncleanEnd, KeyPageReplacedByAnotherIsFoundAndRebuilt) {
  const std::string dir = FreshDirectory();
  const std::string file = MakeLibraryFile(dir, 2000);
  const std::vector<int> leaves = TreePages(file, "scripts_by_name", true);
  ASSERT_GE(leaves.size(), 4u);
  // A valid page of the key in the place of another: every call still succeeds.
  OverwritePage(file, leaves[1], leaves[2]);
  {
    TRecordingListener listener;
    TStoreSession s(ConfigIn(dir), listener);
    ASSERT_TRUE(s.Open(fiScripts));
    EXPECT_TRUE(listener.steps.empty()) << "a clean end: no check";
    EXPECT_NE(RowsInNameOrder(s), 2000u) << "the damage this test needs";
  }
  LeaveMarkOfDeadRun(dir);
  TProgressListener listener;
  TStoreSession s(ConfigIn(dir), listener);
  ASSERT_TRUE(s.Open(fiScripts));
  EXPECT_EQ(listener.steps, (std::vector<TOpenStep>{osKeysDamaged}));
  EXPECT_NE(listener.errorTexts.front().find("scripts_by_name"), std::string::npos)
      << listener.errorTexts.front();
  EXPECT_EQ(listener.finished, (std::vector<TOpenWork>{owCheck, owRebuildKeys, owCheck, owCheck}));
  EXPECT_FALSE(s.IsReadOnly(fiScripts));
  EXPECT_EQ(RowsInNameOrder(s), 2000u);
  EXPECT_EQ(MarkFiles(dir), 1) << "only this run's mark";
}

TEST(UncleanEnd, FileDamagedBeyondItsKeysOpensReadOnly) {
  const std::string dir = FreshDirectory();
  MakeLibrary(dir, 200);
  const std::string file = (fs::path(dir) / "SCRIPTS.sqlite").string();
  AddUnusedPage(file);
  LeaveMarkOfDeadRun(dir);
  for (int open = 0; open < 2; ++open) {
    SCOPED_TRACE("open " + std::to_string(open));
    TRecordingListener listener;
    TStoreSession s(ConfigIn(dir), listener);
    ASSERT_TRUE(s.Open(fiScripts));
    // The first open tries a rebuild; the damage stays, so the file is only read, by the
    // later sessions of the run too, which need not check it again.
    const std::vector<TOpenStep> told = open == 0
                                            ? std::vector<TOpenStep>{osKeysDamaged, osFileDamaged}
                                            : std::vector<TOpenStep>{osFileDamaged};
    EXPECT_EQ(listener.steps, told);
    EXPECT_NE(listener.errorTexts.back().find("never used"), std::string::npos)
        << listener.errorTexts.back();
    EXPECT_TRUE(s.IsReadOnly(fiScripts));
    EXPECT_EQ(RowsInNameOrder(s), 200u) << "what is there can be read";
    TScriptsRecord r = Script("new");
    EXPECT_EQ(s.AddScript(r).code, scReadOnly);
  }
  EXPECT_EQ(MarkFiles(dir), 1) << "the dead run's mark stays: the next run checks again";
}

TEST(UncleanEnd, DamagedFileMetLaterIsDamagedAndARebuildMendsOnlyItsKeys) {
  struct Case {
    const char* name;
    const char* tree;  // whose page turns to zeros
    bool mended;
  };
  const Case cases[] = {
      {"a page of the name key", "scripts_by_name", true},
      {"a page of the records", "scripts", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = FreshDirectory();
    const std::string file = MakeLibraryFile(dir, 2000);
    const std::vector<int> leaves = TreePages(file, c.tree, true);
    ASSERT_GE(leaves.size(), 4u);
    OverwritePage(file, 0, leaves[2]);
    TRecordingListener listener;
    TStoreSession s(ConfigIn(dir), listener);
    ASSERT_TRUE(s.Open(fiScripts));
    ASSERT_TRUE(s.Open(fiTypes));
    TStoreResult read;
    (void)RowsInNameOrder(s, &read);
    EXPECT_EQ(read.code, scDamaged) << read.errorText;
    EXPECT_NE(read.errorText.find("malformed"), std::string::npos) << read.errorText;
    const TStoreResult rebuilt = s.RebuildKeys(fiScripts);
    if (c.mended) {
      ASSERT_TRUE(rebuilt) << rebuilt.errorText;
      EXPECT_EQ(RowsInNameOrder(s, &read), 2000u);
      EXPECT_TRUE(read) << read.errorText;
    } else {
      EXPECT_EQ(rebuilt.code, scDamaged) << rebuilt.errorText;
    }
  }
}

}  // namespace

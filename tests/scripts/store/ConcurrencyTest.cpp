// Several processes on the same record files: a writer killed at random moments leaves a sound
// store with every reported commit and no half-applied "clear" rule; concurrent
// read-modify-write updates lose nothing and never see "database is locked".
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <thread>

#include "scripts/store/RecordViews.h"
#include "scripts/store/StoreSession.h"
#include "tests/scripts/store/StoreFixture.h"

namespace {

using namespace zyn;
using namespace zyn::test;

// A quiet listener for child processes: any step told there is a failure of the test, and a
// failing one ends the child at once.
class TChildListener : public TOpenListener {
public:
  void OpenStep(const TOpenEvent& event) override {
    ++steps;
    if (EndsOpen(event.step)) _exit(90);
  }
  int steps = 0;
};

// Appends one line to the log and flushes it to the kernel, so that it survives a kill.
void Log(int fd, const std::string& line) {
  const std::string l = line + "\n";
  ssize_t done = 0;
  while (done < static_cast<ssize_t>(l.size())) {
    const ssize_t n = ::write(fd, l.data() + done, l.size() - static_cast<std::size_t>(done));
    if (n <= 0) _exit(91);
    done += n;
  }
}

// The child: adds scripts of existing types, renames and deletes types, adds types and
// rewrites sources, until it is killed. Before each write it logs its intent ("I"), after a
// reported commit the facts ("C ..."). Type names are never reused, so each pair names one type.
[[noreturn]] void RunWriter(const std::string& dir, const std::string& logPath, unsigned seed) {
  const int fd = ::open(logPath.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
  if (fd < 0) _exit(92);
  TChildListener listener;
  TStoreSession s(ConfigIn(dir), listener);
  if (!s.Open(fiScripts) || !s.Open(fiTypes)) _exit(93);
  std::mt19937 rng(seed);
  for (int k = 0;; ++k) {
    const std::string tag = std::to_string(seed) + "_" + std::to_string(k);
    TTypeView types(s);
    auto all = types.FirstPage(1000);
    if (!all.result) _exit(94);
    const int op = static_cast<int>(rng() % 10);
    if (all.rows.empty() || op == 0) {
      TTypesRecord t;
      t.Script_Type = "T" + tag;
      t.Extension = "E";
      Log(fd, "I");
      if (!s.AddType(t)) _exit(95);
      Log(fd, "C AT " + std::to_string(t.Id) + " " + t.Script_Type);
      continue;
    }
    TTypesRecord t = all.rows[rng() % all.rows.size()];
    if (op <= 5) {
      TScriptsRecord r = Script("S" + tag, k, t.Script_Type, t.Extension, "rev 0");
      r.Description = std::to_string(t.Id) + " " + t.Script_Type;  // the pair it was born with
      Log(fd, "I");
      if (!s.AddScript(r)) _exit(96);
      Log(fd, "C AS " + std::to_string(r.Id));
    } else if (op <= 7) {
      t.Script_Type = "T" + tag;
      Log(fd, "I");
      if (!s.UpdateType(t)) _exit(97);
      Log(fd, "C RT " + std::to_string(t.Id) + " " + t.Script_Type);
    } else if (op == 8) {
      Log(fd, "I");
      if (!s.DeleteType(t)) _exit(98);
      Log(fd, "C DT " + std::to_string(t.Id));
    } else {
      TScriptView v(s, soScriptName);
      auto page = v.LastPage(1);
      if (page.rows.empty()) continue;
      TScriptsRecord r = page.rows.front();
      const int rev = std::stoi(r.Source.substr(4)) + 1;
      r.Source = "rev " + std::to_string(rev);
      Log(fd, "I");
      if (!s.UpdateScript(r)) _exit(99);
      Log(fd, "C US " + std::to_string(r.Id) + " " + std::to_string(rev));
    }
  }
}

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

std::string QueryOne(TSqliteDb& db, const char* sql) {
  TSqliteStmt s(db, sql);
  std::string out;
  while (s.Step() == SQLITE_ROW) out += s.ColumnText(0) + ";";
  return out;
}

TEST(StoreConcurrency, KilledWriterLeavesASoundStore) {
  const std::string dir = FreshDirectory();
  const std::string logPath = dir + "/commits.log";
  std::mt19937 rng(7);
  const int rounds = 25;
  std::set<std::string> excused;
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) RunWriter(dir, logPath, 1000 + static_cast<unsigned>(round));
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + rng() % 120));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended on its own with " << WEXITSTATUS(status);

    TRecordingListener listener;
    TStoreSession s(ConfigIn(dir), listener);
    ASSERT_TRUE(s.Open(fiScripts));
    EXPECT_TRUE(listener.steps.empty());
    EXPECT_EQ(QueryOne(s.Db(), "PRAGMA integrity_check"), "ok;");
    EXPECT_EQ(s.Db().Exec("INSERT INTO main.scripts_text(scripts_text) VALUES ('integrity-check')"),
              SQLITE_OK)
        << s.Db().ErrorText();

    // The state the log claims. A last intent without its commit line may have gone either way.
    std::map<TRowId, std::string> typeName;  // type id -> name, "" once deleted
    std::map<TRowId, int> scriptRev;
    std::vector<std::string> lines = Lines(logPath);
    bool pending = false;
    for (const std::string& l : lines) {
      std::istringstream in(l);
      std::string kind, what;
      in >> kind >> what;
      if (kind == "I") {
        pending = true;
        continue;
      }
      pending = false;
      TRowId id = 0;
      in >> id;
      if (what == "AT" || what == "RT") {
        in >> typeName[id];
      } else if (what == "DT") {
        typeName[id] = "";
      } else if (what == "AS") {
        scriptRev[id] = 0;
      } else if (what == "US") {
        in >> scriptRev[id];
      }
    }

    TTypeView types(s);
    std::map<TRowId, std::string> storedTypes;
    for (const auto& t : types.FirstPage(100000).rows) storedTypes[t.Id] = t.Script_Type;
    std::set<std::string> unexplained;  // "t<id>" or "s<id>" whose state differs from the log
    for (const auto& [id, name] : typeName) {
      auto it = storedTypes.find(id);
      const std::string now = it == storedTypes.end() ? "" : it->second;
      if (now != name) unexplained.insert("t" + std::to_string(id));
    }
    TScriptView scripts(s, soScriptName);
    std::map<TRowId, TScriptsRecord> storedScripts;
    for (auto& r : scripts.FirstPage(100000).rows) storedScripts[r.Id] = r;
    for (const auto& [id, rev] : scriptRev) {
      auto it = storedScripts.find(id);
      if (it == storedScripts.end()) {
        ADD_FAILURE() << "reported script " << id << " is missing";
        continue;
      }
      if (it->second.Source != "rev " + std::to_string(rev))
        unexplained.insert("s" + std::to_string(id));
    }
    // Only the write of an intent without its commit line (this round's, or one of an earlier
    // round that nothing logged has touched since) may differ from the log.
    std::size_t fresh = 0;
    for (const auto& key : unexplained) fresh += excused.count(key) == 0;
    EXPECT_LE(fresh, pending ? 1u : 0u) << "reported commits missing";
    excused = unexplained;
    if (round == rounds - 1) {
      // Kills that always came before the first commit would leave nothing to check.
      std::set<std::string> kinds;
      for (const std::string& l : lines)
        if (l.starts_with("C ")) kinds.insert(l.substr(2, 2));
      EXPECT_TRUE(kinds.count("AT") && kinds.count("AS"))
          << "the writers committed too little to test";
      EXPECT_FALSE(storedScripts.empty());
    }
    // No half-applied "clear": a script keeps its type exactly while that type keeps its name.
    for (const auto& [id, r] : storedScripts) {
      std::istringstream born(r.Description);
      TRowId typeId = 0;
      std::string bornName;
      born >> typeId >> bornName;
      auto it = storedTypes.find(typeId);
      const bool typeKeepsName = it != storedTypes.end() && it->second == bornName;
      if (typeKeepsName) {
        EXPECT_EQ(r.Script_Type, bornName)
            << "script " << id << " lost its type without a change of the type";
      } else {
        EXPECT_EQ(r.Script_Type + r.Extension, "")
            << "script " << id << " kept the name of a changed type";
      }
    }
  }
}

TEST(StoreConcurrency, ReadModifyWriteFromTwoProcessesLosesNothing) {
  const std::string dir = FastDirectory();
  TRecordingListener listener;
  TStoreSession s(ConfigIn(dir), listener);
  ASSERT_TRUE(s.Open(fiScripts));
  TScriptsRecord counter = Script("counter", 0, "", "", "0");
  ASSERT_TRUE(s.AddScript(counter));
  // No connection may cross a fork: SQLite's lock bookkeeping would be shared with the child.
  s.Close(fiScripts);
  constexpr int kUpdates = 2500;
  pid_t children[2];
  for (pid_t& child : children) {
    child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      TChildListener quiet;
      TStoreSession mine(ConfigIn(dir), quiet);
      if (!mine.Open(fiScripts)) _exit(80);
      for (int i = 0; i < kUpdates;) {
        TScriptsRecord r;
        if (TStoreResult got = mine.FetchScript(counter.Id, r); !got) _exit(81);
        r.Source = std::to_string(std::stoi(r.Source) + 1);
        const TStoreResult put = mine.UpdateScript(r);
        if (put) {
          ++i;
        } else if (put.code != scChanged) {
          std::fprintf(stderr, "update failed: %s\n", put.errorText.c_str());
          _exit(82);
        }
      }
      _exit(quiet.steps == 0 ? 0 : 83);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a child met an error other than a changed record";
  }
  ASSERT_TRUE(s.Open(fiScripts));
  TScriptsRecord r;
  ASSERT_TRUE(s.FetchScript(counter.Id, r));
  EXPECT_EQ(r.Source, std::to_string(2 * kUpdates));
  EXPECT_EQ(r.Version, 1 + 2 * kUpdates);
  s.Close(fiScripts);
  if (dir.starts_with("/dev/shm/")) std::filesystem::remove_all(dir);
}

}  // namespace

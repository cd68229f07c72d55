// Faults injected into a library, and what comes of them: a writer or a bulk import killed
// with SIGKILL, and each kind of damaged page, after a clean and after an unclean end. For
// each: what the user is told, what can be read, and that the damaged file is never made
// worse. Prints the table of outcomes. ZYN_FAULT_ROUNDS sets how many kills of each kind (3 by
// default; the long form runs hundreds).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "scripts/store/RecordViews.h"
#include "scripts/store/StoreSession.h"
#include "tests/scripts/store/DamagedLibrary.h"
#include "tests/scripts/store/FileDamage.h"
#include "tests/scripts/store/StoreFixture.h"

namespace {

using namespace zyn;
using namespace zyn::test;
namespace fs = std::filesystem;

int Rounds() {
  const char* text = std::getenv("ZYN_FAULT_ROUNDS");
  const int n = text ? std::atoi(text) : 0;
  return n > 0 ? n : 3;
}

std::string ScriptsFile(const std::string& dir) {
  return (fs::path(dir) / "SCRIPTS.sqlite").string();
}

// Whether one of the damaged copies in the folder holds these bytes.
bool KeptAsItWas(const std::string& dir, const std::string& bytes) {
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") &&
        FileBytes(e.path().string()) == bytes)
      return true;
  }
  return false;
}

std::string IntegrityOf(const std::string& file) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  std::string result = "unreadable";
  if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &s, nullptr) == SQLITE_OK &&
      sqlite3_step(s) == SQLITE_ROW) {
    result = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
  }
  // One line for the table.
  std::replace(result.begin(), result.end(), '\n', ' ');
  if (result.starts_with("*** in database main *** ")) result.erase(0, 25);
  sqlite3_finalize(s);
  sqlite3_close(db);
  return result;
}

// The names of the steps, for the table.
const char* StepName(TOpenStep step) {
  switch (step) {
    case osCreateFailed: return "File Creation Error";
    case osKeysDamaged: return "Invalid Key";
    case osKeysNotRebuilt: return "Key was not built";
    case osWriteDenied: return "Access Denied";
    case osOpenFailed: return "File Access Error";
    case osNewerVersion: return "Newer File Version";
    case osFileDamaged: return "Damaged File (read-only)";
    case osNoDatabase: return "holds no library?";
    case osSetAside: return "set aside";
    case osSalvaged: return "salvaged";
    case osSalvageFailed: return "salvage failed";
    case osOpenCancelled: return "wait cancelled";
  }
  return "?";
}

// --- Damaged pages ------------------------------------------------------------------------

constexpr int kLibrary = 2000;

// Zeros the middle page of a tree: its leaves, or its interior pages.
void ZeroPageOf(const std::string& file, const char* tree, bool leaf) {
  const std::vector<int> pages = leaf ? TreePages(file, tree, true) : InteriorPages(file, tree);
  ASSERT_FALSE(pages.empty()) << tree;
  OverwritePage(file, 0, pages[pages.size() / 2]);
}

// Changes one letter of a script's name inside its record, as a flipped bit on the disk does.
void FlipCellBytesOf(const std::string& file, const std::string& name) {
  // A record still in the write-ahead log would be read from there, unchanged.
  if (InWriteAheadLog(file)) MoveLogIntoFile(file);
  std::string bytes = FileBytes(file);
  const std::size_t at = bytes.find(name);
  ASSERT_NE(at, std::string::npos) << name;
  bytes[at + 7] = 'N';
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

void FlipCellBytes(const std::string& file) {
  FlipCellBytesOf(file, "script number 101000");
}

struct TDamageKind {
  const char* name;
  std::function<void(const std::string& file)> damage;
  // The records a list shows as damaged wherever the library can be read: a record whose bytes
  // changed stays known as damaged through a rebuild of the keys and a salvage.
  std::size_t shownDamaged = 0;
};

const TDamageKind kDamageKinds[] = {
    {"table leaf", [](const std::string& f) { ZeroPageOf(f, "scripts", true); }},
    {"table interior", [](const std::string& f) { ZeroPageOf(f, "scripts", false); }},
    {"name key", [](const std::string& f) { ZeroPageOf(f, "scripts_by_name", true); }},
    {"type key", [](const std::string& f) { ZeroPageOf(f, "scripts_by_type", true); }},
    {"name key page copied",
     [](const std::string& f) {
       const auto leaves = TreePages(f, "scripts_by_name", true);
       OverwritePage(f, leaves[3], leaves[1]);
     }},
    {"text index", [](const std::string& f) { ZeroPageOf(f, "scripts_text_data", false); }},
    {"cell bytes", FlipCellBytes, 1},
    {"cell bytes and text index",
     [](const std::string& f) {
       FlipCellBytesOf(f, "script number 100005");
       ZeroPageOf(f, "scripts_text_data", false);
     },
     1},
    {"cell bytes and table leaf",
     [](const std::string& f) {
       FlipCellBytesOf(f, "script number 100005");
       ZeroPageOf(f, "scripts", true);
     },
     1},
    {"truncated to 0", [](const std::string& f) { fs::resize_file(f, 0); }},
    {"truncated to half", [](const std::string& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
    {"appended page", AddUnusedPage},
};

// The rows of the name list, and how many of them show as damaged.
std::size_t ListNames(TStoreSession& s, TStoreResult& result, std::size_t& damaged) {
  TScriptView view(s, soScriptName);
  const auto page = view.FirstPage(100000);
  result = page.result;
  damaged = 0;
  for (const auto& r : page.rows) damaged += r.Damaged ? 1 : 0;
  return page.rows.size();
}

// One outcome: what the user met, and what could be read afterwards.
struct TOutcome {
  std::string journal = "-";  // the journal the library kept while it was open
  std::string told;
  std::string readable;
  std::string file;
  bool worse = false;
  std::size_t shownDamaged = 0;  // rows the list showed as damaged
};

// Opens the damaged library as a window would, answers every question with the default (no
// salvage, nothing set aside), reads the name list, and rebuilds the keys when the list says
// the file is damaged (a Yes to "rebuild its keys now?").
TOutcome MeetDamage(const std::string& dir, const std::string& damagedBytes, bool yes,
                    TJournalChoice journal) {
  TOutcome out;
  const std::string file = ScriptsFile(dir);
  TRecordingListener listener;
  listener.salvage = yes;
  listener.setAside = yes;
  auto session = std::make_unique<TStoreSession>(ConfigIn(dir, journal), listener);
  const bool opened = session->Open(fiScripts);
  if (opened) out.journal = JournalKindName(session->Journal());
  for (std::size_t i = 0; i < listener.steps.size(); ++i)
    out.told += std::string(out.told.empty() ? "" : "; ") + StepName(listener.steps[i]) +
                (listener.steps[i] == osSalvageFailed ? " (" + listener.errorTexts[i] + ")" : "");
  // The questions are answered all No (what the user is told and can read without agreeing
  // to anything) or all Yes.
  const std::string answer = yes ? " (Yes); " : " (No); ";
  if (!listener.salvageAsked.empty())
    out.told = "asked: save what can be read?" + answer + out.told;
  if (!listener.asked.empty())
    out.told = "asked: holds no library, set it aside?" + answer + out.told;
  std::size_t listed = 0;
  std::size_t shownDamaged = 0;
  if (opened) {
    TStoreResult read;
    listed = ListNames(*session, read, shownDamaged);
    if (read.code == scDamaged) {
      out.told += std::string(out.told.empty() ? "" : "; ") + "list: damaged, rebuild? (Yes)";
      const TStoreResult rebuilt = session->RebuildKeys(fiScripts);
      out.told += rebuilt ? " -> rebuilt" : " -> Damaged File (read-only)";
      listed = ListNames(*session, read, shownDamaged);
    } else if (!read) {
      out.told += "; list: " + read.errorText;
    }
  }
  if (out.told.empty()) out.told = "nothing";
  out.readable = opened ? std::to_string(listed) + " of " + std::to_string(kLibrary) + " listed"
                        : "not opened";
  out.shownDamaged = shownDamaged;
  if (shownDamaged > 0) out.readable += ", " + std::to_string(shownDamaged) + " shown as damaged";
  session.reset();
  // Never worse: the file is as it was, or it is sound now with a copy of it as it was kept.
  const std::string now = FileBytes(file);
  const bool unchanged = now == damagedBytes;
  const std::string integrity = IntegrityOf(file);
  const bool copyKept = KeptAsItWas(dir, damagedBytes);
  if (unchanged) {
    out.file = "unchanged";
  } else if (copyKept && integrity == "ok" && !listener.salvageAsked.empty() && yes) {
    out.file = "new library in its place, damaged file kept aside";
  } else if (copyKept && integrity == "ok" && !listener.asked.empty() && yes) {
    out.file = "new empty library in its place, the file kept aside";
  } else if (integrity == "ok" && copyKept) {
    out.file = "mended, damaged copy kept";
  } else if (copyKept && listed == kLibrary) {
    // Keys rebuilt, every record there, and the damage that is left is of no record.
    out.file = "keys rebuilt, still damaged (" + integrity + "), damaged copy kept";
  } else {
    out.file = "CHANGED (" + integrity + ")";
    out.worse = true;
  }
  return out;
}

// The journals a library can keep: the one its file system allows (the write-ahead log on a
// local disk) and the rollback journal.
const TJournalChoice kJournals[] = {jcByFileSystem, jcRollback};

TEST(FaultInjection, DamagedPagesAfterACleanAndAnUncleanEnd) {
  std::ostringstream table;
  table << "| damage | journal | end | told | readable | damaged file |\n"
        << "|---|---|---|---|---|---|\n";
  for (const TDamageKind& kind : kDamageKinds) {
    for (const TJournalChoice journal : kJournals) {
      for (const int pass : {0, 1, 2}) {
        const bool unclean = pass > 0;
        const bool yes = pass == 2;
        SCOPED_TRACE(std::string(kind.name) + (journal == jcRollback ? ", rollback journal" : "") +
                     (unclean ? ", unclean end" : ", clean end") + (yes ? ", answered Yes" : ""));
        const std::string dir = FreshDirectory();
        const std::string file = MakeLibraryFile(dir, kLibrary, journal);
        kind.damage(file);
        const std::string damaged = FileBytes(file);
        if (unclean) LeaveMarkOfDeadRun(dir);
        const TOutcome o = MeetDamage(dir, damaged, yes, journal);
        EXPECT_FALSE(o.worse) << o.file;
        if (o.readable != "not opened") {
          EXPECT_EQ(o.shownDamaged, kind.shownDamaged);
        }
        if (yes && o.told == "nothing") continue;  // the same as answered No: nothing was asked
        table << "| " << kind.name << " | " << o.journal << " | " << (unclean ? "unclean" : "clean")
              << (yes ? ", answered Yes" : "") << " | " << o.told << " | " << o.readable << " | "
              << o.file << " |\n";
      }
    }
  }
  std::cout << "\n" << table.str() << std::endl;
}

// --- Kills ----------------------------------------------------------------------------------

// Appends a line and hands it to the kernel at once, so that a kill cannot lose it.
void Log(int fd, const std::string& line) {
  const std::string l = line + "\n";
  if (::write(fd, l.data(), l.size()) != static_cast<ssize_t>(l.size())) _exit(91);
}

// Counts the lines of the log that start with c.
int Logged(const std::string& log, char c) {
  std::ifstream in(log);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += !line.empty() && line[0] == c;
  return n;
}

struct TKillKind {
  const char* name;
  // The child's work until it is killed: it logs "I" before each commit and "C" after.
  std::function<void(TStoreSession& s, int log)> work;
  int recordsPerCommit;
};

const TKillKind kKillKinds[] = {
    {"writes",
     [](TStoreSession& s, int log) {
       for (int i = 0;; ++i) {
         TScriptsRecord r = Script("written " + std::to_string(i), 1000000, "Batch", "BAT",
                                   std::string(3000, static_cast<char>('a' + i % 26)));
         Log(log, "I");
         if (!s.AddScript(r)) _exit(94);
         Log(log, "C");
         r.Description = "changed";
         if (!s.UpdateScript(r)) _exit(95);
       }
     },
     1},
    {"imports",
     [](TStoreSession& s, int log) {
       for (int round = 0;; ++round) {
         std::vector<TScriptsRecord> many;
         for (int i = 0; i < 500; ++i) {
           many.push_back(Script("imported " + std::to_string(round) + "/" + std::to_string(i),
                                 1000000, "", "", std::string(2000, 'x')));
         }
         Log(log, "I");
         if (!s.AddScripts(many)) _exit(96);
         Log(log, "C");
       }
     },
     500},
};

TEST(FaultInjection, KilledWritesAndImportsLoseNothingCommittedAndLeaveASoundLibrary) {
  std::ostringstream table;
  table << "| killed during | journal | rounds | next start told | records as committed | file "
           "sound |\n"
        << "|---|---|---|---|---|---|\n";
  std::mt19937 random(4711);
  for (const TKillKind& kind : kKillKinds) {
    for (const TJournalChoice journal : kJournals) {
      SCOPED_TRACE(std::string(kind.name) + (journal == jcRollback ? ", rollback journal" : ""));
      std::string kept = "-";
      const std::string dir = FastDirectory();
      int told = 0;
      int asCommitted = 0;
      int sound = 0;
      const int rounds = Rounds();
      std::int64_t before = 0;
      const std::string log = (fs::path(dir) / "kill.log").string();
      for (int round = 0; round < rounds; ++round) {
        fs::remove(log);
        const pid_t child = ::fork();
        if (child == 0) {
          const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
          TRecordingListener quiet;
          auto* s =
              new TStoreSession(ConfigIn(dir, journal), quiet);  // never destroyed: it is killed
          if (!s->Open(fiScripts)) _exit(93);
          kind.work(*s, fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 200));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
        TRecordingListener listener;
        TStoreSession s(ConfigIn(dir, journal), listener);
        ASSERT_TRUE(s.Open(fiScripts));
        kept = JournalKindName(s.Journal());
        told += listener.steps.empty() ? 0 : 1;
        std::int64_t count = 0;
        ASSERT_TRUE(s.CountScripts(count));
        const std::int64_t committed = before + Logged(log, 'C') * kind.recordsPerCommit;
        const std::int64_t intended = before + Logged(log, 'I') * kind.recordsPerCommit;
        const bool ok = count == committed || count == intended;
        asCommitted += ok ? 1 : 0;
        EXPECT_TRUE(ok) << count << " records, " << committed << " committed, " << intended
                        << " begun";
        const bool isSound = IntegrityOf(ScriptsFile(dir)) == "ok";
        sound += isSound ? 1 : 0;
        EXPECT_TRUE(isSound);
        before = count;
      }
      table << "| " << kind.name << " | " << kept << " | " << rounds << " | " << told << " of "
            << rounds << " told anything | " << asCommitted << " of " << rounds << " | " << sound
            << " of " << rounds << " |\n";
      if (dir.rfind("/dev/shm/", 0) == 0) fs::remove_all(dir);
    }
  }
  std::cout << "\n" << table.str() << std::endl;
}

}  // namespace

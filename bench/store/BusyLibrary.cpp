// Writers, a long reader and starts on one library, each writer and the reader a process of its
// own as other programs are.
#include "bench/store/BusyLibrary.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "bench/common/Metrics.h"
#include "scripts/store/StoreSession.h"

namespace zyn::bench {

namespace {

using benchlib::Check;
using benchlib::Clock;
using benchlib::Metric;
using benchlib::Ms;

// Counts the failing steps of an open; the others (none are expected) are printed.
class TCountingListener : public TOpenListener {
public:
  // Each step is printed, and one that ends the open is also counted, so the process goes on and
  // the caller reads `failures` after Open returns.
  void OpenStep(const TOpenEvent& event) override {
    std::fprintf(stderr, "busy library: opening step %d: %s %s\n", static_cast<int>(event.step),
                 event.file.c_str(), event.errorText.c_str());
    if (EndsOpen(event.step)) ++failures;
  }
  int failures = 0;
};

// Body of a forked child. It leaves through _exit, so the exit handlers and stdio buffers copied
// from the parent are not run or flushed twice. Status 2 means the library did not open; otherwise
// the error count goes to the parent through `out`.
[[noreturn]] void RunWriter(const std::string& directory, TRowId counter, int updates, int out) {
  TCountingListener listener;
  TStoreConfig config;
  config.directory = directory;
  TStoreSession s(config, listener);
  int errors = 0;
  if (!s.Open(fiScripts)) _exit(2);
  for (int done = 0; done < updates;) {
    TScriptsRecord r;
    if (TStoreResult got = s.FetchScript(counter, r); !got) {
      ++errors;
      continue;
    }
    // The new value rests on the one just fetched, so a stale write has to be refused. If two
    // writers both read 41, one stores 42; the other gets scChanged, reads 42 and stores 43.
    r.Source = std::to_string(std::stoll(r.Source) + 1);
    const TStoreResult put = s.UpdateScript(r);
    if (put) {
      ++done;
    } else if (put.code != scChanged) {
      std::fprintf(stderr, "busy library: update failed: %s\n", put.errorText.c_str());
      ++errors;
    }
  }
  // _exit runs no destructors, so the file is closed by hand.
  s.Close(fiScripts);
  (void)!::write(out, &errors, sizeof errors);
  _exit(0);
}

[[noreturn]] void RunReader(const std::string& path, int holdMs) {
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) _exit(2);
  sqlite3_busy_timeout(db, 10000);
  for (;;) {
    // A plain BEGIN takes no lock; the SELECT starts the read transaction, which then stays open
    // through the sleep.
    sqlite3_exec(db, "BEGIN; SELECT count(*), sum(length(source)) FROM scripts", nullptr, nullptr,
                 nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  }
}

}  // namespace

void MeasureBusyLibrary(const std::string& directory, const TBusyRun& run) {
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  TStoreConfig config;
  config.directory = directory;
  TRowId counter = 0;
  bool wal = false;
  {
    // This block ends the loading session before the first fork, because an SQLite connection must
    // not be carried into a child process.
    TCountingListener listener;
    TStoreSession s(config, listener);
    Check(s.Open(fiScripts) && s.Open(fiTypes), "busy library open");
    std::vector<TScriptsRecord> recs;
    for (int i = 0; i < 1000; ++i) {
      TScriptsRecord r;
      r.Name = "Busy" + std::to_string(i);
      // Record 0 is the shared counter; the other 999 give the reader about 2 MB of sources to
      // scan.
      r.Source = i == 0 ? "0" : std::string(2000, 'x');
      recs.push_back(std::move(r));
    }
    Check(s.AddScripts(recs).Ok(), "busy library load");
    counter = recs.front().Id;
    wal = s.Journal() == jkWriteAheadLog;
  }
  const auto start = Clock::now();
  const pid_t reader = ::fork();
  Check(reader >= 0, "fork");
  if (reader == 0)
    RunReader((std::filesystem::path(directory) / "SCRIPTS.sqlite").string(), run.readerHoldMs);
  // Created after the reader is forked, so the reader holds no copy of the write end. If it did,
  // the loop that sums the errors would never see end of file, as the reader is killed only after
  // it.
  int results[2];
  Check(::pipe(results) == 0, "pipe");
  std::vector<pid_t> writers;
  for (int w = 0; w < run.writers; ++w) {
    const pid_t child = ::fork();
    Check(child >= 0, "fork");
    if (child == 0) RunWriter(directory, counter, run.updates, results[1]);
    writers.push_back(child);
  }
  ::close(results[1]);
  // Starts while the writers write, spread over their run.
  double worst = 0;
  int failedStarts = 0;
  for (int i = 0; i < run.starts; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    TCountingListener listener;
    const auto opening = Clock::now();
    {
      TStoreSession s(config, listener);
      const bool opened = s.Open(fiScripts) && s.Open(fiTypes);
      // Taken before the session is destroyed, so closing is not part of the time.
      worst = std::max(worst, Ms(Clock::now() - opening));
      if (!opened || listener.failures > 0) ++failedStarts;
    }
  }
  // Waiting before reading cannot block a writer: each sends one int, far less than a pipe holds.
  int errors = 0;
  for (pid_t child : writers) {
    int status = 0;
    ::waitpid(child, &status, 0);
    Check(WIFEXITED(status) && WEXITSTATUS(status) == 0, "a writer could not open the library");
  }
  for (int e = 0; ::read(results[0], &e, sizeof e) == sizeof e;) errors += e;
  ::close(results[0]);
  const double seconds = Ms(Clock::now() - start) / 1000.0;
  ::kill(reader, SIGKILL);
  ::waitpid(reader, nullptr, 0);
  std::int64_t value = 0;
  {
    TCountingListener listener;
    TStoreSession s(config, listener);
    Check(s.Open(fiScripts), "busy library open after");
    TScriptsRecord r;
    Check(s.FetchScript(counter, r).Ok(), "counter read");
    value = std::stoll(r.Source);
  }
  Metric("store.busy_errors", errors, "errors");
  // With 4 writers of 2500 updates the counter should reach 10000; a final 9998 gives 2 lost.
  Metric("store.busy_lost",
         static_cast<double>(run.writers) * run.updates - static_cast<double>(value), "updates");
  Metric("store.busy_seconds", seconds, "s");
  Metric("store.open_worst_ms", worst, "ms");
  Metric("store.open_failures", failedStarts, "starts");
  Metric("store.journal_wal", wal ? 1 : 0, "bool");
  std::filesystem::remove_all(directory);
}

}  // namespace zyn::bench

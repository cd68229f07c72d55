// The library beside other programs: writers in other processes while a reader holds long read
// transactions, and program starts beside them.
#pragma once
#include <string>

namespace zyn::bench {

struct TBusyRun {
  int writers = 4;          // processes, each making `updates` read-modify-write updates
  int updates = 2500;       // of one shared counter, a changed record tried again
  int readerHoldMs = 3000;  // each read transaction of the reader process
  int starts = 20;          // program starts (opening both files) while the writers write
};

// Runs it in a new library in `directory` and prints "store.busy_errors" (writes that failed
// other than for a record changed meanwhile), "store.busy_lost" (updates the counter lacks),
// "store.busy_seconds", "store.open_worst_ms" and "store.open_failures" (starts that failed),
// and "store.journal_wal" (1 when the files kept the write-ahead log). Forks: call it while
// this process holds no connection.
void MeasureBusyLibrary(const std::string& directory, const TBusyRun& run);

}  // namespace zyn::bench

// The thread that writes and removes recovery files, so that the disk never holds up the
// window: the window hands over complete records and goes on at once.
#pragma once

#include "common/FileSystem.h"
#include "editor/app/RecoveryFile.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace zyn {

// Jobs run in the order given, except that a record waiting for its file is replaced by a
// newer one for the same file (only the newest text matters). The file system must stand
// being used from the writer's thread.
class TRecoveryWriter {
public:
  explicit TRecoveryWriter(TFileSystem& fs);
  // Finishes every job given, then ends the thread.
  ~TRecoveryWriter();
  TRecoveryWriter(const TRecoveryWriter&) = delete;
  TRecoveryWriter& operator=(const TRecoveryWriter&) = delete;
  TRecoveryWriter(TRecoveryWriter&&) = delete;
  TRecoveryWriter& operator=(TRecoveryWriter&&) = delete;

  void Write(const std::string& path, TRecoveryRecord record);
  void Remove(const std::string& path);
  // Waits until every job given so far is done.
  void Flush();
  // The error number of the last job that failed, 0 when none did.
  [[nodiscard]] int LastError() const;

private:
  struct TJob {
    std::string Path;
    std::optional<TRecoveryRecord> Record;  // none: remove the file
  };
  void Add(TJob job);
  void Run();

  TFileSystem& fs_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<TJob> jobs_;
  bool busy_ = false;
  bool stop_ = false;
  int lastError_ = 0;
  std::thread thread_;
};

}  // namespace zyn

// Reading a list's rows away from the UI thread: a refill that may take long (a text search
// over every source) runs on a worker with a store session of its own while the window stays
// live, hands its rows to the UI thread as it finds them, and stops when a newer one starts.
#pragma once

#include "scripts/store/StoreSession.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace zyn {

// One job at a time runs on the worker. Start() cancels the running job (its cancel flag is
// set; a store read that watches the flag stops at the next row) and drops one still waiting,
// so a new key never queues behind an old search. What a job hands to Deliver() runs on the UI
// thread, in order, and only while that job is the newest one.
class TRefillWorker final : public QObject {
  Q_OBJECT
public:
  // Runs a step on the UI thread, unless the job is out of date by then.
  using TDeliver = std::function<void(std::function<void()>)>;
  using TJob = std::function<void(TStoreSession& session, const std::atomic<bool>& cancel,
                                  TDeliver deliver)>;

  explicit TRefillWorker(TStoreConfig config, QObject* parent = nullptr);
  ~TRefillWorker() override;
  TRefillWorker(const TRefillWorker&) = delete;
  TRefillWorker& operator=(const TRefillWorker&) = delete;
  TRefillWorker(TRefillWorker&&) = delete;
  TRefillWorker& operator=(TRefillWorker&&) = delete;

  void Start(TJob job);
  // Cancels the running job and drops a waiting one; nothing of theirs is delivered.
  void Cancel();
  // True from Start() until the newest job has ended (or was cancelled).
  [[nodiscard]] bool Busy() const { return busy_; }
  // Jobs that have begun to run (not those dropped before they began).
  [[nodiscard]] int StartedJobs() const { return started_.load(); }
  // Jobs that were stopped while they ran (not those dropped before they began).
  [[nodiscard]] int StoppedJobs() const { return stopped_.load(); }

signals:
  void BusyChanged(bool busy);

private:
  void Run();
  void SetBusy(bool busy);

  TStoreConfig config_;
  std::mutex mutex_;
  std::condition_variable wake_;
  TJob waiting_;
  std::uint64_t waitingGeneration_ = 0;
  std::shared_ptr<std::atomic<bool>> runningCancel_;  // the running job's flag
  bool stop_ = false;
  std::uint64_t generation_ = 0;  // UI thread only: the newest job
  bool busy_ = false;             // UI thread only
  std::atomic<int> started_{0};
  std::atomic<int> stopped_{0};
  std::thread worker_;
};

}  // namespace zyn

// The worker thread of a list's refills.
#include "scripts/kit/RefillWorker.h"

#include "scripts/kit/WorkerSession.h"

#include <QMetaObject>

namespace zyn {

// Runs jobs one at a time on a single long-lived thread, with a mutex guarding the one waiting
// slot and the running job's cancel flag. Start and Cancel raise a generation number on the UI
// thread. Results come back as queued calls that compare their own generation with it, so late
// ones drop out.
TRefillWorker::TRefillWorker(TStoreConfig config, QObject* parent)
    : QObject(parent), config_(std::move(config)) {
  worker_ = std::thread([this] { Run(); });
}

TRefillWorker::~TRefillWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    waiting_ = nullptr;
    if (runningCancel_) runningCancel_->store(true);
  }
  wake_.notify_one();
  // Waits for the running job to return, because Run still uses the members and posts to this
  // object.
  worker_.join();
}

void TRefillWorker::Start(TJob job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (runningCancel_) runningCancel_->store(true);
    waiting_ = std::move(job);
    waitingGeneration_ = ++generation_;
  }
  wake_.notify_one();
  SetBusy(true);
}

void TRefillWorker::Cancel() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (runningCancel_) runningCancel_->store(true);
    waiting_ = nullptr;
  }
  // Steps already queued carry the old number, so they no longer run.
  ++generation_;
  SetBusy(false);
}

void TRefillWorker::SetBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  emit BusyChanged(busy);
}

void TRefillWorker::Run() {
  TWorkerSession worker(config_);
  for (;;) {
    TJob job;
    std::uint64_t generation = 0;
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || waiting_ != nullptr; });
      if (stop_) break;
      job = std::move(waiting_);
      // A moved-from std::function is left in an unspecified state, and the wait above tests for
      // null.
      waiting_ = nullptr;
      generation = waitingGeneration_;
      runningCancel_ = cancel;
      ++started_;
    }
    const bool open = worker.Open();
    // A step posted to this object is dropped with it when the window goes first.
    const TDeliver deliver = [this, generation](std::function<void()> step) {
      QMetaObject::invokeMethod(
          this,
          [this, generation, step = std::move(step)] {
            // If job 1 posted this step and a second Start has since made generation_ 2, the step
            // is skipped.
            if (generation == generation_) step();
          },
          Qt::QueuedConnection);
    };
    if (open) job(worker.Session(), *cancel, deliver);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      runningCancel_.reset();
    }
    if (cancel->load()) ++stopped_;
    // The newest job has ended once its last step has run.
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
          if (generation == generation_) SetBusy(false);
        },
        Qt::QueuedConnection);
  }
}

}  // namespace zyn

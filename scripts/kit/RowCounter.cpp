// The worker thread of the row counts.
#include "scripts/kit/RowCounter.h"

#include "scripts/kit/WorkerSession.h"

#include <QMetaObject>

namespace zyn {

TRowCounter::TRowCounter(TStoreConfig config, QObject* parent)
    : QObject(parent), config_(std::move(config)) {
  worker_ = std::thread([this] { Run(); });
}

TRowCounter::~TRowCounter() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
    waiting_ = nullptr;
  }
  wake_.notify_one();
  worker_.join();
}

void TRowCounter::Post(TJob job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_ = std::move(job);
    waitingGeneration_ = ++posted_;
  }
  wake_.notify_one();
}

void TRowCounter::Run() {
  TWorkerSession worker(config_);
  for (;;) {
    TJob job;
    std::uint64_t generation = 0;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || waiting_ != nullptr; });
      if (stop_) break;
      job = std::move(waiting_);
      waiting_ = nullptr;
      generation = waitingGeneration_;
    }
    const bool open = worker.Open();
    TContinuation then = open ? job(worker.Session()) : TContinuation();
    QMetaObject::invokeMethod(
        this,
        [this, generation, then = std::move(then)] {
          // Only the newest job's answer is shown; an older one is out of date.
          if (generation != posted_) return;
          delivered_ = generation;
          if (then) then();
          emit Delivered();
        },
        Qt::QueuedConnection);
  }
}

}  // namespace zyn

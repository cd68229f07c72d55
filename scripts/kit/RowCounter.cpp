// The worker thread of the row counts.
#include "scripts/kit/RowCounter.h"

#include <QMetaObject>

namespace zyn {

namespace {

// The worker's session says nothing: a file it cannot open is the window's to report, and
// the window has opened it already.
class TSilentListener final : public TOpenListener {
public:
  void OpenStep(const TOpenEvent&) override {}
};

}  // namespace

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
  TSilentListener listener;
  TStoreSession session(config_, listener);
  bool open = false;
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
    if (!open) open = session.Open(fiScripts) && session.Open(fiTypes);
    TContinuation then = open ? job(session) : TContinuation();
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
  if (open) {
    session.Close(fiTypes);
    session.Close(fiScripts);
  }
}

}  // namespace zyn

// The row counts, run on a worker thread of their own.
#include "scripts/kit/RowCounter.h"

#include "scripts/kit/RefillWorker.h"

namespace zyn {

TRowCounter::TRowCounter(TStoreConfig config, QObject* parent)
    : QObject(parent), worker_(std::make_unique<TRefillWorker>(std::move(config))) {}

TRowCounter::~TRowCounter() = default;

void TRowCounter::Post(TJob job) {
  // A count does not watch the cancel flag: it runs to its end, and only the newest job's
  // continuation is delivered.
  worker_->Start([this, job = std::move(job)](TStoreSession& session, const std::atomic<bool>&,
                                              const TRefillWorker::TDeliver& deliver) {
    TContinuation then = job(session);
    deliver([this, then = std::move(then)] {
      if (then) then();
      emit Delivered();
    });
  });
}

bool TRowCounter::Busy() const {
  return worker_->Busy();
}

}  // namespace zyn

// Counting rows of a list away from the UI thread: where the highlighted row stands in the
// whole view, and which row stands at a place the user dragged the scroll thumb to.
#pragma once

#include "scripts/store/StoreSession.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>

namespace zyn {

// Where the highlighted row stands: `index` rows of the whole view lie before it, `total`
// rows are in the view.
struct TListPosition {
  std::int64_t index = 0;
  std::int64_t total = 0;
  friend bool operator==(const TListPosition&, const TListPosition&) = default;
};

class TRefillWorker;

// A worker thread with a store session of its own. Post() hands it a job; only the newest job
// waiting is run (older ones are dropped unrun), and the continuation a job returns runs on
// the UI thread, unless a newer job was posted meanwhile. The UI thread never waits for it.
// The thread is a list's refill worker: the counts are jobs that run to their end.
class TRowCounter final : public QObject {
  Q_OBJECT
public:
  using TContinuation = std::function<void()>;
  using TJob = std::function<TContinuation(TStoreSession& session)>;

  explicit TRowCounter(TStoreConfig config, QObject* parent = nullptr);
  ~TRowCounter() override;
  TRowCounter(const TRowCounter&) = delete;
  TRowCounter& operator=(const TRowCounter&) = delete;
  TRowCounter(TRowCounter&&) = delete;
  TRowCounter& operator=(TRowCounter&&) = delete;

  void Post(TJob job);
  // True while a posted job has not delivered its continuation yet.
  [[nodiscard]] bool Busy() const;

signals:
  // A continuation has run.
  void Delivered();

private:
  std::unique_ptr<TRefillWorker> worker_;
};

}  // namespace zyn

// Counting rows of a list away from the UI thread: where the highlighted row stands in the
// whole view, and which row stands at a place the user dragged the scroll thumb to.
#pragma once

#include "scripts/store/StoreSession.h"

#include <QObject>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace zyn {

// Where the highlighted row stands: `index` rows of the whole view lie before it, `total`
// rows are in the view.
struct TListPosition {
  std::int64_t index = 0;
  std::int64_t total = 0;
  friend bool operator==(const TListPosition&, const TListPosition&) = default;
};

// A worker thread with a store session of its own. Post() hands it a job; only the newest job
// waiting is run (older ones are dropped unrun), and the continuation a job returns runs on
// the UI thread, unless a newer job was posted meanwhile. The UI thread never waits for it.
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
  [[nodiscard]] bool Busy() const { return delivered_ != posted_; }

signals:
  // A continuation has run.
  void Delivered();

private:
  void Run();

  TStoreConfig config_;
  std::mutex mutex_;
  std::condition_variable wake_;
  TJob waiting_;
  std::uint64_t waitingGeneration_ = 0;
  bool stop_ = false;
  std::uint64_t posted_ = 0;     // UI thread only
  std::uint64_t delivered_ = 0;  // UI thread only
  std::thread worker_;
};

}  // namespace zyn

// The store session of a worker thread that reads for a window.
#pragma once

#include "scripts/store/StoreSession.h"

namespace zyn {

// Says nothing of its opening steps: the window has opened the files already and reports
// what goes wrong with them. Opens both files on first use and closes them at the end.
class TWorkerSession final {
public:
  explicit TWorkerSession(TStoreConfig config);
  ~TWorkerSession();
  TWorkerSession(const TWorkerSession&) = delete;
  TWorkerSession& operator=(const TWorkerSession&) = delete;
  TWorkerSession(TWorkerSession&&) = delete;
  TWorkerSession& operator=(TWorkerSession&&) = delete;

  // True once both files are open.
  [[nodiscard]] bool Open();
  [[nodiscard]] TStoreSession& Session() { return session_; }

private:
  class TSilentListener final : public TOpenListener {
  public:
    void OpenStep(const TOpenEvent&) override {}
  };
  TSilentListener listener_;
  TStoreSession session_;
  bool open_ = false;
};

}  // namespace zyn

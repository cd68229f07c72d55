// The store session of a worker thread.
#include "scripts/kit/WorkerSession.h"

namespace zyn {

TWorkerSession::TWorkerSession(TStoreConfig config) : session_(std::move(config), listener_) {}

TWorkerSession::~TWorkerSession() {
  if (!open_) return;
  session_.Close(fiTypes);
  session_.Close(fiScripts);
}

bool TWorkerSession::Open() {
  if (!open_) open_ = session_.Open(fiScripts) && session_.Open(fiTypes);
  return open_;
}

}  // namespace zyn

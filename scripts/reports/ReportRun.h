// Running a report away from the windows: a worker thread with a store session of its own
// reads the report's file in key order in short pieces (no long read lock: writers go on)
// and forms the pages as it reads. The windows watch its progress and may stop it at once.
#pragma once

#include "scripts/reports/Reports.h"
#include "scripts/store/StoreResult.h"
#include "scripts/store/StoreSession.h"

#include <QPageSize>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace zyn {

class TReportDocument;

// What a report is to print.
struct TReportRequest {
  TReportKind kind = rkScriptsByName;
  // The script report's four key fields (the print hand-over): Name, Description, Revision
  // and Date.
  TScriptsRecord key;
  QPageSize paper = QPageSize(QPageSize::Letter);
};

struct TReportProgress {
  std::int64_t done = 0;   // records read so far
  std::int64_t total = 0;  // records the file held when reading began (at least 1)
};

class TReportRun {
public:
  TReportRun(TReportRequest request, TStoreConfig config);
  // Stops the worker and waits for it: it stops at the record it is on.
  ~TReportRun();
  TReportRun(const TReportRun&) = delete;
  TReportRun& operator=(const TReportRun&) = delete;
  TReportRun(TReportRun&&) = delete;
  TReportRun& operator=(TReportRun&&) = delete;

  // Starts reading; finished is called on the worker thread when it ends (read to the end,
  // stopped or failed), once.
  void Start(std::function<void()> finished = {});
  // Asks the worker to stop; returns at once. A stopped run forms no document.
  void Cancel() noexcept { cancel_ = true; }
  [[nodiscard]] bool Cancelled() const noexcept { return cancel_; }
  [[nodiscard]] bool Finished() const noexcept { return finished_; }
  [[nodiscard]] TReportProgress Progress() const noexcept;
  // Waits for the worker to end.
  void Wait();
  // Called on the worker after each record it read (before Start), with the count so far.
  void SetRecordHook(std::function<void(std::int64_t done)> hook) { recordHook_ = std::move(hook); }

  // Once Finished: how reading went, and the document when it was read to the end.
  [[nodiscard]] TStoreResult Result() const;
  [[nodiscard]] std::unique_ptr<TReportDocument> TakeDocument();

private:
  void Run();
  TStoreResult Read(TStoreSession& session, TReportBuilder& builder);
  TStoreResult ReadScripts(TStoreSession& session, TReportBuilder& builder);
  TStoreResult ReadTypes(TStoreSession& session, TReportBuilder& builder);
  TStoreResult ReadScript(TStoreSession& session, TReportBuilder& builder);
  void Counted();
  template <class TView, class TAdd>
  TStoreResult ReadAll(TView& view, const TAdd& add);

  TReportRequest request_;
  TStoreConfig config_;
  std::function<void()> onFinished_;
  std::function<void(std::int64_t)> recordHook_;
  std::atomic<bool> cancel_{false};
  std::atomic<bool> finished_{false};
  std::atomic<std::int64_t> done_{0};
  std::atomic<std::int64_t> total_{1};
  mutable std::mutex mutex_;
  TStoreResult result_;
  std::unique_ptr<TReportDocument> document_;
  std::thread worker_;
};

}  // namespace zyn

// The report worker: reading in key order and forming pages.
#include "scripts/reports/ReportRun.h"

#include "scripts/reports/ReportDocument.h"
#include "scripts/runtime/Globals.h"
#include "scripts/store/Collation.h"
#include "scripts/store/Filter.h"
#include "scripts/store/RecordChecksum.h"
#include "scripts/store/RecordViews.h"

namespace zyn {

namespace {

// Records read at a time: each piece is one short read, so a writer never waits long.
constexpr std::size_t kListPiece = 200;
// The script report reads whole sources (up to 64,000 characters each): fewer at a time.
constexpr std::size_t kScriptPiece = 8;

// The worker's session says nothing: the report's window has opened the file already and
// told the user what opening it took.
class TSilentListener final : public TOpenListener {
public:
  void OpenStep(const TOpenEvent&) override {}
};

}  // namespace

TReportRun::TReportRun(TReportRequest request, TStoreConfig config)
    : request_(std::move(request)), config_(std::move(config)) {}

TReportRun::~TReportRun() {
  Cancel();
  Wait();
}

void TReportRun::Start(std::function<void()> finished) {
  if (worker_.joinable()) return;
  onFinished_ = std::move(finished);
  worker_ = std::thread([this] { Run(); });
}

void TReportRun::Wait() {
  if (worker_.joinable()) worker_.join();
}

TReportProgress TReportRun::Progress() const noexcept {
  return {done_.load(), total_.load()};
}

TStoreResult TReportRun::Result() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return result_;
}

std::unique_ptr<TReportDocument> TReportRun::TakeDocument() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::move(document_);
}

void TReportRun::Run() {
  TSilentListener listener;
  TStoreResult result = TStoreResult::Success();
  std::unique_ptr<TReportDocument> document;
  {
    TStoreSession session(config_, listener);
    const TFileId file = ReportInfo(request_.kind).file;
    if (!session.Open(file)) {
      result = TStoreResult::Failure(scNotOpen, "the file could not be opened");
    } else {
      session.SetReadAhead(true);
      // Fonts and their measures belong to the thread that uses them.
      TQtTextMeasure measure;
      TReportBuilder builder(request_.kind, request_.paper, measure);
      result = Read(session, builder);
      if (result && !cancel_) document = builder.Finish();
      session.SetReadAhead(false);
      session.Close(file);
    }
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    result_ = result;
    document_ = std::move(document);
  }
  finished_ = true;
  if (onFinished_) onFinished_();
}

void TReportRun::Counted() {
  const std::int64_t done = ++done_;
  if (recordHook_) recordHook_(done);
}

TStoreResult TReportRun::Read(TStoreSession& session, TReportBuilder& builder) {
  switch (request_.kind) {
    case rkTypes: return ReadTypes(session, builder);
    case rkScript: return ReadScript(session, builder);
    case rkScriptsByType:
    case rkScriptsByName: break;
  }
  return ReadScripts(session, builder);
}

// Every row of the view in key order, a piece at a time, each handed to add; stops at Cancel.
template <class TView, class TAdd>
TStoreResult TReportRun::ReadAll(TView& view, const TAdd& add) {
  auto page = view.FirstPage(kListPiece);
  for (;;) {
    if (!page.result) return page.result;
    for (const auto& row : page.rows) {
      if (cancel_) return TStoreResult::Success();
      add(row);
      Counted();
    }
    if (page.atEnd || page.rows.empty()) return TStoreResult::Success();
    page = view.PageAfter(page.rows.back(), kListPiece);
  }
}

TStoreResult TReportRun::ReadScripts(TStoreSession& session, TReportBuilder& builder) {
  std::int64_t total = 0;
  if (TStoreResult r = session.CountScripts(total); !r) return r;
  total_ = std::max<std::int64_t>(total, 1);
  TScriptView view(session, request_.kind == rkScriptsByType ? soType : soScriptName);
  // The list reports print no source: none is read.
  view.SetSourceHeader(1);
  view.SetCancelFlag(&cancel_);
  return ReadAll(view, [&](const TScriptsRecord& row) { builder.AddScript(row); });
}

TStoreResult TReportRun::ReadTypes(TStoreSession& session, TReportBuilder& builder) {
  std::int64_t total = 0;
  if (TStoreResult r = session.CountTypes(total); !r) return r;
  total_ = std::max<std::int64_t>(total, 1);
  TTypeView view(session);
  return ReadAll(view, [&](const TTypesRecord& row) { builder.AddType(row); });
}

TStoreResult TReportRun::ReadScript(TStoreSession& session, TReportBuilder& builder) {
  // The filter sees the worker's own copy of the four globals, never the UI thread's.
  TGlobals key;
  SetPrintGlobals(key, request_.key);
  TFilterBindings bindings;
  BindPrintGlobals(bindings, key);
  std::string error;
  const std::unique_ptr<TFilterExpr> filter =
      TFilterExpr::Parse(kPrintScriptFilter, &bindings, error);
  if (!filter) return TStoreResult::Failure(scBadFilter, error);
  builder.SetDefaultNote(FieldText(key.NAME));
  total_ = 1;
  // Every script the filter can accept has the name, so the name key finds them all: the
  // records from the first such name on, while the name stays the same.
  TScriptView view(session, soScriptName);
  view.SetCancelFlag(&cancel_);
  TPage<TScriptsRecord> page = view.Locate(key.NAME, kScriptPiece);
  // A page near the end of the file is filled up with the rows before the name: they are
  // skipped.
  if (page.result && page.anchor < 0) page.rows.clear();
  if (page.result && page.anchor > 0)
    page.rows.erase(page.rows.begin(), page.rows.begin() + page.anchor);
  for (;;) {
    if (!page.result) return page.result;
    for (TScriptsRecord& row : page.rows) {
      if (cancel_) return TStoreResult::Success();
      if (CompareKeyText(row.Name, key.NAME) != 0) {
        done_ = 1;
        return TStoreResult::Success();
      }
      // The page left the sources unchecked: a printed one is checked first.
      if (!filter->Matches(row)) continue;
      (void)CheckSource(row);
      builder.AddScript(row);
    }
    if (page.atEnd || page.rows.empty()) break;
    page = view.PageAfter(page.rows.back(), kScriptPiece);
  }
  done_ = 1;
  return TStoreResult::Success();
}

}  // namespace zyn

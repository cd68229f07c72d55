// The script list shared by the script windows.
#include "scripts/windows/ScriptList.h"

#include "common/Translate.h"
#include "scripts/kit/BrowseList.h"
#include "scripts/kit/ProcedureWindow.h"
#include "scripts/kit/RefillWorker.h"
#include "scripts/kit/RowCounter.h"
#include "scripts/kit/ToolbarCommands.h"
#include "scripts/kit/WindowRuntime.h"
#include "scripts/runtime/Globals.h"
#include "scripts/runtime/ListLayout.h"
#include "scripts/windows/Procedures.h"

#include <algorithm>
#include <cctype>
#include <chrono>

namespace zyn {

namespace {

TFieldValue Text(const std::string& s) {
  return TFieldValue{s, 0};
}

// The head of a source shows in one row: its line ends and tabs read as blanks.
TFieldValue SourceHead(const std::string& source) {
  std::string head = source;
  for (char& c : head)
    if (c == '\r' || c == '\n' || c == '\t') c = ' ';
  return TFieldValue{std::move(head), 0};
}

// The characters of the source the list shows: the width of its "Source Header" picture.
std::size_t SourceHeaderWidth(const TListLayout& layout) {
  std::size_t width = 0;
  if (layout.columns.size() < 7) return 15;
  const std::string& picture = layout.columns[6].picture;
  for (std::size_t i = 1;
       i < picture.size() && std::isdigit(static_cast<unsigned char>(picture[i])); ++i)
    width = width * 10 + static_cast<std::size_t>(picture[i] - '0');
  return std::max<std::size_t>(width, 1);
}

}  // namespace

const std::vector<TScriptsModel::TFieldGetter>& ScriptListFields() {
  static const std::vector<TScriptsModel::TFieldGetter> fields = {
      // A record whose bytes were changed on the disk shows as damaged, not as other text.
      [](const TScriptsRecord& r) {
        return Text(r.Damaged ? Translate("ScriptList", "(damaged record)") : r.Name);
      },
      [](const TScriptsRecord& r) { return Text(r.Description); },
      [](const TScriptsRecord& r) {
        return TFieldValue{{}, r.Revision};
      },
      [](const TScriptsRecord& r) {
        return TFieldValue{{}, r.Date};
      },
      [](const TScriptsRecord& r) { return Text(r.Script_Type); },
      [](const TScriptsRecord& r) { return Text(r.Extension); },
      [](const TScriptsRecord& r) { return SourceHead(r.Source); },
  };
  return fields;
}

TScriptList::TScriptList(const char* designedLayout, QWidget* parent)
    : QObject(parent), designed_(designedLayout), list_(new TBrowseList(parent)) {
  TProcedureWindow::SetStatusText(list_->View(), tr("Browsing Records"));
}

TScriptList::~TScriptList() {
  // A window torn down without its end step still lets go of the view before its files.
  refiller_.reset();
  list_->SetMover({});
  list_->SetModel(nullptr);
  model_.reset();
  view_.reset();
  counter_.reset();
}

void TScriptList::Open(TStoreSession& session, TScriptOrder order) {
  session_ = &session;
  // The designed layouts are ours and always parse; a stored one of other columns is not used.
  const TListLayout designed = ParseListLayout(designed_).value_or(TListLayout{});
  const TListLayout shown =
      ApplyStoredLayout(designed, ProgramSettings().BrowseFormat(FormatListLayout(designed)));
  view_ = std::make_unique<TScriptView>(session, order);
  view_->SetSourceHeader(SourceHeaderWidth(shown));
  model_ = std::make_unique<TScriptsModel>(*view_, shown, ScriptListFields());
  counter_ = std::make_unique<TRowCounter>(session.Config());
  model_->SetPositionCounting(counter_.get(), [this]() -> TScriptsModel::TViewMaker {
    // What the list's view shows now; a filtered view is not counted (the store cannot).
    const TScriptOrder order = view_->Order();
    const std::optional<TTypesRecord> range = range_;
    const bool filtered = view_->HasFilter();
    return [order, range, filtered,
            part = nameContains_](TStoreSession& s) -> std::unique_ptr<TScriptView> {
      if (filtered) return nullptr;
      auto view = std::make_unique<TScriptView>(s, order);
      view->SetTypeRange(range);
      view->SetNameContains(part);
      view->SetSourceHeader(1);
      return view;
    };
  });
  refiller_ = std::make_unique<TRefillWorker>(session.Config());
  connect(refiller_.get(), &TRefillWorker::BusyChanged, this, [this](bool busy) {
    SetHeld(busy);
    emit RefillingChanged(busy);
  });
  // A new page size while the list is filtered reads the page on the worker too.
  model_->SetRefill([this] {
    if (Refilling())
      resized_ = true;  // the running refill reads for the old size: read again once it ends
    else if (HasFilter())
      RefillAround();
    else
      model_->Refill();
  });
  list_->SetModel(model_.get());
  // A page of a filter the text index cannot narrow may read much of the library: such moves
  // read on the worker, and the window stays live meanwhile.
  list_->SetMover([this](const TBrowseList::TMove& move, const std::function<void(bool)>& done) {
    if (!view_ || !view_->ScansRows()) return false;
    StartMove(move, done);
    return true;
  });
}

void TScriptList::Close() {
  if (!model_) return;
  refiller_.reset();
  list_->SetMover({});
  SetHeld(false);
  (void)ProgramSettings().StoreBrowseFormat(FormatListLayout(list_->CurrentLayout()));
  list_->SetModel(nullptr);
  model_.reset();
  view_.reset();
  counter_.reset();
  session_ = nullptr;
}

void TScriptList::SetOrder(TScriptOrder order) {
  if (view_) view_->SetOrder(order);
}

void TScriptList::SetTypeRange(std::optional<TTypesRecord> parent) {
  range_ = parent;
  if (view_) view_->SetTypeRange(std::move(parent));
}

void TScriptList::SetNameContains(std::string part) {
  nameContains_ = std::move(part);
  if (view_) view_->SetNameContains(nameContains_);
}

TStoreResult TScriptList::SetFilter(const std::string& expression,
                                    const TFilterBindings* bindings) {
  filter_.clear();
  if (!view_) return TStoreResult::Success();
  TStoreResult result = view_->SetFilter(expression, bindings);
  if (result) filter_ = view_->HasFilter() ? expression : std::string();
  return result;
}

TScriptList::TWorkerViewMaker TScriptList::ViewMaker() const {
  // The worker reads the globals as they are now, never the UI thread's while they change.
  auto globals = std::make_shared<TGlobals>(Globals());
  return [order = view_->Order(), range = range_, part = nameContains_, filter = filter_,
          header = view_->SourceHeader(),
          globals](TStoreSession& s, TFilterBindings& bindings) -> std::unique_ptr<TScriptView> {
    auto view = std::make_unique<TScriptView>(s, order);
    BindPrintGlobals(bindings, *globals);
    BindSearchText(bindings, *globals);
    view->SetTypeRange(range);
    view->SetNameContains(part);
    view->SetSourceHeader(header);
    // The same text was accepted on the UI thread: it parses here too.
    if (!filter.empty()) (void)view->SetFilter(filter, &bindings);
    return view;
  };
}

void TScriptList::RefillFirst() {
  StartRefill(std::nullopt);
}

void TScriptList::RefillAt(const TScriptsRecord& anchor) {
  StartRefill(anchor);
}

void TScriptList::RefillAround() {
  if (const std::optional<TScriptsRecord> current = Highlighted())
    StartRefill(*current);
  else
    StartRefill(std::nullopt);
}

void TScriptList::CancelRefill() {
  if (refiller_) refiller_->Cancel();
}

bool TScriptList::Refilling() const {
  return refiller_ && refiller_->Busy();
}

int TScriptList::StartedRefills() const {
  return refiller_ ? refiller_->StartedJobs() : 0;
}

int TScriptList::StoppedRefills() const {
  return refiller_ ? refiller_->StoppedJobs() : 0;
}

void TScriptList::SetHeld(bool held) {
  list_->SetMovesHeld(held);
  if (held)
    list_->View()->viewport()->setCursor(Qt::BusyCursor);
  else
    list_->View()->viewport()->unsetCursor();
}

void TScriptList::StartRefill(std::optional<TScriptsRecord> anchor) {
  if (!model_ || !refiller_) return;
  resized_ = false;
  const std::size_t rows = model_->PageRows();
  const std::size_t above = model_->RowsAboveHighlight();
  auto make = ViewMaker();
  refiller_->Start([this, make = std::move(make), anchor = std::move(anchor), rows, above](
                       TStoreSession& session, const std::atomic<bool>& cancel,
                       const TRefillWorker::TDeliver& deliver) {
    TFilterBindings bindings;
    std::unique_ptr<TScriptView> view = make(session, bindings);
    view->SetCancelFlag(&cancel);
    // The first page shows its rows as they are found, a few at a time, so that a slow
    // search shows what it has; a page around an anchor shows once it is whole.
    std::vector<TScriptsRecord> found;
    auto shown = std::chrono::steady_clock::now();
    if (!anchor) {
      view->SetRowObserver([&](const TScriptsRecord& row) {
        if (found.size() >= rows) return;
        found.push_back(row);
        const auto now = std::chrono::steady_clock::now();
        if (found.size() > 1 && now - shown < std::chrono::milliseconds(40)) return;
        shown = now;
        TPage<TScriptsRecord> partial;
        partial.rows = found;
        partial.atStart = partial.atEnd = true;
        // The first rows are shown with the first highlighted; a row the user picks among
        // them meanwhile stays highlighted as more come.
        const bool first = found.size() == 1;
        deliver([this, partial = std::move(partial), first]() mutable {
          if (model_) model_->ShowReadPage(std::move(partial), first ? 0 : model_->Highlight());
        });
      });
    }
    TPage<TScriptsRecord> page =
        anchor ? view->PageAround(*anchor, rows, above) : view->FirstPage(rows);
    if (cancel.load()) return;
    const bool partShown = !found.empty();
    deliver([this, page = std::move(page), anchored = anchor.has_value(), partShown]() mutable {
      if (!model_) return;
      const int highlight = anchored ? -1 : partShown ? std::max(model_->Highlight(), 0) : 0;
      model_->ShowReadPage(std::move(page), highlight);
      if (resized_) {
        resized_ = false;
        RefillAround();
        return;
      }
      emit Refilled();
    });
  });
}

void TScriptList::StartMove(const TBrowseList::TMove& move, const std::function<void(bool)>& done) {
  if (!model_ || !refiller_) return;
  auto make = ViewMaker();
  TScriptsModel::TPageState state = model_->PageState();
  refiller_->Start([this, make = std::move(make), state = std::move(state),
                    layout = model_->Layout(), move,
                    done](TStoreSession& session, const std::atomic<bool>& cancel,
                          const TRefillWorker::TDeliver& deliver) mutable {
    TFilterBindings bindings;
    std::unique_ptr<TScriptView> view = make(session, bindings);
    view->SetCancelFlag(&cancel);
    TScriptsModel mover(*view, std::move(layout), ScriptListFields());
    mover.SetPageState(std::move(state), true);
    std::optional<TStoreResult> failure;
    int failedFile = fiScripts;
    QObject::connect(
        &mover, &TBrowseModelBase::ReadFailed, [&](int file, int code, const QString& errorText) {
          failedFile = file;
          failure = TStoreResult{static_cast<TStoreCode>(code), errorText.toStdString()};
        });
    const bool moved = move(mover);
    // A stopped read holds only the rows found so far: nothing of it is shown.
    if (cancel.load()) return;
    deliver([this, after = mover.PageState(), moved, done, failure, failedFile]() mutable {
      if (!model_) return;
      if (failure) {
        emit model_->ReadFailed(failedFile, failure->code,
                                QString::fromStdString(failure->errorText));
        return;
      }
      model_->SetPageState(std::move(after), false);
      if (resized_) {
        resized_ = false;
        RefillAround();
        return;
      }
      if (done) done(moved);
    });
  });
}

std::optional<TScriptsRecord> TScriptList::Highlighted() const {
  return model_ ? model_->Current() : std::nullopt;
}

std::optional<TScriptsRecord> TScriptList::ReadHighlighted(TStoreResult& result) const {
  const std::optional<TScriptsRecord> row = Highlighted();
  if (!row || session_ == nullptr) {
    result = TStoreResult::Failure(scNotFound, "no script is highlighted");
    return std::nullopt;
  }
  TScriptsRecord whole;
  result = session_->FetchScript(row->Id, whole);
  if (!result) return std::nullopt;
  return whole;
}

bool TScriptList::Writable() const {
  return session_ != nullptr && session_->CanWrite(fiScripts);
}

void TScriptList::ManageButtons(QWidget* insert, std::initializer_list<QWidget*> rowWrites,
                                std::initializer_list<QWidget*> rowReads) {
  const bool first = insertButton_.isNull() && rowWriteButtons_.empty() && rowReadButtons_.empty();
  insertButton_ = insert;
  rowWriteButtons_.assign(rowWrites.begin(), rowWrites.end());
  rowReadButtons_.assign(rowReads.begin(), rowReads.end());
  if (first) {
    connect(list_, &TBrowseList::HighlightChanged, this, [this] {
      if (!Refilling()) UpdateButtons();
    });
    connect(this, &TScriptList::Refilled, this, &TScriptList::UpdateButtons);
  }
  UpdateButtons();
}

void TScriptList::UpdateButtons() {
  const bool writable = Writable();
  const bool row = Highlighted().has_value();
  if (insertButton_) insertButton_->setEnabled(writable);
  for (const QPointer<QWidget>& b : rowWriteButtons_)
    if (b) b->setEnabled(writable && row);
  for (const QPointer<QWidget>& b : rowReadButtons_)
    if (b) b->setEnabled(row);
}

bool TScriptList::PrepareFormCall(TRequest request) const {
  // Every form call of a list writes: a read-only library has no form to open.
  if (!Writable()) return false;
  if (request != InsertRecord) {
    const std::optional<TScriptsRecord> row = Highlighted();
    if (!row) return false;
    // The form reads the script again by its position; the buffer's source is only its head.
    Globals().SCR = *row;
  }
  Globals().NavRequest = NoNavRequest;
  return true;
}

bool TScriptList::TakeCommand(std::uint16_t command, const TRowActions& actions) {
  switch (command) {
    case cmdInsert: actions.insert(); return true;
    case cmdChange: actions.change(); return true;
    case cmdDelete: actions.remove(); return true;
    default: break;
  }
  if (!TBrowseList::IsNavigation(command)) return false;
  list_->TakeNavigation(command);
  list_->setFocus();
  return true;
}

bool TScriptList::UnderstandsCommand(std::uint16_t command) const {
  switch (command) {
    case cmdInsert: return Writable();
    case cmdChange:
    case cmdDelete: return Writable() && Highlighted().has_value();
    // While a refill runs the rows do not move.
    default: return TBrowseList::IsNavigation(command) && Highlighted().has_value() && !Refilling();
  }
}

void TScriptList::PrintHighlighted(TProcedureWindow& window) {
  const std::optional<TScriptsRecord> row = Highlighted();
  if (!row) return;
  SetPrintGlobals(Globals(), *row);
  CallProcedure(window, QStringLiteral("PrintScript"), tr("Print Script"), NoRequest,
                [this](TResponse) { list_->setFocus(); });
}

}  // namespace zyn

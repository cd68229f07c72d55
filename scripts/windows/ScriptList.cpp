// The script list shared by the script windows.
#include "scripts/windows/ScriptList.h"

#include "scripts/kit/BrowseList.h"
#include "scripts/kit/ProcedureWindow.h"
#include "scripts/kit/RowCounter.h"
#include "scripts/kit/WindowRuntime.h"
#include "scripts/runtime/Globals.h"
#include "scripts/runtime/ListLayout.h"
#include "scripts/windows/Procedures.h"

#include <algorithm>
#include <cctype>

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
      [](const TScriptsRecord& r) { return Text(r.Name); },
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
  TProcedureWindow::SetStatusText(list_->View(), QStringLiteral("Browsing Records"));
}

TScriptList::~TScriptList() {
  // A window torn down without its end step still lets go of the view before its files.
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
    return [order, range, filtered](TStoreSession& s) -> std::unique_ptr<TScriptView> {
      if (filtered) return nullptr;
      auto view = std::make_unique<TScriptView>(s, order);
      view->SetTypeRange(range);
      view->SetSourceHeader(1);
      return view;
    };
  });
  list_->SetModel(model_.get());
}

void TScriptList::Close() {
  if (!model_) return;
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

void TScriptList::PrintHighlighted(TProcedureWindow& window) {
  const std::optional<TScriptsRecord> row = Highlighted();
  if (!row) return;
  SetPrintGlobals(Globals(), *row);
  CallProcedure(window, QStringLiteral("PrintScript"), QStringLiteral("Print Script"), NoRequest,
                [this](TResponse) { list_->setFocus(); });
}

}  // namespace zyn

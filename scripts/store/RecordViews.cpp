// Ordered views of SCRIPTS and TYPES on top of the keyset reader.
#include "scripts/store/RecordViews.h"

#include <algorithm>
#include <span>

#include "common/TextCodec.h"
#include "scripts/store/Collation.h"
#include "scripts/store/KeysetReader.h"
#include "scripts/store/RecordChecksum.h"
#include "scripts/store/Schema.h"
#include "scripts/store/SourcePhrase.h"
#include "scripts/store/StoreSession.h"

namespace zyn {

namespace {

// The keys read their text fields' key forms, which SQLite's binary order keeps in key order.
const std::vector<TKeyColumn> kNameKey = {{"name_key", false, true},
                                          {"revision", true, false},
                                          {"date", true, false},
                                          {"description_key", true, true},
                                          {"id", false, false}};
const std::vector<TKeyColumn> kScriptTypeKey = {
    {"script_type_key", false, true}, {"extension_key", false, true}, {"id", false, false}};
const std::vector<TKeyColumn> kTypeKey = {
    {"script_type_key", false, true}, {"extension_key", false, true}, {"id", false, false}};

// A text key value: the key form of the field.
TKeyValue Text(std::string_view s) {
  return {true, KeyFold(s), 0};
}
TKeyValue Int(std::int64_t n) {
  return {false, {}, n};
}

std::vector<TKeyValue> ScriptKey(TScriptOrder order, const TScriptsRecord& r) {
  if (order == soScriptName) {
    return {Text(r.Name), Int(r.Revision), Int(r.Date), Text(r.Description), Int(r.Id)};
  }
  return {Text(r.Script_Type), Text(r.Extension), Int(r.Id)};
}

std::vector<TKeyValue> TypeKey(const TTypesRecord& r) {
  return {Text(r.Script_Type), Text(r.Extension), Int(r.Id)};
}

// The text index MATCH for a phrase: every trigram of it must be in the source. Without
// positions in the index this is a superset of the sources holding the phrase, which is all a
// prefilter may be. Phrases under three characters (or not plain UTF-8) get no prefilter.
std::optional<std::string> TrigramMatch(std::string_view phrase) {
  if (!IsValidUtf8(phrase) || phrase.find('\0') != std::string_view::npos) return std::nullopt;
  std::vector<std::size_t> starts;
  for (std::size_t p = 0; p < phrase.size(); p = NextCharBoundary(phrase, p)) starts.push_back(p);
  if (starts.size() < 3) return std::nullopt;
  starts.push_back(phrase.size());
  // The index folds case its own way: a capital dotted I (the UPPER of a dotless i) folds to a
  // plain i there, so a source with a dotless i holds none of its trigrams. Trigrams with one
  // cannot rule a source out and are left to the exact filter.
  std::vector<std::string> usable;
  for (std::size_t i = 0; i + 3 < starts.size(); ++i) {
    std::string g(phrase.substr(starts[i], starts[i + 3] - starts[i]));
    if (g.find("\xc4\xb0") == std::string::npos) usable.push_back(std::move(g));
  }
  const std::size_t count = usable.size();
  if (count == 0) return std::nullopt;
  // A handful of trigrams spread over the phrase narrows as well as all of them.
  constexpr std::size_t kMaxTrigrams = 12;
  std::vector<std::string> grams;
  for (std::size_t k = 0; k < std::min(count, kMaxTrigrams); ++k) {
    const std::size_t i = count <= kMaxTrigrams ? k : k * (count - 1) / (kMaxTrigrams - 1);
    if (std::find(grams.begin(), grams.end(), usable[i]) == grams.end()) grams.push_back(usable[i]);
  }
  std::string match;
  for (const auto& g : grams) {
    if (!match.empty()) match += " AND ";
    match += '"';
    for (char c : g) {
      if (c == '"') match += '"';  // a quote inside a string is doubled
      match += c;
    }
    match += '"';
  }
  return match;
}

}  // namespace

// Pages of one record type over a keyset reader, with an optional row filter.
template <class TRecord>
class TPager {
public:
  using TReadRow = void (*)(const TSqliteStmt&, TRecord&);
  using TAccept = std::function<bool(const TRecord&)>;
  // A row the filter accepted, before it is kept (a list's row gets only the head of its
  // source, which the filter needed whole).
  using TKeep = std::function<void(TRecord&)>;
  // Checks the rows read, all at once, before they are handed out.
  using TCheckRows = void (*)(std::span<TRecord>) noexcept;
  // A row passed over before it is read into a record: its columns alone show that the filter
  // cannot accept it (a source without the searched phrase), so it costs no copy and no check.
  using TPass = std::function<bool(const TSqliteStmt&)>;
  TPager(TKeysetReader& reader, TReadRow readRow, TAccept accept, const std::atomic<bool>* cancel,
         TKeep keep = {}, TCheckRows checkRows = nullptr, TPass pass = {})
      : reader_(reader),
        readRow_(readRow),
        accept_(std::move(accept)),
        cancel_(cancel),
        keep_(std::move(keep)),
        checkRows_(checkRows),
        pass_(std::move(pass)) {}

  // Up to n rows from `from` in direction dir, nearest first. With `beyond`, one row more is
  // looked for and *beyond tells whether there was one (it is not kept).
  TStoreResult Collect(TReadDirection dir, const std::vector<TKeyValue>& from, bool inclusive,
                       std::size_t n, std::vector<TRecord>& out, bool* beyond = nullptr) {
    if (beyond != nullptr) *beyond = false;
    const std::size_t limit = beyond != nullptr ? n + 1 : n;
    if (limit == 0) return TStoreResult::Success();
    TStoreResult r = reader_.Read(
        dir, from, inclusive,
        [&](const TSqliteStmt& s) {
          if (pass_ && pass_(s)) return true;
          TRecord rec;
          readRow_(s, rec);
          if (!accept_ || accept_(rec)) {
            if (keep_) keep_(rec);
            out.push_back(std::move(rec));
          }
          return out.size() < limit;
        },
        cancel_);
    if (out.size() > n) {
      out.pop_back();
      if (beyond != nullptr) *beyond = true;
    }
    if (checkRows_ != nullptr) checkRows_(out);
    return r;
  }

  TPage<TRecord> First(std::size_t n) {
    TPage<TRecord> p;
    bool more = false;
    p.result = Collect(rdForward, {}, false, n, p.rows, &more);
    p.atStart = true;
    p.atEnd = !more;
    return p;
  }

  TPage<TRecord> Last(std::size_t n) {
    TPage<TRecord> p;
    bool more = false;
    p.result = Collect(rdBackward, {}, false, n, p.rows, &more);
    std::reverse(p.rows.begin(), p.rows.end());
    p.atStart = !more;
    p.atEnd = true;
    return p;
  }

  TPage<TRecord> After(const std::vector<TKeyValue>& key, std::size_t n) {
    TPage<TRecord> p;
    bool more = false;
    p.result = Collect(rdForward, key, false, n, p.rows, &more);
    p.atEnd = !more;
    return p;
  }

  TPage<TRecord> Before(const std::vector<TKeyValue>& key, std::size_t n) {
    TPage<TRecord> p;
    bool more = false;
    p.result = Collect(rdBackward, key, false, n, p.rows, &more);
    std::reverse(p.rows.begin(), p.rows.end());
    p.atStart = !more;
    return p;
  }

  // Rows at or after key, with up to `above` rows before it; a page short at the end of the
  // view is filled up from before.
  TPage<TRecord> Around(const std::vector<TKeyValue>& key, std::size_t n, std::size_t above) {
    TPage<TRecord> p;
    std::vector<TRecord> after, before;
    bool moreAfter = false;
    bool moreBefore = false;
    p.result = Collect(rdForward, key, true, n, after, &moreAfter);
    if (!p.result) return p;
    const std::size_t wantBefore = std::min(n, std::max(std::min(above, n), n - after.size()));
    p.result = Collect(rdBackward, key, false, wantBefore, before, &moreBefore);
    if (!p.result) return p;
    const std::size_t b = std::min(before.size(), wantBefore);
    const std::size_t f = std::min(after.size(), n - b);
    p.rows.assign(std::make_move_iterator(before.begin()),
                  std::make_move_iterator(before.begin() + static_cast<std::ptrdiff_t>(b)));
    std::reverse(p.rows.begin(), p.rows.end());
    p.anchor = f > 0 ? static_cast<int>(b) : -1;
    p.rows.insert(p.rows.end(), std::make_move_iterator(after.begin()),
                  std::make_move_iterator(after.begin() + static_cast<std::ptrdiff_t>(f)));
    p.atStart = b == before.size() && !moreBefore;
    p.atEnd = f == after.size() && !moreAfter;
    return p;
  }

  // Rows before key, and the row at an index; only an unfiltered view can count in SQL.
  std::optional<std::int64_t> CountBefore(const std::vector<TKeyValue>& key) {
    if (accept_) return std::nullopt;
    std::int64_t count = 0;
    if (!reader_.Count(key, count)) return std::nullopt;
    return count;
  }

  std::optional<TRecord> At(std::int64_t index) {
    if (accept_) return std::nullopt;
    std::optional<TRecord> row;
    const TStoreResult r = reader_.ReadAt(index, [&](const TSqliteStmt& s) {
      row.emplace();
      readRow_(s, *row);
    });
    if (!r) return std::nullopt;
    if (row && checkRows_ != nullptr) checkRows_(std::span<TRecord>(&*row, 1));
    return row;
  }

  std::optional<TRecord> Next(const std::vector<TKeyValue>& key) {
    auto p = After(key, 1);
    if (p.rows.empty()) return std::nullopt;
    return std::move(p.rows.front());
  }

  std::optional<TRecord> Prev(const std::vector<TKeyValue>& key) {
    auto p = Before(key, 1);
    if (p.rows.empty()) return std::nullopt;
    return std::move(p.rows.front());
  }

private:
  TKeysetReader& reader_;
  TReadRow readRow_;
  TAccept accept_;
  const std::atomic<bool>* cancel_;
  TKeep keep_;
  TCheckRows checkRows_;
  TPass pass_;
};

// --- TScriptView ------------------------------------------------------------------------

TScriptView::TScriptView(TStoreSession& session, TScriptOrder order)
    : session_(session), order_(order) {
  Rebuild();
}

TScriptView::~TScriptView() = default;

void TScriptView::Rebuild() {
  reader_ = std::make_unique<TKeysetReader>(session_.Db(), "main.scripts", kScriptColumns,
                                            order_ == soScriptName ? kNameKey : kScriptTypeKey);
  reader_->SetPieces(session_.Config().readPieces);
  reader_->SetKeyIndex(order_ == soScriptName ? "scripts_by_name" : "scripts_by_type");
  // Each key of the scripts is counted against the other.
  reader_->SetKeyCheck(order_ == soScriptName
                           ? "SELECT count(*) FROM main.scripts INDEXED BY scripts_by_type"
                           : "SELECT count(*) FROM main.scripts INDEXED BY scripts_by_name");
}

void TScriptView::SetSourceHeader(std::size_t chars) {
  sourceHeader_ = chars;
}

void TScriptView::SetNameContains(std::string part) {
  nameContains_ = std::move(part);
}

int TScriptView::TextIndexQueries() const noexcept {
  return reader_->CandidateQueries();
}

void TScriptView::SetOrder(TScriptOrder order) {
  if (order == order_) return;
  order_ = order;
  Rebuild();
}

void TScriptView::SetTypeRange(std::optional<TTypesRecord> parent) {
  range_ = std::move(parent);
}

TStoreResult TScriptView::SetFilter(std::string_view expression, const TFilterBindings* bindings) {
  filter_.reset();
  if (ClipText(expression).empty()) return TStoreResult::Success();
  std::string error;
  filter_ = TFilterExpr::Parse(expression, bindings, error);
  if (!filter_) return TStoreResult::Failure(scBadFilter, error);
  return TStoreResult::Success();
}

bool TScriptView::ScansRows() const {
  if (!filter_) return false;
  if (!useTextIndex_ || !session_.HasTextIndex()) return true;
  const std::optional<std::string> phrase = filter_->RequiredSourcePhrase();
  return !phrase || !TrigramMatch(*phrase);
}

// Hands the range and, when the filter allows, the text index prefilter to the reader; the
// phrase is taken now, so a filter over GLO:SearchText sees the variable's current value.
TPager<TScriptsRecord> TScriptView::Pager() {
  if (range_) {
    reader_->SetRange(std::make_pair(KeyFold(range_->Script_Type), KeyFold(range_->Extension)),
                      {"script_type_key", "extension_key"});
  } else {
    reader_->SetRange(std::nullopt, {nullptr, nullptr});
  }
  std::optional<std::string> match;
  if (filter_ && useTextIndex_ && session_.HasTextIndex()) {
    if (auto phrase = filter_->RequiredSourcePhrase()) match = TrigramMatch(*phrase);
  }
  reader_->SetMatch(match);
  if (nameContains_.empty())
    reader_->SetContains(std::nullopt, nullptr, 0);
  else
    reader_->SetContains(nameContains_, "name_key", static_cast<int>(kNameWidth));
  const TFilterExpr* filter = filter_.get();
  TPager<TScriptsRecord>::TAccept accept;
  if (filter) accept = [filter](const TScriptsRecord& r) { return filter->Matches(r); };
  // A filter decides on the whole row: the head of the source is cut only from a row it kept.
  const bool cutLater = filter != nullptr && sourceHeader_ > 0;
  reader_->SetColumns(sourceHeader_ > 0 && !cutLater ? ScriptHeaderColumns(sourceHeader_)
                                                     : std::string(kScriptColumns));
  TPager<TScriptsRecord>::TKeep keep;
  if (filter || observer_) {
    keep = [filtered = filter != nullptr, cutLater, chars = sourceHeader_,
            observer = &observer_](TScriptsRecord& r) {
      // A row the filter kept is a search hit: the source that decided it is checked before
      // the row is shown or handed on. The rows it passed over cost no check. A row the
      // observer sees has its fields checked before the page ends.
      if (filtered) {
        (void)CheckSource(r);
      } else {
        (void)CheckFields(r);
      }
      if (cutLater) {
        r.Source.resize(CharToByte(r.Source, chars));
        r.SourceCut = true;
      }
      if (*observer) (*observer)(r);
    };
  }
  // With a filter every row is read whole: a source without the phrase the filter needs is
  // passed over before it is copied.
  TPager<TScriptsRecord>::TPass pass;
  if (filter) {
    if (const auto search = filter->RequiredSourceSearch()) {
      if (auto finder = TSourcePhraseFinder::For(search->phrase, search->upperSource)) {
        pass = [finder = *finder](const TSqliteStmt& s) {
          return !finder.FoundIn(s.ColumnView(kScriptSourceColumn));
        };
      }
    }
  }
  return TPager<TScriptsRecord>(
      *reader_, sourceHeader_ > 0 && !cutLater ? &ReadScriptHeaderRow : &ReadScriptPageRow,
      std::move(accept), cancel_, std::move(keep),
      static_cast<void (*)(std::span<TScriptsRecord>) noexcept>(&CheckFields), std::move(pass));
}

TPage<TScriptsRecord> TScriptView::FirstPage(std::size_t rows) {
  return Pager().First(rows);
}
TPage<TScriptsRecord> TScriptView::LastPage(std::size_t rows) {
  return Pager().Last(rows);
}
TPage<TScriptsRecord> TScriptView::PageAfter(const TScriptsRecord& last, std::size_t rows) {
  return Pager().After(ScriptKey(order_, last), rows);
}
TPage<TScriptsRecord> TScriptView::PageBefore(const TScriptsRecord& first, std::size_t rows) {
  return Pager().Before(ScriptKey(order_, first), rows);
}
TPage<TScriptsRecord> TScriptView::PageAround(const TScriptsRecord& anchor, std::size_t rows,
                                              std::size_t above) {
  return Pager().Around(ScriptKey(order_, anchor), rows, above);
}
std::optional<TScriptsRecord> TScriptView::NextRow(const TScriptsRecord& row) {
  return Pager().Next(ScriptKey(order_, row));
}
std::optional<TScriptsRecord> TScriptView::PrevRow(const TScriptsRecord& row) {
  return Pager().Prev(ScriptKey(order_, row));
}
TPage<TScriptsRecord> TScriptView::Locate(std::string_view text, std::size_t rows,
                                          std::size_t above) {
  return Pager().Around({Text(text)}, rows, above);
}
std::optional<std::int64_t> TScriptView::CountBefore(const TScriptsRecord& row) {
  return Pager().CountBefore(ScriptKey(order_, row));
}
std::optional<std::int64_t> TScriptView::Count() {
  return Pager().CountBefore({});
}
std::optional<TScriptsRecord> TScriptView::RowAt(std::int64_t index) {
  return Pager().At(index);
}

// --- TTypeView --------------------------------------------------------------------------

TTypeView::TTypeView(TStoreSession& session)
    : session_(session),
      reader_(
          std::make_unique<TKeysetReader>(session.Db(), "types.types", kTypeColumns, kTypeKey)) {
  reader_->SetPieces(session.Config().readPieces);
  reader_->SetKeyIndex("types_by_type");
  reader_->SetKeyCheck("SELECT count(*) FROM types.types NOT INDEXED");
}

TTypeView::~TTypeView() = default;

TPager<TTypesRecord> TTypeView::Pager() {
  return TPager<TTypesRecord>(*reader_, &ReadTypeRow, {}, nullptr);
}

TPage<TTypesRecord> TTypeView::FirstPage(std::size_t rows) {
  return Pager().First(rows);
}
TPage<TTypesRecord> TTypeView::LastPage(std::size_t rows) {
  return Pager().Last(rows);
}
TPage<TTypesRecord> TTypeView::PageAfter(const TTypesRecord& last, std::size_t rows) {
  return Pager().After(TypeKey(last), rows);
}
TPage<TTypesRecord> TTypeView::PageBefore(const TTypesRecord& first, std::size_t rows) {
  return Pager().Before(TypeKey(first), rows);
}
TPage<TTypesRecord> TTypeView::PageAround(const TTypesRecord& anchor, std::size_t rows,
                                          std::size_t above) {
  return Pager().Around(TypeKey(anchor), rows, above);
}
std::optional<TTypesRecord> TTypeView::NextRow(const TTypesRecord& row) {
  return Pager().Next(TypeKey(row));
}
std::optional<TTypesRecord> TTypeView::PrevRow(const TTypesRecord& row) {
  return Pager().Prev(TypeKey(row));
}
TPage<TTypesRecord> TTypeView::Locate(std::string_view text, std::size_t rows, std::size_t above) {
  return Pager().Around({Text(text)}, rows, above);
}
std::optional<std::int64_t> TTypeView::CountBefore(const TTypesRecord& row) {
  return Pager().CountBefore(TypeKey(row));
}
std::optional<std::int64_t> TTypeView::Count() {
  return Pager().CountBefore({});
}
std::optional<TTypesRecord> TTypeView::RowAt(std::int64_t index) {
  return Pager().At(index);
}

}  // namespace zyn

// Ordered views of SCRIPTS and TYPES: rows in key order, optionally limited to the scripts of
// one type and filtered, read in pages both ways from any row. Paging is by key values
// (keyset), so a page is found by seeking the index, never by counting rows; a view holds no
// rows and no read lock between calls, and a page read after a change shows the change.
// A view borrows its session and must not outlive it; it may outlive a close and reopen.
// Every row a view hands out has its fields checked against the record's checksum (Damaged;
// a page checks its rows together once it has read them). A row read whole leaves its
// source's bytes to be checked where they are handed on (SourceUnchecked: call CheckSource
// before a form, an export, a report or a copy gets them); the rows a filter keeps come with
// their sources checked.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scripts/store/Filter.h"
#include "scripts/store/Records.h"
#include "scripts/store/StoreResult.h"

namespace zyn {

class TStoreSession;

// A page of rows in key order. anchor is the index of the anchor row of PageAround (the
// first row at or after the anchor's key), or -1. atStart and atEnd tell whether the view has
// no row before the page's first and none after its last (a page reads one row more on each
// side it can tell). A page after a row has that row before it, so its atStart is false; a
// page before a row likewise has atEnd false.
template <class TRecord>
struct TPage {
  std::vector<TRecord> rows;
  int anchor = -1;
  bool atStart = false;
  bool atEnd = false;
  TStoreResult result;
};

// Orders of the script list: key SCR:Script_Name (name ascending, revision, date and
// description descending) and key SCR:Type (type, extension ascending). Equal keys are
// ordered by record position, so every row has one place.
enum TScriptOrder : std::uint8_t { soScriptName = 1, soType = 2 };

class TKeysetReader;
template <class TRecord>
class TPager;

class TScriptView {
public:
  TScriptView(TStoreSession& session, TScriptOrder order);
  ~TScriptView();
  TScriptView(const TScriptView&) = delete;
  TScriptView& operator=(const TScriptView&) = delete;

  void SetOrder(TScriptOrder order);
  [[nodiscard]] TScriptOrder Order() const noexcept { return order_; }
  // Limits the view to the scripts whose type and extension equal these (as the key compares);
  // std::nullopt lists every script.
  void SetTypeRange(std::optional<TTypesRecord> parent);
  // Sets the filter (empty text: none). A text that cannot be parsed leaves the view
  // unfiltered and returns scBadFilter with the reason, for the "View Open Error" message.
  // bindings must live as long as the filter is set.
  TStoreResult SetFilter(std::string_view expression, const TFilterBindings* bindings);
  [[nodiscard]] bool HasFilter() const noexcept { return filter_ != nullptr; }
  // True when a page read decides the filter on every row it passes, with no text index to
  // narrow them (a phrase under three characters, a filter on other fields): a page of rare
  // matches may read much of the library. Asked with the filter's values as they are now.
  [[nodiscard]] bool ScansRows() const;
  // The name locator: keeps only the scripts whose name, upper-cased as the key does and
  // blank to its full width, holds `part` at any place. part is taken as it stands (the caller
  // upper-cases it), every character literal: quotes, %, _, * and backslashes included. An
  // empty part drops the condition. Unlike a filter, it is decided by the store's own query,
  // so a view with it can still be counted.
  void SetNameContains(std::string part);
  [[nodiscard]] const std::string& NameContains() const noexcept { return nameContains_; }
  // How many times this view asked the text index for the candidates of its filter.
  [[nodiscard]] int TextIndexQueries() const noexcept;
  // A long read (text search) stops early when *cancel becomes true; the page holds what was
  // found so far.
  void SetCancelFlag(const std::atomic<bool>* cancel) noexcept { cancel_ = cancel; }
  // Called with each row a page read keeps, as it is found (a worker shows them at once).
  void SetRowObserver(std::function<void(const TScriptsRecord&)> observer) {
    observer_ = std::move(observer);
  }
  // Use the text index as a prefilter when the filter allows (on by default).
  void SetUseTextIndex(bool on) noexcept { useTextIndex_ = on; }
  // Rows read from now on carry only the first `chars` characters of their source and are
  // marked SourceCut (a list shows no more); 0 reads whole sources again.
  void SetSourceHeader(std::size_t chars);
  [[nodiscard]] std::size_t SourceHeader() const noexcept { return sourceHeader_; }

  TPage<TScriptsRecord> FirstPage(std::size_t rows);
  TPage<TScriptsRecord> LastPage(std::size_t rows);
  // Rows strictly after / before the given row's key (the row itself need not exist any more).
  TPage<TScriptsRecord> PageAfter(const TScriptsRecord& last, std::size_t rows);
  TPage<TScriptsRecord> PageBefore(const TScriptsRecord& first, std::size_t rows);
  // Up to `above` rows before the anchor's key, then rows from the anchor's key on, `rows` in
  // all (fewer only when the view has fewer). Used to reposition after a change.
  TPage<TScriptsRecord> PageAround(const TScriptsRecord& anchor, std::size_t rows,
                                   std::size_t above);
  std::optional<TScriptsRecord> NextRow(const TScriptsRecord& row);
  std::optional<TScriptsRecord> PrevRow(const TScriptsRecord& row);
  // The one-key locator of the name order: a page starting at the first script whose name is
  // not less than text (compared as the key does).
  TPage<TScriptsRecord> Locate(std::string_view text, std::size_t rows, std::size_t above = 0);

  // Where a row stands: the number of rows of the view before its key, and all rows of the
  // view. std::nullopt for a filtered view (only reading every row could tell) or on failure.
  std::optional<std::int64_t> CountBefore(const TScriptsRecord& row);
  std::optional<std::int64_t> Count();
  // The row with `index` rows before it (to jump to a place in the whole view); std::nullopt
  // past the end, for a filtered view, or on failure.
  std::optional<TScriptsRecord> RowAt(std::int64_t index);

private:
  void Rebuild();
  TPager<TScriptsRecord> Pager();
  TStoreSession& session_;
  TScriptOrder order_;
  std::size_t sourceHeader_ = 0;
  std::optional<TTypesRecord> range_;
  std::string nameContains_;
  std::unique_ptr<TFilterExpr> filter_;
  const std::atomic<bool>* cancel_ = nullptr;
  std::function<void(const TScriptsRecord&)> observer_;
  bool useTextIndex_ = true;
  std::unique_ptr<TKeysetReader> reader_;
};

// The order of key TYP:Type (type, extension ascending, then record position).
class TTypeView {
public:
  explicit TTypeView(TStoreSession& session);
  ~TTypeView();
  TTypeView(const TTypeView&) = delete;
  TTypeView& operator=(const TTypeView&) = delete;

  TPage<TTypesRecord> FirstPage(std::size_t rows);
  TPage<TTypesRecord> LastPage(std::size_t rows);
  TPage<TTypesRecord> PageAfter(const TTypesRecord& last, std::size_t rows);
  TPage<TTypesRecord> PageBefore(const TTypesRecord& first, std::size_t rows);
  TPage<TTypesRecord> PageAround(const TTypesRecord& anchor, std::size_t rows, std::size_t above);
  std::optional<TTypesRecord> NextRow(const TTypesRecord& row);
  std::optional<TTypesRecord> PrevRow(const TTypesRecord& row);
  // The locator: first type whose name is not less than text.
  TPage<TTypesRecord> Locate(std::string_view text, std::size_t rows, std::size_t above = 0);

  // As for the scripts: rows before a row's key, all rows, the row at an index.
  std::optional<std::int64_t> CountBefore(const TTypesRecord& row);
  std::optional<std::int64_t> Count();
  std::optional<TTypesRecord> RowAt(std::int64_t index);

private:
  TPager<TTypesRecord> Pager();
  TStoreSession& session_;
  std::unique_ptr<TKeysetReader> reader_;
};

}  // namespace zyn

// The rows of a browse list: one page of an ordered view of the store, moved by page and by
// record, repositioned on a record after a change, and searched by the one-key locator.
#pragma once

#include "scripts/kit/RowCounter.h"
#include "scripts/runtime/ListLayout.h"
#include "scripts/store/RecordViews.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace zyn {

// What a column shows of a record: its text, or its number for numeric pictures.
struct TFieldValue {
  std::string text;
  long long number = 0;
};

// The part of a browse model that does not depend on the record type. Only the rows of the
// page on screen are held; the page size follows the list's height. The highlighted row is
// always a row of the page, or -1 when the view is empty. A page knows whether the view has
// rows before and after it, so moving inside it and asking where it stands cost no statement.
class TBrowseModelBase : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit TBrowseModelBase(TListLayout layout, QObject* parent = nullptr);

  [[nodiscard]] const TListLayout& Layout() const { return layout_; }
  [[nodiscard]] int Highlight() const { return highlight_; }
  [[nodiscard]] std::size_t PageRows() const { return pageRows_; }
  // A new page size refills the page around the highlighted record (through the refill set
  // with SetRefill, when one is).
  void SetPageRows(std::size_t rows);
  // Reads the page again another way (on a worker) when the page size changes.
  void SetRefill(std::function<void()> refill) { refill_ = std::move(refill); }
  // Moves the highlight inside the page (a click).
  void SetHighlight(int row);

  // Moves of the toolbar and the keys. Each returns false when nothing moved.
  virtual bool FirstPage() = 0;
  virtual bool LastPage() = 0;
  virtual bool NextPage() = 0;
  virtual bool PriorPage() = 0;
  virtual bool NextRecord() = 0;
  virtual bool PriorRecord() = 0;
  // Scrolls the page by rows (down when positive), as a mouse wheel does: the highlighted
  // record stays where it is in the list while it is on the page, and is the page's first or
  // last row once it would scroll off. False when the page could not move.
  virtual bool ScrollRows(int rows) = 0;
  // The one-key locator: the first row whose locator field is not less than text.
  virtual void Locate(const std::string& text) = 0;
  // Reads the page again around the highlighted record (the next one when it is gone).
  virtual void Refill() = 0;
  // Moves the highlight to the row with `index` rows of the view before it (a dragged
  // scroll thumb). Rows outside the page are looked for by the row counter.
  virtual void JumpTo(std::int64_t index) = 0;

  // True when the toolbar move `command` reads the view; false when it only moves the
  // highlight inside the page or cannot move at all.
  [[nodiscard]] bool MoveReads(std::uint16_t command) const;

  [[nodiscard]] bool AtFirstRow() const { return rowCount() == 0 || (highlight_ == 0 && atStart_); }
  [[nodiscard]] bool AtLastRow() const {
    return rowCount() == 0 || (highlight_ == rowCount() - 1 && atEnd_);
  }
  // True when the page holds every row of the view.
  [[nodiscard]] bool AllRowsShown() const { return rowCount() == 0 || (atStart_ && atEnd_); }
  // Where the highlighted row stands in the whole view, once the row counter has told (and
  // moved along with the highlight since); std::nullopt while it is not known.
  [[nodiscard]] std::optional<TListPosition> Position() const { return position_; }

  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  QVariant data(const QModelIndex& index, int role) const override;

signals:
  void HighlightChanged(int row);
  void PositionChanged();
  // The store could not read rows (file: a TFileId, code: a TStoreCode); the page stays as
  // it was, since an empty page would read as the end of the list.
  void ReadFailed(int file, int code, const QString& errorText);

protected:
  // The display text of a cell of the page.
  [[nodiscard]] virtual TFieldValue Field(int row, int column) const = 0;
  // Replaces the page and the highlight, telling the views.
  void ResetPage(const std::function<void()>& replaceRows, int highlight);
  // The highlight moved by delta rows of the view: the known position moves with it.
  void ShiftPosition(std::int64_t delta);
  void SetPosition(std::optional<TListPosition> position);

  std::size_t pageRows_ = 10;
  int highlight_ = -1;
  bool atStart_ = true;
  bool atEnd_ = true;
  std::optional<TListPosition> position_;

private:
  TListLayout layout_;
  std::function<void()> refill_;
};

// A browse model over one ordered view (TTypeView, TScriptView). TView has FirstPage,
// LastPage, PageAfter, PageBefore, PageAround and Locate returning pages of TRecord, and
// CountBefore, Count and RowAt for the row counter.
template <class TRecord, class TView>
class TBrowseModel final : public TBrowseModelBase {
public:
  using TFieldGetter = std::function<TFieldValue(const TRecord&)>;
  // Makes, on the row counter's session, a view that shows what this model's view shows now;
  // nullptr when such a view cannot be counted.
  using TViewMaker = std::function<std::unique_ptr<TView>(TStoreSession&)>;

  // fields: one getter per column of the layout, in order.
  TBrowseModel(TView& view, TListLayout layout, std::vector<TFieldGetter> fields,
               QObject* parent = nullptr)
      : TBrowseModelBase(std::move(layout), parent), view_(view), fields_(std::move(fields)) {}

  // Lets counter tell where the highlighted row stands after each page read; snapshot gives
  // the maker of a view like this model's as it is at the time of asking.
  void SetPositionCounting(TRowCounter* counter, std::function<TViewMaker()> snapshot) {
    counter_ = counter;
    snapshot_ = std::move(snapshot);
    AskPosition();
  }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }

  // The highlighted record, if the view is not empty.
  [[nodiscard]] std::optional<TRecord> Current() const {
    if (highlight_ < 0 || highlight_ >= static_cast<int>(rows_.size())) return std::nullopt;
    return rows_[static_cast<std::size_t>(highlight_)];
  }
  [[nodiscard]] const std::vector<TRecord>& Rows() const { return rows_; }

  // Reads the page around a record and highlights it (or the row after its key when it is
  // gone), keeping it at the same height on screen as the highlight had.
  void RefillAt(const TRecord& anchor) {
    const std::size_t above = highlight_ > 0 ? static_cast<std::size_t>(highlight_) : 0;
    TPage<TRecord> page = view_.PageAround(anchor, pageRows_, std::min(above, pageRows_ - 1));
    if (Failed(page)) return;
    const int at = page.anchor >= 0 ? page.anchor : static_cast<int>(page.rows.size()) - 1;
    TakePage(std::move(page), at);
  }

  // The rows above the highlight that RefillAt keeps above its anchor.
  [[nodiscard]] std::size_t RowsAboveHighlight() const {
    const std::size_t above = highlight_ > 0 ? static_cast<std::size_t>(highlight_) : 0;
    return std::min(above, pageRows_ - 1);
  }

  // The page and where it stands. A model like this one on another view (a worker's) is set
  // to it, makes a move there, and this model takes the state that move ended in; only the
  // page size stays this model's own.
  struct TPageState {
    std::vector<TRecord> rows;
    int highlight = -1;
    bool atStart = true;
    bool atEnd = true;
    std::optional<TListPosition> position;
    std::size_t pageRows = 10;
  };
  [[nodiscard]] TPageState PageState() const {
    return {rows_, highlight_, atStart_, atEnd_, position_, pageRows_};
  }
  void SetPageState(TPageState state, bool withPageRows) {
    if (withPageRows) pageRows_ = std::max<std::size_t>(state.pageRows, 1);
    ResetPage([&] { rows_ = std::move(state.rows); }, state.highlight);
    atStart_ = state.atStart;
    atEnd_ = state.atEnd;
    SetPosition(state.position);
  }

  // Shows a page read elsewhere (on a worker, from a view like this model's) as if this model
  // had read it: highlight -1 highlights the anchor, or the last row when there is none.
  void ShowReadPage(TPage<TRecord> page, int highlight) {
    if (highlight < 0)
      highlight = page.anchor >= 0 ? page.anchor : static_cast<int>(page.rows.size()) - 1;
    TakePage(std::move(page), highlight);
  }

  void Refill() override {
    if (const std::optional<TRecord> current = Current())
      RefillAt(*current);
    else
      FirstPage();
  }

  bool FirstPage() override {
    const bool moved = !(AtFirstRow() && highlight_ == 0);
    TPage<TRecord> page = view_.FirstPage(pageRows_);
    if (Failed(page)) return false;
    TakePage(std::move(page), 0);
    return moved;
  }

  bool LastPage() override {
    const bool moved = !(AtLastRow() && highlight_ == static_cast<int>(rows_.size()) - 1);
    TPage<TRecord> page = view_.LastPage(pageRows_);
    if (Failed(page)) return false;
    const int last = static_cast<int>(page.rows.size()) - 1;
    TakePage(std::move(page), last);
    return moved;
  }

  bool NextPage() override {
    if (rows_.empty()) return false;
    if (atEnd_) return MoveHighlight(static_cast<int>(rows_.size()) - 1);
    TPage<TRecord> page = view_.PageAfter(rows_.back(), pageRows_);
    if (Failed(page)) return false;
    if (page.rows.empty()) {
      atEnd_ = true;
      return MoveHighlight(static_cast<int>(rows_.size()) - 1);
    }
    const auto oldSize = static_cast<std::int64_t>(rows_.size());
    if (page.rows.size() < pageRows_) {
      // Near the end the page stays full: it ends with the last row, which is highlighted.
      std::vector<TRecord> rows = std::move(rows_);
      for (auto& row : page.rows) rows.push_back(std::move(row));
      const std::size_t drop = rows.size() > pageRows_ ? rows.size() - pageRows_ : 0;
      rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(drop));
      const bool atStart = atStart_ && drop == 0;
      const int last = static_cast<int>(rows.size()) - 1;
      const std::int64_t moved = static_cast<std::int64_t>(drop) + last - highlight_;
      Take(std::move(rows), last, atStart, true, moved);
      return true;
    }
    Take(std::move(page.rows), highlight_, false, page.atEnd, oldSize);
    return true;
  }

  bool PriorPage() override {
    if (rows_.empty()) return false;
    if (atStart_) return MoveHighlight(0);
    TPage<TRecord> page = view_.PageBefore(rows_.front(), pageRows_);
    if (Failed(page)) return false;
    if (page.rows.empty()) {
      atStart_ = true;
      return MoveHighlight(0);
    }
    if (page.rows.size() < pageRows_) {
      std::vector<TRecord> rows = std::move(page.rows);
      const std::size_t added = rows.size();
      const std::size_t keep = std::min(rows_.size(), pageRows_ - added);
      rows.insert(rows.end(), std::make_move_iterator(rows_.begin()),
                  std::make_move_iterator(rows_.begin() + static_cast<std::ptrdiff_t>(keep)));
      const bool atEnd = atEnd_ && keep == rows_.size();
      const std::int64_t moved = -(static_cast<std::int64_t>(added) + highlight_);
      Take(std::move(rows), 0, true, atEnd, moved);
      return true;
    }
    Take(std::move(page.rows), highlight_, page.atStart, false,
         -static_cast<std::int64_t>(pageRows_));
    return true;
  }

  bool NextRecord() override {
    if (rows_.empty()) return false;
    if (highlight_ + 1 < static_cast<int>(rows_.size())) return MoveHighlight(highlight_ + 1);
    if (atEnd_) return false;
    TPage<TRecord> next = view_.PageAfter(rows_.back(), 1);
    if (Failed(next)) return false;
    if (next.rows.empty()) {
      atEnd_ = true;
      return false;
    }
    const bool drop = rows_.size() >= pageRows_;
    std::vector<TRecord> rows(std::make_move_iterator(rows_.begin() + (drop ? 1 : 0)),
                              std::make_move_iterator(rows_.end()));
    rows.push_back(std::move(next.rows.front()));
    const int last = static_cast<int>(rows.size()) - 1;
    Take(std::move(rows), last, atStart_ && !drop, next.atEnd, 1);
    return true;
  }

  bool PriorRecord() override {
    if (rows_.empty()) return false;
    if (highlight_ > 0) return MoveHighlight(highlight_ - 1);
    if (atStart_) return false;
    TPage<TRecord> prior = view_.PageBefore(rows_.front(), 1);
    if (Failed(prior)) return false;
    if (prior.rows.empty()) {
      atStart_ = true;
      return false;
    }
    std::vector<TRecord> rows;
    rows.push_back(std::move(prior.rows.front()));
    const std::size_t keep = std::min(rows_.size(), pageRows_ - 1);
    rows.insert(rows.end(), std::make_move_iterator(rows_.begin()),
                std::make_move_iterator(rows_.begin() + static_cast<std::ptrdiff_t>(keep)));
    Take(std::move(rows), 0, prior.atStart, atEnd_ && keep == rows_.size(), -1);
    return true;
  }

  bool ScrollRows(int delta) override {
    if (rows_.empty() || delta == 0) return false;
    if (delta > 0) {
      if (atEnd_) return false;
      TPage<TRecord> more = view_.PageAfter(rows_.back(), static_cast<std::size_t>(delta));
      if (Failed(more)) return false;
      if (more.rows.empty()) {
        atEnd_ = true;
        return false;
      }
      std::vector<TRecord> rows = std::move(rows_);
      for (auto& row : more.rows) rows.push_back(std::move(row));
      const std::size_t drop = rows.size() > pageRows_ ? rows.size() - pageRows_ : 0;
      rows.erase(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(drop));
      int highlight = highlight_ - static_cast<int>(drop);
      const std::int64_t moved = highlight < 0 ? -highlight : 0;
      highlight = std::max(highlight, 0);
      Take(std::move(rows), highlight, atStart_ && drop == 0, more.atEnd, moved);
      return true;
    }
    if (atStart_) return false;
    TPage<TRecord> prior = view_.PageBefore(rows_.front(), static_cast<std::size_t>(-delta));
    if (Failed(prior)) return false;
    if (prior.rows.empty()) {
      atStart_ = true;
      return false;
    }
    std::vector<TRecord> rows = std::move(prior.rows);
    const std::size_t added = rows.size();
    const std::size_t shown = rows_.size();
    for (auto& row : rows_) rows.push_back(std::move(row));
    if (rows.size() > pageRows_) rows.resize(pageRows_);
    const bool atEnd = atEnd_ && rows.size() == added + shown;
    const int last = static_cast<int>(rows.size()) - 1;
    int highlight = highlight_ + static_cast<int>(added);
    const std::int64_t moved = highlight > last ? last - highlight : 0;
    highlight = std::min(highlight, last);
    Take(std::move(rows), highlight, prior.atStart, atEnd, moved);
    return true;
  }

  void Locate(const std::string& text) override {
    TPage<TRecord> page = view_.Locate(text, pageRows_, 0);
    if (Failed(page)) return;
    const int at = page.anchor >= 0 ? page.anchor : static_cast<int>(page.rows.size()) - 1;
    TakePage(std::move(page), at);
  }

  void JumpTo(std::int64_t index) override {
    if (rows_.empty()) return;
    if (position_) {
      const std::int64_t pageStart = position_->index - highlight_;
      if (index >= pageStart && index < pageStart + static_cast<std::int64_t>(rows_.size())) {
        SetHighlight(static_cast<int>(index - pageStart));
        return;
      }
    }
    if (counter_ == nullptr || !snapshot_) return;
    TViewMaker make = snapshot_();
    QPointer<TBrowseModelBase> self(this);
    counter_->Post([self, make = std::move(make), index](TStoreSession& session) {
      std::unique_ptr<TView> view = make(session);
      std::optional<TRecord> row;
      std::optional<std::int64_t> total;
      if (view) {
        row = view->RowAt(index);
        total = view->Count();
      }
      return TRowCounter::TContinuation([self, row = std::move(row), index, total] {
        auto* model = static_cast<TBrowseModel*>(self.data());
        if (model == nullptr || !row) return;
        model->RefillAt(*row);
        // The row was found by its place: it stands there unless the view changed meanwhile,
        // which the next count shows.
        if (total && model->highlight_ >= 0) model->SetPosition(TListPosition{index, *total});
      });
    });
  }

protected:
  [[nodiscard]] TFieldValue Field(int row, int column) const override {
    if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 ||
        column >= static_cast<int>(fields_.size()))
      return {};
    return fields_[static_cast<std::size_t>(column)](rows_[static_cast<std::size_t>(row)]);
  }

private:
  // Tells a page the store could not read; the caller then leaves its page as it is.
  bool Failed(const TPage<TRecord>& page) {
    if (page.result) return false;
    constexpr TFileId file = std::is_same_v<TRecord, TTypesRecord> ? fiTypes : fiScripts;
    emit ReadFailed(file, page.result.code, QString::fromStdString(page.result.errorText));
    return true;
  }
  // A page read afresh: its flags are the view's word; where it stands is asked again.
  void TakePage(TPage<TRecord> page, int highlight) {
    ResetPage([&] { rows_ = std::move(page.rows); }, highlight);
    atStart_ = page.atStart;
    atEnd_ = page.atEnd;
    if (page.atStart && highlight_ >= 0 && position_) {
      SetPosition(TListPosition{highlight_, position_->total});
    }
    AskPosition();
  }
  // A page built from the old one and a few rows read past its edge: the highlight moved by
  // `moved` rows of the view.
  void Take(std::vector<TRecord> rows, int highlight, bool atStart, bool atEnd,
            std::int64_t moved) {
    ResetPage([&] { rows_ = std::move(rows); }, highlight);
    atStart_ = atStart;
    atEnd_ = atEnd;
    ShiftPosition(moved);
  }
  bool MoveHighlight(int row) {
    if (row == highlight_) return false;
    SetHighlight(row);
    return true;
  }
  void AskPosition() {
    if (counter_ == nullptr || !snapshot_) return;
    const std::optional<TRecord> current = Current();
    if (!current) {
      SetPosition(std::nullopt);
      return;
    }
    TViewMaker make = snapshot_();
    QPointer<TBrowseModelBase> self(this);
    counter_->Post([self, make = std::move(make), row = *current](TStoreSession& session) {
      std::unique_ptr<TView> view = make(session);
      std::optional<std::int64_t> before;
      std::optional<std::int64_t> total;
      if (view) {
        before = view->CountBefore(row);
        total = view->Count();
      }
      return TRowCounter::TContinuation([self, before, total, id = row.Id] {
        auto* model = static_cast<TBrowseModel*>(self.data());
        if (model == nullptr) return;
        const std::optional<TRecord> now = model->Current();
        // The highlight may have moved inside the page since: the count goes with it.
        if (!before || !total || !now) {
          model->SetPosition(std::nullopt);
          return;
        }
        std::int64_t index = *before;
        if (now->Id != id) {
          int then = -1;
          for (int i = 0; i < static_cast<int>(model->rows_.size()); ++i)
            if (model->rows_[static_cast<std::size_t>(i)].Id == id) then = i;
          if (then < 0) return;  // the page has moved on: its own count will come
          index += model->highlight_ - then;
        }
        model->SetPosition(TListPosition{index, *total});
      });
    });
  }

  TView& view_;
  std::vector<TFieldGetter> fields_;
  std::vector<TRecord> rows_;
  TRowCounter* counter_ = nullptr;
  std::function<TViewMaker()> snapshot_;
};

}  // namespace zyn

// The rows of a browse list: one page of an ordered view of the store, moved by page and by
// record, repositioned on a record after a change, and searched by the one-key locator.
#pragma once

#include "scripts/runtime/ListLayout.h"
#include "scripts/store/RecordViews.h"

#include <QAbstractTableModel>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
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
// always a row of the page, or -1 when the view is empty.
class TBrowseModelBase : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit TBrowseModelBase(TListLayout layout, QObject* parent = nullptr);

  [[nodiscard]] const TListLayout& Layout() const { return layout_; }
  [[nodiscard]] int Highlight() const { return highlight_; }
  [[nodiscard]] std::size_t PageRows() const { return pageRows_; }
  // A new page size refills the page around the highlighted record.
  void SetPageRows(std::size_t rows);
  // Moves the highlight inside the page (a click).
  void SetHighlight(int row);

  // Moves of the toolbar and the keys. Each returns false when nothing moved.
  virtual bool FirstPage() = 0;
  virtual bool LastPage() = 0;
  virtual bool NextPage() = 0;
  virtual bool PriorPage() = 0;
  virtual bool NextRecord() = 0;
  virtual bool PriorRecord() = 0;
  // The one-key locator: the first row whose locator field is not less than text.
  virtual void Locate(const std::string& text) = 0;
  // Reads the page again around the highlighted record (the next one when it is gone).
  virtual void Refill() = 0;
  [[nodiscard]] virtual bool AtFirstRow() const = 0;
  [[nodiscard]] virtual bool AtLastRow() const = 0;
  // True when the page holds every row of the view.
  [[nodiscard]] virtual bool AllRowsShown() const = 0;

  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  QVariant data(const QModelIndex& index, int role) const override;

signals:
  void HighlightChanged(int row);

protected:
  // The display text of a cell of the page.
  [[nodiscard]] virtual TFieldValue Field(int row, int column) const = 0;
  // Replaces the page and the highlight, telling the views.
  void ResetPage(const std::function<void()>& replaceRows, int highlight);

  std::size_t pageRows_ = 10;
  int highlight_ = -1;

private:
  TListLayout layout_;
};

// A browse model over one ordered view (TTypeView, TScriptView). TView has FirstPage,
// LastPage, PageAfter, PageBefore, PageAround, NextRow, PrevRow and Locate returning pages
// or rows of TRecord.
template <class TRecord, class TView>
class TBrowseModel final : public TBrowseModelBase {
public:
  using TFieldGetter = std::function<TFieldValue(const TRecord&)>;

  // fields: one getter per column of the layout, in order.
  TBrowseModel(TView& view, TListLayout layout, std::vector<TFieldGetter> fields,
               QObject* parent = nullptr)
      : TBrowseModelBase(std::move(layout), parent), view_(view), fields_(std::move(fields)) {}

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
    if (page.rows.empty()) {
      Take(std::move(page.rows), -1);
      return;
    }
    const int at = page.anchor >= 0 ? page.anchor : static_cast<int>(page.rows.size()) - 1;
    Take(std::move(page.rows), at);
  }

  void Refill() override {
    if (const std::optional<TRecord> current = Current())
      RefillAt(*current);
    else
      FirstPage();
  }

  bool FirstPage() override {
    TPage<TRecord> page = view_.FirstPage(pageRows_);
    const bool moved = !(AtFirstRow() && highlight_ == 0);
    Take(std::move(page.rows), 0);
    return moved;
  }

  bool LastPage() override {
    TPage<TRecord> page = view_.LastPage(pageRows_);
    const int last = static_cast<int>(page.rows.size()) - 1;
    const bool moved = !(AtLastRow() && highlight_ == static_cast<int>(rows_.size()) - 1);
    Take(std::move(page.rows), last);
    return moved;
  }

  bool NextPage() override {
    if (rows_.empty()) return false;
    TPage<TRecord> page = view_.PageAfter(rows_.back(), pageRows_);
    if (page.rows.empty()) return MoveHighlight(static_cast<int>(rows_.size()) - 1);
    if (page.rows.size() < pageRows_) {
      // Near the end the page stays full: it ends with the last row, which is highlighted.
      TPage<TRecord> last = view_.LastPage(pageRows_);
      const int end = static_cast<int>(last.rows.size()) - 1;
      Take(std::move(last.rows), end);
      return true;
    }
    Take(std::move(page.rows), highlight_);
    return true;
  }

  bool PriorPage() override {
    if (rows_.empty()) return false;
    TPage<TRecord> page = view_.PageBefore(rows_.front(), pageRows_);
    if (page.rows.empty()) return MoveHighlight(0);
    if (page.rows.size() < pageRows_) {
      TPage<TRecord> first = view_.FirstPage(pageRows_);
      Take(std::move(first.rows), 0);
      return true;
    }
    Take(std::move(page.rows), highlight_);
    return true;
  }

  bool NextRecord() override {
    if (rows_.empty()) return false;
    if (highlight_ + 1 < static_cast<int>(rows_.size())) return MoveHighlight(highlight_ + 1);
    std::optional<TRecord> next = view_.NextRow(rows_.back());
    if (!next) return false;
    std::vector<TRecord> rows(rows_.begin() + (rows_.size() >= pageRows_ ? 1 : 0), rows_.end());
    rows.push_back(std::move(*next));
    Take(std::move(rows), static_cast<int>(rows.size()) - 1);
    return true;
  }

  bool PriorRecord() override {
    if (rows_.empty()) return false;
    if (highlight_ > 0) return MoveHighlight(highlight_ - 1);
    std::optional<TRecord> prior = view_.PrevRow(rows_.front());
    if (!prior) return false;
    std::vector<TRecord> rows;
    rows.push_back(std::move(*prior));
    const std::size_t keep = std::min(rows_.size(), pageRows_ - 1);
    rows.insert(rows.end(), rows_.begin(), rows_.begin() + static_cast<std::ptrdiff_t>(keep));
    Take(std::move(rows), 0);
    return true;
  }

  void Locate(const std::string& text) override {
    TPage<TRecord> page = view_.Locate(text, pageRows_, 0);
    const int at = page.anchor >= 0 ? page.anchor : static_cast<int>(page.rows.size()) - 1;
    Take(std::move(page.rows), at);
  }

  [[nodiscard]] bool AtFirstRow() const override {
    return rows_.empty() || (highlight_ == 0 && !view_.PrevRow(rows_.front()));
  }
  [[nodiscard]] bool AtLastRow() const override {
    return rows_.empty() ||
           (highlight_ == static_cast<int>(rows_.size()) - 1 && !view_.NextRow(rows_.back()));
  }

  [[nodiscard]] bool AllRowsShown() const override {
    return rows_.empty() || (!view_.PrevRow(rows_.front()) && !view_.NextRow(rows_.back()));
  }

protected:
  [[nodiscard]] TFieldValue Field(int row, int column) const override {
    if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 ||
        column >= static_cast<int>(fields_.size()))
      return {};
    return fields_[static_cast<std::size_t>(column)](rows_[static_cast<std::size_t>(row)]);
  }

private:
  void Take(std::vector<TRecord> rows, int highlight) {
    ResetPage([&] { rows_ = std::move(rows); }, highlight);
  }
  bool MoveHighlight(int row) {
    if (row == highlight_) return false;
    SetHighlight(row);
    return true;
  }

  TView& view_;
  std::vector<TFieldGetter> fields_;
  std::vector<TRecord> rows_;
};

}  // namespace zyn

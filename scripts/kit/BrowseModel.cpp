// The record-independent part of the browse model: headers, cell texts by picture,
// alignment, and the highlight.
#include "scripts/kit/BrowseModel.h"

#include "scripts/kit/ToolbarCommands.h"

#include <QCoreApplication>

#include <algorithm>

namespace zyn {

namespace {

// The column headers of the designed list layouts, which are shown translated.
[[maybe_unused]] const char* const kLayoutHeaders[] = {
    QT_TRANSLATE_NOOP("ListLayout", "Name"),
    QT_TRANSLATE_NOOP("ListLayout", "Description"),
    QT_TRANSLATE_NOOP("ListLayout", "Revision"),
    QT_TRANSLATE_NOOP("ListLayout", "Date"),
    QT_TRANSLATE_NOOP("ListLayout", "Script Type"),
    QT_TRANSLATE_NOOP("ListLayout", "Extension"),
    QT_TRANSLATE_NOOP("ListLayout", "Source Header"),
    QT_TRANSLATE_NOOP("ListLayout", "File Extension"),
};

// Any letter other than R or C, an unknown one included, falls back to left; all results are
// centred vertically.
Qt::Alignment AlignmentOf(char align) {
  switch (align) {
    case 'R': return Qt::AlignRight | Qt::AlignVCenter;
    case 'C': return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

}  // namespace

TBrowseModelBase::TBrowseModelBase(TListLayout layout, QObject* parent)
    : QAbstractTableModel(parent), layout_(std::move(layout)) {}

// Zero is raised to one because the page arithmetic subtracts one from this unsigned count, which
// would wrap around at zero. An unchanged size returns early, so a resize that fits the same rows
// reads nothing.
void TBrowseModelBase::SetPageRows(std::size_t rows) {
  rows = std::max<std::size_t>(rows, 1);
  if (rows == pageRows_) return;
  pageRows_ = rows;
  if (refill_)
    refill_();
  else
    Refill();
}

void TBrowseModelBase::SetHighlight(int row) {
  if (row < 0 || row >= rowCount()) return;
  if (row == highlight_) return;
  const int was = highlight_;
  highlight_ = row;
  // The known position follows the highlight without a new count: from row 2 to row 5, index 12
  // becomes 15. With no earlier highlight there is no distance to shift by.
  if (was >= 0) ShiftPosition(row - was);
  emit HighlightChanged(highlight_);
}

// The rows must be swapped between the begin and end calls, so that attached views drop their old
// indexes. Callers set the edge flags and the position themselves afterwards.
void TBrowseModelBase::ResetPage(const std::function<void()>& replaceRows, int highlight) {
  beginResetModel();
  replaceRows();
  endResetModel();
  const int count = rowCount();
  // The empty page is handled first because clamp needs a lower bound not above its upper one.
  highlight_ = count == 0 ? -1 : std::clamp(highlight, 0, count - 1);
  emit HighlightChanged(highlight_);
}

// First and last page read even when the view is empty, since rows may have appeared in it
// meanwhile.
bool TBrowseModelBase::MoveReads(std::uint16_t command) const {
  const int rows = rowCount();
  if (rows == 0) return command == cmdFirstPage || command == cmdLastPage;
  switch (command) {
    case cmdFirstPage:
    case cmdLastPage: return true;
    case cmdNextPage: return !atEnd_;
    case cmdPriorPage: return !atStart_;
    // With 10 rows, a highlight on row 8 just moves to row 9; from row 9 the next record lies past
    // the page and must be read.
    case cmdNextRecord: return highlight_ + 1 >= rows && !atEnd_;
    case cmdPriorRecord: return highlight_ <= 0 && !atStart_;
    default: return false;
  }
}

void TBrowseModelBase::ShiftPosition(std::int64_t delta) {
  if (!position_ || delta == 0) return;
  // Index 95 of 100 shifted by 10 stops at 99; the inner max keeps the upper bound at 0 when the
  // total is 0.
  position_->index = std::clamp<std::int64_t>(position_->index + delta, 0,
                                              std::max<std::int64_t>(position_->total - 1, 0));
  emit PositionChanged();
}

void TBrowseModelBase::SetPosition(std::optional<TListPosition> position) {
  if (position == position_) return;
  position_ = position;
  emit PositionChanged();
}

int TBrowseModelBase::columnCount(const QModelIndex& parent) const {
  // Cells have no children, so a valid parent has no columns.
  return parent.isValid() ? 0 : static_cast<int>(layout_.columns.size());
}

QVariant TBrowseModelBase::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 ||
      section >= static_cast<int>(layout_.columns.size()))
    return {};
  const TListColumn& column = layout_.columns[static_cast<std::size_t>(section)];
  if (role == Qt::DisplayRole)
    return QCoreApplication::translate("ListLayout", column.header.c_str());
  // A header without an alignment of its own is aligned as its column.
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(AlignmentOf(column.headerAlign.value_or(column.align)));
  return {};
}

QVariant TBrowseModelBase::data(const QModelIndex& index, int role) const {
  // The row is left to Field, which returns an empty value when it is out of range.
  if (!index.isValid() || index.column() >= static_cast<int>(layout_.columns.size())) return {};
  const TListColumn& column = layout_.columns[static_cast<std::size_t>(index.column())];
  if (role == Qt::DisplayRole) {
    const TFieldValue value = Field(index.row(), index.column());
    return QString::fromStdString(FormatByPicture(column.picture, value.text, value.number));
  }
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(AlignmentOf(column.align));
  return {};
}

}  // namespace zyn
